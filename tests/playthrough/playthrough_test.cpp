// The whole program, headless, with the pictures and sounds built into it,
// played from the title through both stages and the ending back to the title
// by a player at the keys. Nothing is forced: the bosses fall to the player's
// fire, and the stages lead on by their own clear sequences.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/draw_state.h"
#include "engine/engine_state.h"
#include "engine/entry.h"
#include "engine/profile.h"
#include "engine/qv_system.h"
#include "game/enemies/boss.h"
#include "game/flow/assets.h"
#include "game/flow/ending.h"
#include "game/flow/game_state.h"
#include "game/flow/scene_control.h"
#include "game/flow/stage_clear.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "playthrough/scripted_player.h"
#include "support/test_profile.h"

namespace {

// Where the stages end a boss fight by force when the boss still stands.
constexpr float kStage1ForcedClear = 10000.0f;
constexpr float kStage2ForcedClear = 11000.0f;
// The clear sequence's length in milliseconds (its timer counts tenths of a
// second), and the frame time it may overrun by.
constexpr int kClearMs = static_cast<int>(kClearEnd * 100.0f);
constexpr int kFrameMs = 17;
// Frames after a scene change during which a transition may cover the picture.
constexpr int kTransitionFrames = 40;
// Both stages take some 13,000 frames; this many means the game is stuck.
constexpr int kFrameLimit = 70'000;
// Well into the ending's credits (they show from progress 2000 to 2500).
constexpr float kEndingCreditsShown = 2100.0f;

// The nine score digits, 20x25 cells of SUJI09, drawn one row above the band.
constexpr int kHudX = 70;
constexpr int kHudY = 89;
constexpr int kDigitW = 20;
constexpr int kDigitH = 25;

// Reads the score digits off the last presented picture: for each place, the
// digit whose every lit pixel is on screen (the cells are keyed, so only
// their lit pixels cover what lies below). -1 when a place shows no digit.
int64_t ScoreOnScreen() {
  const platform::Surface* digits = ObjectTable[SUJI09].surface;
  const std::vector<uint32_t>& screen = headless::LastPresentPixels();
  const platform::Rect& shown = DisplaySettings.presentSource;
  const int width = shown.right - shown.left;
  if (!digits || width <= 0) return -1;
  const int y0 = kHudY + bandOffset();
  int64_t value = 0;
  for (int place = 0; place < 9; ++place) {
    int digit = -1;
    int digitLit = 0;
    for (int d = 0; d <= 9; ++d) {
      int lit = 0;
      bool all = true;
      for (int row = 0; row < kDigitH && all; ++row) {
        const int sy = y0 + row;
        if (sy < ClipRect.top) continue;  // the band's edge cuts the top row
        for (int col = 0; col < kDigitW; ++col) {
          const uint32_t p = digits->pixels[row * digits->width + d * kDigitW + col] & 0xFFFFFF;
          if (p == 0) continue;
          ++lit;
          const int sx = kHudX + kDigitW * place + col;
          const size_t at = static_cast<size_t>(sy - shown.top) * width + (sx - shown.left);
          if (at >= screen.size() || (screen[at] & 0xFFFFFF) != p) {
            all = false;
            break;
          }
        }
      }
      if (all && lit > digitLit) {
        digit = d;
        digitLit = lit;
      }
    }
    if (digit < 0) return -1;
    value = value * 10 + digit;
  }
  return value;
}

// A running hash of presented pictures: four independent multiply-xor lanes
// over pairs of pixels. Hashing every frame of a whole game is most of this
// test's time in the unoptimised sanitizer build unless the loop itself is
// optimised; it reads only the vector it is given. (clang has no per-function
// optimisation level.)
#if defined(__clang__)
#define QV_HASH_LOOP __attribute__((no_sanitize("address", "undefined")))
#else
#define QV_HASH_LOOP __attribute__((optimize("O2"), no_sanitize("address", "undefined")))
#endif
class PictureHash {
 public:
  void Add(const std::vector<uint32_t>& pixels) { Add(pixels.data(), pixels.size()); }
  QV_HASH_LOOP void Add(const uint32_t* pixels, size_t count) {
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
      for (int lane = 0; lane < 4; ++lane) {
        const uint64_t pair = pixels[i + 2 * lane] | static_cast<uint64_t>(pixels[i + 2 * lane + 1]) << 32;
        lanes_[lane] = (lanes_[lane] ^ pair) * kPrime;
      }
    }
    for (; i < count; ++i) lanes_[0] = (lanes_[0] ^ pixels[i]) * kPrime;
    lanes_[1] = (lanes_[1] ^ count) * kPrime;
  }
  uint64_t Value() const {
    uint64_t h = 0;
    for (uint64_t lane : lanes_) h = (h ^ lane) * kPrime + 0x9E3779B97F4A7C15u;
    return h;
  }

