// Key edges, the system-key mode, the input method switch and the cursor clip.
#include "engine/engine_state.h"
#include "engine/qv_system.h"
#include "platform/platform.h"

// Steps *edge through 0 up, 1 just pressed, 3 held and 2 just released, so the caller must keep
// the value between polls: down from 0 gives 1, down again 3, up then 2, up again 0.
void qvSystem::PollKey(int virtualKey, int* edge) {
  if (platform::IsKeyDown(virtualKey)) {
    *edge = *edge == 0 ? 1 : 3;
  } else {
    *edge = (*edge == 1 || *edge == 3) ? 2 : 0;
  }
  // Keys read as up while a screen transition plays.
  if (Transition.step != 0) *edge = 0;
}

void qvSystem::EnableIME(int on) {
  platform::EnableTextInput(on != 0);
  InputState.imeEnabled = on;
}

void qvSystem::SetSysKeyMode(int mode) { InputState.sysKeyMode = mode; }

void qvSystem::EndKeyCapture() { InputState.key = 0; }

// Every wait slot starts at 999999999 ms, and the cursor is confined only in full screen.
int qvSystem::Init() {
  for (uint32_t& slot : WaitSlot) slot = 999'999'999;
  qvSystem::EndKeyCapture();
  qvSystem::SetSysKeyMode(0);
  if (DisplaySettings.fullScreen) qvSystem::ClipCursorToClient();
  return 1;
}

void qvSystem::ClipMouse(int left, int top, int right, int bottom) {
  const platform::Rect area{left, top, right, bottom};
  platform::ConfineCursor(&area);
  CursorState.clipped = 1;
}

void qvSystem::UnclipCursor() {
  platform::ConfineCursor(nullptr);
  CursorState.clipped = 0;
}

// Windowed profiles leave the cursor free; full screen confines it to the display's width and
// height.
void qvSystem::ClipCursorToClient() {
  if (DisplaySettings.fullScreen) qvSystem::ClipMouse(0, 0, DisplaySettings.width, DisplaySettings.height);
}
