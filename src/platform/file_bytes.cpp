#include "platform/file_bytes.h"

#include <cstdio>

namespace platform {

bool ReadFileBytes(const char* path, size_t limit, std::vector<uint8_t>* out) {
  out->clear();
  if (!path) return false;
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  uint8_t chunk[4096];
  size_t n;
  bool ok = true;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    if (n > limit - out->size()) {
      ok = false;
      break;
    }
    out->insert(out->end(), chunk, chunk + n);
  }
  if (std::ferror(f)) ok = false;
  std::fclose(f);
  return ok;
}

}  // namespace platform
