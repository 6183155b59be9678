#include "game/enemies/projectile_float.h"

#include <cmath>
#include <span>

#include "engine/engine_state.h"
#include "engine/profile.h"
#include "engine/qv_draw.h"
#include "game/enemies/projectile_records.h"
#include "game/enemies/projectile_shapes.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"

namespace {

// How a table shows its shots. An animated table draws cell `frame` of a
// strip of equal cells (a row, or for the missiles a column) and steps the
// frame after each blit, back to 0 at `cycle`.
enum class Strip { None, Row, Column };
struct ShotLook {
  SpriteCell cell;  // the first cell
  Strip strip;
  int cycle;
  bool drawsFree;  // blits free (parked, clipped away) records too
};

// A table of shots flying along their angles. Every angle table is retired
// past rightEdge and bottomLimit as well as its own left and top limits.
template <class Shot>
struct AngleTable {
  std::span<Shot> shots;
  float leftLimit, topLimit;
  float direction;    // +1; the spirals fly against their angle (-1)
  bool testsFree;     // runs the limit and ship tests on free records too
  bool retiresOnHit;  // the shot that hits the ship goes as well
  ShipBox box;
  ShotLook look;
};

// A fan table: five shots per group that spread by their place in the group
// while the whole group flies at one speed.
struct FanTable {
  std::span<DriftShot> shots;
  float spread[kFanGroupSize];  // px/s by place in the group
  bool spreadsOnX;              // else on y
  float vy, vx;                 // px/s down and to the left
};

struct BurstTable {
  BurstGroup (&groups)[kBurstGroups];
  ShotLook look;
};

// ---- the tables' constants ----

constexpr ShipBox kSmallBulletBox{14, 30, 24, 30};
constexpr ShipBox kBulletBox{10, 30, 20, 30};
constexpr float kFanLeftLimit = -20.0f;
constexpr float kBurstLeftLimit = -30.0f;
constexpr ShipBox kBurstBox{0, 30, 10, 30};

const ShotLook kVal11Look{{&VAL11, 0, 0, 16, 16}, Strip::None, 0, false};
const ShotLook kVal1624Look{{&VAL1624, 0, 0, 16, 16}, Strip::Row, 24, false};
const ShotLook kVal2024Look{{&VAL2024, 0, 0, 20, 20}, Strip::Row, 24, false};
const ShotLook kVal2024VolleyLook{{&VAL2024, 0, 0, 20, 20}, Strip::Row, 24, true};
const ShotLook kMissileLook{{&MISO1, 0, 0, 280, 60}, Strip::Column, 7, false};
const ShotLook kSpiralLook{{&BLW21, 0, 0, 60, 60}, Strip::None, 0, true};

const BurstTable kBlz0Shots{Blz0Shots, {{&BLZ0, 0, 0, 30, 30}, Strip::None, 0, false}};
const BurstTable kBlz01Shots{Blz01Shots, {{&BLZ0_1, 0, 0, 30, 30}, Strip::None, 0, false}};

// The wave enemies' bullets: small ones, then the Zak4 volleys.
using WaveBullets = AngleTable<AimedShot>;
const WaveBullets kVal11ShotsA{Val11ShotsA, -16.0f, -16.0f, 1.0f, true, false, kSmallBulletBox, kVal11Look};
const WaveBullets kVal11ShotsB{Val11ShotsB, -16.0f, -16.0f, 1.0f, true, false, kSmallBulletBox, kVal11Look};
const WaveBullets kVal1624ShotsA{Val1624ShotsA, -16.0f, -16.0f, 1.0f, true, false, kSmallBulletBox, kVal1624Look};
const WaveBullets kVal1624ShotsD{Val1624ShotsD, -16.0f, -16.0f, 1.0f, true, false, kSmallBulletBox, kVal1624Look};
const WaveBullets kVal1624ShotsE{Val1624ShotsE, -16.0f, -16.0f, 1.0f, true, false, kSmallBulletBox, kVal1624Look};
const WaveBullets kVal1624ShotsF{Val1624ShotsF, -16.0f, -16.0f, 1.0f, true, false, kSmallBulletBox, kVal1624Look};
const WaveBullets kVal1624ShotsG{Val1624ShotsG, -16.0f, -16.0f, 1.0f, true, false, kSmallBulletBox, kVal1624Look};
const WaveBullets kVal2024ShotsA{Val2024ShotsA, -20.0f, -20.0f, 1.0f, true, false, kBulletBox, kVal2024VolleyLook};
const WaveBullets kVal2024ShotsB{Val2024ShotsB, -20.0f, -20.0f, 1.0f, true, false, kBulletBox, kVal2024VolleyLook};
const WaveBullets kVal2024ShotsC{Val2024ShotsC, -20.0f, -20.0f, 1.0f, true, false, kBulletBox, kVal2024VolleyLook};
const WaveBullets kVal2024ShotsD{Val2024ShotsD, -20.0f, -20.0f, 1.0f, true, false, kBulletBox, kVal2024VolleyLook};

using BossShots = AngleTable<TimedAimedShot>;
const BossShots kVal2024ShotsK{Val2024ShotsK, -20.0f, -20.0f, 1.0f, true, true, kBulletBox, kVal2024Look};
const BossShots kVal2024ShotsL{Val2024ShotsL, -20.0f, -20.0f, 1.0f, false, false, kBulletBox, kVal2024Look};
const BossShots kVal2024ShotsM{Val2024ShotsM, -20.0f, -20.0f, 1.0f, false, false, kBulletBox, kVal2024Look};
const BossShots kVal2024ShotsN{Val2024ShotsN, -20.0f, -20.0f, 1.0f, false, false, kBulletBox, kVal2024Look};
// A missile leaves on the left only once its 280-pixel sprite has left the
// band; only its top-left corner is tested against the ship.
const BossShots kMiso1Missiles{Miso1Missiles, -280.0f, -20.0f, 1.0f, false, false, {-30, 30, -30, 30}, kMissileLook};
const BossShots kBlw21ShotsA{Blw21ShotsA, -60.0f, -60.0f, -1.0f, false, false, {-30, 30, -20, 30}, kSpiralLook};
const BossShots kBlw21ShotsB{Blw21ShotsB, -60.0f, -60.0f, -1.0f, false, false, {-30, 30, -20, 30}, kSpiralLook};

const FanTable kVal2024ShotsF{Val2024ShotsF, {-80.0f, -40.0f, 0.0f, 40.0f, 80.0f}, false, 0.0f, 176.0f};
const FanTable kVal2024ShotsG{Val2024ShotsG, {-100.0f, -50.0f, 0.0f, 50.0f, 100.0f}, false, 30.0f, 100.0f};
const FanTable kVal2024ShotsH{Val2024ShotsH, {-100.0f, -50.0f, 0.0f, 50.0f, 100.0f}, false, 10.0f, 100.0f};
const FanTable kVal2024ShotsI{Val2024ShotsI, {-100.0f, -50.0f, 0.0f, 50.0f, 100.0f}, true, 40.0f, 180.0f};
const FanTable kVal2024ShotsJ{Val2024ShotsJ, {-100.0f, -50.0f, 0.0f, 50.0f, 100.0f}, true, 40.0f, 180.0f};

// ---- the shapes ----

template <class Shot>
void Park(Shot& s) {
  s.active = 0;
  s.x = kParkX;
  s.y = kParkY;
}

bool BombRuns() { return GameState.bombActive == 1; }

// Float shots compare in floats, the ship's position as it stands.
template <class Shot>
bool HitsShip(const Shot& s, const ShipBox& box) {
  return StrikesShip(s.x, s.y, GameState.playerX, GameState.playerY, box);
}

template <class Shot>
void MoveAngleShots(const AngleTable<Shot>& t) {
  const float right = static_cast<float>(rightEdge());
  const float bottom = static_cast<float>(bottomLimit());
  for (Shot& s : t.shots) {
    if (s.active != 0) {
      // Sine and cosine in double of the float angle, back to float.
      const float sine = static_cast<float>(std::sin(static_cast<double>(s.angle)));
      const float cosine = static_cast<float>(std::cos(static_cast<double>(s.angle)));
      s.y += t.direction * (sine * s.speed * dt);
      s.x += t.direction * (cosine * s.speed * dt);
    } else if (!t.testsFree) {
      continue;
    }
    if (s.x > right || s.x < t.leftLimit || s.y < t.topLimit || s.y > bottom || BombRuns()) Park(s);
    if (HitsShip(s, t.box) && t.retiresOnHit) Park(s);
  }
}

// The group goes by the state of its first (slowest) shot, so its faster
// shots fly on out of sight until the first one is 30 pixels off the left.
void MoveBursts(const BurstTable& t) {
  const float bottom = static_cast<float>(bottomLimit());
  for (BurstGroup& g : t.groups) {
    const DriftShot& first = g.shots[0];
    for (DriftShot& s : g.shots) {
      if (s.active != 0) s.x -= s.vx * dt;
      if (first.x < kBurstLeftLimit || first.y > bottom || BombRuns()) Park(s);
      HitsShip(s, kBurstBox);
    }
  }
}

void MoveFans(const FanTable& t) {
  // The spread runs over every record, parked ones too: a spawner sets the
  // position of every record it starts.
  for (int i = 0; i < kFanShots; ++i) {
    const float spread = t.spread[i % kFanGroupSize] * dt;
    (t.spreadsOnX ? t.shots[i].x : t.shots[i].y) += spread;
  }
  for (DriftShot& s : t.shots) {
    if (s.active == 0) continue;
    s.y += t.vy * dt;
    s.x -= t.vx * dt;
    if (s.x < kFanLeftLimit || BombRuns()) Park(s);
    HitsShip(s, kBulletBox);
  }
}

template <class Shot>
void DrawShots(std::span<Shot> shots, const ShotLook& look) {
  const SpriteCell& c = look.cell;
  const int w = c.right - c.left;
  const int h = c.bottom - c.top;
  for (Shot& s : shots) {
    if (s.active == 0 && !look.drawsFree) continue;
    const int dx = look.strip == Strip::Row ? s.frame * w : 0;
    const int dy = look.strip == Strip::Column ? s.frame * h : 0;
    qvDraw::DrawObject(static_cast<int>(s.x), static_cast<int>(s.y), *c.image, c.left + dx, c.top + dy,
                       c.right + dx, c.bottom + dy);
    if (look.strip != Strip::None && ++s.frame >= look.cycle) s.frame = 0;
  }
}

template <class Shot>
void DrawAngleShots(const AngleTable<Shot>& t) {
  DrawShots(t.shots, t.look);
}

void DrawBursts(const BurstTable& t) {
  for (BurstGroup& g : t.groups) DrawShots(std::span<DriftShot>(g.shots), t.look);
}

void DrawFans(const FanTable& t) { DrawShots(t.shots, kVal2024Look); }

}  // namespace

