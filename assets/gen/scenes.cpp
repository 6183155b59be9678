// The big pictures: the two background layers, the title, the ending banner
// and pictures, the continue prompt, the score digits and the text plates.
// The game shows rows 90 to 389 of every full-height picture (the play band),
// so that is where each composition sits.
#include <algorithm>
#include <cmath>

#include "gen/catalogue.h"
#include "gen/font.h"
#include "gen/paint_util.h"

namespace art {

namespace {

// The play band covers rows 90 up to, but not including, 390.
constexpr float kBandTop = 90, kBandBottom = 390;

// One far-background scheme: three sky stops, two nebula colours, a noise seed and whether the
// giant planet and its moon appear.
struct SkyScheme {
  Col top, middle, bottom, nebulaA, nebulaB;
  uint32_t seed;
  bool planet;
};

// paintFarBackground indexes this table with variant % 3.
const SkyScheme kSkies[] = {
    {rgb(8, 10, 34), rgb(26, 16, 52), rgb(10, 34, 54), rgb(120, 40, 140), rgb(30, 110, 150), 7, true},
    {rgb(30, 8, 14), rgb(46, 16, 30), rgb(20, 10, 40), rgb(170, 60, 40), rgb(120, 40, 120), 19, false},
    {rgb(6, 20, 16), rgb(12, 34, 40), rgb(8, 16, 40), rgb(40, 140, 90), rgb(40, 60, 160), 31, true},
};

Col skyAt(const SkyScheme& s, float y) {
  // t is 0 at the band top and 1 at its bottom and is clamped, so rows above 90 take top and rows
  // below 390 take bottom.
  const float t = clamp01((y - kBandTop) / (kBandBottom - kBandTop));
  // Two linear halves. At y = 165, t = 0.25, so the colour lies halfway from top to middle.
  return t < 0.5f ? mix(s.top, s.middle, t * 2) : mix(s.middle, s.bottom, (t - 0.5f) * 2);
}

void gasGiant(Canvas& c, float cx, float cy, float r, uint32_t seed) {
  // Banded clouds, lit from the upper left, with a thin bright rim.
  fillSdf(c, cx - r, cy - r, cx + r, cy + r, [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; },
          [=](float x, float y) {
            // u and v express the offset from the centre as a fraction of the radius, so each runs
            // from -1 to 1 across the disc.
            const float u = (x - cx) / r, v = (y - cy) / r;
            // v is scaled nine times and u only 1.5 times, which stretches the noise into
            // horizontal bands.
            const float band = fbm(u * 1.5f, v * 9 + 3, 4, seed);
            const Col base = mix(rgb(120, 70, 80), rgb(190, 130, 100), band);
            // The square-root term is the height of a unit sphere above the point. Combined with
            // -u and -v, it brightens the upper left. The clamped result scales the band colour
            // between 0.18 and 0.58.
            const float light = clamp01(0.35f + 0.75f * (-0.6f * u - 0.5f * v + 0.6f * std::sqrt(std::max(0.0f, 1 - u * u - v * v))));
            return scaled(base, 0.18f + 0.4f * light);
          });
  fillRing(c, cx, cy, r, 1.5f, flat({0.9f, 0.6f, 0.7f, 0.35f}));
  glow(c, cx, cy, r * 1.25f, rgb(80, 40, 90), 3.0f, 0.25f);
}

// Places count stars at random across the full width and between y0 and y1; the same seed always
// gives the same field.
void scatterStars(Canvas& c, uint32_t seed, int count, float y0, float y1) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const float x = rng.range(0, static_cast<float>(c.width())), y = rng.range(y0, y1);
    const float k = rng.range(0.15f, 0.7f);
    // Separate draws (see Rng); saturation first, as the set was first painted.
    const float saturation = rng.range(0.0f, 0.4f);
    const float hue = rng.range(0.5f, 0.7f);
    const Col col = hsv(hue, saturation, 1.0f);
    // Painted twice, a tile apart, so the strip joins without a seam.
    for (float shift : {0.0f, -static_cast<float>(c.width()), static_cast<float>(c.width())}) {
      // Stars brighter than 0.55 get a small glow; dimmer ones add light to a single pixel at
      // truncated coordinates.
      if (k > 0.55f) {
        glow(c, x + shift, y, 2.5f, col, 1.5f, k);
      } else {
        c.add(static_cast<int>(x + shift), static_cast<int>(y), col, k);
      }
    }
  }
}

// The path returns to its first corner, so the rectangle closes with a 2-pixel line.
void frame(Canvas& c, float x0, float y0, float x1, float y1, Col colour) {
  strokePolyline(c, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}, 2, flat(colour));
}

