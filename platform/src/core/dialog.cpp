// Message boxes and the web browser.
#include "platform/dialog.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "core/backend_ops.h"
#include "platform/backend.h"

extern char** environ;

namespace plat {

BoxAnswer ShowMessageBox(WindowId owner, const char* text, const char* caption, BoxButtons buttons, BoxIcon icon,
                         bool taskModal) {
  Startup();
  return detail::Backend().MessageBox(owner, text, caption, buttons, icon, taskModal);
}

bool OpenWebAddress(const char* address) {
  if (!address) return false;
  if (std::strncmp(address, "http://", 7) != 0 && std::strncmp(address, "https://", 8) != 0) return false;
  for (const char* p = address; *p; ++p) {
    if (static_cast<unsigned char>(*p) < 0x20) return false;  // no control characters in an address
  }
  if (CurrentBackend() == BackendKind::kHeadless) return true;  // nothing to open a browser on
  // The browser is started by a short-lived child, so that it belongs to no one here and leaves
  // no zombie; no shell sees the address.
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(address), nullptr};
    pid_t browser = 0;
    int rc = posix_spawnp(&browser, "xdg-open", nullptr, nullptr, argv, environ);
    _exit(rc == 0 ? 0 : 1);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace plat
