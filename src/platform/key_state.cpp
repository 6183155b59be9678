/*
 * Keeps a down or up flag per key code, set by RecordKeyMessage from key and system-key messages
 * and read by IsKeyDown. Codes outside 0 to kKeyCount-1 are ignored when recorded and read as up.
 */
#include <array>

#include "platform/platform.h"

namespace platform {
namespace {
std::array<bool, kKeyCount> g_down{};
}

void RecordKeyMessage(const Message& message) {
  if (message.wParam >= static_cast<uint32_t>(kKeyCount)) return;
  switch (message.kind) {
    case MessageKind::KeyDown:
    case MessageKind::SysKeyDown:
      g_down[message.wParam] = true;
      break;
    case MessageKind::KeyUp:
    case MessageKind::SysKeyUp:
      g_down[message.wParam] = false;
      break;
    default:
      break;
  }
}

bool IsKeyDown(int key) { return key >= 0 && key < kKeyCount && g_down[key]; }

void ClearKeyStates() { g_down.fill(false); }

}  // namespace platform
