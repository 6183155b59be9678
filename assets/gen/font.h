// Our own stroke font: every glyph is a few polylines on a 4 x 6 grid, drawn
// with round pens, so the same letters serve a 20-pixel score digit and a
// 70-pixel title.
#pragma once
#include <string_view>

#include "gen/canvas.h"

namespace art {

struct TextStyle {
  float height = 12;       // cap height in pixels
  float pen = 2;           // stroke width in pixels
  float spacing = 2;       // gap between glyphs, in grid units (the glyph is 4 wide)
  float slant = 0;         // x shift per pixel of rise (italic)
};

// Width in pixels that drawText would cover.
float textWidth(std::string_view text, const TextStyle& style);

// Draws text with its top-left corner at (x, y); unknown characters are blanks.
void drawText(Canvas& c, std::string_view text, float x, float y, const TextStyle& style, const Shader& shade);

// Draws text centred on cx.
void drawTextCentred(Canvas& c, std::string_view text, float cx, float y, const TextStyle& style,
                     const Shader& shade);

// Additive glow along the strokes of the text (for lettering made of light).
void glowText(Canvas& c, std::string_view text, float x, float y, const TextStyle& style, float radius, Col colour,
              float k = 1.0f);

}  // namespace art
