#include <vector>

#include "draw_fixture.h"
#include "engine/qv_draw.h"
#include "engine/rand.h"

namespace {

constexpr uint32_t kOld = 0xC02020;  // the captured picture

class PresentTest : public BackSurfaceTest {
 protected:
  void SetUp() override {
    BackSurfaceTest::SetUp();
    MakeImage(1, kWidth, kHeight, [](int x, int) { return kOld | static_cast<uint32_t>(x & 0xF); });
  }

  void Start(TransitionType type, int steps) {
    Transition = {static_cast<int>(type), steps, -1, steps};
  }

  // One frame as a scene makes it: clear, present. Returns the rows of the
  // presented picture that show any of the old picture.
  std::vector<int> FrameOldRows() {
    qvDraw::Clear();
    qvDraw::SetVBlankWait(1);
    qvDraw::Present();
    const std::vector<uint32_t>& shown = headless::LastPresentPixels();
    std::vector<int> rows;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if ((shown[static_cast<size_t>(y) * kWidth + x] & 0xFFFFF0) == kOld) {
          rows.push_back(y);
          break;
        }
      }
    }
    return rows;
  }
};

TEST_F(PresentTest, PresentCopiesTheBackSurfaceAndAsksForTheVerticalBlank) {
  FillBack(0x345678);
  qvDraw::SetVBlankWait(1);
  qvDraw::Present();
  EXPECT_EQ(headless::PresentCount(), 1);
  EXPECT_TRUE(headless::LastPresentWaitedForVBlank());
  ASSERT_EQ(headless::LastPresentPixels().size(), static_cast<size_t>(kWidth * kHeight));
  EXPECT_EQ(headless::LastPresentPixels().back(), 0x345678u);
  qvDraw::SetVBlankWait(0);
  qvDraw::Present();
  EXPECT_FALSE(headless::LastPresentWaitedForVBlank());
}

TEST_F(PresentTest, BandsShowOldRowsOnExactly26PresentsAndOnlyInTheBand) {
  Start(TransitionType::Bands, 26);
  for (int present = 1; present <= 26; ++present) {
    const std::vector<int> rows = FrameOldRows();
    const int step = 27 - present;
    // Rows y to y + step of every 26, inside the band only.
    std::vector<int> want;
    for (int y = kBandTop; y < kBandBottom; ++y) {
      if (y % 26 <= step) want.push_back(y);
    }
    ASSERT_EQ(rows, want) << "present " << present;
  }
  EXPECT_EQ(Transition.step, 0);
  EXPECT_EQ(Transition.direction, 0);
  EXPECT_TRUE(FrameOldRows().empty());
}

TEST_F(PresentTest, JitterInterlaceThinsOutAndItsLastStepDrawsNoOldRow) {
  Start(TransitionType::JitterInterlace, 30);
  for (int present = 1; present <= 30; ++present) {
    const int step = 31 - present;
    const std::vector<int> rows = FrameOldRows();
    for (int y : rows) {
      ASSERT_TRUE(y >= kBandTop && y < kBandBottom) << "row " << y << " at step " << step;
      ASSERT_NE(y % step, 0) << "row " << y << " at step " << step;
    }
    if (step == 30) {
      EXPECT_EQ(rows.size(), 290u);  // 300 band rows less the 10 of y % 30 == 0
    }
    if (step == 1) {
      EXPECT_TRUE(rows.empty());
    }
  }
  EXPECT_EQ(Transition.step, 0);
  EXPECT_TRUE(FrameOldRows().empty());
}

TEST_F(PresentTest, JitterShiftsEachRowByOneRandPerRowOfTheWholeScreen) {
  Start(TransitionType::JitterInterlace, 30);
  qv::srand(77);
  FrameOldRows();
  const int next = qv::rand();
  // Step 30 draws every row but 0, 30, ..., 450: 464 rows of 480, whether the
  // band shows them or not, and each has its own shift of -1 or 0 pixels.
  qv::srand(77);
  std::vector<int> shifts(kHeight, 99);
  for (int y = 0; y < kHeight; ++y) {
    if (y % 30 != 0) shifts[y] = qv::rand() % 2 - 1;
  }
  EXPECT_EQ(qv::rand(), next);
  // The shift shows in the old picture's column pattern.
  const std::vector<uint32_t>& shown = headless::LastPresentPixels();
  for (int y = kBandTop; y < kBandBottom; ++y) {
    if (shifts[y] == 99) continue;
    ASSERT_EQ(shown[static_cast<size_t>(y) * kWidth + 5], kOld | static_cast<uint32_t>(5 - shifts[y])) << y;
  }
}

TEST_F(PresentTest, LostSurfacesSkipTheFrameButTheTransitionGoesOn) {
  Start(TransitionType::Bands, 26);
  headless::SetPrimaryLost(true);
  qvDraw::Present();
  EXPECT_EQ(headless::PresentCount(), 0);
  EXPECT_EQ(Transition.step, 25);
  EXPECT_FALSE(platform::PrimaryLost());  // restored for the next frame
  // A lost back surface makes the transition's first copy restore it instead
  // of drawing; the rest of the frame goes on with the restored surface.
  DrawDevice.back->lost = true;
  qvDraw::Present();
  EXPECT_FALSE(DrawDevice.back->lost);
  EXPECT_EQ(Transition.step, 24);
  EXPECT_EQ(headless::PresentCount(), 1);
  qvDraw::Present();
  EXPECT_EQ(headless::PresentCount(), 2);
}

TEST_F(PresentTest, NoTransitionRunningDrawsNothingOld) {
  Transition = {static_cast<int>(TransitionType::Bands), 0, 0, 26};
  EXPECT_TRUE(FrameOldRows().empty());
  EXPECT_EQ(Transition.step, 0);
}

}  // namespace
