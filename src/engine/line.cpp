// Straight lines on the back surface, drawn with a solid pen. Lines are not
// clipped to the play band, only to the surface.
//
// The pen: the line steps one pixel at a time along its longer axis, from the
// start point up to but not including the end point, and at each step puts a
// span across that axis centred on the ideal line. A pen of width 1 gives the
// usual one-pixel line; a wider pen gives a span of width / cos(slope)
// pixels, so the stroke keeps its width across any slope, with square ends
// that stop at the end point's column (or row) instead of passing it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/draw_state.h"
#include "engine/qv_draw.h"
#include "engine/text_state.h"

namespace {

using Wide = int64_t;

constexpr int kMaxPenWidth = 4096;

// Products of two coordinate differences need more than 64 bits.
using Wider = __int128;

// floor(a / b) for b > 0.
Wide FloorDiv(Wider a, Wider b) { return static_cast<Wide>(a >= 0 ? a / b : -((-a + b - 1) / b)); }

// Steps along the major axis from a1 toward a2 (exclusive), calling
// span(a, first, last) with the minor-axis span at each step. `limit` is the
// surface's extent along the major axis, so far-off parts cost nothing.
template <typename Span>
void Walk(Wide a1, Wide b1, Wide a2, Wide b2, Wide limit, int penWidth, Span span) {
  const Wide da = a2 - a1, db = b2 - b1;
  const Wide length = std::llabs(da);
  const Wide step = da > 0 ? 1 : -1;
  int spanLength = 1;
  if (penWidth > 1) {
    const double slope = std::sqrt(static_cast<double>(da) * da + static_cast<double>(db) * db) / length;
    spanLength = static_cast<int>(std::lround(penWidth * slope));
  }
  // Only the steps that land inside the surface.
  const Wide first = std::max<Wide>(0, step > 0 ? -a1 : a1 - (limit - 1));
  const Wide last = std::min<Wide>(length - 1, step > 0 ? limit - 1 - a1 : a1);
  for (Wide t = first; t <= last; ++t) {
    // The ideal minor coordinate at this step, rounded to the nearest pixel.
    const Wide b = b1 + FloorDiv(Wider{2} * t * db + length, Wider{2} * length);
    const Wide top = b - spanLength / 2;
    span(a1 + step * t, top, top + spanLength);
  }
}

}  // namespace

void qvDraw::Line(int x1, int y1, int x2, int y2, uint32_t colour, int width) {
  platform::Surface* back = DrawDevice.back;
  if (!back || !back->pixels || back->lost || (x1 == x2 && y1 == y2)) return;
  const uint32_t pixel = PixelFromColorRef(colour);
  const int pen = std::clamp(width, 1, kMaxPenWidth);
  const Wide w = back->width, h = back->height;
  platform::ForgetOpaqueRuns(*back);  // its pixels change under any runs
  uint32_t* pixels = back->pixels;
  if (std::llabs(Wide{x2} - x1) >= std::llabs(Wide{y2} - y1)) {
    Walk(x1, y1, x2, y2, w, pen, [&](Wide x, Wide top, Wide bottom) {
      for (Wide y = std::max<Wide>(top, 0); y < std::min(bottom, h); ++y) pixels[y * w + x] = pixel;
    });
  } else {
    Walk(y1, x1, y2, x2, h, pen, [&](Wide y, Wide left, Wide right) {
      const Wide from = std::max<Wide>(left, 0), to = std::min(right, w);
      if (from < to) std::fill(pixels + y * w + from, pixels + y * w + to, pixel);
    });
  }
}
