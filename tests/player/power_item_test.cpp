/*
 * Tests the power item's life cycle. It spawns at the right edge with a random height and speed,
 * flies left until it is parked off screen, and is collected with the bomb sound. The next update
 * then applies an upgrade chosen by how many items have spawned. Spawn tests replay the random
 * sequence from a known seed to predict each draw, while flight and pick-up tests set the whole
 * record directly. The last test chains the calls as play would.
 */
#include <gtest/gtest.h>

#include "engine/profile.h"
#include "engine/rand.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "game/player/power_item.h"
#include "player/player_fixture.h"
#include "support/test_profile.h"

namespace {

struct SpawnCase {
  int profile;
  float x;
  int band;
  friend void PrintTo(const SpawnCase& c, std::ostream* os) { *os << ProfileName(c.profile); }
};

using Spawns = PlayerCases<SpawnCase>;

TEST_P(Spawns, EnterAtTheRightEdgeYDrawnBeforeSpeedAndOnlyWhenIdle) {
  const SpawnCase& c = GetParam();
  SetTestProfile(c.profile);
  ResetPowerItem();
  // Set first to show that a spawn clears it.
  PowerItem.collected = 1;
  for (unsigned seed : {1u, 7u, 12345u}) {
    qv::srand(seed);
    const int r1 = qv::rand(), r2 = qv::rand(), r3 = qv::rand();
    // Reseeded so the spawn draws the same r1 and r2 just read.
    qv::srand(seed);
    PowerItem.active = 0;
    const int count = PowerItem.spawnCount;
    SpawnPowerItem();
    EXPECT_EQ(PowerItem.x, c.x);
    // y is 30 plus the band plus r1 % 390; for example, r1 = 1000 with band 0 gives 30 + 220 =
    // 250, and band 60 gives 310.
    EXPECT_EQ(PowerItem.y, static_cast<float>(30 + c.band + r1 % 390));
    // Speed is from 100 to 229.
    EXPECT_EQ(PowerItem.speed, static_cast<float>(100 + r2 % 130));
    EXPECT_EQ(PowerItem.active, 1);
    EXPECT_EQ(PowerItem.collected, 0);
    EXPECT_EQ(PowerItem.spawnCount, count + 1);
    // In play: a further spawn neither moves it, nor counts, nor draws a number.
    const PowerItemRecord before = PowerItem;
    SpawnPowerItem();
    EXPECT_EQ(PowerItem.y, before.y);
    EXPECT_EQ(PowerItem.spawnCount, before.spawnCount);
    // r3 still comes next, so the first spawn drew exactly two numbers and the refused spawn drew
    // none.
    EXPECT_EQ(qv::rand(), r3);
  }
}

// x is the profile's width; the band shifts the whole height range, so the 300-high profiles start
// it at -60.
INSTANTIATE_TEST_SUITE_P(Profiles, Spawns,
                         ::testing::Values(SpawnCase{kProfile640x480, 640.0f, 0},
                                           SpawnCase{kProfile800x600, 800.0f, 60},
                                           SpawnCase{kProfile640x300, 640.0f, -90},
                                           SpawnCase{kProfile800x300, 800.0f, -90}),
                         [](const auto& info) { return ProfileName(info.param.profile); });

struct MoveCase {
  const char* name;
  int active;
  float x, speed, dt;
  float wantX, wantY;
  int wantActive;
  friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

using Moves = PlayerCases<MoveCase>;

TEST_P(Moves, LeftBySpeedTimesDtParkedPastMinusSixty) {
  const MoveCase& c = GetParam();
  // A spawn count of 3 must come through unchanged, since moving never counts.
  PowerItem = {c.x, 200.0f, c.speed, c.active, 0, 0, 0, 3};
  dt = c.dt;
  MovePowerItem();
  EXPECT_EQ(PowerItem.x, c.wantX);
  EXPECT_EQ(PowerItem.y, c.wantY);
  EXPECT_EQ(PowerItem.active, c.wantActive);
  EXPECT_EQ(PowerItem.spawnCount, 3);
}

// For example, Flies gives 640 - 120 × 0.25 = 610. From -58 the step of 2 reaches exactly -60,
// which still flies. From -59 it reaches -61 and is parked at (-500, 2550) and made idle. An idle
// item keeps its place unless it is already left of -60.
INSTANTIATE_TEST_SUITE_P(
    Flight, Moves,
    ::testing::Values(MoveCase{"Flies", 1, 640.0f, 120.0f, 0.25f, 610.0f, 200.0f, 1},
                      MoveCase{"ReachesMinusSixtyAndStays", 1, -58.0f, 8.0f, 0.25f, -60.0f, 200.0f, 1},
                      MoveCase{"PassesMinusSixty", 1, -59.0f, 8.0f, 0.25f, -500.0f, 2550.0f, 0},
                      MoveCase{"IdleDoesNotMove", 0, 100.0f, 120.0f, 0.25f, 100.0f, 200.0f, 0},
                      MoveCase{"IdleLeftOfTheBandIsParked", 0, -61.0f, 0.0f, 0.25f, -500.0f, 2550.0f, 0}),
    ByName());

struct PickUpCase {
  int spawnCount;
  int powerGain;
  int upgrade2;
  int countAfter;
  friend void PrintTo(const PickUpCase& c, std::ostream* os) { *os << "spawn count " << c.spawnCount; }
};

using PickUps = PlayerCases<PickUpCase>;

TEST_P(PickUps, ApplyByTheSpawnCountOnTheNextUpdateAndDrawNothing) {
  const PickUpCase& c = GetParam();
  PowerItem = {300.0f, 200.0f, 150.0f, 1, 0, 0, 0, c.spawnCount};
  CollectPowerItem();
  // Collected, not yet applied: the item is still in play.
  EXPECT_EQ(Sounds(), (std::vector<SoundCall>{{kTestBom, -1}}));
  EXPECT_EQ(PowerItem.collected, 1);
  EXPECT_EQ(PowerItem.active, 1);
  EXPECT_EQ(PowerItem.upgrade1, 0);
  EXPECT_EQ(GameState.power, 5);

  UpdatePowerItem();
  EXPECT_EQ(GameState.power, 5 + c.powerGain);
  EXPECT_EQ(PowerItem.upgrade1, 1);
  EXPECT_EQ(PowerItem.upgrade2, c.upgrade2);
  EXPECT_EQ(PowerItem.spawnCount, c.countAfter);
  EXPECT_EQ(PowerItem.active, 0);
  EXPECT_EQ(PowerItem.collected, 0);
  // Applying parks the item at the same point as flying past -60.
  EXPECT_EQ(PowerItem.x, -500.0f);
  EXPECT_EQ(PowerItem.y, 2550.0f);
  // The frame that applies the item draws nothing.
  EXPECT_TRUE(Draws().empty());
  EXPECT_EQ(Sounds().size(), 1u);

  // Applied once: the next frame only draws the parked item.
  UpdatePowerItem();
  EXPECT_EQ(GameState.power, 5 + c.powerGain);
  // The POWER image with a 60 by 60 source rectangle, even when parked.
  EXPECT_EQ(Draws(), (std::vector<DrawCall>{{-500, 2550, POWER, 0, 0, 60, 60}}));
}

// By the count seen at update time: 0 gives +2 and sets the count to 1, 1 and 2 give +1, and 3 or
// more give +2 and set upgrade2.
INSTANTIATE_TEST_SUITE_P(SpawnCounts, PickUps,
                         ::testing::Values(PickUpCase{0, 2, 0, 1}, PickUpCase{1, 1, 0, 1}, PickUpCase{2, 1, 0, 2},
                                           PickUpCase{3, 2, 1, 3}, PickUpCase{9, 2, 1, 9}),
                         [](const auto& info) { return "count" + std::to_string(info.param.spawnCount); });

TEST_F(PlayerTest, ItemIsDrawnAtItsTruncatedCornerWhileNotCollected) {
  PowerItem = {123.9f, -0.5f, 150.0f, 1, 0, 0, 0, 1};
  UpdatePowerItem();
  // Truncation toward zero gives 123.9 → 123 and -0.5 → 0, where flooring would give -1.
  EXPECT_EQ(Draws(), (std::vector<DrawCall>{{123, 0, POWER, 0, 0, 60, 60}}));
}

// Spawn, pick up, apply, as the stage and the collision pass would.
void PickUpNextItem() {
  // The spawn counts first, so the update after collection sees the new count.
  SpawnPowerItem();
  CollectPowerItem();
  UpdatePowerItem();
}

TEST_F(PlayerTest, AGameOfItemsUpgradesStepByStepAndALossStartsAgain) {
  ResetPowerItem();
  // The spawn makes the count 1, so the item gives +1: 5 to 6.
  PickUpNextItem();  // first spawn
  EXPECT_EQ(GameState.power, 6);
  EXPECT_EQ(PowerItem.upgrade1, 1);
  EXPECT_EQ(PowerItem.upgrade2, 0);
  PickUpNextItem();  // second spawn
  EXPECT_EQ(GameState.power, 7);
  EXPECT_EQ(PowerItem.upgrade2, 0);

  // A missed item still counts: the next one is the fourth.
  SpawnPowerItem();
  dt = 1.0f;
  // Ten seconds at 100 or more pixels a second moves at least 1000 pixels, past -60 from any right
  // edge.
  for (int i = 0; i < 10; ++i) MovePowerItem();
  ASSERT_EQ(PowerItem.active, 0);
  PickUpNextItem();
  EXPECT_EQ(PowerItem.spawnCount, 4);
  // The count 4 gives +2 and sets upgrade2, taking power from 7 to 9.
  EXPECT_EQ(GameState.power, 9);
  EXPECT_EQ(PowerItem.upgrade2, 1);
  PickUpNextItem();
  EXPECT_EQ(GameState.power, 11);

  // The ship is lost while an item flies; picking that item up afterwards
  // counts as the first of a new series.
  SpawnPowerItem();
  // Clearing these three fields stands for the lost ship, so the update sees count 0 and gives +2
  // (11 to 13).
  PowerItem.upgrade1 = PowerItem.upgrade2 = PowerItem.spawnCount = 0;
  CollectPowerItem();
  UpdatePowerItem();
  EXPECT_EQ(GameState.power, 13);
  EXPECT_EQ(PowerItem.upgrade1, 1);
  EXPECT_EQ(PowerItem.upgrade2, 0);
  EXPECT_EQ(PowerItem.spawnCount, 1);
}

}  // namespace
