// Stage 2's frame: its order of work with the waves between the enemy
// pairs, its windows, its music and boss 2's section.
#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "engine/game_hooks.h"
#include "game/enemies/boss.h"
#include "game/flow/game_state.h"
#include "game/flow/scene_control.h"
#include "stages/stage_fixture.h"

namespace {

// Starts from StageTest's fresh game at stage 1, then points the first two scene fields at stage 2
// with the last one zero, so every test here runs RunStage2Scene as the current scene.
class Stage2 : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    SceneState = {kSceneStage2, kSceneStage2, 0};
  }
};

// The spawn calls of the frame, in order.
Names Spawns() {
  Names out;
  for (const std::string& n : CallNames()) {
    // A prefix test through rfind at position 0: names starting with "Spawn", "Fire" or "RunZak"
    // are kept, such as "RunZak12ASpawnTimer", while "MoveZak3B" is dropped; SpawnPowerItem is
    // left out because Stage2PowerItem checks it on its own.
    const bool spawn = n.rfind("Spawn", 0) == 0 && n != "SpawnPowerItem";
    if (spawn || n.rfind("Fire", 0) == 0 || n.rfind("RunZak", 0) == 0) out.push_back(n);
  }
  return out;
}

// Pins the whole ordered call list of an ordinary frame, so any added, dropped or reordered step
// fails here.
TEST_F(Stage2, AFrameRunsEveryStepInItsOrder) {
  // At 100 the Zak7A window is open (see the window cases), so its wave and aimed shot show up
  // between DrawZak7B and the first MoveZak2B.
  ProgressAfterAdvanceWillBe(100.0f);
  GameState.sceneFrame = 5;
  RunFrame(RunStage2Scene);
  const char* want =
      "RunPauseBranch qvDraw::Clear ScrollBackgroundBack1 DrawStars ScrollBackgroundBack1U DrawBombFragments "
      "DrawPlayerShots "
      "MoveZak7A DrawZak7A MoveZak7B DrawZak7B SpawnZak7AWave FireZak7AimedA "
      "MoveZak2B MoveZak2B DrawZak2B MoveZak3B MoveZak3B DrawZak3B "
      "MoveZak4A DrawZak4A MoveZak4B DrawZak4B MoveZak4D DrawZak4D MoveZak1A MoveZak1A DrawZak1A "
      "MoveZak12A DrawZak12A MoveZak12B DrawZak12B MoveZak12C DrawZak12C MoveZak12D DrawZak12D "
      "MovePowerItem UpdatePowerItem UpdatePlayer "
      "MoveBslz2ShotsA DrawBslz2ShotsA MoveBslz2ShotsB DrawBslz2ShotsB MoveBslz2ShotsC DrawBslz2ShotsC "
      "MoveBlzShotsStage2 DrawBlzShotsStage2 MoveBlzbs25ShotsA DrawBlzbs25ShotsA "
      "MoveVal2024ShotsI DrawVal2024ShotsI MoveVal2024ShotsJ DrawVal2024ShotsJ "
      "MoveVal2024ShotsG DrawVal2024ShotsG MoveVal2024ShotsH DrawVal2024ShotsH "
      "MoveVal2024ShotsF DrawVal2024ShotsF MoveBlz0Shots DrawBlz0Shots "
      "MoveVal1624ShotsA DrawVal1624ShotsA MoveVal1624ShotsD DrawVal1624ShotsD "
      "MoveVal1624ShotsE DrawVal1624ShotsE MoveVal1624ShotsF DrawVal1624ShotsF "
      "MoveVal1624ShotsG DrawVal1624ShotsG MoveVal2024ShotsA DrawVal2024ShotsA "
      "MoveVal2024ShotsB DrawVal2024ShotsB MoveVal2024ShotsC DrawVal2024ShotsC "
      "MoveVal2024ShotsD DrawVal2024ShotsD MoveVal11ShotsA DrawVal11ShotsA MoveVal11ShotsB DrawVal11ShotsB "
      "MoveBlzs1xShots DrawBlzs1xShots MoveBlw21ShotsA DrawBlw21ShotsA MoveBlw21ShotsB DrawBlw21ShotsB "
      "DrawHudNumbers ShowContinuePrompt qvDraw::SetVBlankWait qvDraw::Present "
      "UpdatePlayerMovement UpdateBombFragments CollideShots";
  // Comparing the joined strings makes a failure print both full sequences rather than a single
  // differing index.
  EXPECT_EQ(Joined(CallNames()), want);
}

