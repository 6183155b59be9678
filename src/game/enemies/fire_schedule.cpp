/*
 * Turns repeated per-frame calls into spaced volleys of boss shots, and starts each shot at a
 * fixed offset from its boss. Each public Run function moves one counter kept in the boss state
 * through RunSchedule, which hands the record numbers 1 to 12 to a spawner in turn. The spawners
 * fill one record of a fixed table, or the same record in each of three lanes, from a constant
 * launch description. Step spawners copy whole-pixel positions and steps, aimed spawners turn the
 * player's position into an angle through AimShot, fan spawners line up a group of five, and
 * spiral spawners turn a step number into an angle. A record that is still active is left as it
 * is, so its volley is skipped.
 */
#include "game/enemies/fire_schedule.h"

#include <cmath>
#include <numbers>
#include <span>

#include "game/enemies/boss.h"
#include "game/flow/game_state.h"

namespace {

// ---- fire schedules ----

constexpr int kVolleysPerRound = 12;

// One schedule: a spawner is called with k when the counter equals spacing * k, and the counter is
// reset when it reaches period.
struct Schedule {
  int spacing;  // calls between volleys
  int period;   // the counter returns to 0 when it reaches this
  void (*spawn)(int record);
};

// Volleys on the calls spacing * k for k = 1..12, records 1..12: record 0 is
// never started. The counter wraps after the last volley (or after a gap).
void RunSchedule(int& counter, const Schedule& s) {
  counter += 1;
  const int k = counter / s.spacing;
  // With spacing 4: counter 8 gives k = 2 and spawn(2), counter 9 spawns nothing, and counter 48
  // gives k = 12, the last volley. The k range keeps calls past 12 * spacing from reaching the
  // spawner.
  if (counter % s.spacing == 0 && k >= 1 && k <= kVolleysPerRound) s.spawn(k);
  // Testing with >= rather than == also wraps a counter that is already past the period when it is
  // next run.
  if (counter >= s.period) counter = 0;
}

// 4 * 12 = 48, so these rounds wrap right after the twelfth volley, with no idle calls.
constexpr Schedule kEveryFourth(void (*spawn)(int)) { return {4, 48, spawn}; }

// ---- step-shot spawners ----

struct StepLaunch {
  int dx, dy;  // from the boss's truncated position
  int xStep;
  int yStep;
  bool writesYStep;  // otherwise the record keeps its old yStep (its mover ignores it)
};

bool IsStepRecord(int record) { return record >= 0 && record < kStepShots; }

// Starts the shot if it is free. `hook`: the hook tables also restart their clock.
void StartStepShot(StepShot& s, const BossState& boss, const StepLaunch& l, bool hook) {
  // A busy record is never restarted, so the shot already in flight keeps its position and steps.
  if (s.active != 0) return;
  s.active = 1;
  // The float boss position is truncated before the offset is added: boss.x 10.7 with dx 170 gives
  // x = 180.
  s.x = static_cast<int>(boss.x) + l.dx;
  s.y = static_cast<int>(boss.y) + l.dy;
  s.xStep = l.xStep;
  if (l.writesYStep) s.yStep = l.yStep;
  // Only the hook tables rewind the timer; the other step tables leave it as it was.
  if (hook) s.timer = 0.0f;
}

// Entry i of launch is used for lane i of the referenced table, and every lane is offset from the
// same boss.
struct LaneSpawner {
  StepLanes& lanes;
  const BossState& boss;
  StepLaunch launch[kLanes];
};

// Each lane on its own: a busy lane does not hold back the free ones.
void SpawnLanes(const LaneSpawner& s, int record) {
  if (!IsStepRecord(record)) return;
  for (int lane = 0; lane < kLanes; ++lane) StartStepShot(s.lanes[lane][record], s.boss, s.launch[lane], false);
}

// Lane 0 keeps its old yStep. Lanes 1 and 2 start 30 pixels above and below it with the same step,
// and each lane's mover gives that step its sign.
const LaneSpawner kBoss1Lanes = {BlzShotsStage1, Boss1State,
                                 {{170, 100, 20, 0, false}, {170, 70, 20, 4, true}, {170, 130, 20, 4, true}}};
const LaneSpawner kBoss2LanesA = {BlzShotsStage2, Boss2State,
                                  {{170, 100, 20, 0, false}, {170, 70, 20, 4, true}, {170, 130, 20, 4, true}}};
const LaneSpawner kBoss2LanesB = {Blzbs25ShotsA, Boss2State,
                                  {{165, 115, 10, 0, false}, {177, 105, 10, 2, true}, {177, 125, 10, 2, true}}};
const LaneSpawner kBoss2Blzs1Lanes = {Blzs1xShots, Boss2State,
                                      {{170, 110, 20, 0, false}, {170, 80, 20, 5, true}, {170, 140, 20, 5, true}}};

void SpawnSingle(StepShot (&table)[kStepShots], const BossState& boss, const StepLaunch& l, bool hook, int record) {
  if (IsStepRecord(record)) StartStepShot(table[record], boss, l, hook);
}

constexpr StepLaunch kBslz2LaunchA = {170, 70, 20, 0, false};
constexpr StepLaunch kBslz2LaunchB = {170, 100, 20, -4, true};
constexpr StepLaunch kBslz2LaunchC = {170, 70, 20, 4, true};
constexpr StepLaunch kHookLaunchA = {130, 50, 10, 0, false};
constexpr StepLaunch kHookLaunchB = {130, 210, 10, 0, false};

// ---- aimed spawners (boss 1) ----

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;

// The step is kept in double and the half is rounded to float. Spread(12, 24) puts places 0 to 4
// at -24, -12, 0, 12 and 24 degrees; Spread(4, 8) makes the same five-shot fan with 4-degree gaps.
constexpr AimSpread Spread(int stepDegrees, int halfDegrees) {
  return {stepDegrees * kDegree, static_cast<float>(halfDegrees * kDegree)};
}

struct AimedSpawner {
  std::span<TimedAimedShot> table;
  float dx, dy;          // launch point from the boss
  float aimDx, aimDy;    // target from the ship's top-left corner
  float speed;
  AimSpread spread;
};

// Only record is checked against the table's size. The place passed to AimShot is record -
// groupBase, so kSpreadA on the groups of seven in Val2024ShotsL fans places 0 to 6 from -36 to
// +36 degrees.
void SpawnAimed(const AimedSpawner& s, int record, int groupBase) {
  if (record < 0 || record >= static_cast<int>(s.table.size())) return;
  TimedAimedShot& shot = s.table[record];
  if (shot.active != 0) return;
  // The float position of boss 1 is used as it stands, with no truncation. The start point is
  // copied so the launch point stays recorded.
  shot.x = Boss1State.x + s.dx;
  shot.y = Boss1State.y + s.dy;
  shot.startX = shot.x;
  shot.startY = shot.y;
  shot.active = 1;
  shot.speed = s.speed;
  AimShot(shot, GameState.playerX + s.aimDx, GameState.playerY + s.aimDy, record - groupBase, s.spread);
}

const AimedSpawner kMissile = {Miso1Missiles, 120.0f, 200.0f, 0.0f, 0.0f, 220.0f, Spread(12, 24)};
const AimedSpawner kSpreadA = {Val2024ShotsL, 210.0f, 130.0f, 20.0f, 20.0f, 200.0f, Spread(12, 36)};
const AimedSpawner kSpreadB = {Val2024ShotsM, 210.0f, 130.0f, 20.0f, 20.0f, 220.0f, Spread(12, 24)};
const AimedSpawner kSpreadC = {Val2024ShotsN, 145.0f, 220.0f, 20.0f, 20.0f, 220.0f, Spread(4, 8)};

// ---- fan spawners (boss 2) ----

struct FanSpawner {
  DriftShot (&table)[kFanShots];
  bool groupAlongX;  // the group's x by place, the launched record's y; or the other way round
  float launched;
  float group[kFanGroupSize];
};

// The launched record gets one coordinate, its whole group the other; the
// fan timers launch all five together, so every record ends with both.
void SpawnFan(const FanSpawner& s, int record, int groupBase) {
  // The group must fit inside the table, so groupBase can be at most 45; a bad index does nothing.
  if (record < 0 || record >= kFanShots || groupBase < 0 || groupBase > kFanShots - kFanGroupSize) return;
  DriftShot& shot = s.table[record];
  // If the launched record is busy, the group's coordinates are not written either.
  if (shot.active != 0) return;
  shot.active = 1;
  const BossState& b = Boss2State;
  if (s.groupAlongX) {
    shot.y = b.y + s.launched;
    for (int p = 0; p < kFanGroupSize; ++p) s.table[groupBase + p].x = b.x + s.group[p];
  } else {
    shot.x = b.x + s.launched;
    for (int p = 0; p < kFanGroupSize; ++p) s.table[groupBase + p].y = b.y + s.group[p];
  }
}

// The group offsets are the same on both sides of place 2 (154, 144, 140, 144, 154), so the five
// records are set symmetrically about the middle one.
const FanSpawner kFanA = {Val2024ShotsF, true, 140.0f, {154.0f, 144.0f, 140.0f, 144.0f, 154.0f}};
const FanSpawner kFanB = {Val2024ShotsG, false, 190.0f, {120.0f, 113.0f, 90.0f, 113.0f, 120.0f}};
const FanSpawner kFanC = {Val2024ShotsH, false, 210.0f, {120.0f, 113.0f, 90.0f, 113.0f, 120.0f}};
const FanSpawner kFanD = {Val2024ShotsI, false, 190.0f, {100.0f, 93.0f, 70.0f, 93.0f, 100.0f}};
const FanSpawner kFanE = {Val2024ShotsJ, false, 210.0f, {260.0f, 253.0f, 230.0f, 253.0f, 260.0f}};

// ---- spiral spawners (boss 2) ----

constexpr float kSpiralSpeed = 180.0f;
constexpr float kSpiralDx = 170.0f;
constexpr float kSpiralDy = 120.0f;
// -pi / 18 is -10 degrees, so step 3 gives -30 degrees.
constexpr double kSpiralTurn = -std::numbers::pi / 18.0;  // per step

template <int N>
void SpawnSpiral(TimedAimedShot (&table)[N], int record, int step) {
  // N comes from the array type, so each spiral table is bounds-checked against its own length (36
  // or 72).
  if (record < 0 || record >= N) return;
  TimedAimedShot& shot = table[record];
  if (shot.active != 0) return;
  shot.active = 1;
  shot.speed = kSpiralSpeed;
  shot.x = Boss2State.x + kSpiralDx;
  shot.y = Boss2State.y + kSpiralDy;
  shot.angle = static_cast<float>(step * kSpiralTurn);
}

}  // namespace

