// Stand-ins for blits, present, text and lines until they are built: the back
// surface is cleared and presented, nothing else is drawn.
#include "engine/draw_state.h"
#include "engine/engine_state.h"
#include "engine/qv_draw.h"
#include "platform/platform.h"

void qvDraw::DrawObject(int, int, int, int, int, int, int) {}
void qvDraw::BltOpaque(int, int, int, int, int, int, int) {}

void qvDraw::Clear() {
  if (DrawDevice.back) platform::FillRect(*DrawDevice.back, {0, 0, DisplaySettings.width, DisplaySettings.height}, 0);
}

void qvDraw::CaptureScreen(int, int, int, int, int) {}
void qvDraw::SetVBlankWait(int on) { DisplaySettings.vblankWait = on; }

void qvDraw::Present() {
  if (DrawDevice.back) {
    platform::PresentSurface(*DrawDevice.back, DisplaySettings.presentSource, DisplaySettings.vblankWait == 1);
  }
}

void qvDraw::InitFonts() {}
void qvDraw::BeginText(int, int, int, int, int, int) {}
void qvDraw::SetTextColor(uint32_t, uint32_t, int) {}
void qvDraw::TextOut(int, int, const char*) {}
void qvDraw::EndText() {}
void qvDraw::FreeFontDesc() {}
void qvDraw::Line(int, int, int, int, uint32_t, int) {}
