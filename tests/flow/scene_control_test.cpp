/*
 * Tests key handling, the pause branch with its continue prompt, and the start of a transition.
 * Most cases call the scene-control functions directly against the global state and check the
 * recorded engine calls. One case drives the program's own loop, to see Escape shut down and end
 * the program.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/engine_state.h"
#include "engine/entry.h"
#include "engine/game_hooks.h"
#include "engine/profile.h"
#include "flow/draw_recorder.h"
#include "flow/flow_fixture.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "game/flow/scene_control.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/test_profile.h"

namespace {

// ---- keys -------------------------------------------------------------------

TEST(GameKeys, EveryKeyIsKeptForTheScenes) {
  // 13 is Enter and 32 is space.
  for (int key : {int{'A'}, 13, int{'P'}, int{'Y'}, 32, int{'S'}, int{'T'}}) {
    OnKeyDown(key);
    EXPECT_EQ(InputState.key, key);
  }
}

TEST(GameKeys, STogglesThePauseUnlessThePromptIsUp) {
  OnKeyDown('S');
  EXPECT_EQ(GameState.paused, 1);
  // Each key-down flips the flag, so a second S unpauses.
  OnKeyDown('S');  // an auto-repeat toggles again
  EXPECT_EQ(GameState.paused, 0);
  GameState.continuePrompt = 1;
  // With the prompt up, S leaves the pause as it is, whether it is lowered or raised.
  OnKeyDown('S');
  EXPECT_EQ(GameState.paused, 0);
  GameState.paused = 1;
  OnKeyDown('S');
  EXPECT_EQ(GameState.paused, 1);
}

TEST(GameKeys, TSwitchesToTheTitleWithoutATransition) {
  SceneState = {kSceneStage2, kSceneStage2, 0};
  OnKeyDown('T');
  EXPECT_EQ(SceneState.scene, kSceneTitle);
  EXPECT_EQ(SceneState.previousScene, 0);
  EXPECT_EQ(Transition.step, 0);
  // No capture is recorded, so no transition was started.
  EXPECT_TRUE(CallsOf(EngineCall::Capture).empty());
}

class GameKeysInTheLoop : public FlowTest {};

TEST_F(GameKeysInTheLoop, EscArmsWaitSlotOneShutsDownAndEndsTheProgram) {
  Start();
  ASSERT_TRUE(RunFrames(2));
  const uint32_t now = platform::TimeMs();
  const size_t boxes = headless::Dialogs().size();  // start-up's own, for images it could not find
  headless::PushKeyDown(platform::kKeyEscape);
  int guard = 0;
  // The guard caps the loop at 1000 turns; the check below shows that the loop ended on its own.
  while (RunLoopTurn(&exitCode) && ++guard < 1000) {
  }
  EXPECT_LT(guard, 1000);
  EXPECT_EQ(exitCode, 0);
  // One second past the clock reading taken before the key was pushed.
  EXPECT_EQ(WaitSlot[0], now + 1000);
  EXPECT_EQ(WaitSlot[1], 999'999'999u);
  EXPECT_EQ(WindowState.shutdownDone, 1);
  EXPECT_EQ(WindowState.closingState, 2);
  // Shutting down adds no message box to the ones start-up made.
  EXPECT_EQ(headless::Dialogs().size(), boxes);
}

// ---- the pause branch and the continue ----------------------------------------

TEST(PauseBranch, ARunningStageGoesOn) {
  GameState.paused = 0;
  InputState.key = 'Y';
  // 0 means that the frame carries on to the stage.
  EXPECT_EQ(RunPauseBranch(), 0);
  EXPECT_EQ(GameState.paused, 0);
}

TEST(PauseBranch, APausedStageFrameDoesNothingAndEnds) {
  GameState = Scrambled();
  GameState.paused = 1;
  GameState.continuePrompt = 0;
  const GameStateRecord before = GameState;
  for (int key : {0, int{'Y'}, int{'S'}, 13}) {  // Y without a prompt changes nothing
    InputState.key = key;
    // 1 ends a paused frame without doing the stage's work.
    EXPECT_EQ(RunPauseBranch(), 1);
    ExpectState(before);
  }
  EXPECT_TRUE(EngineCalls().empty());  // no clear, no drawing, no present
}

TEST(PauseBranch, YAtThePromptContinuesWithFreshScoreEnergyAndPower) {
  GameState = Scrambled();
  GameState.paused = 1;
  GameState.continuePrompt = 1;
  GameState.playerAlive = 0;
  GameStateRecord want = GameState;
  want.paused = 0;
  want.continuePrompt = 0;
  want.power = 5;
  // A continue gives energy 111, where a new game gives 999.
  want.energy = 111;
  want.score = 0;
  want.invulnerable = 1;
  want.playerAlive = 1;  // progress, ship position and the rest stay as they were

  // Any answer other than Y leaves the prompt up.
  InputState.key = 'N';
  EXPECT_EQ(RunPauseBranch(), 1);
  EXPECT_EQ(GameState.continuePrompt, 1);
  InputState.key = 'Y';
  EXPECT_EQ(RunPauseBranch(), 1);  // the answering frame still ends at once
  ExpectState(want);
  EXPECT_TRUE(EngineCalls().empty());
  // The pause is lowered now, so the branch lets the frame go on.
  EXPECT_EQ(RunPauseBranch(), 0);  // the next frame is an ordinary one
}

struct PromptPlace {
  int profile;
  int x;
  int y;
};

class ContinuePrompt : public ::testing::TestWithParam<PromptPlace> {};

TEST_P(ContinuePrompt, ShowsOnceTheEnergyIsGoneAndFreezesTheStage) {
  SetTestProfile(GetParam().profile);
  // Gives CONTINU1 its handle, so the recorded draw can be matched against it.
  AssignImageHandles();
  GameState = Scrambled();
  GameState.continuePrompt = 0;
  GameState.paused = 0;
  // Energy still above zero: no prompt.
  GameState.energy = 1;
  ShowContinuePrompt();
  EXPECT_TRUE(EngineCalls().empty());
  EXPECT_EQ(GameState.continuePrompt, 0);

  GameState.energy = 0;
  GameStateRecord want = GameState;
  want.continuePrompt = 1;
  want.paused = 1;
  want.playerAlive = 0;
  // The stage freezes: the ship dies and stops moving.
  want.playerVX = want.playerVY = 0.0f;
  ShowContinuePrompt();
  ExpectState(want);
  const auto draws = CallsOf(EngineCall::Draw);
  ASSERT_EQ(draws.size(), 1u);
  // The prompt uses a 200x100 source picture. 640x480 places it at 220,190; 800x600 adds 80,60 to
  // give 300,250; the 300-high profiles move it up 90 to y 100.
  const int expected[7] = {GetParam().x, GetParam().y, CONTINU1, 0, 0, 200, 100};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(draws[0].a[i], expected[i]) << i;

  ShowContinuePrompt();  // already up: not drawn again
  EXPECT_EQ(CallsOf(EngineCall::Draw).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Profiles, ContinuePrompt,
                         ::testing::Values(PromptPlace{kProfile640x480, 220, 190},
                                           PromptPlace{kProfile800x600, 300, 250},
                                           PromptPlace{kProfile640x300, 220, 100},
                                           PromptPlace{kProfile800x300, 300, 100}),
                         [](const auto& info) { return ProfileTestName(info.param.profile); });

TEST(ContinuePrompt, ComesAtNegativeEnergyToo) {
  // Energy at or below zero raises the prompt.
  GameState.energy = -16;
  ShowContinuePrompt();
  EXPECT_EQ(GameState.continuePrompt, 1);
  EXPECT_EQ(GameState.paused, 1);
}

// ---- transitions --------------------------------------------------------------

TEST(StartTransition, CapturesTheWholeBackSurfaceAndCountsDown) {
  // The capture rectangle follows DisplaySettings, not the screen.
  DisplaySettings.width = 800;
  DisplaySettings.height = 600;
  StartTransition(TransitionType::JitterInterlace, 30);
  // JitterInterlace is stored as type 3.
  EXPECT_EQ(Transition.type, 3);
  EXPECT_EQ(Transition.stepCount, 30);
  EXPECT_EQ(Transition.step, 30);
  // The step starts at the step count and counts down.
  EXPECT_EQ(Transition.direction, -1);
  const auto captures = CallsOf(EngineCall::Capture);
  ASSERT_EQ(captures.size(), 1u);
  // Captured into object 1, covering the whole 800x600 surface.
  const int expected[5] = {1, 0, 0, 800, 600};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(captures[0].a[i], expected[i]) << i;
}

}  // namespace
