// Message boxes and the page opener.
#include "platform/dialog.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/backend_ops.h"
#include "platform/backend.h"
#include "platform/files.h"

extern char** environ;

namespace plat {

BoxAnswer ShowMessageBox(WindowId owner, const char* text, const char* caption, BoxButtons buttons, BoxIcon icon,
                         bool taskModal) {
  Startup();
  return detail::Backend().MessageBox(owner, text, caption, buttons, icon, taskModal);
}

namespace {

// The full path of the data file `name`, when it lies inside the data folder (links followed).
bool DataPagePath(const char* name, std::string* path) {
  std::string resolved;
  if (!ResolveFile(name, &resolved)) return false;
  char* real = realpath(resolved.c_str(), nullptr);
  char* folder = realpath(DataFolder().c_str(), nullptr);
  bool inside = false;
  if (real && folder) {
    const size_t n = std::strlen(folder);
    inside = std::strncmp(real, folder, n) == 0 && (real[n] == '/' || (n == 1 && folder[0] == '/'));
    if (inside) *path = real;
  }
  std::free(real);
  std::free(folder);
  return inside;
}

// Starts xdg-open on `target` from a short-lived child, so that the opener belongs to no one here
// and leaves no zombie; no shell sees the target.
bool StartOpener(const std::string& target) {
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(target.c_str()), nullptr};
    pid_t opener = 0;
    int rc = posix_spawnp(&opener, "xdg-open", nullptr, nullptr, argv, environ);
    _exit(rc == 0 ? 0 : 1);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool OpenPage(const char* address) {
  if (!address || !*address) return false;
  for (const char* p = address; *p; ++p) {
    if (static_cast<unsigned char>(*p) < 0x20) return false;  // no control characters in an address
  }
  std::string target;
  if (std::strncmp(address, "http://", 7) == 0 || std::strncmp(address, "https://", 8) == 0) {
    target = address;
  } else if (std::strchr(address, ':') != nullptr || !DataPagePath(address, &target)) {
    return false;  // another scheme, or no file inside the data folder
  }
  if (CurrentBackend() == BackendKind::kHeadless) return true;  // nothing to open a page on
  return StartOpener(target);
}

}  // namespace plat
