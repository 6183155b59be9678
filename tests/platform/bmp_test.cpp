#include "platform/bmp.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "platform/headless/headless.h"
#include "support/bmp_fixture.h"

namespace {

using bmpfix::Build;
using bmpfix::Bytes;
using bmpfix::Rows;
using bmpfix::Spec;

constexpr uint32_t K = 0x000000, R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, Y = 0x123456;

struct Decoded {
  bool ok = false;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // rows top to bottom
};

// Decodes from a buffer of exactly `size` bytes, so that any read past the
// end is caught by the address sanitizer.
Decoded Decode(const Bytes& bytes, size_t size) {
  const Bytes exact(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
  Decoded d;
  if (!platform::ReadBmpSize(exact.data(), exact.size(), &d.width, &d.height)) return d;
  platform::Surface* s = platform::CreateSurfaceMemory(d.width, d.height);
  if (!s) return d;
  d.ok = platform::DecodeBmp(exact.data(), exact.size(), *s);
  d.pixels.assign(s->pixels, s->pixels + static_cast<size_t>(d.width) * d.height);
  platform::ReleaseSurface(s);
  return d;
}
Decoded Decode(const Bytes& bytes) { return Decode(bytes, bytes.size()); }

std::vector<uint32_t> Palette16() {
  std::vector<uint32_t> p(16, 0);
  p[1] = R;
  p[2] = G;
  p[3] = B;
  p[4] = Y;
  p[15] = 0xABCDEF;
  return p;
}

struct Case {
  const char* name;
  Bytes bytes;
  int width, height;
  std::vector<uint32_t> expected;  // top to bottom
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  {  // 1 bit, rows of 10 pixels in 2 bytes, stored bottom-up
    Spec s;
    s.width = 10;
    s.height = 2;
    s.bits = 1;
    s.palette = {0x102030, 0xA0B0C0};
    s.pixels = Rows({{0x5F, 0x00}, {0xA0, 0xC0}});
    const uint32_t a = 0x102030, b = 0xA0B0C0;
    cases.push_back({"1-bit", Build(s), 10, 2, {b, a, b, a, a, a, a, a, b, b, a, b, a, b, b, b, b, b, a, a}});
  }
  {  // 4 bit, the full palette of 16
    Spec s;
    s.width = 3;
    s.height = 2;
    s.bits = 4;
    s.palette = Palette16();
    s.pixels = Rows({{0x40, 0xF0}, {0x12, 0x30}});
    cases.push_back({"4-bit", Build(s), 3, 2, {R, G, B, Y, K, 0xABCDEF}});
  }
  {  // 8 bit, five colours, stored top-down
    Spec s;
    s.width = 3;
    s.height = -2;
    s.bits = 8;
    s.colorsUsed = 5;
    s.palette = {K, R, G, B, Y};
    s.pixels = Rows({{4, 3, 2}, {1, 0, 4}});
    cases.push_back({"8-bit top-down", Build(s), 3, 2, {Y, B, G, R, K, Y}});
  }
  {  // 8 bit with the small header and three-byte palette entries
    Spec s;
    s.infoSize = 12;
    s.width = 2;
    s.height = 2;
    s.bits = 8;
    s.palette.assign(256, 0);
    s.palette[200] = 0x445566;
    s.palette[255] = 0x778899;
    s.pixels = Rows({{255, 200}, {200, 0}});
    cases.push_back({"8-bit core header", Build(s), 2, 2, {0x445566, K, 0x778899, 0x445566}});
  }
  {  // 8 bit after a 108-byte header
    Spec s;
    s.infoSize = 108;
    s.bits = 8;
    s.colorsUsed = 2;
    s.palette = {K, 0x9A8B7C};
    s.pixels = Rows({{1}});
    cases.push_back({"8-bit 108-byte header", Build(s), 1, 1, {0x9A8B7C}});
  }
  {  // RLE8: a run, an end of row, a padded literal run, a move, the end mark
    Spec s;
    s.width = 4;
    s.height = 3;
    s.bits = 8;
    s.compression = 1;
    s.colorsUsed = 5;
    s.palette = {K, R, G, B, Y};
    s.pixels = {3, 1, 0, 0,                 // bottom row: R R R, then black
                0, 3, 2, 3, 4, 0, 1, 1, 0, 0,  // G B Y (padded), R
                0, 2, 1, 0, 2, 3, 0, 1};       // move right 1, B B, end
    cases.push_back({"RLE8", Build(s), 4, 3, {K, B, B, K, G, B, Y, R, R, R, R, K}});
  }
  {  // RLE4: alternating run, move up a row, a padded literal run of 5
    Spec s;
    s.width = 5;
    s.height = 3;
    s.bits = 4;
    s.compression = 2;
    s.palette = Palette16();
    s.pixels = {5, 0x12, 0, 0,  // bottom: R G R G R
                0, 2, 0, 1,     // skip the middle row
                0, 5, 0x34, 0x34, 0x30, 0, 0, 1};
    cases.push_back({"RLE4", Build(s), 5, 3, {B, Y, B, Y, B, K, K, K, K, K, R, G, R, G, R}});
  }
  {  // 16 bit 5-5-5
    Spec s;
    s.width = 2;
    s.height = 2;
    s.bits = 16;
    s.pixels = Rows({{0x1F, 0x00, 0x10, 0x42}, {0x00, 0x7C, 0xE0, 0x03}});
    cases.push_back({"16-bit 5-5-5", Build(s), 2, 2, {R, G, B, 0x848484}});
  }
  {  // 16 bit 5-6-5 given by bit fields after the header
    Spec s;
    s.width = 3;
    s.bits = 16;
    s.compression = 3;
    s.masks = {0xF800, 0x07E0, 0x001F};
    s.pixels = Rows({{0x00, 0xF8, 0xE0, 0x07, 0x41, 0x08}});
    cases.push_back({"16-bit 5-6-5", Build(s), 3, 1, {R, G, 0x080808}});
  }
  {  // 24 bit, rows padded from 9 to 12 bytes
    Spec s;
    s.width = 3;
    s.height = 2;
    s.pixels = Rows({{0xFF, 0xFF, 0xFF, 0, 0, 0, 0x56, 0x34, 0x12}, {0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0}});
    cases.push_back({"24-bit", Build(s), 3, 2, {R, G, B, W, K, Y}});
  }
  {
    Spec s;
    s.height = -2;
    s.pixels = Rows({{0x56, 0x34, 0x12}, {0xFF, 0xFF, 0xFF}});
    cases.push_back({"24-bit top-down", Build(s), 1, 2, {Y, W}});
  }
  {  // 32 bit: the fourth byte is ignored
    Spec s;
    s.width = 2;
    s.bits = 32;
    s.pixels = {0x56, 0x34, 0x12, 0xFF, 0xEF, 0xCD, 0xAB, 0x00};
    cases.push_back({"32-bit", Build(s), 2, 1, {Y, 0xABCDEF}});
  }
  {  // 32 bit with bit fields in a 124-byte header, red in the low byte
    Spec s;
    s.infoSize = 124;
    s.bits = 32;
    s.compression = 3;
    s.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};
    s.pixels = {0x11, 0x22, 0x33, 0x44};
    cases.push_back({"32-bit bit fields", Build(s), 1, 1, {0x112233}});
  }
  return cases;
}

TEST(BmpTest, DecodesEveryFormatPixelByPixel) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Decoded d = Decode(c.bytes);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.width, c.width);
    EXPECT_EQ(d.height, c.height);
    EXPECT_EQ(d.pixels, c.expected);
  }
}

