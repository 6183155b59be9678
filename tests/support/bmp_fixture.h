// Small BMP files built as bytes, for the decoder and image object tests.
#pragma once
#include <cstdint>
#include <vector>

#include "support/le_bytes.h"

namespace bmpfix {

using lebytes::Bytes;
using lebytes::Put16;
using lebytes::Put32;

// Describes one BMP file for Build; pixels are copied untouched, so a test controls padding and
// row order itself.
struct Spec {
  int infoSize = 40;  // 12 (core), 40, 52, 56, 108 or 124
  int32_t width = 1;
  int32_t height = 1;  // negative: rows stored top-down
  int bits = 24;
  uint32_t compression = 0;
  std::vector<uint32_t> palette;  // 0xRRGGBB
  uint32_t colorsUsed = 0;
  std::vector<uint32_t> masks;    // red, green, blue: inside a header of 52 bytes or more, else after it
  Bytes pixels;                   // stored exactly as given
};

// Byte offsets into the built file: the 14-byte file header comes first, so width is at 14 + 4 and
// colours-used at 14 + 32. Tests pass them to Poke32 to alter a field.
inline constexpr size_t kPixelOffsetField = 10;
inline constexpr size_t kWidthField = 18;
inline constexpr size_t kHeightField = 22;
inline constexpr size_t kBitsField = 28;
inline constexpr size_t kCompressionField = 30;
inline constexpr size_t kColorsUsedField = 46;

inline Bytes Build(const Spec& s) {
  const bool core = s.infoSize == 12;
  const bool masksAfter = s.infoSize == 40 && !s.masks.empty();
  const size_t paletteBytes = s.palette.size() * (core ? 3 : 4);
  // For example, a 40-byte header with a two-colour palette gives 14 + 40 + 2 × 4 = 62. Masks
  // stored after a 40-byte header add 12 more.
  const uint32_t offset = static_cast<uint32_t>(14 + s.infoSize + (masksAfter ? 12 : 0) + paletteBytes);
  Bytes b;
  b.push_back('B');
  b.push_back('M');
  Put32(b, static_cast<uint32_t>(offset + s.pixels.size()));
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, static_cast<uint32_t>(s.infoSize));
  // The 12-byte core header holds width and height as 16-bit fields and has no compression or
  // palette-count fields.
  if (core) {
    Put16(b, static_cast<uint32_t>(s.width));
    Put16(b, static_cast<uint32_t>(s.height));
    Put16(b, 1);
    Put16(b, static_cast<uint32_t>(s.bits));
  } else {
    Put32(b, static_cast<uint32_t>(s.width));
    Put32(b, static_cast<uint32_t>(s.height));
    Put16(b, 1);
    Put16(b, static_cast<uint32_t>(s.bits));
    Put32(b, s.compression);
    Put32(b, static_cast<uint32_t>(s.pixels.size()));
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, s.colorsUsed);
    Put32(b, 0);
    if (s.infoSize >= 52) {
      for (size_t i = 0; i < 3; ++i) Put32(b, i < s.masks.size() ? s.masks[i] : 0);
    }
    while (b.size() < 14u + s.infoSize) b.push_back(0);
    if (masksAfter) {
      for (uint32_t m : s.masks) Put32(b, m);
    }
  }
  // Palette entries are written blue, green, red, plus a zero fourth byte except in the core form.
  for (uint32_t c : s.palette) {
    b.push_back(static_cast<uint8_t>(c));
    b.push_back(static_cast<uint8_t>(c >> 8));
    b.push_back(static_cast<uint8_t>(c >> 16));
    if (!core) b.push_back(0);
  }
  b.insert(b.end(), s.pixels.begin(), s.pixels.end());
  return b;
}

// Rows as stored, each padded to a multiple of four bytes.
inline Bytes Rows(const std::vector<Bytes>& rows) {
  Bytes out;
  for (const Bytes& row : rows) {
    out.insert(out.end(), row.begin(), row.end());
    // Rounding the running total works because every earlier row already ended on a multiple of
    // four: one 24-bit pixel of 3 bytes grows to 4.
    out.resize((out.size() + 3) / 4 * 4, 0);
  }
  return out;
}

// A 24-bit picture of one colour (0xRRGGBB).
inline Bytes Solid(int width, int height, uint32_t rgb) {
  Bytes row;
  for (int x = 0; x < width; ++x) {
    row.push_back(static_cast<uint8_t>(rgb));
    row.push_back(static_cast<uint8_t>(rgb >> 8));
    row.push_back(static_cast<uint8_t>(rgb >> 16));
  }
  Spec s;
  s.width = width;
  s.height = height;
  s.pixels = Rows(std::vector<Bytes>(static_cast<size_t>(height), row));
  return Build(s);
}

inline void Poke32(Bytes& b, size_t at, uint32_t v) {
  // Overwrites four bytes in little-endian order; at + 3 must lie inside b.
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace bmpfix
