// The generated pictures against what the game draws from them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/asset_readers.h"

namespace assets_test {
namespace {

// Every image in load order with the cells the game draws from it: a grid of
// cols x rows cells of cellW x cellH at the top-left corner. The largest
// source rectangle any draw uses ends at (cols * cellW, rows * cellH).
// Images that nothing draws have no cells.
struct Cells {
  // The bare image name, with no folder or extension; PathOf adds both.
  const char* name;
  int cellW, cellH, cols, rows;
};

// Lists the 114 images with the cells drawn from each; an entry of all zeros needs only a width
// and height of at least 0 and is skipped by the cell test, so such an image only has to be a
// valid bitmap. For example, GFBAK1 has 8 x 2 cells of 60 x 60, so it must be at least 480 wide
// and 120 high.
const Cells kImages[] = {
    {"ZBAK1B", 60, 60, 10, 1},  {"ZBAK2B", 80, 80, 8, 1},    {"ZBAK3B", 80, 80, 10, 1},  {"ZBAK4B", 80, 80, 10, 1},
    {"ZBAK5B", 0, 0, 0, 0},     {"ZBAK6B", 40, 40, 8, 1},    {"BBAK1", 160, 160, 4, 1},  {"GFBAK1", 60, 60, 8, 2},
    {"MYME1", 80, 60, 1, 1},    {"FBOM1", 80, 80, 1, 1},     {"MYMY", 160, 80, 1, 1},    {"MYGOODN", 300, 100, 1, 1},
    {"SUJI09", 20, 25, 10, 1},  {"RANKING1", 0, 0, 0, 0},    {"HAHEN", 2, 2, 1, 1},      {"MYLZ1", 60, 60, 1, 1},
    {"MYLZ2", 60, 60, 1, 1},    {"MYLZ3", 60, 60, 1, 1},     {"MYLZ1_1", 60, 60, 1, 1},  {"MYLZ2_1", 60, 60, 1, 1},
    {"MYLZ3_1", 60, 60, 1, 1},  {"MYSHOT1", 60, 30, 1, 1},   {"MYSHOT11", 60, 40, 1, 1}, {"MYSHOT12", 60, 40, 1, 1},
    {"MYSHOT13", 60, 40, 1, 1}, {"MYSHOT14", 60, 40, 1, 1},  {"POWER", 60, 60, 1, 1},    {"MY1RC1", 500, 300, 1, 1},
    {"MY1RC2", 500, 300, 1, 1}, {"MY1RC3", 500, 300, 1, 1},  {"MY1RC4", 500, 300, 1, 1}, {"MY1RC5", 500, 300, 1, 1},
    {"MY1RC6", 500, 300, 1, 1}, {"MY1RC7", 500, 300, 1, 1},  {"MY1RC8", 500, 300, 1, 1}, {"MY1RC9", 500, 300, 1, 1},
    {"MY1RC10", 500, 300, 1, 1}, {"ZAK1", 60, 50, 1, 1},     {"ZAK2", 60, 50, 1, 1},     {"ZAK3", 60, 50, 1, 1},
    {"ZAK4", 90, 70, 1, 1},     {"ZAK5", 0, 0, 0, 0},        {"ZAK7", 80, 60, 1, 1},     {"ZAK8", 0, 0, 0, 0},
    {"ZAK9", 0, 0, 0, 0},       {"ZAK12", 140, 100, 1, 1},   {"ZAK50", 0, 0, 0, 0},      {"ZAK51", 0, 0, 0, 0},
    {"ZAK52", 0, 0, 0, 0},      {"ZAK54", 0, 0, 0, 0},       {"ZAK53_1", 0, 0, 0, 0},    {"ZAK53_2", 0, 0, 0, 0},
    {"ZAK53_3", 0, 0, 0, 0},    {"ZAK60", 0, 0, 0, 0},       {"VAL11", 16, 16, 1, 1},    {"VAL12", 0, 0, 0, 0},
    {"VAL13", 0, 0, 0, 0},      {"VAL1", 0, 0, 0, 0},        {"VAL2", 0, 0, 0, 0},       {"VAL3", 0, 0, 0, 0},
    {"BOSS1f1", 0, 0, 0, 0},    {"BOSS1f2", 0, 0, 0, 0},     {"BOSS1t1", 100, 75, 1, 1}, {"BOSS1t2", 200, 150, 1, 1},
    {"BOSS1t3", 400, 300, 1, 1}, {"BOSS1", 400, 300, 1, 1},  {"BOSS2", 400, 300, 1, 1},  {"BOSS3", 0, 0, 0, 0},
    {"MISO1", 280, 60, 1, 7},   {"VAL2014", 0, 0, 0, 0},     {"VAL201", 0, 0, 0, 0},     {"VAL2024", 20, 20, 24, 1},
    {"VAL1624", 16, 16, 24, 1}, {"HLB1", 600, 80, 1, 6},     {"HLB11", 600, 80, 1, 6},   {"HLBT1", 600, 45, 1, 4},
    {"BLZ0", 30, 30, 1, 1},     {"BLZ0_1", 30, 30, 1, 1},    {"BLZ1", 60, 60, 1, 1},     {"BLZ2", 60, 60, 1, 1},
    {"BLZ3", 60, 60, 1, 1},     {"LZ1", 0, 0, 0, 0},         {"BLZS1", 0, 0, 0, 0},      {"BLZS2", 0, 0, 0, 0},
    {"BLZS3", 0, 0, 0, 0},      {"BLZS1_1", 60, 40, 1, 1},   {"BLZS1_2", 60, 40, 1, 1},  {"BLZS1_3", 60, 40, 1, 1},
    {"BLZS10", 60, 60, 1, 1},   {"BLZS11", 0, 0, 0, 0},      {"BLZS12", 0, 0, 0, 0},     {"BSLZ2", 60, 120, 1, 1},
    {"BSLZ2_1", 0, 0, 0, 0},    {"BSLZ2_2", 0, 0, 0, 0},     {"BLZS2_1", 0, 0, 0, 0},    {"BLZS2_2", 0, 0, 0, 0},
    {"BLZS2_3", 0, 0, 0, 0},    {"BLZBS2_5", 30, 30, 1, 4},  {"BLZBS2_6", 0, 0, 0, 0},   {"BLZBS2_7", 0, 0, 0, 0},
    {"BLZBS3_1", 0, 0, 0, 0},   {"BLW21", 60, 60, 1, 1},     {"BLW31", 0, 0, 0, 0},      {"BACK1", 640, 478, 1, 1},
    {"BACK2", 0, 0, 0, 0},      {"BACK1U", 640, 480, 1, 1},  {"BACK3", 0, 0, 0, 0},      {"TITLEC", 640, 480, 1, 1},
    {"CG0", 0, 0, 0, 0},        {"ENDCG1", 0, 0, 0, 0},      {"RXCG1", 272, 480, 1, 1},  {"RXCG2", 272, 480, 1, 1},
    {"LEVEL", 0, 0, 0, 0},      {"CONTINU1", 200, 100, 1, 1},
};

// Builds the relative asset path from an image name; for example, "MYME1" becomes
// "Image/MYME1.BMP".
std::string PathOf(const char* name) { return std::string("Image/") + name + ".BMP"; }

// A read error is recorded as a non-fatal failure naming the image, but the bitmap is still
// returned, so callers check for empty pixels before measuring it.
Bitmap Load(const char* name) {
  Bitmap b;
  const std::string error = ReadBitmap(ReadAsset(PathOf(name)), b);
  EXPECT_EQ(error, "") << name;
  return b;
}

TEST(GeneratedImages, EveryImageIsAValidBitmapAtLeastAsLargeAsItsCells) {
  // Keeps the table and its count in step; adding or removing an image means changing both.
  ASSERT_EQ(std::size(kImages), 114u);
  for (const Cells& c : kImages) {
    Bitmap b;
    const std::vector<uint8_t> bytes = ReadAsset(PathOf(c.name));
    // A missing file stops the whole test at that image, since the checks after it would only
    // repeat the same failure.
    ASSERT_FALSE(bytes.empty()) << c.name << " is missing";
    ASSERT_EQ(ReadBitmap(bytes, b), "") << c.name;
    EXPECT_TRUE(b.uncompressed && (b.bits == 8 || b.bits == 24)) << c.name << " is not uncompressed 8 or 24-bit";
    // The bitmap may be larger than its cells, but never smaller. For example, SUJI09 needs a
    // width of at least 10 * 20 = 200.
    EXPECT_GE(b.width, c.cellW * c.cols) << c.name;
    EXPECT_GE(b.height, c.cellH * c.rows) << c.name;
  }
}

// Counts pixels whose value is non-zero in the rectangle from (x0, y0) of size w x h; the tests
// treat 0 as transparent. The rectangle must lie inside the bitmap, which the size test checks for
// every drawn cell.
int OpaquePixels(const Bitmap& b, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) n += b.at(x, y) != 0;
  }
  return n;
}

