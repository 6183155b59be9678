/*
 * Tests AddScore's award formula, its cap and the high-score update under different levelFlag2
 * values. Also checks that the high score survives every reset, and that the HUD draws nine digits
 * with the right positions and source cells under each profile.
 */
#include <gtest/gtest.h>

#include "engine/profile.h"
#include "flow/draw_recorder.h"
#include "flow/flow_fixture.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "game/flow/score.h"
#include "support/test_profile.h"

namespace {

struct Award {
  int levelFlag2;
  int power;
  int score;
  int highScore;
  int points;
  int wantScore;
  int wantHigh;
};

class AddScoreCases : public ::testing::TestWithParam<Award> {};

// The award is 5 x points + 2 x power, while levelFlag2 is 1.
TEST_P(AddScoreCases, FiveTimesPointsPlusTwiceThePowerCappedWhileAGameRuns) {
  const Award& c = GetParam();
  GameState.levelFlag2 = c.levelFlag2;
  GameState.power = c.power;
  GameState.score = c.score;
  GameState.highScore = c.highScore;
  AddScore(c.points);
  EXPECT_EQ(GameState.score, c.wantScore);
  EXPECT_EQ(GameState.highScore, c.wantHigh);
  // Scoring never changes the power.
  EXPECT_EQ(GameState.power, c.power);
}

// For example, 5 x 150 + 2 x 5 = 760, which passes 500, so the high score follows. 1000 + 5 x 100
// + 10 = 1510 stays under 5000. 5 x 100 + 0 = 500 only equals the high score, so it stays. Totals
// past 999,999,999 stop there, and levelFlag2 of 0 or 2 awards nothing.
INSTANTIATE_TEST_SUITE_P(
    Awards, AddScoreCases,
    ::testing::Values(Award{1, 5, 0, 500, 150, 760, 760},       // an enemy worth 150
                      Award{1, 5, 1000, 5000, 100, 1510, 5000},  // the clear bonus, per frame
                      Award{1, 0, 0, 500, 100, 500, 500},        // equal is not above
                      Award{1, 5, 999'999'990, 500, 150, 999'999'999, 999'999'999},
                      Award{1, 5, 999'999'999, 999'999'999, 150, 999'999'999, 999'999'999},
                      Award{1, 3, 999'000'000, 500, 2'000'000'000, 999'999'999, 999'999'999},
                      Award{0, 5, 1234, 500, 150, 1234, 1234},  // no game: no points
                      Award{2, 5, 10, 500, 150, 10, 500}));

TEST(HighScore, SurvivesEveryResetAndGrowsOnlyWithTheScore) {
  GameState.highScore = 500;
  GameState.levelFlag2 = 1;
  // The three resets run in this order, and none of them touches the high score.
  ResetForNewGame();
  ResetStageState();
  ResetBossesAndBullets();
  EXPECT_EQ(GameState.highScore, 500);
  AddScore(150);  // 760
  AddScore(150);  // 1520
  ResetForNewGame();
  EXPECT_EQ(GameState.score, 0);
  EXPECT_EQ(GameState.highScore, 1520);
  AddScore(10);
  // The new-game reset sets the power back to 5: 5 x 10 + 2 x 5 = 60.
  EXPECT_EQ(GameState.score, 60);
  EXPECT_EQ(GameState.highScore, 1520);
}

struct HudCase {
  int profile;
  int score;
  const char* digits;
};

class HudNumbers : public ::testing::TestWithParam<HudCase> {};

TEST_P(HudNumbers, NineDigitCellsOfTheScore) {
  SetTestProfile(GetParam().profile);
  AssignImageHandles();
  GameState.score = GetParam().score;
  DrawHudNumbers();
  const auto draws = CallsOf(EngineCall::Draw);
  // One draw per digit, leading zeros included.
  ASSERT_EQ(draws.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    const int d = GetParam().digits[i] - '0';
    // Digit i sits at x 70 + 20i, at y 89 shifted by the profile's band offset. Its source is the
    // 20x25 cell starting at 20d; for example, digit 7 reads from x 140 to 160.
    const int want[7] = {70 + 20 * i, 89 + bandOffset(), SUJI09, 20 * d, 0, 20 * d + 20, 25};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(draws[i].a[k], want[k]) << "digit " << i << " argument " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scores, HudNumbers,
    ::testing::Values(HudCase{kProfile640x480, 0, "000000000"},
                      HudCase{kProfile640x480, 760, "000000760"},
                      HudCase{kProfile800x600, 123'456'789, "123456789"},
                      HudCase{kProfile640x300, 999'999'999, "999999999"},
                      HudCase{kProfile800x300, 40'500'012, "040500012"}),
    [](const auto& info) { return ProfileTestName(info.param.profile) + "_" + info.param.digits; });

}  // namespace
