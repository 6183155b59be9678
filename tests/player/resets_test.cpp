/*
 * Checks what each reset routine does to the eight ship shot tables and the power item. Each case
 * first fills every slot and the item with distinctive values. It then runs one reset and compares
 * every slot and the item byte by byte against the case's expectation. A reset must either park
 * every slot or leave every slot exactly as it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/flow/game_state.h"
#include "game/player/player_weapons.h"
#include "game/player/power_item.h"
#include "player/player_fixture.h"

namespace {

// The eight tables in one list, so the scramble and the check walk the same slots in the same
// order.
ShotSlot* const kTables[] = {PlayerLaserCenter, PlayerLaserUp,  PlayerLaserDown, PlayerShotsCenter,
                             PlayerShotsUp1,    PlayerShotsDown1, PlayerShotsUp2,  PlayerShotsDown2};

void ScrambleShotsAndItem() {
  for (ShotSlot* t : kTables) {
    // Values depend on the slot index, e.g. slot 3 becomes {303, 103, 13, 5, 1}, so a reset that
    // touches only some slots or fields fails the byte compare.
    for (int i = 0; i < kShotSlotCount; ++i) t[i] = {i + 300, i + 100, 10 + i, 2 + i, 1};
  }
  PowerItem = {321.5f, 123.5f, 150.0f, 1, 1, 1, 1, 4};
}

struct ResetCase {
  const char* name;
  void (*reset)();
  // True when the reset must park every slot at -500,500 with active 0; false when every slot must
  // keep its scrambled values.
  bool parksShots;
  PowerItemRecord wantItem;
  friend void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }
};

using Resets = PlayerCases<ResetCase>;

TEST_P(Resets, WriteTheShipTablesTheirListNames) {
  const ResetCase& c = GetParam();
  ScrambleShotsAndItem();
  c.reset();
  for (const ShotSlot* t : kTables) {
    for (int i = 0; i < kShotSlotCount; ++i) {
      // Velocities are left as they were in every case.
      const ShotSlot want = c.parksShots ? ShotSlot{-500, 500, 10 + i, 2 + i, 0}
                                         : ShotSlot{i + 300, i + 100, 10 + i, 2 + i, 1};
      // Compares the whole record at once, so a field the expectation does not name cannot slip
      // past.
      EXPECT_EQ(std::memcmp(&t[i], &want, sizeof want), 0) << i;
    }
  }
  EXPECT_EQ(std::memcmp(&PowerItem, &c.wantItem, sizeof PowerItem), 0)
      << PowerItem.x << " " << PowerItem.y << " " << PowerItem.speed << " " << PowerItem.active << " "
      << PowerItem.collected << " " << PowerItem.upgrade1 << " " << PowerItem.upgrade2 << " "
      << PowerItem.spawnCount;
}

INSTANTIATE_TEST_SUITE_P(
    AllThree, Resets,
    ::testing::Values(
        // Between stages the upgrades and the spawn count carry over.
        ResetCase{"Stage", ResetStageState, true, {-500.0f, 2550.0f, 0.0f, 0, 0, 1, 1, 4}},
        ResetCase{"NewGame", ResetForNewGame, false, {-500.0f, 2550.0f, 0.0f, 0, 0, 0, 0, 0}},
        ResetCase{"BossesAndBullets", ResetBossesAndBullets, false, {321.5f, 123.5f, 150.0f, 1, 1, 1, 1, 4}},
        ResetCase{"TitleEntry",
                  [] {
                    // The chain's expectation combines two resets: parked shots from the stage
                    // reset, and upgrades and spawn count cleared by the new-game reset, which the
                    // stage reset alone keeps.
                    ResetForNewGame();
                    ResetStageState();
                    ResetBossesAndBullets();
                  },
                  true,
                  {-500.0f, 2550.0f, 0.0f, 0, 0, 0, 0, 0}}),
    ByName());

}  // namespace
