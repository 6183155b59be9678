// A back surface and image objects made by hand, without the screen set-up:
// the base profile's 640x480 back surface with the play band as the clip.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/draw_state.h"
#include "engine/engine_state.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/surface_file.h"

class BackSurfaceTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  static constexpr int kBandTop = 90;
  static constexpr int kBandBottom = 390;

  void SetUp() override {
    headless::Reset();
    DisplaySettings.width = kWidth;
    DisplaySettings.height = kHeight;
    DisplaySettings.presentSource = {0, 0, kWidth, kHeight};
    DrawDevice.back = platform::CreateSurface(kWidth, kHeight);
    ClipRect = {0, kBandTop, kWidth, kBandBottom};
  }

  void TearDown() override {
    if (HasFailure()) SaveShot(*DrawDevice.back, ::testing::UnitTest::GetInstance()->current_test_info()->name());
    platform::ReleaseSurface(DrawDevice.back);
    DrawDevice.back = nullptr;
    for (ObjectSlot& slot : ObjectTable) {
      platform::ReleaseSurface(slot.surface);
      slot.surface = nullptr;
    }
  }

  // An image object in `slot` whose pixel (x, y) is paint(x, y), in place of
  // any the slot held.
  platform::Surface* MakeImage(int slot, int width, int height, const std::function<uint32_t(int, int)>& paint) {
    platform::ReleaseSurface(ObjectTable[slot].surface);
    platform::Surface* s = platform::CreateSurface(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) s->pixels[y * width + x] = paint(x, y);
    }
    ObjectTable[slot].surface = s;
    ObjectTable[slot].width = static_cast<uint16_t>(width);
    ObjectTable[slot].height = static_cast<uint16_t>(height);
    return s;
  }

  static uint32_t At(const platform::Surface& s, int x, int y) { return s.pixels[y * s.width + x]; }
  uint32_t Back(int x, int y) const { return At(*DrawDevice.back, x, y); }
  void FillBack(uint32_t color) { platform::FillRect(*DrawDevice.back, {0, 0, kWidth, kHeight}, color); }
};

// A pixel that names its own position in an image: never black.
inline uint32_t Coded(int x, int y) { return 0x800000u | static_cast<uint32_t>(y) << 10 | static_cast<uint32_t>(x); }
