// The game's tables across a stage clear and a new game: every entity of the
// stage is parked and inactive afterwards, whichever table it was in.
#include <gtest/gtest.h>

#include <cstddef>

#include "engine/engine_state.h"
#include "engine/game_hooks.h"
#include "game/enemies/beam.h"
#include "game/enemies/boss.h"
#include "game/enemies/enemy_records.h"
#include "game/enemies/projectile_records.h"
#include "game/flow/game_state.h"
#include "game/flow/scene_control.h"
#include "game/flow/stage_clear.h"
#include "game/player/bomb.h"
#include "game/player/player_weapons.h"
#include "game/player/power_item.h"
#include "game/player/ship_life.h"
#include "stages/stage_fixture.h"
#include "support/entity_tables.h"

namespace {

// Puts every record of a table into play in the middle of the band, and
// counts the records that are in play or inside the band.
struct Census {
  // Records found active or inside the band, summed across every Count call made on this census.
  int inPlay = 0;

  // Puts one record in play at (200,200), a point that counts under both tests in Count.
  template <class R>
  static void Activate(R& r) {
    r.active = 1;
    r.x = 200;
    r.y = 200;
  }
  template <class R>
  void Count(const R& r) {
    // A record counts if it is still active or sits strictly inside x 0 to 640 and y 90 to 390, so
    // a record only passes as parked when it is both inactive and outside that band.
    if (r.active != 0 || (r.x > 0 && r.x < 640 && r.y > 90 && r.y < 390)) ++inPlay;
  }

  template <class R, size_t N>
  static void Activate(R (&table)[N]) {
    for (R& r : table) Activate(r);
  }
  // A BurstGroup keeps its records in shots, so the table overloads are reached through it.
  static void Activate(BurstGroup& g) { Activate(g.shots); }
  template <class R, size_t N>
  void Count(const R (&table)[N]) {
    for (const R& r : table) Count(r);
  }
  void Count(const BurstGroup& g) { Count(g.shots); }
};

// Besides the tables and the power item, this sets upgrades, the spawn count, the beam steps and
// the attack counters to nonzero values, so each test can see which reset clears which.
void PutEverythingInPlay() {
  EveryEntityTable([](auto& table) { Census::Activate(table); });
  Census::Activate(PowerItem);
  PowerItem.upgrade1 = 1;
  PowerItem.upgrade2 = 1;
  PowerItem.spawnCount = 3;
  Boss1Beam.step = 20;
  Boss2Beam.step = 20;
  Boss1State.attackCounter = 900;
  Boss2State.attackCounter = 900;
}

int InPlay() {
  Census c;
  EveryEntityTable([&c](const auto& table) { c.Count(table); });
  c.Count(PowerItem);
  return c.inPlay;
}

TEST_F(StageTest, AStageClearParksEveryEntityAndKeepsTheUpgrades) {
  PutEverythingInPlay();
  // Over 900 records counted proves the tables really were filled before the clear.
  ASSERT_GT(InPlay(), 900);
  SceneState.scene = kSceneStage2;
  Boss2State.hp = 0.0f;
  // The clear sequence is called directly, at most 1000 times, until it switches to the ending.
  for (int i = 0; i < 1000 && SceneState.scene == kSceneStage2; ++i) RunStage2ClearSequence();
  ASSERT_EQ(SceneState.scene, kSceneEnding);
  EXPECT_EQ(InPlay(), 0);
  // A stage clear keeps the power item's upgrades and spawn count, while leaving the ending below
  // clears them.
  EXPECT_EQ(PowerItem.upgrade1, 1);
  EXPECT_EQ(PowerItem.upgrade2, 1);
  EXPECT_EQ(PowerItem.spawnCount, 3);
  EXPECT_EQ(Boss1Beam.step, 0);
  EXPECT_EQ(Boss2Beam.step, 0);
  EXPECT_EQ(Boss1State.attackCounter, 0);
  EXPECT_EQ(Boss1State.x, -640.0f);
  EXPECT_EQ(Boss1State.y, -800.0f);
  EXPECT_EQ(Boss1State.hp, 620.0f);
  EXPECT_EQ(Boss2State.hp, 720.0f);
  for (const ClearBlast& b : Boss2LargeBlasts) {
    EXPECT_EQ(b.frame, 0);
    EXPECT_EQ(b.x, -500.0f);
    EXPECT_EQ(b.y, 2550.0f);
  }
}

TEST_F(StageTest, LeavingTheEndingAlsoForgetsTheUpgrades) {
  PutEverythingInPlay();
  SceneState.scene = kSceneEnding;
  InputState.key = kGameKeySpace;
  RunFrame(RunEndingScene);
  EXPECT_EQ(SceneState.scene, kSceneTitle);
  EXPECT_EQ(InPlay(), 0);
  EXPECT_EQ(PowerItem.upgrade1, 0);
  EXPECT_EQ(PowerItem.spawnCount, 0);
}

}  // namespace