// The entry frame is paused, so only the pause branch runs and sceneFrame stays 0. The music
// starts on the first unpaused frame instead, once, with QVT2.MID and a first argument of 1.
TEST_F(Stage2, HasNoEntryWorkAndAPauseHoldsItFirstFrame) {
  GameState.paused = 1;
  RunEntryFrame(RunStage2Scene);
  EXPECT_EQ(Joined(CallNames()), "RunPauseBranch");
  EXPECT_EQ(GameState.sceneFrame, 0);
  GameState.paused = 0;
  RunFrame(RunStage2Scene);
  // ASSERT rather than EXPECT, so the [0] lookups below are never reached when no PlayMidi was
  // recorded.
  ASSERT_EQ(CountOf("qvSound::PlayMidi"), 1);
  EXPECT_EQ(CallsNamed("qvSound::PlayMidi")[0].text, "Midi/QVT2.MID");
  EXPECT_EQ(CallsNamed("qvSound::PlayMidi")[0].a[0], 1);
}

// With both flags raised, RunBomb still runs ahead of UpdateBombFragments. In the ordinary frame
// above, UpdateBombFragments stands alone between the same two calls.
TEST_F(Stage2, TheBombStepsWhateverTheLaserSays) {
  GameState.bombActive = 1;
  GameState.laserEnabled = 1;
  RunFrame(RunStage2Scene);
  EXPECT_EQ(Joined(Between("UpdatePlayerMovement", "CollideShots")), "RunBomb UpdateBombFragments");
}

// One frame at a given progress: the spawn-type calls Spawns() should find, in order, and how many
// times MoveZak3B runs.
struct WindowCase {
  float progress;  // after this frame's advance
  const char* spawns;
  int zak3bMoves;
};

class Stage2Windows : public Stage2, public ::testing::WithParamInterface<WindowCase> {};

// The cases sit on both sides of the window edges. For example, 80 gives nothing, 100 gives the
// Zak7A wave and 150 gives nothing again.
TEST_P(Stage2Windows, OpenStrictlyBetweenTheirBounds) {
  ProgressAfterAdvanceWillBe(GetParam().progress);
  RunFrame(RunStage2Scene);
  EXPECT_EQ(Joined(Spawns()), GetParam().spawns);
  // Two MoveZak3B calls is the ordinary count; the 400 case expects three because the Zak3B wave
  // is spawned in that frame too.
  EXPECT_EQ(CountOf("MoveZak3B"), GetParam().zak3bMoves);
}

// Both Zak7 waves with their aimed shots, joined to the neighbouring literals by string-literal
// concatenation; the #undef after the suite keeps the macro local.
#define ZAK7 "SpawnZak7AWave FireZak7AimedA SpawnZak7BWave FireZak7AimedB"
// Each case is named from its progress, for example 1050 becomes "At1050".
INSTANTIATE_TEST_SUITE_P(
    Progress, Stage2Windows,
    ::testing::Values(
        WindowCase{80.0f, "", 2}, WindowCase{100.0f, "SpawnZak7AWave FireZak7AimedA", 2}, WindowCase{150.0f, "", 2},
        WindowCase{175.0f, "SpawnZak7BWave FireZak7AimedB", 2}, WindowCase{250.0f, "SpawnZak2BWave FireZak2Aimed", 2},
        WindowCase{400.0f, "SpawnZak2BWave FireZak2Aimed SpawnZak3BWave FireZak3Aimed", 3}, WindowCase{500.0f, "", 2},
        WindowCase{575.0f, ZAK7 " RunZak12ASpawnTimer RunZak12BSpawnTimer", 2},
        WindowCase{625.0f, ZAK7 " RunZak12CSpawnTimer RunZak12DSpawnTimer", 2},
        WindowCase{750.0f, "RunZak4BSpawnTimer RunZak4DSpawnTimer", 2},
        WindowCase{775.0f, "RunZak4BSpawnTimer RunZak4DSpawnTimer RunZak12CSpawnTimer RunZak12DSpawnTimer", 2},
        WindowCase{875.0f, "SpawnZak1AWave FireBlz0Burst RunZak4ASpawnTimer", 2},
        WindowCase{950.0f, "RunZak4ASpawnTimer SpawnZak1AWave FireBlz0Burst", 2},
        WindowCase{1050.0f, "SpawnZak1AWave FireBlz0Burst " ZAK7 " RunZak12ASpawnTimer RunZak12BSpawnTimer", 2},
        WindowCase{1150.0f, ZAK7 " RunZak12BSpawnTimer", 2},
        WindowCase{1200.0f, "RunZak12ASpawnTimer RunZak12CSpawnTimer RunZak12DSpawnTimer", 2},
        WindowCase{1240.0f, "RunZak4BSpawnTimer RunZak4DSpawnTimer RunZak12ASpawnTimer RunZak12BSpawnTimer", 2},
        WindowCase{1380.0f, "", 2}),
    [](const auto& info) { return ProgressName(info.param.progress); });
