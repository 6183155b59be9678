// Bullets, missiles, bursts, fans and spirals: motion by px/s, the limits of
// every table in every profile, the bomb, the float ship box and the draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/profile.h"
#include "game/enemies/projectile_float.h"
#include "game/enemies/projectile_records.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "shots/shots_fixture.h"
#include "support/test_profile.h"

namespace {

using Fn = void (*)();

// One record of any float table, seen through its common fields.
struct ShotRef {
  float* x;
  float* y;
  int* active;
  int* frame;
  float* angle;  // null for the drift shots
  float* speed;
};
// This works for each table whose records have x, y, active, frame, angle and speed fields.
template <class Shot>
ShotRef Ref(Shot& s) {
  return {&s.x, &s.y, &s.active, &s.frame, &s.angle, &s.speed};
}
// Drift shots carry velocity fields instead, so angle and speed are null and Launch leaves their
// motion as it was.
ShotRef Ref(DriftShot& s) { return {&s.x, &s.y, &s.active, &s.frame, nullptr, nullptr}; }

// Puts a shot in flight at (x, y); an angle shot flies at `angle`, `speed`.
void Launch(const ShotRef& r, float x, float y, float angle = 0.0f, float speed = 0.0f) {
  *r.x = x;
  *r.y = y;
  *r.active = 1;
  // Drift shots skip this step. A test that needs them to move sets their vx and vy itself, as the
  // burst test does.
  if (r.angle) {
    *r.angle = angle;
    *r.speed = speed;
  }
}

enum class Shape { Angle, Spiral, Burst, Fan };
constexpr float kNone = -1e9f;  // no such limit

struct FloatTable {
  const char* name;
  Fn move, draw;
  ShotRef (*record)(int);  // record i in index order
  Shape shape;
  float left, top;  // top kNone: no top limit
  bool hasRight, hasBottom;
  // These are the offsets of the shot's corner from the ship's corner, inclusive, at which the
  // shot hits the ship. For example, the Val1624 tables hit for dx 14..30 and dy 24..30.
  int dxMin, dxMax, dyMin, dyMax;
};

#define QV_REF(table) [](int i) { return Ref(table[i]); }
// Burst tables hold groups of kBurstShots. Flat index i is shot i % kBurstShots of group i /
// kBurstShots, so record(0) is shot 0 of group 0.
#define QV_BURST_REF(table) [](int i) { return Ref(table[i / kBurstShots].shots[i % kBurstShots]); }
// Pastes the table name into its Move and Draw functions to fill the move and draw fields.
#define QV_PAIR(table) Move##table, Draw##table

// Fans bound only the left side. Bursts have no top or right limit. Miso1Missiles reaches left to
// -280 before it is retired.
const FloatTable kTables[] = {
    {"Blz0Shots", QV_PAIR(Blz0Shots), QV_BURST_REF(Blz0Shots), Shape::Burst, -30, kNone, false, true, 0, 30, 10, 30},
    {"Blz01Shots", QV_PAIR(Blz01Shots), QV_BURST_REF(Blz01Shots), Shape::Burst, -30, kNone, false, true, 0, 30, 10, 30},
    {"Val11ShotsA", QV_PAIR(Val11ShotsA), QV_REF(Val11ShotsA), Shape::Angle, -16, -16, true, true, 14, 30, 24, 30},
    {"Val11ShotsB", QV_PAIR(Val11ShotsB), QV_REF(Val11ShotsB), Shape::Angle, -16, -16, true, true, 14, 30, 24, 30},
    {"Val1624ShotsA", QV_PAIR(Val1624ShotsA), QV_REF(Val1624ShotsA), Shape::Angle, -16, -16, true, true, 14, 30, 24, 30},
    {"Val1624ShotsD", QV_PAIR(Val1624ShotsD), QV_REF(Val1624ShotsD), Shape::Angle, -16, -16, true, true, 14, 30, 24, 30},
    {"Val1624ShotsE", QV_PAIR(Val1624ShotsE), QV_REF(Val1624ShotsE), Shape::Angle, -16, -16, true, true, 14, 30, 24, 30},
    {"Val1624ShotsF", QV_PAIR(Val1624ShotsF), QV_REF(Val1624ShotsF), Shape::Angle, -16, -16, true, true, 14, 30, 24, 30},
    {"Val1624ShotsG", QV_PAIR(Val1624ShotsG), QV_REF(Val1624ShotsG), Shape::Angle, -16, -16, true, true, 14, 30, 24, 30},
    {"Val2024ShotsA", QV_PAIR(Val2024ShotsA), QV_REF(Val2024ShotsA), Shape::Angle, -20, -20, true, true, 10, 30, 20, 30},
    {"Val2024ShotsB", QV_PAIR(Val2024ShotsB), QV_REF(Val2024ShotsB), Shape::Angle, -20, -20, true, true, 10, 30, 20, 30},
    {"Val2024ShotsC", QV_PAIR(Val2024ShotsC), QV_REF(Val2024ShotsC), Shape::Angle, -20, -20, true, true, 10, 30, 20, 30},
    {"Val2024ShotsD", QV_PAIR(Val2024ShotsD), QV_REF(Val2024ShotsD), Shape::Angle, -20, -20, true, true, 10, 30, 20, 30},
    {"Val2024ShotsK", QV_PAIR(Val2024ShotsK), QV_REF(Val2024ShotsK), Shape::Angle, -20, -20, true, true, 10, 30, 20, 30},
    {"Val2024ShotsL", QV_PAIR(Val2024ShotsL), QV_REF(Val2024ShotsL), Shape::Angle, -20, -20, true, true, 10, 30, 20, 30},
    {"Val2024ShotsM", QV_PAIR(Val2024ShotsM), QV_REF(Val2024ShotsM), Shape::Angle, -20, -20, true, true, 10, 30, 20, 30},
    {"Val2024ShotsN", QV_PAIR(Val2024ShotsN), QV_REF(Val2024ShotsN), Shape::Angle, -20, -20, true, true, 10, 30, 20, 30},
    {"Miso1Missiles", QV_PAIR(Miso1Missiles), QV_REF(Miso1Missiles), Shape::Angle, -280, -20, true, true, -30, 30, -30, 30},
    {"Blw21ShotsA", QV_PAIR(Blw21ShotsA), QV_REF(Blw21ShotsA), Shape::Spiral, -60, -60, true, true, -30, 30, -20, 30},
    {"Blw21ShotsB", QV_PAIR(Blw21ShotsB), QV_REF(Blw21ShotsB), Shape::Spiral, -60, -60, true, true, -30, 30, -20, 30},
    {"Val2024ShotsF", QV_PAIR(Val2024ShotsF), QV_REF(Val2024ShotsF), Shape::Fan, -20, kNone, false, false, 10, 30, 20, 30},
    {"Val2024ShotsG", QV_PAIR(Val2024ShotsG), QV_REF(Val2024ShotsG), Shape::Fan, -20, kNone, false, false, 10, 30, 20, 30},
    {"Val2024ShotsH", QV_PAIR(Val2024ShotsH), QV_REF(Val2024ShotsH), Shape::Fan, -20, kNone, false, false, 10, 30, 20, 30},
    {"Val2024ShotsI", QV_PAIR(Val2024ShotsI), QV_REF(Val2024ShotsI), Shape::Fan, -20, kNone, false, false, 10, 30, 20, 30},
    {"Val2024ShotsJ", QV_PAIR(Val2024ShotsJ), QV_REF(Val2024ShotsJ), Shape::Fan, -20, kNone, false, false, 10, 30, 20, 30},
};

// Retiring clears active and moves the record to (-500, 2550). Checking all three catches a shot
// that is only switched off.
bool Parked(const ShotRef& r) { return *r.active == 0 && *r.x == -500.0f && *r.y == 2550.0f; }

// ---- limits, per profile ----

class FloatLimits : public ShotsTest, public ::testing::WithParamInterface<int> {};

// Every limit is strict and compares the top-left corner; right and bottom
// follow the profile, left and top do not. A table without a limit on a
// side keeps a shot however far it goes that way.
TEST_P(FloatLimits, EveryTableRetiresPastItsOwnLimitsOnly) {
  SetTestProfile(GetParam());
  dt = 0.0f;  // nothing moves: only the limits act
  const float right = static_cast<float>(rightEdge());
  const float bottom = static_cast<float>(bottomLimit());
  struct Probe {
    float x, y;
    bool retired;
  };
  for (const FloatTable& t : kTables) {
    // For each side, one probe sits right on the limit and must stay, and one sits 0.01 past it
    // and goes only if the table has that limit. For a missing right or bottom limit, the kept
    // probe sits at 5000 to show nothing bounds that way.
    const std::vector<Probe> probes = {
        {t.left, 200.0f, false},
        {t.left - 0.01f, 200.0f, true},
        {100.0f, t.top == kNone ? -5000.0f : t.top, false},
        {100.0f, t.top - 0.01f, t.top != kNone},
        {t.hasRight ? right : 5000.0f, 200.0f, false},
        {right + 0.01f, 200.0f, t.hasRight},
        {100.0f, t.hasBottom ? bottom : 5000.0f, false},
        {100.0f, bottom + 0.01f, t.hasBottom},
    };
    for (const Probe& p : probes) {
      // Record 0 is relaunched for every probe, so an earlier retirement does not carry into the
      // next probe.
      const ShotRef r = t.record(0);
      Launch(r, p.x, p.y);
      t.move();
      EXPECT_EQ(Parked(r), p.retired) << t.name << " at (" << p.x << ", " << p.y << ")";
      if (!p.retired) {
        // With dt zero, a kept shot's x must be exactly where it was put.
        EXPECT_EQ(*r.x, p.x) << t.name;
      }
    }
  }
}

// Right and bottom change between these profiles. Left and top are fixed and must not follow the
// profile.
INSTANTIATE_TEST_SUITE_P(Profiles, FloatLimits,
                         ::testing::Values(kProfile640x480, kProfile800x600, kProfile640x300, kProfile800x300),
                         [](const auto& info) { return ProfileName(info.param); });

// ---- the bomb ----

TEST_F(ShotsTest, ABombRetiresEveryFloatShotBeforeItIsDrawn) {
  // bombActive stays 1 for the whole test, so every move call runs as during a bomb.
  GameState.bombActive = 1;
  for (const FloatTable& t : kTables) {
    Blits().clear();
    const ShotRef r = t.record(0);
    Launch(r, 200.0f, 200.0f, 0.0f, 100.0f);  // started during the bomb
    t.move();
    t.draw();
    EXPECT_TRUE(Parked(r)) << t.name;
    // This checks VisibleBlits rather than Blits, since some tables also blit parked records off
    // screen.
    EXPECT_TRUE(VisibleBlits().empty()) << t.name;
    Launch(r, 200.0f, 200.0f, 0.0f, 100.0f);
    t.move();  // and for as long as the bomb runs
    EXPECT_TRUE(Parked(r)) << t.name;
  }
}

// ---- the ship box ----

TEST_F(ShotsTest, EveryFloatTableHitsOnItsBoxBoundsAndNotBeyond) {
  // Nothing moves, so only the hit test decides the outcome.
  dt = 0.0f;
  struct Offset {
    float dx, dy;
    bool hits;
  };
  for (const FloatTable& t : kTables) {
    const float x0 = static_cast<float>(t.dxMin), x1 = static_cast<float>(t.dxMax);
    const float y0 = static_cast<float>(t.dyMin), y1 = static_cast<float>(t.dyMax);
    // The four corners of each box hit. Going 0.25 px past the left, right, top or bottom edge
    // misses, so the bounds are inclusive and exact.
    const Offset offsets[] = {
        {x0, y0, true}, {x1, y1, true}, {x0, y1, true}, {x1, y0, true},
        {x0 - 0.25f, y0, false}, {x1 + 0.25f, y1, false}, {x0, y0 - 0.25f, false}, {x1, y1 + 0.25f, false},
    };
    for (const Offset& o : offsets) {
      // A hit sets playerAlive to 0, so it is reset before each offset.
      GameState.playerAlive = 1;
      GameState.playerX = 300.5f;  // float differences: no truncation
      GameState.playerY = 200.5f;
      const ShotRef r = t.record(0);
      Launch(r, 300.5f + o.dx, 200.5f + o.dy);
      t.move();
      EXPECT_EQ(GameState.playerAlive, o.hits ? 0 : 1) << t.name << " dx " << o.dx << " dy " << o.dy;
      // Val2024ShotsK is the one table here expected to retire its shot on a hit. Every other
      // table's shot stays active.
      const bool retiresOnHit = std::string(t.name) == "Val2024ShotsK";
      EXPECT_EQ(*r.active, o.hits && retiresOnHit ? 0 : 1) << t.name;
    }
  }
}

TEST_F(ShotsTest, OnlyTheFirstTableShotThatHitsIsRetiredAndLaterTablesTestNothing) {
  dt = 0.0f;
  // Two K shots sit on one spot. Only the first in index order is retired, because the second is
  // tested after the ship is already down.
  Launch(Ref(Val2024ShotsK[2]), 320.0f, 225.0f);
  Launch(Ref(Val2024ShotsK[5]), 320.0f, 225.0f);
  MoveVal2024ShotsK();
  EXPECT_EQ(GameState.playerAlive, 0);
  EXPECT_TRUE(Parked(Ref(Val2024ShotsK[2])));
  EXPECT_EQ(Val2024ShotsK[5].active, 1) << "the ship was already hit";

  // A hit in an earlier table: K's shot is moved but neither tests nor goes.
  GameState.playerAlive = 1;
  dt = 0.25f;
  // Val2024ShotsA's shot downs the ship in its own move call.
  Launch(Ref(Val2024ShotsA[0]), 315.0f, 225.0f);
  // 0.25 s at 80 px/s moves K's shot 20 px to (320, 225), the spot that hit in the first half. It
  // still stays active because the ship is already hit.
  Launch(Ref(Val2024ShotsK[5]), 300.0f, 225.0f, 0.0f, 80.0f);
  MoveVal2024ShotsA();
  MoveVal2024ShotsK();
  EXPECT_EQ(GameState.playerAlive, 0);
  EXPECT_EQ(Val2024ShotsK[5].active, 1);
  EXPECT_EQ(Val2024ShotsK[5].x, 320.0f);
}

// ---- motion ----

// Angle 0 points right and pi/2 down; the spirals fly against their angle.
TEST_F(ShotsTest, AngleShotsFlySpeedTimesDtAlongTheirAngle) {
  dt = 0.25f;
  GameState.playerAlive = 0;  // no ship in the way
  const float kHalfPi = 1.5707964f;
  for (const FloatTable& t : kTables) {
    if (t.shape != Shape::Angle && t.shape != Shape::Spiral) continue;
    // Spirals fly opposite their angle, so their expected offsets flip sign.
    const float sign = t.shape == Shape::Spiral ? -1.0f : 1.0f;
    const ShotRef a = t.record(0), b = t.record(1);
    // Three calls of 0.25 s at 120 px/s move a by 90 px along x. At 40 px/s, b moves 30 px along
    // y.
    Launch(a, 300.0f, 150.0f, 0.0f, 120.0f);
    Launch(b, 300.0f, 150.0f, kHalfPi, 40.0f);
    for (int f = 0; f < 3; ++f) t.move();
    EXPECT_EQ(*a.x, 300.0f + sign * 90.0f) << t.name;
    EXPECT_EQ(*a.y, 150.0f) << t.name;
    EXPECT_EQ(*b.x, 300.0f) << t.name;
    EXPECT_EQ(*b.y, 150.0f + sign * 30.0f) << t.name;
  }
}

TEST_F(ShotsTest, ASpiralShotOfStepNineFliesStraightDown) {
  dt = 0.5f;
  // Step 9 of -pi/18 gives -pi/2. Flown against that angle the shot points down, so 0.5 s at 180
  // px/s adds 90 to y.
  Launch(Ref(Blw21ShotsB[9]), 400.0f, 100.0f, static_cast<float>(9 * (-3.14159265358979 / 18)), 180.0f);
  MoveBlw21ShotsB();
  // The float cosine of -pi/2 is not exactly zero, so x is only near 400.
  EXPECT_NEAR(Blw21ShotsB[9].x, 400.0f, 1e-4f);
  EXPECT_EQ(Blw21ShotsB[9].y, 190.0f);
}

// A burst is retired whole by its first, slowest shot; the faster ones fly
// on out of sight until then.
TEST_F(ShotsTest, BurstGroupGoesWhenItsFirstShotPassesMinus30) {
  dt = 0.125f;
  for (int k = 0; k < kBurstShots; ++k) {
    DriftShot& s = Blz0Shots[1].shots[k];
    // Group 1 starts at x 30 with speeds 240 + 10k, moving left 30 + 1.25k px per call at dt
    // 0.125.
    s = {0, 0, 30.0f, 200.0f, 240.0f + 10.0f * k, 0.0f, 1};
  }
  // Group 2's shot 0, held still by a vx of 0, shows that other groups are untouched.
  Launch(Ref(Blz0Shots[2].shots[0]), 30.0f, 300.0f);
  Blz0Shots[2].shots[0].vx = 0.0f;
  MoveBlz0Shots();
  MoveBlz0Shots();  // first shot at -30: not yet past
  for (int k = 0; k < kBurstShots; ++k) {
    EXPECT_EQ(Blz0Shots[1].shots[k].active, 1);
    // After two calls the faster shots are already below -30, yet they stay, since only shot 0
    // decides for the group.
    EXPECT_EQ(Blz0Shots[1].shots[k].x, 30.0f - 2 * (30.0f + 1.25f * k));
  }
  // Shot 0 reaches -60, past -30, and the whole group is parked.
  MoveBlz0Shots();
  for (int k = 0; k < kBurstShots; ++k) EXPECT_TRUE(Parked(Ref(Blz0Shots[1].shots[k]))) << k;
  EXPECT_EQ(Blz0Shots[2].shots[0].active, 1) << "other groups stay";
}

TEST_F(ShotsTest, BurstGroupGoesWhenItsFirstShotSinksBelowTheBottomLimit) {
  dt = 0.0f;
  // Shot 0 sits just below the bottom limit. Shot 3, well inside at y 100, must go with it.
  Launch(Ref(Blz01Shots[0].shots[0]), 100.0f, 480.5f);
  Launch(Ref(Blz01Shots[0].shots[3]), 100.0f, 100.0f);
  MoveBlz01Shots();
  EXPECT_TRUE(Parked(Ref(Blz01Shots[0].shots[3])));
}

// A fan group opens as it flies: one speed for the group, a spread by place.
struct FanCase {
  const char* name;
  DriftShot* shots;
  Fn move;
  float dx[kFanGroupSize];  // after one second
  float dy[kFanGroupSize];
};

const FanCase kFanCases[] = {
    {"F", Val2024ShotsF, MoveVal2024ShotsF, {-176, -176, -176, -176, -176}, {-80, -40, 0, 40, 80}},
    {"G", Val2024ShotsG, MoveVal2024ShotsG, {-100, -100, -100, -100, -100}, {-70, -20, 30, 80, 130}},
    {"H", Val2024ShotsH, MoveVal2024ShotsH, {-100, -100, -100, -100, -100}, {-90, -40, 10, 60, 110}},
    {"I", Val2024ShotsI, MoveVal2024ShotsI, {-280, -230, -180, -130, -80}, {40, 40, 40, 40, 40}},
    {"J", Val2024ShotsJ, MoveVal2024ShotsJ, {-280, -230, -180, -130, -80}, {40, 40, 40, 40, 40}},
};

class FanTables : public ShotsTest, public ::testing::WithParamInterface<FanCase> {};

TEST_P(FanTables, GroupOpensLikeAFan) {
  const FanCase& c = GetParam();
  dt = 0.25f;
  // Records 15 + p are expected to fill one group, taking places 0..4 in order.
  for (int p = 0; p < kFanGroupSize; ++p) Launch(Ref(c.shots[15 + p]), 400.0f, 200.0f);
  // Four calls of 0.25 s make up the one second the offsets are given for.
  for (int f = 0; f < 4; ++f) c.move();
  for (int p = 0; p < kFanGroupSize; ++p) {
    EXPECT_EQ(c.shots[15 + p].x, 400.0f + c.dx[p]) << "place " << p;
    EXPECT_EQ(c.shots[15 + p].y, 200.0f + c.dy[p]) << "place " << p;
  }
}

INSTANTIATE_TEST_SUITE_P(Float, FanTables, ::testing::ValuesIn(kFanCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShotsTest, FanShotAboveTheBandStaysInFlightUntilItsXIsBelowMinus20) {
  dt = 0.25f;
  Launch(Ref(Val2024ShotsF[0]), 60.0f, -3000.0f);  // place 0 climbs, 44 px left per call
  // One call takes x from 60 to 16, not yet below -20, and y to -3020. With no top limit the shot
  // stays far above.
  MoveVal2024ShotsF();
  EXPECT_EQ(Val2024ShotsF[0].active, 1);
  EXPECT_EQ(Val2024ShotsF[0].y, -3020.0f);
  // The second call takes x to 16 - 44 = -28, past -20, so the shot is parked.
  MoveVal2024ShotsF();
  EXPECT_TRUE(Parked(Ref(Val2024ShotsF[0])));
}

// ---- draws ----

TEST_F(ShotsTest, AnimatedDrawsTakeTheCellOfTheFrameAndStepIt) {
  // Record 0 stays free, so its frame must not change.
  const int freeFrame = Val1624ShotsE[0].frame;
  Launch(Ref(Val1624ShotsE[1]), -0.7f, 100.9f);
  Val1624ShotsE[1].frame = 23;
  Launch(Ref(Miso1Missiles[2]), 50.0f, 150.0f);
  Miso1Missiles[2].frame = 6;
  Launch(Ref(Val2024ShotsL[0]), 60.0f, 160.0f);
  Val2024ShotsL[0].frame = 4;
  DrawVal1624ShotsE();
  DrawMiso1Missiles();
  DrawVal2024ShotsL();
  ASSERT_EQ(Blits().size(), 3u);
  // Each cell is picked by frame: 23 * 16 = 368 for VAL1624, 6 * 60 = 360 for MISO1, and 4 * 20 =
  // 80 for VAL2024.
  const Blit want[] = {{0, 100, VAL1624, 368, 0, 384, 16},  // x -0.7 truncates to 0
                       {50, 150, MISO1, 0, 360, 280, 420},
                       {60, 160, VAL2024, 80, 0, 100, 20}};
  for (int i = 0; i < 3; ++i) {
    const Blit& b = Blits()[i];
    EXPECT_EQ(b.x, want[i].x);
    EXPECT_EQ(b.y, want[i].y);
    EXPECT_EQ(b.image, want[i].image);
    EXPECT_EQ(b.left, want[i].left);
    EXPECT_EQ(b.top, want[i].top);
    EXPECT_EQ(b.right, want[i].right);
    EXPECT_EQ(b.bottom, want[i].bottom);
  }
  // Drawing steps each frame once after the blit. E's frame 23 and Miso1's frame 6 are each
  // table's last cell, so they wrap to 0.
  EXPECT_EQ(Val1624ShotsE[1].frame, 0) << "24 cells";
  EXPECT_EQ(Miso1Missiles[2].frame, 0) << "7 cells";
  EXPECT_EQ(Val2024ShotsL[0].frame, 5);
  EXPECT_EQ(Val1624ShotsE[0].frame, freeFrame) << "free records are skipped and keep their frame";
}

// Which draws blit free (parked) records too, and from which image.
struct DrawCase {
  const char* name;
  Fn draw;
  // The table's record count, which is also the blit count when free records are drawn.
  int records;
  const ImageId* image;
  // True when the draw blits parked records as well as active ones.
  bool drawsFree;
};

const DrawCase kDrawCases[] = {
    {"Blz0Shots", DrawBlz0Shots, 18, &BLZ0, false},
    {"Blz01Shots", DrawBlz01Shots, 18, &BLZ0_1, false},
    {"Val11ShotsA", DrawVal11ShotsA, 5, &VAL11, false},
    {"Val2024ShotsA", DrawVal2024ShotsA, 4, &VAL2024, true},
    {"Val2024ShotsB", DrawVal2024ShotsB, 5, &VAL2024, true},
    {"Val2024ShotsC", DrawVal2024ShotsC, 4, &VAL2024, true},
    {"Val2024ShotsD", DrawVal2024ShotsD, 5, &VAL2024, true},
    {"Val1624ShotsG", DrawVal1624ShotsG, 3, &VAL1624, false},
    {"Val2024ShotsK", DrawVal2024ShotsK, 20, &VAL2024, false},
    {"Val2024ShotsJ", DrawVal2024ShotsJ, 50, &VAL2024, false},
    {"Blw21ShotsA", DrawBlw21ShotsA, 36, &BLW21, true},
    {"Blw21ShotsB", DrawBlw21ShotsB, 72, &BLW21, true},
};

class FloatDraws : public ShotsTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(FloatDraws, FreeRecordsAreBlittedOnlyWhereTheTableSaysAndNeverSeen) {
  const DrawCase& c = GetParam();
  c.draw();
  // Every record is free here, so any blit comes from a parked record.
  EXPECT_EQ(Blits().size(), c.drawsFree ? static_cast<size_t>(c.records) : 0u);
  for (const Blit& b : Blits()) EXPECT_EQ(b.image, *c.image);
  // Parked records lie off screen, so none of these blits is visible.
  EXPECT_TRUE(VisibleBlits().empty());
}

INSTANTIATE_TEST_SUITE_P(Float, FloatDraws, ::testing::ValuesIn(kDrawCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShotsTest, VolleyDrawsStepTheFrameOfParkedRecordsToo) {
  // Record 3 wraps from 23 to 0 and record 0 steps from 2 to 3, though both are parked.
  Val2024ShotsC[3].frame = 23;
  Val2024ShotsC[0].frame = 2;
  DrawVal2024ShotsC();
  EXPECT_EQ(Val2024ShotsC[3].frame, 0);
  EXPECT_EQ(Val2024ShotsC[0].frame, 3);
  Blw21ShotsA[0].frame = 3;
  DrawBlw21ShotsA();
  EXPECT_EQ(Blw21ShotsA[0].frame, 3) << "the spirals do not animate";
}

}  // namespace
