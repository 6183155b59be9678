// The game's two sound effects and three pieces of music, made from nothing
// but arithmetic and our own seeded generator.
#pragma once
#include <cstdint>
#include <vector>

namespace art {

// 16-bit mono PCM RIFF/WAVE files.
std::vector<uint8_t> synthShot();
std::vector<uint8_t> synthBlast();

// Standard MIDI files (format 1): 0 the stage-1 piece, 1 the stage-2 piece,
// 2 the ending.
std::vector<uint8_t> composePiece(int which);

}  // namespace art
