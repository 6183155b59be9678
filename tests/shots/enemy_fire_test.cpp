// The small enemies' fire starters: the aim rule, burst and volley speeds,
// one random speed per started bullet, and shots launched outside their
// table's limits.
#include <gtest/gtest.h>

#include <string>

#include "engine/rand.h"
#include "game/enemies/enemy_fire.h"
#include "game/enemies/enemy_records.h"
#include "game/enemies/projectile_float.h"
#include "game/enemies/projectile_records.h"
#include "game/flow/game_state.h"
#include "shots/shots_fixture.h"

namespace {

// A Zak7A bullet leaves its record + (32, 22) for the ship + (22, 22): with
// the record at (100, 150), dx = shipX - 110 and dy = shipY - 150.
struct AimCase {
  const char* name;
  float shipX, shipY;
  // Expected launch angle in radians: atan(dy / dx), plus pi when dx is negative. With dx zero it
  // is pi/2 when dy is above zero and pi/2 + pi otherwise, so a ship right on the launch point
  // counts as straight up.
  float angle;
};

// Each case gives dx and dy one sign pattern. For DownLeft, dx = 10 - 110 = -100 and dy = 250 -
// 150 = 100, so atan(-1) = -pi/4, and adding pi gives 3pi/4.
const AimCase kAimCases[] = {
    {"Right", 300.0f, 150.0f, 0.0f},
    {"Left", 50.0f, 150.0f, 3.1415927f},   // atan of -0 is -0; plus pi
    {"StraightDown", 110.0f, 250.0f, 1.5707964f},
    {"StraightUp", 110.0f, 60.0f, 1.5707964f + 3.1415927f},
    {"OnTheLaunchPoint", 110.0f, 150.0f, 1.5707964f + 3.1415927f},
    {"DownRight", 210.0f, 250.0f, 0.7853982f},
    {"UpRight", 210.0f, 50.0f, -0.7853982f},
    {"DownLeft", 10.0f, 250.0f, -0.7853982f + 3.1415927f},
    {"UpLeft", 10.0f, 50.0f, 0.7853982f + 3.1415927f},
};

class AimRule : public ShotsTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimRule, BulletsLeaveTowardsTheShip) {
  const AimCase& c = GetParam();
  // Record 1's bullet is expected in shot 1, so records and shot slots pair by index.
  Zak7ATable[1].x = 100.0f;
  Zak7ATable[1].y = 150.0f;
  GameState.playerX = c.shipX;
  GameState.playerY = c.shipY;
  FireZak7AimedA();
  const AimedShot& s = Val1624ShotsA[1];
  EXPECT_EQ(s.active, 1);
  // 132 = 100 + 32 and 172 = 150 + 22, and the start point keeps this launch spot.
  EXPECT_EQ(s.x, 132.0f);
  EXPECT_EQ(s.y, 172.0f);
  EXPECT_EQ(s.startX, 132.0f);
  EXPECT_EQ(s.startY, 172.0f);
  // The aim vector runs from the launch spot to the ship + (22, 22), which makes it (shipX - 110,
  // shipY - 150).
  EXPECT_EQ(s.aimX, c.shipX + 22.0f - 132.0f);
  EXPECT_EQ(s.aimY, c.shipY + 22.0f - 172.0f);
  // The angle comes from atan, so it is compared within float rounding rather than exactly.
  EXPECT_FLOAT_EQ(s.angle, c.angle);
}

