// The ending: its timeline of banner, pictures and credits, its music, the
// controls read twice, and the way back to the title.
#include "game/flow/ending.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "engine/game_hooks.h"
#include "engine/profile.h"
#include "engine/qv_draw.h"
#include "game/enemies/boss.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "game/flow/scene_control.h"
#include "game/flow/title.h"
#include "stages/stage_fixture.h"
#include "support/test_profile.h"

namespace {

// Every test here starts inside the ending, with both scene fields of SceneState set to
// kSceneEnding, so RunFrame runs ordinary ending frames unless a test asks for the entry frame.
class Ending : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    SceneState = {kSceneEnding, kSceneEnding, 0};
  }
};

// Whatever progress held before (777 here) is dropped on entry, and the frame's own advance leaves
// exactly 20/60. The same 20-units-per-second rate gives 160 units for a dt of 8 in the stage 1
// tests. The music starts once, with first argument 1, and the next ordinary frame starts none.
TEST_F(Ending, TheEntryFrameStartsTheClockAndTheMusic) {
  GameState.progress = 777.0f;
  RunEntryFrame(RunEndingScene);
  EXPECT_FLOAT_EQ(GameState.progress, 20.0f / 60.0f);
  ASSERT_EQ(CountOf("qvSound::PlayMidi"), 1);
  EXPECT_EQ(CallsNamed("qvSound::PlayMidi")[0].text, "Midi/QVTEND.MID");
  EXPECT_EQ(CallsNamed("qvSound::PlayMidi")[0].a[0], 1);
  RunFrame(RunEndingScene);
  EXPECT_EQ(CountOf("qvSound::PlayMidi"), 0);
}

// Everything is drawn and presented before the input, movement, fragment and collision updates,
// and the ending sleeps 10 ms after its present where stage 1 has no sleep.
TEST_F(Ending, AFrameDrawsPresentsSleepsAndReadsTheControlsTwice) {
  RunFrame(RunEndingScene);
  EXPECT_EQ(Joined(CallNames()),
            "qvSound::PlayMidi qvDraw::Clear ScrollBackgroundBack1 DrawStars DrawBombFragments DrawPlayerShots "
            "UpdatePlayer DrawHudNumbers qvDraw::SetVBlankWait qvDraw::Present qvSystem::Sleep "
            "UpdatePlayerMovement ReadPlayerInput UpdateBombFragments CollideShots");
  EXPECT_EQ(CallsNamed("qvSystem::Sleep")[0].a[0], 10);
  EXPECT_EQ(DrawsOf(BACK1U).size(), 0u);  // no near strip, no enemies, no prompt
  // With a bomb live and laserEnabled 0, RunBomb slots in right after ReadPlayerInput.
  GameState.bombActive = 1;
  GameState.laserEnabled = 0;
  RunFrame(RunEndingScene);
  EXPECT_EQ(Joined(Between("ReadPlayerInput", "CollideShots")), "RunBomb UpdateBombFragments");
}

// One point on the ending's clock, with how many banner, first-picture and second-picture draws
// and text lines that frame makes.
struct TimelineCase {
  float progress;  // after the advance
  int banner, rxcg1, rxcg2, textLines;
};

class EndingTimeline : public Ending, public ::testing::WithParamInterface<TimelineCase> {};

// No point of this timeline leaves the ending, so the exit is only checked by the tests further
// down.
TEST_P(EndingTimeline, ShowsWhatItsClockHolds) {
  const TimelineCase& c = GetParam();
  ProgressAfterAdvanceWillBe(c.progress);
  RunFrame(RunEndingScene);
  EXPECT_EQ(static_cast<int>(DrawsOf(MYGOODN).size()), c.banner);
  EXPECT_EQ(CountOf("UpdatePlayer"), c.banner);  // the ship only with the banner
  EXPECT_EQ(static_cast<int>(DrawsOf(RXCG1).size()), c.rxcg1);
  EXPECT_EQ(static_cast<int>(DrawsOf(RXCG2).size()), c.rxcg2);
  EXPECT_EQ(CountOf("qvDraw::TextOut"), c.textLines);
  EXPECT_EQ(SceneState.scene, kSceneEnding);
}

