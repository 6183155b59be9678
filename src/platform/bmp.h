// BMP pictures into surfaces: 1, 4 and 8-bit palettes, RLE4 and RLE8, 16-bit
// (5-5-5 or bit fields), 24 and 32-bit, bottom-up and top-down.
//
// The bytes come from files beside the program that anyone may replace, so
// every size and offset is checked before it is used: a malformed picture is
// refused (false / nullptr), never read beyond its bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/surface.h"

namespace platform {

// The picture's width and height, from its headers alone; false when the
// headers are not those of a BMP this decoder reads.
bool ReadBmpSize(const uint8_t* data, size_t size, int* width, int* height);

// Decode into `out`, which must be exactly as large as ReadBmpSize says.
// Pixels are XRGB8888; pixels an RLE picture skips are black. On false the
// contents of `out` are unspecified.
bool DecodeBmp(const uint8_t* data, size_t size, Surface& out);

// A new surface (through CreateSurface) holding the picture; nullptr when the
// bytes do not decode or the surface cannot be made.
Surface* LoadBmp(const uint8_t* data, size_t size);

// The whole file; false when it cannot be opened or read, or is larger than
// kMaxFileBytes.
constexpr size_t kMaxFileBytes = 64u << 20;
bool ReadFileBytes(const char* path, std::vector<uint8_t>* bytes);

}  // namespace platform