void MoveBlz0Shots() { MoveBursts(kBlz0Shots); }
void DrawBlz0Shots() { DrawBursts(kBlz0Shots); }
void MoveBlz01Shots() { MoveBursts(kBlz01Shots); }
void DrawBlz01Shots() { DrawBursts(kBlz01Shots); }

void MoveVal11ShotsA() { MoveAngleShots(kVal11ShotsA); }
void DrawVal11ShotsA() { DrawAngleShots(kVal11ShotsA); }
void MoveVal11ShotsB() { MoveAngleShots(kVal11ShotsB); }
void DrawVal11ShotsB() { DrawAngleShots(kVal11ShotsB); }
void MoveVal2024ShotsA() { MoveAngleShots(kVal2024ShotsA); }
void DrawVal2024ShotsA() { DrawAngleShots(kVal2024ShotsA); }
void MoveVal2024ShotsB() { MoveAngleShots(kVal2024ShotsB); }
void DrawVal2024ShotsB() { DrawAngleShots(kVal2024ShotsB); }
void MoveVal2024ShotsC() { MoveAngleShots(kVal2024ShotsC); }
void DrawVal2024ShotsC() { DrawAngleShots(kVal2024ShotsC); }
void MoveVal2024ShotsD() { MoveAngleShots(kVal2024ShotsD); }
void DrawVal2024ShotsD() { DrawAngleShots(kVal2024ShotsD); }
void MoveVal1624ShotsA() { MoveAngleShots(kVal1624ShotsA); }
void DrawVal1624ShotsA() { DrawAngleShots(kVal1624ShotsA); }
void MoveVal1624ShotsD() { MoveAngleShots(kVal1624ShotsD); }
void DrawVal1624ShotsD() { DrawAngleShots(kVal1624ShotsD); }
void MoveVal1624ShotsE() { MoveAngleShots(kVal1624ShotsE); }
void DrawVal1624ShotsE() { DrawAngleShots(kVal1624ShotsE); }
void MoveVal1624ShotsF() { MoveAngleShots(kVal1624ShotsF); }
void DrawVal1624ShotsF() { DrawAngleShots(kVal1624ShotsF); }
void MoveVal1624ShotsG() { MoveAngleShots(kVal1624ShotsG); }
void DrawVal1624ShotsG() { DrawAngleShots(kVal1624ShotsG); }

