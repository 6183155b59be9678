#include <cctype>
#include <string>

#include "draw_fixture.h"
#include "engine/qv_draw.h"

namespace {

struct ClipCase {
  const char* name;
  int imageWidth, imageHeight;
  int x, y;
  platform::Rect source;
  platform::Rect drawn;  // where pixels land on the back surface; empty: nowhere
  int fromX, fromY;      // the image pixel that lands on drawn's top-left corner
};

// The band is rows 90 to 389 of a 640-wide surface.
const ClipCase kClipCases[] = {
    {"inside", 30, 30, 100, 200, {5, 5, 15, 15}, {100, 200, 110, 210}, 5, 5},
    {"overhangs left and right", 700, 20, -30, 100, {0, 0, 700, 20}, {0, 100, 640, 120}, 30, 0},
    {"overhangs top and bottom", 10, 400, 5, 50, {0, 0, 10, 400}, {5, 90, 15, 390}, 0, 40},
    {"partly above the band", 30, 30, 10, 80, {0, 0, 30, 30}, {10, 90, 40, 110}, 0, 10},
    {"partly below the band", 30, 30, 10, 380, {0, 0, 30, 30}, {10, 380, 40, 390}, 0, 0},
    {"parked far outside", 30, 30, -500, 2550, {0, 0, 30, 30}, {}, 0, 0},
    {"zero width at the right edge", 30, 30, 640, 200, {0, 0, 30, 30}, {}, 0, 0},
    {"zero height at the band's bottom", 30, 30, 10, 390, {0, 0, 30, 30}, {}, 0, 0},
    {"ends exactly at the band's top", 30, 30, 10, 60, {0, 0, 30, 30}, {}, 0, 0},
    {"empty source", 30, 30, 10, 200, {7, 7, 7, 20}, {}, 0, 0},
    {"source larger than the image", 30, 30, 100, 200, {0, 0, 50, 60}, {100, 200, 130, 230}, 0, 0},
    {"source starting before the image", 30, 30, 100, 200, {-5, -5, 10, 10}, {105, 205, 115, 215}, 0, 0},
    {"source wholly past the image", 30, 30, 100, 200, {40, 0, 60, 10}, {}, 0, 0},
};

void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.name; }

class BlitClipTest : public BackSurfaceTest, public ::testing::WithParamInterface<ClipCase> {};

// Every pixel of the back surface is either the expected image pixel or
// untouched, for the keyed and the opaque blit alike.
TEST_P(BlitClipTest, DrawsExactlyTheVisiblePart) {
  const ClipCase& c = GetParam();
  MakeImage(4, c.imageWidth, c.imageHeight, Coded);
  for (auto blit : {qvDraw::DrawObject, qvDraw::BltOpaque}) {
    FillBack(0);
    blit(c.x, c.y, 4, c.source.left, c.source.top, c.source.right, c.source.bottom);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const bool inside = x >= c.drawn.left && x < c.drawn.right && y >= c.drawn.top && y < c.drawn.bottom;
        const uint32_t want = inside ? Coded(c.fromX + x - c.drawn.left, c.fromY + y - c.drawn.top) : 0;
        if (Back(x, y) != want && ++wrong <= 3) ADD_FAILURE() << c.name << ": pixel (" << x << ", " << y << ")";
      }
    }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

std::string CaseName(const ::testing::TestParamInfo<ClipCase>& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, BlitClipTest, ::testing::ValuesIn(kClipCases), CaseName);

class BlitTest : public BackSurfaceTest {};

TEST_F(BlitTest, DrawObjectKeepsWhatLiesUnderBlackOpaqueBlitDoesNot) {
  // Every other pixel black; black with a high byte set is black as well.
  MakeImage(4, 33, 3, [](int x, int y) -> uint32_t {
    if ((x + y) % 2) return 0;
    return x % 4 == 0 ? 0xFF000000u : Coded(x, y);
  });
  FillBack(0x123456);
  qvDraw::DrawObject(100, 100, 4, 0, 0, 33, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 33; ++x) {
      const bool black = (x + y) % 2 || x % 4 == 0;
      ASSERT_EQ(Back(100 + x, 100 + y), black ? 0x123456u : Coded(x, y)) << x << ", " << y;
    }
  }
  qvDraw::BltOpaque(100, 100, 4, 0, 0, 33, 3);
  EXPECT_EQ(Back(101, 100), 0u);
  EXPECT_EQ(Back(100, 100) & 0xFFFFFF, 0u);
}

TEST_F(BlitTest, BlitsIgnoreMissingObjects) {
  FillBack(0x123456);
  qvDraw::DrawObject(100, 100, 5, 0, 0, 10, 10);  // a slot without a surface
  qvDraw::DrawObject(100, 100, -1, 0, 0, 10, 10);
  qvDraw::BltOpaque(100, 100, kObjectCount, 0, 0, 10, 10);
  EXPECT_EQ(Back(100, 100), 0x123456u);
}

TEST_F(BlitTest, LostSurfacesTakeNoBlit) {
  platform::Surface* image = MakeImage(4, 10, 10, Coded);
  image->lost = true;
  qvDraw::DrawObject(100, 100, 4, 0, 0, 10, 10);
  EXPECT_EQ(Back(100, 100), 0u);
  image->lost = false;
  DrawDevice.back->lost = true;
  qvDraw::BltOpaque(100, 100, 4, 0, 0, 10, 10);
  qvDraw::Clear();
  DrawDevice.back->lost = false;
  EXPECT_EQ(Back(100, 100), 0u);
}

TEST_F(BlitTest, ClearBlanksTheWholeSurfaceOutsideTheBandToo) {
  FillBack(0x123456);
  qvDraw::Clear();
  for (int y : {0, 89, 90, 389, 390, 479}) {
    EXPECT_EQ(Back(0, y), 0u);
    EXPECT_EQ(Back(639, y), 0u);
  }
}

TEST_F(BlitTest, CaptureScreenCopiesTheWholeScreenIgnoringTheBand) {
  MakeImage(1, kWidth, kHeight, [](int, int) { return 0u; });
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) DrawDevice.back->pixels[y * kWidth + x] = Coded(x, y);
  }
  qvDraw::CaptureScreen(1, 0, 0, kWidth, kHeight);
  const platform::Surface& captured = *ObjectTable[1].surface;
  for (int y : {0, 45, 90, 389, 479}) {
    for (int x : {0, 320, 639}) EXPECT_EQ(At(captured, x, y), Coded(x, y));
  }
  // A part of the screen lands at the object's top-left corner.
  qvDraw::CaptureScreen(1, 100, 50, 110, 60);
  EXPECT_EQ(At(captured, 0, 0), Coded(100, 50));
  EXPECT_EQ(At(captured, 9, 9), Coded(109, 59));
  EXPECT_EQ(At(captured, 10, 10), Coded(10, 10));
}

}  // namespace
