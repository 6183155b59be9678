// Independent readers for the generated set: they check the files the way a
// strict reader would, without the generator's own code.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assets_test {

// QV_ASSET_DIR/relative, read whole; empty when missing.
std::vector<uint8_t> ReadAsset(const std::string& relative);

struct Bitmap {
  int width = 0, height = 0, bits = 0;
  bool uncompressed = false;
  // 0xRRGGBB per pixel, rows top to bottom; filled for 8 and 24-bit pictures.
  std::vector<uint32_t> pixels;
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Empty string when the file is a well-formed BMP; otherwise what is wrong.
std::string ReadBitmap(const std::vector<uint8_t>& bytes, Bitmap& out);

struct MidiSummary {
  int format = -1, tracks = 0, division = 0;
  double seconds = 0;           // up to the last end-of-track, through the tempo map
  int programChanges = 0;
  int drumNotes = 0;            // note-ons on channel 10
  int melodicChannels = 0;      // other channels with note-ons
  int unmatchedNotes = 0;       // note-ons never switched off
};

// Empty string when the file is a well-formed standard MIDI file.
std::string ReadMidi(const std::vector<uint8_t>& bytes, MidiSummary& out);

struct WaveSummary {
  int channels = 0, rate = 0, bits = 0;
  double seconds = 0;
  int peak = 0;                 // largest sample magnitude
  double rms = 0;
};

// Empty string when the file is a well-formed RIFF/WAVE PCM file.
std::string ReadWave(const std::vector<uint8_t>& bytes, WaveSummary& out);

}  // namespace assets_test
