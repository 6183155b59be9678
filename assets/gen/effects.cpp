// Explosions, sparks, the player's death burst, the bomb fragment, the star
// cells and the front field. Strips grow and fade from the first cell to the
// last, so the game's frame counters play them as animations.
#include <algorithm>
#include <cmath>

#include "gen/catalogue.h"
#include "gen/paint_util.h"

namespace art {

namespace {

constexpr float kTurn = 6.2831853f;

// Five colours from cooling embers (0) to white heat (1).
struct Ramp {
  Col stop[5];
};

Col rampAt(const Ramp& r, float heat) {
  const float f = clamp01(heat) * 4;
  const int i = std::min(3, static_cast<int>(f));
  return mix(r.stop[i], r.stop[i + 1], f - i);
}

const Ramp kFire{{rgb(110, 20, 10), rgb(220, 60, 20), rgb(255, 140, 30), rgb(255, 225, 110), rgb(255, 255, 235)}};
const Ramp kRedFire{{rgb(90, 10, 20), rgb(200, 30, 30), rgb(255, 100, 40), rgb(255, 200, 90), rgb(255, 250, 220)}};
const Ramp kWhiteHot{{rgb(150, 50, 10), rgb(255, 120, 30), rgb(255, 210, 80), rgb(255, 250, 190), rgb(255, 255, 255)}};
const Ramp kPlasma{{rgb(80, 20, 150), rgb(70, 80, 255), rgb(90, 200, 255), rgb(200, 245, 255), rgb(255, 255, 255)}};

struct ExplosionStyle {
  const Ramp* ramp;
  float debris;   // number of flying sparks
  float hollow;   // how strongly the centre burns out late in the blast
  uint32_t seed;
};

// One cell of a fireball at time t (0 = first flash, 1 = gone).
void explosionCell(Canvas& c, float ox, float oy, float size, float t, const ExplosionStyle& st) {
  const float cx = ox + size / 2, cy = oy + size / 2;
  const float grow = 1 - (1 - t) * (1 - t);
  const float radius = size * 0.46f * (0.25f + 0.75f * grow);
  const float fade = std::pow(1 - t, 1.2f);
  for (int y = static_cast<int>(oy); y < static_cast<int>(oy + size); ++y) {
    for (int x = static_cast<int>(ox); x < static_cast<int>(ox + size); ++x) {
      const float dx = (x + 0.5f - cx) / radius, dy = (y + 0.5f - cy) / radius;
      const float d = std::hypot(dx, dy);
      if (d > 1.4f) continue;
      // Noise in the blast's own scale keeps its shape as it grows.
      const float n = fbm(dx * 2.3f + 10, dy * 2.3f + 10, 4, st.seed);
      float density = 1 - d + (n - 0.5f) * 0.95f;
      density -= smoothstep(0.3f, 1.0f, t) * st.hollow * std::max(0.0f, 1 - d) * 1.3f;
      // Late in the blast only the densest wisps remain, still glowing.
      density -= 0.3f * t * t * t;
      if (density <= 0) continue;
      const float heat = clamp01(density * 1.9f) * (0.5f + 0.6f * fade);
      const float light = clamp01(density * 3.5f) * (0.6f + 0.5f * fade);
      c.add(x, y, rampAt(*st.ramp, heat), light);
    }
  }
  Rng rng(st.seed);
  const int sparks = static_cast<int>(st.debris);
  for (int k = 0; k < sparks; ++k) {
    const float a = rng.unit() * kTurn, speed = rng.range(0.6f, 1.05f);
    const float dist = size * 0.47f * grow * speed;
    const float x = cx + std::cos(a) * dist, y = cy + std::sin(a) * dist;
    if (x < ox + 2 || y < oy + 2 || x > ox + size - 2 || y > oy + size - 2) continue;
    glow(c, x, y, 2.5f + size * 0.02f, rampAt(*st.ramp, 0.8f), 1.5f, 1.1f * (1 - t));
  }
}

}  // namespace

void paintExplosionStrip(Canvas& c, int variant) {
  static const ExplosionStyle styles[] = {
      {&kWhiteHot, 8, 0.6f, 11},  // ZBAK1B: small white-hot blasts over a dying boss
      {&kFire, 10, 0.8f, 23},     // ZBAK2B: the usual enemy fireball
      {&kRedFire, 16, 1.0f, 37},  // ZBAK3B: a red, ragged blast with more debris
      {&kPlasma, 12, 0.9f, 41},   // ZBAK4B: boss 2's plasma blasts
      {&kFire, 6, 0.7f, 53},      // ZBAK5B
      {&kFire, 24, 0.9f, 67},     // BBAK1: the big one
  };
  const ExplosionStyle& st = styles[variant % 6];
  const int size = c.height();
  const int count = c.width() / size;
  for (int i = 0; i < count; ++i) {
    const float t = 0.04f + 0.8f * static_cast<float>(i) / static_cast<float>(count - 1);
    explosionCell(c, static_cast<float>(i * size), 0, static_cast<float>(size), t, st);
  }
}

void paintSparkStrip(Canvas& c, int) {
  const int size = c.height();
  const int count = c.width() / size;
  Rng rng(5);
  float angle[7], reach[7];
  for (int k = 0; k < 7; ++k) {
    angle[k] = (k + rng.range(-0.3f, 0.3f)) * kTurn / 7;
    reach[k] = rng.range(0.7f, 1.0f);
  }
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(count - 1);
    const float cx = i * size + size / 2.0f, cy = size / 2.0f;
    const float out = size * 0.45f * (0.2f + 0.8f * t);
    for (int k = 0; k < 7; ++k) {
      const float ex = cx + std::cos(angle[k]) * out * reach[k], ey = cy + std::sin(angle[k]) * out * reach[k];
      const float sx = cx + std::cos(angle[k]) * out * reach[k] * 0.5f, sy = cy + std::sin(angle[k]) * out * reach[k] * 0.5f;
      glowLine(c, sx, sy, ex, ey, 2.4f, rgb(255, 220, 120), 1.2f, 1.0f - 0.7f * t);
      glow(c, ex, ey, 3, kWhite, 1.5f, 1.0f - 0.8f * t);
    }
    glow(c, cx, cy, size * 0.35f * (1 - t), rgb(255, 240, 200), 2, 1.2f * (1 - t));
  }
}

