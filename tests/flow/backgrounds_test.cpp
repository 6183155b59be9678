/*
 * Tests the scrolling backgrounds and the star field against the recorded draw calls and the strip
 * and star tables. Two 5000-tile strips, a far one and a near one, are laid 640 pixels apart by
 * ResetForNewGame, moved by dt each frame and laid again once the last tile passes the left edge;
 * the near strip's speed depends on GameState.progress. The stage reset scatters stars from a seed
 * read off the calendar clock, and DrawStars re-throws any star that moves past -6. Each test
 * starts with assigned image handles, a new game and a 60 Hz frame time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine_state.h"
#include "engine/profile.h"
#include "engine/rand.h"
#include "flow/draw_recorder.h"
#include "flow/flow_fixture.h"
#include "game/flow/assets.h"
#include "game/flow/backgrounds.h"
#include "game/flow/game_state.h"
#include "platform/headless/headless.h"
#include "support/test_profile.h"

namespace {

class Backgrounds : public ::testing::Test {
 protected:
  void SetUp() override {
    // Handles are assigned before the reset so that draw calls name the real BACK1, BACK1U and
    // MYMY values.
    AssignImageHandles();
    ResetForNewGame();
    dt = 1.0f / 60.0f;
  }
};

TEST_F(Backgrounds, NewGameLaysBothStripsFromTheLeftEdge) {
  // A middle tile and the last tile are dirtied first, so the test sees ResetForNewGame rewrite
  // them rather than finding untouched tables.
  Back1Strip[7] = {3.0f, 9.0f};
  Back1UStrip[4999] = {-1.0f, 9.0f};
  ResetForNewGame();
  for (int i : {0, 1, 7, 4999}) {
    EXPECT_EQ(Back1Strip[i].x, 640.0f * i);
    EXPECT_EQ(Back1Strip[i].y, 1.0f);
    EXPECT_EQ(Back1UStrip[i].x, 640.0f * i);
    EXPECT_EQ(Back1UStrip[i].y, 0.0f);
  }
}

TEST_F(Backgrounds, FarStripDrawsEveryTileAtItsTruncatedPositionAndStepsTwoOrThreePixels) {
  SetTestProfile(kProfile800x600);
  float x = 0.0f;
  // Positions are tracked as floats and truncated only for comparison. At 140 px/s and 1/60 s a
  // frame moves about 2.33 px, so the truncated x drops by 2 or 3.
  float x1 = 640.0f;  // each tile keeps its own fractions
  for (int frame = 0; frame < 30; ++frame) {
    EngineCalls().clear();
    ScrollBackgroundBack1();
    const auto draws = DrawsOf(BACK1);
    ASSERT_EQ(draws.size(), 5000u);
    EXPECT_EQ(draws[0].a[0], static_cast<int>(x));
    EXPECT_EQ(draws[0].a[1], frame == 0 ? 1 : 61);  // laid at 1, then kept at the band
    EXPECT_EQ(draws[1].a[0], static_cast<int>(x1));
    // Arguments 3 to 6 of each far draw hold the cell 0, 0, 640, 478.
    const int cell[4] = {0, 0, 640, 478};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(draws[0].a[3 + k], cell[k]);
    const float next = x - 140.0f * dt;
    if (frame > 0) {
      const int step = static_cast<int>(x) - static_cast<int>(next);
      EXPECT_TRUE(step == 2 || step == 3) << step;
    }
    x = next;
    x1 = x1 - 140.0f * dt;
  }
  EXPECT_EQ(Back1Strip[0].x, x);
  // 30 frames × 140 × 1/60 = 70, so the first tile ends near -70.
  EXPECT_NEAR(x, -70.0f, 0.01f);
}

struct NearSpeed {
  float progress;
  float pxPerSecond;
};

class NearStripSpeed : public Backgrounds, public ::testing::WithParamInterface<NearSpeed> {};

TEST_P(NearStripSpeed, FollowsTheProgressWithBothRulesOnABoundary) {
  dt = 0.016f;
  GameState.progress = GetParam().progress;
  ScrollBackgroundBack1U();
  // Tile 1 starts at 640, so the distance it moves in one 0.016 s frame gives the speed; for
  // example, progress 500 at 440 px/s moves it 7.04 px.
  EXPECT_NEAR(640.0f - Back1UStrip[1].x, GetParam().pxPerSecond * 0.016f, 1e-3f);
  EXPECT_EQ(Back1UStrip[1].y, 0.0f + bandOffset());
  const auto draws = DrawsOf(BACK1U);
  ASSERT_EQ(draws.size(), 5000u);
  // Near draws carry x, y, the image, then the cell 0, 0, 640, 480, two rows taller than the far
  // strip's cell.
  const int want[7] = {640, 0, BACK1U, 0, 0, 640, 480};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(draws[1].a[k], want[k]);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, NearStripSpeed,
    ::testing::Values(NearSpeed{0, 290}, NearSpeed{250, 290}, NearSpeed{500, 440}, NearSpeed{515, 310},
                      NearSpeed{530, 560}, NearSpeed{545, 410}, NearSpeed{575, 510}, NearSpeed{605, 610},
                      NearSpeed{620, 1160}, NearSpeed{635, 710}, NearSpeed{650, 1060}, NearSpeed{800, 510},
                      NearSpeed{1000, 760}, NearSpeed{1100, 410}, NearSpeed{1150, 570},
                      NearSpeed{9000, 320}));

TEST_F(Backgrounds, StripsAreLaidAgainOnceTheirLastTilePassesTheLeftEdge) {
  struct Case {
    BackgroundTile* strip;
    void (*scroll)();
    float layY;
  };
  for (const Case& c : {Case{Back1Strip, ScrollBackgroundBack1, 1.0f},
                        Case{Back1UStrip, ScrollBackgroundBack1U, 0.0f}}) {
    for (int i = 0; i < kStripTiles; ++i) c.strip[i] = {640.0f * (i - 4999) + 2.0f, 5.0f};
    c.scroll();  // the last tile moves to about -0.3 (far) or -2.8 (near)
    for (int i : {0, 1, 2500, 4999}) {
      EXPECT_EQ(c.strip[i].x, 640.0f * i);
      EXPECT_EQ(c.strip[i].y, c.layY);
    }
    // With the last tile at 20, neither step (about 2.3 px far or 4.8 px near) takes it below 0,
    // so the strip only moves and tile 0 stays far to the left.
    for (int i = 0; i < kStripTiles; ++i) c.strip[i] = {640.0f * (i - 4999) + 20.0f, 5.0f};
    c.scroll();  // still at or right of 0: keeps moving
    EXPECT_GE(c.strip[4999].x, 0.0f);
    EXPECT_LT(c.strip[4999].x, 20.0f);
    EXPECT_LT(c.strip[0].x, 0.0f);
  }
}

// The star field that a seed gives: colour, x, y, speed per star, in that order.
void ExpectScatteredFrom(unsigned seed) {
  qv::srand(seed);
  // The stage reset gives the wave enemies' shots their random animation
  // frames before it scatters the stars: 41 draws.
  for (int i = 0; i < 41; ++i) qv::rand();
  // Each star uses one draw each for colour, x, y and speed, giving ranges 0–6, 0–639, 0–479 and
  // 100–199.
  for (const StarRecord& s : StarTable) {
    EXPECT_EQ(s.colour, qv::rand() % 7);
    EXPECT_EQ(s.x, static_cast<float>(qv::rand() % 640));
    EXPECT_EQ(s.y, static_cast<float>(qv::rand() % 480));
    EXPECT_EQ(s.speed, static_cast<float>(100 + qv::rand() % 100));
    EXPECT_EQ(s.vy, 0.0f);
  }
}

TEST_F(Backgrounds, StageResetScattersTheStarsFromTheClockSeed) {
  headless::SetCalendarSeconds(86'400);
  ResetStageState();
  ExpectScatteredFrom(86'400);
  // Moving one star and resetting in the same clock second must restore it, which shows the field
  // depends only on the seed.
  StarTable[3].x = -100.0f;
  ResetStageState();  // the same second: the same field
  ExpectScatteredFrom(86'400);
}

TEST_F(Backgrounds, StarsDrawTheirCellMoveLeftAndAreRethrownPastMinusSix) {
  SetTestProfile(kProfile800x300);
  dt = 0.016f;
  for (StarRecord& s : StarTable) s = {0, 300.0f, 100.0f, 100.0f, 0.0f};
  StarTable[0] = {6, 10.7f, 200.9f, 150.0f, 50.0f};
  StarTable[1] = {2, 1.5f, 120.0f, 500.0f, 0.0f};  // ends at -6.5: re-thrown
  StarTable[2] = {3, 2.0f, 130.0f, 500.0f, 0.0f};  // ends at -6.0: drawn once more
  StarTable[139] = {1, 0.0f, 140.0f, 500.0f, 0.0f};
  qv::srand(42);
  // Stars re-thrown here get a speed of 80 + rand() % 80, so the arguments set the range of the
  // new speeds.
  DrawStars(80, 80);

  const auto draws = DrawsOf(MYMY);
  ASSERT_EQ(draws.size(), 140u);
  const int first[7] = {10, 200, MYMY, 157, 70, 160, 80};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(draws[0].a[k], first[k]);
  EXPECT_EQ(draws[1].a[3], 145);
  // The vertical speed is added to y once and then cleared to 0.
  EXPECT_EQ(StarTable[0].y, 200.9f + 50.0f * 0.016f);  // the vertical speed acts once
  EXPECT_EQ(StarTable[0].vy, 0.0f);
  EXPECT_EQ(StarTable[0].x, 10.7f - 150.0f * 0.016f);
  EXPECT_EQ(StarTable[2].x, -6.0f);
  EXPECT_EQ(StarTable[2].colour, 3);

  // Only stars 1 and 139 are re-thrown, in table order, so re-seeding with 42 reproduces their
  // draws; x is set to 800 without a draw.
  qv::srand(42);  // stars 1 and 139 drew colour, y, speed in that order
  for (int i : {1, 139}) {
    EXPECT_EQ(StarTable[i].colour, qv::rand() % 7);
    EXPECT_EQ(StarTable[i].x, 800.0f);
    EXPECT_EQ(StarTable[i].y, static_cast<float>(qv::rand() % 480));
    EXPECT_EQ(StarTable[i].speed, static_cast<float>(80 + qv::rand() % 80));
  }
}

}  // namespace