// Letters with a dark rim and a lit face.
void solidText(Canvas& c, std::string_view text, float cx, float y, const TextStyle& st, Col top, Col bottom, Col rim) {
  // The rim is the same text drawn first with a wider pen: pen + max(2, 0.6 * pen). A pen of 11
  // gains 6.6 and a pen of 2.5 gains 2. The face then covers it with a vertical gradient over the
  // letter height.
  TextStyle back = st;
  back.pen = st.pen + std::max(2.0f, st.pen * 0.6f);
  drawTextCentred(c, text, cx, y, back, flat(rim));
  drawTextCentred(c, text, cx, y, st, vgrad(top, bottom, y, y + st.height));
}

}  // namespace

void paintFarBackground(Canvas& c, int variant) {
  // Variants 3, 4 and 5 repeat schemes 0, 1 and 2.
  const SkyScheme& s = kSkies[variant % 3];
  const int w = c.width();
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < w; ++x) {
      // Noise that repeats every 640 pixels across, so the tiles join.
      const float u = x * 6.0f / w, v = y / 90.0f;
      const float n = fbm(u, v, 5, s.seed, 6);
      const float m = fbm(u * 0.5f + 7, v * 0.7f, 3, s.seed + 5, 3);
      // Noise below 0.42 leaves clear sky. Nebula cover rises smoothly from there to at most 0.6
      // at 0.85.
      const float cloud = smoothstep(0.42f, 0.85f, n) * 0.6f;
      Col col = skyAt(s, static_cast<float>(y));
      // A second, coarser noise m chooses where the nebula sits between the scheme's two colours.
      col = mix(col, mix(s.nebulaA, s.nebulaB, m), cloud);
      const float dust = smoothstep(0.55f, 0.75f, fbm(u * 2 + 3, v * 2, 3, s.seed + 9, 12)) * 0.12f;
      // Dust adds up to 0.12 to blue and 0.6 of that to red and green; alpha is reset to 1.
      col = {col.r + dust * 0.6f, col.g + dust * 0.6f, col.b + dust, 1};
      c.set(x, y, col);
    }
  }
  // The planet and moon go over the finished sky pixels, and the stars and haze are painted after
  // them.
  if (s.planet) {
    gasGiant(c, 470, 175, 62, s.seed);
    fillCircle(c, 560, 125, 9, radial(556, 121, 12, rgb(170, 170, 190), rgb(40, 40, 60)));
  }
  scatterStars(c, s.seed + 1, 260, 0, static_cast<float>(c.height()));
  // A faint haze along the bottom of the band gives the far layer a floor.
  for (int y = 330; y < std::min(c.height(), 400); ++y) {
    for (int x = 0; x < w; ++x) {
      const float k = smoothstep(330, 390, static_cast<float>(y)) * (0.10f + 0.08f * fbm(x * 8.0f / w, y / 20.0f, 3, s.seed + 3, 8));
      c.add(x, y, s.nebulaB, k);
    }
  }
}

namespace {

// One girder with a zigzag truss, spanning the whole tile.
void girder(Canvas& c, float plateTop, float plateBottom, float chordY, bool hangsBelow) {
  const Col steel = rgb(70, 82, 108);
  const float w = static_cast<float>(c.width());
  // The plate spans the whole width with its own metal shading, and the chord is a 4-pixel bar
  // centred on chordY.
  fillRect(c, 0, plateTop, w, plateBottom, metal(steel, plateTop, plateBottom));
  fillRect(c, 0, chordY - 2, w, chordY + 2, metal(scaled(steel, 0.8f), chordY - 2, chordY + 2));
  // The truss runs between the chord and the plate edge that faces it: the bottom edge for a
  // ceiling girder and the top edge for a floor girder.
  const float near = hangsBelow ? plateBottom : plateTop;
  // Each 40-pixel step draws a V: from the plate edge to the chord at x + 20, then back to the
  // edge at x + 40.
  for (float x = 0; x < w; x += 40) {
    strokeLine(c, x, near, x + 20, chordY, 3, flat(scaled(steel, 0.7f)));
    strokeLine(c, x + 20, chordY, x + 40, near, 3, flat(scaled(steel, 0.7f)));
  }
  // Lamps sit every 80 pixels from x = 10 along the chord: amber on the left half of the tile,
  // green on the right.
  for (float x = 10; x < w; x += 80) {
    glow(c, x, chordY, 4, x < w / 2 ? rgb(255, 180, 60) : rgb(80, 255, 140), 1.5f, 1.0f);
  }
}

}  // namespace

