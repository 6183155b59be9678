// Program entry, start-up order, message loop and window procedure.
#pragma once
#include <cstdint>

#include "platform/types.h"

constexpr const char* kWindowTitle = "QUERN VASTEL";
constexpr const char* kWindowClass = "DEFAULT";

// Runs the whole program; returns its exit status.
int WinMain();

void InitEngineGlobals();
void InitTimerPeriod();
void EndTimerPeriod();
int CheckSingleInstance(const char* title);

// Start-up up to the message loop. Returns false when the program must end
// at once, with *exitStatus to return.
bool StartUp(int* exitStatus);
// One turn of the message loop: one message handled, or one idle turn.
// Returns false once the quit message has been taken (*exitCode its code).
bool RunLoopTurn(int* exitCode);

int64_t WndProc(const platform::Message& message);
