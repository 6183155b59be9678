#include <cctype>
#include <functional>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "draw_fixture.h"
#include "engine/qv_draw.h"
#include "platform/surface.h"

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

// Sheets of every kind of transparency: none, all, mostly, blobs, thin
// stripes, and black with its high byte set (black all the same).
uint32_t SheetPixel(int kind, std::mt19937& random, int x, int y) {
  const uint32_t r = random();
  const uint32_t colour = (r & 0xFF00FFFFu) | 0x010000u;  // never black, high byte at random
  switch (kind) {
    case 0: return colour;
    case 1: return r & 0xFF000000u;
    case 2: return r % 16 == 0 ? colour : 0;
    case 3: return ((x / 7 + y / 5) % 3 == 0) ? colour : 0;
    case 4: return (x % 2 == 0) ? colour : (r & 0xFF000000u);
    default: return r % 3 == 0 ? (r & 0xFF000000u) : colour;
  }
}

// The keyed blit as one rule per pixel: a pixel of the clip rectangle (and
// of the back surface) takes the source pixel that the call's position puts
// over it, when that pixel lies inside both the asked-for source rectangle
// and the image and is not black.
std::vector<uint32_t> DrawnByTheRule(const std::vector<uint32_t>& before, const platform::Surface& image, int x,
                                     int y, platform::Rect from) {
  const platform::Surface& back = *DrawDevice.back;
  std::vector<uint32_t> out = before;
  const int64_t l = std::max(ClipRect.left, 0), t = std::max(ClipRect.top, 0);
  const int64_t r = std::min(ClipRect.right, back.width), b = std::min(ClipRect.bottom, back.height);
  for (int64_t py = t; py < b; ++py) {
    for (int64_t px = l; px < r; ++px) {
      const int64_t sx = from.left + px - x, sy = from.top + py - y;
      if (sx < std::max(from.left, 0) || sx >= std::min(from.right, image.width)) continue;
      if (sy < std::max(from.top, 0) || sy >= std::min(from.bottom, image.height)) continue;
      const uint32_t p = image.pixels[sy * image.width + sx];
      if ((p & 0xFFFFFF) != 0) out[py * back.width + px] = p;
    }
  }
  return out;
}

// Recorded runs or none, the widest copies or the baseline ones: the same
// pixels as the rule, over random sheets, source rectangles (cells, windows,
// rectangles past the image's edges), positions over every clip edge, and
// clip rectangles of every kind.
TEST_F(BlitTest, KeyedBlitFollowsThePixelRuleWithAndWithoutRuns) {
  std::mt19937 random(20261212);
  const platform::Rect clips[] = {{0, kBandTop, kWidth, kBandBottom}, {0, 0, kWidth, kHeight},
                                  {13, 57, 611, 403}, {-20, -20, 700, 500}};
  std::vector<uint32_t> noise(kWidth * kHeight);
  for (uint32_t& p : noise) p = random() & 0xFFFFFF;
  int wrongCases = 0;
  for (int round = 0; round < 300 && wrongCases < 3; ++round) {
    const int kind = round % 6;
    const int w = 1 + static_cast<int>(random() % 90), h = 1 + static_cast<int>(random() % 70);
    platform::Surface* image = MakeImage(4, w, h, [&](int x, int y) { return SheetPixel(kind, random, x, y); });
    const platform::Rect clip = clips[random() % 4];
    ClipRect = {clip.left, clip.top, clip.right, clip.bottom};
    for (int draw = 0; draw < 12; ++draw) {
      // A cell, the whole image, or a rectangle that may pass its edges.
      const int left = static_cast<int>(random() % (w + 10)) - 5, top = static_cast<int>(random() % (h + 10)) - 5;
      const int right = left + static_cast<int>(random() % (w + 8)) - 2;
      const int bottom = top + static_cast<int>(random() % (h + 8)) - 2;
      const platform::Rect from = draw == 0 ? platform::Rect{0, 0, w, h} : platform::Rect{left, top, right, bottom};
      // Around each edge of the clip, or anywhere on the surface.
      const int edgeX[] = {clip.left, clip.right, clip.left - w, clip.right - w};
      const int edgeY[] = {clip.top, clip.bottom, clip.top - h, clip.bottom - h};
      const int x = draw % 2 ? edgeX[random() % 4] + static_cast<int>(random() % 9) - 4
                             : static_cast<int>(random() % (kWidth + 2 * w)) - w;
      const int y = draw % 3 ? edgeY[random() % 4] + static_cast<int>(random() % 9) - 4
                             : static_cast<int>(random() % (kHeight + 2 * h)) - h;
      const std::vector<uint32_t> want = DrawnByTheRule(noise, *image, x, y, from);
      for (int variant = 0; variant < 4; ++variant) {
        platform::UseBaselineCopies(variant % 2 == 1);
        if (variant < 2) {
          platform::ForgetOpaqueRuns(*image);
        } else if (!image->runs) {
          ASSERT_TRUE(platform::BuildOpaqueRuns(*image));
        }
        std::copy(noise.begin(), noise.end(), DrawDevice.back->pixels);
        qvDraw::DrawObject(x, y, 4, from.left, from.top, from.right, from.bottom);
        if (!std::equal(want.begin(), want.end(), DrawDevice.back->pixels)) {
          ++wrongCases;
          ADD_FAILURE() << "sheet " << w << "x" << h << " kind " << kind << ", source (" << from.left << ", "
                        << from.top << ", " << from.right << ", " << from.bottom << ") at (" << x << ", " << y
                        << "), clip (" << clip.left << ", " << clip.top << ", " << clip.right << ", " << clip.bottom
                        << "), " << (variant < 2 ? "no runs" : "runs") << (variant % 2 ? ", baseline" : "");
          break;
        }
      }
    }
  }
  platform::UseBaselineCopies(false);
}