// atan of dy / dx only covers (-pi/2, pi/2), so targets to the left have pi added. For example, dx
// = -10 and dy = 10 gives atan(-1) = -pi/4 and then 3pi/4, which points left and down. When dx is
// 0, the angle is pi/2 (down) if dy > 0, and 3pi/2 otherwise.
void AimShot(TimedAimedShot& shot, float targetX, float targetY, int place, const AimSpread& spread) {
  const float dx = targetX - shot.x;
  const float dy = targetY - shot.y;
  shot.aimX = dx;
  shot.aimY = dy;
  float angle = dx == 0.0f ? kHalfPi : static_cast<float>(std::atan(static_cast<double>(dy / dx)));
  angle = angle + static_cast<float>(place * spread.step) - spread.half;
  if (dx < 0.0f || (dx == 0.0f && dy <= 0.0f)) angle += kPi;
  shot.angle = angle;
}

// Each schedule has its own counter field in the boss state, so schedules that run in the same
// frame do not disturb each other.
void RunBoss1LaneSchedule() { RunSchedule(Boss1State.laneScheduleCounter, kEveryFourth(SpawnBoss1LaneShot)); }
void RunBoss1Blzs10ScheduleA() {
  RunSchedule(Boss1State.blzs10ScheduleCounterA, kEveryFourth(SpawnBoss1Blzs10ShotA));
}
void RunBoss1Blzs10ScheduleB() {
  RunSchedule(Boss1State.blzs10ScheduleCounterB, kEveryFourth(SpawnBoss1Blzs10ShotB));
}
void RunBoss2LaneScheduleA() { RunSchedule(Boss2State.laneScheduleCounterA, kEveryFourth(SpawnBoss2LaneShotA)); }
// With spacing 3 and period 39, volleys come on calls 3 to 36. Call 39 would give k = 13, so
// nothing spawns and the round ends with three idle calls before the wrap.
void RunBoss2LaneScheduleB() { RunSchedule(Boss2State.laneScheduleCounterB, {3, 39, SpawnBoss2LaneShotB}); }
void RunBoss2Bslz2ScheduleA() {
  RunSchedule(Boss2State.bslz2ScheduleCounterA, kEveryFourth(SpawnBoss2Bslz2ShotA));
}
void RunBoss2Bslz2ScheduleB() {
  RunSchedule(Boss2State.bslz2ScheduleCounterB, kEveryFourth(SpawnBoss2Bslz2ShotB));
}
void RunBoss2Bslz2ScheduleC() {
  RunSchedule(Boss2State.bslz2ScheduleCounterC, kEveryFourth(SpawnBoss2Bslz2ShotC));
}
void RunBoss2Blzs1Schedule() { RunSchedule(Boss2State.blzs1ScheduleCounter, kEveryFourth(SpawnBoss2Blzs1Shot)); }

