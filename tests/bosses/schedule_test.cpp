/*
 * Tests the nine fire schedules that start step shots, and the spawners those schedules call. Each
 * schedule case names its runner, the counter member it advances in a boss record, and up to three
 * lane tables that must start together. TakeStarted reads and frees the records started on each
 * call, so the next round can start them again. The schedule tests expect a volley every spacing
 * calls for records 1 to 12, with the counter returning to zero at the period, and show that a
 * busy record is skipped. The spawn tests check launch offsets from the truncated boss, the steps
 * written, and busy and out-of-range records.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "bosses/boss_fixture.h"
#include "game/enemies/boss.h"
#include "game/enemies/fire_schedule.h"
#include "game/enemies/projectile_records.h"

namespace {

// ---- the nine fire schedules ----

struct ScheduleCase {
  const char* name;
  void (*run)();
  // A pointer to member, so one test can read whichever counter this case's runner advances,
  // through boss->*counter.
  int BossState::*counter;
  BossState* boss;
  StepShot* lanes[kLanes];  // one table: the rest null
  // Calls between volleys, and calls per round: 48 = 4 x 12 ends on the twelfth volley, while 39 =
  // 3 x 13 leaves three idle calls after it.
  int spacing, period;
};

using Schedules = BossCases<ScheduleCase>;

// Which records the call started, lane 0 (or the single table) read; every
// lane must agree. The started records are freed again so that they can
// start on the next round.
std::vector<int> TakeStarted(const ScheduleCase& c) {
  std::vector<int> started;
  for (int i = 0; i < kStepShots; ++i) {
    // Every case fills lane 0, so it can be read unchecked.
    const int active = c.lanes[0][i].active;
    if (active != 0) started.push_back(i);
    for (StepShot* lane : c.lanes) {
      if (lane == nullptr) continue;
      EXPECT_EQ(lane[i].active, active) << "record " << i;
      lane[i].active = 0;
    }
  }
  return started;
}

TEST_P(Schedules, AVolleyEverySpacingCallsRecordsOneToTwelveThenWrap) {
  const ScheduleCase& c = GetParam();
  std::vector<std::pair<int, int>> got, want;
  for (int call = 1; call <= 2 * c.period + 5; ++call) {
    c.run();
    for (int record : TakeStarted(c)) got.emplace_back(call, record);
    // The position of the call within its round, from 1 to period. For Boss2LanesB, call 36 gives
    // record 12, calls 37 to 39 start nothing, and call 40 begins the next round at 1.
    const int inRound = (call - 1) % c.period + 1;
    if (inRound % c.spacing == 0 && inRound / c.spacing <= 12) want.emplace_back(call, inRound / c.spacing);
    // The counter reads inRound, except on the round's last call, where it is back at 0.
    EXPECT_EQ(c.boss->*c.counter, inRound == c.period ? 0 : inRound) << "call " << call;
  }
  EXPECT_EQ(got, want);
  // The first start is record 1 on call spacing; record 0 is never started.
  EXPECT_EQ(got.front(), std::make_pair(c.spacing, 1));
}

TEST_P(Schedules, ABusyRecordIsSkippedTheRoundGoesOn) {
  const ScheduleCase& c = GetParam();
  // Record 2 is made busy in lane 0 only, with a marker x of 1234.
  c.lanes[0][2].active = 1;
  c.lanes[0][2].x = 1234;
  // Three spacings reach the volleys for records 1, 2 and 3.
  for (int call = 0; call < 3 * c.spacing; ++call) c.run();
  // Record 2's volley went out without lane 0; the other lanes started.
  EXPECT_EQ(c.lanes[0][2].x, 1234);
  for (int lane = 1; lane < kLanes; ++lane) {
    if (c.lanes[lane] != nullptr) {
      EXPECT_EQ(c.lanes[lane][2].active, 1);
    }
  }
  EXPECT_EQ(c.lanes[0][1].active, 1);
  EXPECT_EQ(c.lanes[0][3].active, 1);
  EXPECT_EQ(c.lanes[0][0].active, 0);
}

// LANES spreads a three-lane table into the case's lanes; SINGLE puts one table in lane 0 and
// leaves the rest null.
#define LANES(t) {t[0], t[1], t[2]}
#define SINGLE(t) {t, nullptr, nullptr}

INSTANTIATE_TEST_SUITE_P(
    All, Schedules,
    ::testing::Values(
        ScheduleCase{"Boss1Lanes", RunBoss1LaneSchedule, &BossState::laneScheduleCounter, &Boss1State,
                     LANES(BlzShotsStage1), 4, 48},
        ScheduleCase{"Boss1HooksA", RunBoss1Blzs10ScheduleA, &BossState::blzs10ScheduleCounterA, &Boss1State,
                     SINGLE(Blzs10ShotsA), 4, 48},
        ScheduleCase{"Boss1HooksB", RunBoss1Blzs10ScheduleB, &BossState::blzs10ScheduleCounterB, &Boss1State,
                     SINGLE(Blzs10ShotsD), 4, 48},
        ScheduleCase{"Boss2LanesA", RunBoss2LaneScheduleA, &BossState::laneScheduleCounterA, &Boss2State,
                     LANES(BlzShotsStage2), 4, 48},
        ScheduleCase{"Boss2LanesB", RunBoss2LaneScheduleB, &BossState::laneScheduleCounterB, &Boss2State,
                     LANES(Blzbs25ShotsA), 3, 39},
        ScheduleCase{"Boss2SinglesA", RunBoss2Bslz2ScheduleA, &BossState::bslz2ScheduleCounterA, &Boss2State,
                     SINGLE(Bslz2ShotsA), 4, 48},
        ScheduleCase{"Boss2SinglesB", RunBoss2Bslz2ScheduleB, &BossState::bslz2ScheduleCounterB, &Boss2State,
                     SINGLE(Bslz2ShotsB), 4, 48},
        ScheduleCase{"Boss2SinglesC", RunBoss2Bslz2ScheduleC, &BossState::bslz2ScheduleCounterC, &Boss2State,
                     SINGLE(Bslz2ShotsC), 4, 48},
        ScheduleCase{"Boss2FastLanes", RunBoss2Blzs1Schedule, &BossState::blzs1ScheduleCounter, &Boss2State,
                     LANES(Blzs1xShots), 4, 48}),
    ByName());

// ---- where the step-shot spawners start their shots ----

struct LaunchValues {
  int x, y, xStep, yStep;  // from the boss's truncated position; yStep -1: kept
};

struct StepSpawnCase {
  const char* name;
  void (*spawn)(int);
  BossState* boss;
  StepShot* lanes[kLanes];
  LaunchValues launch[kLanes];
  // True where the spawn resets the shot's timer to 0; otherwise the timer keeps its earlier
  // value.
  bool hook;
};

using StepSpawns = BossCases<StepSpawnCase>;

// In expectations, marks a yStep the spawn leaves unchanged.
constexpr int kKept = -1;
// A marker set before the spawn, so an unchanged yStep can be told apart from one that was
// written.
constexpr int kOldYStep = 77;

TEST_P(StepSpawns, OffsetFromTheTruncatedBossWithTheTablesSteps) {
  const StepSpawnCase& c = GetParam();
  c.boss->x = 240.9f;
  c.boss->y = -10.7f;  // truncated toward zero: -10
  for (StepShot* lane : c.lanes) {
    if (lane == nullptr) continue;
    lane[5].yStep = kOldYStep;
    lane[5].timer = 3.5f;
  }
  c.spawn(5);
  for (int l = 0; l < kLanes; ++l) {
    if (c.lanes[l] == nullptr) continue;
    const StepShot& s = c.lanes[l][5];
    const LaunchValues& v = c.launch[l];
    EXPECT_EQ(s.active, 1) << "lane " << l;
    // Boss1Lanes lane 1: x = 240 + 170 = 410 and y = -10 + 70 = 60.
    EXPECT_EQ(s.x, 240 + v.x) << "lane " << l;
    EXPECT_EQ(s.y, -10 + v.y) << "lane " << l;
    EXPECT_EQ(s.xStep, v.xStep) << "lane " << l;
    EXPECT_EQ(s.yStep, v.yStep == kKept ? kOldYStep : v.yStep) << "lane " << l;
    EXPECT_EQ(s.timer, c.hook ? 0.0f : 3.5f) << "lane " << l;
    // The neighbouring record stays free, so only the requested record was started.
    EXPECT_EQ(c.lanes[l][4].active, 0);
  }
  // A started record is busy: a second spawn leaves it where it is.
  c.boss->x = 0.0f;
  c.spawn(5);
  EXPECT_EQ(c.lanes[0][5].x, 240 + c.launch[0].x);
  // Outside the table nothing is written.
  c.spawn(-1);
  c.spawn(kStepShots);
}

INSTANTIATE_TEST_SUITE_P(
    All, StepSpawns,
    ::testing::Values(
        StepSpawnCase{"Boss1Lanes", SpawnBoss1LaneShot, &Boss1State, LANES(BlzShotsStage1),
                      {{170, 100, 20, kKept}, {170, 70, 20, 4}, {170, 130, 20, 4}}, false},
        StepSpawnCase{"Boss2LanesA", SpawnBoss2LaneShotA, &Boss2State, LANES(BlzShotsStage2),
                      {{170, 100, 20, kKept}, {170, 70, 20, 4}, {170, 130, 20, 4}}, false},
        StepSpawnCase{"Boss2LanesB", SpawnBoss2LaneShotB, &Boss2State, LANES(Blzbs25ShotsA),
                      {{165, 115, 10, kKept}, {177, 105, 10, 2}, {177, 125, 10, 2}}, false},
        StepSpawnCase{"Boss2FastLanes", SpawnBoss2Blzs1Shot, &Boss2State, LANES(Blzs1xShots),
                      {{170, 110, 20, kKept}, {170, 80, 20, 5}, {170, 140, 20, 5}}, false},
        StepSpawnCase{"Boss2SingleLevel", SpawnBoss2Bslz2ShotA, &Boss2State, SINGLE(Bslz2ShotsA),
                      {{170, 70, 20, kKept}}, false},
        StepSpawnCase{"Boss2SingleRising", SpawnBoss2Bslz2ShotB, &Boss2State, SINGLE(Bslz2ShotsB),
                      {{170, 100, 20, -4}}, false},
        StepSpawnCase{"Boss2SingleSinking", SpawnBoss2Bslz2ShotC, &Boss2State, SINGLE(Bslz2ShotsC),
                      {{170, 70, 20, 4}}, false},
        StepSpawnCase{"Boss1HookRising", SpawnBoss1Blzs10ShotA, &Boss1State, SINGLE(Blzs10ShotsA),
                      {{130, 50, 10, kKept}}, true},
        StepSpawnCase{"Boss1HookFalling", SpawnBoss1Blzs10ShotB, &Boss1State, SINGLE(Blzs10ShotsD),
                      {{130, 210, 10, kKept}}, true}),
    ByName());

}  // namespace
