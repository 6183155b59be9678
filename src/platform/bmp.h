// BMP pictures into surfaces: 1, 4 and 8-bit palettes, RLE4 and RLE8, 16-bit
// (5-5-5 or bit fields), 24 and 32-bit, bottom-up and top-down.
//
// The bytes come from files beside the program that anyone may replace, so
// every size and offset is checked before it is used: a malformed picture is
// refused (false / nullptr), never read beyond its bytes.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/surface.h"

namespace platform {

// The largest picture taken: 4096 pixels a side, and so 16 M pixels in all
// (the game's own are at most 640x480). A larger one is refused like a
// malformed file, before any surface is made for it.
constexpr int kMaxBmpSide = 4096;

// The largest file a picture is read from: the largest picture at 32 bits a
// pixel, with room for its headers.
constexpr size_t kMaxBmpFileBytes = size_t{kMaxBmpSide} * kMaxBmpSide * 4 + (size_t{1} << 16);

// The picture's width and height, from its headers alone; false when the
// headers are not those of a BMP this decoder reads, the picture is over the
// size above, or its stored rows (uncompressed) do not fit in the bytes.
bool ReadBmpSize(const uint8_t* data, size_t size, int* width, int* height);

// The bytes at a file's start that hold a picture's width and height.
constexpr size_t kBmpSizeBytes = 26;

// What the pixels of the picture would take once decoded, from the width and
// height in its first kBmpSizeBytes bytes alone, so that a picture too large
// for the memory left can be refused before the rest of its file is read. 0
// when those bytes do not tell (the full checks of ReadBmpSize come later).
size_t ClaimedBmpBytes(const uint8_t* data, size_t size);

// Decode into `out`, which must be exactly as large as ReadBmpSize says.
// Pixels are XRGB8888. Pixels an RLE picture skips keep what `out` held:
// black in a new surface, which CreateSurface has already cleared. On false
// the contents of `out` are unspecified.
bool DecodeBmp(const uint8_t* data, size_t size, Surface& out);

// A new surface (through CreateSurface) holding the picture; nullptr when the
// bytes do not decode, the surface cannot be made, or its pixels would take
// more than `maxBytes` (told from the headers, before any surface is made).
Surface* LoadBmp(const uint8_t* data, size_t size, size_t maxBytes = SIZE_MAX);

}  // namespace platform
