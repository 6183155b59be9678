// Plain types shared by the platform layer and the engine.
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

// Left and top inclusive, right and bottom exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Every kind of message the window procedure handles. The backend turns its
// own events into these; the engine posts some itself.
enum class MessageKind : int {
  None = 0,
  Move,          // lParam: client origin, x in the low 16 bits, y in the high 16 bits
  Close,
  Destroy,
  ActivateApp,   // wParam: 1 gaining the focus, 0 losing it
  SetCursor,
  KeyDown,       // wParam: Key; lParam bit 30: the key was already down (auto-repeat)
  KeyUp,         // wParam: Key
  SysKeyDown,    // a key pressed while Alt is held; wParam: Key
  SysKeyUp,
  SysCommand,    // wParam: command word (kScreenSaveCommand)
  LButtonDown,
  LButtonUp,
  LButtonDoubleClick,
  RButtonDown,
  RButtonUp,
  RButtonDoubleClick,
  MusicNotify,   // wParam: a MusicNotify value
  Quit,          // wParam: exit code
};

struct Message {
  MessageKind kind = MessageKind::None;
  uint32_t wParam = 0;
  int64_t lParam = 0;
};

constexpr uint32_t kScreenSaveCommand = 0xF140;

// Values carried by a MusicNotify message.
enum MusicNotify : uint32_t {
  kMusicNotifySuccessful = 1,
  kMusicNotifySuperseded = 2,
  kMusicNotifyAborted = 4,
  kMusicNotifyFailure = 8,
};

// Key codes. Letters and digits are their capital ASCII codes.
enum Key : int {
  kKeyBackspace = 8,
  kKeyTab = 9,
  kKeyEnter = 13,
  kKeyShift = 16,
  kKeyControl = 17,
  kKeyAlt = 18,
  kKeyPause = 19,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyPageUp = 33,
  kKeyPageDown = 34,
  kKeyEnd = 35,
  kKeyHome = 36,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyInsert = 45,
  kKeyDelete = 46,
  kKeyF1 = 112,
  kKeyF4 = 115,
  kKeyF12 = 123,
  kKeyCount = 256,
};

constexpr int KeyLetter(char c) { return static_cast<int>(c); }

}  // namespace platform
