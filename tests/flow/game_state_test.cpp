/*
 * Checks that GameState starts zero-filled and that each of the three resets writes exactly its
 * own set of fields. Each case scrambles the record, builds the expected result with the fixture's
 * column helpers and compares field by field. A parameterised case checks the new-game ship start
 * under each display profile.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/flow/game_state.h"
#include "support/test_profile.h"
#include "flow/flow_fixture.h"

namespace {

TEST(GameState, StartsZeroFilled) {
  const GameStateRecord zero{};
  // The byte comparison covers the whole record; the static_assert shows 24 four-byte fields with
  // no room for padding.
  EXPECT_EQ(std::memcmp(&GameState, &zero, sizeof zero), 0);
  static_assert(sizeof(GameStateRecord) == 24 * 4, "24 fields of 32 bits");
}

TEST(GameState, NewGameResetWritesItsColumnOnly) {
  GameState = Scrambled();
  // The expected state is built from the scrambled one, so every field outside the new-game column
  // must keep its 0x5A bytes.
  const GameStateRecord want = WithNewGameColumn(GameState);
  ResetForNewGame();
  ExpectState(want);
}

TEST(GameState, StageResetWritesItsColumnOnly) {
  GameState = Scrambled();
  // Score, energy, power, ship position, high score and the game flags carry over.
  const GameStateRecord want = WithStageColumn(GameState);
  ResetStageState();
  ExpectState(want);
}

TEST(GameState, BossResetLeavesTheGameStateAlone) {
  GameState = Scrambled();
  const GameStateRecord before = GameState;
  ResetBossesAndBullets();
  // Compared by raw bytes, so the boss reset may change no field at all.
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
  // The start height is half the screen height in each profile: 480 gives 240, 600 gives 300, and
  // 300 gives 150.
  EXPECT_EQ(GameState.playerY, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Profiles, ShipStartByProfile,
                         ::testing::Values(ShipStart{kProfile640x480, 240.0f},
                                           ShipStart{kProfile800x600, 300.0f},
                                           ShipStart{kProfile640x300, 150.0f},
                                           ShipStart{kProfile800x300, 150.0f}),
                         [](const auto& info) { return ProfileTestName(info.param.profile); });

}  // namespace
