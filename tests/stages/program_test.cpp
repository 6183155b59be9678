// The whole program, headless, with the game's own pictures, sounds and
// music: from the title into stage 1 and on through both clears and the
// ending back to the title.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "engine/engine_state.h"
#include "engine/entry.h"
#include "engine/qv_system.h"
#include "game/enemies/boss.h"
#include "game/flow/game_state.h"
#include "game/flow/scene_control.h"
#include "platform/headless/headless.h"
#include "stages/call_recorder.h"

namespace {

class WholeProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    headless::SetLockNamespace("qv-stages-" + std::to_string(::getpid()) + "-");
    headless::SetProgramPath(std::string(QV_ASSET_DIR) + "/vastel");
    SetRecording(false);
    int status = -1;
    ASSERT_TRUE(StartUp(&status));
    ASSERT_TRUE(headless::Dialogs().empty()) << headless::Dialogs()[0].text;
  }

  // Runs loop turns, 1 ms of clock per idle turn, until `frames` more scene
  // frames have run.
  bool RunFrames(int frames) {
    int ran = 0;
    for (int guard = 0; guard < 100'000'000 && ran < frames; ++guard) {
      const bool idle = headless::PendingMessages() == 0;
      const int64_t before = FrameClock.lastCount;
      if (!RunLoopTurn(&exitCode)) return false;
      if (FrameClock.lastCount != before) ++ran;
      if (idle) headless::AdvanceMs(1);
    }
    return ran >= frames;
  }
  // Runs frames until the scene is `scene`, at most `limit` of them.
  bool RunUntilScene(SceneId scene, int limit) {
    for (int i = 0; i < limit && SceneState.scene != scene; ++i) {
      if (!RunFrames(1)) return false;
    }
    return SceneState.scene == scene;
  }
  void Press(int key) {
    headless::PushKeyDown(key);
    ASSERT_TRUE(RunFrames(1));
    headless::PushKeyUp(key);
  }
  static double LitShare() {
    const auto& pixels = headless::LastPresentPixels();
    size_t lit = 0;
    for (uint32_t p : pixels) lit += (p & 0xFFFFFF) != 0;
    return pixels.empty() ? 0.0 : static_cast<double>(lit) / pixels.size();
  }
  int exitCode = -1;
};

TEST_F(WholeProgram, PlaysStage1ForTenSeconds) {
  ASSERT_TRUE(RunFrames(30));
  Press(platform::kKeyEnter);
  ASSERT_EQ(SceneState.scene, kSceneStage1);
  ASSERT_TRUE(RunFrames(600));
  EXPECT_EQ(SceneState.scene, kSceneStage1);
  EXPECT_GT(GameState.progress, 150.0f);
  EXPECT_LT(GameState.progress, 250.0f);
  EXPECT_GT(LitShare(), 0.3);  // the stage's own picture, not a black screen
  EXPECT_TRUE(headless::Dialogs().empty());
}

// Without the bosses' hp falling, each stage ends by its forced clear.
TEST_F(WholeProgram, RunsFromTheTitleThroughBothStagesAndTheEndingBackToTheTitle) {
  ASSERT_TRUE(RunFrames(5));
  Press(platform::kKeyEnter);
  ASSERT_TRUE(RunFrames(120));
  GameState.progress = 9990.0f;
  ASSERT_TRUE(RunUntilScene(kSceneStage2, 1000));
  EXPECT_GT(GameState.score, 0);  // the clear bonus
  const int score = GameState.score;
  ASSERT_TRUE(RunFrames(120));
  EXPECT_EQ(SceneState.scene, kSceneStage2);
  GameState.progress = 10990.0f;
  ASSERT_TRUE(RunUntilScene(kSceneEnding, 1000));
  EXPECT_GT(GameState.score, score);
  ASSERT_TRUE(RunFrames(200));
  EXPECT_GT(LitShare(), 0.3);
  headless::PushKeyDown(' ');
  ASSERT_TRUE(RunUntilScene(kSceneTitle, 5));
  headless::PushKeyUp(' ');
  ASSERT_TRUE(RunFrames(30));
  EXPECT_EQ(SceneState.scene, kSceneTitle);
  EXPECT_EQ(GameState.score, 0);
  EXPECT_EQ(GameState.levelFlag2, 0);
  EXPECT_GE(GameState.highScore, score);
  EXPECT_TRUE(headless::Dialogs().empty());
}

}  // namespace
