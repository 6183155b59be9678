#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "enemies/enemy_fixture.h"
#include "engine/profile.h"
#include "engine/rand.h"

namespace {

// ---- wave spawners ----

// The draws of one spawned record, in order: base + rand() % range. A range
// of 0 draws nothing (for vx and vy the field then keeps its value).
struct Roll {
  int range;
  int base;
};

struct WaveSpawnCase {
  const char* kind;
  Roll y;
  int bandFactor;
  Roll vy;
  Roll vx;
};
void PrintTo(const WaveSpawnCase& c, std::ostream* os) { *os << c.kind; }

const WaveSpawnCase kWaveSpawns[] = {
    {"Zak1A", {410, 20}, 1, {0, 0}, {90, 110}},
    {"Zak1B", {410, 20}, 1, {10, 0}, {60, 180}},
    {"Zak2B", {410, 20}, 1, {10, 0}, {80, 200}},
    {"Zak3B", {410, 20}, 1, {10, 0}, {0, 0}},
    {"Zak7A", {0, 110}, 2, {20, -10}, {200, 60}},
    {"Zak7B", {0, 310}, 2, {20, -10}, {200, 60}},
};

int Take(Roll r) { return r.range > 0 ? r.base + qv::rand() % r.range : r.base; }

class WaveSpawn : public EnemyTest, public ::testing::WithParamInterface<std::tuple<WaveSpawnCase, int>> {};

// Every free record is filled with its draws in table order; a record in play
// is passed over and takes no draws.
TEST_P(WaveSpawn, FillsFreeRecordsFromTheRightEdgeWithDrawsInOrder) {
  const auto [c, profile] = GetParam();
  SetTestProfile(profile);
  const WaveKindRef& kind = Wave(c.kind);
  const float kept = 77.0f;  // velocities a kind does not draw stay as they were
  for (int i = 0; i < kind.count; ++i) {
    WaveEnemy& r = kind.table[i];
    r.vx = r.vy = kept;
    r.explosionRound = 2;  // left by an explosion cut short
    r.explosionFrame = 5;
    r.destroyed = 1;
    r.spawnTimer = 9;
  }
  WaveEnemy busy{};
  PlaceWave(busy, 300.0f, 150.0f, 120.0f, 3.0f);
  kind.table[1] = busy;

  qv::srand(4242);
  struct Want { float y, vy, vx; };
  Want want[5];
  for (int i = 0; i < kind.count; ++i) {
    if (i == 1) continue;
    const int y = Take(c.y) + c.bandFactor * bandOffset();
    want[i].vy = c.vy.range ? static_cast<float>(Take(c.vy)) : kept;
    want[i].vx = c.vx.range ? static_cast<float>(Take(c.vx)) : kept;
    want[i].y = static_cast<float>(y);
  }
  qv::srand(4242);
  kind.spawn();

  for (int i = 0; i < kind.count; ++i) {
    SCOPED_TRACE(i);
    const WaveEnemy& r = kind.table[i];
    if (i == 1) {
      EXPECT_EQ(0, std::memcmp(&r, &busy, sizeof r));
      continue;
    }
    EXPECT_EQ(r.x, static_cast<float>(rightEdge()));
    EXPECT_EQ(r.y, want[i].y);
    EXPECT_EQ(r.vy, want[i].vy);
    EXPECT_EQ(r.vx, want[i].vx);
    EXPECT_EQ(r.active, 1);
    EXPECT_EQ(r.destroyed, 0);
    EXPECT_EQ(r.explosionFrame, 0);
    EXPECT_EQ(r.spawnTimer, 0);
    EXPECT_EQ(r.explosionRound, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, WaveSpawn,
                         ::testing::Combine(::testing::ValuesIn(kWaveSpawns),
                                            ::testing::Values(kProfile640x480, kProfile800x600, kProfile640x300,
                                                              kProfile800x300)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).kind) + "_" +
                                  ProfileName(std::get<1>(info.param));
                         });

// The five-record kinds enter at fixed heights that move by twice the band offset.
struct Zak7Height {
  int profile;
  float zak7A;
  float zak7B;
};
void PrintTo(const Zak7Height& c, std::ostream* os) { *os << c.profile; }

class Zak7Heights : public EnemyTest, public ::testing::WithParamInterface<Zak7Height> {};

TEST_P(Zak7Heights, FollowTwiceTheBandOffset) {
  SetTestProfile(GetParam().profile);
  SpawnZak7AWave();
  SpawnZak7BWave();
  for (int i = 0; i < kWaveLargeCount; ++i) {
    EXPECT_EQ(Zak7ATable[i].y, GetParam().zak7A);
    EXPECT_EQ(Zak7BTable[i].y, GetParam().zak7B);
    EXPECT_GE(Zak7ATable[i].vy, -10.0f);
    EXPECT_LE(Zak7ATable[i].vy, 9.0f);
    EXPECT_GE(Zak7ATable[i].vx, 60.0f);
    EXPECT_LE(Zak7ATable[i].vx, 259.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, Zak7Heights,
                         ::testing::Values(Zak7Height{kProfile640x480, 110, 310},
                                           Zak7Height{kProfile800x600, 230, 430},
                                           Zak7Height{kProfile640x300, -70, 130},
                                           Zak7Height{kProfile800x300, -70, 130}),
                         [](const auto& info) { return ProfileName(info.param.profile); });

TEST_F(EnemyTest, WaveSpawnerWithEveryRecordInPlayChangesNothing) {
  for (int i = 0; i < kWaveSmallCount; ++i) PlaceWave(Zak2BTable[i], 100.0f + i, 200.0f, 150.0f, 4.0f);
  WaveEnemy before[kWaveSmallCount];
  std::memcpy(before, Zak2BTable, sizeof before);
  qv::srand(1);
  SpawnZak2BWave();
  EXPECT_EQ(0, std::memcmp(before, Zak2BTable, sizeof before));
  // No draws were taken either.
  const int next = qv::rand();
  qv::srand(1);
  EXPECT_EQ(next, qv::rand());

  // Once a record is parked again, the next call refills it.
  Zak2BTable[2].x = -70.0f;
  MoveZak2B();
  ASSERT_EQ(Zak2BTable[2].active, 0);
  SpawnZak2BWave();
  EXPECT_EQ(Zak2BTable[2].active, 1);
  EXPECT_EQ(Zak2BTable[2].x, 640.0f);
}

// ---- spawn timers ----

struct TimerCase {
  const char* kind;
  int wrap;
  int step;  // record k enters when its clock reaches step * (k + 1)
  float entryX[kProfileCount];
  float entryY;
};
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.kind; }

const TimerCase kTimers[] = {
    {"Zak12A", 160, 30, {-140, -140, -140, -140}, 100},
    {"Zak12B", 160, 30, {640, 800, 640, 800}, 100},
    {"Zak12C", 160, 30, {-140, -140, -140, -140}, 240},
    {"Zak12D", 160, 30, {640, 800, 640, 800}, 240},
    {"Zak4A", 190, 30, {125, 125, 125, 125}, -70},
    {"Zak4B", 190, 30, {415, 415, 415, 415}, -70},
    {"Zak4C", 190, 30, {105, 105, 105, 105}, 480},
    {"Zak4D", 120, 20, {435, 435, 435, 435}, 480},
};

class SpawnTimer : public EnemyTest, public ::testing::WithParamInterface<std::tuple<TimerCase, int>> {};

TEST_P(SpawnTimer, RecordsEnterOneAfterAnotherAtTheEntryPoint) {
  const auto [c, profile] = GetParam();
  SetTestProfile(profile);
  const PatternKindRef& kind = Pattern(c.kind);
  for (int call = 1; call <= c.step * kPatternCount; ++call) {
    kind.timer();
    for (int k = 0; k < kPatternCount; ++k) {
      SCOPED_TRACE(testing::Message() << "call " << call << " record " << k);
      const TimedWaveEnemy& r = kind.table[k];
      const int entersAt = c.step * (k + 1);
      ASSERT_EQ(r.active, call >= entersAt ? 1 : 0);
      if (call == entersAt) {
        EXPECT_EQ(r.x, c.entryX[profile]);
        EXPECT_EQ(r.y, c.entryY);
        EXPECT_EQ(r.vx, 0.0f);
        EXPECT_EQ(r.vy, 0.0f);
        EXPECT_EQ(r.motionTimer, 0.0f);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpawnTimer,
                         ::testing::Combine(::testing::ValuesIn(kTimers),
                                            ::testing::Values(kProfile640x480, kProfile800x600, kProfile640x300)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).kind) + "_" +
                                  ProfileName(std::get<1>(info.param));
                         });

class SpawnTimerWrap : public EnemyTest, public ::testing::WithParamInterface<TimerCase> {};

// The clocks run 0 to wrap - 1 and stay equal (these kinds do not restart a
// clock on entry); a record free again when its value comes round re-enters.
TEST_P(SpawnTimerWrap, ClocksWrapAndAFreeRecordEntersAgain) {
  const TimerCase& c = GetParam();
  const PatternKindRef& kind = Pattern(c.kind);
  kind.timer();
  for (int k = 0; k < kPatternCount; ++k) EXPECT_EQ(kind.table[k].spawnTimer, 1);
  for (int call = 2; call <= c.step; ++call) kind.timer();
  ASSERT_EQ(kind.table[0].active, 1);
  kind.table[0].active = 0;  // record 0 left the band
  for (int call = c.step + 1; call < c.wrap + c.step; ++call) kind.timer();
  EXPECT_EQ(kind.table[0].active, 0);
  kind.timer();  // its clock comes round to its value again
  EXPECT_EQ(kind.table[0].active, 1);
  for (int k = 0; k < kPatternCount; ++k) EXPECT_EQ(kind.table[k].spawnTimer, c.step);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpawnTimerWrap,
                         ::testing::Values(kTimers[0], kTimers[3], kTimers[6], kTimers[7]),
                         ByKind());

// Zak4A and Zak4B restart a record's clock when it enters.
TEST_F(EnemyTest, Zak4ARecordReentersSixtyCallsAfterItsEntryIfFree) {
  for (int call = 1; call <= 60; ++call) RunZak4ASpawnTimer();
  ASSERT_EQ(Zak4ATable[1].active, 1);
  EXPECT_EQ(Zak4ATable[1].spawnTimer, 0);
  EXPECT_EQ(Zak4ATable[0].spawnTimer, 30);  // record 0 entered at 30 and counts on
  for (int call = 1; call <= 40; ++call) RunZak4ASpawnTimer();
  Zak4ATable[1].active = 0;  // shot down and its explosion over
  for (int call = 41; call < 60; ++call) RunZak4ASpawnTimer();
  EXPECT_EQ(Zak4ATable[1].active, 0);
  RunZak4ASpawnTimer();
  EXPECT_EQ(Zak4ATable[1].active, 1);
  EXPECT_EQ(Zak4ATable[1].y, -70.0f);
}

TEST_F(EnemyTest, Zak4BRecordStillInPlayTriesAgain250CallsAfterItsEntry) {
  for (int call = 1; call <= 60; ++call) RunZak4BSpawnTimer();
  ASSERT_EQ(Zak4BTable[1].active, 1);
  Zak4BTable[1].x = 300.0f;  // somewhere along its flight
  for (int call = 1; call <= 60; ++call) RunZak4BSpawnTimer();
  EXPECT_EQ(Zak4BTable[1].x, 300.0f);  // in play at its value: passed over
  Zak4BTable[1].active = 0;
  for (int call = 61; call < 250; ++call) RunZak4BSpawnTimer();
  EXPECT_EQ(Zak4BTable[1].active, 0);
  RunZak4BSpawnTimer();
  EXPECT_EQ(Zak4BTable[1].active, 1);
  EXPECT_EQ(Zak4BTable[1].x, 415.0f);
}

TEST_F(EnemyTest, PatternSpawnKeepsTheRoundOfAnExplosionCutShort) {
  TimedWaveEnemy& r = Zak4CTable[2];
  r.explosionRound = 3;
  r.explosionFrame = 6;
  r.destroyed = 1;
  r.spare = 9;
  r.spawnTimer = 14;
  SpawnZak4C(2);
  EXPECT_EQ(r.active, 1);
  EXPECT_EQ(r.destroyed, 0);
  EXPECT_EQ(r.explosionFrame, 0);
  EXPECT_EQ(r.explosionRound, 3);
  EXPECT_EQ(r.spare, 0);
  EXPECT_EQ(r.spawnTimer, 14);  // only Zak4A and Zak4B restart the clock

  // A record in play, or an index outside the table, is left alone.
  r.x = 200.0f;
  SpawnZak4C(2);
  EXPECT_EQ(r.x, 200.0f);
  TimedWaveEnemy before[kPatternCount];
  std::memcpy(before, Zak4CTable, sizeof before);
  SpawnZak4C(-1);
  SpawnZak4C(kPatternCount);
  EXPECT_EQ(0, std::memcmp(before, Zak4CTable, sizeof before));
}

}  // namespace
