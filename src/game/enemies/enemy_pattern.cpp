// The pattern kinds: each record has its own spawn clock and enters at a fixed
// point when the clock reaches its own value, so the five records of a table
// follow one another through the same five-phase flight. Zak12A, Zak12B,
// Zak4A and Zak4B fire from inside their flights.
#include "engine/engine_state.h"
#include "engine/qv_sound.h"
#include "game/enemies/enemy_fire.h"
#include "game/enemies/enemy_kinds.h"
#include "game/enemies/enemy_shapes.h"
#include "game/flow/assets.h"

// These are zero-initialized globals, so every record starts inactive with its spawn and motion
// clocks at 0. The five clocks of a table therefore count in step.
TimedWaveEnemy Zak12ATable[kPatternCount];
TimedWaveEnemy Zak12BTable[kPatternCount];
TimedWaveEnemy Zak12CTable[kPatternCount];
TimedWaveEnemy Zak12DTable[kPatternCount];
TimedWaveEnemy Zak4ATable[kPatternCount];
TimedWaveEnemy Zak4BTable[kPatternCount];
TimedWaveEnemy Zak4CTable[kPatternCount];
TimedWaveEnemy Zak4DTable[kPatternCount];

namespace {

using namespace enemies;

constexpr int kPhaseCount = 5;

// The clock ranges of the phases, bounds included. A clock in a gap between
// them keeps the previous phase's velocity; from 101 the clock starts over.
struct ClockRange {
  float from;
  float to;
};
// At Zak12A's rate of 30 units per second, phase 0 lasts about 0.33 s and phase 4 about 2 s. The
// clock starts over after about 3.4 s.
constexpr ClockRange kPhaseClock[kPhaseCount] = {{0, 10}, {11, 20}, {21, 30}, {31, 40}, {41, 100}};
constexpr float kClockRestart = 101.0f;

using FireStarter = void (*)(int record);

// StepPattern adds these signed velocities, times dt, to the position.
struct Phase {
  float vx;
  float vy;
  FireStarter fire;  // called on every step of the phase, or null
};

struct PatternShape {
  TimedWaveEnemy* table;
  // Spawn clock: record k enters when its clock reaches spawnStep * (k + 1);
  // the clock runs 0 to wrap - 1.
  int wrap;
  int spawnStep;
  Edge entryX;
  float entryY;               // the same in every profile
  bool spawnRestartsClock;    // a successful entry sets the record's clock to 0
  float rate;                 // flight clock units per second
  Phase phases[kPhaseCount];
  Limits limits;
  // Only Zak12D sets this.
  bool markPlaysBom;
  const ExplosionShape* explosion;
};

// The order must match the rows of kPatternKinds, which these values index.
enum PatternKind {
  kZak12A, kZak12B, kZak12C, kZak12D, kZak4A, kZak4B, kZak4C, kZak4D, kPatternKindCount
};

// Both shapes leave wreckStandsStill false, so a wreck keeps its phase velocity. Only the Zak4
// shape skips parked records when drawing.
constexpr ExplosionShape kZak12Explosion{&ZAK12, 140, 100, &ZBAK2B, 7, 4, nullptr, 0, 0, {}, false, false};
constexpr ExplosionShape kZak4Explosion{&ZAK4, 90, 70, &ZBAK2B, 7, 4, nullptr, 0, 0, {}, false, true};

// Each fixed limit is minus the sprite size. For example, x below -140 puts the whole 140-wide
// Zak12 sprite off the left, and y below -100 puts the 100-high sprite off the top. Zak4 uses 90
// and 70. Zak12A and Zak12C have no left limit and fly right from the start.
constexpr Limits kZak12ALimits{kNoEdge, kRightEdge, kNoEdge, kBottomLimit};
constexpr Limits kZak12BLimits{FixedAt(-140.0f), kNoEdge, kNoEdge, kBottomLimit};
constexpr Limits kZak12CLimits{kNoEdge, kRightEdge, FixedAt(-100.0f), kNoEdge};
constexpr Limits kZak12DLimits{FixedAt(-140.0f), kNoEdge, FixedAt(-100.0f), kNoEdge};
constexpr Limits kZak4Limits{FixedAt(-90.0f), kRightEdge, FixedAt(-70.0f), kBottomLimit};

// Zak12A and Zak12C enter at x -140 and fly right while their vertical speed grows phase by phase
// (down for A, up for C), then stop in x. Zak12B and Zak12D mirror them from the right edge. Zak4A
// and Zak4B drop in from y -70 and Zak4C and Zak4D rise from 480, all bending sideways. Zak4D's
// records come due at ticks 20 to 100 of a 120 wrap; the others' come due at 30 to 150.
const PatternShape kPatternKinds[kPatternKindCount] = {
    {Zak12ATable, 160, 30, FixedAt(-140.0f), 100.0f, false, 30.0f,
     {{220, 0, nullptr}, {220, 110, FireZak12AimedA}, {220, 210, nullptr}, {220, 310, nullptr}, {0, 410, nullptr}},
     kZak12ALimits, false, &kZak12Explosion},
    {Zak12BTable, 160, 30, kRightEdge, 100.0f, false, 25.0f,
     {{-220, 0, nullptr}, {-220, 110, FireZak12AimedB}, {-220, 210, nullptr}, {-220, 310, nullptr},
      {0, 410, nullptr}},
     kZak12BLimits, false, &kZak12Explosion},
    {Zak12CTable, 160, 30, FixedAt(-140.0f), 240.0f, false, 30.0f,
     {{220, 0, nullptr}, {220, -110, nullptr}, {220, -210, nullptr}, {220, -310, nullptr}, {0, -410, nullptr}},
     kZak12CLimits, false, &kZak12Explosion},
    {Zak12DTable, 160, 30, kRightEdge, 240.0f, false, 30.0f,
     {{-220, 0, nullptr}, {-220, -110, nullptr}, {-220, -210, nullptr}, {-220, -310, nullptr},
      {0, -410, nullptr}},
     kZak12DLimits, true, &kZak12Explosion},
    {Zak4ATable, 190, 30, FixedAt(125.0f), -70.0f, true, 40.0f,
     {{0, 220, FireZak4FirstVolleyA}, {110, 220, FireZak4SecondVolleyA}, {210, 220, nullptr},
      {310, 220, nullptr}, {180, 0, nullptr}},
     kZak4Limits, false, &kZak4Explosion},
    {Zak4BTable, 190, 30, FixedAt(415.0f), -70.0f, true, 25.0f,
     {{0, 220, FireZak4FirstVolleyB}, {-110, 220, FireZak4SecondVolleyB}, {-210, 220, nullptr},
      {-310, 220, nullptr}, {-180, 0, nullptr}},
     kZak4Limits, false, &kZak4Explosion},
    {Zak4CTable, 190, 30, FixedAt(105.0f), 480.0f, false, 25.0f,
     {{0, -400, nullptr}, {110, -220, nullptr}, {210, -220, nullptr}, {310, -220, nullptr}, {180, 0, nullptr}},
     kZak4Limits, false, &kZak4Explosion},
    {Zak4DTable, 120, 20, FixedAt(435.0f), 480.0f, false, 25.0f,
     {{0, -400, nullptr}, {-110, -220, nullptr}, {-210, -220, nullptr}, {-310, -220, nullptr},
      {-180, 0, nullptr}},
     kZak4Limits, false, &kZak4Explosion},
};

void SpawnPattern(PatternKind kind, int record) {
  const PatternShape& s = kPatternKinds[kind];
  // Out-of-range indices and records already in play are ignored. A clock reaching its value while
  // its record still flies changes nothing, not even the clock.
  if (record < 0 || record >= kPatternCount) return;
  TimedWaveEnemy& r = s.table[record];
  if (r.active != 0) return;
  r.motionTimer = 0.0f;
  r.x = Resolve(s.entryX);
  r.y = s.entryY;
  // With zero velocity the first step stays at the entry point and only then takes phase 0's
  // velocity. Because the limit test is strict, Zak4A and Zak4B entering at y -70 on the top limit
  // stay in play.
  r.vx = 0.0f;
  r.vy = 0.0f;
  r.active = 1;
  r.destroyed = 0;
  r.explosionFrame = 0;
  r.spare = 0;
  // For Zak4A and Zak4B, a successful entry restarts the count. Zak4A record 0, for example, comes
  // due again 30 ticks later instead of 190.
  if (s.spawnRestartsClock) r.spawnTimer = 0;
}

void RunSpawnTimer(PatternKind kind) {
  const PatternShape& s = kPatternKinds[kind];
  for (int k = 0; k < kPatternCount; ++k) {
    TimedWaveEnemy& r = s.table[k];
    // Every record's clock ticks once per call, in play or not, so spawn timing counts calls
    // rather than time.
    r.spawnTimer += 1;
    if (r.spawnTimer >= s.wrap) r.spawnTimer = 0;
  }
  for (int k = 0; k < kPatternCount; ++k) {
    // Exact equality on integer clocks gives each record one try per pass through its value.
    if (s.table[k].spawnTimer == s.spawnStep * (k + 1)) SpawnPattern(kind, k);
  }
}

// One step of a record in play. The destroyed flag is not looked at: a wreck
// flies on, and fires, until its explosion ends.
void StepPattern(const PatternShape& s, int k) {
  TimedWaveEnemy& r = s.table[k];
  // Position moves with the velocity chosen on the previous step. Only then does the clock advance
  // and pick the velocity for the next step.
  r.y = r.y + r.vy * dt;
  r.x = r.x + r.vx * dt;
  r.motionTimer = r.motionTimer + s.rate * dt;
  const float t = r.motionTimer;
  // The ranges never overlap, so at most one phase matches. Its fire starter is called with the
  // record index on every step whose clock lies in the range, not once per phase.
  for (int p = 0; p < kPhaseCount; ++p) {
    if (t < kPhaseClock[p].from || t > kPhaseClock[p].to) continue;
    const Phase& phase = s.phases[p];
    r.vx = phase.vx;
    r.vy = phase.vy;
    if (phase.fire) phase.fire(k);
  }
  // The step that crosses 101 matches no phase and keeps phase 4's velocity. The next step
  // restarts at about rate times dt, inside phase 0.
  if (t >= kClockRestart) r.motionTimer = 0.0f;
}

void MovePattern(PatternKind kind) {
  const PatternShape& s = kPatternKinds[kind];
  for (int k = 0; k < kPatternCount; ++k) {
    TimedWaveEnemy& r = s.table[k];
    // Only active records step, but the limit test runs on every record. Parking an already parked
    // record just rewrites active 0 and the park position.
    if (r.active == 1) StepPattern(s, k);
    if (OutsideLimits(s.limits, r.x, r.y)) ParkEnemy(r);
  }
}

void DrawPattern(PatternKind kind) {
  const PatternShape& s = kPatternKinds[kind];
  // Each call advances a destroyed record's explosion by one cell, so explosion length counts draw
  // calls.
  DrawEnemyTable(s.table, kPatternCount, *s.explosion);
}

void MarkPattern(PatternKind kind, int record) {
  const PatternShape& s = kPatternKinds[kind];
  // BOM plays only for Zak12D, and only after an in-table index. It plays on every such call, even
  // for a record already marked or parked.
  if (MarkEnemy(s.table, kPatternCount, record) && s.markPlaysBom) qvSound::PlaySe(BOM, -1);
}

}  // namespace

