// One running instance per user and data folder: a lock file, and a local socket on which the
// first instance hears later ones ask it to come forward.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "core/backend_ops.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/window.h"

namespace plat {
namespace {

int gLockFd = -1;
int gListenFd = -1;
int gRaiseRequests = 0;

uint64_t Fnv1a(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string InstanceKey(const char* className, const char* title) {
  char real[PATH_MAX];
  std::string folder = realpath(DataFolder().c_str(), real) ? std::string(real) : DataFolder();
  std::string key = folder + '\n' + (className ? className : "") + '\n' + (title ? title : "");
  char buf[64];
  std::snprintf(buf, sizeof buf, "gorsin-%u-%016llx", static_cast<unsigned>(getuid()),
                static_cast<unsigned long long>(Fnv1a(key)));
  return buf;
}

std::string LockFolder() {
  const char* dir = std::getenv("GORSIN_INSTANCE_DIR");
  if (dir && *dir) return dir;
  dir = std::getenv("XDG_RUNTIME_DIR");
  if (dir && *dir) return dir;
  return "/tmp";
}

// The socket lives in the abstract namespace, named after the lock file's path.
sockaddr_un SocketAddress(const std::string& lockPath, socklen_t* length) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  char name[96];
  std::snprintf(name, sizeof name, "gorsin-raise-%016llx", static_cast<unsigned long long>(Fnv1a(lockPath)));
  size_t n = std::strlen(name);
  std::memcpy(addr.sun_path + 1, name, n);
  *length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
  return addr;
}

}  // namespace

bool RaiseRunningInstance(const char* className, const char* title) {
  Startup();
  if (gLockFd >= 0) return false;  // this process is the running instance
  std::string lockPath = LockFolder() + "/" + InstanceKey(className, title) + ".lock";
  int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;  // no lock can be had: run as the only instance
  socklen_t length = 0;
  sockaddr_un addr = SocketAddress(lockPath, &length);
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    gLockFd = fd;
    gListenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (gListenFd >= 0 &&
        (bind(gListenFd, reinterpret_cast<sockaddr*>(&addr), length) != 0 || listen(gListenFd, 4) != 0)) {
      close(gListenFd);
      gListenFd = -1;
    }
    return false;
  }
  close(fd);
  // Another process holds the lock: ask it to come forward.
  int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s >= 0) {
    if (connect(s, reinterpret_cast<sockaddr*>(&addr), length) == 0) {
      // The first instance may take the connection and close it before this arrives: no SIGPIPE.
      const char request[] = "raise\n";
      ssize_t ignored = send(s, request, sizeof request - 1, MSG_NOSIGNAL);
      (void)ignored;
    }
    close(s);
  }
  return true;
}

namespace detail {

void PollInstanceRequests() {
  if (gListenFd < 0) return;
  // The socket is asked at most once a millisecond of real time: a message loop polls far more
  // often than that (the headless one thousands of times a virtual second), and a person starting
  // the program again never notices the wait.
  static timespec last{};
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const int64_t sinceNs = (static_cast<int64_t>(now.tv_sec) - last.tv_sec) * 1000000000 + (now.tv_nsec - last.tv_nsec);
  if (sinceNs >= 0 && sinceNs < 1000000) return;
  last = now;
  for (;;) {
    int c = accept4(gListenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) return;
    close(c);
    ++gRaiseRequests;
    if (MainWindow()) {
      headless::SetWindowMinimised(false);
      Backend().RaiseWindow();
    }
  }
}

void ReleaseInstanceLock() {
  if (gListenFd >= 0) close(gListenFd);
  if (gLockFd >= 0) close(gLockFd);
  gListenFd = gLockFd = -1;
  gRaiseRequests = 0;
}

}  // namespace detail

namespace headless {
int RaiseRequests() { return gRaiseRequests; }
}  // namespace headless

}  // namespace plat
