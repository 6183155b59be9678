/*
 * Checks which pixels qvDraw::Line lights on the bare back surface: the end point left out, wide
 * pens, and clipping. Lit collects every non-zero pixel, and Rect builds the pixels of a half-open
 * rectangle. Each case therefore compares whole sets of pixels.
 */
#include <set>
#include <utility>

#include "draw_fixture.h"
#include "engine/qv_draw.h"

namespace {

using Points = std::set<std::pair<int, int>>;

class LineTest : public BackSurfaceTest {
 protected:
  Points Lit() const {
    Points p;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (Back(x, y)) p.insert({x, y});
      }
    }
    return p;
  }
  static Points Rect(int left, int top, int right, int bottom) {
    Points p;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) p.insert({x, y});
    }
    return p;
  }
};

TEST_F(LineTest, EndPointIsNotDrawnAndLinesOutsideTheBandStay) {
  struct Case {
    int x1, y1, x2, y2;
    Points want;
  };
  // Drawn right to left, the end point 0 is the one left out, so x 1 to 10 light. For 0,0 to 4,2,
  // y = x/2 goes to the nearer row with halves rounded up: 0.5 gives 1 and 1.5 gives 2. A
  // zero-length line lights nothing.
  const Case cases[] = {
      {0, 0, 10, 0, Rect(0, 0, 10, 1)},  // row 0 lies above the band
      {10, 0, 0, 0, Rect(1, 0, 11, 1)},
      {3, 470, 3, 475, Rect(3, 470, 4, 475)},
      {0, 0, 4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
      {5, 5, 5, 5, {}},
  };
  for (const Case& c : cases) {
    FillBack(0);
    qvDraw::Line(c.x1, c.y1, c.x2, c.y2, qvDraw::ColorRef(255, 255, 255), 1);
    EXPECT_EQ(Lit(), c.want) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST_F(LineTest, WidePensAreCentredSpansWithSquareEnds) {
  qvDraw::Line(150, 200, 100, 200, qvDraw::ColorRef(1, 2, 3), 5);
  // Width 5 centred on row 200 spans rows 198 to 202; the end point 100 is left out, so columns
  // 101 to 150 light.
  EXPECT_EQ(Lit(), Rect(101, 198, 151, 203));
  EXPECT_EQ(Back(120, 200), 0x010203u);  // the colour is red, green, blue of a 0x00BBGGRR word
  FillBack(0);
  qvDraw::Line(300, 100, 300, 140, qvDraw::ColorRef(255, 0, 0), 2);
  // An even width of 2 around x 300 covers columns 299 and 300.
  EXPECT_EQ(Lit(), Rect(299, 100, 301, 140));
  // A diagonal pen keeps its width across the slope: 8 / cos 45 = 11 pixels a column.
  FillBack(0);
  qvDraw::Line(200, 200, 240, 240, qvDraw::ColorRef(255, 0, 0), 8);
  // 40 columns, x 200 to 239, since the end point is left out.
  EXPECT_EQ(Lit().size(), 40u * 11u);
}

TEST_F(LineTest, LinesAreCutAtTheSurfaceOnly) {
  // The title's streaks run from far beyond the right edge.
  qvDraw::Line(2135, 118, 1735, 118, qvDraw::ColorRef(220, 230, 135), 2);
  // Row 118 lies in the band, but the whole line is past x 639, so nothing lands.
  EXPECT_TRUE(Lit().empty());
  qvDraw::Line(1000, 30, -400, 30, qvDraw::ColorRef(220, 230, 135), 1);
  EXPECT_EQ(Lit(), Rect(0, 30, 640, 31));
  FillBack(0);
  // End points near the int limits still give the diagonal through (100, 100) and (470, 470).
  qvDraw::Line(-2'000'000'000, -2'000'000'000, 2'000'000'000, 2'000'000'000, qvDraw::ColorRef(9, 9, 9), 3);
  EXPECT_EQ(Back(100, 100), 0x090909u);
  EXPECT_EQ(Back(470, 470), 0x090909u);
}

}  // namespace
