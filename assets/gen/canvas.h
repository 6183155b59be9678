// A small software painter for the asset generator: premultiplied float
// pixels, shapes with one-pixel anti-aliased edges (by signed distance),
// additive light, tileable noise, and the conversion to the keyed pictures the
// game draws (black is transparent, so art never keeps pure black).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace art {

struct Col {
  float r = 0, g = 0, b = 0, a = 1;
};

Col rgb(int r, int g, int b, float a = 1.0f);
Col mix(Col x, Col y, float t);
Col scaled(Col c, float k);  // rgb times k, alpha kept
// HSV with h in turns (0..1), s and v in 0..1.
Col hsv(float h, float s, float v);

float clamp01(float v);
float smoothstep(float e0, float e1, float x);

// Our own seeded generator; the pictures never depend on the C library's rand.
// Take at most one draw per expression (a named local each): the order in
// which a call's arguments or the operands of + and * are evaluated is the
// compiler's choice, and the set must be the same bytes whichever builds it.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
  uint32_t next();
  float unit();                      // [0, 1)
  float range(float lo, float hi);   // [lo, hi)
  int below(int n);                  // 0 .. n-1
 private:
  uint32_t state_;
};

struct Pt {
  float x, y;
};

using Shader = std::function<Col(float x, float y)>;
using Sdf = std::function<float(float x, float y)>;

class Canvas {
 public:
  Canvas(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }

  // Straight colour c (its alpha times cov) painted over the pixel.
  void over(int x, int y, Col c, float cov);
  // Light added to the pixel (k scales c); alpha follows the brightest channel.
  void add(int x, int y, Col c, float k);
  // Premultiplied contents of a pixel (rgb as if over black, a coverage).
  Col at(int x, int y) const;
  void set(int x, int y, Col premultiplied);
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

 private:
  int w_, h_;
  std::vector<Col> px_;
};

// Paint every pixel in the box whose centre lies inside the shape given by its
// signed distance (negative inside), with a one-pixel soft edge.
void fillSdf(Canvas& c, float x0, float y0, float x1, float y1, const Sdf& sdf, const Shader& shade);

void fillCircle(Canvas& c, float cx, float cy, float r, const Shader& shade);
void fillEllipse(Canvas& c, float cx, float cy, float rx, float ry, const Shader& shade);
void fillRect(Canvas& c, float x0, float y0, float x1, float y1, const Shader& shade);
void fillRoundRect(Canvas& c, float x0, float y0, float x1, float y1, float radius, const Shader& shade);
void fillPoly(Canvas& c, const std::vector<Pt>& poly, const Shader& shade);
void strokeLine(Canvas& c, float x0, float y0, float x1, float y1, float width, const Shader& shade);
void strokePolyline(Canvas& c, const std::vector<Pt>& pts, float width, const Shader& shade);
void fillRing(Canvas& c, float cx, float cy, float r, float width, const Shader& shade);

// Additive light: a soft disc whose intensity falls as (1 - d/r)^power.
void glow(Canvas& c, float cx, float cy, float r, Col colour, float power = 2.0f, float k = 1.0f);
// Additive light around a segment.
void glowLine(Canvas& c, float x0, float y0, float x1, float y1, float r, Col colour, float power = 2.0f,
              float k = 1.0f);

Shader flat(Col c);
Shader vgrad(Col top, Col bottom, float y0, float y1);
Shader hgrad(Col left, Col right, float x0, float x1);
Shader radial(float cx, float cy, float r, Col inner, Col outer);

// Darken the opaque pixels that touch a transparent one (a crisp rim that
// keeps sprites readable over any background).
void outline(Canvas& c, Col rim, float threshold = 0.5f);

// Tileable value noise in [0, 1]; periodX > 0 makes it repeat every periodX
// units across.
float valueNoise(float x, float y, uint32_t seed, int periodX = 0);
float fbm(float x, float y, int octaves, uint32_t seed, int periodX = 0);

// Paint src over dst with src's top-left corner at (x, y), scaled by k
// (nearest source pixel; k 1 copies pixel for pixel).
void composite(Canvas& dst, const Canvas& src, float x, float y, float k = 1.0f);

// A box-filtered copy at another size (the small pictures that nothing in
// play draws are painted large and shrunk).
Canvas downsampled(const Canvas& src, int width, int height);

// Signed distances used by the shapes above and by callers building their own.
float sdSegment(float px, float py, float ax, float ay, float bx, float by);
float sdPoly(const std::vector<Pt>& poly, float px, float py);

}  // namespace art
