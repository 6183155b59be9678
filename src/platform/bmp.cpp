#include "platform/bmp.h"

#include <bit>

#include "platform/platform.h"

namespace platform {
namespace {

constexpr size_t kFileHeaderBytes = 14;

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

// One colour channel of a 16 or 32-bit pixel, given by its bit mask.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint64_t max = 0;  // the masked value's largest possible value, shifted down
};

Channel MakeChannel(uint32_t mask) {
  if (mask == 0) return {};
  const int shift = std::countr_zero(mask);
  return {mask, shift, static_cast<uint64_t>(mask >> shift)};
}

// Scale to 0..255 so that 0 stays black and the channel's full value is 255.
uint32_t Expand(uint32_t value, const Channel& c) {
  if (c.max == 0) return 0;
  const uint64_t v = (value & c.mask) >> c.shift;  // never above c.max
  return static_cast<uint32_t>((v * 255 + c.max / 2) / c.max);
}

struct Header {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bits = 0;
  uint32_t compression = kRgb;
  size_t pixelOffset = 0;
  uint32_t palette[256] = {};
  int paletteCount = 0;
  Channel red, green, blue;
};

uint32_t Read16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t Read32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Bytes from one stored row to the next: rows are padded to 32 bits.
uint64_t Stride(const Header& h) { return (static_cast<uint64_t>(h.width) * h.bits + 31) / 32 * 4; }

// The width and height that the info header at `info` claims, the height
// made positive (`topDown` when it was stored negative); false when either is
// below 1 or over the cap. Reads nothing past the file's first kBmpSizeBytes.
bool ReadClaim(const uint8_t* info, bool core, int* width, int* height, bool* topDown) {
  static_assert(kFileHeaderBytes + 12 == kBmpSizeBytes);
  int64_t w, h;
  if (core) {
    w = Read16(info + 4);
    h = Read16(info + 6);
  } else {
    w = static_cast<int32_t>(Read32(info + 4));
    h = static_cast<int32_t>(Read32(info + 8));
  }
  *topDown = h < 0;
  if (h < 0) h = -h;
  if (w < 1 || h < 1 || w > kMaxBmpSide || h > kMaxBmpSide) return false;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

bool ValidCombination(int bits, uint32_t compression, bool topDown, bool core) {
  switch (compression) {
    case kRgb:
      if (core) return bits == 1 || bits == 4 || bits == 8 || bits == 24;
      return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case kRle8: return bits == 8 && !topDown;  // RLE pictures are always stored bottom-up
    case kRle4: return bits == 4 && !topDown;
    case kBitFields: return bits == 16 || bits == 32;
    default: return false;
  }
}

bool ParseHeader(const uint8_t* data, size_t size, Header* h) {
  if (!data || size < kFileHeaderBytes + 4 || data[0] != 'B' || data[1] != 'M') return false;
  const size_t pixelOffset = Read32(data + 10);
  const size_t infoSize = Read32(data + 14);
  const bool core = infoSize == 12;
  if (!core && infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 && infoSize != 124) {
    return false;
  }
  if (size < kFileHeaderBytes + infoSize) return false;
  const uint8_t* info = data + kFileHeaderBytes;

  if (!ReadClaim(info, core, &h->width, &h->height, &h->topDown)) return false;
  uint32_t colorsUsed = 0;
  if (core) {
    h->bits = static_cast<int>(Read16(info + 10));
    h->compression = kRgb;
  } else {
    h->bits = static_cast<int>(Read16(info + 14));
    h->compression = Read32(info + 16);
    colorsUsed = Read32(info + 32);
  }
  if (!ValidCombination(h->bits, h->compression, h->topDown, core)) return false;

  size_t table = kFileHeaderBytes + infoSize;  // masks or palette follow the header
  if (h->compression == kBitFields) {
    const uint8_t* masks = info + 40;
    if (infoSize == 40) {
      if (size < table + 12) return false;
      masks = data + table;
      table += 12;
    }
    h->red = MakeChannel(Read32(masks));
    h->green = MakeChannel(Read32(masks + 4));
    h->blue = MakeChannel(Read32(masks + 8));
  } else if (h->bits == 16) {
    h->red = MakeChannel(0x7C00);
    h->green = MakeChannel(0x03E0);
    h->blue = MakeChannel(0x001F);
  }

  if (h->bits <= 8) {
    const uint32_t full = 1u << h->bits;
    if (colorsUsed > 256) return false;
    const uint32_t stored = colorsUsed != 0 ? colorsUsed : full;
    const size_t entryBytes = core ? 3 : 4;
    if (table + stored * entryBytes > size || table + stored * entryBytes > pixelOffset) return false;
    h->paletteCount = static_cast<int>(stored < full ? stored : full);
    for (int i = 0; i < h->paletteCount; ++i) {
      const uint8_t* e = data + table + static_cast<size_t>(i) * entryBytes;
      h->palette[i] = (static_cast<uint32_t>(e[2]) << 16) | (e[1] << 8) | e[0];
    }
  } else if (table > pixelOffset) {
    return false;
  }
  if (pixelOffset < table || pixelOffset >= size) return false;
  h->pixelOffset = pixelOffset;
  // Stored rows must fit in the file before a surface is made for them; the
  // last row may lack its padding. A run-length picture may cover its whole
  // area in a few bytes, so only the size cap bounds it.
  if (h->compression != kRle8 && h->compression != kRle4) {
    const uint64_t rowBytes = (static_cast<uint64_t>(h->width) * h->bits + 7) / 8;
    if (pixelOffset + Stride(*h) * (h->height - 1) + rowBytes > size) return false;
  }
  return true;
}

uint32_t* Row(Surface& out, int row) { return out.pixels + static_cast<size_t>(row) * out.width; }

// Every byte read lies below the size: ParseHeader has checked that the rows fit.
bool DecodeRows(const uint8_t* data, const Header& h, Surface& out) {
  const uint64_t stride = Stride(h);
  for (int fileRow = 0; fileRow < h.height; ++fileRow) {
    const uint8_t* in = data + h.pixelOffset + stride * fileRow;
    uint32_t* px = Row(out, h.topDown ? fileRow : h.height - 1 - fileRow);
    for (int x = 0; x < h.width; ++x) {
      int index = -1;
      switch (h.bits) {
        case 1: index = (in[x >> 3] >> (7 - (x & 7))) & 1; break;
        case 4: index = (in[x >> 1] >> ((x & 1) ? 0 : 4)) & 15; break;
        case 8: index = in[x]; break;
        case 16: {
          const uint32_t v = Read16(in + 2 * x);
          px[x] = (Expand(v, h.red) << 16) | (Expand(v, h.green) << 8) | Expand(v, h.blue);
          break;
        }
        case 24: px[x] = (static_cast<uint32_t>(in[3 * x + 2]) << 16) | (in[3 * x + 1] << 8) | in[3 * x]; break;
        default: {
          const uint32_t v = Read32(in + 4 * x);
          px[x] = h.compression == kBitFields
                      ? (Expand(v, h.red) << 16) | (Expand(v, h.green) << 8) | Expand(v, h.blue)
                      : v & 0xFFFFFF;
          break;
        }
      }
      if (index >= 0) {
        if (index >= h.paletteCount) return false;
        px[x] = h.palette[index];
      }
    }
  }
  return true;
}

// Run-length pictures: rows from the bottom, runs that never cross the end of
// their row, an end-of-picture mark required.
bool DecodeRle(const uint8_t* data, size_t size, const Header& h, Surface& out) {
  const bool four = h.compression == kRle4;
  int x = 0, y = 0;  // y counts rows from the bottom
  // Writes `count` pixels; pixel i takes its index from pick(i).
  auto put = [&](int count, auto pick) {
    if (y >= h.height || count > h.width - x) return false;
    uint32_t* px = Row(out, h.height - 1 - y);
    for (int i = 0; i < count; ++i, ++x) {
      const int index = pick(i);
      if (index >= h.paletteCount) return false;
      px[x] = h.palette[index];
    }
    return true;
  };
  size_t p = h.pixelOffset;
  while (p + 2 <= size) {
    const int first = data[p], second = data[p + 1];
    p += 2;
    if (first > 0) {
      const bool ok = four ? put(first, [&](int i) { return (i & 1) ? second & 15 : second >> 4; })
                           : put(first, [&](int) { return second; });
      if (!ok) return false;
      continue;
    }
    switch (second) {
      case 0:  // end of row
        x = 0;
        if (++y > h.height) return false;
        break;
      case 1:  // end of picture
        return true;
      case 2:  // move right and up
        if (p + 2 > size) return false;
        x += data[p];
        y += data[p + 1];
        p += 2;
        if (x > h.width || y > h.height) return false;
        break;
      default: {  // `second` pixels stored as they are, padded to a 16-bit boundary
        const size_t bytes = four ? (second + 1) / 2 : second;
        if (p + bytes > size) return false;
        const uint8_t* in = data + p;
        const bool ok = four ? put(second, [&](int i) { return (i & 1) ? in[i / 2] & 15 : in[i / 2] >> 4; })
                             : put(second, [&](int i) { return in[i]; });
        if (!ok) return false;
        p += bytes + (bytes & 1);
        break;
      }
    }
  }
  return false;  // ran out before the end-of-picture mark
}

}  // namespace

bool ReadBmpSize(const uint8_t* data, size_t size, int* width, int* height) {
  Header h;
  if (!ParseHeader(data, size, &h)) return false;
  *width = h.width;
  *height = h.height;
  return true;
}

size_t ClaimedBmpBytes(const uint8_t* data, size_t size) {
  if (!data || size < kBmpSizeBytes || data[0] != 'B' || data[1] != 'M') return 0;
  int width = 0, height = 0;
  bool topDown = false;
  const bool core = Read32(data + kFileHeaderBytes) == 12;
  if (!ReadClaim(data + kFileHeaderBytes, core, &width, &height, &topDown)) return 0;
  return PixelBytes(width, height);
}

bool DecodeBmp(const uint8_t* data, size_t size, Surface& out) {
  Header h;
  if (!ParseHeader(data, size, &h)) return false;
  if (!out.pixels || out.width != h.width || out.height != h.height) return false;
  if (h.compression == kRle8 || h.compression == kRle4) return DecodeRle(data, size, h, out);
  return DecodeRows(data, h, out);
}

Surface* LoadBmp(const uint8_t* data, size_t size, size_t maxBytes) {
  int width = 0, height = 0;
  if (!ReadBmpSize(data, size, &width, &height) || PixelBytes(width, height) > maxBytes) return nullptr;
  Surface* surface = CreateSurface(width, height);
  if (surface && !DecodeBmp(data, size, *surface)) {
    ReleaseSurface(surface);
    return nullptr;
  }
  return surface;
}

}  // namespace platform
