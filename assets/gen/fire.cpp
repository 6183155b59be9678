// Everything that flies and hurts: the player's laser and shots, the enemies'
// bullets, bolts, needles and missiles, and the bosses' giant beam. All of it
// is light over black, so it stays bright against any background.
#include <algorithm>
#include <cmath>

#include "gen/catalogue.h"
#include "gen/paint_util.h"

namespace art {

namespace {

// One full turn in radians (2π); a fraction of a cycle times kTurn gives an angle.
constexpr float kTurn = 6.2831853f;

// A streak of light from a dim tail to a hot head.
void streak(Canvas& c, Pt tail, Pt head, float r, Col colour) {
  // The light builds in three layers: a wide line over the whole length, a whitened core starting
  // 30% of the way from tail to head, and a hot spot on the head. For the needle (tail x 54, head
  // x 9), the core starts at x 40.5.
  glowLine(c, tail.x, tail.y, head.x, head.y, r, colour, 1.6f, 0.75f);
  glowLine(c, tail.x + (head.x - tail.x) * 0.3f, tail.y + (head.y - tail.y) * 0.3f, head.x, head.y, r * 0.45f,
           mix(colour, kWhite, 0.75f), 1.2f, 1.0f);
  glow(c, head.x, head.y, r * 1.3f, mix(colour, kWhite, 0.5f), 1.5f, 1.0f);
}

// The bullet colours, one per variant.
Col orbColour(int v) {
  static const Col colours[] = {rgb(255, 60, 70),  rgb(255, 140, 40), rgb(255, 230, 60), rgb(90, 255, 90),
                                rgb(60, 230, 255), rgb(80, 120, 255), rgb(180, 90, 255), rgb(255, 90, 200),
                                rgb(90, 160, 255), rgb(80, 255, 150)};
  // Variants past nine wrap round, so variant 12 takes the third colour.
  return colours[v % 10];
}

}  // namespace

void paintPlayerLaser(Canvas& c, int variant) {
  // Variants 0 to 2 take the first colour and all higher ones the second; variant % 3 picks level
  // (0), rise -10 (1) or rise +10 (2).
  const Col colour = variant < 3 ? rgb(70, 220, 255) : rgb(255, 110, 220);
  const float rise = (variant % 3 == 0) ? 0.0f : (variant % 3 == 1 ? -10.0f : 10.0f);
  // The rise is split evenly about y 30, so the beam pivots on its middle. With rise -10, the tail
  // sits at y 35 and the head at y 25.
  const Pt tail{4, 30 - rise / 2}, head{56, 30 + rise / 2};
  glowLine(c, tail.x, tail.y, head.x, head.y, 7, colour, 1.8f, 0.9f);
  // The core starts 6 pixels in from the tail, and its 0.1 × rise offset approximates how far the
  // outer line moves over those 6 of its 52 pixels (6/52 ≈ 0.115).
  glowLine(c, tail.x + 6, tail.y + rise * 0.1f, head.x, head.y, 2.6f, kWhite, 1.0f, 1.0f);
  glow(c, head.x - 2, head.y, 7, mix(colour, kWhite, 0.6f), 1.5f, 1.0f);
}

void paintPlayerShot(Canvas& c, int variant) {
  // Side shots climb or sink as they fly; the tail points back along the path.
  static const float slopes[] = {0.0f, -2.0f / 14, 2.0f / 14, -4.0f / 10, 4.0f / 10};
  const float slope = slopes[variant % 5];
  const float cy = static_cast<float>(c.height()) / 2;
  // The head is 34 pixels right of the tail, so the tail is put at cy - slope × 34 to lie on the
  // flight line. With variant 3 (slope -0.4), the tail sits 13.6 below cy in y.
  const Pt head{44, cy}, tail{10, cy - slope * 34};
  const Col colour = rgb(255, 200, 50);
  glowLine(c, tail.x, tail.y, head.x, head.y, 5, rgb(255, 120, 30), 1.6f, 0.7f);
  energyBall(c, head.x, head.y, 6, colour, 1.0f);
}

void paintOrb(Canvas& c, int variant) {
  // The width serves as the size for both centre coordinates, so the orb is centred only on a
  // square canvas.
  const float s = static_cast<float>(c.width());
  const Col colour = orbColour(variant);
  // A dim disc at 0.55 brightness and radius 0.36 × size sits under a ball of radius 0.26 × size,
  // leaving a darker rim.
  fillCircle(c, s / 2, s / 2, s * 0.36f, flat(scaled(colour, 0.55f)));
  energyBall(c, s / 2, s / 2, s * 0.26f, colour, 1.0f);
}

void paintOrbStrip(Canvas& c, int variant) {
  const int cell = c.height();
  // Frames are square, one canvas height wide; a 256 × 32 strip holds 8 of them, and any leftover
  // width is left blank.
  const int count = c.width() / cell;
  const Col colour = variant == 0 ? rgb(255, 80, 220) : rgb(255, 150, 40);
  for (int i = 0; i < count; ++i) {
    // turn runs from 0 to (count - 1)/count, so the last frame stops one step short of the first
    // and the strip loops without a repeated frame.
    const float turn = static_cast<float>(i) / static_cast<float>(count);
    const float cx = i * cell + cell / 2.0f, cy = cell / 2.0f, s = static_cast<float>(cell);
    if (variant == 0) {
      // Four spikes that turn a quarter round over the cycle.
      for (int k = 0; k < 4; ++k) {
        // Four spikes 90° apart look the same after a quarter turn, so turning through turn/4
        // brings the last frame back round to the first.
        const float a = (turn / 4 + k / 4.0f) * kTurn;
        glowLine(c, cx, cy, cx + std::cos(a) * s * 0.46f, cy + std::sin(a) * s * 0.46f, s * 0.14f, colour, 1.2f, 0.9f);
      }
      energyBall(c, cx, cy, s * 0.22f, colour, 1.0f);
    } else {
      // A ring that breathes, with a spark running round it.
      const float pulse = 0.5f + 0.5f * std::cos(turn * kTurn * 2);
      glow(c, cx, cy, s * (0.4f + 0.1f * pulse), colour, 1.5f, 0.8f);
      energyBall(c, cx, cy, s * 0.2f, colour, 1.0f);
      const float a = turn * kTurn;
      glow(c, cx + std::cos(a) * s * 0.3f, cy + std::sin(a) * s * 0.3f, s * 0.16f, kWhite, 1.5f, 1.0f);
    }
  }
}

void paintBolt(Canvas& c, int variant) {
  static const Col colours[] = {rgb(255, 90, 40), rgb(200, 255, 60), rgb(230, 90, 255)};
  const Col colour = colours[variant % 3];
  // A wide outer line and a whitened core run from x 16 to 56, with a ball at the left end.
  glowLine(c, 16, 30, 56, 30, 13, colour, 2.0f, 0.75f);
  glowLine(c, 20, 30, 52, 30, 5, mix(colour, kWhite, 0.4f), 1.4f, 0.7f);
  for (int k = 0; k < 3; ++k) {
    const float y = 30 + (k - 1) * 7.0f;
    // Three fins start at y 23, 30 and 37. They end at x 56, 50 and 44, and the outer two spread
    // by 2 pixels away from the middle one.
    glowLine(c, 22, y, 56 - k * 6.0f, y + (k - 1) * 2.0f, 2.5f, colour, 1.2f, 0.8f);
  }
  energyBall(c, 17, 30, 10, colour, 1.0f);
}

void paintNeedle(Canvas& c, int variant) {
  const int lane = variant % 3;
  const float cy = static_cast<float>(c.height()) / 2;
  const float lift = lane == 0 ? 0.0f : (lane == 1 ? -6.0f : 6.0f);
  // Hue steps by 0.13 for each group of three variants, so variants 3 to 5 share one hue.
  const Col colour = hsv(0.52f + 0.13f * static_cast<float>(variant / 3), 0.7f, 1.0f);
  // The tail is at x 54 and the head at x 9, so the needle points left; opposite lifts tilt it
  // through cy.
  streak(c, {54, cy - lift}, {9, cy + lift}, 5, colour);
}

void paintHookShot(Canvas& c, int variant) {
  static const Col colours[] = {rgb(90, 255, 120), rgb(60, 230, 230), rgb(255, 230, 80)};
  const Col colour = colours[variant % 3];
  // A crescent: light along a ring, strongest on its leading side.
  for (int k = 0; k < 48; ++k) {
    const float a = k / 48.0f * kTurn;
    // lead is 1 at a = π (the left side, x 13) and 0 at a = 0. Squaring it makes the weight fall
    // from 1 to 0.4375 at a quarter turn and to 0.25 on the right.
    const float lead = 0.5f + 0.5f * std::cos(a - 3.1416f);
    const float w = 0.25f + 0.75f * lead * lead;
    // 48 glows of radius 6, spaced 7.5° apart on a radius-17 ring, overlap into a continuous band.
    glow(c, 30 + std::cos(a) * 17, 30 + std::sin(a) * 17, 6, colour, 1.5f, 0.35f * w);
  }
  energyBall(c, 30, 30, 7, colour, 0.9f);
}

void paintTwinOrb(Canvas& c, int variant) {
  static const Col colours[] = {rgb(255, 150, 40), rgb(80, 160, 255), rgb(255, 60, 60)};
  const Col colour = colours[variant % 3];
  glow(c, 30, 30, 28, colour, 2.5f, 0.8f);
  energyBall(c, 30, 30, 12, colour, 1.0f);
  // A second, smaller orb is centred 60 pixels below the first, so the canvas is expected to be at
  // least 120 pixels tall.
  glow(c, 30, 90, 16, colour, 2.5f, 0.6f);
  energyBall(c, 30, 90, 7, colour, 0.9f);
}

void paintOrbColumn(Canvas& c, int variant) {
  for (int cell = 0; cell < 4; ++cell) {
    // Hue moves 0.21 per cell and 0.12 per variant, starting from 0.5. The four 30-pixel cells are
    // centred at y 15, 45, 75 and 105.
    const Col colour = hsv(0.12f * static_cast<float>(variant) + 0.21f * static_cast<float>(cell) + 0.5f, 0.6f, 1.0f);
    const float cy = cell * 30 + 15.0f;
    fillCircle(c, 15, cy, 9, flat(scaled(colour, 0.5f)));
    energyBall(c, 15, cy, 7, colour, 1.0f);
  }
}

void paintStarShot(Canvas& c, int variant) {
  const int points = variant == 0 ? 6 : 8;
  const Col colour = variant == 0 ? rgb(190, 100, 255) : rgb(255, 160, 60);
  std::vector<Pt> star;
  for (int k = 0; k < points * 2; ++k) {
    // Vertices alternate between radius 22 and radius 9. The -1.5708 (-π/2) offset puts the first
    // outer point on the vertical line through the centre.
    const float a = k * kTurn / (points * 2) - 1.5708f;
    const float r = (k % 2 == 0) ? 22.0f : 9.0f;
    star.push_back({30 + std::cos(a) * r, 30 + std::sin(a) * r});
  }
  glow(c, 30, 30, 29, colour, 2.0f, 0.7f);
  fillPoly(c, star, radial(30, 30, 22, mix(colour, kWhite, 0.6f), colour));
  energyBall(c, 30, 30, 7, colour, 1.0f);
}

void paintMissile(Canvas& c, int) {
  // A fixed seed makes every run paint the same smoke and sparks. The one generator runs through
  // all seven frames, so adding, removing or reordering any draw shifts every later frame.
  Rng rng(77);
  for (int f = 0; f < 7; ++f) {
    const float oy = f * 60.0f, cy = oy + 30;
    // Smoke puffs drift back from the flame and thin out towards the right.
    for (int k = 0; k < 14; ++k) {
      const float x = 120 + k * 12.0f + static_cast<float>(f) * 1.7f + rng.range(-3, 3);
      // Fade falls from 1 at x 120 to 0 at x 285, while the radius grows 1 pixel per 20. At x 200,
      // fade is about 0.52 and the radius is 10.
      const float fade = 1 - (x - 120) / 165;
      const float r = 6 + (x - 120) * 0.05f;
      fillCircle(c, x, cy + rng.range(-3, 3), r, flat({0.6f, 0.58f, 0.55f, 0.55f * fade}));
    }
    // The flame length swings between 70 and 100 from frame to frame; frame 0 gets 85.
    const float len = 70 + 30 * (0.5f + 0.5f * std::sin(f * 2.1f));
    glowLine(c, 64, cy, 64 + len, cy, 10, rgb(255, 120, 30), 1.5f, 0.9f);
    glowLine(c, 64, cy, 64 + len * 0.55f, cy, 4, rgb(255, 240, 160), 1.2f, 1.0f);
    for (int k = 0; k < 4; ++k) {
      // Separate draws (see Rng); y first, as the set was first painted.
      const float sy = cy + rng.range(-4, 4);
      const float sx = 70 + rng.range(0, len);
      glow(c, sx, sy, 5, rgb(255, 200, 80), 1.5f, 0.7f);
    }
    const std::vector<Pt> fin{{48, cy - 6}, {60, cy - 15}, {66, cy - 15}, {62, cy - 6}};
    metalPoly(c, fin, rgb(200, 40, 40));
    metalPoly(c, mirrorY(fin, cy), rgb(200, 40, 40));
    // The body spans x 12 to 64 with the nose cone at x 2 to 14, so the missile faces left and its
    // flame and smoke trail to the right.
    fillRoundRect(c, 12, cy - 6, 64, cy + 6, 3, metal(rgb(220, 222, 230), cy - 6, cy + 6));
    fillPoly(c, {{2, cy}, {14, cy - 6}, {14, cy + 6}}, metal(rgb(230, 60, 50), cy - 6, cy + 6));
    strokeLine(c, 30, cy - 5, 30, cy + 5, 2, flat(rgb(60, 60, 70)));
    glow(c, 3, cy, 4, rgb(255, 80, 60), 2, 0.8f);
  }
}

namespace {

// One 600 x 80 cell of the giant beam at a strength (0..1) and flicker phase.
void beamCell(Canvas& c, float oy, float strength, float phase, bool full) {
  const float cy = oy + 38;
  const Col outer = full ? rgb(170, 60, 255) : rgb(255, 60, 20);
  const Col mid = full ? rgb(255, 230, 120) : rgb(255, 150, 40);
  // Every pixel in the cell's 80 rows and 600 columns is computed directly, with its brightness
  // added to what is already there.
  for (int y = static_cast<int>(oy); y < static_cast<int>(oy) + 80; ++y) {
    for (int x = 0; x < 600; ++x) {
      // The beam narrows towards its far (left) end.
      const float taper = 0.55f + 0.45f * smoothstep(0, 90, static_cast<float>(x));
      // The noise coordinates shift with phase, so each of the six phases gets a different ripple
      // along the beam.
      const float n = fbm(x * 0.035f - phase * 7, (y - oy) * 0.12f + phase * 3, 3, 900);
      // At full strength and full taper, with n = 0.5, the half-width is 18 pixels; at strength
      // 1/6 it is 5.5.
      const float half = (3 + 15 * strength) * taper * (0.85f + 0.3f * n);
      const float d = std::fabs(y + 0.5f - cy) / half;
      // d is the distance from the centre line in half-widths; past 1.6 the haze is zero, so those
      // pixels are skipped.
      if (d > 1.6f) continue;
      const float body = clamp01(1 - d * d);
      const float haze = clamp01(1.6f - d) / 1.6f;
      Col col = mix(outer, mid, smoothstep(0.0f, 0.6f, body));
      col = mix(col, kWhite, smoothstep(0.55f, 0.95f, body) * (full ? 1.0f : 0.7f));
      // A hard bright edge and a faint haze that the keying cuts away.
      const float k = clamp01(body * 3.0f) * (0.75f + 0.25f * strength) + haze * haze * 0.25f;
      c.add(x, y, col, k);
    }
  }
}

}  // namespace

void paintBeamBody(Canvas& c, int variant) {
  const bool full = variant == 1;
  for (int r = 0; r < 6; ++r) {
    // Variant 1 draws all six cells at full strength. Other variants ramp from 1/6 to 6/6 down the
    // cells, with the phase stepping by 1/6 each time.
    const float strength = full ? 1.0f : (r + 1) / 6.0f;
    beamCell(c, r * 80.0f, strength, r / 6.0f, full);
  }
}

void paintBeamEdges(Canvas& c, int) {
  for (int row = 0; row < 4; ++row) {
    // Each row gets its own seed, so the rows differ but repeat from run to run; the second strand
    // continues the first one's sequence.
    Rng rng(300 + row);
    const float oy = row * 45.0f;
    for (int strand = 0; strand < 2; ++strand) {
      std::vector<Pt> bolt;
      float y = 22;
      // A random walk of up to 5 pixels per 10-pixel step gives 61 points. It is clamped to y 8 to
      // 36 so each bolt stays inside its 45-pixel row.
      for (float x = 0; x <= 600; x += 10) {
        y += rng.range(-5, 5);
        y = std::fmin(36, std::fmax(8, y));
        bolt.push_back({x, oy + y});
      }
      const float k = strand == 0 ? 1.0f : 0.55f;
      for (size_t i = 1; i < bolt.size(); ++i) {
        glowLine(c, bolt[i - 1].x, bolt[i - 1].y, bolt[i].x, bolt[i].y, 5, rgb(140, 180, 255), 1.5f, 0.55f * k);
        glowLine(c, bolt[i - 1].x, bolt[i - 1].y, bolt[i].x, bolt[i].y, 1.6f, kWhite, 1.0f, 0.8f * k);
      }
    }
  }
}

}  // namespace art
