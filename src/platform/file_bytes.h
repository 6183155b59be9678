// Reading a whole file into memory, with a ceiling on its size.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// False when the file cannot be opened or read (a folder, say), or holds
// more than `limit` bytes; `out` is then of no use.
bool ReadFileBytes(const char* path, size_t limit, std::vector<uint8_t>* out);

}  // namespace platform
