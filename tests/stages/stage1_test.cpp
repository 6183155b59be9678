// Stage 1's frame: its order of work, its timeline windows, the pause
// branch, the music and the boss section.
#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "engine/game_hooks.h"
#include "game/enemies/boss.h"
#include "game/flow/game_state.h"
#include "game/flow/scene_control.h"
#include "stages/stage_fixture.h"

namespace {

// Builds a MoveX, DrawX pair for each kind, keeping the given order. Stage 1 steps most enemies
// and projectiles this way.
Names Pairs(const Names& kinds) {
  Names out;
  for (const std::string& k : kinds) {
    out.push_back("Move" + k);
    out.push_back("Draw" + k);
  }
  return out;
}

// Flattens the lists end to end, keeping their order.
Names Concat(std::initializer_list<Names> parts) {
  Names out;
  for (const Names& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The thirteen enemy kinds, moved and drawn in this order after the player's shots and before the
// wave spawns.
const Names kEnemyPairs = Pairs({"Zak1A", "Zak4A", "Zak4B", "Zak4C", "Zak4D", "Zak7A", "Zak7B", "Zak12A", "Zak12B",
                                 "Zak12C", "Zak12D", "Zak2B", "Zak3B"});

// Table M and the missiles are moved twice before their draw.
const Names kProjectilePairs = Concat({
    Pairs({"BlzShotsStage1", "Blzs10ShotsA", "Blzs10ShotsD", "Val2024ShotsK", "Val2024ShotsN"}),
    {"MoveVal2024ShotsM", "MoveVal2024ShotsM", "DrawVal2024ShotsM"},
    Pairs({"Val2024ShotsL"}),
    {"MoveMiso1Missiles", "MoveMiso1Missiles", "DrawMiso1Missiles"},
    Pairs({"Blz0Shots", "Blz01Shots", "Val1624ShotsA", "Val1624ShotsD", "Val1624ShotsE", "Val1624ShotsF",
           "Val1624ShotsG", "Val11ShotsA", "Val11ShotsB", "Val2024ShotsA", "Val2024ShotsB", "Val2024ShotsC",
           "Val2024ShotsD"}),
});

class Stage1 : public StageTest {};

// Progress 150 lies in the first wave's window, so the spawn and burst calls appear between the
// enemy pairs and Zak1B.
TEST_F(Stage1, AFrameRunsEveryStepInItsOrder) {
  ProgressAfterAdvanceWillBe(150.0f);  // the first wave's window is open
  GameState.sceneFrame = 5;
  RunFrame(RunStage1Scene);
  const Names want = Concat({
      {"RunPauseBranch", "qvDraw::Clear", "ScrollBackgroundBack1", "DrawStars", "ScrollBackgroundBack1U",
       "DrawBombFragments", "DrawPlayerShots"},
      kEnemyPairs,
      {"SpawnZak1AWave", "FireBlz0Burst", "MoveZak1B", "DrawZak1B", "UpdatePowerItem", "MovePowerItem", "UpdatePlayer"},
      kProjectilePairs,
      {"DrawHudNumbers", "ShowContinuePrompt", "qvDraw::SetVBlankWait", "qvDraw::Present", "UpdatePlayerMovement",
       "UpdateBombFragments", "CollideShots"},
  });
  EXPECT_EQ(Joined(CallNames()), Joined(want));
  // The stars take 80 and 80, and the present waits on one vertical blank.
  EXPECT_EQ(CallsNamed("DrawStars")[0].a[0], 80);
  EXPECT_EQ(CallsNamed("DrawStars")[0].a[1], 80);
  EXPECT_EQ(CallsNamed("qvDraw::SetVBlankWait")[0].a[0], 1);
  // The progress after the frame equals the value set for after the advance, and the frame counter
  // steps from 5 to 6.
  EXPECT_FLOAT_EQ(GameState.progress, 150.0f);
  EXPECT_EQ(GameState.sceneFrame, 6);
}

// The entry frame plays the stage 1 track before the clear, with first argument 1, and the second
// frame starts no music.
TEST_F(Stage1, TheFirstFrameStartsTheMusicBeforeItClears) {
  GameState.paused = 1;
  GameState.continuePrompt = 1;
  RunEntryFrame(RunStage1Scene);
  // The entry work clears the pause flags and skips the pause branch.
  EXPECT_EQ(GameState.paused, 0);
  EXPECT_EQ(GameState.continuePrompt, 0);
  const Names names = CallNames();
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], "qvSound::PlayMidi");
  EXPECT_EQ(names[1], "qvDraw::Clear");
  EXPECT_EQ(CallsNamed("qvSound::PlayMidi")[0].text, "Midi/QVT1.MID");
  EXPECT_EQ(CallsNamed("qvSound::PlayMidi")[0].a[0], 1);
  RunFrame(RunStage1Scene);
  EXPECT_EQ(CountOf("qvSound::PlayMidi"), 0);
  // A counter of 2 after the entry frame and one more frame means the entry frame left it at 1.
  EXPECT_EQ(GameState.sceneFrame, 2);
}

// The counter goes from 10'009'998 to 0 without music. The frame that starts from 0 plays the
// track again and leaves the counter at 1.
TEST_F(Stage1, TheFrameCounterWrapsAndTheMusicStartsAgain) {
  GameState.sceneFrame = 10'009'998;
  RunFrame(RunStage1Scene);
  EXPECT_EQ(GameState.sceneFrame, 0);
  EXPECT_EQ(CountOf("qvSound::PlayMidi"), 0);
  RunFrame(RunStage1Scene);
  EXPECT_EQ(GameState.sceneFrame, 1);
  EXPECT_EQ(CountOf("qvSound::PlayMidi"), 1);
}

// A paused frame leaves the progress and the frame counter as they were, because it returns
// straight after the pause branch.
TEST_F(Stage1, APausedFrameReturnsBeforeAnythingIsDrawnOrPresented) {
  GameState.paused = 1;
  GameState.progress = 500.0f;
  GameState.sceneFrame = 7;
  RunFrame(RunStage1Scene);
  EXPECT_EQ(Joined(CallNames()), "RunPauseBranch");
  EXPECT_TRUE(Calls().size() == 1u);
  EXPECT_FLOAT_EQ(GameState.progress, 500.0f);
  EXPECT_EQ(GameState.sceneFrame, 7);
}

// Energy 0 raises the prompt and pauses at the end of the first frame, and the next paused frame
// presents nothing. Answering Y refills energy to 111 and unpauses, without presenting or
// advancing the progress on that frame. Only the frame after presents again.
TEST_F(Stage1, YAnswersThePromptAndTheNextFrameRuns) {
  GameState.energy = 0;
  RunFrame(RunStage1Scene);  // the prompt comes up at the end of this frame
  EXPECT_EQ(GameState.continuePrompt, 1);
  EXPECT_EQ(GameState.paused, 1);
  RunFrame(RunStage1Scene);
  EXPECT_EQ(CountOf("qvDraw::Present"), 0);
  InputState.key = kGameKeyY;
  const float progress = GameState.progress;
  RunFrame(RunStage1Scene);
  EXPECT_EQ(CountOf("qvDraw::Present"), 0);  // the answer frame presents nothing either
  EXPECT_EQ(GameState.energy, 111);
  EXPECT_EQ(GameState.paused, 0);
  EXPECT_FLOAT_EQ(GameState.progress, progress);
  RunFrame(RunStage1Scene);
  EXPECT_EQ(CountOf("qvDraw::Present"), 1);
}

// ---- the spawn windows: both bounds strict ----

struct WindowCase {
  // The progress set for after the frame's advance.
  float progress;  // after this frame's advance
  // The calls expected between the last enemy pair and Zak1B's move, space-separated. Empty means
  // no window is open.
  const char* spawns;
};

class Stage1Windows : public Stage1, public ::testing::WithParamInterface<WindowCase> {};

// DrawZak3B ends the enemy pairs and MoveZak1B follows the spawns, so the span between them holds
// only the windows' spawn and fire calls.
TEST_P(Stage1Windows, OpenStrictlyBetweenTheirBounds) {
  ProgressAfterAdvanceWillBe(GetParam().progress);
  RunFrame(RunStage1Scene);
  EXPECT_EQ(Joined(Between("DrawZak3B", "MoveZak1B")), GetParam().spawns);
}

// The first window is open on both ends: 120 and 300 spawn nothing, while 120.25 and 299.75 do. At
// 550 two windows overlap, and their calls follow in table order. At 905 the Zak7 waves overlap
// the Zak4A spawn timer.
INSTANTIATE_TEST_SUITE_P(
    Progress, Stage1Windows,
    ::testing::Values(WindowCase{120.0f, ""}, WindowCase{120.25f, "SpawnZak1AWave FireBlz0Burst"},
                      WindowCase{299.75f, "SpawnZak1AWave FireBlz0Burst"}, WindowCase{300.0f, ""},
                      WindowCase{350.0f, "SpawnZak1BWave FireZak1Aimed FireBlz01Burst"},
                      WindowCase{500.0f, "SpawnZak2BWave FireZak2Aimed"},
                      WindowCase{550.0f, "SpawnZak2BWave FireZak2Aimed MoveZak3B SpawnZak3BWave FireZak3Aimed"},
                      WindowCase{650.0f, "SpawnZak1BWave FireZak1Aimed FireBlz01Burst"}, WindowCase{700.0f, ""},
                      WindowCase{800.0f, "SpawnZak7AWave FireZak7AimedA SpawnZak7BWave FireZak7AimedB"},
                      WindowCase{905.0f,
                                 "SpawnZak7AWave FireZak7AimedA SpawnZak7BWave FireZak7AimedB RunZak4ASpawnTimer"},
                      WindowCase{910.0f, "RunZak4ASpawnTimer"}, WindowCase{1000.0f, ""},
                      WindowCase{1050.0f, "RunZak4BSpawnTimer"},
                      WindowCase{1150.0f, "RunZak4ASpawnTimer RunZak4CSpawnTimer"}, WindowCase{1200.0f, ""}),
    [](const auto& info) { return ProgressName(info.param.progress); });

class Stage1PowerItem : public Stage1, public ::testing::WithParamInterface<PowerItemCase> {};

// The power item spawns on closed ranges: 950 and 1000 are in, 949.75 and 1000.25 are out. A later
// range runs through 1950, with 1950.25 out.
TEST_P(Stage1PowerItem, SpawnsInItsClosedRanges) { ExpectPowerItemFrame(RunStage1Scene, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Progress, Stage1PowerItem,
                         ::testing::Values(PowerItemCase{949.75f, 0}, PowerItemCase{950.0f, 1},
                                           PowerItemCase{1000.0f, 1}, PowerItemCase{1000.25f, 0},
                                           PowerItemCase{1450.0f, 1}, PowerItemCase{1500.0f, 1},
                                           PowerItemCase{1900.0f, 1}, PowerItemCase{1950.0f, 1},
                                           PowerItemCase{1950.25f, 0}),
                         [](const auto& info) { return ProgressName(info.param.progress); });

// ---- the boss section ----

class Stage1Boss : public Stage1, public ::testing::WithParamInterface<BossCase> {};

TEST_P(Stage1Boss, RunsInItsWindowAndAttacksOnTheCounter) { ExpectBossFrame(RunStage1Scene, Boss1State, GetParam()); }

// The three calls that every frame inside the boss window makes, written once for the cases below.
#define BOSS "MoveBoss1 DrawBoss1 RunStage1ClearSequence"
// The window opens strictly above 1200. Attacks start only once hp falls below 610, since 620 and
// 610 stay quiet. The counter climbs by one each frame and wraps from 3000 to 10. The beam draws
// follow the counter from before this frame's step. From progress 10000 the frame adds a forced
// clear, so the 10099.75 case gains a second clear call and its sound while 9999.75 does not.
INSTANTIATE_TEST_SUITE_P(
    Counter, Stage1Boss,
    ::testing::Values(
        BossCase{1200.0f, 500, 99, "", 99},     // the window is strict
        BossCase{1200.25f, 620, 99, BOSS, 99},  // full hp: no attack
        BossCase{1200.25f, 610, 99, BOSS, 99},  // ... nor at 610
        BossCase{1200.25f, 609, 99, BOSS " RunBoss1MissileTimer", 100},
        BossCase{1300.0f, 500, 299, BOSS " RunBoss1MissileTimer RunBoss1ShotTimerB", 300},
        BossCase{1300.0f, 500, 499, BOSS " RunBoss1ShotTimerB RunBoss1ShotTimerA FireBoss1AimedShots", 500},
        BossCase{1300.0f, 500, 599, BOSS " RunBoss1ShotTimerA RunBoss1ShotTimerC FireBoss1AimedShots", 600},
        BossCase{1300.0f, 500, 600, BOSS " RunBoss1ShotTimerC FireBoss1AimedShots", 601},
        BossCase{1300.0f, 500, 749, BOSS " RunBoss1ShotTimerC FireBoss1AimedShots RunBoss1MissileTimer", 750},
        BossCase{1300.0f, 500, 1179, BOSS " RunBoss1ShotTimerC", 1180},
        BossCase{1300.0f, 500, 1180, "DrawBoss1Beam " BOSS " RunBoss1ShotTimerC", 1181},  // beam: last frame's counter
        BossCase{1300.0f, 500, 1350, "DrawBoss1Beam DrawBoss1Beam " BOSS, 1351},
        BossCase{1300.0f, 500, 1500, "DrawBoss1Beam " BOSS " RunBoss1LaneSchedule", 1501},
        BossCase{1300.0f, 500, 1501, BOSS " RunBoss1LaneSchedule", 1502},
        BossCase{1300.0f, 500, 1750, BOSS " RunBoss1Blzs10ScheduleA RunBoss1Blzs10ScheduleB", 1751},
        BossCase{1300.0f, 500, 2799,
                 BOSS " RunBoss1LaneSchedule RunBoss1ShotTimerA RunBoss1Blzs10ScheduleA RunBoss1Blzs10ScheduleB", 2800},
        BossCase{1300.0f, 500, 2999, BOSS " RunBoss1Blzs10ScheduleA RunBoss1Blzs10ScheduleB RunBoss1ShotTimerA", 3000},
        BossCase{1300.0f, 500, 3000, BOSS, 10},  // a new cycle
        BossCase{10099.75f, 500, 99, BOSS " RunBoss1MissileTimer RunStage1ClearSequence qvSound::PlaySe", 100},
        BossCase{9999.75f, 500, 99, BOSS " RunBoss1MissileTimer", 100}),
    [](const auto& info) { return BossCaseName(info.param); });
#undef BOSS

// Forcing sets hp to exactly 0. The draw's clear call ran before that, so only one timer step of
// 10·dt is taken.
TEST_F(Stage1, FromProgress10000TheFrameForcesTheClear) {
  ProgressAfterAdvanceWillBe(10000.0f);
  Boss1State.hp = 300.0f;
  RunFrame(RunStage1Scene);
  EXPECT_EQ(Boss1State.hp, 0.0f);
  EXPECT_FLOAT_EQ(Boss1State.clearTimer, 10.0f * kExactDt);  // only the frame's own call found hp 0
  RunFrame(RunStage1Scene);
  // From now on the draw's call and the frame's both run the sequence.
  EXPECT_EQ(CountOf("RunStage1ClearSequence"), 2);
  // One step on the first frame plus two on this one gives 3 × 10·dt.
  EXPECT_FLOAT_EQ(Boss1State.clearTimer, 3 * 10.0f * kExactDt);
}

TEST_F(Stage1, AClearThatOutlastsTheBossWindowStillEndsTheStage) {
  // The sequence began late in the window; its seven seconds carry the
  // progress past 10100.
  GameState.progress = 10090.0f;
  Boss1State.hp = 0.0f;
  for (int i = 0; i < 1000 && SceneState.scene == kSceneStage1; ++i) RunFrame(RunStage1Scene);
  EXPECT_EQ(SceneState.scene, kSceneStage2);
  // Transition type 3 is the same transition the clear tests check after the seven seconds.
  EXPECT_EQ(Transition.type, 3);
}

TEST_F(Stage1, ALongFramePastTheWholeWindowStillEndsTheStage) {
  GameState.progress = 9990.0f;
  Boss1State.hp = 450.0f;
  // Progress jumps from 9990 to 10150, past the boss window, so the boss neither moves nor draws.
  // The frame's forced clear still runs once, and its single timer step of 10 × 8 = 80 already
  // passes the end of the sequence.
  dt = 8.0f;  // a stalled frame: 160 units at once
  RunFrame(RunStage1Scene);
  EXPECT_EQ(CountOf("MoveBoss1"), 0);
  EXPECT_EQ(CountOf("RunStage1ClearSequence"), 1);
  EXPECT_EQ(SceneState.scene, kSceneStage2);  // that long a frame ends the sequence at once
}

// With laserEnabled 1 the bomb does not step. With 0, RunBomb runs between the movement update and
// the fragment update.
TEST_F(Stage1, TheBombStepsOnlyWhileItHoldsTheLaser) {
  GameState.bombActive = 1;
  GameState.laserEnabled = 1;
  RunFrame(RunStage1Scene);
  EXPECT_EQ(CountOf("RunBomb"), 0);
  GameState.laserEnabled = 0;
  RunFrame(RunStage1Scene);
  EXPECT_EQ(Joined(Between("UpdatePlayerMovement", "CollideShots")), "RunBomb UpdateBombFragments");
}

}  // namespace
