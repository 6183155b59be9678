// The player's ship, the enemy kinds, the two bosses, the title's boss parts
// and the power item. The player faces right; everything it fights faces left.
#include <algorithm>
#include <cmath>

#include "gen/catalogue.h"
#include "gen/font.h"
#include "gen/paint_util.h"

namespace art {

namespace {

// Rim colour passed to outline by every enemy, both bosses and the title craft; the player ship
// and power item use their own.
const Col kRim = rgb(14, 16, 30);

// A dark socket, then an iris lit from the upper left with a near-white highlight, then a glow of
// twice the radius.
void eye(Canvas& c, float x, float y, float r, Col colour) {
  fillCircle(c, x, y, r, flat(rgb(20, 12, 24)));
  fillCircle(c, x, y, r * 0.7f, radial(x - r * 0.2f, y - r * 0.2f, r * 0.7f, mix(colour, kWhite, 0.8f), colour));
  glow(c, x, y, r * 2.0f, colour, 2.0f, 0.6f);
}

// A coloured plume at full radius with a whitened core at 45% of it.
void exhaust(Canvas& c, float x, float y, float r, Col colour) {
  glow(c, x, y, r, colour, 1.6f, 0.9f);
  glow(c, x, y, r * 0.45f, mix(colour, kWhite, 0.7f), 1.2f, 1.0f);
}

// Colour of an enemy kind's hull, turned round the colour wheel by its shift.
Col hull(float hue, float shift, float sat = 0.7f, float val = 0.85f) { return hsv(hue + shift * 0.17f, sat, val); }

// Fins and exhaust go first so the body ellipse covers their roots. Seams, highlight and eye go on
// top, and the outline comes last.
void paintPod(Canvas& c, float shift) {
  const Col body = hull(0.02f, shift);
  const std::vector<Pt> fin{{34, 17}, {49, 3}, {57, 5}, {51, 20}};
  metalPoly(c, fin, scaled(body, 0.7f));
  // Mirrored about y = 25, the body's centre line, to make the lower fin.
  metalPoly(c, mirrorY(fin, 25), scaled(body, 0.7f));
  exhaust(c, 56, 25, 9, rgb(255, 160, 60));
  fillEllipse(c, 31, 25, 23, 13, metal(body, 12, 38));
  strokeLine(c, 41, 14, 41, 36, 2, flat(scaled(body, 0.45f)));
  strokeLine(c, 46, 16, 46, 34, 1.5f, flat(scaled(body, 0.5f)));
  // A translucent white streak serves as the upper highlight.
  fillEllipse(c, 29, 17, 12, 3, flat({1, 1, 1, 0.35f}));
  eye(c, 15, 25, 6, rgb(255, 230, 80));
  outline(c, kRim);
}

void paintInsect(Canvas& c, float shift) {
  const Col body = hull(0.32f, shift);
  // The translucent wings are drawn before the body so it covers their bases.
  fillEllipse(c, 38, 11, 15, 6, flat({0.7f, 0.95f, 1.0f, 0.55f}));
  fillEllipse(c, 44, 8, 12, 4.5f, flat({0.8f, 1.0f, 1.0f, 0.45f}));
  const Col leg = scaled(body, 0.4f);
  strokePolyline(c, {{26, 31}, {22, 38}, {17, 46}}, 2, flat(leg));
  strokePolyline(c, {{34, 32}, {33, 40}, {30, 48}}, 2, flat(leg));
  strokePolyline(c, {{42, 31}, {46, 39}, {48, 47}}, 2, flat(leg));
  fillEllipse(c, 44, 25, 14, 9, metal(body, 16, 34));
  // Three seams run across the abdomen.
  for (float x : {38.0f, 44.0f, 50.0f}) strokeLine(c, x, 17.5f, x + 1, 32.5f, 1.5f, flat(scaled(body, 0.45f)));
  fillEllipse(c, 27, 25, 9, 8, metal(mix(body, rgb(200, 220, 80), 0.3f), 17, 33));
  const Col jaw = rgb(230, 210, 120);
  strokePolyline(c, {{10, 21}, {4, 16}, {1, 21}}, 2.5f, flat(jaw));
  strokePolyline(c, {{10, 29}, {4, 34}, {1, 29}}, 2.5f, flat(jaw));
  fillCircle(c, 14, 25, 7, metal(body, 18, 32));
  // The two eyes mirror each other about y = 25.
  eye(c, 11, 21, 2.5f, rgb(255, 60, 40));
  eye(c, 11, 29, 2.5f, rgb(255, 60, 40));
  outline(c, kRim);
}

void paintMine(Canvas& c, float shift) {
  const float cx = 30, cy = 25;
  const Col spike = rgb(190, 190, 210);
  for (int k = 0; k < 8; ++k) {
    // Eight spikes 0.785398 rad apart, turned half a step (0.3927) so none lies on an axis.
    const float a = k * 0.785398f + 0.3927f;
    // Each spike is a triangle with its base at radius 12, spanning ±0.32 rad, and its tip at
    // radius 23.
    const std::vector<Pt> tri{{cx + std::cos(a - 0.32f) * 12, cy + std::sin(a - 0.32f) * 12},
                              {cx + std::cos(a) * 23, cy + std::sin(a) * 23},
                              {cx + std::cos(a + 0.32f) * 12, cy + std::sin(a + 0.32f) * 12}};
    metalPoly(c, tri, spike);
  }
  const Col body = hull(0.78f, shift, 0.6f, 0.8f);
  fillCircle(c, cx, cy, 15, radial(cx - 5, cy - 6, 20, mix(body, kWhite, 0.5f), scaled(body, 0.35f)));
  fillRing(c, cx, cy, 10.5f, 2, flat(scaled(body, 0.3f)));
  // Four lamps on radius 13 at quarter turns from angle 0, so they sit on the axes.
  for (int k = 0; k < 4; ++k) {
    const float a = k * 1.5708f;
    fillCircle(c, cx + std::cos(a) * 13, cy + std::sin(a) * 13, 1.6f, flat(rgb(255, 240, 160)));
  }
  eye(c, cx, cy, 5.5f, mix(body, rgb(255, 80, 200), 0.7f));
  outline(c, kRim);
}

void paintGunship(Canvas& c, float shift) {
  const Col body = hull(0.6f, shift, 0.35f, 0.75f);
  // Two engine pods at rows 20 and 50, each with an exhaust at its rear, x = 88.
  for (float y : {20.0f, 50.0f}) {
    fillRoundRect(c, 66, y - 7, 88, y + 7, 3, metal(scaled(body, 0.8f), y - 7, y + 7));
    exhaust(c, 88, y, 10, rgb(255, 150, 60));
  }
  const std::vector<Pt> hullPoly{{6, 35}, {18, 22}, {40, 16}, {74, 18}, {84, 28}, {84, 42}, {74, 52}, {40, 54}, {18, 48}};
  metalPoly(c, hullPoly, body);
  metalPoly(c, {{30, 23}, {60, 21}, {67, 35}, {60, 49}, {30, 47}, {24, 35}}, mix(body, kWhite, 0.2f));
  strokeLine(c, 45, 23, 45, 47, 1.5f, flat(scaled(body, 0.4f)));
  // Twin barrels at rows 29 and 41 running back from the nose at x = 0, each with a wider muzzle
  // block on x = 0 to 4.
  for (float y : {29.0f, 41.0f}) {
    fillRect(c, 0, y - 2.5f, 24, y + 2.5f, metal(rgb(90, 95, 110), y - 2.5f, y + 2.5f));
    fillRect(c, 0, y - 3.5f, 4, y + 3.5f, flat(rgb(70, 70, 80)));
  }
  fillCircle(c, 50, 18, 9, radial(47, 14, 12, mix(body, kWhite, 0.5f), scaled(body, 0.5f)));
  // The turret barrel leans up and forward from the dome.
  strokeLine(c, 47, 15, 33, 10, 3, flat(rgb(90, 95, 110)));
  fillEllipse(c, 20, 35, 6, 3.5f, radial(18, 33, 6, rgb(255, 250, 190), rgb(220, 150, 30)));
  glow(c, 74, 35, 6, rgb(80, 200, 255), 2, 0.8f);
  outline(c, kRim);
}

void paintJet(Canvas& c, float shift) {
  const Col body = hull(0.1f, shift, 0.75f, 0.95f);
  const std::vector<Pt> wing{{22, 26}, {52, 6}, {70, 2}, {62, 24}};
  metalPoly(c, wing, scaled(body, 0.8f));
  // The lower wing is the upper one mirrored about y = 30.
  metalPoly(c, mirrorY(wing, 30), scaled(body, 0.8f));
  strokeLine(c, 38, 17, 60, 7, 2.5f, flat(rgb(180, 30, 30)));
  strokeLine(c, 38, 43, 60, 53, 2.5f, flat(rgb(180, 30, 30)));
  exhaust(c, 77, 30, 11, rgb(120, 180, 255));
  metalPoly(c, {{2, 30}, {24, 22}, {62, 21}, {76, 27}, {76, 33}, {62, 39}, {24, 38}}, body);
  fillEllipse(c, 26, 27, 9, 3.5f, radial(23, 26, 9, rgb(200, 250, 255), rgb(30, 70, 110)));
  strokeLine(c, 40, 30, 70, 30, 1.5f, flat(scaled(body, 0.5f)));
  outline(c, kRim);
}

void paintCarrier(Canvas& c, float shift) {
  const Col body = hull(0.48f, shift, 0.5f, 0.7f);
  for (float y : {50.0f, 60.0f, 70.0f}) exhaust(c, 136, y, 10, rgb(120, 255, 200));
  // The under-fin is drawn before the hull so the hull covers its root.
  metalPoly(c, {{92, 78}, {120, 78}, {130, 96}, {104, 96}}, scaled(body, 0.7f));
  metalPoly(c, {{8, 54}, {24, 40}, {120, 38}, {134, 48}, {134, 70}, {118, 80}, {30, 80}, {12, 66}}, body);
  metalPoly(c, {{40, 39}, {52, 20}, {104, 18}, {116, 39}}, mix(body, kWhite, 0.15f));
  fillRect(c, 74, 8, 100, 21, metal(mix(body, kWhite, 0.3f), 8, 21));
  // A mast rises from the bridge top at row 8 to row 1, with a red beacon at its tip.
  strokeLine(c, 90, 8, 90, 1, 1.5f, flat(rgb(200, 200, 210)));
  glow(c, 90, 1.5f, 4, rgb(255, 60, 60), 2, 1);
  // Window lights at x = 78, 83, 88 and 93.
  for (float x = 78; x < 98; x += 5) fillRect(c, x, 12, x + 3, 15, flat(rgb(255, 240, 150)));
  // Running lights every 9 pixels along row 58.
  for (float x = 36; x < 120; x += 9) glow(c, x, 58, 3.5f, rgb(255, 220, 120), 1.5f, 1.0f);
  strokeLine(c, 24, 66, 124, 66, 2, flat(scaled(body, 0.45f)));
  for (float x : {60.0f, 90.0f}) strokeLine(c, x, 40, x, 79, 1.5f, flat(scaled(body, 0.45f)));
  // A dark intake on the nose with an orange glow over it.
  fillEllipse(c, 15, 60, 6, 9, flat(rgb(30, 16, 20)));
  glow(c, 15, 60, 9, rgb(255, 120, 40), 2, 0.9f);
  outline(c, kRim);
}

}  // namespace

// variant / 16 picks the kind and variant % 16 the hue shift. Variants 0 to 15 are pods, 16 to 31
// insects, and so on; 80 and above all fall to the carrier.
void paintEnemy(Canvas& c, int variant) {
  const float shift = static_cast<float>(variant % 16);
  switch (variant / 16) {
    case 0: paintPod(c, shift); break;
    case 1: paintInsect(c, shift); break;
    case 2: paintMine(c, shift); break;
    case 3: paintGunship(c, shift); break;
    case 4: paintJet(c, shift); break;
    default: paintCarrier(c, shift); break;
  }
}

// Faces right with the engine on the left; the variant is ignored.
void paintPlayerShip(Canvas& c, int) {
  const Col hullCol = rgb(215, 225, 240);
  const Col wing = rgb(50, 100, 200);
  exhaust(c, 6, 30, 14, rgb(90, 170, 255));
  metalPoly(c, {{16, 23}, {34, 21}, {26, 6}, {17, 6}}, wing);
  fillRect(c, 5, 25, 14, 35, metal(rgb(110, 115, 130), 25, 35));
  // The main hull runs from the tail at x = 10 to the nose at 77, and a small glow sits at the
  // tip.
  metalPoly(c, {{10, 24}, {30, 19}, {56, 21}, {77, 29}, {77, 31}, {56, 37}, {30, 40}, {10, 36}}, hullCol);
  metalPoly(c, {{14, 37}, {42, 37}, {60, 46}, {56, 50}, {26, 49}, {12, 44}}, scaled(wing, 0.85f));
  strokeLine(c, 20, 44, 52, 47, 1.5f, flat(rgb(255, 210, 60)));
  strokeLine(c, 22, 32, 66, 31, 2, flat(rgb(210, 40, 50)));
  fillEllipse(c, 50, 25, 10, 4.2f, radial(47, 23, 10, rgb(220, 255, 255), rgb(20, 90, 160)));
  glow(c, 75, 30, 4, rgb(255, 120, 80), 2, 0.7f);
  outline(c, rgb(16, 24, 56));
}

void paintPowerItem(Canvas& c, int) {
  const float cx = 30, cy = 30;
  glow(c, cx, cy, 30, rgb(255, 140, 40), 2, 0.8f);
  // The ring's metal shading spans rows 8 to 52, its full height.
  fillRing(c, cx, cy, 22, 4, metal(rgb(255, 200, 80), 8, 52));
  fillCircle(c, cx, cy, 18, radial(cx - 6, cy - 7, 26, rgb(130, 190, 255), rgb(20, 40, 140)));
  fillEllipse(c, cx - 4, cy - 10, 9, 4, flat({1, 1, 1, 0.45f}));
  const TextStyle st{20, 4, 2, 0};
  drawTextCentred(c, "P", cx, cy - 10, st, flat(kWhite));
  outline(c, rgb(60, 20, 10));
}

namespace {

// Boss 1's hull colours; the unused variants are other paint schemes.
Col boss1Hull(int variant) {
  // Variants 1 and 2 get their own hulls; 0 and every other value get the blue-grey default, which
  // the title craft also uses.
  switch (variant) {
    case 1: return rgb(150, 120, 110);
    case 2: return rgb(100, 150, 120);
    default: return rgb(120, 140, 175);
  }
}

// A shaded sphere lit from the upper left, with a red light left of centre at 35% of the radius.
void dome(Canvas& c, float x, float y, float r, Col base) {
  fillCircle(c, x, y, r, radial(x - r * 0.35f, y - r * 0.4f, r * 1.4f, mix(base, kWhite, 0.6f), scaled(base, 0.35f)));
  fillCircle(c, x - r * 0.2f, y, r * 0.35f, flat(rgb(255, 90, 60)));
}

}  // namespace

// Painted back to front: exhausts, engine block, wings, hull and plates, cannon, core, details,
// then the outline.
void paintBoss1(Canvas& c, int variant) {
  const Col body = boss1Hull(variant);
  const Col dark = scaled(body, 0.55f);
  const Col red = rgb(200, 40, 50);
  for (float y : {110.0f, 150.0f, 190.0f}) exhaust(c, 396, y, 26, rgb(255, 150, 70));
  fillRoundRect(c, 296, 82, 392, 218, 12, metal(dark, 82, 218));
  for (float y : {110.0f, 150.0f, 190.0f}) fillRoundRect(c, 370, y - 12, 394, y + 12, 4, metal(rgb(90, 90, 100), y - 12, y + 12));
  const std::vector<Pt> wing{{150, 72}, {212, 16}, {340, 8}, {368, 26}, {330, 74}};
  metalPoly(c, wing, dark);
  // Wings and plates mirror about y = 150, the design's centre line.
  metalPoly(c, mirrorY(wing, 150), dark);
  strokeLine(c, 220, 24, 340, 18, 4, flat(red));
  // The lower stripe mirrors the upper one about 150: rows 24 and 18 become 276 and 282.
  strokeLine(c, 220, 276, 340, 282, 4, flat(red));
  metalPoly(c, {{70, 118}, {120, 70}, {310, 62}, {352, 96}, {352, 204}, {310, 238}, {120, 230}, {70, 182}}, body);
  const std::vector<Pt> plate{{132, 86}, {300, 78}, {322, 102}, {142, 112}};
  metalPoly(c, plate, mix(body, kWhite, 0.18f));
  metalPoly(c, mirrorY(plate, 150), mix(body, kWhite, 0.1f));
  for (float x : {184.0f, 262.0f, 318.0f}) strokeLine(c, x, 76, x, 224, 2, flat(scaled(body, 0.4f)));
  // The giant beam leaves from the cannon on the left.
  fillRoundRect(c, 24, 122, 112, 160, 6, metal(rgb(95, 100, 118), 122, 160));
  for (float x : {58.0f, 84.0f}) fillRect(c, x, 116, x + 8, 166, metal(body, 116, 166));
  fillCircle(c, 30, 141, 14, flat(rgb(40, 10, 14)));
  energyBall(c, 30, 141, 10, rgb(255, 90, 50), 0.8f);
  // The core.
  fillCircle(c, 222, 150, 42, flat(rgb(30, 24, 36)));
  fillRing(c, 222, 150, 36, 7, metal(red, 110, 190));
  fillCircle(c, 222, 150, 26, radial(214, 140, 30, rgb(255, 200, 170), rgb(150, 10, 20)));
  glow(c, 222, 150, 56, rgb(255, 60, 40), 2, 0.55f);
  // All four domes share the hull colour.
  for (const Pt& p : std::vector<Pt>{{160, 104}, {280, 104}, {100, 174}, {336, 160}}) dome(c, p.x, p.y, 12, body);
  fillRoundRect(c, 112, 198, 156, 214, 3, flat(rgb(40, 40, 50)));
  // Yellow diagonal strokes every 8 pixels across the dark vent.
  for (float x = 116; x < 154; x += 8) strokeLine(c, x, 200, x + 4, 212, 2.5f, flat(rgb(230, 190, 40)));
  for (float x : {140.0f, 300.0f}) {
    glow(c, x, 132, 5, rgb(100, 230, 255), 2, 1);
    glow(c, x, 168, 5, rgb(100, 230, 255), 2, 1);
  }
  // A red lamp at the top wingtip and a green one at the bottom.
  glow(c, 352, 22, 7, rgb(255, 40, 40), 2, 1);
  glow(c, 352, 278, 7, rgb(40, 255, 80), 2, 1);
  outline(c, kRim);
}

void paintBoss2(Canvas& c, int variant) {
  // Variant 0 is bronze with green lights; every other value is purple with amber.
  const Col bronze = variant == 0 ? rgb(190, 140, 70) : rgb(150, 90, 170);
  const Col green = variant == 0 ? rgb(90, 255, 120) : rgb(255, 200, 60);
  const Col steel = rgb(110, 112, 125);
  exhaust(c, 394, 150, 40, mix(green, kWhite, 0.3f));
  // Rear fins and the spikes on its back and belly.
  const std::vector<Pt> fin{{300, 70}, {372, 14}, {392, 20}, {350, 104}};
  metalPoly(c, fin, scaled(bronze, 0.7f));
  metalPoly(c, mirrorY(fin, 150), scaled(bronze, 0.7f));
  const std::vector<Pt> spike{{236, 44}, {262, 4}, {282, 42}};
  metalPoly(c, spike, mix(bronze, kWhite, 0.3f));
  metalPoly(c, mirrorY(spike, 150), mix(bronze, kWhite, 0.2f));
  // Gun pods above and below, on struts, each with a twin barrel.
  for (float flip : {1.0f, -1.0f}) {
    // at reflects y about 150 when flip is -1, so one set of coordinates draws both the upper and
    // lower pod. min and max keep the rectangle corners ordered after the reflection.
    auto at = [flip](float y) { return 150 + (y - 150) * flip; };
    strokeLine(c, 200, at(70), 230, at(96), 8, flat(scaled(steel, 0.7f)));
    fillRoundRect(c, 128, std::min(at(36), at(66)), 214, std::max(at(36), at(66)), 10,
                  metal(steel, std::min(at(36), at(66)), std::max(at(36), at(66))));
    // Barrels at rows 44 and 56 above; the mirrored pair below sits at 256 and 244.
    for (float y : {44.0f, 56.0f}) fillRect(c, 92, std::min(at(y - 3), at(y + 3)), 130, std::max(at(y - 3), at(y + 3)), flat(rgb(70, 72, 84)));
    glow(c, 94, at(50), 6, rgb(255, 90, 60), 2, 0.9f);
    strokeLine(c, 150, at(51), 200, at(51), 3, flat(bronze));
  }
  // The hull: a great armoured sphere, its plates mottled by wear.
  const float hx = 262, hy = 150, hr = 112;
  fillSdf(c, hx - hr, hy - hr, hx + hr, hy + hr, [=](float x, float y) { return std::hypot(x - hx, y - hy) - hr; },
          [=](float x, float y) {
            // The radial shade is evaluated at each point of the disc, then scaled by 0.85 plus
            // 0.3 times noise for wear.
            const Col base = radial(215, 95, 230, mix(bronze, kWhite, 0.55f), scaled(bronze, 0.25f))(x, y);
            return scaled(base, 0.85f + 0.3f * fbm(x / 18, y / 18, 3, 77));
          });
  fillRing(c, hx, hy, 84, 3, flat(scaled(bronze, 0.35f)));
  fillRing(c, hx, hy, 100, 2, flat(scaled(bronze, 0.4f)));
  // Twelve ribs 0.5236 rad apart run from radius 86 to 110, with a green light half a step (0.26
  // rad) round from each at radius 93.
  for (int k = 0; k < 12; ++k) {
    const float a = k * 0.5236f;
    strokeLine(c, hx + std::cos(a) * 86, hy + std::sin(a) * 86, hx + std::cos(a) * 110, hy + std::sin(a) * 110, 2,
               flat(scaled(bronze, 0.4f)));
    glow(c, hx + std::cos(a + 0.26f) * 93, hy + std::sin(a + 0.26f) * 93, 4, green, 2, 0.9f);
  }
  // Jaws reaching forward, toothed on their inner edges.
  const std::vector<Pt> jaw{{214, 62}, {130, 72}, {62, 94}, {30, 118}, {72, 114}, {150, 104}, {218, 100}};
  const Col jawCol = mix(bronze, steel, 0.5f);
  for (float flip : {1.0f, -1.0f}) {
    auto at = [flip](float y) { return 150 + (y - 150) * flip; };
    for (float x : {56.0f, 86.0f, 116.0f, 146.0f}) {
      // The teeth follow the jaw's slope: edge falls from 114.4 at x = 56 to 105.4 at x = 146.
      const float edge = 116 - (x - 40) * 0.1f;
      // The teeth are drawn before the jaw plate, which then paints over their upper part.
      fillPoly(c, {{x - 6, at(edge - 2)}, {x + 6, at(edge - 3)}, {x + 1, at(edge + 10)}}, flat(rgb(235, 230, 215)));
    }
    // The upper jaw uses the polygon as given and the lower one its mirror, shaded darker at 0.85.
    metalPoly(c, flip > 0 ? jaw : mirrorY(jaw, 150), scaled(jawCol, flip > 0 ? 1.0f : 0.85f));
    for (float x : {90.0f, 140.0f, 186.0f}) strokeLine(c, x, at(80 + (200 - x) * 0.08f), x - 6, at(106), 2, flat(scaled(jawCol, 0.4f)));
  }
  // The beam lens sits low on the front; the spirals leave from the eye.
  fillRoundRect(c, 196, 172, 250, 204, 8, metal(rgb(90, 90, 100), 172, 204));
  fillCircle(c, 214, 188, 15, flat(rgb(20, 20, 40)));
  energyBall(c, 214, 188, 9, rgb(90, 200, 255), 0.9f);
  // The eye is a steel ring, a dark socket, a green iris and a narrow vertical pupil, with a wide
  // glow over them.
  fillRing(c, 202, 150, 38, 6, metal(steel, 112, 188));
  fillCircle(c, 202, 150, 32, flat(rgb(24, 20, 16)));
  fillCircle(c, 202, 150, 26, radial(196, 142, 30, mix(green, kWhite, 0.6f), scaled(green, 0.35f)));
  fillEllipse(c, 202, 150, 5, 18, flat(rgb(16, 30, 16)));
  glow(c, 202, 150, 48, green, 2, 0.5f);
  outline(c, kRim);
}

// Variant 0 has a canopy. Variant 1 and above add side rails and a core, radius 7 at variant 1 and
// 9 above it; only variant 2 also adds seams and two domes.
void paintTitleCraft(Canvas& c, int variant) {
  // Designed on a 100 x 75 grid and scaled: the parts hang at three depths.
  const float u = static_cast<float>(c.width()) / 100.0f;
  const Col body = boss1Hull(0);
  const Col dark = scaled(body, 0.55f);
  exhaust(c, 9 * u, 35 * u, 9 * u, rgb(255, 150, 60));
  fillRect(c, 8 * u, 29 * u, 17 * u, 41 * u, metal(rgb(90, 90, 100), 29 * u, 41 * u));
  const std::vector<Pt> fin{{24, 23}, {33, 4}, {45, 4}, {52, 19}};
  metalPoly(c, scaledPts(fin, u), dark);
  // Mirrored about y = 36 before scaling, so the axis scales with the rest.
  metalPoly(c, scaledPts(mirrorY(fin, 36), u), dark);
  if (variant >= 1) {
    for (float y : {29.0f, 43.0f}) fillRect(c, 70 * u, (y - 2) * u, 99 * u, (y + 2) * u, metal(rgb(95, 100, 118), (y - 2) * u, (y + 2) * u));
  }
  metalPoly(c, scaledPts({{14, 25}, {40, 16}, {78, 20}, {96, 34}, {96, 38}, {78, 52}, {40, 56}, {14, 47}}, u), body);
  metalPoly(c, scaledPts({{34, 22}, {70, 22}, {76, 30}, {36, 30}}, u), mix(body, kWhite, 0.18f));
  // The stroke width scales with u as well.
  strokeLine(c, 30 * u, 48 * u, 80 * u, 46 * u, 2 * u, flat(rgb(200, 40, 50)));
  if (variant == 0) {
    fillEllipse(c, 74 * u, 32 * u, 10 * u, 4 * u, radial(71 * u, 30 * u, 10 * u, rgb(220, 255, 255), rgb(20, 80, 150)));
  } else {
    const float r = (variant == 1 ? 7.0f : 9.0f) * u;
    fillCircle(c, 56 * u, 37 * u, r * 1.3f, flat(rgb(30, 24, 36)));
    fillCircle(c, 56 * u, 37 * u, r, radial(54 * u, 35 * u, r, rgb(255, 200, 170), rgb(150, 10, 20)));
    glow(c, 56 * u, 37 * u, r * 2.2f, rgb(255, 60, 40), 2, 0.5f);
  }
  if (variant == 2) {
    for (float x : {30.0f, 44.0f, 66.0f, 84.0f}) strokeLine(c, x * u, 24 * u, x * u, 50 * u, 0.5f * u, flat(scaled(body, 0.4f)));
    dome(c, 44 * u, 20 * u, 4 * u, body);
    dome(c, 66 * u, 52 * u, 4 * u, body);
  }
  outline(c, kRim);
}

}  // namespace art
