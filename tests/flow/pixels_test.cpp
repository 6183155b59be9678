// What the flow's drawing leaves on the back surface, through the engine's
// own loader and blitter.
#include <gtest/gtest.h>

#include <vector>

#include "engine/draw_state.h"
#include "engine/engine_state.h"
#include "engine/game_hooks.h"
#include "engine/qv_draw.h"
#include "flow/flow_fixture.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "game/flow/scene_control.h"
#include "game/flow/score.h"
#include "game/flow/title.h"
#include "platform/headless/headless.h"
#include "platform/resources.h"
#include "support/bmp_fixture.h"
#include "support/test_profile.h"

namespace {

// Draws through the real engine on a 640x480 headless screen, clipped to the band from y 90 to
// 390. Images are loaded from an in-memory resource table built by the test.
class Pixels : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    SetTestProfile(kProfile640x480);
    // The test requires Screen to return 1 before any drawing.
    ASSERT_EQ(qvDraw::Screen(640, 480, 1), 1);
    qvDraw::SetClip(0, 90, 640, 390);
  }
  // Drops the resource table, which points into this fixture's buffers.
  void TearDown() override { platform::UseResourceTable(nullptr, 0); }
  // Adds one file to the test's resource table and loads it.
  ImageId Load(const char* path, const bmpfix::Bytes& bytes) {
    data_.push_back(bytes);
    paths_.push_back(path);
    // Rebuilt from scratch so that the table handed to the platform lists every file loaded so
    // far.
    files_.clear();
    for (size_t i = 0; i < data_.size(); ++i) files_.push_back({paths_[i], data_[i].data(), data_[i].size()});
    platform::UseResourceTable(files_.data(), files_.size());
    return qvDraw::LoadObject(path, 1);
  }
  static uint32_t Pixel(int x, int y) {
    // Only the low 24 bits, the colour, are compared; the top byte is masked off.
    return DrawDevice.back->pixels[y * DrawDevice.back->width + x] & 0xFFFFFF;
  }
  std::vector<bmpfix::Bytes> data_;
  std::vector<const char*> paths_;
  std::vector<platform::EmbeddedFile> files_;
};

// Gives each digit its own non-zero colour: 0 gives 0x102030 and 9 gives 0xA141E0. A zero pixel
// therefore means nothing was drawn there.
constexpr uint32_t DigitColour(int d) { return 0x102030u * static_cast<uint32_t>(d + 1); }

TEST_F(Pixels, ScoreDigitsStandOnTheBandsTopEdge) {
  bmpfix::Bytes row;
  // Builds a 200-pixel row of ten 20-pixel cells, each cell filled with DigitColour of its digit,
  // with each colour's bytes written low byte first.
  for (int x = 0; x < 200; ++x) {
    const uint32_t c = DigitColour(x / 20);
    row.insert(row.end(), {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16)});
  }
  bmpfix::Spec spec;
  spec.width = 200;
  spec.height = 25;
  spec.pixels = bmpfix::Rows(std::vector<bmpfix::Bytes>(25, row));
  SUJI09 = Load("Image/SUJI09.BMP", bmpfix::Build(spec));
  ASSERT_GE(SUJI09, 4);
  qvDraw::Clear();
  // Every digit of 123456789 is its position plus one, so cell i should show DigitColour(i + 1).
  GameState.score = 123'456'789;
  DrawHudNumbers();
  for (int i = 0; i < 9; ++i) {
    const int x = 70 + 20 * i;
    // The digits are drawn from y 89, one row above the clip top of 90, so that row stays black.
    EXPECT_EQ(Pixel(x + 10, 89), 0u) << "digit " << i << ": the row above the band is clipped";
    EXPECT_EQ(Pixel(x, 90), DigitColour(i + 1)) << "digit " << i;
    // y 113 is the last of the 25 rows a digit covers from y 89.
    EXPECT_EQ(Pixel(x + 19, 113), DigitColour(i + 1)) << "digit " << i;
  }
  // The nine cells end at x 250, so nothing is drawn there.
  EXPECT_EQ(Pixel(250, 100), 0u);
}

TEST_F(Pixels, TitleStreaksHaveTheirCycleColour) {
  // The title with its scene-changed flag up, so the first frame does the title's entry work.
  SceneState = {kSceneTitle, 0, 1};
  dt = 1.0f / 60.0f;
  // Frame 500 is the first frame that draws streak lines.
  RunTitleUntil(500);
  // Part 1's streak runs from x 345 to -55 at y 118 + its offset; no picture
  // is loaded, so nothing covers it. Red 220, green 230, blue 135.
  EXPECT_EQ(Pixel(200, 118 + TitleAnimation.partY[0]), 0xDCE687u);
}

TEST_F(Pixels, TheBandTransitionStartsFromTheTitlePictureLastShown) {
  SceneState = {kSceneTitle, 0, 1};
  dt = 1.0f / 60.0f;
  RunTitleUntil(505);  // streaks on the screen
  // 13 is Enter.
  InputState.key = 13;
  // One more title frame, run directly so the frame's present and the capture after it stay in
  // place.
  RunTitleScene();
  ASSERT_EQ(SceneState.scene, kSceneStage1);
  const std::vector<uint32_t>& shown = headless::LastPresentPixels();
  // Transitions capture into object 1, as each recorded Capture's first argument shows.
  const platform::Surface* captured = ObjectTable[1].surface;
  ASSERT_NE(captured, nullptr);
  ASSERT_EQ(shown.size(), static_cast<size_t>(640 * 480));
  int streakPixels = 0;
  for (int i = 0; i < 640 * 480; ++i) {
    ASSERT_EQ(captured->pixels[i] & 0xFFFFFF, shown[i] & 0xFFFFFF) << "pixel " << i;
    streakPixels += (shown[i] & 0xFFFFFF) != 0;
  }
  // Non-zero pixels show that the comparison was not between two black pictures.
  EXPECT_GT(streakPixels, 0);
}

}  // namespace