 private:
  static constexpr uint64_t kPrime = 0x100000001B3u;
  uint64_t lanes_[4] = {0xCBF29CE484222325u, 1, 2, 3};
};

// The hashes of the pictures a whole game presents, per scene entered (title,
// stage 1, stage 2, ending, title), recorded from a run of this test in a
// process of its own, as ctest runs it (a game started after another in the
// same process begins its title from what the first left behind). The
// ending's text comes from the fonts scripts/deps installs.
std::vector<uint64_t> RecordedPictures(int profile) {
  switch (profile) {
    case kProfile640x480:
      return {0x4473ADB24CE10706u, 0x2F5E77ED4539DF73u, 0x8D27925A5F0A26ABu, 0xF118FBCEF029CA19u,
              0xF186C812CC7DBD4Eu};
    case kProfile800x300:
      return {0x3E58B4DEDA325BBBu, 0x54C7B02004C5B253u, 0x1896C1EE6A11C3B4u, 0x6F89C838F4F57B08u,
              0x12697E82AA4B0FC6u};
    default:
      return {};
  }
}

std::string PrintHashes(const std::vector<uint64_t>& hashes) {
  std::string out = "shown: {";
  for (uint64_t h : hashes) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%016llXu, ", static_cast<unsigned long long>(h));
    out += text;
  }
  return out + "}";
}

// What the run showed, frame by frame.
struct RunRecord {
  std::vector<SceneId> scenes;          // each scene once, in the order entered
  // Every presented picture, hashed in order, one hash per entry of `scenes`.
  std::vector<PictureHash> pictures;
  int presentsSeen = 0;
  int frames = 0;
  // Per stage: the frame time when the boss's hp reached 0 and the stage's
  // progress then, and the frame time when the stage handed over.
  int64_t bossDefeatMs[2] = {-1, -1};
  float bossDefeatProgress[2] = {0, 0};
  int64_t clearMs[2] = {-1, -1};
  int scoreChecks = 0;                  // frames whose score digits were read
  int scoreMisreads = 0;                // ... and showed a number the frame did not have
  int highScoreBreaks = 0;              // frames whose high score was not the best score
  int64_t pointsIn[2] = {0, 0};         // points won in each stage
  int bestScore = 0;
  int bombs = 0;
  int continues = 0;
  int losses = 0;  // ships lost
  float shipTop = 1e9f, shipBottom = -1e9f;
};

