/*
 * Each call advances a 32-bit linear congruential state, seeded 1, and returns its bits 16 to 30.
 */
#include "engine/rand.h"

namespace qv {
namespace {
unsigned long g_next = 1;
}

int rand() {
  g_next = (g_next * 1103515245UL + 12345UL) & 0xFFFFFFFFUL;
  return static_cast<int>((g_next / 65536UL) % 32768UL);
}

void srand(unsigned seed) { g_next = seed; }

}  // namespace qv
