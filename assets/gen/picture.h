// From a painted canvas to the bytes of an uncompressed 8-bit BMP, and back
// (the contact sheet reads what the generator wrote).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gen/canvas.h"

namespace art {

// How the painted pixels become keyed pixels.
enum class Finish {
  Keyed,   // sprites and light over black: solid paint and bright light stay, dim glow and
           // thin edges become the transparent black
  Opaque,  // full pictures: every pixel is kept (never pure black)
};

struct Rgb8 {
  uint8_t r, g, b;
};

struct Picture {
  int width = 0, height = 0;
  std::vector<Rgb8> pixels;  // rows top to bottom
};

Picture finish(const Canvas& c, Finish mode);

// Quantises to at most 255 colours plus black (index 0, kept exact: black
// stays transparent and nothing else becomes black) and encodes a bottom-up
// 8-bit BMP.
std::vector<uint8_t> encodeBmp8(const Picture& p);

// Reads an uncompressed 8-bit or 24-bit BMP; false for anything else.
bool decodeBmp(const std::vector<uint8_t>& bytes, Picture& out);

}  // namespace art
