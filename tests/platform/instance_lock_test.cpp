#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

// A second copy in a process of its own (a lock of the same name must come
// from another socket): it ends with status 0 when the lock is refused it.
pid_t StartSecondCopy(const char* name) {
  const pid_t child = fork();
  if (child == 0) {
    const bool refused = platform::AcquireInstanceLock(name) == platform::InstanceLock::HeldElsewhere;
    _exit(refused ? 0 : 1);
  }
  return child;
}

TEST(InstanceLockTest, SecondHolderIsRefusedAndKnocksOnTheFirst) {
  headless::Reset();
  headless::SetLockNamespace("qv-lock-test-" + std::to_string(getpid()) + "-");
  ASSERT_EQ(platform::AcquireInstanceLock("A:QvMutex"), platform::InstanceLock::Acquired);
  platform::Message m;
  EXPECT_FALSE(platform::PeekMessage(&m));
  EXPECT_EQ(headless::RaiseCount(), 0);
  const pid_t child = StartSecondCopy("A:QvMutex");
  ASSERT_GE(child, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(platform::PeekMessage(&m));
  EXPECT_EQ(headless::RaiseCount(), 1);
  // Another name is free.
  platform::ReleaseInstanceLock();
  EXPECT_EQ(platform::AcquireInstanceLock("B:QvMutex"), platform::InstanceLock::Acquired);
}

TEST(InstanceLockTest, ReleasedLockCanBeTakenAgain) {
  headless::Reset();
  headless::SetLockNamespace("qv-lock-test2-" + std::to_string(getpid()) + "-");
  ASSERT_EQ(platform::AcquireInstanceLock("A:QvMutex"), platform::InstanceLock::Acquired);
  platform::ReleaseInstanceLock();
  EXPECT_EQ(platform::AcquireInstanceLock("A:QvMutex"), platform::InstanceLock::Acquired);
}

// The lock is per user: its socket is bound under the name and the user id.
TEST(InstanceLockTest, TheNameCarriesTheUserId) {
  headless::Reset();
  const std::string prefix = "qv-lock-test3-" + std::to_string(getpid()) + "-";
  headless::SetLockNamespace(prefix);
  ASSERT_EQ(platform::AcquireInstanceLock("A:QvMutex"), platform::InstanceLock::Acquired);
  auto bindable = [](const std::string& name) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path + 1, name.data(), name.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        bind(fd, reinterpret_cast<sockaddr*>(&addr), static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size())) == 0;
    close(fd);
    return bound;
  };
  EXPECT_FALSE(bindable(prefix + "A:QvMutex:" + std::to_string(getuid())));
  EXPECT_TRUE(bindable(prefix + "A:QvMutex:" + std::to_string(getuid() + 1))) << "another user's name is free";
  EXPECT_TRUE(bindable(prefix + "A:QvMutex"));
  platform::ReleaseInstanceLock();
}

// A holder that never takes its raise requests (loading, stopped or hung)
// fills its queue; every second copy still ends, refused, without waiting.
TEST(InstanceLockTest, SecondCopiesBesideAHolderThatNeverAcceptsAllEnd) {
  headless::Reset();
  headless::SetLockNamespace("qv-lock-test4-" + std::to_string(getpid()) + "-");
  ASSERT_EQ(platform::AcquireInstanceLock("A:QvMutex"), platform::InstanceLock::Acquired);
  std::vector<pid_t> copies;
  for (int i = 0; i < 10; ++i) {
    const pid_t child = StartSecondCopy("A:QvMutex");
    ASSERT_GE(child, 0);
    copies.push_back(child);
  }
  // A copy that blocks never ends: after a generous while it is ended and
  // counted as a failure.
  int ended = 0, refused = 0;
  for (int tick = 0; tick < 3000 && ended < static_cast<int>(copies.size()); ++tick) {
    for (pid_t& child : copies) {
      int status = 0;
      if (child > 0 && waitpid(child, &status, WNOHANG) == child) {
        ++ended;
        refused += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 1 : 0;
        child = 0;
      }
    }
    usleep(10000);
  }
  for (pid_t child : copies) {
    if (child > 0) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
    }
  }
  EXPECT_EQ(ended, 10);
  EXPECT_EQ(refused, 10);
  // The requests that found room still reach the holder when it takes them.
  platform::Message m;
  EXPECT_FALSE(platform::PeekMessage(&m));
  EXPECT_EQ(headless::RaiseCount(), 1);
  platform::ReleaseInstanceLock();
}

}  // namespace
