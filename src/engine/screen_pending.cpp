// Stand-ins for the screen set-up and image objects until they are built:
// a back surface that can be cleared and presented, and no images.
#include "engine/draw_state.h"
#include "engine/engine_state.h"
#include "engine/qv_draw.h"
#include "engine/qv_system.h"
#include "platform/platform.h"

// Only the back surface is made, and a failed CreateSurface or display mode change still returns
// 1; Present and Line then find no back surface and draw nothing.
int qvDraw::Screen(int width, int height, int) {
  DisplaySettings.width = width;
  DisplaySettings.height = height;
  qvDraw::SetClip(0, 0, width, height);
  DrawDevice.ddraw = platform::OpenDisplayDevice() ? 1 : 0;
  if (!DrawDevice.ddraw) return qvSystem::ErrorBox("qvDraw::Screen", "DirectDrawが使用できません");
  if (DisplaySettings.fullScreen) platform::SetDisplayMode(width, height, platform::DesktopBitsPerPixel());
  DrawDevice.back = platform::CreateSurface(width, height);
  DisplaySettings.presentSource = {0, 0, width, height};
  qvSystem::Init();
  return 1;
}

// Only DrawDevice.ddraw is reset here; DrawDevice.ready is never set or cleared in this set-up.
void qvDraw::Release() {
  platform::ReleaseSurface(DrawDevice.back);
  DrawDevice.back = nullptr;
  if (DisplaySettings.fullScreen) platform::RestoreDisplayMode();
  platform::CloseDisplay();
  DrawDevice.ddraw = 0;
}

// No image loads here: both loaders return 0 and RestoreSurfaces has nothing to restore.
int qvDraw::LoadObject(const char*, int) { return 0; }
int qvDraw::SwapObject(const char*, int, int) { return 0; }
void qvDraw::RestoreSurfaces() {}
void qvDraw::SetKeyColor(uint32_t colour) { DisplaySettings.keyColor = colour; }
void qvDraw::SetClip(int left, int top, int right, int bottom) { ClipRect = {left, top, right, bottom}; }

// The buffer is emptied on every call, so any path built from it is the bare name.
char* qvSystem::GetModuleDir(int) {
  static char dir[256];
  dir[0] = '\0';
  return dir;
}
