#include "game/flow/backgrounds.h"

#include "engine/engine_state.h"
#include "engine/profile.h"
#include "engine/qv_draw.h"
#include "engine/rand.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"

BackgroundTile Back1Strip[kStripTiles];
BackgroundTile Back1UStrip[kStripTiles];
StarRecord StarTable[kStarCount];

namespace {

// Each strip is laid at its own y, before the band offset: the first frame
// after a lay draws there, every later frame at the band's y.
constexpr float kBack1LayY = 1.0f;
constexpr float kBack1ULayY = 0.0f;

struct StripShape {
  BackgroundTile* tiles;
  const ImageId* image;
  int cellHeight;
  float layY;
};

const StripShape kBack1{Back1Strip, &BACK1, 478, kBack1LayY};
const StripShape kBack1U{Back1UStrip, &BACK1U, 480, kBack1ULayY};

void LayStrip(const StripShape& s) {
  for (int i = 0; i < kStripTiles; ++i) {
    s.tiles[i].x = static_cast<float>(i * kTileWidth);
    s.tiles[i].y = s.layY;
  }
}

// Every tile is drawn (the clip drops all but the one or two in the band),
// placed at the band, then moved left by each shift in turn: every shift is
// its own float subtraction, as the strip's speed rules are applied one by one.
void ScrollStrip(const StripShape& s, const float* shifts, int shiftCount) {
  const float bandY = s.layY + static_cast<float>(bandOffset());
  for (int i = 0; i < kStripTiles; ++i) {
    BackgroundTile& t = s.tiles[i];
    qvDraw::DrawObject(static_cast<int>(t.x), static_cast<int>(t.y), *s.image, 0, 0, kTileWidth, s.cellHeight);
    t.y = bandY;
    for (int k = 0; k < shiftCount; ++k) t.x = t.x - shifts[k];
  }
  // Once the last tile has passed the left edge the whole strip starts again.
  if (s.tiles[kStripTiles - 1].x < 0.0f) LayStrip(s);
}

// The near strip's speed rules: px/s added while the progress lies in
// [from, to], bounds included, so a frame on a boundary takes both.
struct SpeedRule {
  float from;
  float to;
  float speed;
};

constexpr float kForever = 3.0e38f;
constexpr SpeedRule kBack1URules[] = {
    {0, 500, 130},    {500, 530, 150},   {530, 560, 250},    {560, 590, 350},
    {590, 620, 450},  {620, 650, 550},   {650, 1000, 350},   {1000, 1150, 250},
    {1150, kForever, 160}, {-kForever, kForever, 160},
};

constexpr float kBack1Speed = 140.0f;

}  // namespace

void LayBackgroundStrips() {
  LayStrip(kBack1);
  LayStrip(kBack1U);
}

void ScatterStars() {
  for (StarRecord& s : StarTable) {
    s.colour = qv::rand() % 7;
    s.x = static_cast<float>(qv::rand() % 640);
    s.y = static_cast<float>(qv::rand() % 480);
    s.speed = static_cast<float>(100 + qv::rand() % 100);
    s.vy = 0.0f;
  }
}

void ScrollBackgroundBack1() {
  const float shift = kBack1Speed * dt;
  ScrollStrip(kBack1, &shift, 1);
}

void ScrollBackgroundBack1U() {
  float shifts[sizeof kBack1URules / sizeof kBack1URules[0]];
  int count = 0;
  const float p = GameState.progress;
  for (const SpeedRule& r : kBack1URules) {
    if (p >= r.from && p <= r.to) shifts[count++] = r.speed * dt;
  }
  ScrollStrip(kBack1U, shifts, count);
}

void DrawStars(int range, int base) {
  for (StarRecord& s : StarTable) {
    const int cell = 139 + 3 * s.colour;
    qvDraw::DrawObject(static_cast<int>(s.x), static_cast<int>(s.y), MYMY, cell, 70, cell + 3, 80);
    s.y = s.y + s.vy * dt;
    s.vy = 0.0f;
    s.x = s.x - s.speed * dt;
    if (s.x < -6.0f) {
      s.colour = qv::rand() % 7;
      s.x = static_cast<float>(rightEdge());
      s.y = static_cast<float>(qv::rand() % 480);
      s.speed = static_cast<float>(base + qv::rand() % range);
    }
  }
}
