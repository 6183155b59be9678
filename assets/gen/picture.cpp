/*
 * finish turns a float canvas into 8-bit pixels in which pure black means transparent. encodeBmp8
 * counts the non-black colours and reduces them by median cut to at most 255 entries placed after
 * a reserved black index 0. It then maps each colour to its nearest entry and writes a bottom-up
 * palettised BMP. decodeBmp reads such a file, or a 24-bit one, back into a top-to-bottom Picture.
 * lifted, the guard at the end of medianCut and the index-0 shortcut each keep paint off the black
 * key.
 */
#include "gen/picture.h"

#include "gen/bytes.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace art {

namespace {

// Rounds rather than truncates, so 0.5 maps to 128.
uint8_t byteOf(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); }

// The darkest colour that opaque art may take; anything darker would read as
// (or be) the transparent key.
constexpr int kFloor = 10;

// A colour changes only when its brightest channel is below kFloor; each channel is then raised to
// the floor, and blue to kFloor + 2. For example, (0, 3, 9) becomes (10, 10, 12).
Rgb8 lifted(Rgb8 c) {
  if (std::max({c.r, c.g, c.b}) >= kFloor) return c;
  return {static_cast<uint8_t>(std::max<int>(c.r, kFloor)), static_cast<uint8_t>(std::max<int>(c.g, kFloor)),
          static_cast<uint8_t>(std::max<int>(c.b, kFloor + 2))};
}

// Glows dimmer than this are cut away rather than kept as dark halos.
constexpr int kLightCut = 28;
// Coverage from which a pixel counts as solid paint. Light alone reaches it
// only where it is already far brighter than the cut-off.
constexpr float kSolid = 0.75f;

}  // namespace

Picture finish(const Canvas& c, Finish mode) {
  Picture p;
  p.width = c.width();
  p.height = c.height();
  // Casting before the multiply makes the pixel count a size_t product.
  p.pixels.resize(static_cast<size_t>(p.width) * p.height);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const Col q = c.at(x, y);
      Rgb8 out{0, 0, 0};
      const Rgb8 v{byteOf(q.r), byteOf(q.g), byteOf(q.b)};
      // Opaque mode keeps every pixel, lifted off black. Keyed mode treats coverage of kSolid or
      // more as paint. A pixel that fails both tests and the light cut stays (0, 0, 0), the key.
      // The middle branch can never yield black because one channel is at least 28.
      if (mode == Finish::Opaque || q.a >= kSolid) {
        // Solid paint (dark rims included) and strong light.
        out = lifted(v);
      } else if (std::max({v.r, v.g, v.b}) >= kLightCut) {
        // A soft edge or a glow bright enough to read over the background.
        out = v;
      }
      p.pixels[static_cast<size_t>(y) * p.width + x] = out;
    }
  }
  return p;
}

