// Stand-ins for the drawing services until the screen, image objects, blits
// and text are built: a back surface that is cleared and presented, no images.
#include "engine/engine_state.h"
#include "engine/qv_draw.h"
#include "engine/qv_system.h"
#include "platform/platform.h"

namespace {
// The back surface that Screen creates and Release frees; while it is null, Clear and Present do
// nothing.
platform::Surface* g_back = nullptr;
// Whether the display device opened, as DisplayDeviceOpen reports; Release clears it.
bool g_open = false;
}  // namespace

bool DisplayDeviceOpen() { return g_open; }

// The clip is set to the whole screen before the device is opened, so it holds even when opening
// fails; a failure returns ErrorBox's 0, and the third argument is ignored. In full screen the
// mode is switched to width by height at the desktop's depth before the back surface is made, and
// the present source covers all of that surface.
int qvDraw::Screen(int width, int height, int) {
  DisplaySettings.width = width;
  DisplaySettings.height = height;
  qvDraw::SetClip(0, 0, width, height);
  g_open = platform::OpenDisplayDevice();
  if (!g_open) return qvSystem::ErrorBox("qvDraw::Screen", "DirectDrawが使用できません");
  if (DisplaySettings.fullScreen) platform::SetDisplayMode(width, height, platform::DesktopBitsPerPixel());
  g_back = platform::CreateSurface(width, height);
  DisplaySettings.presentSource = {0, 0, width, height};
  qvSystem::Init();
  return 1;
}

void qvDraw::Release() {
  platform::ReleaseSurface(g_back);
  g_back = nullptr;
  if (DisplaySettings.fullScreen) platform::RestoreDisplayMode();
  platform::CloseDisplay();
  g_open = false;
}

int qvDraw::LoadObject(const char*, int) { return 0; }
int qvDraw::SwapObject(const char*, int, int) { return 0; }
void qvDraw::RestoreSurfaces() {}
void qvDraw::SetKeyColor(uint32_t colour) { DisplaySettings.keyColor = colour; }
void qvDraw::SetClip(int left, int top, int right, int bottom) { ClipRect = {left, top, right, bottom}; }
void qvDraw::DrawObject(int, int, int, int, int, int, int) {}
void qvDraw::BltOpaque(int, int, int, int, int, int, int) {}

void qvDraw::Clear() {
  if (g_back) platform::FillRect(*g_back, {0, 0, DisplaySettings.width, DisplaySettings.height}, 0);
}

void qvDraw::CaptureScreen(int, int, int, int, int) {}
// Present waits for the vertical blank only when this is exactly 1.
void qvDraw::SetVBlankWait(int on) { DisplaySettings.vblankWait = on; }

void qvDraw::Present() {
  if (g_back) platform::PresentSurface(*g_back, DisplaySettings.presentSource, DisplaySettings.vblankWait == 1);
}

void qvDraw::InitFonts() {}
void qvDraw::BeginText(int, int, int, int, int, int) {}
void qvDraw::SetTextColor(uint32_t, uint32_t, int) {}
void qvDraw::TextOut(int, int, const char*) {}
void qvDraw::EndText() {}
void qvDraw::FreeFontDesc() {}
void qvDraw::Line(int, int, int, int, uint32_t, int) {}

// Every call hands back the same static buffer, emptied first; the argument is ignored.
char* qvSystem::GetModuleDir(int) {
  static char dir[256];
  dir[0] = '\0';
  return dir;
}
