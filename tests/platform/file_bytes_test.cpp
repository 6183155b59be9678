/*
 * Checks ReadFileBytes and ReadFileStart against one temporary directory holding a regular file,
 * an empty file, a symlink to it, a FIFO, a directory, symlinks to /dev/zero and /dev/null, a
 * listening Unix socket and a name that does not exist.
 */
#include "platform/file_bytes.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/le_bytes.h"

namespace {

namespace fs = std::filesystem;
using lebytes::Bytes;

// Only regular files are read; whatever else stands under the name counts as
// missing, and nothing waits: a pipe with no writer must not block the open.
TEST(FileBytesTest, OnlyRegularFilesAreReadAndNothingElseWaits) {
  // A reader that blocks would hang the test: end it instead, as a failure.
  alarm(60);
  // mkdtemp fills in the X's in place, so pattern then names the new directory.
  char pattern[] = "/tmp/qv-files-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  Bytes content(70000);
  // Bytes of i * 7 mod 256 differ from their neighbours, so any short or shifted read fails the
  // comparison.
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<uint8_t>(i * 7);
  auto write = [&](const std::string& name, const Bytes& bytes) {
    std::FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  };
  write("regular", content);
  write("empty", {});
  fs::create_symlink(dir + "/regular", dir + "/link");
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
  fs::create_directory(dir + "/folder");
  // /dev/zero never ends and /dev/null reads empty, yet both are refused like the FIFO, while
  // "link" to the regular file is read.
  fs::create_symlink("/dev/zero", dir + "/zero");
  fs::create_symlink("/dev/null", dir + "/null");
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sockPath = dir + "/socket";
  std::strncpy(addr.sun_path, sockPath.c_str(), sizeof addr.sun_path - 1);
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(sock, 1), 0);

  // With fits - 1 the 70,000-byte file no longer fits and nothing is read, not even a prefix.
  const size_t fits = content.size();
  const struct {
    const char* name;
    size_t limit;
    bool read;
    Bytes expected;
  } cases[] = {
      {"regular", fits, true, content},
      {"empty", fits, true, {}},
      {"link", fits, true, content},
      {"regular", fits - 1, false, {}},
      {"fifo", fits, false, {}},
      {"folder", fits, false, {}},
      {"zero", fits, false, {}},
      {"null", fits, false, {}},
      {"socket", fits, false, {}},
      {"missing", fits, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " limit " + std::to_string(c.limit));
    // Three stale bytes show that the output is replaced on success and emptied on refusal.
    Bytes out{1, 2, 3};
    EXPECT_EQ(platform::ReadFileBytes((dir + "/" + c.name).c_str(), c.limit, &out), c.read);
    EXPECT_EQ(out, c.expected);
  }
  // The start of a file, under the same rules, whatever the file's size.
  const struct {
    const char* name;
    size_t count;
    bool read;
    Bytes expected;
  } starts[] = {
      {"regular", 26, true, Bytes(content.begin(), content.begin() + 26)},
      {"link", fits + 10, true, content},
      {"empty", 26, true, {}},
      {"fifo", 26, false, {}},
      {"zero", 26, false, {}},
      {"folder", 26, false, {}},
      {"missing", 26, false, {}},
  };
  // A count of 26 yields exactly the first 26 bytes; a count past the end, as for "link", yields
  // the whole file.
  for (const auto& c : starts) {
    SCOPED_TRACE(std::string("start of ") + c.name);
    Bytes out{1, 2, 3};
    EXPECT_EQ(platform::ReadFileStart((dir + "/" + c.name).c_str(), c.count, &out), c.read);
    EXPECT_EQ(out, c.expected);
  }
  close(sock);
  fs::remove_all(dir);
  alarm(0);
}

}  // namespace
