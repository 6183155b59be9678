/*
 * Tests the beam that bosses 1 and 2 draw through DrawBoss1Beam and DrawBoss2Beam, one step of a
 * 43-step cycle per call. A drawn step blits three things: a 600 x 80 body row from HLB1 or HLB11
 * at the stored origin, and two 600 x 45 edge rows of HLBT1, 5 above it and 30 below it. After
 * drawing, the call advances the step, resets it to 0 after step 43, and stores a new origin taken
 * from the boss. It also kills the ship if the ship lies inside the box around the origin during
 * the burning steps. The tests compare the recorded blits and the BossBeamState of each boss.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bosses/boss_fixture.h"
#include "engine/profile.h"
#include "game/enemies/beam.h"
#include "game/enemies/boss.h"
#include "game/flow/game_state.h"
#include "support/test_profile.h"

namespace {

// Any boss number other than 1 selects boss 2.
void DrawBeam(int boss) { boss == 1 ? DrawBoss1Beam() : DrawBoss2Beam(); }
BossBeamState& BeamOf(int boss) { return boss == 1 ? Boss1Beam : Boss2Beam; }

// Body rows are 80 high and edge rows 45 high, each 600 wide; the source rectangle is given as
// left, top, right and bottom within the image.
Blit Body(int x, int y, const char* image, int row) { return {x, y, ImageNamed(image), 0, 80 * row, 600, 80 * row + 80}; }
Blit Edge(int x, int y, int row) { return {x, y, ImageNamed("HLBT1"), 0, 45 * row, 600, 45 * row + 45}; }

// Before any call the origin is parked at (-500, 500), so the first step is drawn there; the boss
// position only takes effect from the second call on.
TEST_F(BossTest, TheFirstCallDrawsStepOneAtTheParkedOrigin) {
  Boss1State.x = 240.0f;
  Boss1State.y = 90.0f;
  DrawBoss1Beam();
  EXPECT_EQ(Blits(), (std::vector<Blit>{Body(-500, 500, "HLB1", 0), Edge(-500, 495, 0), Edge(-500, 530, 3)}));
  EXPECT_EQ(Boss1Beam.step, 1);
  // The origin now follows the boss for the next call.
  EXPECT_EQ(Boss1Beam.originX, 240 - 360);
  EXPECT_EQ(Boss1Beam.originY, 90 + 101);
}

// ---- the 43 steps of the animation ----

struct StepCase {
  const char* name;
  int step;  // after the call
  const char* body;
  int bodyRow, upperRow, lowerRow;
};

using Steps = BossCases<StepCase>;

TEST_P(Steps, BodyAndEdgesByStep) {
  const StepCase& c = GetParam();
  for (int boss : {1, 2}) {
    ClearRecords();
    // The state is set as step, originX, originY, so the call draws step c.step with the body at
    // (10, 200) and the edges at y 195 and 230.
    BeamOf(boss) = {c.step - 1, 10, 200};
    DrawBeam(boss);
    EXPECT_EQ(Blits(), (std::vector<Blit>{Body(10, 200, c.body, c.bodyRow), Edge(10, 195, c.upperRow),
                                          Edge(10, 230, c.lowerRow)}))
        << "boss " << boss;
    EXPECT_EQ(BeamOf(boss).step, c.step);
  }
}

// Steps 1 to 12 build up and 37 to 42 fade with HLB1, while steps 13 to 36 burn with HLB11. The
// body row and the edges cycle with the step; for example, step 7 repeats step 1's body row, and
// step 19 repeats step 13's.
INSTANTIATE_TEST_SUITE_P(Cycle, Steps,
                         ::testing::Values(StepCase{"BuildsUp1", 1, "HLB1", 0, 0, 3},
                                           StepCase{"BuildsUp6", 6, "HLB1", 5, 1, 2},
                                           StepCase{"BuildsUp7", 7, "HLB1", 0, 2, 1},
                                           StepCase{"BuildsUp12", 12, "HLB1", 5, 3, 0},
                                           StepCase{"Burns13", 13, "HLB11", 0, 0, 3},
                                           StepCase{"Burns19", 19, "HLB11", 0, 2, 1},
                                           StepCase{"Burns36", 36, "HLB11", 5, 3, 0},
                                           StepCase{"Fades37", 37, "HLB1", 5, 0, 3},
                                           StepCase{"Fades41", 41, "HLB1", 1, 0, 3},
                                           StepCase{"FadesLast42", 42, "HLB1", 0, 1, 0}),
                         ByName());

TEST_F(BossTest, StepFortyThreeDrawsNothingTestsNothingAndStartsAgain) {
  Boss1State.x = 200.0f;
  Boss1State.y = 100.0f;
  // Step 42 before the call makes this call the 43rd step.
  Boss1Beam.step = 42;
  // The ship right in the beam.
  GameState.playerX = 0.0f;
  // The origin here is (-160, 201), so a ship at (0, 201) lies 160 inside the box along x, at the
  // same height.
  GameState.playerY = 201.0f;
  DrawBoss1Beam();
  EXPECT_TRUE(Blits().empty());
  EXPECT_EQ(Boss1Beam.step, 0);
  EXPECT_EQ(GameState.playerAlive, 1);
  // A whole cycle: 42 drawn steps, then the gap; the ship dies on step 13.
  int firstDeadly = 0;
  for (int call = 1; call <= 43; ++call) {
    GameState.playerAlive = 1;
    DrawBoss1Beam();
    if (GameState.playerAlive == 0 && firstDeadly == 0) firstDeadly = call;
    // Only the 24 burning steps, 13 to 36, kill; building up, fading and the gap never do.
    EXPECT_EQ(GameState.playerAlive == 0, call >= 13 && call <= 36) << "call " << call;
  }
  EXPECT_EQ(firstDeadly, 13);
  // A cycle of 43 calls blits three things on each of its 42 drawn steps.
  EXPECT_EQ(Blits().size(), 42u * 3u);
  EXPECT_EQ(Boss1Beam.step, 0);
}

TEST_F(BossTest, WindowsResumeTheCycleWhereItStopped) {
  // Two calls in the frame where the windows meet advance two steps.
  DrawBoss1Beam();
  // A second call in the same frame is not skipped: each call draws and advances one step.
  DrawBoss1Beam();
  EXPECT_EQ(Boss1Beam.step, 2);
  EXPECT_EQ(Blits().size(), 6u);
  // A pause of the calls keeps the step and the stored origin.
  Boss1State.x = 300.0f;
  Boss1State.y = 120.0f;
  const BossBeamState kept = Boss1Beam;
  ClearRecords();
  DrawBoss1Beam();
  // The third step uses body row 2 at the origin stored before the boss moved; the new boss
  // position only becomes the origin after this draw.
  EXPECT_EQ(Blits().front(), Body(kept.originX, kept.originY, "HLB1", 2));
}

// ---- the deadly box, in ship coordinates around the origin ----

struct HitCase {
  const char* name;
  int step;  // before the call
  // The horizontal and vertical distance from the ship to the origin; a negative dx puts the ship
  // to the right of the origin.
  float dx, dy;  // origin minus ship
  bool hit;
};

using Hits = BossCases<HitCase>;

// A hit needs dx from -570 to 30 and dy from -40 to 30, both ends included, and a step before the
// call from 12 to 35. Above31 uses 30.5, so the limit is applied to the exact position.
TEST_P(Hits, BoxEndsIncludedOnlyWhileItBurns) {
  const HitCase& c = GetParam();
  for (int boss : {1, 2}) {
    BossState& b = BossNumber(boss);
    b.x = 240.0f;
    b.y = 90.0f;
    BeamOf(boss).step = c.step;
    // Boss 2's origin is the boss moved 390 to the left and 150 down, against 360 and 101 for boss
    // 1.
    const int originX = boss == 1 ? 240 - 360 : 240 - 390;
    const int originY = boss == 1 ? 90 + 101 : 90 + 150;
    GameState.playerX = static_cast<float>(originX) - c.dx;
    GameState.playerY = static_cast<float>(originY) - c.dy;
    GameState.playerAlive = 1;
    DrawBeam(boss);
    EXPECT_EQ(GameState.playerAlive, c.hit ? 0 : 1) << "boss " << boss;
  }
}

INSTANTIATE_TEST_SUITE_P(Box, Hits,
                         ::testing::Values(HitCase{"Centre", 20, -300.0f, 0.0f, true},
                                           HitCase{"LeftOfTheEdgeBy30", 20, 30.0f, 0.0f, true},
                                           HitCase{"LeftOfTheEdgeBy31", 20, 31.0f, 0.0f, false},
                                           HitCase{"FarEnd570", 20, -570.0f, 0.0f, true},
                                           HitCase{"FarEnd571", 20, -571.0f, 0.0f, false},
                                           HitCase{"Below40", 20, 0.0f, -40.0f, true},
                                           HitCase{"Below41", 20, 0.0f, -41.0f, false},
                                           HitCase{"Above30", 20, 0.0f, 30.0f, true},
                                           HitCase{"Above31", 20, 0.0f, 30.5f, false},
                                           HitCase{"Corner", 20, -570.0f, -40.0f, true},
                                           HitCase{"FirstBurningStep", 12, 0.0f, 0.0f, true},
                                           HitCase{"LastBurningStep", 35, 0.0f, 0.0f, true},
                                           HitCase{"BuildingUp", 11, 0.0f, 0.0f, false},
                                           HitCase{"Fading", 36, 0.0f, 0.0f, false},
                                           HitCase{"Gap", 42, 0.0f, 0.0f, false}),
                         ByName());

TEST_F(BossTest, DrawnWhereTheBossWasTestedWhereItIs) {
  Boss1State.x = 240.0f;
  Boss1State.y = 90.0f;
  // The stored origin is where boss 1's origin was with the boss at (240, 90).
  Boss1Beam = {20, 240 - 360, 191};
  // The ship sits where the beam was, not where it is now.
  GameState.playerX = static_cast<float>(-120);
  GameState.playerY = 191.0f - 20.0f;
  // Moving the boss down 110 moves the origin the box is tested against to y 301, so the ship at y
  // 171 is 130 above it and out of reach.
  Boss1State.y = 200.0f;
  DrawBoss1Beam();
  EXPECT_EQ(Blits().front(), Body(-120, 191, "HLB11", 2));
  EXPECT_EQ(Boss1Beam.originY, 301);
  EXPECT_EQ(GameState.playerAlive, 1);
}

TEST_F(BossTest, ADeadShipStaysDead) {
  Boss1Beam.step = 20;
  GameState.playerAlive = 0;
  GameState.playerX = 10000.0f;
  DrawBoss1Beam();
  // The beam only ever sets playerAlive to 0 and never back to 1.
  EXPECT_EQ(GameState.playerAlive, 0);
}

struct OriginCase {
  int profile;
  int boss;
  float bossX, bossY;
  int originX, originY;
};

// Combines the boss test setup with the OriginCase parameters, so each profile case starts from
// the same reset state.
class Origins : public BossTest, public ::testing::WithParamInterface<OriginCase> {};

// The y offset is added to the boss position truncated toward zero: -0.9 counts as 0, giving 101,
// and 240.9 counts as 240. The 800-wide profiles reach x -120 from a boss x of 400, so the x
// offset changes with the profile.
TEST_P(Origins, OffsetRightRelativeFromTheTruncatedBoss) {
  const OriginCase& c = GetParam();
  SetTestProfile(c.profile);
  BossState& b = BossNumber(c.boss);
  b.x = c.bossX;
  b.y = c.bossY;
  DrawBeam(c.boss);
  EXPECT_EQ(BeamOf(c.boss).originX, c.originX);
  EXPECT_EQ(BeamOf(c.boss).originY, c.originY);
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, Origins,
    ::testing::Values(OriginCase{kProfile640x480, 1, 240.0f, 90.0f, -120, 191},
                      OriginCase{kProfile800x600, 1, 400.0f, 150.0f, -120, 251},
                      OriginCase{kProfile640x300, 1, 240.0f, 0.0f, -120, 101},
                      OriginCase{kProfile800x300, 1, 400.7f, -0.9f, -120, 101},
                      OriginCase{kProfile640x480, 2, 240.0f, 90.0f, -150, 240},
                      OriginCase{kProfile800x600, 2, 400.0f, 150.0f, -150, 300},
                      OriginCase{kProfile640x300, 2, 240.9f, 0.0f, -150, 150},
                      OriginCase{kProfile800x300, 2, 400.0f, 0.0f, -150, 150}),
    [](const auto& info) {
      // Names each case by its profile followed by "_boss1" or "_boss2".
      return ProfileName(info.param.profile) + "_boss" + std::to_string(info.param.boss);
    });

}  // namespace
