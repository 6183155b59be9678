#include "game/enemies/projectile_step.h"

#include <initializer_list>

#include "engine/engine_state.h"
#include "engine/qv_draw.h"
#include "game/enemies/projectile_records.h"
#include "game/enemies/projectile_shapes.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"

namespace {

// A three-lane table. Lane 0 flies level; lanes 1 and 2 add their sign
// times yStep to y every frame.
struct LaneTable {
  StepLanes& shots;
  int leftLimit;  // the same in every display profile
  int laneYSign[kLanes];
  SpriteCell cells[kLanes];
  ShipBox box;
};

// A single table (ySign 0: level flight) or a hook table (ySign -1: the hook
// climbs first, +1: it dives first).
struct StepTable {
  StepShot (&shots)[kStepShots];
  int leftLimit;
  int ySign;
  SpriteCell cell;
  ShipBox box;
};

constexpr ShipBox kLargeShotBox{10, 40, -60, 50};

const LaneTable kBlzShotsStage1{BlzShotsStage1, -60, {0, 1, -1},
                                {{&BLZ1, 0, 0, 60, 60}, {&BLZ2, 0, 0, 60, 60}, {&BLZ3, 0, 0, 60, 60}},
                                kLargeShotBox};
const LaneTable kBlzShotsStage2{BlzShotsStage2, -60, {0, 1, -1},
                                {{&BLZ1, 0, 0, 60, 60}, {&BLZ3, 0, 0, 60, 60}, {&BLZ2, 0, 0, 60, 60}},
                                kLargeShotBox};
const LaneTable kBlzbs25ShotsA{Blzbs25ShotsA, -30, {0, -1, 1},
                               {{&BLZBS2_5, 0, 60, 30, 90}, {&BLZBS2_5, 0, 30, 30, 60}, {&BLZBS2_5, 0, 90, 30, 120}},
                               {10, 40, -20, 50}};
const LaneTable kBlzs1xShots{Blzs1xShots, -60, {0, -1, 1},
                             {{&BLZS1_1, 0, 0, 60, 40}, {&BLZS1_2, 0, 0, 60, 40}, {&BLZS1_3, 0, 0, 60, 40}},
                             {10, 37, -24, 44}};

const StepTable kBslz2ShotsA{Bslz2ShotsA, -60, 0, {&BSLZ2, 0, 0, 60, 120}, kLargeShotBox};
const StepTable kBslz2ShotsB{Bslz2ShotsB, -60, 1, {&BSLZ2, 0, 0, 60, 60}, kLargeShotBox};
const StepTable kBslz2ShotsC{Bslz2ShotsC, -60, 1, {&BSLZ2, 0, 0, 60, 60}, kLargeShotBox};

constexpr ShipBox kHookBox{10, 37, -44, 44};
const StepTable kBlzs10ShotsA{Blzs10ShotsA, -60, -1, {&BLZS10, 0, 0, 60, 60}, kHookBox};
const StepTable kBlzs10ShotsD{Blzs10ShotsD, -60, 1, {&BLZS10, 0, 0, 60, 60}, kHookBox};

// The hook pattern by the hook clock t: in each range (both ends included)
// the shot moves xSteps steps along x, and ySteps steps plus yPixels along
// y times the table's sign. A clock between two ranges moves nothing.
struct HookRow {
  float from, to;
  int xSteps, ySteps, yPixels;
};
constexpr HookRow kHookRows[] = {
    {0.0f, 10.0f, 1, 1, 0},      // out and up
    {11.0f, 20.0f, 0, 0, 19},    // straight up
    {21.0f, 30.0f, -1, 1, 0},    // back and up
    {31.0f, 40.0f, -1, 0, 0},    // level
    {41.0f, 50.0f, -1, 0, -10},  // falling back
    {51.0f, 251.0f, -1, 0, -10},
};
constexpr float kHookClockRate = 110.0f;  // hook units per second
constexpr float kHookCycle = 251.0f;

void Move(StepShot& s, int ySign) {
  s.x -= s.xStep;
  s.y += ySign * s.yStep;
}

void MoveHook(StepShot& s, int ySign) {
  s.timer += kHookClockRate * dt;
  const float t = s.timer;
  for (const HookRow& r : kHookRows) {
    if (t >= r.from && t <= r.to) {
      s.x += r.xSteps * s.xStep;
      s.y += ySign * (r.ySteps * s.xStep + r.yPixels);
    }
  }
  if (t >= kHookCycle) s.timer = 0.0f;
}

// The left limit and the ship test, after a shot has moved. The ship's
// position is truncated toward zero first: step shots compare in integers.
void Finish(StepShot& s, int leftLimit, const ShipBox& box) {
  if (s.x <= leftLimit) s.active = 0;
  StrikesShip(s.x, s.y, static_cast<int>(GameState.playerX), static_cast<int>(GameState.playerY), box);
}

void Draw(const StepShot& s, const SpriteCell& c) {
  if (s.active == 0) return;
  qvDraw::DrawObject(s.x, s.y, *c.image, c.left, c.top, c.right, c.bottom);
}

void MoveLanes(const LaneTable& t) {
  for (int i = 0; i < kStepShots; ++i) {
    for (int lane = 0; lane < kLanes; ++lane) {
      StepShot& s = t.shots[lane][i];
      if (s.active == 0) continue;
      Move(s, t.laneYSign[lane]);
      Finish(s, t.leftLimit, t.box);
    }
  }
}

// Lane 0 last, so that at equal index the middle shot is on top.
void DrawLanes(const LaneTable& t) {
  for (int i = 0; i < kStepShots; ++i) {
    for (int lane : {1, 2, 0}) Draw(t.shots[lane][i], t.cells[lane]);
  }
}

void MoveSingles(const StepTable& t) {
  for (StepShot& s : t.shots) {
    if (s.active == 0) continue;
    Move(s, t.ySign);
    Finish(s, t.leftLimit, t.box);
  }
}

void MoveHooks(const StepTable& t) {
  for (StepShot& s : t.shots) {
    if (s.active == 0) continue;
    MoveHook(s, t.ySign);
    Finish(s, t.leftLimit, t.box);
  }
}

void DrawSingles(const StepTable& t) {
  for (const StepShot& s : t.shots) Draw(s, t.cell);
}

}  // namespace