// Cut anywhere, a picture is refused, except that the last row may lack the
// padding after its pixels.
TEST(BmpTest, TruncatedPicturesAreRefused) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    for (size_t size = 0; size < c.bytes.size(); ++size) {
      if (Decode(c.bytes, size).ok) {
        EXPECT_GE(size + 3, c.bytes.size()) << "accepted at " << size;
      }
    }
  }
}

Bytes EightBit() {
  Spec s;
  s.width = 2;
  s.height = 2;
  s.bits = 8;
  s.colorsUsed = 2;
  s.palette = {K, R};
  s.pixels = Rows({{0, 1}, {1, 0}});
  return Build(s);
}

Bytes Rle8(int32_t width, int32_t height, Bytes stream) {
  Spec s;
  s.width = width;
  s.height = height;
  s.bits = 8;
  s.compression = 1;
  s.colorsUsed = 2;
  s.palette = {K, R};
  s.pixels = std::move(stream);
  return Build(s);
}

TEST(BmpTest, MalformedHeadersAndDataAreRefused) {
  using bmpfix::Poke32;
  const Bytes base = EightBit();
  ASSERT_TRUE(Decode(base).ok);
  const uint32_t pixelOffset = static_cast<uint32_t>(base.size() - 8);
  auto edit = [&](std::function<void(Bytes&)> change) {
    Bytes b = base;
    change(b);
    return b;
  };
  struct Bad {
    const char* name;
    Bytes bytes;
  };
  Spec noMasks;  // bit fields with a 40-byte header but no room for the masks
  noMasks.bits = 16;
  noMasks.compression = 3;
  noMasks.pixels = {0, 0, 0, 0};
  const Bad bad[] = {
      {"not a BMP", edit([](Bytes& b) { b[0] = 'X'; })},
      {"unknown header size", edit([](Bytes& b) { Poke32(b, 14, 64); })},
      {"header larger than the file", edit([](Bytes& b) { Poke32(b, 14, 124); b.resize(60); })},
      {"width 0", edit([](Bytes& b) { Poke32(b, bmpfix::kWidthField, 0); })},
      {"negative width", edit([](Bytes& b) { Poke32(b, bmpfix::kWidthField, 0xFFFFFFFE); })},
      {"width too large", edit([](Bytes& b) { Poke32(b, bmpfix::kWidthField, 16385); })},
      {"width INT_MAX", edit([](Bytes& b) { Poke32(b, bmpfix::kWidthField, INT_MAX); })},
      {"height 0", edit([](Bytes& b) { Poke32(b, bmpfix::kHeightField, 0); })},
      {"height INT_MIN", edit([](Bytes& b) { Poke32(b, bmpfix::kHeightField, 0x80000000u); })},
      {"rows larger than the file", edit([](Bytes& b) { Poke32(b, bmpfix::kHeightField, 1000); })},
      {"2 bits per pixel", edit([](Bytes& b) { b[bmpfix::kBitsField] = 2; })},
      {"RLE4 on 8 bits", edit([](Bytes& b) { Poke32(b, bmpfix::kCompressionField, 2); })},
      {"unknown compression", edit([](Bytes& b) { Poke32(b, bmpfix::kCompressionField, 4); })},
      {"pixel offset past the end", edit([&](Bytes& b) { Poke32(b, 10, static_cast<uint32_t>(b.size())); })},
      {"pixel offset inside the header", edit([](Bytes& b) { Poke32(b, 10, 20); })},
      {"pixel offset inside the palette", edit([&](Bytes& b) { Poke32(b, 10, pixelOffset - 4); })},
      {"more than 256 colours", edit([](Bytes& b) { Poke32(b, bmpfix::kColorsUsedField, 257); })},
      {"palette larger than the file", edit([](Bytes& b) { Poke32(b, bmpfix::kColorsUsedField, 200); })},
      {"index past the palette", edit([&](Bytes& b) { b[pixelOffset + 1] = 2; })},
      {"bit fields without their masks", Build(noMasks)},
      {"RLE run past the row", Rle8(4, 1, {5, 1, 0, 1})},
      {"RLE literal run past the row", Rle8(4, 1, {0, 5, 1, 1, 1, 1, 1, 0, 0, 1})},
      {"RLE move past the right edge", Rle8(4, 1, {0, 2, 5, 0, 0, 1})},
      {"RLE move past the top", Rle8(4, 1, {0, 2, 0, 2, 0, 1})},
      {"RLE pixels above the top", Rle8(4, 1, {1, 1, 0, 0, 1, 1, 0, 1})},
      {"RLE rows past the top", Rle8(4, 1, {0, 0, 0, 0, 0, 1})},
      {"RLE without its end mark", Rle8(4, 1, {2, 1, 0, 0})},
      {"RLE literal run cut short", Rle8(4, 1, {0, 4, 1})},
      {"RLE index past the palette", Rle8(4, 1, {1, 7, 0, 1})},
      {"RLE stored top-down", Rle8(4, -1, {1, 1, 0, 1})},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.name);
    EXPECT_FALSE(Decode(b.bytes).ok);
  }
  // The RLE base itself is sound: a run that ends on the row's last pixel.
  EXPECT_TRUE(Decode(Rle8(4, 1, {4, 1, 0, 1})).ok);
}

