/*
 * Tests boss 2's fan and spiral weapons by reading the shot tables they fill. Each fan case runs
 * its timer for a whole cycle and notes the call on which each record first turns active. It then
 * checks that every group of five sits in a line from the boss, spread along one axis by the group
 * pattern and pushed across it by the launch distance. The spiral tests run the spiral runners and
 * collect each start as a (call, record) pair, freeing the record so that later wrap-around starts
 * show. The spawners are also called directly with busy and out-of-range records.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "bosses/boss_fixture.h"
#include "engine/engine_state.h"
#include "game/enemies/boss.h"
#include "game/enemies/boss_weapons.h"
#include "game/enemies/fire_schedule.h"
#include "game/enemies/projectile_records.h"

namespace {

// ---- fans ----

struct FanCase {
  const char* name;
  void (*run)();
  // Takes the record to start and, as these tests call it, the first record of its five-record
  // group: spawn(6, 5) places records 5 to 9.
  void (*spawn)(int, int);
  DriftShot* table;
  int cycle;
  // The call on which each group of five records first goes active; record i belongs to group i /
  // 5.
  int launchAt[10];
  // True puts the group pattern along x and the launch distance along y; false swaps the two axes.
  bool groupAlongX;
  float launched;
  // Offsets of the five records along the group's axis, symmetric about the middle one.
  float group[5];
};

using Fans = BossCases<FanCase>;

TEST_P(Fans, FiveAtOnceOnTheGroupsCallLinedUpFromTheBoss) {
  const FanCase& c = GetParam();
  Boss2State.x = 240.5f;
  Boss2State.y = 90.0f;
  std::vector<int> first(kFanShots, 0);
  // Runs exactly one cycle, so every group's first launch falls inside the loop; case A's last
  // group goes out on call 300 of 340.
  for (int call = 1; call <= c.cycle; ++call) {
    c.run();
    for (int i = 0; i < kFanShots; ++i) {
      if (first[i] == 0 && c.table[i].active != 0) first[i] = call;
    }
  }
  for (int i = 0; i < kFanShots; ++i) EXPECT_EQ(first[i], c.launchAt[i / 5]) << "record " << i;
  for (int i = 0; i < kFanShots; ++i) {
    const float along = c.group[i % 5], across = c.launched;
    // Case A, record 0: x = 240.5 + 154 = 394.5 and y = 90 + 140 = 230, because A spreads its
    // group along x.
    EXPECT_EQ(c.table[i].x, 240.5f + (c.groupAlongX ? along : across)) << "record " << i;
    EXPECT_EQ(c.table[i].y, 90.0f + (c.groupAlongX ? across : along)) << "record " << i;
    EXPECT_EQ(c.table[i].clock, 0);
  }
}

TEST_P(Fans, ABusyRecordWritesNothingNotEvenItsGroup) {
  const FanCase& c = GetParam();
  Boss2State.x = 240.0f;
  Boss2State.y = 90.0f;
  // With record 7 busy, the sentinel -1 positions on records 5 to 9 show whether the spawn wrote
  // any part of the group.
  c.table[7].active = 1;
  for (int i = 5; i < 10; ++i) {
    c.table[i].x = -1.0f;
    c.table[i].y = -1.0f;
  }
  c.spawn(7, 5);
  for (int i = 5; i < 10; ++i) {
    EXPECT_EQ(c.table[i].x, -1.0f);
    EXPECT_EQ(c.table[i].y, -1.0f);
  }
  // A free one lines up its whole group on one axis.
  c.spawn(6, 5);
  EXPECT_EQ(c.table[6].active, 1);
  for (int i = 5; i < 10; ++i) {
    // The offset is measured on whichever axis the case spreads its group along, so one check
    // covers both orientations.
    const float along = c.groupAlongX ? c.table[i].x - 240.0f : c.table[i].y - 90.0f;
    EXPECT_EQ(along, c.group[i - 5]);
  }
  // Outside the table nothing is written.
  c.spawn(kFanShots, 45);
  c.spawn(0, 46);
}

// B and C share a cadence of three groups ten calls apart and then a gap, and differ only in table
// and launch distance. A, D and E launch a group every 30 calls.
INSTANTIATE_TEST_SUITE_P(
    Boss2, Fans,
    ::testing::Values(
        FanCase{"A", RunBoss2FanTimerA, SpawnBoss2FanShotA, Val2024ShotsF, 340,
                {30, 60, 90, 120, 150, 180, 210, 240, 270, 300}, true, 140.0f, {154, 144, 140, 144, 154}},
        FanCase{"B", RunBoss2FanTimerB, SpawnBoss2FanShotB, Val2024ShotsG, 170,
                {10, 20, 30, 60, 70, 80, 110, 120, 130, 140}, false, 190.0f, {120, 113, 90, 113, 120}},
        FanCase{"C", RunBoss2FanTimerC, SpawnBoss2FanShotC, Val2024ShotsH, 170,
                {10, 20, 30, 60, 70, 80, 110, 120, 130, 140}, false, 210.0f, {120, 113, 90, 113, 120}},
        FanCase{"D", RunBoss2FanTimerD, SpawnBoss2FanShotD, Val2024ShotsI, 370,
                {30, 60, 90, 120, 150, 180, 210, 240, 270, 300}, false, 190.0f, {100, 93, 70, 93, 100}},
        FanCase{"E", RunBoss2FanTimerE, SpawnBoss2FanShotE, Val2024ShotsJ, 370,
                {30, 60, 90, 120, 150, 180, 210, 240, 270, 300}, false, 210.0f, {260, 253, 230, 253, 260}}),
    ByName());

// ---- spirals ----

float SpiralAngle(int step) { return static_cast<float>(step * (-std::numbers::pi / 18.0)); }

// (call, record) of every start in `calls` calls; started records are freed.
template <int N>
std::vector<std::pair<int, int>> Starts(void (*run)(), TimedAimedShot (&table)[N], int calls) {
  // Freeing each record as soon as it is seen lets the same record start again on a later call, so
  // restarts after a wrap are collected.
  std::vector<std::pair<int, int>> starts;
  for (int call = 1; call <= calls; ++call) {
    run();
    for (int i = 0; i < N; ++i) {
      if (table[i].active == 0) continue;
      starts.emplace_back(call, i);
      table[i].active = 0;
    }
  }
  return starts;
}

TEST_F(BossTest, SlowSpiralEveryTenthCallAndTheWrapKeepsTheSpacing) {
  std::vector<std::pair<int, int>> want;
  // Records 0 to 34 start on calls 10, 20, ..., 350, one every tenth call.
  for (int k = 0; k < 35; ++k) want.emplace_back(10 * (k + 1), k);
  // The count wraps from 359 to 10: record 0 again ten calls after record 34.
  want.emplace_back(360, 0);
  want.emplace_back(370, 1);
  EXPECT_EQ(Starts(RunBoss2SpiralA, Blw21ShotsA, 370), want);
  // The count went to 10 on call 360 and gained ten more by call 370.
  EXPECT_EQ(Boss2State.spiralCounterA, 20);
}

TEST_F(BossTest, FastSpiralTwoTurnsThenAPause) {
  std::vector<std::pair<int, int>> want;
  // One record per call: records 0 to 70 start on calls 1 to 71.
  for (int s = 1; s <= 71; ++s) want.emplace_back(s, s - 1);
  want.emplace_back(73, 0);  // call 72 wraps the count and starts nothing
  EXPECT_EQ(Starts(RunBoss2SpiralB, Blw21ShotsB, 73), want);
}

TEST_F(BossTest, SpiralShotsTurnTenDegreesPerStepFromTheBoss) {
  Boss2State.x = 240.5f;
  Boss2State.y = 90.0f;
  for (int call = 0; call < 71; ++call) RunBoss2SpiralB();
  for (int r = 0; r <= 70; ++r) {
    const TimedAimedShot& s = Blw21ShotsB[r];
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(s.speed, 180.0f);
    // Both values are the boss position plus a fixed launch offset of (170, 120).
    EXPECT_EQ(s.x, 410.5f);
    EXPECT_EQ(s.y, 210.0f);
    // Records 0 to 35 take steps 0 to 35, and records from 36 on start the turn again: record 40
    // uses step 4, which is -40 degrees.
    EXPECT_EQ(s.angle, SpiralAngle(r < 36 ? r : r - 36)) << "record " << r;
  }
  // Only 71 calls ran, so record 71 was never started.
  EXPECT_EQ(Blw21ShotsB[71].active, 0);
  // Step 9 is straight down for a mover that subtracts its motion.
  EXPECT_FLOAT_EQ(Blw21ShotsB[9].angle, static_cast<float>(-std::numbers::pi / 2));
  // A record in flight is not restarted.
  Boss2State.x = 0.0f;
  // The second argument is the step. Record 3 starts here at step 3; the next call, with step 5
  // and the boss moved to x 0, must leave it alone.
  SpawnBoss2SpiralShotA(3, 3);
  SpawnBoss2SpiralShotA(3, 5);
  EXPECT_EQ(Blw21ShotsA[3].angle, SpiralAngle(3));
  // 170 is the launch offset added to the boss x of 0 set above, so this value comes from the
  // first spawn.
  EXPECT_EQ(Blw21ShotsA[3].x, 170.0f);
  // Outside the table nothing is written.
  SpawnBoss2SpiralShotA(36, 0);
  SpawnBoss2SpiralShotB(-1, 0);
}

}  // namespace