namespace {

// One distinct non-black colour and the number of pixels that use it.
struct Entry {
  uint32_t key;  // 0xRRGGBB
  uint32_t count;
};

// ch 0, 1 and 2 select red, green and blue with shifts of 16, 8 and 0.
int channel(uint32_t key, int ch) { return static_cast<int>((key >> (16 - 8 * ch)) & 0xFF); }

// Median cut over the distinct colours, weighted by their counts.
std::vector<Rgb8> medianCut(std::vector<Entry> colours, size_t maxColours) {
  // A box is a half-open range [begin, end) of colours. Splitting sorts that range in place, so
  // every box stays contiguous.
  struct Box {
    size_t begin, end;
  };
  std::vector<Box> boxes{{0, colours.size()}};
  // Reports through axis the channel with the widest range; on a tie the earlier channel wins,
  // because only a strictly wider range replaces it. The score is that range times the square root
  // of the box's pixel weight. For example, range 100 over 400 pixels and range 50 over 1600
  // pixels both score 2000.
  auto spread = [&](const Box& b, int& axis) {
    int best = -1;
    for (int ch = 0; ch < 3; ++ch) {
      int lo = 255, hi = 0;
      for (size_t i = b.begin; i < b.end; ++i) {
        lo = std::min(lo, channel(colours[i].key, ch));
        hi = std::max(hi, channel(colours[i].key, ch));
      }
      if (hi - lo > best) {
        best = hi - lo;
        axis = ch;
      }
    }
    uint64_t weight = 0;
    for (size_t i = b.begin; i < b.end; ++i) weight += colours[i].count;
    // Split wide boxes first, but let heavily used ones win ties.
    return static_cast<double>(best) * std::sqrt(static_cast<double>(weight));
  };
  // Each pass splits the best-scoring box. Splitting stops at maxColours boxes, or when no box
  // holds two or more colours.
  while (boxes.size() < maxColours) {
    int bestBox = -1, bestAxis = 0;
    double bestScore = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].end - boxes[i].begin < 2) continue;
      int axis = 0;
      const double s = spread(boxes[i], axis);
      if (s > bestScore) {
        bestScore = s;
        bestBox = static_cast<int>(i);
        bestAxis = axis;
      }
    }
    if (bestBox < 0) break;
    Box b = boxes[bestBox];
    // Ties on the chosen channel fall back to the key, so the order, and therefore the split, is
    // repeatable.
    std::sort(colours.begin() + b.begin, colours.begin() + b.end, [&](const Entry& x, const Entry& y) {
      const int cx = channel(x.key, bestAxis), cy = channel(y.key, bestAxis);
      return cx != cy ? cx < cy : x.key < y.key;
    });
    uint64_t total = 0, half = 0;
    for (size_t i = b.begin; i < b.end; ++i) total += colours[i].count;
    // Cuts at the weighted median: just after the first colour at which the running count reaches
    // half the total. The loop stops before end - 1, so each half keeps at least one colour. For
    // counts 5, 1, 1, 1 (total 8), the first colour gives 10 >= 8, so cut = begin + 1.
    size_t cut = b.begin + 1;
    for (size_t i = b.begin; i < b.end - 1; ++i) {
      half += colours[i].count;
      cut = i + 1;
      if (half * 2 >= total) break;
    }
    // The first half reuses the box's slot and the second half is appended.
    boxes[bestBox] = {b.begin, cut};
    boxes.push_back({cut, b.end});
  }
  std::vector<Rgb8> palette;
  // Each entry is the count-weighted mean of its box. n is never zero because every box holds at
  // least one colour.
  for (const Box& b : boxes) {
    double sum[3] = {0, 0, 0}, n = 0;
    for (size_t i = b.begin; i < b.end; ++i) {
      for (int ch = 0; ch < 3; ++ch) sum[ch] += static_cast<double>(channel(colours[i].key, ch)) * colours[i].count;
      n += colours[i].count;
    }
    Rgb8 c{static_cast<uint8_t>(std::lround(sum[0] / n)), static_cast<uint8_t>(std::lround(sum[1] / n)),
           static_cast<uint8_t>(std::lround(sum[2] / n))};
    // A mean that rounds to pure black would be drawn as transparent, so it is moved to (1, 1, 1).
    if (c.r == 0 && c.g == 0 && c.b == 0) c = {1, 1, 1};
    palette.push_back(c);
  }
  return palette;
}

}  // namespace