// Each entry point only selects its row of kPatternKinds.
void RunZak12ASpawnTimer() { RunSpawnTimer(kZak12A); }
void RunZak12BSpawnTimer() { RunSpawnTimer(kZak12B); }
void RunZak12CSpawnTimer() { RunSpawnTimer(kZak12C); }
void RunZak12DSpawnTimer() { RunSpawnTimer(kZak12D); }
void RunZak4ASpawnTimer() { RunSpawnTimer(kZak4A); }
void RunZak4BSpawnTimer() { RunSpawnTimer(kZak4B); }
void RunZak4CSpawnTimer() { RunSpawnTimer(kZak4C); }
void RunZak4DSpawnTimer() { RunSpawnTimer(kZak4D); }

void SpawnZak12A(int record) { SpawnPattern(kZak12A, record); }
void SpawnZak12B(int record) { SpawnPattern(kZak12B, record); }
void SpawnZak12C(int record) { SpawnPattern(kZak12C, record); }
void SpawnZak12D(int record) { SpawnPattern(kZak12D, record); }
void SpawnZak4A(int record) { SpawnPattern(kZak4A, record); }
void SpawnZak4B(int record) { SpawnPattern(kZak4B, record); }
void SpawnZak4C(int record) { SpawnPattern(kZak4C, record); }
void SpawnZak4D(int record) { SpawnPattern(kZak4D, record); }