class Playthrough : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    SetTestProfile(GetParam());
    headless::Reset();
    headless::SetLockNamespace("qv-playthrough-" + std::to_string(::getpid()) + "-");
    // Nothing lies beside the program: every file comes from inside it.
    headless::SetProgramPath("/nonexistent/qv-playthrough/vastel");
    int status = -1;
    ASSERT_TRUE(StartUp(&status));
    ASSERT_TRUE(headless::Dialogs().empty()) << headless::Dialogs()[0].text;
  }
  // What the program releases when it quits, for a test that did not quit it.
  void TearDown() override { qvSystem::Shutdown(); }

  // Runs loop turns, 1 ms of virtual time per idle turn, until the next scene
  // frame has run, then looks at what it did.
  bool RunFrame() {
    const Before before{SceneState.scene, GameState.score, GameState.continuePrompt, GameState.bombActive,
                        GameState.energy};
    for (int guard = 0; guard < 1000; ++guard) {
      const bool idle = headless::PendingMessages() == 0;
      const int64_t lastFrame = FrameClock.lastCount;
      if (!RunLoopTurn(&exitCode)) return false;
      if (idle) headless::AdvanceMs(1);
      if (FrameClock.lastCount != lastFrame) {
        Observe(before);
        return true;
      }
    }
    return false;
  }

  // The game as a frame found it.
  struct Before {
    SceneId scene;
    int score;
    int continuePrompt;
    int bombActive;
    int energy;
  };

  void Observe(const Before& before) {
    RunRecord& r = run;
    const SceneId sceneBefore = before.scene;
    ++r.frames;
    const SceneId scene = SceneState.scene;
    if (r.scenes.empty() || r.scenes.back() != scene) {
      r.scenes.push_back(scene);
      r.pictures.emplace_back();
      sceneEnteredAt = r.frames;
    }
    if (headless::PresentCount() != r.presentsSeen) {
      ++r.presentsSeen;
      r.pictures.back().Add(headless::LastPresentPixels());
    }
    const int stage = sceneBefore == kSceneStage1 ? 0 : sceneBefore == kSceneStage2 ? 1 : -1;
    if (stage >= 0) {
      const BossState& boss = stage == 0 ? Boss1State : Boss2State;
      if (r.bossDefeatMs[stage] < 0 && boss.hp <= 0.0f) {
        r.bossDefeatMs[stage] = FrameClock.stampMs;
        r.bossDefeatProgress[stage] = GameState.progress;
      }
      if (scene != sceneBefore && r.clearMs[stage] < 0) r.clearMs[stage] = FrameClock.stampMs;
      if (GameState.score > before.score) r.pointsIn[stage] += GameState.score - before.score;
      if (GameState.bombActive == 1 && before.bombActive == 0) ++r.bombs;
      if (GameState.continuePrompt == 0 && before.continuePrompt == 1) ++r.continues;
      if (GameState.energy < before.energy) ++r.losses;
      r.shipTop = std::min(r.shipTop, GameState.playerY);
      r.shipBottom = std::max(r.shipBottom, GameState.playerY);
    }
    // The high score follows the score: never below it, and the best of the run.
    r.bestScore = std::max(r.bestScore, GameState.score);
    if (GameState.highScore != std::max(kStartingHighScore, r.bestScore)) ++r.highScoreBreaks;
    // Every so often in play, the digits on screen: the score as the frame
    // drew it, between the score before the frame and after it.
    const bool settled = scene == sceneBefore && r.frames - sceneEnteredAt > kTransitionFrames;
    if (stage >= 0 && settled && r.frames % 97 == 0 && GameState.continuePrompt == before.continuePrompt) {
      const int64_t shown = ScoreOnScreen();
      ++r.scoreChecks;
      if (shown < before.score || shown > GameState.score) ++r.scoreMisreads;
    }
  }

  // Plays the stage until it hands over to `next`. Gives up once the stage
  // would end the fight by force (`forcedClear`), or when it seems stuck.
  bool PlayStageUntil(SceneId next, float forcedClear) {
    while (SceneState.scene != next) {
      if (GameState.progress >= forcedClear || run.frames >= kFrameLimit) return false;
      player.Act();
      if (!RunFrame()) return false;
    }
    return true;
  }
  bool RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
      if (!RunFrame()) return false;
    }
    return true;
  }
  // A key down for one frame.
  bool Press(int key) {
    headless::PushKeyDown(key);
    const bool ran = RunFrame();
    headless::PushKeyUp(key);
    return ran;
  }

  RunRecord run;
  ScriptedPlayer player;
  int sceneEnteredAt = 0;
  int exitCode = -1;
};

TEST_P(Playthrough, EveryPictureAndSoundComesFromInsideTheProgram) {
  for (const GameImage& image : kGameImages) {
    const int handle = *image.handle;
    ASSERT_GE(handle, kFirstLoadedObject) << image.path;
    EXPECT_NE(ObjectTable[handle].surface, nullptr) << image.path;
  }
  EXPECT_GE(SHOT, 0);
  EXPECT_GE(BOM, 0);
}

