#include "game/enemies/boss_weapons.h"

#include <span>

#include "engine/rand.h"
#include "game/enemies/boss.h"
#include "game/enemies/fire_schedule.h"
#include "game/enemies/projectile_records.h"
#include "game/flow/game_state.h"

namespace {

// ---- launch-clock timers ----

constexpr int kMaxGroups = 10;

// A table of `groups` runs of `groupSize` records. Every call advances every
// record's clock (wrapping at `cycle`), then launches each record whose clock
// equals its group's launch value. The launch itself skips a record in flight.
template <class Record>
struct LaunchTimer {
  std::span<Record> table;
  int groupSize;
  int cycle;
  int groups;
  int launchAt[kMaxGroups];
  void (*launch)(int record, int groupBase);
};

template <class Record>
void RunLaunchTimer(const LaunchTimer<Record>& t) {
  const int count = t.groups * t.groupSize;
  if (count > static_cast<int>(t.table.size())) return;
  for (int i = 0; i < count; ++i) {
    Record& r = t.table[i];
    r.clock += 1;
    if (r.clock >= t.cycle) r.clock = 0;
  }
  for (int g = 0; g < t.groups; ++g) {
    const int base = g * t.groupSize;
    for (int i = base; i < base + t.groupSize; ++i) {
      if (t.table[i].clock == t.launchAt[g]) t.launch(i, base);
    }
  }
}

// The missiles all leave as if from one group, at -24, -12 and 0 degrees.
void LaunchMissile(int record, int) { SpawnBoss1Missile(record, 0); }

// A group shot takes the whole group to its four points of the boss, then
// flies from its own point at the ship.
struct Offset {
  float x, y;
};
constexpr Offset kGroupShotPoints[4] = {{150.0f, 100.0f}, {270.0f, 100.0f}, {90.0f, 150.0f}, {330.0f, 150.0f}};
constexpr int kGroupShotMinSpeed = 180;
constexpr int kGroupShotSpeedRange = 30;
constexpr float kGroupShotAim = 20.0f;  // from the ship's top-left corner

void LaunchGroupShot(int record, int groupBase) {
  TimedAimedShot& shot = Val2024ShotsK[record];
  if (shot.active != 0) return;
  for (int p = 0; p < 4; ++p) {
    Val2024ShotsK[groupBase + p].x = Boss1State.x + kGroupShotPoints[p].x;
    Val2024ShotsK[groupBase + p].y = Boss1State.y + kGroupShotPoints[p].y;
  }
  shot.active = 1;
  shot.startX = shot.x;
  shot.startY = shot.y;
  shot.speed = static_cast<float>(kGroupShotMinSpeed + qv::rand() % kGroupShotSpeedRange);
  AimShot(shot, GameState.playerX + kGroupShotAim, GameState.playerY + kGroupShotAim, 0, kNoSpread);
}

const LaunchTimer<TimedAimedShot> kMissiles = {Miso1Missiles, 1, 160, 3, {40, 80, 120}, LaunchMissile};
const LaunchTimer<TimedAimedShot> kGroupShots = {Val2024ShotsK, 4, 630, 5, {100, 200, 300, 440, 500},
                                                 LaunchGroupShot};
const LaunchTimer<TimedAimedShot> kSpreadA = {Val2024ShotsL, 7, 210, 5, {35, 70, 120, 160, 200},
                                              SpawnBoss1SpreadShotA};
const LaunchTimer<TimedAimedShot> kSpreadB = {Val2024ShotsM, 5, 260, 5, {40, 80, 120, 160, 200},
                                              SpawnBoss1SpreadShotB};
const LaunchTimer<TimedAimedShot> kSpreadC = {Val2024ShotsN, 5, 150, 5, {20, 30, 90, 100, 110},
                                              SpawnBoss1SpreadShotC};

constexpr int kEveryThirty[kMaxGroups] = {30, 60, 90, 120, 150, 180, 210, 240, 270, 300};
constexpr int kInThrees[kMaxGroups] = {10, 20, 30, 60, 70, 80, 110, 120, 130, 140};

template <int N>
constexpr LaunchTimer<DriftShot> Fan(DriftShot (&table)[N], int cycle, const int (&launchAt)[kMaxGroups],
                                     void (*spawn)(int, int)) {
  LaunchTimer<DriftShot> t = {table, kFanGroupSize, cycle, N / kFanGroupSize, {}, spawn};
  for (int g = 0; g < kMaxGroups; ++g) t.launchAt[g] = launchAt[g];
  return t;
}

const LaunchTimer<DriftShot> kFanA = Fan(Val2024ShotsF, 340, kEveryThirty, SpawnBoss2FanShotA);
const LaunchTimer<DriftShot> kFanB = Fan(Val2024ShotsG, 170, kInThrees, SpawnBoss2FanShotB);
const LaunchTimer<DriftShot> kFanC = Fan(Val2024ShotsH, 170, kInThrees, SpawnBoss2FanShotC);
const LaunchTimer<DriftShot> kFanD = Fan(Val2024ShotsI, 370, kEveryThirty, SpawnBoss2FanShotD);
const LaunchTimer<DriftShot> kFanE = Fan(Val2024ShotsJ, 370, kEveryThirty, SpawnBoss2FanShotE);

// ---- spirals ----

// Slow: calls 10, 20, ..., 350 start records 0..34; the count runs 10..359,
// so the wrap keeps the ten-call spacing and record 35 never flies.
constexpr int kSlowSpacing = 10;
constexpr int kSlowShots = 35;
constexpr int kSlowWrap = 360;
// Fast: calls 1..36 make one turn with records 0..35, calls 37..71 a second
// turn of 35 with records 36..70; the wrap call starts nothing.
constexpr int kFastTurn = 36;
constexpr int kFastWrap = 72;

}  // namespace

void RunBoss1MissileTimer() { RunLaunchTimer(kMissiles); }
void FireBoss1AimedShots() { RunLaunchTimer(kGroupShots); }
void RunBoss1ShotTimerA() { RunLaunchTimer(kSpreadA); }
void RunBoss1ShotTimerB() { RunLaunchTimer(kSpreadB); }
void RunBoss1ShotTimerC() { RunLaunchTimer(kSpreadC); }

void RunBoss2FanTimerA() { RunLaunchTimer(kFanA); }
void RunBoss2FanTimerB() { RunLaunchTimer(kFanB); }
void RunBoss2FanTimerC() { RunLaunchTimer(kFanC); }
void RunBoss2FanTimerD() { RunLaunchTimer(kFanD); }
void RunBoss2FanTimerE() { RunLaunchTimer(kFanE); }

void RunBoss2SpiralA() {
  int s = Boss2State.spiralCounterA + 1;
  if (s >= kSlowWrap) s = kSlowSpacing;
  Boss2State.spiralCounterA = s;
  const int k = s / kSlowSpacing - 1;
  if (s % kSlowSpacing == 0 && k >= 0 && k < kSlowShots) SpawnBoss2SpiralShotA(k, k);
}

void RunBoss2SpiralB() {
  int s = Boss2State.spiralCounterB + 1;
  if (s >= kFastWrap) s = 0;
  Boss2State.spiralCounterB = s;
  if (s >= 1 && s <= kFastTurn) {
    SpawnBoss2SpiralShotB(s - 1, s - 1);
  } else if (s > kFastTurn && s < kFastWrap) {
    SpawnBoss2SpiralShotB(s - 1, s - 1 - kFastTurn);
  }
}
