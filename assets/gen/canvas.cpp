/*
 * Implements the software painter: colour helpers, a seeded xorshift generator, and a canvas of
 * premultiplied float pixels. Every filled or stroked shape reduces to fillSdf, which turns a
 * signed distance into per-pixel coverage and blends the shader's colour through Canvas::over. The
 * light routines instead go through addLight and Canvas::add, so light accumulates without
 * clamping the colour. Whole-canvas passes (outline, composite, downsampled) and hashed value
 * noise with fbm complete the set; results depend only on the arguments and seeds given.
 */
#include "gen/canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

Col rgb(int r, int g, int b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

Col mix(Col x, Col y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Col scaled(Col c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The hue is wrapped into [0, 1) first, so negative or larger turns still work; h = 0.5 with s = v
// = 1 gives f = 3, i = 3, p = 0, q = 1, so the result is cyan (0, 1, 1). The % 6 folds an f that
// rounds up to 6 back to sector 0.
Col hsv(float h, float s, float v) {
  h = h - std::floor(h);
  const float f = h * 6.0f;
  const int i = static_cast<int>(f) % 6;
  const float p = v * (1 - s), q = v * (1 - s * (f - std::floor(f))), t = v * (1 - s * (1 - (f - std::floor(f))));
  switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

float smoothstep(float e0, float e1, float x) {
  const float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

uint32_t Rng::next() {
  // xorshift32: small, fast and the same on every machine.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// The top 24 bits divided by 2^24 are exact in a float, which keeps the result strictly below 1.
float Rng::unit() { return static_cast<float>(next() >> 8) / 16777216.0f; }
float Rng::range(float lo, float hi) { return lo + (hi - lo) * unit(); }
// For n <= 0 it returns 0 without drawing, so the generator's sequence does not advance.
int Rng::below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }

Canvas::Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<size_t>(width) * height) {
  // Each Col defaults to alpha 1, so every pixel is cleared explicitly to transparent.
  for (Col& p : px_) p = {0, 0, 0, 0};
}

// A straight colour goes over the premultiplied pixel: an empty pixel with c = (1, 0, 0, 1) and
// cov 0.5 becomes (0.5, 0, 0, 0.5).
void Canvas::over(int x, int y, Col c, float cov) {
  if (!inside(x, y)) return;
  const float a = clamp01(c.a * cov);
  if (a <= 0) return;
  Col& p = px_[static_cast<size_t>(y) * w_ + x];
  p.r = p.r * (1 - a) + c.r * a;
  p.g = p.g * (1 - a) + c.g * a;
  p.b = p.b * (1 - a) + c.b * a;
  p.a = p.a * (1 - a) + a;
}

// The colour channels are not clamped and may exceed 1; alpha rises by k times the brightest
// channel, capped at 1.
void Canvas::add(int x, int y, Col c, float k) {
  if (!inside(x, y) || k <= 0) return;
  Col& p = px_[static_cast<size_t>(y) * w_ + x];
  p.r += c.r * k;
  p.g += c.g * k;
  p.b += c.b * k;
  p.a = std::min(1.0f, p.a + k * std::max({c.r, c.g, c.b}));
}

Col Canvas::at(int x, int y) const {
  // Pixels outside the canvas read as transparent, so outline treats the canvas border as empty.
  if (!inside(x, y)) return {0, 0, 0, 0};
  return px_[static_cast<size_t>(y) * w_ + x];
}

void Canvas::set(int x, int y, Col premultiplied) {
  if (inside(x, y)) px_[static_cast<size_t>(y) * w_ + x] = premultiplied;
}

// The box is widened by one pixel and clipped to the canvas. Coverage is 0.5 minus the distance at
// the pixel centre: a centre 0.5 or more inside is fully covered, one on the edge gets 0.5, and
// one 0.5 or more outside gets nothing.
void fillSdf(Canvas& c, float x0, float y0, float x1, float y1, const Sdf& sdf, const Shader& shade) {
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0 - 1)));
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0 - 1)));
  const int ix1 = std::min(c.width() - 1, static_cast<int>(std::ceil(x1 + 1)));
  const int iy1 = std::min(c.height() - 1, static_cast<int>(std::ceil(y1 + 1)));
  for (int y = iy0; y <= iy1; ++y) {
    for (int x = ix0; x <= ix1; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      const float cov = clamp01(0.5f - sdf(fx, fy));
      if (cov > 0) c.over(x, y, shade(fx, fy), cov);
    }
  }
}

void fillCircle(Canvas& c, float cx, float cy, float r, const Shader& shade) {
  fillSdf(c, cx - r, cy - r, cx + r, cy + r,
          [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, shade);
}

void fillEllipse(Canvas& c, float cx, float cy, float rx, float ry, const Shader& shade) {
  // The distance is only an approximation, scaled by the smaller radius so the soft edge stays
  // about a pixel wide along the narrow axis.
  const float m = std::min(rx, ry);
  fillSdf(c, cx - rx, cy - ry, cx + rx, cy + ry,
          [=](float x, float y) { return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0f) * m; }, shade);
}

