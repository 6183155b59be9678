/*
 * Checks what the wave and pattern movers leave in a record after one or more calls: position,
 * velocity, the phase clock motionTimer and the recorded fire calls. Each test places a record
 * with the EnemyTest fixture's helpers, calls the mover and compares the result. Wave cases cover
 * motion over three steps of dt, steering toward GameState.playerY, and parking at x -500, y 2550
 * once a record is strictly beyond its kind's limits. Pattern cases start motionTimer one step
 * before a phase, then check the velocity and fire calls that phase gives, the inclusive phase
 * bounds, the restart of the clock after 101, and the limits under each screen profile. Some tests
 * set dt or the profile themselves because their numbers depend on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "enemies/enemy_fixture.h"
#include "engine/engine_state.h"
#include "game/flow/game_state.h"

namespace {

// ---- wave movers ----

struct WaveStepCase {
  const char* name;
  const char* kind;
  float x, y, vx, vy;
  // The height that Zak1B and Zak2B steer toward; the kinds that do not steer get 0.
  float playerY;
  // after three steps of 1/60 s
  float wantX, wantY, wantVy;
};
void PrintTo(const WaveStepCase& c, std::ostream* os) { *os << c.name; }

// x falls by vx * dt and y rises by vy * dt each step. For example, Zak1A from 300 with vx 120
// goes to 300 - 3 * 2 = 294, and Zak7A from 110 with vy -6 goes to 109.7. Zak3B stays at x 640
// even with vx 999.
const WaveStepCase kWaveSteps[] = {
    // Zak1A flies straight left; it has no vertical motion at all.
    {"Zak1AStraightLeft", "Zak1A", 300, 200, 120, 30, 0, 294, 200, 30},
    // The first step drifts at the spawn vy, then steering takes over.
    {"Zak1BClimbsToAShipAbove", "Zak1B", 400, 200, 180, 6, 100, 391, 200.1f - 2 * 50.0f / 60, -50},
    {"Zak2BSinksToAShipBelow", "Zak2B", 400, 200, 240, 0, 300, 388, 200 + 2 * 55.0f / 60, 55},
    {"Zak1BLevelWithTheShipKeepsItsSpeed", "Zak1B", 400, 200, 180, 0, 200, 391, 200, 0},
    {"Zak3BOnlySinks", "Zak3B", 640, 100, 999, 6, 0, 640, 100.3f, 6},
    {"Zak7ADrifts", "Zak7A", 500, 110, 60, -6, 0, 497, 109.7f, -6},
    {"Zak7BDrifts", "Zak7B", 500, 310, 60, 9, 0, 497, 310.45f, 9},
};

class WaveStep : public EnemyTest, public ::testing::WithParamInterface<WaveStepCase> {};

TEST_P(WaveStep, ThreeStepsOfOneSixtieth) {
  const WaveStepCase& c = GetParam();
  const WaveKindRef& kind = Wave(c.kind);
  // Set before the moves, because the steering kinds read it on every call.
  GameState.playerY = c.playerY;
  PlaceWave(kind.table[0], c.x, c.y, c.vx, c.vy);
  for (int i = 0; i < 3; ++i) kind.move();
  const WaveEnemy& r = kind.table[0];
  EXPECT_FLOAT_EQ(r.x, c.wantX);
  EXPECT_FLOAT_EQ(r.y, c.wantY);
  // vy is compared exactly: steering sets -50 toward a ship above and 55 toward one below. vx must
  // stay as it was placed.
  EXPECT_EQ(r.vy, c.wantVy);
  EXPECT_EQ(r.vx, c.vx);
  // None of these paths crosses a limit, so the record stays in play.
  EXPECT_EQ(r.active, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WaveStep, ::testing::ValuesIn(kWaveSteps),
                         [](const auto& info) { return std::string(info.param.name); });

// The stages call some movers twice (or three times) per frame: each call is
// a whole step, so the kind covers that many times the distance.
struct TwiceCase {
  const char* kind;
  float vx, vy;
};
void PrintTo(const TwiceCase& c, std::ostream* os) { *os << c.kind; }

class MovedTwice : public EnemyTest, public ::testing::WithParamInterface<TwiceCase> {};

TEST_P(MovedTwice, CoversTwiceTheDistanceOfOneCall) {
  const WaveKindRef& kind = Wave(GetParam().kind);
  const float x0 = 400.0f, y0 = 150.0f;
  GameState.playerY = y0;  // the steering kinds hold their height
  PlaceWave(kind.table[0], x0, y0, GetParam().vx, GetParam().vy);
  kind.move();
  // Movement of a single call from a fresh placement.
  const float dx1 = kind.table[0].x - x0, dy1 = kind.table[0].y - y0;
  // Placing the record again resets it, so the two calls below start from the same state.
  PlaceWave(kind.table[0], x0, y0, GetParam().vx, GetParam().vy);
  kind.move();
  kind.move();
  EXPECT_FLOAT_EQ(kind.table[0].x - x0, 2 * dx1);
  EXPECT_FLOAT_EQ(kind.table[0].y - y0, 2 * dy1);
  // Keeps a kind that does not move at all from passing the doubling check trivially.
  EXPECT_NE(dx1 + dy1, 0.0f);
}

// Zak3B gets only a vy because it keeps its x whatever its vx.
INSTANTIATE_TEST_SUITE_P(Kinds, MovedTwice,
                         ::testing::Values(TwiceCase{"Zak1A", 150, 0}, TwiceCase{"Zak2B", 230, 0},
                                           TwiceCase{"Zak3B", 0, 7}, TwiceCase{"Zak7A", 90, -8}),
                         ByKind());

TEST_F(EnemyTest, Zak1ACrossingItsLimitOnTheFirstCallIsParkedBeforeTheSecond) {
  // One call takes x from -59.5 to -61.5, past Zak1A's limit of -60 (see kWaveLimits).
  PlaceWave(Zak1ATable[0], -59.5f, 200.0f, 120.0f, 0.0f);
  MoveZak1A();
  EXPECT_EQ(Zak1ATable[0].active, 0);
  EXPECT_EQ(Zak1ATable[0].x, -500.0f);
  EXPECT_EQ(Zak1ATable[0].y, 2550.0f);
  MoveZak1A();  // a parked record is parked again: nothing changes
  EXPECT_EQ(Zak1ATable[0].x, -500.0f);
  EXPECT_EQ(Zak1ATable[0].y, 2550.0f);
  // Parking leaves vx as it was.
  EXPECT_EQ(Zak1ATable[0].vx, 120.0f);
}

// Limits are tested on every record, in play or not, strictly beyond the edge.
struct LimitCase {
  const char* kind;
  int profile;
  float x, y;
  // True when the move must leave the record at -500, 2550; false when x and y must stay as
  // placed.
  bool parked;
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.kind; }

// Zak1A and Zak2B park left of -60, Zak7B left of -80 and Zak3B below 480. A coordinate such as y
// 5000 for Zak1A or x -900 for Zak3B crosses no limit of that kind and is left alone.
const LimitCase kWaveLimits[] = {
    {"Zak1A", kProfile640x480, -60.0f, 100.0f, false}, {"Zak1A", kProfile640x480, -60.5f, 100.0f, true},
    {"Zak1A", kProfile640x480, 100.0f, 5000.0f, false}, {"Zak2B", kProfile640x480, -60.5f, 100.0f, true},
    {"Zak7B", kProfile640x480, -80.0f, 100.0f, false}, {"Zak7B", kProfile640x480, -80.5f, 100.0f, true},
    {"Zak3B", kProfile640x480, 640.0f, 480.0f, false}, {"Zak3B", kProfile640x480, 640.0f, 480.5f, true},
    {"Zak3B", kProfile640x300, 640.0f, 470.0f, false},  // 480 in every profile
    {"Zak3B", kProfile640x480, -900.0f, 100.0f, false},
};

// ---- pattern movers ----

struct PhaseCase {
  const char* kind;
  // Clock units per second: each move adds rate * dt to motionTimer.
  float rate;
  // The velocity each phase assigns. The phases hold clocks 0-10, 11-20, 21-30, 31-40 and 41-100,
  // and a value between them, such as 10.5, is in no phase.
  float vx[5];
  float vy[5];
  // The starter a phase calls with the record's index on every move that lands in it; an empty
  // string means none.
  const char* fire[5];
};
void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.kind; }

// The B kinds negate the vx of the A kinds. Zak12C and Zak12D negate Zak12A's vy, and Zak4C and
// Zak4D do the same to Zak4A's vy, apart from their -400 first phase.
const PhaseCase kPhases[] = {
    {"Zak12A", 30, {220, 220, 220, 220, 0}, {0, 110, 210, 310, 410}, {"", "FireZak12AimedA", "", "", ""}},
    {"Zak12B", 25, {-220, -220, -220, -220, 0}, {0, 110, 210, 310, 410}, {"", "FireZak12AimedB", "", "", ""}},
    {"Zak12C", 30, {220, 220, 220, 220, 0}, {0, -110, -210, -310, -410}, {"", "", "", "", ""}},
    {"Zak12D", 30, {-220, -220, -220, -220, 0}, {0, -110, -210, -310, -410}, {"", "", "", "", ""}},
    {"Zak4A", 40, {0, 110, 210, 310, 180}, {220, 220, 220, 220, 0},
     {"FireZak4FirstVolleyA", "FireZak4SecondVolleyA", "", "", ""}},
    {"Zak4B", 25, {0, -110, -210, -310, -180}, {220, 220, 220, 220, 0},
     {"FireZak4FirstVolleyB", "FireZak4SecondVolleyB", "", "", ""}},
    {"Zak4C", 25, {0, 110, 210, 310, 180}, {-400, -220, -220, -220, 0}, {"", "", "", "", ""}},
    {"Zak4D", 25, {0, -110, -210, -310, -180}, {-400, -220, -220, -220, 0}, {"", "", "", "", ""}},
};

// A clock well inside each phase, reached by one step of 1/60 s.
constexpr float kPhaseMiddle[5] = {5, 15, 25, 35, 70};

class PatternPhases : public EnemyTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(PatternPhases, EachPhaseSetsItsVelocityAndFiresOnEveryStep) {
  const PhaseCase& c = GetParam();
  const PatternKindRef& kind = Pattern(c.kind);
  // A record other than 0, so the fire calls show that they carry the index.
  const int k = 2;
  for (int p = 0; p < 5; ++p) {
    SCOPED_TRACE(testing::Message() << "phase " << p);
    ClearRecords();
    // Last step's velocity (30, -12) moves the record before the new phase applies.
    PlacePattern(kind.table[k], 200.0f, 200.0f, kPhaseMiddle[p] - c.rate * dt, 30.0f, -12.0f);
    kind.move();
    kind.move();
    const TimedWaveEnemy& r = kind.table[k];
    // The clock goes from one step before the middle, to the middle, to one step past it. For
    // Zak12A in phase 1: 14.5, 15, 15.5, all inside 11-20, so both moves fall in the phase.
    EXPECT_NEAR(r.motionTimer, kPhaseMiddle[p] + c.rate * dt, 1e-4);
    EXPECT_EQ(r.vx, c.vx[p]);
    EXPECT_EQ(r.vy, c.vy[p]);
    EXPECT_FLOAT_EQ(r.x, 200.0f + 30.0f * dt + c.vx[p] * dt);
    EXPECT_FLOAT_EQ(r.y, 200.0f - 12.0f * dt + c.vy[p] * dt);
    std::vector<FireCall> want;
    // One fire call per move, both with index k.
    if (*c.fire[p]) want.assign(2, FireCall{c.fire[p], k});
    EXPECT_EQ(FireCalls(), want);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PatternPhases, ::testing::ValuesIn(kPhases),
                         ByKind());

TEST_F(EnemyTest, ClockInAGapBetweenPhasesKeepsTheVelocity) {
  // Each t lies in a gap: 10.5 between phases 0 and 1, and 100.5 after phase 4 ends. No phase
  // assigns a velocity and nothing fires, even at 20.5 next to Zak12A's firing phase 1.
  for (float t : {10.5f, 20.5f, 30.5f, 40.5f, 100.5f}) {
    PlacePattern(Zak12ATable[0], 200.0f, 200.0f, t - 30.0f * dt, 33.0f, 44.0f);
    MoveZak12A();
    EXPECT_EQ(Zak12ATable[0].vx, 33.0f) << t;
    EXPECT_EQ(Zak12ATable[0].vy, 44.0f) << t;
  }
  EXPECT_TRUE(FireCalls().empty());
}

// The phase bounds are inclusive: a clock of exactly 10 is still phase 0 and
// exactly 11 already phase 1. dt is 1/16 s here, so the clock lands exactly.
TEST_F(EnemyTest, PhaseBoundsAreInclusive) {
  struct Bound {
    float t;
    float vy;  // Zak12A's vy in the phase that holds t
  };
  dt = 0.0625f;
  for (Bound b : {Bound{0, 0}, Bound{10, 0}, Bound{11, 110}, Bound{20, 110}, Bound{21, 210}, Bound{30, 210},
                  Bound{31, 310}, Bound{40, 310}, Bound{41, 410}, Bound{100, 410}}) {
    PlacePattern(Zak12ATable[0], 200.0f, 200.0f, b.t - 30.0f * dt, 1.0f, -1.0f);
    MoveZak12A();
    ASSERT_EQ(Zak12ATable[0].motionTimer, b.t);
    EXPECT_EQ(Zak12ATable[0].vy, b.vy) << b.t;
  }
  // A clock of 101 is past the last phase, so the move starts the clock over at 0.
  PlacePattern(Zak12ATable[0], 200.0f, 200.0f, 101.0f - 30.0f * dt, 0.0f, 410.0f);
  MoveZak12A();
  EXPECT_EQ(Zak12ATable[0].motionTimer, 0.0f);
}

TEST_F(EnemyTest, ClockPast101KeepsPhaseFourForThatStepAndStartsOver) {
  // 100.9 + 40/60 passes 101, so the clock returns to 0 and phase 4's (180, 0) is kept without
  // firing. The next move brings the clock to 40/60, which is in phase 0, so it takes (0, 220) and
  // fires the first volley.
  PlacePattern(Zak4ATable[0], 300.0f, 200.0f, 100.9f, 180.0f, 0.0f);
  MoveZak4A();
  EXPECT_EQ(Zak4ATable[0].motionTimer, 0.0f);
  EXPECT_EQ(Zak4ATable[0].vx, 180.0f);
  EXPECT_EQ(Zak4ATable[0].vy, 0.0f);
  EXPECT_TRUE(FireCalls().empty());
  MoveZak4A();
  EXPECT_EQ(Zak4ATable[0].vx, 0.0f);
  EXPECT_EQ(Zak4ATable[0].vy, 220.0f);
  EXPECT_EQ(FireCalls(), (std::vector<FireCall>{{"FireZak4FirstVolleyA", 0}}));
}

TEST_F(EnemyTest, LongFrameSteppingOverAWholePhaseNeverTakesIt) {
  PlacePattern(Zak12ATable[1], 200.0f, 200.0f, 9.0f, 220.0f, 0.0f);
  dt = 13.0f / 30.0f;  // the clock jumps from 9 to 22
  MoveZak12A();
  // Only the phase that holds the clock after the move counts. 22 is in phase 2, so vy becomes 210
  // and phase 1's aimed shot is skipped.
  EXPECT_EQ(Zak12ATable[1].vy, 210.0f);
  EXPECT_TRUE(FireCalls().empty());
}

TEST_F(EnemyTest, PatternRecordOutOfPlayNeitherMovesNorFires) {
  PlacePattern(Zak12BTable[0], 300.0f, 200.0f, 14.0f, -220.0f, 110.0f);
  // With active 0 both motion and the clock stop; compare the next test, where destroyed alone
  // stops neither.
  Zak12BTable[0].active = 0;
  MoveZak12B();
  EXPECT_EQ(Zak12BTable[0].x, 300.0f);
  EXPECT_EQ(Zak12BTable[0].motionTimer, 14.0f);
  EXPECT_TRUE(FireCalls().empty());
}

TEST_F(EnemyTest, ExplodingPatternRecordFliesOnAndFires) {
  PlacePattern(Zak12ATable[3], 200.0f, 200.0f, 14.0f, 220.0f, 110.0f);
  // active stays 1, so the clock moves from 14 into phase 1, which fires for this record.
  Zak12ATable[3].destroyed = 1;
  MoveZak12A();
  EXPECT_GT(Zak12ATable[3].x, 200.0f);
  EXPECT_EQ(FireCalls(), (std::vector<FireCall>{{"FireZak12AimedA", 3}}));
}

// The right and lower limits follow the profile. Zak12A parks past x 640 and y 480 in 640x480,
// past y 390 in 640x300, and past x 800 in 800x600. Zak12B and Zak12D park left of -140, Zak12C
// and Zak12D above -100, Zak4A left of -90 and Zak4B above -70.
const LimitCase kPatternLimits[] = {  // (with the wave kinds' cases above)
    {"Zak12A", kProfile640x480, 640.0f, 480.0f, false}, {"Zak12A", kProfile640x480, 640.5f, 200.0f, true},
    {"Zak12A", kProfile640x480, 200.0f, 480.5f, true},  {"Zak12A", kProfile640x300, 200.0f, 390.5f, true},
    {"Zak12A", kProfile640x300, 200.0f, 390.0f, false}, {"Zak12A", kProfile800x600, 800.0f, 540.0f, false},
    {"Zak12A", kProfile800x600, 800.5f, 200.0f, true},  {"Zak12A", kProfile640x480, -900.0f, -900.0f, false},
    {"Zak12B", kProfile640x480, -140.0f, 480.0f, false}, {"Zak12B", kProfile640x480, -140.5f, 200.0f, true},
    {"Zak12B", kProfile640x480, 900.0f, 480.5f, true},  {"Zak12C", kProfile640x480, 200.0f, -100.0f, false},
    {"Zak12C", kProfile640x480, 200.0f, -100.5f, true}, {"Zak12C", kProfile640x480, 640.5f, 200.0f, true},
    {"Zak12C", kProfile640x480, 200.0f, 900.0f, false}, {"Zak12D", kProfile640x480, -140.5f, 200.0f, true},
    {"Zak12D", kProfile640x480, 200.0f, -100.5f, true}, {"Zak12D", kProfile640x480, 900.0f, 900.0f, false},
    {"Zak4A", kProfile640x480, -90.0f, -70.0f, false},  {"Zak4A", kProfile640x480, -90.5f, 200.0f, true},
    {"Zak4B", kProfile640x480, 200.0f, -70.5f, true},   {"Zak4C", kProfile640x480, 640.5f, 200.0f, true},
    {"Zak4D", kProfile640x480, 640.0f, 480.0f, false},  {"Zak4D", kProfile640x480, 200.0f, 480.5f, true},
    {"Zak4D", kProfile800x300, 800.0f, 390.0f, false},  {"Zak4D", kProfile800x300, 200.0f, 390.5f, true},
};

class Limit : public EnemyTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(Limit, ParksARecordBeyondItsLimits) {
  const LimitCase& c = GetParam();
  SetTestProfile(c.profile);
  // Record 1 is used, so the record at index 0 is not the only one a mover checks.
  PlaceRecord(c.kind, 1, c.x, c.y);
  RecordOf(c.kind, 1).active = 0;  // no motion: only the limit test acts
  MoveKind(c.kind);
  EXPECT_EQ(RecordOf(c.kind, 1).x, c.parked ? -500.0f : c.x);
  EXPECT_EQ(RecordOf(c.kind, 1).y, c.parked ? 2550.0f : c.y);
}

// Names join the kind and the case index, because one kind has several cases and gtest needs
// unique names.
const auto LimitName = [](const auto& info) { return std::string(info.param.kind) + "_" + std::to_string(info.index); };
INSTANTIATE_TEST_SUITE_P(WaveKinds, Limit, ::testing::ValuesIn(kWaveLimits), LimitName);
INSTANTIATE_TEST_SUITE_P(PatternKinds, Limit, ::testing::ValuesIn(kPatternLimits), LimitName);

// Zak4C and Zak4D enter at y 480 in every profile: below the windowed band's
// lower limit (390), so their first move parks them there.
struct RiseCase {
  int profile;
  bool seen;
};
void PrintTo(const RiseCase& c, std::ostream* os) { *os << c.profile; }

class Zak4CEntry : public EnemyTest, public ::testing::WithParamInterface<RiseCase> {};

TEST_P(Zak4CEntry, FirstMoveFromBelowTheBand) {
  SetTestProfile(GetParam().profile);
  SpawnZak4C(0);
  SpawnZak4D(0);
  MoveZak4C();
  MoveZak4D();
  // In the windowed profiles the first move parks both records, so active drops to 0.
  EXPECT_EQ(Zak4CTable[0].active, GetParam().seen ? 1 : 0);
  EXPECT_EQ(Zak4DTable[0].active, GetParam().seen ? 1 : 0);
  if (GetParam().seen) {
    EXPECT_EQ(Zak4CTable[0].vy, -400.0f);  // first phase straight up
    EXPECT_EQ(Zak4CTable[0].y, 480.0f);    // entered with zero velocity
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, Zak4CEntry,
                         ::testing::Values(RiseCase{kProfile640x480, true}, RiseCase{kProfile800x600, true},
                                           RiseCase{kProfile640x300, false}, RiseCase{kProfile800x300, false}),
                         [](const auto& info) { return ProfileName(info.param.profile); });

// The whole flight of one Zak12A at 60 frames per second: in from the left at
// height 100, bent down in three steps, out below the band near x 160.
TEST_F(EnemyTest, Zak12AFallsOutBelowTheBandAfterAboutTwoSeconds) {
  SpawnZak12A(0);
  int frames = 0;
  float lastX = 0.0f;
  // The 1000-frame cap ends the loop even if the record never leaves play.
  while (Zak12ATable[0].active == 1 && frames < 1000) {
    lastX = Zak12ATable[0].x;
    MoveZak12A();
    ++frames;
  }
  // 108 frames at 60 per second; lastX is the x from the last frame the record was still in play.
  EXPECT_NEAR(frames, 108, 6);  // about 1.8 s
  EXPECT_NEAR(lastX, 160.0f, 15.0f);
}

}  // namespace
