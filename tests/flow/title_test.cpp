/*
 * Tests the title scene: its entry reset; the clear, draw, present and sleep order; where the
 * parts rest and how they sink and shake; spark counts and motion; streak colours; the fly-off;
 * the loop back after frame 1200; and the Enter or P start into stage 1. Most cases run the title
 * scene directly through RunTitleFrames, so the recorded calls are the last frame's. The last
 * group starts the real program and runs its loop. Parameterised cases repeat positions for each
 * display profile, whose offsets move everything with the band.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/entry.h"
#include "engine/game_hooks.h"
#include "engine/profile.h"
#include "engine/rand.h"
#include "flow/draw_recorder.h"
#include "flow/flow_fixture.h"
#include "game/flow/assets.h"
#include "game/flow/backgrounds.h"
#include "game/flow/game_state.h"
#include "game/flow/scene_control.h"
#include "game/flow/title.h"
#include "platform/headless/headless.h"
#include "support/test_profile.h"

namespace {

class Title : public ::testing::Test {
 protected:
  // Each case starts at 640x480 with handles assigned, a 60 fps dt, and the title with its
  // scene-changed flag up. The display size is set so captures cover the whole screen.
  void SetUp() override {
    headless::Reset();
    SetTestProfile(kProfile640x480);
    AssignImageHandles();
    dt = 1.0f / 60.0f;
    SceneState = {kSceneTitle, 0, 1};
    DisplaySettings.width = 640;
    DisplaySettings.height = 480;
  }
  static void Frames(int n) { RunTitleFrames(n); }
  static void ToFrame(int frame) {
    // The guard is needed because RunTitleUntil always runs a frame first; without it, asking for
    // the current frame would go round the whole cycle.
    if (TitleAnimation.frame != frame) RunTitleUntil(frame);
  }
  static std::vector<EngineCall> Lines() { return CallsOf(EngineCall::Line); }
};

TEST_F(Title, EntryResetsTheGameBeforeTheFirstPicture) {
  GameState = Scrambled();
  // Both reset columns apply, plus a zeroed lastSteer and levelFlag2.
  GameStateRecord want = WithStageColumn(WithNewGameColumn(GameState));
  want.lastSteer = 0;
  want.levelFlag2 = 0;  // the high score is left alone
  // A late frame and a moved strip show that the entry frame replaces leftover title state: the
  // frame restarts at 1 and the first strip at x 0.
  TitleAnimation.frame = 700;
  Back1Strip[0].x = -300.0f;
  Frames(1);
  ExpectState(want);
  EXPECT_EQ(TitleAnimation.frame, 1);
  const auto back = DrawsOf(BACK1);
  // The far strip takes 5000 draws each frame.
  ASSERT_EQ(back.size(), 5000u);
  EXPECT_EQ(back[0].a[0], 0);  // the strips were laid before drawing
}

TEST_F(Title, AFrameClearsDrawsPresentsThenSleeps) {
  Frames(1);
  const auto& calls = EngineCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().kind, EngineCall::Clear);
  EXPECT_EQ(calls.back().kind, EngineCall::Present);
  // The title waits for the vertical blank.
  EXPECT_EQ(DisplaySettings.vblankWait, 1);
  // The far strip first, then the stars, then the parts.
  EXPECT_EQ(calls[1].a[2], BACK1);
  // Call 0 is the clear and calls 1 to 5000 are the strip, so call 5001 is the first star.
  EXPECT_EQ(calls[5001].a[2], MYMY);
  EXPECT_EQ(DrawsOf(MYMY).size(), 140u);
  EXPECT_TRUE(DrawsOf(BACK1U).empty());
  // Each frame sleeps 20 ms, so five frames sleep 100 ms.
  EXPECT_EQ(headless::SleptMs(), 20u);
  Frames(4);
  EXPECT_EQ(headless::SleptMs(), 100u);
}

struct RestPlace {
  int profile;
  int dx;
  int dy;
};

class TitleByProfile : public Title, public ::testing::WithParamInterface<RestPlace> {};

TEST_P(TitleByProfile, PartsRestAtTheirPlacesAndTheTitlePictureCoversThemFrom600) {
  SetTestProfile(GetParam().profile);
  const int dx = GetParam().dx;
  const int dy = GetParam().dy;
  // By frame 30 every part has reached its resting place.
  Frames(30);
  struct Part {
    ImageId image;
    int x, y, w, h;
  };
  for (const Part& p : {Part{BOSS1t1, 310, 80, 100, 75}, Part{BOSS1t2, 190, 125, 200, 150},
                        Part{BOSS1t3, 30, 157, 400, 300}}) {
    const auto d = DrawsOf(p.image);
    ASSERT_EQ(d.size(), 1u);
    // For example, at 800x600 part 1 rests at 390,140, drawing its whole 100x75 picture.
    const int want[7] = {p.x + dx, p.y + dy, p.image, 0, 0, p.w, p.h};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(d[0].a[k], want[k]) << k;
  }
  EXPECT_TRUE(DrawsOf(TITLEC).empty());
  // The title picture first appears at frame 600.
  ToFrame(599);
  EXPECT_TRUE(DrawsOf(TITLEC).empty());
  Frames(1);
  const auto t = DrawsOf(TITLEC);
  ASSERT_EQ(t.size(), 1u);
  const int want[7] = {dx, dy, TITLEC, 0, 0, 640, 480};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(t[0].a[k], want[k]) << k;
  // The last call is the present, so the call before it shows the title picture is drawn last.
  EXPECT_EQ(EngineCalls()[EngineCalls().size() - 2].a[2], TITLEC);  // over everything
}

// 800x600 centres the 640x480 layout with 80,60; the 300-high profiles move it up 90.
INSTANTIATE_TEST_SUITE_P(Profiles, TitleByProfile,
                         ::testing::Values(RestPlace{kProfile640x480, 0, 0}, RestPlace{kProfile800x600, 80, 60},
                                           RestPlace{kProfile640x300, 0, -90},
                                           RestPlace{kProfile800x300, 80, -90}),
                         [](const auto& info) { return ProfileTestName(info.param.profile); });

TEST_F(Title, PartsSinkAndTremble) {
  // Part 1 is level until frame 149, has sunk 14 by frame 163, then shakes between 13 and 14.
  ToFrame(149);
  EXPECT_EQ(TitleAnimation.partY[0], 0);
  ToFrame(163);
  EXPECT_EQ(TitleAnimation.partY[0], 14);
  const int part1[] = {13, 14, 13, 14};
  for (int y : part1) {
    Frames(1);
    EXPECT_EQ(TitleAnimation.partY[0], y);
  }
  ToFrame(250);
  // Part 3 shakes through 8, 9, 10, 11 in a cycle.
  EXPECT_EQ(TitleAnimation.partY[2], 11);
  const int part3[] = {8, 9, 10, 11, 8, 9};
  for (int y : part3) {
    Frames(1);
    EXPECT_EQ(TitleAnimation.partY[2], y);
  }
  ToFrame(500);
  EXPECT_EQ(TitleAnimation.partY[0], 13);  // 351 shakes
  EXPECT_EQ(TitleAnimation.partY[1], 13);  // 311 shakes
  EXPECT_EQ(TitleAnimation.partY[2], 9);   // 261 shakes
  const int y0 = TitleAnimation.partY[0];
  Frames(1);
  EXPECT_EQ(TitleAnimation.partY[0], y0);  // no shaking after frame 500
}

TEST_F(Title, SparkCountsFollowEachPartsWindow) {
  struct Window {
    int frame;
    size_t sparks;
  };
  // Part 1 throws 20 sparks from frame 150. Part 2 adds 40 from frame 190, making 60, and part 3
  // adds 100 from frame 240, making 160. No sparks are thrown after frame 500.
  for (const Window& w : {Window{149, 0}, Window{150, 20}, Window{189, 20}, Window{190, 60},
                          Window{239, 60}, Window{240, 160}, Window{500, 160}, Window{501, 0}}) {
    ToFrame(w.frame);
    EXPECT_EQ(DrawsOf(HAHEN).size(), w.sparks) << "frame " << w.frame;
  }
}

TEST_F(Title, EachSparkIsDrawnThenMovedWithThreeRandomDraws) {
  ToFrame(239);
  for (StarRecord& s : StarTable) s.speed = 0.0f;  // no star is re-thrown: no other rand()
  const TitleAnimationRecord before = TitleAnimation;
  // A known seed, so the same sequence can be replayed below.
  qv::srand(99);
  Frames(1);  // frame 240: all three parts throw sparks
  const auto sparks = DrawsOf(HAHEN);
  ASSERT_EQ(sparks.size(), 160u);

  struct Rule {
    int part, count, mod, min, resetMod, rise, bound, originX, originY;
  };
  // Each rule gives a part's spark count, x drift (mod and min), reset range, y rise and bound,
  // and the origin of its sparks.
  const Rule rules[] = {{0, 20, 6, 1, 40, 2, 10, 325, 113},
                        {1, 40, 12, 2, 80, 3, 10, 223, 195},
                        {2, 100, 24, 4, 160, 6, 20, 77, 302}};
  // Replays the sequence in the scene's order: part by part, spark by spark, with three draws for
  // each spark.
  qv::srand(99);
  size_t drawn = 0;
  for (const Rule& r : rules) {
    const int p = r.part;
    for (int i = 0; i < r.count; ++i, ++drawn) {
      int sx = before.sparkX[p][i];
      int sy = before.sparkY[p][i];
      EXPECT_EQ(sparks[drawn].a[0], r.originX + TitleAnimation.partX[p] + sx);
      EXPECT_EQ(sparks[drawn].a[1], r.originY + TitleAnimation.partY[p] + sy);
      EXPECT_EQ(sparks[drawn].a[5], 2);
      // For example, part 1 moves a spark 1 to 6 pixels left, then sends it back to 0 once it
      // reaches a random depth under 40.
      sx += -(qv::rand() % r.mod + r.min);
      if (sx <= -(qv::rand() % r.resetMod)) sx = 0;
      sy += r.rise - qv::rand() % (2 * r.rise);
      // A spark that reaches the y bound either way goes back to 0.
      if (sy >= r.bound || sy <= -r.bound) sy = 0;
      ASSERT_EQ(TitleAnimation.sparkX[p][i], sx) << "part " << p << " spark " << i;
      ASSERT_EQ(TitleAnimation.sparkY[p][i], sy) << "part " << p << " spark " << i;
      EXPECT_GT(sx, -r.resetMod - r.mod - r.min);
      EXPECT_LT(std::abs(sy), r.bound);
    }
  }
  // The cursor has passed all 100 of part 3's sparks.
  EXPECT_EQ(TitleAnimation.sparkCursor[2], 100);
}

TEST_F(Title, StreakColourCycleTakesTheLowByteOfEachChannel) {
  // Each channel is its base plus the shade, keeping the low byte. Shade -20 gives 220, 230, 135;
  // 0 and 256 both give 240, 250, 155. Shade -244 gives 240-244 = -4, kept as 252, then 6, then
  // 155-244 = -89, kept as 167.
  EXPECT_EQ(TitleStreakColour(-20), 220u | 230u << 8 | 135u << 16);
  EXPECT_EQ(TitleStreakColour(256), 240u | 250u << 8 | 155u << 16);
  EXPECT_EQ(TitleStreakColour(-244), 252u | 6u << 8 | 167u << 16);
  EXPECT_EQ(TitleStreakColour(0), 240u | 250u << 8 | 155u << 16);

  ToFrame(499);
  // No streak line is drawn before frame 500.
  EXPECT_TRUE(Lines().empty());
  std::vector<int> shades;
  std::vector<uint32_t> colours;
  for (int f = 500; f < 560; ++f) {
    Frames(1);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].colour, lines[2].colour);
    shades.push_back(TitleAnimation.lineShade);
    colours.push_back(lines[0].colour);
  }
  // The shade starts at -20 and falls by 20 each frame to -240 at index 11, then wraps to 256.
  // From 256 it falls 25 steps to -244 at index 37 and wraps again, which makes a 26-frame cycle.
  EXPECT_EQ(shades[0], -20);
  EXPECT_EQ(shades[11], -240);
  EXPECT_EQ(shades[12], 256);  // where -260 would follow
  EXPECT_EQ(shades[37], -244);
  EXPECT_EQ(shades[38], 256);
  for (size_t i = 12; i + 26 < shades.size(); ++i) EXPECT_EQ(colours[i], colours[i + 26]);
  for (size_t i = 0; i < shades.size(); ++i) EXPECT_EQ(colours[i], TitleStreakColour(shades[i]));
}

TEST_F(Title, PartsFlyOffTrailingStreaksThenPart3Cycles) {
  SetTestProfile(kProfile800x600);
  ToFrame(500);  // the last shake and the first flight: 10, 20 and 40 to the right
  const int y0 = TitleAnimation.partY[0];
  const int y1 = TitleAnimation.partY[1];
  const int y2 = TitleAnimation.partY[2];
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  // Each streak runs from the part's x plus its right end to its x plus its left end, at a fixed
  // y, with widths 2, 5 and 8. For example, part 1's streak runs from 425 to 25 at y 178 + y0.
  const int want[3][5] = {{10 + 335 + 80, 118 + y0 + 60, 10 - 65 + 80, 118 + y0 + 60, 2},
                          {20 + 223 + 80, 200 + y1 + 60, 20 - 235 + 80, 200 + y1 + 60, 5},
                          {40 + 77 + 80, 307 + y2 + 60, 40 - 820 + 80, 307 + y2 + 60, 8}};
  for (int p = 0; p < 3; ++p) {
    for (int k = 0; k < 5; ++k) EXPECT_EQ(lines[p].a[k], want[p][k]) << "line " << p << " argument " << k;
  }
  ToFrame(700);
  // By frame 700 parts 1 and 2 are parked at 1800.
  EXPECT_EQ(TitleAnimation.partX[0], 1800);
  EXPECT_EQ(TitleAnimation.partX[1], 1800);
  std::vector<int> part3;
  for (int i = 0; i < 6; ++i) {
    Frames(1);
    part3.push_back(TitleAnimation.partX[2]);
  }
  EXPECT_EQ(*std::min_element(part3.begin(), part3.end()), 1800);
  // Part 3 keeps cycling between 1800 and 1960.
  EXPECT_EQ(*std::max_element(part3.begin(), part3.end()), 1960);
}

TEST_F(Title, LoopsBackToARestingFrameOneAfter1200) {
  ToFrame(1199);
  Frames(1);
  EXPECT_EQ(DrawsOf(TITLEC).size(), 1u);
  // Frame 1200 still draws the title picture, then the counter goes back to 0.
  EXPECT_EQ(TitleAnimation.frame, 0);
  Frames(1);
  EXPECT_EQ(TitleAnimation.frame, 1);
  EXPECT_TRUE(DrawsOf(TITLEC).empty());
  EXPECT_TRUE(Lines().empty());
  // The next frame starts from the resting layout, with part 1 back at 310.
  EXPECT_EQ(DrawsOf(BOSS1t1)[0].a[0], 310);
  EXPECT_EQ(TitleAnimation.partX[2], 0);
}

class TitleStart : public Title, public ::testing::WithParamInterface<int> {};

TEST_P(TitleStart, StartsStage1ThroughA26StepBandTransition) {
  Frames(10);
  GameState = Scrambled();
  GameStateRecord want = WithStageColumn(WithNewGameColumn(GameState));
  // Starting sets lastSteer and levelFlag2 to 1.
  want.lastSteer = 1;
  want.levelFlag2 = 1;  // energy 999 with Enter as with P
  const int frame = TitleAnimation.frame;
  InputState.key = GetParam();
  Frames(1);
  ExpectState(want);
  EXPECT_EQ(TitleAnimation.frame, frame + 1);  // the title's own state is left as it is
  // The start key is used up.
  EXPECT_EQ(InputState.key, 0);
  EXPECT_EQ(SceneState.scene, kSceneStage1);
  EXPECT_EQ(SceneState.previousScene, 0);
  EXPECT_EQ(Transition.type, 2);
  EXPECT_EQ(Transition.stepCount, 26);
  EXPECT_EQ(Transition.step, 26);
  EXPECT_EQ(Transition.direction, -1);
  // The capture follows the present: the transition starts from the picture shown.
  const auto& calls = EngineCalls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2].kind, EngineCall::Present);
  EXPECT_EQ(calls.back().kind, EngineCall::Capture);
  // The capture goes to object 1 and covers all 640x480.
  const int capture[5] = {1, 0, 0, 640, 480};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(calls.back().a[k], capture[k]);
}

// 80 is 'P'.
INSTANTIATE_TEST_SUITE_P(Keys, TitleStart, ::testing::Values(13, 80),
                         [](const auto& info) { return info.param == 13 ? "Enter" : "P"; });

TEST_F(Title, OtherKeysDoNotStartAGame) {
  for (int key : {0, int{'Q'}, int{'Y'}, 32, int{'S'}}) {
    InputState.key = key;
    Frames(1);
    EXPECT_EQ(SceneState.scene, kSceneTitle);
    EXPECT_EQ(Transition.step, 0);
    EXPECT_EQ(GameState.levelFlag2, 0);
  }
}

// ---- through the program's own loop -----------------------------------------

class TitleInTheLoop : public FlowTest {};

TEST_F(TitleInTheLoop, StartUpEntersTheTitleAndEnterLeadsIntoStage1) {
  Start();
  // Start-up sets a high score of 500.
  EXPECT_EQ(GameState.highScore, 500);
  ASSERT_TRUE(RunFrames(3));
  EXPECT_EQ(TitleAnimation.frame, 3);
  // Energy 999 comes from the new-game reset, so the entry work ran.
  EXPECT_EQ(GameState.energy, 999);  // the entry work ran
  headless::PushKeyDown(platform::kKeyEnter);
  // The key is handled without moving the clock, so the next frame sees it.
  ASSERT_TRUE(DrainMessages());
  ASSERT_TRUE(RunFrames(1));
  EXPECT_EQ(SceneState.scene, kSceneStage1);
  EXPECT_EQ(Transition.step, 26);
  EXPECT_EQ(Transition.type, 2);
  EXPECT_EQ(GameState.levelFlag2, 1);
  ASSERT_TRUE(RunFrames(1));  // stage 1's first frame draws the first step
  EXPECT_EQ(SceneState.scene, kSceneStage1);
  EXPECT_EQ(Transition.step, 25);
  // After 25 more frames the transition has finished, and the title's frame count has not moved
  // since the title was left.
  ASSERT_TRUE(RunFrames(25));
  EXPECT_EQ(Transition.step, 0);
  EXPECT_EQ(Transition.direction, 0);
  EXPECT_EQ(TitleAnimation.frame, 4);
}

TEST_F(TitleInTheLoop, AStartKeyReleasedBeforeTheFrameStartsNothing) {
  Start();
  ASSERT_TRUE(RunFrames(2));
  headless::PushKeyDown('P');
  // The release is handled before any frame runs, so no title frame sees the key.
  headless::PushKeyUp('P');
  ASSERT_TRUE(DrainMessages());
  ASSERT_TRUE(RunFrames(2));
  EXPECT_EQ(SceneState.scene, kSceneTitle);
  EXPECT_EQ(GameState.levelFlag2, 0);
}

TEST_F(TitleInTheLoop, TFromAStageGivesTheTitleItsEntryFrame) {
  Start();
  ASSERT_TRUE(RunFrames(40));
  SwitchScene(kSceneStage2);
  ASSERT_TRUE(RunFrames(2));
  GameState.score = 4321;
  GameState.levelFlag2 = 1;
  headless::PushKeyDown('T');
  ASSERT_TRUE(DrainMessages());
  ASSERT_TRUE(RunFrames(1));
  EXPECT_EQ(SceneState.scene, kSceneTitle);
  // T gives the title its entry frame: the frame is 1, the score and game flag are cleared, and
  // the high score stays at 500 because the 4321 set directly never went through AddScore.
  EXPECT_EQ(TitleAnimation.frame, 1);
  EXPECT_EQ(GameState.score, 0);
  EXPECT_EQ(GameState.levelFlag2, 0);
  EXPECT_EQ(GameState.highScore, 500);
  ASSERT_TRUE(RunFrames(1));
  EXPECT_EQ(TitleAnimation.frame, 2);
}

TEST_F(TitleInTheLoop, TInTheTitleRestartsItsAnimation) {
  Start();
  ASSERT_TRUE(RunFrames(60));
  EXPECT_EQ(TitleAnimation.frame, 60);
  headless::PushKeyDown('T');
  ASSERT_TRUE(DrainMessages());
  ASSERT_TRUE(RunFrames(1));
  // T in the title restarts its animation from frame 1.
  EXPECT_EQ(TitleAnimation.frame, 1);
}

}  // namespace
