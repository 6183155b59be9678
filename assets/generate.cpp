// qv_generate OUT_DIR
// Paints every picture, synthesises both sounds and composes the three pieces
// of the game into OUT_DIR/Image, OUT_DIR/Sound and OUT_DIR/Midi. The output
// depends on nothing but this code, so every build makes the same files.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gen/audio.h"
#include "gen/catalogue.h"
#include "gen/picture.h"

namespace {

bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::perror(path.c_str());
    return false;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return (std::fclose(f) == 0) && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qv_generate OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  for (const char* sub : {"Image", "Sound", "Midi"}) std::filesystem::create_directories(root / sub);

  bool ok = true;
  for (const art::ImageSpec& spec : art::imageCatalogue()) {
    const int pw = spec.paintWidth ? spec.paintWidth : spec.width;
    const int ph = spec.paintHeight ? spec.paintHeight : spec.height;
    art::Canvas canvas(pw, ph);
    spec.paint(canvas, spec.variant);
    if (pw != spec.width || ph != spec.height) canvas = art::downsampled(canvas, spec.width, spec.height);
    const art::Picture picture = art::finish(canvas, spec.finish);
    ok = writeFile(root / "Image" / (std::string(spec.name) + ".BMP"), art::encodeBmp8(picture)) && ok;
  }
  ok = writeFile(root / "Sound" / "SHOT.WAV", art::synthShot()) && ok;
  ok = writeFile(root / "Sound" / "BOM.WAV", art::synthBlast()) && ok;
  static const char* const pieces[3] = {"QVT1.MID", "QVT2.MID", "QVTEND.MID"};
  for (int i = 0; i < 3; ++i) ok = writeFile(root / "Midi" / pieces[i], art::composePiece(i)) && ok;
  return ok ? 0 : 1;
}
