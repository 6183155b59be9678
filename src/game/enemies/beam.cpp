#include "game/enemies/beam.h"

#include "engine/profile.h"
#include "engine/qv_draw.h"
#include "game/enemies/boss.h"
#include "game/enemies/projectile_shapes.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"

BossBeamState Boss1Beam;
BossBeamState Boss2Beam;

namespace {

constexpr int kCycle = 43;         // steps; the last draws nothing
constexpr int kBurnFirst = 13;     // steps 1..12 build up, 13..36 burn, 37..42 fade
constexpr int kBurnLast = 36;
constexpr int kLastDrawn = 42;
constexpr int kBeamWidth = 600;
constexpr int kBodyRowHeight = 80;  // HLB1 and HLB11: six rows of 600x80
constexpr int kBodyRows = 6;
constexpr int kEdgeRowHeight = 45;  // HLBT1: four rows of 600x45
constexpr int kEdgeRows = 4;
constexpr int kUpperEdgeY = -5;
constexpr int kLowerEdgeY = 30;

// The deadly box: beam origin minus the ship's top-left corner, ends included.
constexpr ShipBox kDeadlyBox = {-570, 30, -40, 30};

struct BeamMount {
  int behindBoss;  // the beam's left edge lies this far left of the boss (right-relative)
  int belowBoss;   // the body's top lies this far below the boss's top
};
constexpr BeamMount kBoss1Mount = {360, 101};
constexpr BeamMount kBoss2Mount = {390, 150};

void DrawRow(int x, int y, ImageId image, int row, int rowHeight) {
  qvDraw::DrawObject(x, y, image, 0, rowHeight * row, kBeamWidth, rowHeight * row + rowHeight);
}

void DrawStep(const BossBeamState& beam) {
  const int s = beam.step;
  if (s < kBurnFirst) {
    DrawRow(beam.originX, beam.originY, HLB1, (s - 1) % kBodyRows, kBodyRowHeight);
  } else if (s <= kBurnLast) {
    DrawRow(beam.originX, beam.originY, HLB11, (s - kBurnFirst) % kBodyRows, kBodyRowHeight);
  } else {
    DrawRow(beam.originX, beam.originY, HLB1, kLastDrawn - s, kBodyRowHeight);
  }
  const int upper = (s - 1) % kEdgeRows;
  const int lower = s == kLastDrawn ? 0 : kEdgeRows - 1 - upper;
  DrawRow(beam.originX, beam.originY + kUpperEdgeY, HLBT1, upper, kEdgeRowHeight);
  DrawRow(beam.originX, beam.originY + kLowerEdgeY, HLBT1, lower, kEdgeRowHeight);
}

void RunBeam(BossBeamState& beam, const BossState& boss, const BeamMount& mount) {
  beam.step += 1;
  if (beam.step >= 1 && beam.step <= kLastDrawn) DrawStep(beam);
  if (beam.step >= kCycle) beam.step = 0;
  beam.originX = static_cast<int>(boss.x) - rightRelative(mount.behindBoss);
  beam.originY = static_cast<int>(boss.y) + mount.belowBoss;
  // Only the burning steps kill; invulnerability is the ship's own business.
  if (beam.step < kBurnFirst || beam.step > kBurnLast) return;
  StrikesShip(static_cast<float>(beam.originX), static_cast<float>(beam.originY), GameState.playerX,
              GameState.playerY, kDeadlyBox);
}

}  // namespace

void DrawBoss1Beam() { RunBeam(Boss1Beam, Boss1State, kBoss1Mount); }
void DrawBoss2Beam() { RunBeam(Boss2Beam, Boss2State, kBoss2Mount); }

void ParkBossBeam(BossBeamState& beam) {
  beam.step = 0;
  beam.originX = kParkIntX;
  beam.originY = kParkIntY;
}