// The windows close on whole units: the banner shows up to 500, the first picture from 501 to
// 1000, and the second picture from 1001 and again from 2501 to 3000. The credits show at 2000 and
// 2500. Each half-unit case between windows shows nothing.
INSTANTIATE_TEST_SUITE_P(Progress, EndingTimeline,
                         ::testing::Values(TimelineCase{1.25f, 1, 0, 0, 0}, TimelineCase{500.0f, 1, 0, 0, 0},
                                           TimelineCase{500.5f, 0, 0, 0, 0}, TimelineCase{501.0f, 0, 1, 0, 0},
                                           TimelineCase{1000.0f, 0, 1, 0, 0}, TimelineCase{1000.5f, 0, 0, 0, 0},
                                           TimelineCase{1001.0f, 0, 0, 1, 0}, TimelineCase{2000.0f, 0, 0, 1, 7},
                                           TimelineCase{2500.0f, 0, 0, 0, 7}, TimelineCase{2500.5f, 0, 0, 0, 0},
                                           TimelineCase{2501.0f, 0, 0, 1, 0}, TimelineCase{3000.0f, 0, 0, 1, 0},
                                           TimelineCase{3000.5f, 0, 0, 0, 0}),
                         [](const auto& info) { return ProgressName(info.param.progress); });

// Progress 2000 falls in both the second-picture and credit windows, so one frame checks where
// both land.
TEST_F(Ending, ThePicturesAndTheCreditsStandWhereTheyShould) {
  ProgressAfterAdvanceWillBe(2000.0f);
  RunFrame(RunEndingScene);
  const StageCall picture = DrawsOf(RXCG2).at(0);
  EXPECT_EQ(picture.a[0], 284);
  EXPECT_EQ(picture.a[1], 0);
  EXPECT_EQ(picture.a[5], 272);
  EXPECT_EQ(picture.a[6], 480);
  // One text run per line, white gothic 12-pixel text on navy.
  Names run;
  // rfind with position 0 is a prefix test, so only qvDraw calls whose names contain Text are
  // kept, and other draws between the lines do not disturb the comparison.
  for (const std::string& n : CallNames()) {
    if (n.rfind("qvDraw::", 0) == 0 && n.find("Text") != std::string::npos) run.push_back(n);
  }
  Names want;
  // Seven credit lines, each in its own run of four calls: begin, colour, out, end.
  for (int i = 0; i < 7; ++i) {
    for (const char* n : {"qvDraw::BeginText", "qvDraw::SetTextColor", "qvDraw::TextOut", "qvDraw::EndText"}) {
      want.push_back(n);
    }
  }
  EXPECT_EQ(Joined(run), Joined(want));
  const StageCall begin = CallsNamed("qvDraw::BeginText")[0];
  // Only the first six BeginText arguments are compared: 1, then size 12, then zeros.
  EXPECT_EQ((std::vector<int>(begin.a, begin.a + 6)), (std::vector<int>{1, 12, 0, 0, 0, 0}));
  const StageCall colour = CallsNamed("qvDraw::SetTextColor")[0];
  EXPECT_EQ(static_cast<uint32_t>(colour.a[0]), qvDraw::ColorRef(255, 255, 255));
  EXPECT_EQ(static_cast<uint32_t>(colour.a[1]), qvDraw::ColorRef(0, 0, 128));
  EXPECT_EQ(colour.a[2], 0);
  const auto lines = CallsNamed("qvDraw::TextOut");
  // Lines step 20 pixels from 160 to 260, then a 40-pixel gap puts the seventh at 300. Every line
  // starts at x 200.
  const int ys[] = {160, 180, 200, 220, 240, 260, 300};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(lines[i].a[0], 200);
    EXPECT_EQ(lines[i].a[1], ys[i]);
    EXPECT_EQ(lines[i].text, kEndingCredits[i]);
  }
}

// One display profile and where it should put the banner, the first picture and the first credit
// line.
struct PlaceCase {
  int profile;
  int bannerX, bannerY, pictureX, pictureY, textX, firstTextY;
};

class EndingByProfile : public Ending, public ::testing::WithParamInterface<PlaceCase> {};

