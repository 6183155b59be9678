/*
 * Tests how boss 1 aims its shots: the rule AimShot uses, the spawners that write a TimedAimedShot
 * record aimed from the boss at the ship, and the timers that launch groups of records on fixed
 * call counts. AimShot stores the offset to the target in aimX and aimY. Its angle is the
 * direction in [0, 360) degrees plus place * step - half, with the spread added after the wrap, so
 * results can be negative. Each test sets the globals Boss1State, GameState and dt itself, and
 * reads the shared record tables after the calls. Parameterised cases use BossCases and are named
 * by their name field through ByName.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "bosses/boss_fixture.h"
#include "engine/engine_state.h"
#include "engine/rand.h"
#include "game/enemies/boss.h"
#include "game/enemies/boss_weapons.h"
#include "game/enemies/fire_schedule.h"
#include "game/enemies/projectile_records.h"
#include "game/flow/game_state.h"

namespace {

// Multiplying degrees by this factor gives radians.
constexpr double kDeg = std::numbers::pi / 180.0;

// ---- the aim rule ----

struct AimCase {
  const char* name;
  float tx, ty;  // target, the launch point at (100, 100)
  // The shot's place in its fan, counted from 0; it adds place * stepDeg to the direction.
  int place;
  // stepDeg is the gap between neighbouring shots in the fan, and halfDeg is subtracted so that
  // the fan is centred. For example, with seven shots 12 apart, halfDeg is 36.
  int stepDeg, halfDeg;
  double wantDeg;
};

using Aims = BossCases<AimCase>;

TEST_P(Aims, DirectionToTheTargetPlusTheSpread) {
  const AimCase& c = GetParam();
  TimedAimedShot s{};
  s.x = 100.0f;
  s.y = 100.0f;
  // The spread is passed to AimShot in radians, with the half angle as a float.
  AimShot(s, c.tx, c.ty, c.place, {c.stepDeg * kDeg, static_cast<float>(c.halfDeg * kDeg)});
  // The offset is stored exactly as the target minus the launch point, without being normalised.
  EXPECT_EQ(s.aimX, c.tx - 100.0f);
  EXPECT_EQ(s.aimY, c.ty - 100.0f);
  EXPECT_NEAR(s.angle, c.wantDeg * kDeg, 1e-5);
}

// The angles are in [0, 360). Straight up gives 270, not -90, and a target on the launch point
// also gives 270. For example, SevenWayLast is 180 + 6 * 12 - 36 = 216.
INSTANTIATE_TEST_SUITE_P(
    Rule, Aims,
    ::testing::Values(AimCase{"Right", 200.0f, 100.0f, 0, 0, 0, 0.0}, AimCase{"Below", 100.0f, 300.0f, 0, 0, 0, 90.0},
                      AimCase{"Left", 0.0f, 100.0f, 0, 0, 0, 180.0},
                      AimCase{"StraightAbove", 100.0f, 0.0f, 0, 0, 0, 270.0},
                      AimCase{"OnTheLaunchPoint", 100.0f, 100.0f, 0, 0, 0, 270.0},
                      AimCase{"DownRight", 200.0f, 200.0f, 0, 0, 0, 45.0},
                      AimCase{"UpLeft", 0.0f, 0.0f, 0, 0, 0, 225.0},
                      AimCase{"DownLeft", 0.0f, 200.0f, 0, 0, 0, 135.0},
                      // Missile 0 aimed straight down leaves at 90 - 24 degrees.
                      AimCase{"MissileStraightDown", 100.0f, 300.0f, 0, 12, 24, 66.0},
                      AimCase{"MissileOnTheLaunchPoint", 100.0f, 100.0f, 0, 12, 24, 246.0},
                      AimCase{"SevenWayFirst", 0.0f, 100.0f, 0, 12, 36, 144.0},
                      AimCase{"SevenWayMiddle", 0.0f, 100.0f, 3, 12, 36, 180.0},
                      AimCase{"SevenWayLast", 0.0f, 100.0f, 6, 12, 36, 216.0},
                      AimCase{"NarrowLast", 200.0f, 100.0f, 4, 4, 8, 8.0}),
    ByName());

// ---- boss 1's aimed spawners ----

struct AimedSpawnCase {
  const char* name;
  void (*spawn)(int, int);
  TimedAimedShot* table;
  // The place in the fan is record - groupBase; for example, record 10 with base 7 is place 3.
  int record, groupBase;
  // dx and dy place the launch point relative to the boss. The spawner aims at the ship moved by
  // aim in both x and y, and speed is the speed the record must be given.
  float dx, dy, aim, speed;
  double wantDeg;  // with the ship placed so that the aim line points right
};

using AimedSpawns = BossCases<AimedSpawnCase>;

TEST_P(AimedSpawns, FromTheBossAtTheShipFannedByPlaceInGroup) {
  const AimedSpawnCase& c = GetParam();
  // The fractional boss position shows that the launch point keeps its fraction rather than being
  // truncated.
  Boss1State.x = 240.5f;
  Boss1State.y = 90.25f;
  const float x = 240.5f + c.dx, y = 90.25f + c.dy;
  // The ship is placed so that the aim point, the ship plus aim, lies 100 to the right of the
  // launch point. This gives aimX = 100, aimY = 0 and a direction of 0, so wantDeg is only the
  // spread term.
  GameState.playerX = x + 100.0f - c.aim;
  GameState.playerY = y - c.aim;
  c.spawn(c.record, c.groupBase);
  const TimedAimedShot& s = c.table[c.record];
  EXPECT_EQ(s.active, 1);
  EXPECT_EQ(s.x, x);
  EXPECT_EQ(s.y, y);
  EXPECT_EQ(s.startX, x);
  EXPECT_EQ(s.startY, y);
  EXPECT_EQ(s.speed, c.speed);
  EXPECT_EQ(s.aimX, 100.0f);
  EXPECT_EQ(s.aimY, 0.0f);
  EXPECT_NEAR(s.angle, c.wantDeg * kDeg, 1e-5);
  // In flight: a second start writes nothing.
  const TimedAimedShot before = s;
  Boss1State.x = 0.0f;
  c.spawn(c.record, c.groupBase);
  EXPECT_EQ(s.x, before.x);
  EXPECT_EQ(s.angle, before.angle);
}

// The expected angles follow from place * step - half: missiles use 12 and 24, so record 2 gives
// 0; the seven-way fan uses 12 and 36; the five-way fan uses 12 and 24; the narrow fan uses 4 and
// 8, so place 1 gives -4.
INSTANTIATE_TEST_SUITE_P(
    Boss1, AimedSpawns,
    ::testing::Values(AimedSpawnCase{"Missile0", SpawnBoss1Missile, Miso1Missiles, 0, 0, 120, 200, 0, 220, -24.0},
                      AimedSpawnCase{"Missile2", SpawnBoss1Missile, Miso1Missiles, 2, 0, 120, 200, 0, 220, 0.0},
                      AimedSpawnCase{"SevenWayGroup1Place3", SpawnBoss1SpreadShotA, Val2024ShotsL, 10, 7, 210,
                                     130, 20, 200, 0.0},
                      AimedSpawnCase{"SevenWayGroup4Place6", SpawnBoss1SpreadShotA, Val2024ShotsL, 34, 28, 210,
                                     130, 20, 200, 36.0},
                      AimedSpawnCase{"FiveWayPlace0", SpawnBoss1SpreadShotB, Val2024ShotsM, 20, 20, 210, 130, 20,
                                     220, -24.0},
                      AimedSpawnCase{"NarrowPlace1", SpawnBoss1SpreadShotC, Val2024ShotsN, 6, 5, 145, 220, 20, 220,
                                     -4.0}),
    ByName());

// ---- boss 1's launch-clock timers ----

struct TimerCase {
  const char* name;
  void (*run)();
  TimedAimedShot* table;
  // groupSize records leave together. cycle is the number of calls after which the timer starts
  // again, and launchAt holds the 1-based call on which each group leaves, in record order.
  int groupSize, cycle;
  std::vector<int> launchAt;
};

using Timers = BossCases<TimerCase>;

// The call on which each record was first seen in flight (0: never).
std::vector<int> FirstLaunches(const TimerCase& c, int calls, int firstCall = 1) {
  // Groups follow each other in the table, so group g holds records g * groupSize up to (g + 1) *
  // groupSize - 1.
  const int count = c.groupSize * static_cast<int>(c.launchAt.size());
  std::vector<int> first(count, 0);
  for (int call = firstCall; call < firstCall + calls; ++call) {
    c.run();
    for (int i = 0; i < count; ++i) {
      // Only the first call on which a record is seen active is kept, so a later relaunch does not
      // overwrite it.
      if (first[i] == 0 && c.table[i].active != 0) first[i] = call;
    }
  }
  return first;
}

std::vector<int> Expected(const TimerCase& c, int offset) {
  std::vector<int> want;
  // For example, GroupShots expects records 0 to 3 on call 100, records 4 to 7 on call 200, and so
  // on.
  for (int at : c.launchAt) want.insert(want.end(), c.groupSize, at + offset);
  return want;
}

TEST_P(Timers, GroupsLaunchTogetherOnTheirCallWhateverTheFrameTime) {
  const TimerCase& c = GetParam();
  Boss1State.x = 240.0f;
  Boss1State.y = 90.0f;
  // With a frame time of 0.5, launches that followed seconds would fall on different calls, so
  // matching call numbers show that the timers count calls.
  dt = 0.5f;  // calls are counted, not seconds
  EXPECT_EQ(FirstLaunches(c, c.cycle), Expected(c, 0));
  // Each record's clock has come round to 0.
  for (int i = 0; i < c.groupSize * static_cast<int>(c.launchAt.size()); ++i) EXPECT_EQ(c.table[i].clock, 0);
}

// Runs launchAt[0] - 1 calls, then 500 boss frames with no timer calls, then one more call, so
// group 0 must still be due on its own call. Finishing the cycle, freeing record 0 and running
// launchAt[0] calls then checks that group 0's second launch refills only the freed record.
TEST_P(Timers, AClosedWindowKeepsTheCycleAndBusyRecordsSitOut) {
  const TimerCase& c = GetParam();
  const int count = c.groupSize * static_cast<int>(c.launchAt.size());
  // The first window closes one call before group 0 is due ...
  EXPECT_EQ(FirstLaunches(c, c.launchAt[0] - 1), std::vector<int>(count, 0));
  // ... a stretch of frames without calls changes nothing ...
  for (int frame = 0; frame < 500; ++frame) MoveBoss1();
  // ... and the next window launches it on its first call.
  c.run();
  // Only group 0 leaves on that call, showing that the 500 frames did not advance the clock.
  for (int i = 0; i < count; ++i) EXPECT_EQ(c.table[i].active, i < c.groupSize ? 1 : 0) << "record " << i;
  // Run out the cycle: the next round finds group 0 still in flight and
  // launches only the records that have been freed.
  for (int call = c.launchAt[0]; call < c.cycle; ++call) c.run();
  c.table[0].active = 0;
  // For GroupShots and the fans, record 1 belongs to group 0 and is still flying. For Missiles, it
  // belongs to group 1, which is not due within these 40 calls.
  const TimedAimedShot stillFlying = c.table[1];
  for (int call = 0; call < c.launchAt[0]; ++call) c.run();
  EXPECT_EQ(c.table[0].active, 1);
  EXPECT_EQ(c.table[1].x, stillFlying.x);
  EXPECT_EQ(c.table[1].angle, stillFlying.angle);
}

// Each table holds groupSize times the number of groups records; for example, SevenWay holds 7 x 5
// = 35, which is why group 4 starts at record 28.
INSTANTIATE_TEST_SUITE_P(
    Boss1, Timers,
    ::testing::Values(TimerCase{"Missiles", RunBoss1MissileTimer, Miso1Missiles, 1, 160, {40, 80, 120}},
                      TimerCase{"GroupShots", FireBoss1AimedShots, Val2024ShotsK, 4, 630, {100, 200, 300, 440, 500}},
                      TimerCase{"SevenWay", RunBoss1ShotTimerA, Val2024ShotsL, 7, 210, {35, 70, 120, 160, 200}},
                      TimerCase{"FiveWay", RunBoss1ShotTimerB, Val2024ShotsM, 5, 260, {40, 80, 120, 160, 200}},
                      TimerCase{"NarrowFiveWay", RunBoss1ShotTimerC, Val2024ShotsN, 5, 150, {20, 30, 90, 100, 110}}),
    ByName());

TEST_F(BossTest, MissilesLeaveAsOneGroupAtMinus24Minus12AndZero) {
  Boss1State.x = 240.0f;
  Boss1State.y = 90.0f;
  // The aim line of every missile points straight right.
  GameState.playerX = 240.0f + 120.0f + 300.0f;
  GameState.playerY = 90.0f + 200.0f;
  for (int call = 0; call < 120; ++call) RunBoss1MissileTimer();
  const double want[3] = {-24.0, -12.0, 0.0};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Miso1Missiles[i].angle, want[i] * kDeg, 1e-5) << "missile " << i;
}

TEST_F(BossTest, GroupShotsLeaveFromFourPointsEachAimedFromItsOwn) {
  Boss1State.x = 240.5f;
  Boss1State.y = 90.0f;
  GameState.playerX = 100.0f;
  GameState.playerY = 200.0f;
  qv::srand(99);
  std::vector<float> speeds;
  // Reseeding with 99 before the calls assumes that the four speeds 180 + rand() % 30 are the
  // first random numbers drawn, in the order of the points.
  for (int i = 0; i < 4; ++i) speeds.push_back(static_cast<float>(180 + qv::rand() % 30));
  qv::srand(99);
  for (int call = 0; call < 100; ++call) FireBoss1AimedShots();
  const float points[4][2] = {{150, 100}, {270, 100}, {90, 150}, {330, 150}};
  for (int p = 0; p < 4; ++p) {
    const TimedAimedShot& s = Val2024ShotsK[p];
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(s.x, 240.5f + points[p][0]);
    EXPECT_EQ(s.y, 90.0f + points[p][1]);
    EXPECT_EQ(s.startX, s.x);
    EXPECT_EQ(s.startY, s.y);
    EXPECT_EQ(s.speed, speeds[p]) << "shot " << p;
    // The shots aim at the ship plus 20 in x and y, the point (120, 220), measured from each
    // shot's own launch point.
    EXPECT_EQ(s.aimX, 120.0f - s.x);
    EXPECT_EQ(s.aimY, 220.0f - s.y);
    // atan2 gives (-pi, pi]; adding 2 pi when aimY is negative moves the expected direction into
    // [0, 2 pi), since these shots have no spread.
    EXPECT_NEAR(s.angle, std::atan2(s.aimY, s.aimX) + (s.aimY < 0 ? 2 * std::numbers::pi : 0.0), 1e-5);
  }
  // By call 100 only the first group of four has left.
  EXPECT_EQ(Val2024ShotsK[4].active, 0);
}

}  // namespace
