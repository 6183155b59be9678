// The stage-clear sequences: explosions over the boss, the bonus, the music
// stop, and after seven seconds the resets, the capture, the interlace
// transition and the next scene.
#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "engine/game_hooks.h"
#include "game/enemies/boss.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "game/flow/scene_control.h"
#include "game/flow/stage_clear.h"
#include "stages/stage_fixture.h"

namespace {

struct Twin {
  const char* name;
  void (*sequence)();
  BossState* boss;
  SceneId from;
  SceneId next;
  int spread;
};

const Twin kTwins[] = {
    {"Stage1", RunStage1ClearSequence, &Boss1State, kSceneStage1, kSceneStage2, 360},
    {"Stage2", RunStage2ClearSequence, &Boss2State, kSceneStage2, kSceneEnding, 280},
};

class ClearSequence : public StageTest, public ::testing::WithParamInterface<Twin> {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    SceneState = {GetParam().from, GetParam().from, 0};
    boss().x = 300.0f;
    boss().y = 120.0f;
  }
  BossState& boss() { return *GetParam().boss; }
  // One call of the sequence; the record keeps what it did, not the call.
  void Call() {
    Calls().clear();
    GetParam().sequence();
    Calls().erase(Calls().begin());
  }
};

TEST_P(ClearSequence, DoesNothingWhileTheBossHasHp) {
  boss().hp = 0.5f;
  for (int i = 0; i < 600; ++i) Call();
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(boss().clearTimer, 0.0f);
  EXPECT_EQ(SceneState.scene, GetParam().from);
}

TEST_P(ClearSequence, ExplosionsShowFromTheSecondCallAroundTheBoss) {
  boss().hp = 0.0f;
  Call();
  // The first call draws them where the reset parked them.
  ASSERT_EQ(DrawsOf(BBAK1).size(), 8u);
  ASSERT_EQ(DrawsOf(ZBAK1B).size(), 6u);
  EXPECT_EQ(DrawsOf(BBAK1)[0].a[0], -500);
  EXPECT_EQ(DrawsOf(BBAK1)[0].a[1], 2550);
  EXPECT_EQ(CallsNamed("qvSound::PlaySe")[0].a[0], BOM);
  EXPECT_EQ(CallsNamed("qvSound::PlaySe")[0].a[1], -1);
  for (int call = 2; call <= 12; ++call) {
    Call();
    for (const StageCall& d : DrawsOf(BBAK1)) {
      EXPECT_GE(d.a[0], 200);  // 100 left of the boss ...
      EXPECT_LT(d.a[0], 640);  // ... over 440 pixels
      EXPECT_GE(d.a[1], 120);
      EXPECT_LT(d.a[1], 120 + GetParam().spread);
      EXPECT_EQ(d.a[3], 160 * ((call - 1) % 4));  // cells 0..3 in turn
      EXPECT_EQ(d.a[5] - d.a[3], 160);
    }
    for (const StageCall& d : DrawsOf(ZBAK1B)) {
      EXPECT_GE(d.a[0], 260);
      EXPECT_LT(d.a[0], 700);
      EXPECT_LT(d.a[1], 120 + GetParam().spread);
      EXPECT_EQ(d.a[3], 60 * ((call - 1) % 10));
    }
  }
}

