/*
 * Runs the real loop turn by turn on the headless clock. A frame is counted when
 * FrameClock.lastCount changes, and virtual time moves only on turns that began with no queued
 * messages.
 */
#include "support/loop_driver.h"

#include <cstdint>

#include "engine/engine_state.h"
#include "engine/entry.h"
#include "platform/headless/headless.h"

bool RunLoopFrames(int frames, int* exitCode) {
  int ran = 0;
  // The guard caps the turns so a stalled loop ends the run.
  for (int guard = 0; guard < 10'000'000 && ran < frames; ++guard) {
    const bool idle = headless::PendingMessages() == 0;
    const int64_t before = FrameClock.lastCount;
    if (!RunLoopTurn(exitCode)) return false;
    if (FrameClock.lastCount != before) ++ran;  // the gate let a frame run
    if (idle) headless::AdvanceMs(1);
  }
  return ran >= frames;
}

bool DrainLoopMessages(int* exitCode) {
  while (headless::PendingMessages() > 0) {
    if (!RunLoopTurn(exitCode)) return false;
  }
  return true;
}