void MoveBlzShotsStage1() { MoveLanes(kBlzShotsStage1); }
void DrawBlzShotsStage1() { DrawLanes(kBlzShotsStage1); }
void MoveBlzShotsStage2() { MoveLanes(kBlzShotsStage2); }
void DrawBlzShotsStage2() { DrawLanes(kBlzShotsStage2); }
void MoveBlzbs25ShotsA() { MoveLanes(kBlzbs25ShotsA); }
void DrawBlzbs25ShotsA() { DrawLanes(kBlzbs25ShotsA); }
void MoveBlzs1xShots() { MoveLanes(kBlzs1xShots); }
void DrawBlzs1xShots() { DrawLanes(kBlzs1xShots); }

void MoveBslz2ShotsA() { MoveSingles(kBslz2ShotsA); }
void DrawBslz2ShotsA() { DrawSingles(kBslz2ShotsA); }
void MoveBslz2ShotsB() { MoveSingles(kBslz2ShotsB); }
void DrawBslz2ShotsB() { DrawSingles(kBslz2ShotsB); }
void MoveBslz2ShotsC() { MoveSingles(kBslz2ShotsC); }
void DrawBslz2ShotsC() { DrawSingles(kBslz2ShotsC); }

void MoveBlzs10ShotsA() { MoveHooks(kBlzs10ShotsA); }
void DrawBlzs10ShotsA() { DrawSingles(kBlzs10ShotsA); }
void MoveBlzs10ShotsD() { MoveHooks(kBlzs10ShotsD); }
void DrawBlzs10ShotsD() { DrawSingles(kBlzs10ShotsD); }