// Every part sits at fixed coordinates, and the variant is ignored.
void paintNearBackground(Canvas& c, int) {
  const Col steel = rgb(70, 82, 108);
  // Ceiling: a girder along the top of the band with pylons hanging from it.
  girder(c, kBandTop, kBandTop + 13, kBandTop + 32, true);
  // Two pylons at x = 96 and 430. Each has a shaft on rows 120 to 168, a wider foot on rows 164 to
  // 174, and a red lamp at row 178.
  for (float x : {96.0f, 430.0f}) {
    fillRect(c, x, kBandTop + 30, x + 26, kBandTop + 78, metal(scaled(steel, 0.9f), kBandTop + 30, kBandTop + 78));
    fillRect(c, x - 6, kBandTop + 74, x + 32, kBandTop + 84, metal(steel, kBandTop + 74, kBandTop + 84));
    glow(c, x + 13, kBandTop + 88, 6, rgb(255, 60, 50), 1.5f, 1.0f);
  }
  // Floor: a girder along the bottom with towers and a dome on it.
  girder(c, kBandBottom - 14, kBandBottom, kBandBottom - 36, false);
  for (float x : {236.0f, 520.0f}) {
    // The left tower at x = 236 starts 100 pixels above the band bottom and the right one at x =
    // 520 starts 70 above it; both shafts end at row 356.
    const float top = x < 300 ? kBandBottom - 100 : kBandBottom - 70;
    fillRect(c, x, top, x + 30, kBandBottom - 34, metal(scaled(steel, 0.9f), top, kBandBottom - 34));
    fillRect(c, x - 8, top, x + 38, top + 8, metal(steel, top, top + 8));
    // Window strips every 14 pixels, starting 16 below the top and stopping before row 350.
    for (float y = top + 16; y < kBandBottom - 40; y += 14) fillRect(c, x + 6, y, x + 24, y + 4, flat(rgb(255, 220, 120)));
  }
  // A circle of radius 40 centred at (380, 354), clipped to rows 314 to 356, so only its upper cap
  // shows. The 1.0f factor leaves it round.
  fillSdf(c, 340, kBandBottom - 76, 420, kBandBottom - 34,
          [](float x, float y) { return std::hypot(x - 380, (y - (kBandBottom - 36)) * 1.0f) - 40; },
          radial(370, kBandBottom - 66, 60, rgb(140, 160, 200), rgb(30, 40, 60)));
  glow(c, 380, kBandBottom - 78, 5, rgb(80, 200, 255), 1.5f, 1.0f);
  // The dark outline comes last, after every part is in place.
  outline(c, rgb(12, 14, 24));
}

void paintTitle(Canvas& c, int) {
  const float cx = 320;
  const TextStyle big{66, 11, 1.6f, 0.12f};
  // Each word's glow is placed by its left edge so it centres on x = 320. solidText then paints
  // the rimmed letters over it on the same row.
  glowText(c, "QUERN", cx - textWidth("QUERN", big) / 2, 122, big, 26, rgb(120, 60, 255), 0.22f);
  glowText(c, "VASTEL", cx - textWidth("VASTEL", big) / 2, 208, big, 26, rgb(120, 60, 255), 0.22f);
  const Col top = rgb(245, 250, 255), bottom = rgb(50, 80, 200), rim = rgb(16, 14, 50);
  solidText(c, "QUERN", cx, 122, big, top, bottom, rim);
  solidText(c, "VASTEL", cx, 208, big, top, bottom, rim);
  // A gold rule under the name with a diamond at its middle.
  for (float y : {296.0f, 302.0f}) strokeLine(c, 130, y, 510, y, 2, hgrad(rgb(120, 80, 20), rgb(255, 220, 120), 130, 320));
  // The diamond spans rows 289 to 309, centred on row 299 between the two rules.
  fillPoly(c, {{cx, 289}, {cx + 10, 299}, {cx, 309}, {cx - 10, 299}}, vgrad(rgb(255, 240, 170), rgb(200, 120, 20), 289, 309));
  glow(c, cx, 299, 24, rgb(255, 200, 90), 2, 0.5f);
  const TextStyle small{14, 2.5f, 2.2f, 0};
  drawTextCentred(c, "PUSH ENTER KEY", cx, 334, small, vgrad(rgb(255, 255, 220), rgb(255, 190, 60), 334, 348));
}

