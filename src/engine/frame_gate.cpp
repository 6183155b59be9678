// The 60-per-second frame gate and the wait slots.
#include "engine/engine_state.h"
#include "engine/qv_system.h"
#include "platform/platform.h"

namespace {

int64_t ReadGateClock() {
  if (FrameClock.usesCounter) return platform::CounterNow();
  // Only one millisecond clock exists here, fine or not; widened with a zero upper half.
  return static_cast<int64_t>(platform::TimeMs());
}

}  // namespace

int qvSystem::SetFrameRate(int framesPerSecond) {
  FrameClock.framesPerSecond = static_cast<int64_t>(static_cast<uint32_t>(framesPerSecond));
  FrameClock.usesTimeGetTime = platform::HasFineMsTimer() ? 1 : 0;
  const int64_t fps = FrameClock.framesPerSecond;
  const int64_t frequency = platform::CounterFrequency();
  if (frequency > 0) {
    FrameClock.usesCounter = 1;
    FrameClock.counterFrequency = frequency;
    FrameClock.period = fps == 0 ? 0 : frequency / fps;
  } else {
    FrameClock.usesCounter = 0;
    FrameClock.counterFrequency = 0;
    FrameClock.period = fps == 0 ? 0 : 1000 / fps;
  }
  FrameClock.nowCount = ReadGateClock();
  FrameClock.lastCount = FrameClock.nowCount;
  FrameClock.stampMs = platform::TimeMs();
  return 1;
}

int qvSystem::CheckFrameTime() {
  FrameClock.nowCount = ReadGateClock();
  const int64_t elapsed = FrameClock.nowCount - FrameClock.lastCount;
  if (elapsed < 0) {
    // The clock stepped back: start counting again from here.
    FrameClock.lastCount = FrameClock.nowCount;
    return 0;
  }
  if (FrameClock.waitEnabled == 1 && elapsed < FrameClock.period) return 0;
  // Late frames are not caught up: the next one is due a period after this call.
  FrameClock.lastCount = FrameClock.nowCount;
  const uint32_t ms = platform::TimeMs();
  dt = static_cast<float>(ms - FrameClock.stampMs) / 1000.0f;
  FrameClock.stampMs = ms;
  return 1;
}

void qvSystem::ResetFrameTime() {
  dt = 0.0f;
  FrameClock.stampMs = platform::TimeMs();
}

int qvSystem::SetWait(int slot, int milliseconds) {
  if (slot < 1 || slot > kWaitSlotCount) {
    return qvSystem::ErrorBox("qvSystem::SetWait", "ウェイトNoが範囲外です");
  }
  WaitSlot[slot - 1] = platform::TimeMs() + static_cast<uint32_t>(milliseconds);
  return 1;
}
