// qv_contact_sheet ASSET_DIR OUT_DIR
// For review: draws every picture of ASSET_DIR/Image (in the game's load
// order) on one PNG, each labelled with its name and size over a checker that
// shows its transparent black, and copies the sounds and the music beside it.
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gen/catalogue.h"
#include "gen/font.h"
#include "gen/picture.h"

namespace {

namespace fs = std::filesystem;

// Tiles are packed left to right and a new row starts whenever the next tile would reach past
// kSheetWidth - kGap, so kGap is kept as the right margin too.
constexpr int kSheetWidth = 1700;
constexpr int kGap = 12;
constexpr int kLabel = 16;

// An RGB byte buffer of fixed width that only grows downward; put drops any pixel outside the
// current size, so anything drawn before grow is called for its rows is lost.
struct Sheet {
  int width = kSheetWidth, height = 0;
  std::vector<uint8_t> rgb;
  void grow(int h) {
    if (h <= height) return;
    // Only the new rows are filled with 24, a dark grey background; since width never changes,
    // rows already drawn keep their place in the row-major layout.
    rgb.resize(static_cast<size_t>(width) * h * 3, 24);
    height = h;
  }
  void put(int x, int y, art::Rgb8 c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
  }
};

// A file that cannot be opened yields an empty vector rather than an error, leaving decodeBmp to
// reject it.
std::vector<uint8_t> readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The text is painted on its own small canvas and finished keyed, so black means empty; only the
// non-black pixels are copied, and the sheet's background shows between the letters.
void label(Sheet& s, int x, int y, const std::string& text) {
  // The same style is used in main to measure each tile's width, so the two must stay equal or
  // labels will overlap the next tile.
  const art::TextStyle st{9, 1.4f, 1.6f, 0};
  art::Canvas c(static_cast<int>(art::textWidth(text, st)) + 4, kLabel);
  art::drawText(c, text, 1, 3, st, art::flat(art::rgb(230, 230, 200)));
  const art::Picture p = art::finish(c, art::Finish::Keyed);
  for (int v = 0; v < p.height; ++v) {
    for (int u = 0; u < p.width; ++u) {
      const art::Rgb8 px = p.pixels[static_cast<size_t>(v) * p.width + u];
      if (px.r || px.g || px.b) s.put(x + u, y + v, px);
    }
  }
}

// A PNG chunk holds a four-byte big-endian length of the data alone, then the type and data, then
// a CRC over type and data; IEND, for example, becomes 00 00 00 00 "IEND" and its CRC.
void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  const uint32_t n = static_cast<uint32_t>(data.size());
  for (int sh = 24; sh >= 0; sh -= 8) png.push_back(static_cast<uint8_t>(n >> sh));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  // zlib's crc32 seeded with 0 is the CRC that PNG chunks use.
  const uint32_t crc = static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size())));
  for (int sh = 24; sh >= 0; sh -= 8) png.push_back(static_cast<uint8_t>(crc >> sh));
}

bool writePng(const fs::path& path, const Sheet& s) {
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(s.height) * (s.width * 3 + 1));
  for (int y = 0; y < s.height; ++y) {
    // Each scanline must begin with its filter-type byte; 0 stores the row's bytes unchanged.
    raw.push_back(0);  // no filter
    raw.insert(raw.end(), s.rgb.begin() + static_cast<ptrdiff_t>(y) * s.width * 3,
               s.rgb.begin() + static_cast<ptrdiff_t>(y + 1) * s.width * 3);
  }
  // compressBound gives the worst-case output size; compress2 then lowers size to the bytes
  // actually written, and the vector is trimmed to that.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(size);
  if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
  packed.resize(size);
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  for (uint32_t v : {static_cast<uint32_t>(s.width), static_cast<uint32_t>(s.height)}) {
    for (int sh = 24; sh >= 0; sh -= 8) ihdr.push_back(static_cast<uint8_t>(v >> sh));
  }
  // Bit depth 8, colour type 2 (truecolour), then default compression, filter and no interlace.
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  chunk(png, "IHDR", ihdr);
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", {});
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

}  // namespace

// Exits with 2 on bad arguments, and with 1 if any picture fails to decode or any file fails to
// copy; the sheet is still written, without the failed pictures.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qv_contact_sheet ASSET_DIR OUT_DIR\n");
    return 2;
  }
  const fs::path in = argv[1], out = argv[2];
  fs::create_directories(out);
  Sheet sheet;
  int x = kGap, y = kGap, rowHeight = 0;
  bool ok = true;
  for (const art::ImageSpec& spec : art::imageCatalogue()) {
    const fs::path file = in / "Image" / (std::string(spec.name) + ".BMP");
    art::Picture pic;
    if (!art::decodeBmp(readAll(file), pic)) {
      std::fprintf(stderr, "cannot read %s\n", file.c_str());
      ok = false;
      continue;
    }
    // Tiny pictures are shown enlarged; the label keeps the true size.
    const int zoom = (pic.width < 40 && pic.height < 40) ? 4 : 1;
    const int w = pic.width * zoom, h = pic.height * zoom;
    const std::string text = std::string(spec.name) + " " + std::to_string(pic.width) + "X" + std::to_string(pic.height);
    const int tileW = std::max(w, static_cast<int>(art::textWidth(text, {9, 1.4f, 1.6f, 0})) + 4);
    if (x + tileW > kSheetWidth - kGap) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    // The sheet must be tall enough before drawing, because put discards pixels below the current
    // height.
    sheet.grow(y + kLabel + h + kGap);
    label(sheet, x, y, text);
    for (int v = 0; v < h; ++v) {
      for (int u = 0; u < w; ++u) {
        // Nearest-neighbour enlargement: each source pixel fills a zoom x zoom block.
        art::Rgb8 px = pic.pixels[static_cast<size_t>(v / zoom) * pic.width + u / zoom];
        // Pure black is the game's transparent colour, so it is replaced by an 8-pixel checker;
        // for u = 8, v = 0, (1 + 0) % 2 is 1 and the square gets 58 rather than 44.
        if (px.r == 0 && px.g == 0 && px.b == 0) {
          const uint8_t g = ((u / 8 + v / 8) % 2) ? 58 : 44;
          px = {g, g, static_cast<uint8_t>(g + 8)};
        }
        sheet.put(x + u, y + kLabel + v, px);
      }
    }
    x += tileW + kGap;
    rowHeight = std::max(rowHeight, kLabel + h);
  }
  sheet.grow(y + rowHeight + kGap);
  // writePng is called before ok is tested, so the sheet is written even after earlier failures.
  ok = writePng(out / "contact_sheet.png", sheet) && ok;
  for (const char* sub : {"Sound", "Midi"}) {
    std::error_code ec;
    // The error_code overload turns a missing Sound or Midi folder into an empty loop rather than
    // an exception.
    for (const fs::directory_entry& e : fs::directory_iterator(in / sub, ec)) {
      // Every file lands directly in OUT_DIR beside the sheet, replacing any file already there
      // with the same name.
      fs::copy_file(e.path(), out / e.path().filename(), fs::copy_options::overwrite_existing, ec);
      if (ec) {
        std::fprintf(stderr, "cannot copy %s\n", e.path().c_str());
        ok = false;
      }
    }
  }
  return ok ? 0 : 1;
}