TEST_P(Playthrough, PlaysFromTheTitleThroughBothBossesAndTheEndingBackToTheTitle) {
  // The title's attract animation runs a while before the player starts.
  ASSERT_TRUE(RunFrames(120));
  ASSERT_EQ(SceneState.scene, kSceneTitle);
  EXPECT_EQ(GameState.highScore, kStartingHighScore);
  ASSERT_TRUE(Press(platform::kKeyEnter));
  ASSERT_EQ(SceneState.scene, kSceneStage1);

  ASSERT_TRUE(PlayStageUntil(kSceneStage2, kStage1ForcedClear)) << "boss 1 stands with hp " << Boss1State.hp;
  ASSERT_TRUE(PlayStageUntil(kSceneEnding, kStage2ForcedClear)) << "boss 2 stands with hp " << Boss2State.hp;
  const int finalScore = GameState.score;

  // The ending runs to its credits; its score is the game's, and it shows.
  player.LetGo();
  while (GameState.progress < kEndingCreditsShown && SceneState.scene == kSceneEnding) ASSERT_TRUE(RunFrame());
  ASSERT_EQ(SceneState.scene, kSceneEnding);
  EXPECT_EQ(GameState.score, finalScore);
  EXPECT_EQ(ScoreOnScreen(), finalScore);

  // Space leaves for the title, which forgets the game but not the high score.
  ASSERT_TRUE(Press(platform::kKeySpace));
  ASSERT_TRUE(RunFrames(120));
  EXPECT_EQ(SceneState.scene, kSceneTitle);
  EXPECT_EQ(GameState.score, 0);
  EXPECT_EQ(GameState.levelFlag2, 0);
  EXPECT_EQ(GameState.highScore, std::max(kStartingHighScore, run.bestScore));

  // Esc quits the program as usual.
  headless::PushKeyDown(platform::kKeyEscape);
  int turns = 0;
  while (RunLoopTurn(&exitCode) && turns < 1000) ++turns;
  EXPECT_LT(turns, 1000);
  EXPECT_EQ(exitCode, 0);

  EXPECT_EQ(run.scenes, (std::vector<SceneId>{kSceneTitle, kSceneStage1, kSceneStage2, kSceneEnding, kSceneTitle}));
  // Each boss fell to the player's fire before its stage would have ended it,
  // and its clear sequence then led on to the next scene.
  const float forced[2] = {kStage1ForcedClear, kStage2ForcedClear};
  for (int stage = 0; stage < 2; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage + 1));
    ASSERT_GE(run.bossDefeatMs[stage], 0);
    EXPECT_LT(run.bossDefeatProgress[stage], forced[stage]);
    const int64_t clearTook = run.clearMs[stage] - run.bossDefeatMs[stage];
    EXPECT_GE(clearTook, kClearMs - kFrameMs);
    EXPECT_LE(clearTook, kClearMs + 2 * kFrameMs);
    EXPECT_GT(run.pointsIn[stage], 0);
  }
  EXPECT_GT(finalScore, kStartingHighScore);
  // The score on screen and the high score kept up all the way.
  EXPECT_GT(run.scoreChecks, 100);
  EXPECT_EQ(run.scoreMisreads, 0);
  EXPECT_EQ(run.highScoreBreaks, 0);
  // The player really played: it bombed each boss and steered across the band.
  EXPECT_EQ(run.bombs, 2);
  EXPECT_GT(run.shipBottom - run.shipTop, 150.0f);
  EXPECT_TRUE(headless::Dialogs().empty());

  // Every picture it presented, to the pixel, is the one this game showed
  // when the hashes were recorded (one frame per present: none went unseen).
  EXPECT_EQ(run.presentsSeen, headless::PresentCount());
  std::vector<uint64_t> shown;
  for (const PictureHash& h : run.pictures) shown.push_back(h.Value());
  EXPECT_EQ(shown, RecordedPictures(GetParam())) << PrintHashes(shown);
  RecordProperty("frames", run.frames);
  RecordProperty("continues", run.continues);
  RecordProperty("ships_lost", run.losses);
  RecordProperty("score", finalScore);
}

// The base profile, and a window that is wider and has its band at the top.
INSTANTIATE_TEST_SUITE_P(Profiles, Playthrough, ::testing::Values(kProfile640x480, kProfile800x300),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string("p") + kDisplayProfiles[info.param].name;
                         });
}  // namespace