TEST(BmpTest, DecodeIntoASurfaceOfAnotherSizeIsRefused) {
  const Bytes b = EightBit();
  platform::Surface* s = platform::CreateSurfaceMemory(3, 2);
  EXPECT_FALSE(platform::DecodeBmp(b.data(), b.size(), *s));
  platform::ReleaseSurface(s);
}

TEST(BmpTest, LoadBmpMakesASurfaceOrNothing) {
  headless::Reset();
  const Bytes b = bmpfix::Solid(3, 2, Y);
  platform::Surface* s = platform::LoadBmp(b.data(), b.size());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->width, 3);
  EXPECT_EQ(s->pixels[5], Y);
  platform::ReleaseSurface(s);
  // A limit on the pixels' bytes is told from the headers: a picture over it
  // makes no surface at all.
  s = platform::LoadBmp(b.data(), b.size(), platform::PixelBytes(3, 2));
  ASSERT_NE(s, nullptr);
  platform::ReleaseSurface(s);
  headless::ClearCalls();
  EXPECT_EQ(platform::LoadBmp(b.data(), b.size(), platform::PixelBytes(3, 2) - 1), nullptr);
  EXPECT_TRUE(headless::Calls().empty()) << "a surface was made";
  headless::FailSurfaceCreation(0);
  EXPECT_EQ(platform::LoadBmp(b.data(), b.size()), nullptr);
  const Bytes cut(b.begin(), b.end() - 8);
  EXPECT_EQ(platform::LoadBmp(cut.data(), cut.size()), nullptr);
}

