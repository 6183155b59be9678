// Sprite blits onto the back surface, the clear and the screen capture.
#include <algorithm>
#include <cstdint>

#include "engine/draw_state.h"
#include "engine/engine_state.h"
#include "engine/qv_draw.h"
#include "platform/surface.h"

namespace {

using Wide = int64_t;  // positions far outside the screen must not overflow

// Works out what a blit copies: clips (x, y) and the source rectangle to the
// clip rectangle, then keeps the source inside its image and the destination
// inside the back surface. Returns the image's surface, or nullptr when there
// is nothing to copy.
platform::Surface* ClipBlit(int& xOut, int& yOut, int object, platform::Rect& from) {
  platform::Surface* back = DrawDevice.back;
  if (!back || object < 0 || object >= kObjectCount) return nullptr;
  platform::Surface* image = ObjectTable[object].surface;
  if (!image) return nullptr;
  const Wide clipLeft = std::max(ClipRect.left, 0), clipTop = std::max(ClipRect.top, 0);
  const Wide clipRight = std::min(ClipRect.right, back->width);
  const Wide clipBottom = std::min(ClipRect.bottom, back->height);
  Wide x = xOut, y = yOut;
  Wide left = from.left, top = from.top, right = from.right, bottom = from.bottom;
  // Right and bottom are cut from the unclipped position, so a sprite that
  // overhangs both sides of the band is cut on both.
  if (x + (right - left) > clipRight) right = clipRight - x + left;
  if (y + (bottom - top) > clipBottom) bottom = clipBottom - y + top;
  if (x < clipLeft) {
    left += clipLeft - x;
    x = clipLeft;
  }
  if (y < clipTop) {
    top += clipTop - y;
    y = clipTop;
  }
  // Never read outside the image, whatever rectangle the caller asked for.
  if (left < 0) {
    x -= left;
    left = 0;
  }
  if (top < 0) {
    y -= top;
    top = 0;
  }
  right = std::min<Wide>(right, image->width);
  bottom = std::min<Wide>(bottom, image->height);
  if (right <= left || bottom <= top) return nullptr;
  xOut = static_cast<int>(x);
  yOut = static_cast<int>(y);
  from = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
  return image;
}

// A copy between two surfaces either of which is lost fails: the surfaces are
// restored and the picture waits for the next frame.
bool RestoredInstead(const platform::Surface& a, const platform::Surface& b) {
  if (!a.lost && !b.lost) return false;
  qvDraw::RestoreSurfaces();
  return true;
}

}  // namespace

void qvDraw::DrawObject(int x, int y, int object, int left, int top, int right, int bottom) {
  // Most calls of a frame draw nothing: the background strips' tiles beyond
  // the right edge and the parked records below the band. A sprite whose
  // corner lies at or past the clip's right or bottom edge has nothing left
  // after the clipping, so it is turned away before any of it.
  if (x >= ClipRect.right || y >= ClipRect.bottom) return;
  platform::Rect from{left, top, right, bottom};
  platform::Surface* image = ClipBlit(x, y, object, from);
  if (!image || RestoredInstead(*DrawDevice.back, *image)) return;
  platform::CopyKeyed(*DrawDevice.back, x, y, *image, from);
}

void qvDraw::BltOpaque(int x, int y, int object, int left, int top, int right, int bottom) {
  platform::Rect from{left, top, right, bottom};
  platform::Surface* image = ClipBlit(x, y, object, from);
  if (!image || RestoredInstead(*DrawDevice.back, *image)) return;
  platform::CopyOpaque(*DrawDevice.back, x, y, *image, from);
}

void qvDraw::Clear() {
  // A lost surface takes no fill; the next blit or present restores it.
  if (!DrawDevice.back || DrawDevice.back->lost) return;
  platform::FillRect(*DrawDevice.back, {0, 0, DisplaySettings.width, DisplaySettings.height}, 0);
}

void qvDraw::CaptureScreen(int object, int left, int top, int right, int bottom) {
  if (!DrawDevice.back || object < 0 || object >= kObjectCount) return;
  platform::Surface* image = ObjectTable[object].surface;
  if (!image || RestoredInstead(*DrawDevice.back, *image)) return;
  // Not clipped to the band; CopyOpaque keeps it inside both surfaces.
  platform::CopyOpaque(*image, 0, 0, *DrawDevice.back, {left, top, right, bottom});
}
