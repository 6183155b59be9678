// The bosses' step shots: whole-pixel lane, single and hook motion, the left
// limit, the integer ship box and the bomb that does not touch them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/engine_state.h"
#include "game/enemies/projectile_records.h"
#include "game/enemies/projectile_step.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "shots/shots_fixture.h"

namespace {

using Fn = void (*)();

// An active record at (x, y) with its clock at 0. The brace list follows StepShot's member order:
// timer, x, y, xStep, yStep, active.
StepShot Started(int x, int y, int xStep, int yStep) { return StepShot{0.0f, x, y, xStep, yStep, 1}; }

// ---- lanes ----

struct LaneCase {
  const char* name;
  StepLanes* lanes;
  Fn move, draw;
  int leftLimit;
  // Lane 0 ignores yStep; these give the sign each other lane applies to it.
  int lane1Sign, lane2Sign;  // the direction of yStep in lanes 1 and 2
  // The image each lane is drawn from, indexed by lane rather than by draw order.
  const ImageId* images[kLanes];
  // The top of each lane's source cell. Blzbs25ShotsA uses one image for all lanes and picks the
  // lane by this offset.
  int cellTop[kLanes];
  int cellWidth, cellHeight;
};

const LaneCase kLaneCases[] = {
    {"BlzShotsStage1", &BlzShotsStage1, MoveBlzShotsStage1, DrawBlzShotsStage1, -60, 1, -1,
     {&BLZ1, &BLZ2, &BLZ3}, {0, 0, 0}, 60, 60},
    {"BlzShotsStage2", &BlzShotsStage2, MoveBlzShotsStage2, DrawBlzShotsStage2, -60, 1, -1,
     {&BLZ1, &BLZ3, &BLZ2}, {0, 0, 0}, 60, 60},
    {"Blzbs25ShotsA", &Blzbs25ShotsA, MoveBlzbs25ShotsA, DrawBlzbs25ShotsA, -30, -1, 1,
     {&BLZBS2_5, &BLZBS2_5, &BLZBS2_5}, {60, 30, 90}, 30, 30},
    {"Blzs1xShots", &Blzs1xShots, MoveBlzs1xShots, DrawBlzs1xShots, -60, -1, 1,
     {&BLZS1_1, &BLZS1_2, &BLZS1_3}, {0, 0, 0}, 60, 40},
};

class LaneTables : public ShotsTest, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(LaneTables, MoveWholePixelsPerFrameWhateverTheFrameTime) {
  const LaneCase& c = GetParam();
  StepLanes& t = *c.lanes;
  // Record 5 of each lane starts at x 500 with xStep 20 and yStep 4. Each call moves it exactly
  // one step whatever dt is, so after three calls x is 500 - 60 = 440 and the moving lanes shift y
  // by 12.
  for (int lane = 0; lane < kLanes; ++lane) t[lane][5] = Started(500, 200, 20, 4);
  const float frameTimes[] = {1.0f / 60.0f, 0.5f, 0.0f};
  for (float frameTime : frameTimes) {
    dt = frameTime;
    c.move();
  }
  EXPECT_EQ(t[0][5].x, 440);
  EXPECT_EQ(t[0][5].y, 200) << "lane 0 flies level";
  EXPECT_EQ(t[1][5].x, 440);
  EXPECT_EQ(t[1][5].y, 200 + 12 * c.lane1Sign);
  EXPECT_EQ(t[2][5].x, 440);
  EXPECT_EQ(t[2][5].y, 200 + 12 * c.lane2Sign);
  EXPECT_EQ(t[0][4].x, kParkIntX) << "free records stay where they are";
}

TEST_P(LaneTables, ShotReachingTheLeftLimitIsFreedWhereItStandsAndNotDrawn) {
  const LaneCase& c = GetParam();
  StepLanes& t = *c.lanes;
  // Landing on the limit is enough to free the shot, and its position stays at the limit. A shot
  // at limit + 21 stops at limit + 1, stays active and is the only one drawn.
  t[0][3] = Started(c.leftLimit + 20, 150, 20, 4);      // lands exactly on the limit
  t[1][3] = Started(c.leftLimit + 21, 150, 20, 4);      // one pixel short of it
  c.move();
  EXPECT_EQ(t[0][3].active, 0);
  EXPECT_EQ(t[0][3].x, c.leftLimit);
  EXPECT_EQ(t[0][3].y, 150);
  EXPECT_EQ(t[1][3].active, 1);
  c.draw();
  ASSERT_EQ(Blits().size(), 1u);
  EXPECT_EQ(Blits()[0].x, c.leftLimit + 1);
}

TEST_P(LaneTables, DrawLane1ThenLane2ThenLane0AtEachIndexFromTheLaneCells) {
  const LaneCase& c = GetParam();
  StepLanes& t = *c.lanes;
  // Indices 2 and 7 in every lane, each with x and y encoding its index and lane, so the blits
  // show both the order and which record each one came from.
  for (int i : {2, 7}) {
    for (int lane = 0; lane < kLanes; ++lane) t[lane][i] = Started(100 + 10 * i + lane, 150 + lane, 20, 4);
  }
  c.draw();
  ASSERT_EQ(Blits().size(), 6u);
  int k = 0;
  for (int i : {2, 7}) {
    // Each index is drawn lane 1, lane 2, then lane 0 before the next index. The source rectangle
    // runs from (0, cellTop) to (cellWidth, cellTop + cellHeight).
    for (int lane : {1, 2, 0}) {
      const Blit& b = Blits()[k++];
      EXPECT_EQ(b.x, 100 + 10 * i + lane);
      EXPECT_EQ(b.y, 150 + lane);
      EXPECT_EQ(b.image, *c.images[lane]) << "lane " << lane;
      EXPECT_EQ(b.left, 0);
      EXPECT_EQ(b.top, c.cellTop[lane]);
      EXPECT_EQ(b.right, c.cellWidth);
      EXPECT_EQ(b.bottom, c.cellTop[lane] + c.cellHeight);
    }
  }
}

// Each instance is named after its table.
INSTANTIATE_TEST_SUITE_P(Step, LaneTables, ::testing::ValuesIn(kLaneCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- single and hook tables ----

struct SingleCase {
  const char* name;
  StepShot* shots;
  Fn move, draw;
  int yStepEffect;  // the y change per frame with yStep = -4 (B climbs, C sinks with +4)
  int cellHeight;
};

const SingleCase kSingleCases[] = {
    {"Bslz2ShotsA", Bslz2ShotsA, MoveBslz2ShotsA, DrawBslz2ShotsA, 0, 120},
    {"Bslz2ShotsB", Bslz2ShotsB, MoveBslz2ShotsB, DrawBslz2ShotsB, -4, 60},
    {"Bslz2ShotsC", Bslz2ShotsC, MoveBslz2ShotsC, DrawBslz2ShotsC, -4, 60},
};

class SingleTables : public ShotsTest, public ::testing::WithParamInterface<SingleCase> {};

TEST_P(SingleTables, MoveByTheirStepsRetireAtMinus60AndDrawFromBslz2) {
  const SingleCase& c = GetParam();
  // Shot 1 moves 20 left per call, reaching 300 - 60 = 240 after three calls. Shot 2 reaches -60
  // on the first call and then stays there untouched.
  c.shots[1] = Started(300, 200, 20, -4);
  c.shots[2] = Started(-40, 200, 20, -4);  // reaches -60 exactly
  for (int f = 0; f < 3; ++f) c.move();
  EXPECT_EQ(c.shots[1].x, 240);
  EXPECT_EQ(c.shots[1].y, 200 + 3 * c.yStepEffect);
  EXPECT_EQ(c.shots[2].active, 0);
  EXPECT_EQ(c.shots[2].x, -60) << "retired in the first call, then left alone";
  c.draw();
  ASSERT_EQ(Blits().size(), 1u);
  const Blit& b = Blits()[0];
  EXPECT_EQ(b.image, BSLZ2);
  EXPECT_EQ(b.x, 240);
  EXPECT_EQ(b.bottom - b.top, c.cellHeight);
}

INSTANTIATE_TEST_SUITE_P(Step, SingleTables, ::testing::ValuesIn(kSingleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The hook pattern by its clock, for a shot with xStep 10. The tables mirror
// each other: A climbs first, D dives first.
struct HookCase {
  // The clock gains 110 × frameTime per call; with frameTime 0 a case reads the pattern at exactly
  // its listed clock.
  float timer;  // the clock before the call
  float frameTime;
  int dx, dyOfA;
  float timerAfter;
};

// In the first case the clock goes from 0 to 110/60 ≈ 1.83 and the shot steps out and up. In the
// last case 240 + 0.5 × 110 = 295 is past 251, so the shot stays put and the clock restarts at 0.
// That shows the pattern is picked after the clock advances.
const HookCase kHookCases[] = {
    {0.0f, 1.0f / 60.0f, 10, -10, 110.0f * (1.0f / 60.0f)},  // out and up
    {10.0f, 0.0f, 10, -10, 10.0f},
    {10.5f, 0.0f, 0, 0, 10.5f},      // between two ranges: no move
    {11.0f, 0.0f, 0, -19, 11.0f},    // straight up
    {20.5f, 0.0f, 0, 0, 20.5f},
    {25.0f, 0.0f, -10, -10, 25.0f},  // back and up
    {40.0f, 0.0f, -10, 0, 40.0f},    // level
    {41.0f, 0.0f, -10, 10, 41.0f},   // falling back
    {50.5f, 0.0f, 0, 0, 50.5f},
    {200.0f, 0.0f, -10, 10, 200.0f},
    {251.0f, 0.0f, -10, 10, 0.0f},   // the last step of a cycle moves, then the clock restarts
    {240.0f, 0.5f, 0, 0, 0.0f},      // a long frame past 251: no move, clock restarts
};

class HookTables : public ShotsTest, public ::testing::WithParamInterface<HookCase> {};

// Both tables get the same clock. D's vertical move is the negative of A's and the horizontal move
// is shared.
TEST_P(HookTables, FollowThePatternOfTheirClock) {
  const HookCase& h = GetParam();
  dt = h.frameTime;
  Blzs10ShotsA[4] = Started(300, 100, 10, 0);
  Blzs10ShotsD[4] = Started(300, 100, 10, 0);
  Blzs10ShotsA[4].timer = Blzs10ShotsD[4].timer = h.timer;
  MoveBlzs10ShotsA();
  MoveBlzs10ShotsD();
  EXPECT_EQ(Blzs10ShotsA[4].x, 300 + h.dx);
  EXPECT_EQ(Blzs10ShotsA[4].y, 100 + h.dyOfA);
  EXPECT_EQ(Blzs10ShotsD[4].x, 300 + h.dx);
  EXPECT_EQ(Blzs10ShotsD[4].y, 100 - h.dyOfA);
  EXPECT_EQ(Blzs10ShotsA[4].timer, h.timerAfter);
  EXPECT_EQ(Blzs10ShotsD[4].timer, h.timerAfter);
}

INSTANTIATE_TEST_SUITE_P(Step, HookTables, ::testing::ValuesIn(kHookCases),
                         [](const auto& info) { return "clock" + std::to_string(info.index); });

TEST_F(ShotsTest, HookShotClimbsTurnsAndFallsOutOfTheBandUntilMinus60) {
  Blzs10ShotsA[1] = Started(400, 200, 10, 0);
  int frames = 0, highest = 200;
  // Runs until the shot is freed, with a 1000-frame cap so a shot that is never freed still ends
  // the loop. The fixture's dt is 1/60.
  while (Blzs10ShotsA[1].active == 1 && frames < 1000) {
    MoveBlzs10ShotsA();
    highest = std::min(highest, Blzs10ShotsA[1].y);
    ++frames;
  }
  EXPECT_LT(highest, 100);  // about 50 up in steps, 95 straight up
  EXPECT_EQ(Blzs10ShotsA[1].x, -60);
  // The shot is freed only at x -60, so it falls below the band first. Once it is freed, drawing
  // adds no blit.
  EXPECT_GT(Blzs10ShotsA[1].y, 390) << "no bottom limit: it fell below the band first";
  Blits().clear();
  DrawBlzs10ShotsA();
  EXPECT_TRUE(Blits().empty());
}

// ---- the ship box, in integers ----

struct BoxCase {
  const char* table;
  StepShot* shot;  // record 0 of the table (lane 0 for the lane tables)
  Fn move;
  int dx, dy;      // shot minus truncated ship, after the move
  bool hits;
};

// The ship sits at (100.9, 200.9): the box is measured from (100, 200).
const BoxCase kBoxCases[] = {
    {"BlzShotsStage1", &BlzShotsStage1[0][0], MoveBlzShotsStage1, 40, 50, true},  // corner
    {"BlzShotsStage1", &BlzShotsStage1[0][0], MoveBlzShotsStage1, 10, -60, true},
    {"BlzShotsStage1", &BlzShotsStage1[0][0], MoveBlzShotsStage1, 41, 50, false},
    {"BlzShotsStage1", &BlzShotsStage1[0][0], MoveBlzShotsStage1, 40, 51, false},
    {"BlzShotsStage1", &BlzShotsStage1[0][0], MoveBlzShotsStage1, 9, 0, false},
    {"BlzShotsStage1", &BlzShotsStage1[0][0], MoveBlzShotsStage1, 10, -61, false},
    {"BlzShotsStage2", &BlzShotsStage2[0][0], MoveBlzShotsStage2, 10, -60, true},
    {"Blzbs25ShotsA", &Blzbs25ShotsA[0][0], MoveBlzbs25ShotsA, 40, -20, true},
    {"Blzbs25ShotsA", &Blzbs25ShotsA[0][0], MoveBlzbs25ShotsA, 40, -21, false},
    {"Blzs1xShots", &Blzs1xShots[0][0], MoveBlzs1xShots, 37, 44, true},
    {"Blzs1xShots", &Blzs1xShots[0][0], MoveBlzs1xShots, 38, 44, false},
    {"Blzs1xShots", &Blzs1xShots[0][0], MoveBlzs1xShots, 10, -24, true},
    {"Blzs1xShots", &Blzs1xShots[0][0], MoveBlzs1xShots, 10, -25, false},
    {"Bslz2ShotsA", &Bslz2ShotsA[0], MoveBslz2ShotsA, 40, -60, true},
    {"Bslz2ShotsB", &Bslz2ShotsB[0], MoveBslz2ShotsB, 10, 50, true},
    {"Bslz2ShotsC", &Bslz2ShotsC[0], MoveBslz2ShotsC, 9, 50, false},
    {"Blzs10ShotsA", &Blzs10ShotsA[0], MoveBlzs10ShotsA, 37, -44, true},
    {"Blzs10ShotsA", &Blzs10ShotsA[0], MoveBlzs10ShotsA, 37, 45, false},
    {"Blzs10ShotsD", &Blzs10ShotsD[0], MoveBlzs10ShotsD, 10, 44, true},
    {"Blzs10ShotsD", &Blzs10ShotsD[0], MoveBlzs10ShotsD, 10, -45, false},
};

class StepShipBox : public ShotsTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(StepShipBox, BoundsIncludedFromTheTruncatedShipPosition) {
  const BoxCase& c = GetParam();
  // The box is measured from the truncated point (100, 200). The ranges are inclusive; for
  // BlzShotsStage1, dx 10..40 and dy -60..50 hit, while 9, 41, 51 and -61 miss.
  GameState.playerX = 100.9f;
  GameState.playerY = 200.9f;
  // One 20-pixel step left lands the shot at (100 + dx, 200 + dy); a hook
  // shot with its clock between two ranges stays put.
  *c.shot = Started(100 + c.dx + 20, 200 + c.dy, 20, 0);
  // A hook shot starts at its final spot with its clock at 10.5 and dt 0. That is a gap between
  // two ranges, so it does not move before the box check.
  if (c.shot == &Blzs10ShotsA[0] || c.shot == &Blzs10ShotsD[0]) {
    *c.shot = Started(100 + c.dx, 200 + c.dy, 20, 0);
    c.shot->timer = 10.5f;
    dt = 0.0f;
  }
  c.move();
  EXPECT_EQ(GameState.playerAlive, c.hits ? 0 : 1) << c.table << " dx " << c.dx << " dy " << c.dy;
  // A hit kills the ship but does not free the step shot.
  EXPECT_EQ(c.shot->active, 1) << "a step shot flies on after a hit";
}

// Table names repeat across cases, so the index keeps each instance name distinct.
INSTANTIATE_TEST_SUITE_P(Step, StepShipBox, ::testing::ValuesIn(kBoxCases), [](const auto& info) {
  return std::string(info.param.table) + "_" + std::to_string(info.index);
});

TEST_F(ShotsTest, StepShotsFlyDrawAndHitThroughABomb) {
  GameState.bombActive = 1;
  // It moves to 320 with the ship at 300, so dx is 20, inside the box. The active bomb stops
  // neither the hit nor the draw.
  BlzShotsStage1[0][6] = Started(340, 200, 20, 4);  // dx 20 after the move
  MoveBlzShotsStage1();
  EXPECT_EQ(BlzShotsStage1[0][6].active, 1);
  EXPECT_EQ(BlzShotsStage1[0][6].x, 320);
  EXPECT_EQ(GameState.playerAlive, 0);
  DrawBlzShotsStage1();
  EXPECT_EQ(VisibleBlits().size(), 1u);
}

}  // namespace