void fillRoundRect(Canvas& c, float x0, float y0, float x1, float y1, float radius, const Shader& shade) {
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  // hx and hy are the half-sizes of the inner box that the radius rounds; with radius 0 this is an
  // exact rectangle.
  const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
  fillSdf(c, x0, y0, x1, y1,
          [=](float x, float y) {
            const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
            const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - radius;
          },
          shade);
}

void fillRect(Canvas& c, float x0, float y0, float x1, float y1, const Shader& shade) {
  fillRoundRect(c, x0, y0, x1, y1, 0.0f, shade);
}

// The projection onto the segment is clamped to its ends, giving round caps; a zero-length segment
// gives the distance to point a.
float sdSegment(float px, float py, float ax, float ay, float bx, float by) {
  const float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
  const float len2 = bax * bax + bay * bay;
  const float h = len2 > 0 ? clamp01((pax * bax + pay * bay) / len2) : 0.0f;
  return std::hypot(pax - bax * h, pay - bay * h);
}

// The magnitude is the distance to the nearest edge, and the sign comes from an even-odd crossing
// count, so self-overlapping areas can count as outside.
float sdPoly(const std::vector<Pt>& v, float px, float py) {
  const size_t n = v.size();
  float d = 1e30f;
  bool in = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    d = std::min(d, sdSegment(px, py, v[j].x, v[j].y, v[i].x, v[i].y));
    if (((v[i].y > py) != (v[j].y > py)) &&
        (px < (v[j].x - v[i].x) * (py - v[i].y) / (v[j].y - v[i].y) + v[i].x)) {
      in = !in;
    }
  }
  return in ? -d : d;
}

namespace {
struct Box {
  float x0, y0, x1, y1;
};
// Reads pts[0], so callers must pass at least one point.
Box boundsOf(const std::vector<Pt>& pts) {
  Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (const Pt& p : pts) {
    b.x0 = std::min(b.x0, p.x);
    b.x1 = std::max(b.x1, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}
}  // namespace

void fillPoly(Canvas& c, const std::vector<Pt>& poly, const Shader& shade) {
  if (poly.size() < 3) return;
  const Box b = boundsOf(poly);
  fillSdf(c, b.x0, b.y0, b.x1, b.y1, [&poly](float x, float y) { return sdPoly(poly, x, y); }, shade);
}

void strokeLine(Canvas& c, float x0, float y0, float x1, float y1, float width, const Shader& shade) {
  const float r = width / 2;
  fillSdf(c, std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r,
          [=](float x, float y) { return sdSegment(x, y, x0, y0, x1, y1) - r; }, shade);
}

void strokePolyline(Canvas& c, const std::vector<Pt>& pts, float width, const Shader& shade) {
  if (pts.size() < 2) return;
  const Box b = boundsOf(pts);
  const float r = width / 2;
  // One pass over the union, so joints are not painted twice.
  fillSdf(c, b.x0 - r, b.y0 - r, b.x1 + r, b.y1 + r,
          [&pts, r](float x, float y) {
            float d = 1e30f;
            for (size_t i = 1; i < pts.size(); ++i) {
              d = std::min(d, sdSegment(x, y, pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y));
            }
            return d - r;
          },
          shade);
}

void fillRing(Canvas& c, float cx, float cy, float r, float width, const Shader& shade) {
  const float outer = r + width / 2;
  fillSdf(c, cx - outer, cy - outer, cx + outer, cy + outer,
          [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - width / 2; }, shade);
}

namespace {
// The box is widened by the light's radius. The intensity is k(1 - d/r)^power: at half the radius
// with power 2 and k 1, that is 0.25.
template <typename Dist>
void addLight(Canvas& c, float x0, float y0, float x1, float y1, float r, Col colour, float power, float k,
              Dist dist) {
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0 - r)));
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0 - r)));
  const int ix1 = std::min(c.width() - 1, static_cast<int>(std::ceil(x1 + r)));
  const int iy1 = std::min(c.height() - 1, static_cast<int>(std::ceil(y1 + r)));
  for (int y = iy0; y <= iy1; ++y) {
    for (int x = ix0; x <= ix1; ++x) {
      const float d = dist(x + 0.5f, y + 0.5f) / r;
      if (d >= 1) continue;
      c.add(x, y, colour, k * std::pow(1 - d, power));
    }
  }
}
}  // namespace

void glow(Canvas& c, float cx, float cy, float r, Col colour, float power, float k) {
  addLight(c, cx, cy, cx, cy, r, colour, power, k, [=](float x, float y) { return std::hypot(x - cx, y - cy); });
}

void glowLine(Canvas& c, float x0, float y0, float x1, float y1, float r, Col colour, float power, float k) {
  addLight(c, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), r, colour, power, k,
           [=](float x, float y) { return sdSegment(x, y, x0, y0, x1, y1); });
}

