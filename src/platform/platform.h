// The services the engine asks of the machine: window, messages, key state,
// clock, single-instance lock, dialogs, cursor, display and audio device.
// Two backends implement this header: sdl/ for the real program and
// headless/ for the tests. Nothing outside src/platform/ knows which one runs.
#pragma once
#include <cstdint>

#include "platform/surface.h"
#include "platform/types.h"

namespace platform {

// ---- window ----------------------------------------------------------------

struct WindowSpec {
  const char* title = "";
  bool fullScreen = false;
  int clientWidth = 0;   // windowed: the client area; full screen: the display mode
  int clientHeight = 0;
};

// Create the one game window (not yet shown). On failure returns false and
// `why` says what went wrong, for the message on standard error.
bool CreateMainWindow(const WindowSpec& spec, const char** why);
bool MainWindowExists();
// Show and activate it: the backend queues an ActivateApp(1) message.
void ShowMainWindow();
void RaiseMainWindow();
void MinimizeMainWindow();
void DestroyMainWindow();
// Size of the desktop the window lives on.
void GetScreenSize(int* width, int* height);
// Client-area origin of the window in desktop coordinates.
void GetClientOrigin(int* x, int* y);

// ---- messages --------------------------------------------------------------

// Take the next message without waiting; false when none is pending. Events
// of the backend (and raise requests of a second copy) are gathered first.
bool PeekMessage(Message* out);
// Block until a message is pending.
void WaitMessage();
void PostMessage(const Message& message);
void PostQuitMessage(int exitCode);

// ---- key state -------------------------------------------------------------

// The key-state table is kept from the key messages as they are dispatched,
// so a key's state changes only between frames.
void RecordKeyMessage(const Message& message);
bool IsKeyDown(int key);
void ClearKeyStates();

// ---- clock -----------------------------------------------------------------

// Milliseconds of a steady clock (wraps at 2^32).
uint32_t TimeMs();
// Whether the millisecond clock resolves below 10 ms.
bool HasFineMsTimer();
// A high-resolution counter: ticks per second, 0 when there is none.
int64_t CounterFrequency();
int64_t CounterNow();
// Ask for a 1 ms timer period and give it back; nothing to do on most systems.
void BeginTimerPeriod();
void EndTimerPeriod();
void SleepMs(uint32_t milliseconds);
// Calendar time in whole seconds, for seeding the random generator.
int64_t CalendarSeconds();

// ---- single instance -------------------------------------------------------

enum class InstanceLock { Acquired, HeldElsewhere };
// Take the lock called `name`. When another copy holds it, that copy is asked
// to raise its window and HeldElsewhere is returned.
InstanceLock AcquireInstanceLock(const char* name);
void ReleaseInstanceLock();

// ---- dialogs and sound cues ------------------------------------------------

// The game window's procedure, for a box's loop to hand messages to.
using WindowProc = int64_t (*)(const Message& message);

// A warning box with one OK button, blocking until it is closed. Its own
// loop hands the music's notices to `windowProc` as they come, so that a
// piece that ends while the box waits starts again; the game's other
// messages wait in the queue until the box has closed.
void ShowWarningBox(const char* caption, const char* text, WindowProc windowProc);
void Beep();

// ---- cursor and text input -------------------------------------------------

void ShowCursor(bool show);
// The image the cursor takes over the game window: the arrow, or none at all
// (the full-screen programs' answer to the set-cursor message). It is apart
// from ShowCursor's showing and hiding.
void SetWindowCursor(bool arrow);
void ConfineCursor(const Rect* area);  // nullptr frees it
void GetCursorScreenPosition(int* x, int* y);
void EnableTextInput(bool on);

// ---- display ---------------------------------------------------------------
// The steps of opening the screen, in the order the engine takes them. Each
// returns false on failure; the headless backend can fail any one of them.

bool OpenDisplayDevice();
bool SetCooperation(bool fullScreen);
int DesktopBitsPerPixel();
bool SetDisplayMode(int width, int height, int bitsPerPixel);
bool CreatePrimarySurface(bool systemMemory);
bool CreateWindowClipper();
bool AttachClipperToWindow();
bool AttachClipperToPrimary();
bool ReadPixelFormat();
// Switch an exclusive display back so that a dialog can be seen over it.
void ShowDesktopForDialog();
void RestoreDisplayMode();
void CloseDisplay();

enum class PresentResult { Shown, Lost };
// Copy `source` of the back surface to the window. With `waitVBlank` the copy
// waits for the display's refresh (vsync).
PresentResult PresentSurface(const Surface& back, const Rect& source, bool waitVBlank);
// Whether the primary surface is currently lost; restoring clears it.
bool PrimaryLost();
void RestorePrimary();

// ---- program location ------------------------------------------------------

// Full path of the running program, or false when it cannot be told.
bool GetProgramPath(char* buffer, int size);

// ---- audio device ----------------------------------------------------------

// Fills `frames` stereo frames of signed 16-bit samples at the device rate.
using AudioCallback = void (*)(void* user, int16_t* stereo, int frames);

struct AudioSpec {
  int sampleRate = 0;
  int bufferFrames = 0;
};

// Open the one audio device; false when there is none.
bool OpenAudioDevice(int wantedRate, int wantedFrames, AudioCallback callback, void* user,
                     AudioSpec* obtained);
void LockAudio();
void UnlockAudio();
void CloseAudioDevice();

}  // namespace platform