void SpawnBoss1LaneShot(int record) { SpawnLanes(kBoss1Lanes, record); }
void SpawnBoss2LaneShotA(int record) { SpawnLanes(kBoss2LanesA, record); }
void SpawnBoss2LaneShotB(int record) { SpawnLanes(kBoss2LanesB, record); }
void SpawnBoss2Blzs1Shot(int record) { SpawnLanes(kBoss2Blzs1Lanes, record); }
// The Bslz2 tables are not hook tables, so their timers are left untouched.
void SpawnBoss2Bslz2ShotA(int record) { SpawnSingle(Bslz2ShotsA, Boss2State, kBslz2LaunchA, false, record); }
void SpawnBoss2Bslz2ShotB(int record) { SpawnSingle(Bslz2ShotsB, Boss2State, kBslz2LaunchB, false, record); }
void SpawnBoss2Bslz2ShotC(int record) { SpawnSingle(Bslz2ShotsC, Boss2State, kBslz2LaunchC, false, record); }
// Both hook spawners pass true, which rewinds the record's timer at each launch.
void SpawnBoss1Blzs10ShotA(int record) { SpawnSingle(Blzs10ShotsA, Boss1State, kHookLaunchA, true, record); }
void SpawnBoss1Blzs10ShotB(int record) { SpawnSingle(Blzs10ShotsD, Boss1State, kHookLaunchB, true, record); }

