#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/surface.h"
#include "support/surface_file.h"

namespace {

struct Owned {
  platform::Surface* s;
  Owned(int w, int h) : s(platform::CreateSurface(w, h)) {}
  ~Owned() { platform::ReleaseSurface(s); }
  uint32_t& at(int x, int y) { return s->pixels[y * s->width + x]; }
};

// Every width from 0 to 40 at every alignment, against the plain rule: a
// source pixel whose colour is black leaves the destination as it was.
class KeyedCopyTest : public ::testing::TestWithParam<bool> {};

TEST_P(KeyedCopyTest, KeepsWhatLiesUnderBlackAtEveryWidthAndOffset) {
  headless::Reset();
  platform::UseBaselineCopies(GetParam());
  std::mt19937 random(5);
  Owned src(48, 3), dst(64, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 48; ++x) {
      const uint32_t r = random();
      // About a third black, some of it with the high byte set.
      src.at(x, y) = r % 3 == 0 ? (r & 0xFF000000u) : (r | 1u);
    }
  }
  for (int width = 0; width <= 40; ++width) {
    for (int offset = 0; offset < 8; ++offset) {
      for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 64; ++x) dst.at(x, y) = 0x0A0B0C00u + static_cast<uint32_t>(x);
      }
      platform::CopyKeyed(*dst.s, offset + 3, 0, *src.s, {offset, 0, offset + width, 3});
      for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 64; ++x) {
          uint32_t want = 0x0A0B0C00u + static_cast<uint32_t>(x);
          const int sx = x - 3;
          if (sx >= offset && sx < offset + width && (src.at(sx, y) & 0xFFFFFF) != 0) want = src.at(sx, y);
          ASSERT_EQ(dst.at(x, y), want) << "width " << width << " offset " << offset << " at " << x << "," << y;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Widest, KeyedCopyTest, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(Baseline, KeyedCopyTest, ::testing::Values(true));

TEST(SurfaceTest, FillAndOpaqueCopyStayInsideTheSurface) {
  headless::Reset();
  Owned a(37, 5), b(37, 5);
  platform::FillRect(*a.s, {-4, -4, 100, 100}, 0x112233);
  platform::FillRect(*a.s, {3, 1, 30, 2}, 0);
  EXPECT_EQ(a.at(0, 0), 0x112233u);
  EXPECT_EQ(a.at(36, 4), 0x112233u);
  EXPECT_EQ(a.at(3, 1), 0u);
  EXPECT_EQ(a.at(29, 1), 0u);
  EXPECT_EQ(a.at(30, 1), 0x112233u);
  // An opaque copy takes black along with the rest, cut to both surfaces.
  platform::CopyOpaque(*b.s, -2, 3, *a.s, {0, 0, 37, 5});
  EXPECT_EQ(b.at(0, 3), 0x112233u);
  EXPECT_EQ(b.at(1, 4), 0u);  // a's (3, 1)
  EXPECT_EQ(b.at(0, 2), 0u);
  platform::CopyOpaque(*b.s, 0, 0, *a.s, {0, 0, 37, 5});
  EXPECT_EQ(std::vector<uint32_t>(b.s->pixels, b.s->pixels + 37 * 5),
            std::vector<uint32_t>(a.s->pixels, a.s->pixels + 37 * 5));
}

TEST(SurfaceTest, SavedBmpHasBottomUpRowsOfBlueGreenRed) {
  headless::Reset();
  Owned s(3, 2);
  s.at(0, 0) = 0x112233;
  s.at(2, 1) = 0xFFAABBCC;
  const std::string path = ::testing::TempDir() + "qv_surface_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".bmp";
  ASSERT_TRUE(SaveSurfaceBmp(*s.s, path));
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::remove(path.c_str());
  ASSERT_EQ(bytes.size(), 54u + 3 * 2 * 4);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(bytes[18], 3);   // width
  EXPECT_EQ(bytes[22], 2);   // height, positive: bottom row first
  EXPECT_EQ(bytes[28], 32);  // bits per pixel
  // The bottom row comes first; its last pixel is (2, 1).
  EXPECT_EQ(bytes[54 + 8], 0xCC);
  EXPECT_EQ(bytes[54 + 9], 0xBB);
  EXPECT_EQ(bytes[54 + 10], 0xAA);
  EXPECT_EQ(bytes[54 + 11], 0x00);
  // Then the top row, starting with (0, 0).
  EXPECT_EQ(bytes[54 + 12], 0x33);
  EXPECT_EQ(bytes[54 + 14], 0x11);
}

// The stretched copy has no caller in the engine; it too drops the runs of
// the surface it draws into, so that keyed copies from it see the new pixels.
TEST(SurfaceTest, StretchedCopyIntoASurfaceDropsItsRuns) {
  headless::Reset();
  Owned src(2, 1), dst(8, 2), below(8, 2);
  src.at(0, 0) = 0x112233;
  src.at(1, 0) = 0x445566;
  ASSERT_TRUE(platform::BuildOpaqueRuns(*dst.s));  // all black: no runs at all
  platform::CopyStretched(*dst.s, {0, 0, 8, 2}, *src.s, {0, 0, 2, 1});
  EXPECT_EQ(dst.s->runs, nullptr);
  platform::CopyKeyed(*below.s, 0, 0, *dst.s, {0, 0, 8, 2});
  EXPECT_EQ(below.at(0, 1), 0x112233u);
  EXPECT_EQ(below.at(7, 0), 0x445566u);
}

}  // namespace

// What surfaces hold is counted as they are made, given runs, drop them and
// are released; runs that would take more than their limit are not made.
TEST(SurfaceTest, LiveBytesCountPixelsAndRunsUntilReleased) {
  headless::Reset();
  const size_t before = platform::LiveSurfaceBytes();
  {
    Owned picture(10, 4);
    EXPECT_EQ(platform::LiveSurfaceBytes() - before, platform::PixelBytes(10, 4));
    for (int x = 2; x < 5; ++x) picture.at(x, 1) = 0x102030;  // one run of three pixels
    ASSERT_TRUE(platform::BuildOpaqueRuns(*picture.s));
    const size_t withRuns = platform::SurfaceBytes(*picture.s);
    // At least the row index, the span and the three pixels packed.
    EXPECT_GE(withRuns, platform::PixelBytes(10, 4) + 5 * sizeof(uint32_t) + 3 * sizeof(uint32_t));
    EXPECT_EQ(platform::LiveSurfaceBytes() - before, withRuns);
    const size_t runs = withRuns - platform::PixelBytes(10, 4);
    EXPECT_TRUE(platform::BuildOpaqueRuns(*picture.s, runs));
    EXPECT_FALSE(platform::BuildOpaqueRuns(*picture.s, runs - 1));
    EXPECT_EQ(picture.s->runs, nullptr);
    EXPECT_EQ(platform::LiveSurfaceBytes() - before, platform::PixelBytes(10, 4));
    ASSERT_TRUE(platform::BuildOpaqueRuns(*picture.s));
    platform::FillRect(*picture.s, {0, 0, 1, 1}, 0x405060);  // drawing into it drops them
    EXPECT_EQ(platform::LiveSurfaceBytes() - before, platform::PixelBytes(10, 4));
    ASSERT_TRUE(platform::BuildOpaqueRuns(*picture.s));
  }
  EXPECT_EQ(platform::LiveSurfaceBytes(), before);
}
