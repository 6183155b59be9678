/*
 * Writes a surface that a test drew to disk as an uncompressed BMP file, so the drawing can be
 * viewed. SaveShot builds the path from QV_SHOT_DIR and hands it to SaveSurfaceBmp. SaveSurfaceBmp
 * builds the whole file in memory with little-endian helpers, then writes it in one call.
 */
#include "support/surface_file.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
// The low half is written first, so 54 becomes the bytes 36 00 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
}  // namespace

bool SaveSurfaceBmp(const platform::Surface& surface, const std::string& path) {
  if (!surface.pixels || surface.width <= 0 || surface.height <= 0) return false;
  const uint32_t imageBytes = static_cast<uint32_t>(surface.width) * surface.height * 4;
  std::vector<uint8_t> out;
  out.reserve(54 + imageBytes);
  // File header, then a 40-byte information header: bottom-up rows, 32 bits,
  // no compression. XRGB pixels in little-endian order are the B, G, R, X bytes
  // the format wants.
  out.push_back('B');
  out.push_back('M');
  Put32(out, 54 + imageBytes);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(surface.width));
  Put32(out, static_cast<uint32_t>(surface.height));
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, 0);
  Put32(out, imageBytes);
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  // Rows run last to first because a positive height means bottom-up storage; the mask zeroes each
  // pixel's fourth byte.
  for (int y = surface.height - 1; y >= 0; --y) {
    for (int x = 0; x < surface.width; ++x) Put32(out, surface.pixels[static_cast<size_t>(y) * surface.width + x] & 0xFFFFFF);
  }
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // False if opening or writing the file failed.
  return static_cast<bool>(file);
}

void SaveShot(const platform::Surface& surface, const std::string& name) {
  const char* dir = std::getenv("QV_SHOT_DIR");
  // An unset or empty variable saves nothing.
  if (dir && *dir) SaveSurfaceBmp(surface, std::string(dir) + "/" + name + ".bmp");
}
