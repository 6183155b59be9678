#include "platform/surface.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace platform {
namespace {

// Cut `from` (in src) and the destination (x, y) so that both lie inside their
// surfaces. Returns false when nothing is left.
bool Bound(const Surface& dst, int& x, int& y, const Surface& src, Rect& from) {
  if (!dst.pixels || !src.pixels) return false;
  if (from.left < 0) { x -= from.left; from.left = 0; }
  if (from.top < 0) { y -= from.top; from.top = 0; }
  from.right = std::min(from.right, src.width);
  from.bottom = std::min(from.bottom, src.height);
  if (x < 0) { from.left -= x; x = 0; }
  if (y < 0) { from.top -= y; y = 0; }
  from.right = std::min(from.right, from.left + (dst.width - x));
  from.bottom = std::min(from.bottom, from.top + (dst.height - y));
  return from.right > from.left && from.bottom > from.top;
}

}  // namespace

Surface* CreateSurfaceMemory(int width, int height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
  auto* surface = new (std::nothrow) Surface;
  if (!surface) return nullptr;
  surface->pixels = new (std::nothrow) uint32_t[static_cast<size_t>(width) * height]();
  if (!surface->pixels) {
    delete surface;
    return nullptr;
  }
  surface->width = width;
  surface->height = height;
  return surface;
}

void ReleaseSurface(Surface* surface) {
  if (!surface) return;
  delete[] surface->pixels;
  delete surface;
}

void FillRect(Surface& dst, const Rect& area, uint32_t color) {
  if (!dst.pixels) return;
  const int left = std::max(area.left, 0), right = std::min(area.right, dst.width);
  const int top = std::max(area.top, 0), bottom = std::min(area.bottom, dst.height);
  if (left >= right) return;
  for (int row = top; row < bottom; ++row) {
    std::fill(dst.pixels + static_cast<size_t>(row) * dst.width + left,
              dst.pixels + static_cast<size_t>(row) * dst.width + right, color);
  }
}

void CopyOpaque(Surface& dst, int x, int y, const Surface& src, const Rect& fromIn) {
  Rect from = fromIn;
  if (!Bound(dst, x, y, src, from)) return;
  const size_t bytes = static_cast<size_t>(from.right - from.left) * sizeof(uint32_t);
  for (int row = from.top; row < from.bottom; ++row) {
    std::memmove(dst.pixels + static_cast<size_t>(y + row - from.top) * dst.width + x,
                 src.pixels + static_cast<size_t>(row) * src.width + from.left, bytes);
  }
}

void CopyKeyed(Surface& dst, int x, int y, const Surface& src, const Rect& fromIn) {
  Rect from = fromIn;
  if (!Bound(dst, x, y, src, from)) return;
  const int width = from.right - from.left;
  for (int row = from.top; row < from.bottom; ++row) {
    const uint32_t* in = src.pixels + static_cast<size_t>(row) * src.width + from.left;
    uint32_t* out = dst.pixels + static_cast<size_t>(y + row - from.top) * dst.width + x;
    for (int i = 0; i < width; ++i) {
      const uint32_t p = in[i];
      if ((p & 0xFFFFFF) != kColorKey) out[i] = p;
    }
  }
}

void CopyStretched(Surface& dst, const Rect& to, const Surface& src, const Rect& from) {
  if (!dst.pixels || !src.pixels) return;
  const int tw = to.right - to.left, th = to.bottom - to.top;
  const int fw = from.right - from.left, fh = from.bottom - from.top;
  if (tw <= 0 || th <= 0 || fw <= 0 || fh <= 0) return;
  for (int row = std::max(to.top, 0); row < std::min(to.bottom, dst.height); ++row) {
    const int sy = from.top + static_cast<int>(static_cast<int64_t>(row - to.top) * fh / th);
    if (sy < 0 || sy >= src.height) continue;
    for (int col = std::max(to.left, 0); col < std::min(to.right, dst.width); ++col) {
      const int sx = from.left + static_cast<int>(static_cast<int64_t>(col - to.left) * fw / tw);
      if (sx < 0 || sx >= src.width) continue;
      dst.pixels[static_cast<size_t>(row) * dst.width + col] =
          src.pixels[static_cast<size_t>(sy) * src.width + sx];
    }
  }
}

}  // namespace platform
