/*
 * Checks the start-up loader through its recorded engine calls. The screen is opened first, the
 * clip is set to the play band before any image loads, then 103 images, the two sounds and 11 more
 * images load in a fixed order, and scene 1 is selected. The same order is checked under each
 * display profile, with screen size and band position taken from that profile. Separate tests show
 * that a failed display device stops all loading, and that assigning handles gives each table
 * entry 4 plus its index.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/engine_state.h"
#include "engine/game_hooks.h"
#include "engine/profile.h"
#include "flow/draw_recorder.h"
#include "flow/flow_fixture.h"
#include "game/flow/assets.h"
#include "game/flow/game_state.h"
#include "platform/headless/headless.h"
#include "support/test_profile.h"

namespace {

class LoadOrder : public ::testing::TestWithParam<int> {};

TEST_P(LoadOrder, ScreenBandImagesSoundsThenTitle) {
  SetTestProfile(GetParam());
  const DisplayProfile& p = CurrentProfile();
  LoadGameAssets();

  const auto& calls = EngineCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].kind, EngineCall::Screen);
  EXPECT_EQ(calls[0].a[0], p.screenWidth);
  EXPECT_EQ(calls[0].a[1], p.screenHeight);
  EXPECT_EQ(calls[0].a[2], 1);

  // The clip in force when the images load is the play band.
  size_t i = 0;
  const EngineCall* clip = nullptr;
  // The loop stops at the first image load, keeping the last SetClip before it, which is the clip
  // in force when images begin; i is left on that load for the next loop.
  for (; i < calls.size() && calls[i].kind != EngineCall::LoadImage; ++i) {
    if (calls[i].kind == EngineCall::SetClip) clip = &calls[i];
  }
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->a[0], 0);
  EXPECT_EQ(clip->a[1], p.bandTop);
  EXPECT_EQ(clip->a[2], p.screenWidth);
  // The band is 300 rows high, starting at the profile's bandTop.
  EXPECT_EQ(clip->a[3], p.bandTop + 300);

  // 103 images, the two sounds, 11 images; nothing else loads.
  std::vector<std::string> order;
  for (; i < calls.size(); ++i) {
    if (calls[i].kind == EngineCall::LoadImage) {
      // Each image load is expected to pass 1 as its first argument and each sound load 3; other
      // call kinds after the first load do not enter the order.
      EXPECT_EQ(calls[i].a[0], 1) << calls[i].name;
      order.push_back(calls[i].name);
    } else if (calls[i].kind == EngineCall::LoadSound) {
      EXPECT_EQ(calls[i].a[0], 3) << calls[i].name;
      order.push_back("sound " + calls[i].name);
    }
  }
  // 116 = 103 images + 2 sounds + 11 images.
  ASSERT_EQ(order.size(), 116u);
  EXPECT_EQ(order[0], "Image/ZBAK1B.BMP");
  EXPECT_EQ(order[12], "Image/SUJI09.BMP");
  EXPECT_EQ(order[37], "Image/ZAK1.BMP");
  EXPECT_EQ(order[60], "Image/BOSS1f1.BMP");
  EXPECT_EQ(order[102], "Image/BLW31.BMP");
  EXPECT_EQ(order[103], "sound Sound/SHOT.WAV");
  EXPECT_EQ(order[104], "sound Sound/BOM.WAV");
  EXPECT_EQ(order[105], "Image/BACK1.BMP");
  EXPECT_EQ(order[107], "Image/BACK1U.BMP");
  EXPECT_EQ(order[109], "Image/TITLEC.BMP");
  EXPECT_EQ(order[115], "Image/CONTINU1.BMP");

  EXPECT_EQ(GameState.highScore, 500);
  EXPECT_EQ(SceneState.scene, 1);
  EXPECT_EQ(SceneState.previousScene, 0);
}

INSTANTIATE_TEST_SUITE_P(Profiles, LoadOrder,
                         ::testing::Values(kProfile640x480, kProfile800x600, kProfile640x300,
                                           kProfile800x300),
                         [](const auto& info) { return ProfileTestName(info.param); });

TEST(LoadGameAssets, AFailedScreenLoadsNothingAndSelectsNoScene) {
  headless::Reset();
  headless::FailStep(headless::Step::DisplayDevice);
  LoadGameAssets();
  // Exactly one dialog means the loader stopped before any image or sound load could add its own.
  EXPECT_EQ(headless::Dialogs().size(), 1u);  // the screen's own box, and no other
  EXPECT_TRUE(CallsOf(EngineCall::LoadImage).empty());
  EXPECT_TRUE(CallsOf(EngineCall::LoadSound).empty());
  EXPECT_EQ(SceneState.scene, 0);
}

TEST(AssetTable, EachEntryFillsTheHandleNamedAfterItsFile) {
  // Handles are set to -7 first, so the checks below show that AssignImageHandles writes every
  // entry.
  for (const GameImage& image : kGameImages) *image.handle = -7;
  AssignImageHandles();
  EXPECT_EQ(ZBAK1B, 4);
  EXPECT_EQ(ZAK1, 41);
  EXPECT_EQ(ZAK2, 42);
  EXPECT_EQ(BOSS1t1, 66);
  EXPECT_EQ(BLW31, 106);
  EXPECT_EQ(BACK1, 107);
  EXPECT_EQ(TITLEC, 111);
  EXPECT_EQ(CONTINU1, 117);
  // No two entries share a handle.
  for (int i = 0; i < kGameImageCount; ++i) EXPECT_EQ(*kGameImages[i].handle, 4 + i) << kGameImages[i].path;
}

}  // namespace
