// The error box every engine operation reports through, and the shut-down.
#include <cstdio>

#include "engine/draw_state.h"
#include "engine/engine_state.h"
#include "engine/entry.h"
#include "engine/qv_draw.h"
#include "engine/qv_sound.h"
#include "engine/qv_system.h"
#include "platform/platform.h"

// Always returns 0, so a caller can return it as its own failure; the desktop is shown first once
// the display device is open, and WndProc is passed to the box.
int qvSystem::ErrorBox(const char* operation, const char* message) {
  char text[256];
  std::snprintf(text, sizeof text, "%s : %s", operation, message);
  if (DrawDevice.ddraw) platform::ShowDesktopForDialog();
  qvSystem::Beep();
  platform::ShowWarningBox("エラー発生", text, WndProc);
  return 0;
}

void qvSystem::Beep() { platform::Beep(); }

void qvSystem::ReleaseCursor() { qvSystem::UnclipCursor(); }

int qvSystem::Shutdown() {
  // shutdownDone makes a second call return at once. A Close is posted only when no close is under
  // way, so a shut-down started elsewhere still ends with the window destroyed.
  if (WindowState.shutdownDone == 1) return 1;
  WindowState.shutdownDone = 1;
  qvSystem::ReleaseCursor();
  qvDraw::FreeFontDesc();
  qvSound::Release();
  qvDraw::Release();
  if (WindowState.mutex) {
    platform::ReleaseInstanceLock();
    WindowState.mutex = 0;
  }
  if (WindowState.closingState == 0) platform::PostMessage({platform::MessageKind::Close, 0, 0});
  WindowState.closingState = 2;
  return 1;
}