// Sizes are checked against the cap and the file before any surface is made:
// a few bytes must not claim a gigabyte. The cap itself is taken.
TEST(BmpTest, SizesOverTheCapOrPastTheFileAreRefusedBeforeAnySurfaceIsMade) {
  using bmpfix::Poke32;
  auto sized = [](Bytes b, uint32_t width, uint32_t height) {
    Poke32(b, bmpfix::kWidthField, width);
    Poke32(b, bmpfix::kHeightField, height);
    return b;
  };
  Spec header32;  // a 70-byte 32-bit picture: 16 bytes of pixels
  header32.bits = 32;
  header32.width = 4;
  header32.pixels = Bytes(16, 0x40);
  ASSERT_EQ(Build(header32).size(), 70u);
  const Bytes rle = Rle8(4, 1, {2, 1, 0, 1});
  const struct {
    const char* name;
    Bytes bytes;
  } bad[] = {
      {"32-bit rows past the file", sized(Build(header32), 4, 2)},
      {"32-bit 16384x16384 in 70 bytes", sized(Build(header32), 16384, 16384)},
      {"8-bit rows past the file", sized(EightBit(), 4096, 4096)},
      {"width over the cap", sized(rle, 4097, 1)},
      {"height over the cap", sized(rle, 1, 4097)},
      {"top-down height over the cap", sized(Build(header32), 1, static_cast<uint32_t>(-4097))},
      {"both over the cap", sized(rle, 16384, 16384)},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.name);
    headless::Reset();
    int width = 0, height = 0;
    EXPECT_FALSE(platform::ReadBmpSize(b.bytes.data(), b.bytes.size(), &width, &height));
    EXPECT_EQ(platform::LoadBmp(b.bytes.data(), b.bytes.size()), nullptr);
    EXPECT_TRUE(headless::Calls().empty()) << "a surface was made";
  }
  // At the cap: 4096x4096 from a few bytes, black where the runs leave it.
  const Bytes atCap = sized(rle, 4096, 4096);
  platform::Surface* s = platform::LoadBmp(atCap.data(), atCap.size());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->width, 4096);
  EXPECT_EQ(s->height, 4096);
  const uint32_t* bottom = s->pixels + size_t{4095} * 4096;
  EXPECT_EQ(std::vector<uint32_t>(bottom, bottom + 3), (std::vector<uint32_t>{R, R, K}));
  EXPECT_EQ(s->pixels[0], K);
  platform::ReleaseSurface(s);
}

// The size a picture claims is told from its first bytes alone, as the full
// header gives it; what those bytes cannot tell counts as nothing claimed.
TEST(BmpTest, ClaimedBytesComeFromTheSizeFieldsAlone) {
  Spec core;
  core.infoSize = 12;
  core.width = 3;
  core.height = 2;
  core.pixels = Rows({Bytes(9, 0x40), Bytes(9, 0x40)});
  Spec topDown;
  topDown.width = 5;
  topDown.height = -3;
  topDown.pixels = Rows(std::vector<Bytes>(3, Bytes(15, 0x40)));
  Bytes notBmp = Rle8(4096, 4096, {0, 1});
  notBmp[0] = 'X';
  const struct {
    const char* name;
    Bytes bytes;
    size_t claimed;
  } cases[] = {
      {"core header", Build(core), platform::PixelBytes(3, 2)},
      {"top-down", Build(topDown), platform::PixelBytes(5, 3)},
      {"run-length at the cap", Rle8(4096, 4096, {0, 1}), platform::PixelBytes(4096, 4096)},
      {"over the cap", Rle8(4097, 1, {0, 1}), 0},
      {"no width", Rle8(0, 1, {0, 1}), 0},
      {"not a BMP", notBmp, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::ClaimedBmpBytes(c.bytes.data(), platform::kBmpSizeBytes), c.claimed);
    EXPECT_EQ(platform::ClaimedBmpBytes(c.bytes.data(), platform::kBmpSizeBytes - 1), 0u);
    int width = 0, height = 0;
    if (platform::ReadBmpSize(c.bytes.data(), c.bytes.size(), &width, &height)) {
      EXPECT_EQ(platform::PixelBytes(width, height), c.claimed);
    }
  }
}

}  // namespace
