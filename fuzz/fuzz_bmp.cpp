// The BMP decoder on arbitrary bytes: any input is either refused or decoded
// without a read or write outside the bytes and the surface. Every size the
// decoder accepts is decoded, up to its cap, as the game would load it.
#include <cstddef>
#include <cstdint>

#include "platform/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int width = 0, height = 0;
  if (!platform::ReadBmpSize(data, size, &width, &height)) return 0;
  platform::Surface* surface = platform::CreateSurfaceMemory(width, height);
  if (!surface) return 0;
  platform::DecodeBmp(data, size, *surface);
  platform::ReleaseSurface(surface);
  return 0;
}