#undef ZAK7

class Stage2PowerItem : public Stage2, public ::testing::WithParamInterface<PowerItemCase> {};

// ExpectPowerItemFrame sets the progress, runs one frame and checks both the spawn count and that
// the spawn sits right before UpdatePlayer.
TEST_P(Stage2PowerItem, SpawnsInItsClosedRanges) { ExpectPowerItemFrame(RunStage2Scene, GetParam()); }

// The edges are probed a quarter unit on each side: 20 and 50 spawn while 19.75 and 50.25 do not,
// and likewise 1050 spawns while 1050.25 does not, which shows the bounds are closed.
INSTANTIATE_TEST_SUITE_P(Progress, Stage2PowerItem,
                         ::testing::Values(PowerItemCase{19.75f, 0}, PowerItemCase{20.0f, 1}, PowerItemCase{50.0f, 1},
                                           PowerItemCase{50.25f, 0}, PowerItemCase{325.0f, 1}, PowerItemCase{500.0f, 1},
                                           PowerItemCase{850.0f, 1}, PowerItemCase{1050.0f, 1},
                                           PowerItemCase{1050.25f, 0}),
                         [](const auto& info) { return ProgressName(info.param.progress); });

class Stage2Boss : public Stage2, public ::testing::WithParamInterface<BossCase> {};

// ExpectBossFrame sets progress, hp and the attack counter before the frame, then compares the
// calls between DrawBombFragments and DrawPlayerShots and the counter afterwards.
TEST_P(Stage2Boss, RunsInItsWindowAndAttacksOnTheCounter) { ExpectBossFrame(RunStage2Scene, Boss2State, GetParam()); }

// The three calls every case expects whenever the boss section runs at all.
#define BOSS "MoveBoss2 DrawBoss2 RunStage2ClearSequence"
// At 1450 nothing of the boss runs, while at 1450.25 it does. With counter 19 the counter stays 19
// at hp 720 and 707, but at hp 706 RunBoss2LaneScheduleB runs and the counter moves to 20. A
// counter of 2499 wraps to 0. hp 0 at 11000 adds a second RunStage2ClearSequence and a sound
// effect.
INSTANTIATE_TEST_SUITE_P(
    Counter, Stage2Boss,
    ::testing::Values(
        BossCase{1450.0f, 600, 19, "", 19}, BossCase{1450.25f, 720, 19, BOSS, 19},
        BossCase{1450.25f, 707, 19, BOSS, 19}, BossCase{1450.25f, 706, 19, BOSS " RunBoss2LaneScheduleB", 20},
        BossCase{2000.0f, 600, 299, BOSS " RunBoss2FanTimerB RunBoss2FanTimerC RunBoss2FanTimerA DrawBoss2Beam", 300},
        BossCase{2000.0f, 600, 599,
                 BOSS " RunBoss2LaneScheduleB RunBoss2FanTimerA RunBoss2FanTimerD RunBoss2FanTimerE DrawBoss2Beam",
                 600},
        BossCase{2000.0f, 600, 1099,
                 BOSS " RunBoss2FanTimerB RunBoss2FanTimerC RunBoss2FanTimerD RunBoss2FanTimerE"
                      " RunBoss2Bslz2ScheduleA RunBoss2Bslz2ScheduleB RunBoss2Bslz2ScheduleC",
                 1100},
        BossCase{2000.0f, 600, 1799, BOSS " RunBoss2SpiralA RunBoss2Blzs1Schedule DrawBoss2Beam", 1800},
        BossCase{2000.0f, 600, 2499, BOSS " RunBoss2SpiralB", 0},  // the cycle starts again
        BossCase{2000.0f, 600, 0, BOSS, 1},
        BossCase{11000.0f, 600, 0, BOSS " RunStage2ClearSequence qvSound::PlaySe", 1}),
    [](const auto& info) { return BossCaseName(info.param); });
#undef BOSS

}  // namespace