TEST(GeneratedImages, EveryDrawnCellShowsSomething) {
  for (const Cells& c : kImages) {
    // Images that nothing draws have cols == 0 and are left out.
    if (c.cols == 0) continue;
    const Bitmap b = Load(c.name);
    ASSERT_FALSE(b.pixels.empty()) << c.name;
    for (int row = 0; row < c.rows; ++row) {
      for (int col = 0; col < c.cols; ++col) {
        // Cell (col, row) starts at (col * cellW, row * cellH); for example, SUJI09 cell 3,0
        // covers x 60 to 79 and y 0 to 24.
        EXPECT_GT(OpaquePixels(b, col * c.cellW, row * c.cellH, c.cellW, c.cellH), 0)
            << c.name << " cell " << col << "," << row << " is empty";
      }
    }
  }
}

// The rows of a full-height picture that the play band shows.
struct Visible {
  // Rows from top up to, but not including, bottom, as OpaquePixels counts them.
  const char* name;
  int top, bottom;
};

TEST(GeneratedImages, LayersDrawnOverThePlayAreMostlyTransparent) {
  // The width comes from the bitmap itself; only the band of rows is given. For example, BACK1U at
  // 640 wide over rows 90 to 389 has an area of 192000, so fewer than 96000 of those pixels may be
  // opaque.
  std::vector<Visible> overlays = {{"BACK1U", 90, 390}, {"TITLEC", 90, 390}, {"CONTINU1", 0, 100},
                                   {"HLB1", 0, 480},    {"HLB11", 0, 480},   {"HLBT1", 0, 180}};
  static const char* const fields[] = {"MY1RC1", "MY1RC2", "MY1RC3", "MY1RC4", "MY1RC5",
                                       "MY1RC6", "MY1RC7", "MY1RC8", "MY1RC9", "MY1RC10"};
  // Each of the ten MY1RC pictures is checked over its whole 300-row cell.
  for (const char* f : fields) overlays.push_back({f, 0, 300});
  for (const Visible& v : overlays) {
    const Bitmap b = Load(v.name);
    ASSERT_FALSE(b.pixels.empty()) << v.name;
    const int area = b.width * (v.bottom - v.top);
    EXPECT_LT(OpaquePixels(b, 0, v.top, b.width, v.bottom - v.top), area / 2) << v.name << " covers too much";
  }
}

