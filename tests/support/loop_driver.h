// Drives the real main loop on the headless machine, as the program would.
#pragma once

// Runs loop turns, 1 ms of virtual clock per idle turn, until `frames` more
// scene frames have run. Returns false if the loop ended first (*exitCode
// then holds its code).
bool RunLoopFrames(int frames, int* exitCode);
// Handles every queued message without moving the clock.
bool DrainLoopMessages(int* exitCode);