void MoveZak12A() { MovePattern(kZak12A); }
void MoveZak12B() { MovePattern(kZak12B); }
void MoveZak12C() { MovePattern(kZak12C); }
void MoveZak12D() { MovePattern(kZak12D); }
void MoveZak4A() { MovePattern(kZak4A); }
void MoveZak4B() { MovePattern(kZak4B); }
void MoveZak4C() { MovePattern(kZak4C); }
void MoveZak4D() { MovePattern(kZak4D); }

void DrawZak12A() { DrawPattern(kZak12A); }
void DrawZak12B() { DrawPattern(kZak12B); }
void DrawZak12C() { DrawPattern(kZak12C); }
void DrawZak12D() { DrawPattern(kZak12D); }
void DrawZak4A() { DrawPattern(kZak4A); }
void DrawZak4B() { DrawPattern(kZak4B); }
void DrawZak4C() { DrawPattern(kZak4C); }
void DrawZak4D() { DrawPattern(kZak4D); }

// The mark and the park happen in different calls. The mover keeps stepping a marked record, and
// the draw parks it after four explosion cycles of eight cells.
void MarkDestroyedZak12A(int record) { MarkPattern(kZak12A, record); }
void MarkDestroyedZak12B(int record) { MarkPattern(kZak12B, record); }
void MarkDestroyedZak12C(int record) { MarkPattern(kZak12C, record); }
void MarkDestroyedZak12D(int record) { MarkPattern(kZak12D, record); }
void MarkDestroyedZak4A(int record) { MarkPattern(kZak4A, record); }
void MarkDestroyedZak4B(int record) { MarkPattern(kZak4B, record); }
void MarkDestroyedZak4C(int record) { MarkPattern(kZak4C, record); }
void MarkDestroyedZak4D(int record) { MarkPattern(kZak4D, record); }
