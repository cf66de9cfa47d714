// Message boxes and the page opener.
#include "platform/dialog.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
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

// The pages the headless back end was asked to open.
std::vector<std::string>& OpenedList() {
  static std::vector<std::string>* opened = new std::vector<std::string>();
  return *opened;
}

// The short-lived child's exit codes.
constexpr int kChildOpened = 0;
constexpr int kChildNoOpener = 2;
constexpr int kChildOpenerFailed = 3;

// In the short-lived child: the opener's end, waited for at most kOpenerWaitMs.
int AwaitOpener(pid_t opener) {
  for (int waited = 0; waited < kOpenerWaitMs; waited += 10) {
    int status = 0;
    pid_t done = waitpid(opener, &status, WNOHANG);
    if (done == opener) return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? kChildOpened : kChildOpenerFailed;
    if (done < 0) return kChildOpenerFailed;
    const timespec step = {0, 10 * 1000 * 1000};
    nanosleep(&step, nullptr);
  }
  return kChildOpened;  // still at work: it goes on alone once this child has ended
}

// Starts xdg-open on `target` from a short-lived child, so that the opener belongs to no one here
// and leaves no zombie; no shell sees the target.
PageOpening StartOpener(const std::string& target) {
  pid_t child = fork();
  if (child < 0) return PageOpening::kNoOpener;
  if (child == 0) {
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(target.c_str()), nullptr};
    pid_t opener = 0;
    int rc = posix_spawnp(&opener, "xdg-open", nullptr, nullptr, argv, environ);
    _exit(rc == 0 ? AwaitOpener(opener) : kChildNoOpener);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return PageOpening::kOpenerFailed;
  switch (WEXITSTATUS(status)) {
    case kChildOpened: return PageOpening::kOpened;
    case kChildNoOpener: return PageOpening::kNoOpener;
    default: return PageOpening::kOpenerFailed;
  }
}

}  // namespace

PageOpening TryOpenPage(const char* address) {
  if (!address || !*address) return PageOpening::kRefused;
  for (const char* p = address; *p; ++p) {
    // no control characters in an address
    if (static_cast<unsigned char>(*p) < 0x20) return PageOpening::kRefused;
  }
  std::string target;
  if (std::strncmp(address, "http://", 7) == 0 || std::strncmp(address, "https://", 8) == 0) {
    target = address;
  } else if (std::strchr(address, ':') != nullptr || !DataPagePath(address, &target)) {
    return PageOpening::kRefused;  // another scheme, or no file inside the data folder
  }
  if (CurrentBackend() == BackendKind::kHeadless) {  // nothing to open a page on
    OpenedList().push_back(target);
    return PageOpening::kOpened;
  }
  return StartOpener(target);
}

bool OpenPage(const char* address) { return TryOpenPage(address) == PageOpening::kOpened; }

namespace headless {
std::vector<std::string> OpenedPages() { return OpenedList(); }
void ForgetOpenedPages() { OpenedList().clear(); }
}  // namespace headless

}  // namespace plat