// Centred on x = 150: the glows first, then the letters, then a double rule at rows 48 and 51
// between the two words.
void paintBanner(Canvas& c, int) {
  const TextStyle st{28, 5, 1.8f, 0.1f};
  const Col top = rgb(255, 250, 200), bottom = rgb(230, 140, 20), rim = rgb(50, 20, 10);
  glowText(c, "MISSION", 150 - textWidth("MISSION", st) / 2, 10, st, 14, rgb(255, 140, 40), 0.25f);
  glowText(c, "COMPLETE", 150 - textWidth("COMPLETE", st) / 2, 56, st, 14, rgb(255, 140, 40), 0.25f);
  solidText(c, "MISSION", 150, 10, st, top, bottom, rim);
  solidText(c, "COMPLETE", 150, 56, st, top, bottom, rim);
  for (float y : {48.0f, 51.0f}) strokeLine(c, 24, y, 276, y, 1.5f, hgrad(rgb(140, 90, 20), rgb(255, 230, 140), 24, 150));
}

// Ten digits in 20-pixel cells. Digit d is centred at 20d + 10, so 7 sits at x = 150.
void paintDigits(Canvas& c, int) {
  const TextStyle st{19, 3.2f, 0, 0};
  for (int d = 0; d < 10; ++d) {
    // A one-character, null-terminated string holding the digit.
    const char text[2] = {static_cast<char>('0' + d), 0};
    solidText(c, text, d * 20 + 10.0f, 3, st, rgb(255, 255, 220), rgb(255, 160, 40), rgb(40, 16, 8));
  }
}

// Two frames nested 5 pixels apart, with the text centred on x = 100.
void paintContinue(Canvas& c, int) {
  frame(c, 3, 3, 197, 97, rgb(80, 200, 255));
  frame(c, 8, 8, 192, 92, rgb(30, 90, 160));
  const TextStyle big{22, 4, 1.8f, 0};
  glowText(c, "CONTINUE?", 100 - textWidth("CONTINUE?", big) / 2, 22, big, 12, rgb(60, 160, 255), 0.25f);
  solidText(c, "CONTINUE?", 100, 22, big, rgb(255, 255, 255), rgb(120, 200, 255), rgb(10, 20, 50));
  const TextStyle small{12, 2.2f, 2, 0};
  solidText(c, "PRESS Y KEY", 100, 62, small, rgb(255, 250, 200), rgb(255, 190, 60), rgb(40, 20, 10));
}

void paintLabel(Canvas& c, int variant) {
  // Variant 0 gives RANKING and every other variant gives LEVEL.
  const char* text = variant == 0 ? "RANKING" : "LEVEL";
  const TextStyle st{16, 3, 1.8f, 0};
  solidText(c, text, c.width() / 2.0f, 4, st, rgb(255, 255, 255), rgb(120, 200, 255), rgb(10, 20, 50));
}

namespace {

// Paints the player ship into its own 80 by 60 canvas, then composites it onto c at (x, y) with
// strength k.
void shipStamp(Canvas& c, float x, float y, float k) {
  Canvas ship(80, 60);
  paintPlayerShip(ship, 0);
  composite(c, ship, x, y, k);
}

// Dawn over a world saved: the ship climbs away past the sunrise.
void paintDawn(Canvas& c, bool night) {
  const int w = c.width(), h = c.height();
  const float horizon = 300, sunX = 176;
  const Col high = night ? rgb(6, 8, 30) : rgb(20, 30, 90);
  const Col low = night ? rgb(60, 30, 90) : rgb(255, 140, 70);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // smoothstep eases the sky from the band top to the horizon at row 300 and is then squared,
      // so the low colour gathers near the horizon.
      const float t = smoothstep(kBandTop, horizon, static_cast<float>(y));
      Col col = mix(high, low, t * t);
      // The sun glow falls off exponentially with distance from (176, 300). Vertical distance
      // counts 1.6 times, so the glow is wider than it is tall, and 60 pixels to the side it is
      // e^-1 of full.
      const float sun = std::exp(-std::hypot(x - sunX, (y - horizon) * 1.6f) / 60.0f);
      col = mix(col, rgb(255, 230, 170), sun * (night ? 0.3f : 0.8f));
      c.set(x, y, col);
    }
  }
  // Stars appear only on rows 90 to 200, the dark upper sky.
  scatterStars(c, 91, 70, kBandTop, 200);
  // The planet: a wide curve of land and sea under the horizon.
  const float pr = 900, pcx = 136, pcy = horizon + pr;
  fillSdf(c, 0, horizon - 4, static_cast<float>(w), static_cast<float>(h),
          [=](float x, float y) { return std::hypot(x - pcx, y - pcy) - pr; },
          [=](float x, float y) {
            const float n = fbm(x / 40.0f, y / 12.0f, 4, 5);
            const Col land = mix(rgb(30, 60, 50), rgb(70, 90, 60), n);
            const Col sea = rgb(20, 50, 90);
            // Noise above 0.5 gives land and anything lower gives sea.
            Col col = n > 0.5f ? land : sea;
            // The sun's reflection is strongest directly below the sun and fades with both
            // sideways distance and depth below the horizon.
            const float shine = std::exp(-std::fabs(x - sunX) / 30.0f) * std::exp(-(y - horizon) / 50.0f);
            col = mix(col, rgb(255, 210, 150), shine * (night ? 0.3f : 0.8f));
            // Brightness falls from 1.0 at the horizon toward 0.6 further down.
            return scaled(col, 0.6f + 0.4f * std::exp(-(y - horizon) / 80.0f));
          });
  glowLine(c, 0, horizon, static_cast<float>(w), horizon, 8, night ? rgb(120, 90, 200) : rgb(255, 200, 120), 1.5f, 0.6f);
  glow(c, sunX, horizon, 40, rgb(255, 240, 200), 1.5f, night ? 0.4f : 1.0f);
  // The ship, with its trail back to the horizon.
  glowLine(c, 30, 262, 100, 196, 5, rgb(120, 200, 255), 1.5f, 0.6f);
  shipStamp(c, 92, 160, 1.0f);
  // The frame is inset from the band: rows 93 to 386.
  frame(c, 3, kBandTop + 3, static_cast<float>(w) - 4, kBandBottom - 4, rgb(200, 160, 80));
}

