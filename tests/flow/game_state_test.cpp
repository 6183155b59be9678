#include <gtest/gtest.h>

#include <cstring>

#include "game/flow/game_state.h"
#include "support/test_profile.h"
#include "flow/flow_fixture.h"

namespace {

TEST(GameState, StartsZeroFilled) {
  const GameStateRecord zero{};
  EXPECT_EQ(std::memcmp(&GameState, &zero, sizeof zero), 0);
  static_assert(sizeof(GameStateRecord) == 24 * 4, "24 fields of 32 bits");
}

TEST(GameState, NewGameResetWritesItsColumnOnly) {
  GameState = Scrambled();
  GameStateRecord want = GameState;
  want.playerX = 60.0f;
  want.playerY = 240.0f;
  want.score = 0;
  want.energy = 999;
  want.progress = 0.0f;
  want.power = 5;
  ResetForNewGame();
  ExpectState(want);
}

TEST(GameState, StageResetWritesItsColumnOnly) {
  GameState = Scrambled();
  // Score, energy, power, ship position, high score and the game flags carry over.
  GameStateRecord want = GameState;
  want.sceneFrame = 0;
  want.fieldFrame = 0;
  want.playerVX = want.playerVY = 0.0f;
  want.laserCounter = want.shotCounter = 0;
  want.progress = 0.0f;
  want.bombActive = want.bombStep = 0;
  want.playerAlive = 1;
  want.paused = want.continuePrompt = 0;
  want.invulnerable = want.invulnerableTimer = 0;
  want.laserEnabled = want.shotEnabled = 1;
  ResetStageState();
  ExpectState(want);
}

TEST(GameState, BossResetLeavesTheGameStateAlone) {
  GameState = Scrambled();
  const GameStateRecord before = GameState;
  ResetBossesAndBullets();
  EXPECT_EQ(std::memcmp(&before, &GameState, sizeof before), 0);
}

struct ShipStart {
  int profile;
  float y;
};

class ShipStartByProfile : public ::testing::TestWithParam<ShipStart> {};

TEST_P(ShipStartByProfile, FollowsTheBand) {
  SetTestProfile(GetParam().profile);
  ResetForNewGame();
  EXPECT_EQ(GameState.playerX, 60.0f);
  EXPECT_EQ(GameState.playerY, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Profiles, ShipStartByProfile,
                         ::testing::Values(ShipStart{kProfile640x480, 240.0f},
                                           ShipStart{kProfile800x600, 300.0f},
                                           ShipStart{kProfile640x300, 150.0f},
                                           ShipStart{kProfile800x300, 150.0f}),
                         [](const auto& info) { return ProfileTestName(info.param.profile); });

}  // namespace