// Whether a keyed copy of the whole of `s` shows its pixels as they are now:
// its own where they are not black, what lay below where they are.
bool KeyedCopyShowsItsPixels(const platform::Surface& s) {
  platform::Surface* below = platform::CreateSurface(s.width, s.height);
  platform::FillRect(*below, {0, 0, s.width, s.height}, 0x123456);
  platform::CopyKeyed(*below, 0, 0, s, {0, 0, s.width, s.height});
  bool same = true;
  for (int i = 0; i < s.width * s.height && same; ++i) {
    same = below->pixels[i] == ((s.pixels[i] & 0xFFFFFF) ? s.pixels[i] : 0x123456u);
  }
  platform::ReleaseSurface(below);
  return same;
}

// Runs recorded for a surface whose pixels then change must not be followed:
// every way the engine draws into a surface drops them. The capture object
// and the back surface are never given runs in play; here they are, to show
// that a writer cannot leave them stale.
TEST_F(BlitTest, EveryDrawIntoASurfaceDropsItsRuns) {
  struct Writer {
    const char* name;
    int object;  // the surface written: an image object, or -1 for the back surface
    std::function<void()> write;
  };
  const Writer writers[] = {
      {"capture", 1, [] { qvDraw::CaptureScreen(1, 0, 0, kWidth, kHeight); }},
      {"restore after a loss", 1,
       [] {
         ObjectTable[1].surface->lost = true;
         qvDraw::RestoreSurfaces();
       }},
      {"clear", -1, [] { qvDraw::Clear(); }},
      {"keyed blit", -1, [] { qvDraw::DrawObject(0, 100, 5, 0, 0, 64, 64); }},
      {"opaque blit", -1, [] { qvDraw::BltOpaque(0, 100, 5, 0, 0, 64, 64); }},
      {"line", -1, [] { qvDraw::Line(0, 101, 60, 101, 0xFFFFFF, 3); }},
      {"text", -1,
       [] {
         qvDraw::BeginText(1, 16, 0, 0, 0, 0);
         qvDraw::TextOut(2, 100, "AB");
         qvDraw::EndText();
       }},
  };
  MakeImage(5, 64, 64, [](int x, int y) { return Coded(x, y); });
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    // Holes of black in both pictures, runs recorded for the one written.
    MakeImage(1, kWidth, kHeight, [](int x, int y) { return (x / 3 + y) % 4 ? 0u : Coded(x, y); });
    FillBack(0);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = (y % 5); x < kWidth; x += 5) DrawDevice.back->pixels[y * kWidth + x] = 0x445566;
    }
    platform::Surface& target = w.object < 0 ? *DrawDevice.back : *ObjectTable[w.object].surface;
    ASSERT_TRUE(platform::BuildOpaqueRuns(target));
    const std::vector<uint32_t> before(target.pixels, target.pixels + target.width * target.height);
    w.write();
    EXPECT_FALSE(std::equal(before.begin(), before.end(), target.pixels)) << "the writer drew nothing";
    EXPECT_EQ(target.runs, nullptr);
    EXPECT_TRUE(KeyedCopyShowsItsPixels(target));
  }
}

}  // namespace
