/*
 * Shading and point helpers shared by the painters. metal builds a vertical light-to-shadow
 * shader; topOf and bottomOf measure a polygon's height so that metalPoly can fit that shader to
 * the shape. mirrorY and scaledPts return transformed copies, and energyBall stacks three glows.
 */
#include "gen/paint_util.h"

#include <algorithm>

namespace art {

Shader metal(Col base, float y0, float y1) {
  const Col light = mix(base, kWhite, 0.5f);
  const Col dark = scaled(base, 0.42f);
  return [=](float, float y) {
    // The divisor is at least 1, so a flat span with y1 == y0 cannot divide by zero. t runs from 0
    // at y0 to 1 at y1 and is clamped outside that range.
    const float t = clamp01((y - y0) / std::max(1.0f, y1 - y0));
    // The top 28% blends light into base and the rest blends base into dark. For example, y0 = 0,
    // y1 = 100 and y = 64 give t = 0.64, so (0.64 - 0.28) / 0.72 = 0.5, halfway to dark.
    return t < 0.28f ? mix(light, base, t / 0.28f) : mix(base, dark, (t - 0.28f) / 0.72f);
  };
}

// front() requires a non-empty polygon.
float topOf(const std::vector<Pt>& poly) {
  float v = poly.front().y;
  for (const Pt& p : poly) v = std::min(v, p.y);
  return v;
}

float bottomOf(const std::vector<Pt>& poly) {
  float v = poly.front().y;
  for (const Pt& p : poly) v = std::max(v, p.y);
  return v;
}

void metalPoly(Canvas& c, const std::vector<Pt>& poly, Col base) {
  fillPoly(c, poly, metal(base, topOf(poly), bottomOf(poly)));
}

std::vector<Pt> mirrorY(const std::vector<Pt>& poly, float axis) {
  std::vector<Pt> out;
  for (const Pt& p : poly) out.push_back({p.x, 2 * axis - p.y});
  return out;
}

std::vector<Pt> scaledPts(const std::vector<Pt>& poly, float k) {
  std::vector<Pt> out;
  for (const Pt& p : poly) out.push_back({p.x * k, p.y * k});
  return out;
}

void energyBall(Canvas& c, float cx, float cy, float r, Col colour, float k) {
  glow(c, cx, cy, r * 2.2f, colour, 2.0f, 0.9f * k);
  glow(c, cx, cy, r * 1.1f, colour, 1.0f, 1.0f * k);
  glow(c, cx, cy, r * 0.75f, mix(colour, kWhite, 0.7f), 1.5f, 1.2f * k);
}

}  // namespace art
