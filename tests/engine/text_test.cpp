#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "draw_fixture.h"
#include "engine/qv_draw.h"
#include "engine/text_state.h"

namespace {

constexpr uint32_t kNavy = 0x000080;     // as a pixel
constexpr uint32_t kWhite = 0xFFFFFF;

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

class TextTest : public BackSurfaceTest {
 protected:
  // One run as the ending draws it: gothic, 12 high, white on navy, opaque.
  void Run(int face, int x, int y, const char* text, int weight = 0, int italic = 0, int underline = 0,
           int angle = 0, bool opaque = true) {
    qvDraw::BeginText(face, 12, angle, weight, italic, underline);
    qvDraw::SetTextColor(qvDraw::ColorRef(255, 255, 255), qvDraw::ColorRef(0, 0, 128), opaque ? 0 : 1);
    qvDraw::TextOut(x, y, text);
    qvDraw::EndText();
  }

  // The smallest box holding every pixel that differs from `ground`.
  Box Changed(uint32_t ground = 0) const {
    Box b{kWidth, kHeight, 0, 0};
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (Back(x, y) == ground) continue;
        b.left = std::min(b.left, x), b.top = std::min(b.top, y);
        b.right = std::max(b.right, x + 1), b.bottom = std::max(b.bottom, y + 1);
      }
    }
    return b.right ? b : Box{};
  }

  int CountNot(uint32_t a, uint32_t b) const {
    int n = 0;
    for (int i = 0; i < kWidth * kHeight; ++i) n += DrawDevice.back->pixels[i] != a && DrawDevice.back->pixels[i] != b;
    return n;
  }

  std::vector<uint32_t> Pixels() const {
    return {DrawDevice.back->pixels, DrawDevice.back->pixels + kWidth * kHeight};
  }
};

TEST_F(TextTest, OpaqueRunIsANavyBoxAsWideAndHighAsTheText) {
  // Above the band: text is not clipped to it.
  Run(1, 100, 20, "QUERN VASTEL");
  const Box all = Changed();
  EXPECT_EQ(all.left, 100);
  EXPECT_EQ(all.top, 20);
  EXPECT_EQ(all.height(), 12);
  // The box is full: navy where there is no ink, and some ink in it.
  int ink = 0;
  for (int y = all.top; y < all.bottom; ++y) {
    for (int x = all.left; x < all.right; ++x) {
      ASSERT_NE(Back(x, y), 0u) << x << ", " << y;
      ink += Back(x, y) != kNavy;
    }
  }
  EXPECT_GT(ink, 20);
  EXPECT_EQ(Back(all.left, all.top), kNavy);
  // As wide as the text: the run's width is the sum of its parts' widths.
  FillBack(0);
  Run(1, 100, 20, "QUERN ");
  const int first = Changed().width();
  FillBack(0);
  Run(1, 100, 20, "VASTEL");
  EXPECT_EQ(first + Changed().width(), all.width());
  SaveShot(*DrawDevice.back, "opaque_run");
}

TEST_F(TextTest, JapaneseTextIsDrawnInBothFaces) {
  for (int face : {0, 1}) {
    FillBack(0);
    Run(face, 10, 200, "おしまい", 0, 0, 0, 0, false);
    EXPECT_GT(CountNot(0, 0), 30) << "face " << face;
    EXPECT_LE(Changed().height(), 12);
  }
}

TEST_F(TextTest, FaceTwoAfterFaceOneKeepsTheGothicFace) {
  Run(1, 10, 200, "永字八法");
  const std::vector<uint32_t> gothic = Pixels();
  FillBack(0);
  Run(0, 10, 200, "永字八法");
  EXPECT_STREQ(FontDesc.faceName, "標準明朝");
  EXPECT_NE(Pixels(), gothic);
  Run(1, 10, 200, "x");
  FillBack(0);
  Run(2, 10, 200, "永字八法");
  EXPECT_STREQ(FontDesc.faceName, "標準ゴシック");
  EXPECT_EQ(Pixels(), gothic);
}

