// The game's random numbers: 15-bit results (0 to 32767) from the classic
// linear congruential sample generator, so that every build draws the same
// sequence from the same seed.
#pragma once

namespace qv {

constexpr int kRandMax = 32767;

int rand();
void srand(unsigned seed);

}  // namespace qv