// Progress 100, 700 and 2200 fall in the banner, first-picture and credit windows of the timeline
// cases, so each frame draws exactly one of the checked items.
TEST_P(EndingByProfile, PlacesFollowTheProfile) {
  const PlaceCase& c = GetParam();
  SetTestProfile(c.profile);
  ProgressAfterAdvanceWillBe(100.0f);
  RunFrame(RunEndingScene);
  EXPECT_EQ(DrawsOf(MYGOODN).at(0).a[0], c.bannerX);
  EXPECT_EQ(DrawsOf(MYGOODN).at(0).a[1], c.bannerY);
  ProgressAfterAdvanceWillBe(700.0f);
  RunFrame(RunEndingScene);
  EXPECT_EQ(DrawsOf(RXCG1).at(0).a[0], c.pictureX);
  EXPECT_EQ(DrawsOf(RXCG1).at(0).a[1], c.pictureY);
  ProgressAfterAdvanceWillBe(2200.0f);
  RunFrame(RunEndingScene);
  EXPECT_EQ(CallsNamed("qvDraw::TextOut").at(0).a[0], c.textX);
  EXPECT_EQ(CallsNamed("qvDraw::TextOut").at(0).a[1], c.firstTextY);
}

// Against 640x480, the 800-wide profiles move the banner and the picture right by 80 (170 to 250,
// 284 to 364) and the text by 160 (200 to 360). The 800x600 profile moves every y down 60, and
// both 300-line profiles move every y up 90 (190 to 100, 0 to -90, 160 to 70).
INSTANTIATE_TEST_SUITE_P(Profiles, EndingByProfile,
                         ::testing::Values(PlaceCase{kProfile640x480, 170, 190, 284, 0, 200, 160},
                                           PlaceCase{kProfile800x600, 250, 250, 364, 60, 360, 220},
                                           PlaceCase{kProfile640x300, 170, 100, 284, -90, 200, 70},
                                           PlaceCase{kProfile800x300, 250, 100, 364, -90, 360, 70}),
                         [](const auto& info) { return std::string(kDisplayProfiles[info.param.profile].name); });

// ---- leaving ----

TEST_F(Ending, SpaceResetsTheGameAndReturnsToTheTitle) {
  // Every field set here differs from what a new game holds, so each reset shows in the checks
  // below.
  GameState.progress = 1500.0f;
  GameState.score = 777;
  GameState.levelFlag2 = 1;
  GameState.playerX = 333.0f;
  Boss2State.hp = -3.0f;
  InputState.key = kGameKeySpace;
  RunFrame(RunEndingScene);
  const Names all = CallNames();
  // The resets come last, after the collisions, so the frame is finished first and only then torn
  // down.
  const Names tail(all.end() - 4, all.end());
  EXPECT_EQ(Joined(tail), "CollideShots ResetStageState ResetBossesAndBullets ResetForNewGame");
  EXPECT_EQ(SceneState.scene, kSceneTitle);
  EXPECT_EQ(SceneState.previousScene, 0);
  EXPECT_EQ(Transition.step, 0);  // no transition
  EXPECT_EQ(GameState.score, 0);
  // The new-game reset puts energy back to 999, the ship's x to 60, the score and the progress to
  // 0 and boss 2 to full hp.
  EXPECT_EQ(GameState.energy, 999);
  EXPECT_EQ(GameState.playerX, 60.0f);
  EXPECT_EQ(GameState.progress, 0.0f);
  EXPECT_EQ(Boss2State.hp, kBoss2Hp);
  // The title then takes over with its own entry work; the high score stays.
  const int high = GameState.highScore;
  // Raising sceneChanged makes the title run its entry work on this call. That work clears
  // levelFlag2 but keeps the high score.
  SceneState.sceneChanged = 1;
  RunTitleScene();
  EXPECT_EQ(GameState.levelFlag2, 0);
  EXPECT_EQ(GameState.highScore, high);
  EXPECT_EQ(TitleAnimation.frame, 1);
}

TEST_F(Ending, TheTimelineEndsAt3001) {
  // The half-unit past 3000 still stays in the ending. The next frame's advance carries the clock
  // past the end, and it leaves through the same new-game reset that Space uses.
  ProgressAfterAdvanceWillBe(3000.75f);
  RunFrame(RunEndingScene);
  EXPECT_EQ(SceneState.scene, kSceneEnding);
  RunFrame(RunEndingScene);  // 3002
  EXPECT_EQ(SceneState.scene, kSceneTitle);
  EXPECT_EQ(CountOf("ResetForNewGame"), 1);
  // With Space held as well the resets run twice.
  SceneState.scene = kSceneEnding;
  // Progress 3001 after the advance already ends the timeline. Space held on the same frame runs
  // the reset path a second time within that frame.
  ProgressAfterAdvanceWillBe(3001.0f);
  InputState.key = kGameKeySpace;
  RunFrame(RunEndingScene);
  EXPECT_EQ(CountOf("ResetForNewGame"), 2);
  EXPECT_EQ(SceneState.scene, kSceneTitle);
}

}  // namespace
