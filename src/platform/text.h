// Text on a surface: UTF-8 runs in a Japanese Mincho or Gothic face, found
// through the system's font configuration. Without any usable font nothing
// is drawn.
#pragma once
#include <cstdint>

#include "platform/surface.h"

namespace platform {

enum class TextFace : int {
  Default = 0,  // the system's choice for Japanese text
  Mincho = 1,   // serif
  Gothic = 2,   // sans
};

struct TextStyle {
  TextFace face = TextFace::Default;
  // Positive: the height of the character cell (ascent plus descent) in
  // pixels; negative: the height of the em square; 0: a default size.
  int height = 0;
  int escapement = 0;  // rotation of the run, tenths of a degree counter-clockwise
  bool bold = false;   // faces without a bold cut are emboldened
  bool italic = false; // faces without an italic cut are sheared
  bool underline = false;
};

struct TextPaint {
  uint32_t color = 0;       // XRGB
  uint32_t background = 0;  // XRGB, filled behind the run when `opaque`
  bool opaque = false;
};

// The extent of a run: the advance width and the cell height.
struct TextExtent {
  int width = 0;
  int height = 0;
};

// Draw `utf8` with the top-left corner of its cell at (x, y), clipped only by
// the surface. An opaque run first fills its cell box, as wide as the run's
// advance and as high as the cell (turned with the run when it is rotated).
// Returns false when no font can be found.
bool DrawText(Surface& dst, int x, int y, const char* utf8, const TextStyle& style, const TextPaint& paint);
// The extent DrawText gives the run; false when no font can be found.
bool MeasureText(const char* utf8, const TextStyle& style, TextExtent* extent);
// Let go of every font the text layer holds; the next run finds them again.
void ReleaseFonts();

}  // namespace platform