void paintBurstSheet(Canvas& c, int) {
  // Row 0 holds steps 0..7, row 1 steps 8..14 from its second cell on; the
  // cell the cycle skips gets step 0 again.
  for (int cell = 0; cell < 16; ++cell) {
    const int row = cell / 8, col = cell % 8;
    const int step = row == 0 ? col : (col == 0 ? 0 : 7 + col);
    const float t = step / 15.0f;
    const float cx = col * 60 + 30.0f, cy = row * 60 + 30.0f;
    const float pulse = 0.5f + 0.5f * std::cos(t * kTurn);
    const Col colour = mix(rgb(60, 200, 255), rgb(180, 120, 255), 1 - pulse);
    glow(c, cx, cy, 22 + 6 * pulse, colour, 2.0f, 0.9f);
    const float a = t * kTurn / 4;
    for (int k = 0; k < 4; ++k) {
      const float b = a + k * kTurn / 4;
      glowLine(c, cx, cy, cx + std::cos(b) * (14 + 12 * pulse), cy + std::sin(b) * (14 + 12 * pulse), 2.5f,
               mix(colour, kWhite, 0.5f), 1.2f, 0.9f);
    }
    energyBall(c, cx, cy, 6 + 3 * pulse, colour, 1.0f);
  }
}

void paintBombFragment(Canvas& c, int) {
  const float cx = 40, cy = 40;
  glow(c, cx, cy, 40, rgb(80, 140, 255), 2.0f, 0.8f);
  for (int k = 0; k < 8; ++k) {
    const float a = k * kTurn / 8 + 0.2f;
    const float len = (k % 2 == 0) ? 36.0f : 24.0f;
    glowLine(c, cx, cy, cx + std::cos(a) * len, cy + std::sin(a) * len, 3, rgb(170, 220, 255), 1.3f, 0.8f);
  }
  energyBall(c, cx, cy, 15, rgb(120, 200, 255), 1.1f);
}

void paintStars(Canvas& c, int) {
  static const Col colours[7] = {rgb(255, 255, 255), rgb(160, 200, 255), rgb(255, 240, 150), rgb(255, 170, 90),
                                 rgb(255, 150, 210), rgb(120, 255, 255), rgb(170, 255, 160)};
  for (int k = 0; k < 7; ++k) {
    // A 3 x 10 cell: a bright point with a faint glint above and below.
    const int x0 = 139 + 3 * k;
    const Col col = colours[k];
    c.add(x0 + 1, 75, kWhite, 0.6f);
    c.add(x0 + 1, 75, col, 0.6f);
    for (int dy : {-1, 1}) c.add(x0 + 1, 75 + dy, col, 0.85f);
    for (int dx : {-1, 1}) c.add(x0 + 1 + dx, 75, col, 0.55f);
    for (int dy : {-3, -2, 2, 3}) c.add(x0 + 1, 75 + dy, col, 0.4f);
  }
}

void paintDebris(Canvas& c, int) {
  c.add(0, 0, rgb(255, 250, 200), 1);
  c.add(1, 0, rgb(255, 210, 90), 1);
  c.add(0, 1, rgb(255, 190, 70), 1);
  c.add(1, 1, rgb(255, 150, 40), 1);
}

void paintFrontField(Canvas& c, int n) {
  // The ship's nose sits at (132, 150) of the field picture; the field's
  // strike area lies ahead of it, so each frame's arc reaches further out.
  const float nx = 132, ny = 150;
  const float radius = 22 + (n - 1) * 28.0f;
  const float span = 0.95f;  // half the arc, in radians
  const float strength = n == 1 ? 0.5f : (n == 10 ? 1.3f : 0.7f + 0.04f * n);
  const Col colour = n == 10 ? rgb(180, 240, 255) : rgb(110, 220, 255);
  for (int y = 0; y < c.height(); ++y) {
    for (int x = static_cast<int>(nx); x < c.width(); ++x) {
      const float dx = x + 0.5f - nx, dy = y + 0.5f - ny;
      const float d = std::hypot(dx, dy);
      const float a = std::fabs(std::atan2(dy, dx));
      if (a > span) continue;
      const float along = 1 - smoothstep(span * 0.6f, span, a);
      // Squares written out, not left to pow: the same in every build.
      const float ringOff = (d - radius) / 3.0f, trailOff = (d - radius + 14) / 6.0f;
      const float ring = std::exp(-(ringOff * ringOff));
      const float trail = n > 1 ? 0.35f * std::exp(-(trailOff * trailOff)) : 0.0f;
      const float k = (ring + trail) * along * strength;
      if (k > 0.01f) c.add(x, y, colour, k);
    }
  }
  if (n == 10) {
    Rng rng(10);
    for (int k = 0; k < 24; ++k) {
      const float a = rng.range(-span, span), d = radius - rng.range(0, 60);
      glow(c, nx + std::cos(a) * d, ny + std::sin(a) * d, 4, kWhite, 1.5f, 0.9f);
    }
  }
}

}  // namespace art
