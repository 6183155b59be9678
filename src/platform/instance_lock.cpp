#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {
int g_listener = -1;
std::string g_prefix;

// Abstract socket address: a leading NUL, then the name (not NUL-terminated).
// Abstract names are shared by every user of the machine: the user id at the
// end makes the lock one copy per user.
socklen_t MakeAddress(const char* name, sockaddr_un* addr) {
  std::memset(addr, 0, sizeof *addr);
  addr->sun_family = AF_UNIX;
  std::string full = g_prefix + name + ":" + std::to_string(getuid());
  const size_t room = sizeof(addr->sun_path) - 1;
  if (full.size() > room) full.resize(room);
  std::memcpy(addr->sun_path + 1, full.data(), full.size());
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + full.size());
}
}  // namespace

namespace lock {
void SetNamespace(const std::string& prefix) { g_prefix = prefix; }

bool TakeRaiseRequest() {
  if (g_listener < 0) return false;
  bool raised = false;
  for (;;) {
    const int peer = accept4(g_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) break;
    raised = true;
    close(peer);
  }
  return raised;
}
}  // namespace lock

InstanceLock AcquireInstanceLock(const char* name) {
  sockaddr_un addr;
  const socklen_t len = MakeAddress(name, &addr);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return InstanceLock::Acquired;  // no sockets: run unguarded rather than not at all
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 && listen(fd, 4) == 0) {
    if (g_listener >= 0) close(g_listener);
    g_listener = fd;
    return InstanceLock::Acquired;
  }
  const int error = errno;
  close(fd);
  if (error != EADDRINUSE) return InstanceLock::Acquired;
  // Someone holds the name: knocking on it is the request to raise the window.
  // The knock never waits. A connection the holder has not accepted yet waits
  // in its queue and counts when it is taken; a full queue (a holder that is
  // loading, stopped or hung) fails at once with EAGAIN, and the request is
  // given up, since the raises already queued there will bring the window up.
  const int peer = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (peer >= 0) {
    (void)connect(peer, reinterpret_cast<sockaddr*>(&addr), len);
    close(peer);
  }
  return InstanceLock::HeldElsewhere;
}

void ReleaseInstanceLock() {
  if (g_listener >= 0) close(g_listener);
  g_listener = -1;
}

}  // namespace platform
