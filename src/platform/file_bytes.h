// Reading a whole file into memory, with a ceiling on its size.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Only a regular file is read (through a symbolic link too). Anything else
// under the name, a named pipe, a device, a folder or a socket, counts as a
// missing file, and the open never waits for a pipe's writer. At most the
// size the file has when it is opened is read, so a file that grows meanwhile
// cannot make the read longer. False when the file is missing, not a regular
// file, unreadable, or larger than `limit` bytes; `out` is then empty.
bool ReadFileBytes(const char* path, size_t limit, std::vector<uint8_t>* out);

// The first `count` bytes of a file (all of it when shorter), under the same
// rules: false, with `out` empty, where ReadFileBytes would find no file.
bool ReadFileStart(const char* path, size_t count, std::vector<uint8_t>* out);

}  // namespace platform
