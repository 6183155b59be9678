#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

TEST(InstanceLockTest, SecondHolderIsRefusedAndKnocksOnTheFirst) {
  headless::Reset();
  headless::SetLockNamespace("qv-lock-test-" + std::to_string(getpid()) + "-");
  ASSERT_EQ(platform::AcquireInstanceLock("A:QvMutex"), platform::InstanceLock::Acquired);
  platform::Message m;
  EXPECT_FALSE(platform::PeekMessage(&m));
  EXPECT_EQ(headless::RaiseCount(), 0);
  // A second lock of the same name must come from another socket: release ours
  // into a fresh one by acquiring in a child.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool refused = platform::AcquireInstanceLock("A:QvMutex") == platform::InstanceLock::HeldElsewhere;
    _exit(refused ? 0 : 1);
  }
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

}  // namespace
