#include "platform/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {
namespace {

// The whole file when `whole` (refused when larger than `limit`), else its
// first `limit` bytes.
bool ReadRegularFile(const char* path, size_t limit, bool whole, std::vector<uint8_t>* out) {
  out->clear();
  if (!path) return false;
  // Non-blocking, so that opening a pipe with no writer returns at once; the
  // kind is told from the open file itself, not from its name.
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
            (!whole || static_cast<uint64_t>(st.st_size) <= limit);
  if (ok) {
    out->resize(std::min(static_cast<size_t>(st.st_size), limit));
    size_t got = 0;
    while (got < out->size()) {
      const ssize_t n = ::read(fd, out->data() + got, out->size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = n == 0;  // end of file: it shrank since it was opened; keep what is there
        break;
      }
      got += static_cast<size_t>(n);
    }
    out->resize(got);
  }
  ::close(fd);
  if (!ok) out->clear();
  return ok;
}

}  // namespace

bool ReadFileBytes(const char* path, size_t limit, std::vector<uint8_t>* out) {
  return ReadRegularFile(path, limit, true, out);
}

bool ReadFileStart(const char* path, size_t count, std::vector<uint8_t>* out) {
  return ReadRegularFile(path, count, false, out);
}

}  // namespace platform