TEST_P(ClearSequence, PaysTheBonusStopsTheMusicAndLeadsOnAfterSevenSeconds) {
  boss().hp = -4.0f;
  GameState.score = 1000;
  GameState.power = 7;
  GameState.energy = 55;
  GameState.playerX = 123.0f;
  int calls = 0, bonuses = 0, stops = 0;
  bool stoppedOutside = false;
  while (SceneState.scene == GetParam().from && calls < 1000) {
    const float before = boss().clearTimer;
    Call();
    ++calls;
    const float t = before + 10.0f * dt;
    bonuses += CountOf("AddScore");
    stops += CountOf("qvSound::StopMidi");
    if (CountOf("qvSound::StopMidi") && !(t > 50.0f && t < 60.0f)) stoppedOutside = true;
    if (CountOf("AddScore")) {
      EXPECT_GT(t, 20.0f);
      EXPECT_LT(t, 60.0f);
      EXPECT_EQ(CallsNamed("AddScore")[0].a[0], 100);
    }
  }
  // About 7 s of frames, with about 240 bonus awards.
  EXPECT_GE(calls, 420);
  EXPECT_LE(calls, 422);
  EXPECT_GE(bonuses, 238);
  EXPECT_LE(bonuses, 240);
  EXPECT_GE(stops, 58);
  EXPECT_LE(stops, 60);
  EXPECT_FALSE(stoppedOutside);
  EXPECT_EQ(GameState.score, 1000 + 239 * (5 * 100 + 2 * 7));

  // The last call: resets, capture, transition, switch.
  EXPECT_EQ(Joined(CallNames()), "qvSound::PlaySe ResetStageState ResetBossesAndBullets qvDraw::CaptureScreen");
  const StageCall capture = CallsNamed("qvDraw::CaptureScreen")[0];
  EXPECT_EQ(capture.a[0], 1);
  EXPECT_EQ(capture.a[3], 640);
  EXPECT_EQ(capture.a[4], 480);
  EXPECT_EQ(SceneState.scene, GetParam().next);
  EXPECT_EQ(SceneState.previousScene, 0);
  EXPECT_EQ(Transition.type, 3);
  EXPECT_EQ(Transition.stepCount, 30);
  EXPECT_EQ(Transition.step, 30);
  EXPECT_EQ(Transition.direction, -1);
  // The boss is whole again, the explosions parked; the run carries over.
  EXPECT_GT(boss().hp, 0.0f);
  EXPECT_EQ(boss().clearTimer, 0.0f);
  EXPECT_EQ(Boss1LargeBlasts[3].x, -500.0f);
  EXPECT_EQ(Boss2SmallBlasts[5].y, 2550.0f);
  EXPECT_EQ(GameState.progress, 0.0f);
  EXPECT_EQ(GameState.energy, 55);
  EXPECT_EQ(GameState.power, 7);
  EXPECT_EQ(GameState.playerX, 123.0f);
  Call();
  EXPECT_TRUE(Calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Twins, ClearSequence, ::testing::ValuesIn(kTwins),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageTest, Stage1LeadsOnOnlyWhileAGameRuns) {
  GameState.levelFlag2 = 0;
  Boss1State.hp = 0.0f;
  Boss1State.clearTimer = 70.0f;
  RunStage1ClearSequence();
  EXPECT_EQ(Boss1State.hp, kBoss1Hp);  // the resets ran
  EXPECT_EQ(CountOf("qvDraw::CaptureScreen"), 0);
  EXPECT_EQ(SceneState.scene, kSceneStage1);
  EXPECT_EQ(Transition.step, 0);
  // Stage 2's sequence leads on in any case.
  SceneState.scene = kSceneStage2;
  Boss2State.hp = 0.0f;
  Boss2State.clearTimer = 70.0f;
  RunStage2ClearSequence();
  EXPECT_EQ(SceneState.scene, kSceneEnding);
}

TEST_F(StageTest, TheLastClearFrameCapturesMidFrameAndStillPresentsOnce) {
  GameState.progress = 2000.0f;
  Boss1State.hp = 0.0f;
  Boss1State.clearTimer = 69.9f;
  RunFrame(RunStage1Scene);
  EXPECT_EQ(SceneState.scene, kSceneStage2);
  // Captured after the boss and its explosions, before the player's shots,
  // the enemies and the ship; the rest of the frame runs and presents.
  EXPECT_EQ(Joined(Between("DrawBoss1", "DrawPlayerShots")),
            "RunStage1ClearSequence qvSound::PlaySe ResetStageState ResetBossesAndBullets qvDraw::CaptureScreen");
  EXPECT_EQ(CountOf("qvDraw::Present"), 1);
  EXPECT_EQ(CountOf("RunStage1ClearSequence"), 1);  // progress 0 now: no forced clear
  EXPECT_EQ(Transition.step, 29);                   // the present drew the first step
  // The first frame of stage 2 starts its music from a reset frame counter.
  RunEntryFrame(RunStage2Scene);
  EXPECT_EQ(CallsNamed("qvSound::PlayMidi").at(0).text, "Midi/QVT2.MID");
}

}  // namespace
