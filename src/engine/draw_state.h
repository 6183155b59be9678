// The drawing device and the table of image objects.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/surface.h"

struct DrawDeviceRecord {
  int ddraw;                 // 1 once the display device is open
  int primary;               // 1 once the primary (the window's picture) exists
  platform::Surface* back;   // the surface every clear, blit, text and line draws on
  int clipper;               // 1 once the window clipper exists (windowed profiles)
  int ready;                 // 1 once qvDraw::Screen has completed every step
  int screenFailed;          // 1 once qvDraw::Screen has reported a failure: the program ends
};

struct ObjectSlot {
  platform::Surface* surface;  // nullptr: none
  char name[32];               // empty: a free slot
  int memoryKind;
  uint32_t colorKey;
  uint16_t width;
  uint16_t height;
  bool fromFile;  // the surface came from a file beside the program: charged to the picture budget
};

constexpr int kObjectCount = 500;
// Slots 0 to 3 belong to the engine; loaded images start at 4.
constexpr int kFirstLoadedObject = 4;
// Longest image name a slot keeps (the slot's name field holds it and its terminator).
constexpr int kMaxObjectName = 30;
// The memory that the pictures loaded from files beside the program may hold
// together, pixels and runs: the game's whole set would take some 18 MiB of
// it. A file that would take the total past it is refused like a malformed
// file, and the program's own copy is used. The program's own pictures are
// not charged, so huge files can never keep them out, and all the pictures
// together stay within this and the game's own set.
constexpr size_t kPictureBudgetBytes = size_t{256} << 20;

extern DrawDeviceRecord DrawDevice;
extern ObjectSlot ObjectTable[kObjectCount];

// A free slot: no surface, no name, memory kind 2, black key, no size.
void ClearObjectSlot(ObjectSlot& slot);
