// In-memory 32-bit pictures (XRGB8888) and the copies between them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/types.h"

namespace platform {

// Black is the transparent colour of every keyed copy.
constexpr uint32_t kColorKey = 0x000000;

struct OpaqueRuns;

struct Surface {
  int width = 0;
  int height = 0;
  uint32_t* pixels = nullptr;  // width * height, rows top to bottom, no padding
  bool lost = false;           // raised by the backend (tests) to exercise the restore paths
  // Where each row's opaque pixels lie, for keyed copies from a picture that
  // does not change (see BuildOpaqueRuns); nullptr: none recorded.
  OpaqueRuns* runs = nullptr;
};

// Make a surface of the given size, cleared to black; nullptr when it cannot
// be made (bad size, no memory, or the headless backend told to refuse).
Surface* CreateSurface(int width, int height);
void ReleaseSurface(Surface* surface);
// The allocation behind CreateSurface, shared by the backends.
Surface* CreateSurfaceMemory(int width, int height);

// The bytes the pixels of a surface of this size take.
constexpr size_t PixelBytes(int width, int height) {
  return static_cast<size_t>(width) * static_cast<size_t>(height) * sizeof(uint32_t);
}
// The bytes one surface holds: its pixels and its recorded runs.
size_t SurfaceBytes(const Surface& s);
// The bytes every surface made by CreateSurface and not yet released holds
// now, runs included.
size_t LiveSurfaceBytes();

// Record each row of `s` as runs of opaque (non-key) pixels, so that keyed
// copies from it move whole runs and pass over the transparent ones, and
// copy a picture without a transparent pixel row by row. Made once, for
// pictures nothing draws into afterwards (loaded images); false when there is
// no memory for them, or they would take more than `limit` bytes (told before
// any is taken), and keyed copies then test pixel by pixel as before.
bool BuildOpaqueRuns(Surface& s, size_t limit = SIZE_MAX);
// Drop the runs of `s`: every copy, fill and text draw into a surface does
// this first, and so must anything else that writes its pixels.
void ForgetOpaqueRuns(Surface& s);

// Fill a rectangle (clipped to the surface) with a colour.
void FillRect(Surface& dst, const Rect& area, uint32_t color);

// Copy src's rectangle to (x, y) of dst. The caller has already clipped both
// rectangles; these only guard against reads and writes outside either surface.
void CopyKeyed(Surface& dst, int x, int y, const Surface& src, const Rect& from);
void CopyOpaque(Surface& dst, int x, int y, const Surface& src, const Rect& from);

// The copies use the widest vector instructions this processor has; tests
// switch to the ones every processor of the architecture has, to check both.
void UseBaselineCopies(bool on);

// Scale src's rectangle onto dst's rectangle (nearest pixel).
void CopyStretched(Surface& dst, const Rect& to, const Surface& src, const Rect& from);

}  // namespace platform
