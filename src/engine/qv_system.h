// System services of the engine: frame gate, waits, errors, shut-down, input.
#pragma once
#include <cstdint>

namespace qvSystem {

// Frame gate.
int SetFrameRate(int framesPerSecond);
int CheckFrameTime();
void ResetFrameTime();
int SetWait(int slot, int milliseconds);

// Errors and shut-down.
int ErrorBox(const char* operation, const char* message);
void Beep();
int Shutdown();
void ReleaseCursor();

void SetActive(int active);

// Input.
void PollKey(int virtualKey, int* edge);
void EnableIME(int on);
void SetSysKeyMode(int mode);
void EndKeyCapture();
int Init();
void ClipMouse(int left, int top, int right, int bottom);
void UnclipCursor();
void ClipCursorToClient();

// The machine's sleep and calendar clock, for the scenes that pace
// themselves and for reseeding the random numbers.
void Sleep(int milliseconds);
int64_t CalendarTime();

// The program's directory with its trailing separator, in a static buffer;
// empty when it cannot be told.
char* GetModuleDir(int flag);

// The path of `name` beside the program, in a buffer of kPathBytes. False
// when no file beside the program may be tried: its folder cannot be told, or
// the path would not fit the buffer. The file then counts as missing, and the
// program's own copy is taken; nothing is ever looked up in the working folder.
constexpr int kPathBytes = 256;
bool PathBesideProgram(const char* name, char* path);

}  // namespace qvSystem