TEST(GeneratedImages, OpaquePicturesHaveNoTransparentHoles) {
  // BACK1 is checked over all 478 rows of its cell; the RXCG pictures only over the band from 90
  // to 390.
  for (const Visible& v : {Visible{"BACK1", 0, 478}, Visible{"RXCG1", 90, 390}, Visible{"RXCG2", 90, 390}}) {
    const Bitmap b = Load(v.name);
    ASSERT_FALSE(b.pixels.empty()) << v.name;
    // Every pixel in the band must be non-zero, so a single pixel of value 0 fails the picture.
    EXPECT_EQ(OpaquePixels(b, 0, v.top, b.width, v.bottom - v.top), b.width * (v.bottom - v.top)) << v.name;
  }
}

TEST(GeneratedImages, TheTenScoreDigitsDiffer) {
  const Bitmap b = Load("SUJI09");
  // Ten digits of 20 pixels side by side need at least 200 columns, or the reads below would leave
  // the bitmap.
  ASSERT_GE(b.width, 200);
  for (int d = 0; d < 10; ++d) {
    for (int e = d + 1; e < 10; ++e) {
      int differing = 0;
      for (int y = 0; y < 25; ++y) {
        // Digit d occupies columns 20 * d to 20 * d + 19; each of the 45 pairs is compared pixel
        // by pixel over the 20 x 25 cell, and more than 20 of its 500 pixels must differ.
        for (int x = 0; x < 20; ++x) differing += b.at(20 * d + x, y) != b.at(20 * e + x, y);
      }
      EXPECT_GT(differing, 20) << "digits " << d << " and " << e << " look alike";
    }
  }
}

TEST(GeneratedImages, TheGeneratorMakesTheSameFilesEveryRun) {
  namespace fs = std::filesystem;
  // The process id in the folder name keeps test runs that happen at the same time from writing
  // into each other's output.
  const fs::path again = fs::temp_directory_path() / ("qv_assets_again_" + std::to_string(::getpid()));
  // Both the generator path and the target folder are quoted so that paths containing spaces reach
  // it as single arguments.
  const std::string command = std::string("\"") + QV_GENERATOR + "\" \"" + again.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);
  int compared = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(again)) {
    if (!e.is_regular_file()) continue;
    // The path relative to the fresh folder, such as "Image/ZBAK1B.BMP", is the same name under
    // which ReadAsset finds the stored copy.
    const std::string relative = fs::relative(e.path(), again).string();
    std::ifstream in(e.path(), std::ios::binary);
    const std::vector<uint8_t> fresh((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(fresh, ReadAsset(relative)) << relative;
    ++compared;
  }
  // 119 is the 114 images here plus the three pieces and two sounds that the sound tests read.
  EXPECT_EQ(compared, 119);
  fs::remove_all(again);
}

}  // namespace
}  // namespace assets_test
