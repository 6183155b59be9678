// Sleep and calendar time for the game, which reaches the machine only
// through the engine.
#include "engine/qv_system.h"
#include "platform/platform.h"

void qvSystem::Sleep(int milliseconds) {
  if (milliseconds > 0) platform::SleepMs(static_cast<uint32_t>(milliseconds));
}

int64_t qvSystem::CalendarTime() { return platform::CalendarSeconds(); }