Shader flat(Col c) {
  return [c](float, float) { return c; };
}

Shader vgrad(Col top, Col bottom, float y0, float y1) {
  return [=](float, float y) { return mix(top, bottom, clamp01((y - y0) / (y1 - y0))); };
}

Shader hgrad(Col left, Col right, float x0, float x1) {
  return [=](float x, float) { return mix(left, right, clamp01((x - x0) / (x1 - x0))); };
}

Shader radial(float cx, float cy, float r, Col inner, Col outer) {
  return [=](float x, float y) { return mix(inner, outer, clamp01(std::hypot(x - cx, y - cy) / r)); };
}

// Marks every pixel with alpha at or above the threshold that has a 4-neighbour below it,
// including neighbours off the canvas. Each marked pixel then takes the rim colour premultiplied
// by its own alpha, which stays unchanged.
void outline(Canvas& c, Col rim, float threshold) {
  std::vector<int> edge;
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) {
      if (c.at(x, y).a < threshold) continue;
      const bool touches = c.at(x - 1, y).a < threshold || c.at(x + 1, y).a < threshold ||
                           c.at(x, y - 1).a < threshold || c.at(x, y + 1).a < threshold;
      if (touches) edge.push_back(y * c.width() + x);
    }
  }
  for (int i : edge) {
    const int x = i % c.width(), y = i / c.width();
    const Col p = c.at(x, y);
    c.set(x, y, {rim.r * p.a, rim.g * p.a, rim.b * p.a, p.a});
  }
}

// Premultiplied source-over with nearest sampling: with k = 2 a 10x10 source covers 20x20 pixels,
// and u = 5 reads source column 2. The size is truncated toward zero.
void composite(Canvas& dst, const Canvas& src, float x, float y, float k) {
  const int w = static_cast<int>(src.width() * k), h = static_cast<int>(src.height() * k);
  for (int v = 0; v < h; ++v) {
    for (int u = 0; u < w; ++u) {
      const Col p = src.at(static_cast<int>(u / k), static_cast<int>(v / k));
      const int dx = static_cast<int>(x) + u, dy = static_cast<int>(y) + v;
      if (p.a <= 0 || !dst.inside(dx, dy)) continue;
      const Col q = dst.at(dx, dy);
      dst.set(dx, dy, {p.r + q.r * (1 - p.a), p.g + q.g * (1 - p.a), p.b + q.b * (1 - p.a), p.a + q.a * (1 - p.a)});
    }
  }
}

// Each output pixel averages a box of at least one source pixel: shrinking 64 to 16 gives sx = 4,
// and x = 1 averages columns 4 to 7. Averaging premultiplied values keeps edge colours from
// darkening.
Canvas downsampled(const Canvas& src, int width, int height) {
  Canvas out(width, height);
  const float sx = static_cast<float>(src.width()) / width, sy = static_cast<float>(src.height()) / height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
      const int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
      Col sum{0, 0, 0, 0};
      for (int v = y0; v < y1; ++v) {
        for (int u = x0; u < x1; ++u) {
          const Col p = src.at(u, v);
          sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
        }
      }
      const float n = static_cast<float>((x1 - x0) * (y1 - y0));
      out.set(x, y, {sum.r / n, sum.g / n, sum.b / n, sum.a / n});
    }
  }
  return out;
}

namespace {
float hash2(int x, int y, uint32_t seed) {
  // Unsigned arithmetic wraps by definition, and the low 24 bits scaled by 2^24 - 1 give a value
  // in [0, 1].
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) / 16777215.0f;
}
}  // namespace

// The four lattice corners are hashed and blended with smoothstep weights. With periodX = 4 and x
// = 3.5, x0 = 3 and x1 wraps to 0, so the noise at x = 4 equals that at x = 0; only x wraps.
float valueNoise(float x, float y, uint32_t seed, int periodX) {
  const float fx = std::floor(x), fy = std::floor(y);
  int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  int x1 = x0 + 1;
  if (periodX > 0) {
    x0 = ((x0 % periodX) + periodX) % periodX;
    x1 = ((x1 % periodX) + periodX) % periodX;
  }
  const float tx = x - fx, ty = y - fy;
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float a = hash2(x0, y0, seed), b = hash2(x1, y0, seed);
  const float c = hash2(x0, y0 + 1, seed), d = hash2(x1, y0 + 1, seed);
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Each octave halves the amplitude and doubles the frequency and the period, so the tiling holds
// at every octave. It uses a different seed per octave and is normalised by the amplitude sum to
// stay in [0, 1].
float fbm(float x, float y, int octaves, uint32_t seed, int periodX) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * valueNoise(x, y, seed + static_cast<uint32_t>(i) * 101u, periodX);
    norm += amp;
    x *= 2;
    y *= 2;
    periodX *= 2;
    amp *= 0.5f;
  }
  return sum / norm;
}

}  // namespace art