std::vector<uint8_t> encodeBmp8(const Picture& p) {
  // std::map keeps the keys sorted, so medianCut always receives the same order for the same
  // picture. Key 0 is left out because black goes straight to index 0.
  std::map<uint32_t, uint32_t> counts;
  for (const Rgb8& c : p.pixels) {
    const uint32_t key = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    if (key != 0) ++counts[key];
  }
  std::vector<Entry> colours;
  colours.reserve(counts.size());
  for (const auto& [key, n] : counts) colours.push_back({key, n});

  // Black takes index 0 and at most 255 found colours follow, so the palette never exceeds 256
  // entries.
  std::vector<Rgb8> palette{{0, 0, 0}};
  std::map<uint32_t, uint8_t> index;
  if (!colours.empty()) {
    const std::vector<Rgb8> found = medianCut(colours, 255);
    palette.insert(palette.end(), found.begin(), found.end());
    for (const Entry& e : colours) {
      // Picks the nearest entry by squared distance weighted 3:4:2 on red, green and blue. The
      // search starts at 1, so no colour ever maps to the key, and ties keep the lower index.
      int best = 1;
      int bestD = 1 << 30;
      for (size_t i = 1; i < palette.size(); ++i) {
        const int dr = channel(e.key, 0) - palette[i].r, dg = channel(e.key, 1) - palette[i].g,
                  db = channel(e.key, 2) - palette[i].b;
        const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (d < bestD) {
          bestD = d;
          best = static_cast<int>(i);
        }
      }
      index[e.key] = static_cast<uint8_t>(best);
    }
  }

  // Rows are padded to a multiple of 4 bytes, so width 13 gives a stride of 16.
  const uint32_t stride = (static_cast<uint32_t>(p.width) + 3u) & ~3u;
  // A 14-byte file header, a 40-byte info header and a 256-entry, 4-byte palette, so pixel data
  // starts at byte 1078.
  const uint32_t dataOffset = 14 + 40 + 256 * 4;
  const uint32_t dataSize = stride * static_cast<uint32_t>(p.height);
  std::vector<uint8_t> out;
  out.reserve(dataOffset + dataSize);
  out.push_back('B');
  out.push_back('M');
  // The writes follow the BMP header field order: file size, reserved, data offset, header size,
  // width, height, planes, bits, compression, image size, 2835 pixels per metre on both axes, 256
  // colours used, and 0 important colours.
  putLe32(out, dataOffset + dataSize);
  putLe32(out, 0);
  putLe32(out, dataOffset);
  putLe32(out, 40);
  putLe32(out, static_cast<uint32_t>(p.width));
  putLe32(out, static_cast<uint32_t>(p.height));  // positive: bottom-up rows
  putLe16(out, 1);
  putLe16(out, 8);
  putLe32(out, 0);  // no compression
  putLe32(out, dataSize);
  putLe32(out, 2835);
  putLe32(out, 2835);
  putLe32(out, 256);
  putLe32(out, 0);
  // Each entry is stored as blue, green, red and a zero byte; slots past the palette are written
  // black.
  for (size_t i = 0; i < 256; ++i) {
    const Rgb8 c = i < palette.size() ? palette[i] : Rgb8{0, 0, 0};
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  // The last picture row is written first, which matches the positive height in the header.
  for (int y = p.height - 1; y >= 0; --y) {
    for (int x = 0; x < p.width; ++x) {
      const Rgb8 c = p.pixels[static_cast<size_t>(y) * p.width + x];
      const uint32_t key = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
      // Every non-black key in the picture was counted and indexed above; black is written
      // directly as 0.
      out.push_back(key == 0 ? 0 : index[key]);
    }
    // Zero bytes pad each row out to the stride.
    for (uint32_t pad = static_cast<uint32_t>(p.width); pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

namespace {
// Little-endian reads; the caller must keep every byte read inside v.
uint32_t get32(const std::vector<uint8_t>& v, size_t at) {
  return uint32_t{v[at]} | (uint32_t{v[at + 1]} << 8) | (uint32_t{v[at + 2]} << 16) | (uint32_t{v[at + 3]} << 24);
}
uint32_t get16(const std::vector<uint8_t>& v, size_t at) { return uint32_t{v[at]} | (uint32_t{v[at + 1]} << 8); }
}  // namespace

bool decodeBmp(const std::vector<uint8_t>& v, Picture& out) {
  // 54 bytes cover every header field read below, including the colour count at byte 46.
  if (v.size() < 54 || v[0] != 'B' || v[1] != 'M') return false;
  const uint32_t offset = get32(v, 10);
  const uint32_t headerSize = get32(v, 14);
  const int32_t width = static_cast<int32_t>(get32(v, 18));
  const int32_t rawHeight = static_cast<int32_t>(get32(v, 22));
  const uint32_t bits = get16(v, 28);
  const uint32_t compression = get32(v, 30);
  // A negative height marks top-down rows. A zero height, a non-positive width, or a size beyond
  // 8192 either way is rejected.
  if (width <= 0 || width > 8192 || rawHeight == 0 || rawHeight < -8192 || rawHeight > 8192) return false;
  if (compression != 0 || (bits != 8 && bits != 24)) return false;
  const bool topDown = rawHeight < 0;
  const int height = topDown ? -rawHeight : rawHeight;
  // For example, width 10 at 24 bits is 30 bytes, padded to a stride of 32.
  const size_t stride = ((static_cast<size_t>(width) * bits / 8) + 3) & ~size_t{3};
  // offset is tested first so the subtraction cannot wrap; after that, every row must fit in the
  // bytes that follow.
  if (offset > v.size() || v.size() - offset < stride * static_cast<size_t>(height)) return false;
  std::vector<Rgb8> palette(256, Rgb8{0, 0, 0});
  if (bits == 8) {
    uint32_t used = get32(v, 46);
    // A count of 0, or one above 256, is read as a full 256-entry palette.
    if (used == 0 || used > 256) used = 256;
    // The palette starts after the info header, whose size is read from the file, and must end
    // before the pixel data. Entries are stored blue, green, red and a reserved byte.
    const size_t palAt = 14 + headerSize;
    if (palAt + used * 4 > offset) return false;
    for (uint32_t i = 0; i < used; ++i) palette[i] = {v[palAt + i * 4 + 2], v[palAt + i * 4 + 1], v[palAt + i * 4]};
  }
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<size_t>(width) * height, Rgb8{0, 0, 0});
  for (int row = 0; row < height; ++row) {
    // In a bottom-up file, file row 0 lands at y = height - 1, so out.pixels is always top to
    // bottom.
    const int y = topDown ? row : height - 1 - row;
    const size_t base = offset + static_cast<size_t>(row) * stride;
    for (int x = 0; x < width; ++x) {
      Rgb8& px = out.pixels[static_cast<size_t>(y) * width + x];
      if (bits == 8) {
        // An index past the used entries reads as black, because the table starts out all black.
        px = palette[v[base + x]];
      } else {
        // 24-bit pixels are stored blue, green, red.
        px = {v[base + 3 * x + 2], v[base + 3 * x + 1], v[base + 3 * x]};
      }
    }
  }
  return true;
}

}  // namespace art