TEST_F(TextTest, WeightOneIsBoldZeroNormalOthersTheFacesOwn) {
  struct Case {
    int weight;
    int want;
  };
  for (const Case c : {Case{1, 700}, Case{0, 400}, Case{5, 0}}) {
    qvDraw::BeginText(1, 12, 0, c.weight, 0, 0);
    EXPECT_EQ(FontDesc.weight, c.want);
    qvDraw::EndText();
  }
  Run(1, 10, 200, "Bold 太字", 0, 0, 0, 0, false);
  const int regular = CountNot(0, 0);
  FillBack(0);
  Run(1, 10, 200, "Bold 太字", 1, 0, 0, 0, false);
  EXPECT_GT(CountNot(0, 0), regular * 5 / 4);
}

TEST_F(TextTest, TransparentRunLeavesTheGroundAroundItsInk) {
  FillBack(0x203040);
  Run(1, 100, 200, "VASTEL", 0, 0, 0, 0, false);
  EXPECT_GT(CountNot(0x203040, 0x203040), 20);
  EXPECT_EQ(CountNot(0x203040, kWhite) > 0, true);  // blended edges
  for (int i = 0; i < kWidth * kHeight; ++i) ASSERT_NE(DrawDevice.back->pixels[i], kNavy);
}

TEST_F(TextTest, UnderlineItalicAndRotationShapeTheRun) {
  Run(1, 100, 200, "Vastel");
  const Box plain = Changed();
  const std::vector<uint32_t> plainPixels = Pixels();
  // Underline: one row of the box in the text colour from end to end.
  FillBack(0);
  Run(1, 100, 200, "Vastel", 0, 0, 1);
  EXPECT_EQ(Changed().width(), plain.width());
  bool fullRow = false;
  for (int y = plain.top; y < plain.bottom && !fullRow; ++y) {
    fullRow = true;
    for (int x = plain.left; x < plain.right; ++x) fullRow = fullRow && Back(x, y) == kWhite;
  }
  EXPECT_TRUE(fullRow);
  // Italic: the same box, other ink.
  FillBack(0);
  Run(1, 100, 200, "Vastel", 0, 1);
  EXPECT_EQ(Changed().width(), plain.width());
  EXPECT_NE(Pixels(), plainPixels);
  // A quarter turn: the run climbs from its origin, its cell to the right.
  FillBack(0);
  Run(1, 100, 200, "Vastel", 0, 0, 0, 90);
  const Box turned = Changed();
  EXPECT_NEAR(turned.width(), plain.height(), 1);
  EXPECT_NEAR(turned.height(), plain.width(), 1);
  EXPECT_EQ(turned.bottom, 200);
  EXPECT_NEAR(turned.left, 100, 1);
}

TEST_F(TextTest, TextOnlyInsideARunAndBrokenUtf8IsSafe) {
  qvDraw::TextOut(10, 10, "outside");
  EXPECT_EQ(CountNot(0, 0), 0);
  Run(1, 10, 200, "\xff\xfe\xe3\x81");  // stray bytes and a cut-off sequence
  EXPECT_GT(CountNot(0, 0), 0);
  qvDraw::FreeFontDesc();
  EXPECT_EQ(FontDesc.faceName[0], '\0');
  Run(1, 10, 300, "again");  // fonts are found again after being let go
  EXPECT_GT(Changed().bottom, 300);
}

TEST_F(TextTest, WithoutAnyFontNothingIsDrawn) {
  // A font configuration with no fonts at all, before anything looks one up.
  const std::string conf = ::testing::TempDir() + "qv_nofonts_" + std::to_string(getpid()) + ".conf";
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  setenv("FONTCONFIG_FILE", conf.c_str(), 1);
  qvDraw::InitFonts();
  Run(1, 10, 200, "QUERN VASTEL");
  Run(0, 10, 200, "終");
  EXPECT_EQ(CountNot(0, 0), 0);
  qvDraw::FreeFontDesc();
  std::remove(conf.c_str());
}

}  // namespace