// groupBase only sets the record's place in its spread; it is not range-checked.
void SpawnBoss1Missile(int record, int groupBase) { SpawnAimed(kMissile, record, groupBase); }
void SpawnBoss1SpreadShotA(int record, int groupBase) { SpawnAimed(kSpreadA, record, groupBase); }
void SpawnBoss1SpreadShotB(int record, int groupBase) { SpawnAimed(kSpreadB, record, groupBase); }
void SpawnBoss1SpreadShotC(int record, int groupBase) { SpawnAimed(kSpreadC, record, groupBase); }

void SpawnBoss2FanShotA(int record, int groupBase) { SpawnFan(kFanA, record, groupBase); }
void SpawnBoss2FanShotB(int record, int groupBase) { SpawnFan(kFanB, record, groupBase); }
void SpawnBoss2FanShotC(int record, int groupBase) { SpawnFan(kFanC, record, groupBase); }
void SpawnBoss2FanShotD(int record, int groupBase) { SpawnFan(kFanD, record, groupBase); }
void SpawnBoss2FanShotE(int record, int groupBase) { SpawnFan(kFanE, record, groupBase); }

void SpawnBoss2SpiralShotA(int record, int step) { SpawnSpiral(Blw21ShotsA, record, step); }
void SpawnBoss2SpiralShotB(int record, int step) { SpawnSpiral(Blw21ShotsB, record, step); }
