/*
 * Builds each stage test's fresh headless game with call recording on, and runs single scene
 * frames with the recorder cleared first, so the recorded names are that frame's alone. Those
 * names go through Between and Joined into string comparisons. ProgressAfterAdvanceWillBe must
 * come before the frame, since the frame consumes the dt and progress it sets.
 */
#include "stages/stage_fixture.h"

#include "engine/engine_state.h"
#include "game/enemies/boss.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "game/flow/scene_control.h"
#include "platform/headless/headless.h"
#include "support/game_start.h"
#include "support/test_profile.h"

void StageTest::SetUp() {
  headless::Reset();
  SetRecording(true);
  SetTestProfile(kProfile640x480);
  AssignImageHandles();
  DisplaySettings.width = 640;
  DisplaySettings.height = 480;
  ResetForStagePlay();
  SceneState = {kSceneStage1, kSceneStage1, 0};
  // Cleared last, so calls made during setup never count against a test.
  Calls().clear();
}

void RunFrame(void (*scene)()) {
  Calls().clear();
  scene();
  // Lowered after the frame, so the next RunFrame is an ordinary frame again.
  SceneState.sceneChanged = 0;
}

void RunEntryFrame(void (*scene)()) {
  SceneState.sceneChanged = 1;
  RunFrame(scene);
}

Names Between(const std::string& from, const std::string& to) {
  const Names all = CallNames();
  Names out;
  size_t i = 0;
  while (i < all.size() && all[i] != from) ++i;
  // If `from` is absent, i already equals size, the loop is skipped and {} is returned. The same
  // {} is returned when `to` never follows.
  for (++i; i < all.size(); ++i) {
    if (all[i] == to) return out;
    out.push_back(all[i]);
  }
  return {};
}

std::string Joined(const Names& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : " ") + n;
  return s;
}

void ProgressAfterAdvanceWillBe(float target) {
  dt = kExactDt;
  // 20 × 1/16 = 1.25, exact in binary floating point, so a target of 100 starts the frame at 98.75
  // and lands exactly on 100.
  GameState.progress = target - 20.0f * kExactDt;
}

std::string ProgressName(float progress) {
  // Rounds to whole hundredths: 1450.25 becomes 145025 and then "At1450_25", while 100 becomes
  // "At100" with no suffix.
  const int hundredths = static_cast<int>(progress * 100.0f + 0.5f);
  std::string s = "At" + std::to_string(hundredths / 100);
  if (hundredths % 100) s += "_" + std::to_string(hundredths % 100);
  return s;
}

void ExpectBossFrame(void (*scene)(), BossState& boss, const BossCase& c) {
  ProgressAfterAdvanceWillBe(c.progress);
  boss.hp = c.hp;
  boss.attackCounter = c.counterBefore;
  RunFrame(scene);
  EXPECT_EQ(Joined(Between("DrawBombFragments", "DrawPlayerShots")), c.calls);
  EXPECT_EQ(boss.attackCounter, c.counterAfter);
}

std::string BossCaseName(const BossCase& c) {
  return ProgressName(c.progress) + "_Hp" + std::to_string(static_cast<int>(c.hp)) + "_C" +
         std::to_string(c.counterBefore);
}

void ExpectPowerItemFrame(void (*scene)(), const PowerItemCase& c) {
  ProgressAfterAdvanceWillBe(c.progress);
  RunFrame(scene);
  EXPECT_EQ(CountOf("SpawnPowerItem"), c.spawns);
  const Names names = CallNames();
  // Starting at 1 keeps names[i - 1] valid. Every UpdatePlayer must follow SpawnPowerItem exactly
  // when one spawn is expected.
  for (size_t i = 1; i < names.size(); ++i) {
    if (names[i] == "UpdatePlayer") {
      EXPECT_EQ(names[i - 1] == "SpawnPowerItem", c.spawns == 1);
    }
  }
}
