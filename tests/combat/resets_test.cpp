/*
 * Checks, for each of three reset functions, whether it parks every burst piece and every bomb
 * fragment. Both tables are first filled with nonzero values, then the reset runs. Each entry is
 * then compared byte for byte with either the parked pattern or the untouched fill.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "combat/combat_fixture.h"
#include "game/flow/game_state.h"
#include "game/player/bomb.h"
#include "game/player/ship_life.h"

namespace {

// One reset under test: a name for the test suffix, the function to call, and whether it should
// park both tables.
struct ResetCase {
  const char* name;
  void (*reset)();
  bool parks;
};
using Resets = CombatCases<ResetCase>;

// Only the stage reset parks the burst and the fragments: all fields 0 but
// the park position and the -3 degree angle.
TEST_P(Resets, TheStageResetParksTheBurstAndTheFragments) {
  const ResetCase& c = GetParam();
  // Every field is nonzero, so a reset that clears or parks any single field fails the comparison.
  for (int i = 0; i < kBurstPieceCount; ++i) BurstPieces[i] = {1.5f, 2.5f, 0.5f, 280.0f, 1, 3, 1, 9, 45};
  for (int i = 0; i < kBombFragmentCount; ++i) BombFragmentTable[i] = {10, 20, 16, 1, 2.0f};
  c.reset();
  const BurstPiece piece = c.parks ? BurstPiece{-500.0f, 2550.0f, -0.05235988f, 0.0f, 0, 0, 0, 0, 0}
                                   : BurstPiece{1.5f, 2.5f, 0.5f, 280.0f, 1, 3, 1, 9, 45};
  const BombFragment fragment =
      c.parks ? BombFragment{-500, 500, 0, 0, -0.05235988f} : BombFragment{10, 20, 16, 1, 2.0f};
  // memcmp compares the whole object, so the float fields must match bit for bit, not just by
  // value.
  for (const BurstPiece& p : BurstPieces) EXPECT_EQ(std::memcmp(&p, &piece, sizeof p), 0);
  for (const BombFragment& f : BombFragmentTable) EXPECT_EQ(std::memcmp(&f, &fragment, sizeof f), 0);
}

// NewGame and BossesAndBullets must leave the fill exactly as it was.
INSTANTIATE_TEST_SUITE_P(AllThree, Resets,
                         ::testing::Values(ResetCase{"Stage", ResetStageState, true},
                                           ResetCase{"NewGame", ResetForNewGame, false},
                                           ResetCase{"BossesAndBullets", ResetBossesAndBullets, false}),
                         ByName());

}  // namespace
