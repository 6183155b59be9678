/*
 * Draws text with a stroke font. Each character is looked up as a string of grid points, parsed
 * into polylines, then scaled and slanted into pixels. The pixel strokes go to either a pen stroke
 * or a glow, and forEachStroke is the path that both drawText and glowText share. textWidth works
 * out the same advance by arithmetic alone, so centring matches what gets drawn. Lowercase letters
 * are folded to uppercase, and a character with no entry draws nothing but still moves the pen on.
 */
#include "gen/font.h"

#include <cstdlib>
#include <vector>

namespace art {

namespace {

// Polylines separated by ';', points "x,y" separated by spaces, on a grid
// 4 wide and 6 high, y downwards.
const char* glyphStrokes(char ch) {
  switch (ch) {
    case 'A': return "0,6 0,2 2,0 4,2 4,6;0,4 4,4";
    case 'B': return "0,3 3,3 4,4 4,5 3,6 0,6 0,0 3,0 4,1 4,2 3,3";
    case 'C': return "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5";
    case 'D': return "0,0 3,0 4,1 4,5 3,6 0,6 0,0";
    case 'E': return "4,0 0,0 0,6 4,6;0,3 3,3";
    case 'F': return "4,0 0,0 0,6;0,3 3,3";
    case 'G': return "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3 2,3";
    case 'H': return "0,0 0,6;4,0 4,6;0,3 4,3";
    case 'I': return "1,0 3,0;2,0 2,6;1,6 3,6";
    case 'J': return "4,0 4,5 3,6 1,6 0,5";
    case 'K': return "0,0 0,6;4,0 0,4;1.4,2.9 4,6";
    case 'L': return "0,0 0,6 4,6";
    case 'M': return "0,6 0,0 2,3 4,0 4,6";
    case 'N': return "0,6 0,0 4,6 4,0";
    case 'O': return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0";
    case 'P': return "0,6 0,0 3,0 4,1 4,2 3,3 0,3";
    case 'Q': return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0;2.4,4.4 4,6";
    case 'R': return "0,6 0,0 3,0 4,1 4,2 3,3 0,3;2,3 4,6";
    case 'S': return "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5";
    case 'T': return "0,0 4,0;2,0 2,6";
    case 'U': return "0,0 0,5 1,6 3,6 4,5 4,0";
    case 'V': return "0,0 2,6 4,0";
    case 'W': return "0,0 1,6 2,3 3,6 4,0";
    case 'X': return "0,0 4,6;4,0 0,6";
    case 'Y': return "0,0 2,3 4,0;2,3 2,6";
    case 'Z': return "0,0 4,0 0,6 4,6";
    case '0': return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0;3,1.5 1,4.5";
    case '1': return "1,1 2,0 2,6;1,6 3,6";
    case '2': return "0,1 1,0 3,0 4,1 4,2 0,6 4,6";
    case '3': return "0,1 1,0 3,0 4,1 4,2 3,3 4,4 4,5 3,6 1,6 0,5;1.5,3 3,3";
    case '4': return "3,6 3,0 0,4 4,4";
    case '5': return "4,0 0,0 0,3 3,3 4,4 4,5 3,6 1,6 0,5";
    case '6': return "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,4 3,3 0,3";
    case '7': return "0,0 4,0 1.5,6";
    case '8': return "1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3";
    case '9': return "4,3 1,3 0,2 0,1 1,0 3,0 4,1 4,5 3,6 1,6 0,5";
    case '?': return "0,1 1,0 3,0 4,1 4,2 2,3.5 2,4.2;2,5.7 2,6";
    case '!': return "2,0 2,4.2;2,5.7 2,6";
    case '.': return "2,5.7 2,6";
    case ',': return "2,5.5 1.5,6.8";
    case '-': return "1,3 3,3";
    case ':': return "2,1.7 2,2;2,4.7 2,5";
    case '\'': return "2,0 2,1.6";
    case '/': return "0,6 4,0";
    case '_': return "0,6.4 4,6.4";
    case '&': return "4,6 1,2 1,1 2,0 3,1 3,2 0,4 0,5 1,6 2,6 4,4";
    // For an empty string, parse yields one empty polyline, so the callback gets a polyline with
    // no points and the pen still advances.
    default: return "";
  }
}

std::vector<std::vector<Pt>> parse(const char* s) {
  // Starts with one empty polyline so the first points have somewhere to go; each ';' opens a new
  // one.
  std::vector<std::vector<Pt>> lines(1);
  while (*s) {
    if (*s == ';') {
      lines.emplace_back();
      ++s;
      continue;
    }
    if (*s == ' ') {
      ++s;
      continue;
    }
    char* end = nullptr;
    // strtof reads one coordinate; the next line then skips exactly one character, so each point
    // must be written as x, a single comma, then y. For example, "2.4,4.4" gives x 2.4 and y 4.4.
    const float x = std::strtof(s, &end);
    s = end + 1;  // the comma
    const float y = std::strtof(s, &end);
    s = end;
    lines.back().push_back({x, y});
  }
  return lines;
}

// Calls f(polyline in pixels) for every stroke of the text.
template <typename F>
void forEachStroke(std::string_view text, float x, float y, const TextStyle& st, F f) {
  // u is the size of one grid unit in pixels, so a height of 12 gives u = 2 and a glyph 8 pixels
  // wide.
  const float u = st.height / 6.0f;
  float pen = x;
  for (char ch : text) {
    const char up = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
    for (const std::vector<Pt>& line : parse(glyphStrokes(up))) {
      std::vector<Pt> px;
      // The slant term (6 - y) * u * slant leaves the baseline (y = 6) in place and shifts higher
      // points further right. With u 2 and slant 0.2, the top row moves 2.4 pixels.
      for (const Pt& p : line) px.push_back({pen + p.x * u + (6 - p.y) * u * st.slant, y + p.y * u});
      // A one-point polyline becomes a zero-length segment, so drawers that work segment by
      // segment, such as glowText's loop from i = 1, still mark it.
      if (px.size() == 1) px.push_back(px[0]);
      f(px);
    }
    // Every character, known or not, advances the pen by 4 + spacing units.
    pen += (4 + st.spacing) * u;
  }
}

}  // namespace

float textWidth(std::string_view text, const TextStyle& st) {
  // An empty text returns 0 here, since the formula below would otherwise give minus one gap.
  if (text.empty()) return 0;
  const float u = st.height / 6.0f;
  // n glyphs advance n * (4 + spacing) units, less the gap after the last one, plus the slant
  // overhang of the top row (6u * slant = height * slant). For example, "AB" at height 12 with
  // spacing 2 is (2 * 6 - 2) * 2 = 20 pixels.
  return (static_cast<float>(text.size()) * (4 + st.spacing) - st.spacing) * u + st.height * st.slant;
}

void drawText(Canvas& c, std::string_view text, float x, float y, const TextStyle& st, const Shader& shade) {
  forEachStroke(text, x, y, st, [&](const std::vector<Pt>& px) { strokePolyline(c, px, st.pen, shade); });
}

void drawTextCentred(Canvas& c, std::string_view text, float cx, float y, const TextStyle& st, const Shader& shade) {
  // The width includes the slant overhang, so slanted text is centred on its whole extent and not
  // just its baseline.
  drawText(c, text, cx - textWidth(text, st) / 2, y, st, shade);
}

void glowText(Canvas& c, std::string_view text, float x, float y, const TextStyle& st, float radius, Col colour,
              float k) {
  forEachStroke(text, x, y, st, [&](const std::vector<Pt>& px) {
    // Each segment is glowed on its own, so points shared by two segments get a glow from both.
    for (size_t i = 1; i < px.size(); ++i) glowLine(c, px[i - 1].x, px[i - 1].y, px[i].x, px[i].y, radius, colour, 2, k);
  });
}

}  // namespace art