// Home again: a blue world, its moon, and the ship turning for home.
void paintHome(Canvas& c, bool withEnd) {
  const int w = c.width(), h = c.height();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float n = fbm(x / 90.0f, y / 90.0f, 4, 61);
      Col col = mix(rgb(6, 8, 26), rgb(30, 20, 70), smoothstep(0.45f, 0.8f, n));
      c.set(x, y, col);
    }
  }
  scatterStars(c, 62, 120, 0, static_cast<float>(h));
  const float pcx = 60, pcy = 380, pr = 190;
  fillSdf(c, pcx - pr, pcy - pr, pcx + pr, pcy + pr, [=](float x, float y) { return std::hypot(x - pcx, y - pcy) - pr; },
          [=](float x, float y) {
            const float u = (x - pcx) / pr, v = (y - pcy) / pr;
            const float n = fbm(u * 3 + 4, v * 3 + 4, 5, 63);
            const float cloud = smoothstep(0.55f, 0.75f, fbm(u * 4, v * 6, 4, 64));
            // Land starts at 0.52 and shifts toward the drier tone as n rises; (n - 0.52) * 3
            // reaches 1 at about n = 0.85.
            Col col = n > 0.52f ? mix(rgb(40, 110, 60), rgb(120, 130, 80), (n - 0.52f) * 3) : rgb(20, 60, 150);
            col = mix(col, rgb(235, 240, 255), cloud * 0.85f);
            // Light grows toward +u and -v, so the lit side faces the upper right. The clamped
            // value scales the colour between 0.15 and 1.0.
            const float light = clamp01(0.2f + 0.9f * (0.6f * u - 0.7f * v));
            return scaled(col, 0.15f + 0.85f * light);
          });
  fillRing(c, pcx, pcy, pr, 3, flat({0.5f, 0.75f, 1.0f, 0.6f}));
  glow(c, pcx, pcy, pr * 1.12f, rgb(60, 120, 255), 6, 0.35f);
  fillCircle(c, 214, 140, 20, radial(206, 132, 28, rgb(230, 230, 240), rgb(60, 60, 80)));
  glowLine(c, 40, 262, 134, 232, 4, rgb(120, 200, 255), 1.5f, 0.6f);
  shipStamp(c, 128, 206, 0.8f);
  // Only the variant that passes true here adds THE END.
  if (withEnd) {
    const TextStyle st{20, 4, 2, 0};
    glowText(c, "THE END", w / 2.0f - textWidth("THE END", st) / 2, 334, st, 12, rgb(255, 160, 60), 0.3f);
    solidText(c, "THE END", w / 2.0f, 334, st, rgb(255, 250, 210), rgb(235, 150, 30), rgb(40, 20, 10));
  }
  frame(c, 3, kBandTop + 3, static_cast<float>(w) - 4, kBandBottom - 4, rgb(200, 160, 80));
}

}  // namespace

// Variants 0 and 2 are the dawn by day and by night. Variant 1 is home with THE END, and 3 or any
// other value is home without it.
void paintEndingPicture(Canvas& c, int variant) {
  switch (variant) {
    case 0: paintDawn(c, false); break;
    case 1: paintHome(c, true); break;
    case 2: paintDawn(c, true); break;
    default: paintHome(c, false); break;
  }
}

}  // namespace art