INSTANTIATE_TEST_SUITE_P(Fire, AimRule, ::testing::ValuesIn(kAimCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- bursts ----

struct BurstCase {
  const char* name;
  void (*fire)();
  WaveEnemy* enemies;
  BurstGroup* groups;
  // The vx of shot 0. Shot k of a group gets firstSpeed + 10k.
  float firstSpeed;
};

const BurstCase kBurstCases[] = {
    {"Blz0", FireBlz0Burst, Zak1ATable, Blz0Shots, 240.0f},
    {"Blz01", FireBlz01Burst, Zak1BTable, Blz01Shots, 260.0f},
};

class Bursts : public ShotsTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(Bursts, EachGroupLeavesItsRecordAtStaggeredSpeeds) {
  const BurstCase& c = GetParam();
  for (int g = 0; g < kBurstGroups; ++g) {
    // Each group gets its own spot, so a group started from the wrong enemy shows up in x and y.
    c.enemies[g].x = 400.0f + 10 * g;
    c.enemies[g].y = 100.0f + 50 * g;
  }
  DriftShot& busy = c.groups[1].shots[2];
  // Shot 2 of group 1 is already in flight, with its own position and velocity.
  busy = {0, 0, 123.0f, 45.0f, 7.0f, 8.0f, 1};
  for (DriftShot& s : c.groups[2].shots) s = {0, 0, 10.0f, 20.0f, 7.0f, 8.0f, 1};  // all busy

  c.fire();
  // Only groups 0 and 1 have free shots. Group 2 is checked after the loop.
  for (int g = 0; g < 2; ++g) {
    for (int k = 0; k < kBurstShots; ++k) {
      const DriftShot& s = c.groups[g].shots[k];
      EXPECT_EQ(s.active, 1);
      // Speeds are written even to the busy shot in group 1 (k = 2 gets firstSpeed + 20), but only
      // its speed. Its position and vy stay as set.
      EXPECT_EQ(s.vx, c.firstSpeed + 10.0f * k) << "group " << g << " shot " << k;
      if (&s == &busy) continue;
      EXPECT_EQ(s.x, c.enemies[g].x + 15.0f);
      EXPECT_EQ(s.y, c.enemies[g].y + 10.0f);
      EXPECT_EQ(s.vy, 0.0f);
    }
  }
  EXPECT_EQ(busy.x, 123.0f) << "a shot in flight is not restarted";
  EXPECT_EQ(busy.vy, 8.0f);
  // Group 2 keeps every vx at 7, so a group with no free shot gets no speeds at all.
  for (const DriftShot& s : c.groups[2].shots) EXPECT_EQ(s.vx, 7.0f) << "no free shot: nothing written";
}

INSTANTIATE_TEST_SUITE_P(Fire, Bursts, ::testing::ValuesIn(kBurstCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- aimed singles ----

struct SingleCase {
  const char* name;
  void (*fire)();
  AimedShot* shots;
  int count;
  void (*place)(int record, float x, float y);  // moves an enemy of the firing kind
  // This offset is added to the record's corner to give the bullet's start.
  float dx, dy;                                 // launch offset
  // Expected speeds fall in baseSpeed..baseSpeed + 99.
  int baseSpeed;
};

void FireZak12A() { FireZak12AimedA(3); }  // the argument is not used
void FireZak12B() { FireZak12AimedB(0); }

// The comma operator sets both coordinates in one expression.
#define QV_PLACE(table) [](int k, float x, float y) { table[k].x = x, table[k].y = y; }

const SingleCase kSingleCases[] = {
    {"Zak1", FireZak1Aimed, Val1624ShotsE, 3, QV_PLACE(Zak1BTable), 20, 17, 100},
    {"Zak2", FireZak2Aimed, Val1624ShotsF, 3, QV_PLACE(Zak2BTable), 20, 17, 100},
    {"Zak3", FireZak3Aimed, Val1624ShotsG, 3, QV_PLACE(Zak3BTable), 20, 17, 100},
    {"Zak7A", FireZak7AimedA, Val1624ShotsA, 5, QV_PLACE(Zak7ATable), 32, 22, 100},
    {"Zak7B", FireZak7AimedB, Val1624ShotsD, 5, QV_PLACE(Zak7BTable), 32, 22, 100},
    {"Zak12A", FireZak12A, Val11ShotsA, 5, QV_PLACE(Zak12ATable), 42, 50, 210},
    {"Zak12B", FireZak12B, Val11ShotsB, 5, QV_PLACE(Zak12BTable), 42, 50, 210},
};

class AimedSingles : public ShotsTest, public ::testing::WithParamInterface<SingleCase> {};

TEST_P(AimedSingles, EveryFreeBulletLeavesItsOwnRecordWithOneRandomSpeed) {
  const SingleCase& c = GetParam();
  // Record k sits at (300 + 20k, 100 + 30k), so a bullet started from the wrong record shows in x
  // and y.
  for (int k = 0; k < c.count; ++k) c.place(k, 300.0f + 20 * k, 100.0f + 30 * k);
  c.shots[1].active = 1;  // in flight: skipped, no random draw
  c.shots[1].speed = 5.0f;
  // Reseeding with the same value before and after replays the draws in order. If busy shot 1 took
  // a draw, every later expected speed would be off by one draw.
  qv::srand(1234);
  c.fire();
  qv::srand(1234);
  for (int k = 0; k < c.count; ++k) {
    const AimedShot& s = c.shots[k];
    EXPECT_EQ(s.active, 1);
    if (k == 1) {
      EXPECT_EQ(s.speed, 5.0f);
      continue;
    }
    EXPECT_EQ(s.x, 300.0f + 20 * k + c.dx) << k;
    EXPECT_EQ(s.y, 100.0f + 30 * k + c.dy) << k;
    // Free shots 0, 2, 3 and on each take one rand in index order.
    EXPECT_EQ(s.speed, static_cast<float>(c.baseSpeed + qv::rand() % 100)) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Fire, AimedSingles, ::testing::ValuesIn(kSingleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- volleys ----

struct VolleyCase {
  const char* name;
  void (*fire)(int);
  AimedShot* shots;
  int count;
  // The record every shot of this volley starts from, whatever record the fire call names.
  TimedWaveEnemy* from;
};

const VolleyCase kVolleyCases[] = {
    {"FirstA", FireZak4FirstVolleyA, Val2024ShotsA, 4, &Zak4ATable[0]},
    {"SecondA", FireZak4SecondVolleyA, Val2024ShotsB, 5, &Zak4ATable[1]},
    {"FirstB", FireZak4FirstVolleyB, Val2024ShotsC, 4, &Zak4BTable[0]},
    {"SecondB", FireZak4SecondVolleyB, Val2024ShotsD, 5, &Zak4BTable[1]},
};

class Volleys : public ShotsTest, public ::testing::WithParamInterface<VolleyCase> {};

TEST_P(Volleys, LeaveTheirListedRecordAlongOneLineAtStaggeredSpeeds) {
  const VolleyCase& c = GetParam();
  for (TimedWaveEnemy* t : {Zak4ATable, Zak4BTable}) {
    for (int r = 0; r < 5; ++r) {
      t[r].x = 200.0f + 40 * r;
      t[r].y = 120.0f + 20 * r;
    }
  }
  c.shots[2].active = 1;
  c.shots[2].x = 77.0f;
  c.fire(4);  // whichever record's phase called
  for (int j = 0; j < c.count; ++j) {
    const AimedShot& s = c.shots[j];
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(s.speed, 260.0f + 20.0f * j) << "every shot's speed, busy or not";
    if (j == 2) {
      EXPECT_EQ(s.x, 77.0f);
      continue;
    }
    // Record 4 sits at (360, 200), so shots leaving from it instead of the listed record would
    // fail here.
    EXPECT_EQ(s.x, c.from->x + 50.0f);
    EXPECT_EQ(s.y, c.from->y + 50.0f);
    // Shot 0 is free, so its angle is the volley's line, and each other free shot must match it.
    EXPECT_EQ(s.angle, c.shots[0].angle) << "one aim line";
  }
}

INSTANTIATE_TEST_SUITE_P(Fire, Volleys, ::testing::ValuesIn(kVolleyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- shots launched beyond their limits ----

TEST_F(ShotsTest, ABulletLaunchedBeyondTheRightLimitIsRetiredAndStartedAgain) {
  Zak7ATable[0].x = 640.0f;  // just entered: its bullet starts at 672
  Zak7ATable[0].y = 200.0f;
  // Across three frames the retired slot is free again each time: the next fire restarts it at
  // 672.
  for (int frame = 0; frame < 3; ++frame) {
    FireZak7AimedA();
    EXPECT_EQ(Val1624ShotsA[0].x, 672.0f);
    MoveVal1624ShotsA();
    // Starting at 672, the bullet is past the right limit, so one move retires it before it can be
    // drawn.
    EXPECT_EQ(Val1624ShotsA[0].active, 0);
    Blits().clear();
    DrawVal1624ShotsA();
    // The retired shot yields no blit at all.
    EXPECT_TRUE(Blits().empty());
  }
}

TEST_F(ShotsTest, AVolleyFromAParkedRecordIsRetiredAtOnce) {
  // Every Zak4A record is parked by the stage reset.
  FireZak4FirstVolleyA(2);
  for (const AimedShot& s : Val2024ShotsA) EXPECT_EQ(s.active, 1);
  MoveVal2024ShotsA();
  for (const AimedShot& s : Val2024ShotsA) {
    EXPECT_EQ(s.active, 0);
    // The volley leaves a parked record past the table's -20 left limit, so the first move retires
    // every shot back to x -500.
    EXPECT_EQ(s.x, -500.0f);
  }
}

}  // namespace
