// What the thread holding the audio device's lock allocates and frees: this
// test program replaces the global operator new and delete to watch it.
#pragma once
#include <cstddef>

namespace lockwatch {

// Forgets what was seen so far.
void Reset();
// The largest single block allocated, and the largest freed, while the
// allocating or freeing thread held the lock since the last Reset.
size_t LargestAllocated();
size_t LargestFreed();

}  // namespace lockwatch