void MoveVal2024ShotsK() { MoveAngleShots(kVal2024ShotsK); }
void DrawVal2024ShotsK() { DrawAngleShots(kVal2024ShotsK); }
void MoveVal2024ShotsL() { MoveAngleShots(kVal2024ShotsL); }
void DrawVal2024ShotsL() { DrawAngleShots(kVal2024ShotsL); }
void MoveVal2024ShotsM() { MoveAngleShots(kVal2024ShotsM); }
void DrawVal2024ShotsM() { DrawAngleShots(kVal2024ShotsM); }
void MoveVal2024ShotsN() { MoveAngleShots(kVal2024ShotsN); }
void DrawVal2024ShotsN() { DrawAngleShots(kVal2024ShotsN); }
void MoveMiso1Missiles() { MoveAngleShots(kMiso1Missiles); }
void DrawMiso1Missiles() { DrawAngleShots(kMiso1Missiles); }

void MoveBlw21ShotsA() { MoveAngleShots(kBlw21ShotsA); }
void DrawBlw21ShotsA() { DrawAngleShots(kBlw21ShotsA); }
void MoveBlw21ShotsB() { MoveAngleShots(kBlw21ShotsB); }
void DrawBlw21ShotsB() { DrawAngleShots(kBlw21ShotsB); }
void MoveVal2024ShotsF() { MoveFans(kVal2024ShotsF); }
void DrawVal2024ShotsF() { DrawFans(kVal2024ShotsF); }
void MoveVal2024ShotsG() { MoveFans(kVal2024ShotsG); }
void DrawVal2024ShotsG() { DrawFans(kVal2024ShotsG); }
void MoveVal2024ShotsH() { MoveFans(kVal2024ShotsH); }
void DrawVal2024ShotsH() { DrawFans(kVal2024ShotsH); }
void MoveVal2024ShotsI() { MoveFans(kVal2024ShotsI); }
void DrawVal2024ShotsI() { DrawFans(kVal2024ShotsI); }
void MoveVal2024ShotsJ() { MoveFans(kVal2024ShotsJ); }
void DrawVal2024ShotsJ() { DrawFans(kVal2024ShotsJ); }
