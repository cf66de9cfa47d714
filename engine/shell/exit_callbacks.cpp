// The exit-callback list: functions to call at every end of the program, last registered first.
#include "engine/shell/app_shell.h"

namespace {
ExitCallback aExitCallbacks[kMaxExitCallbacks];
int32_t nExitCallbackCount = 0;
}  // namespace

int fnAddExitCallback(ExitCallback fn) {
  if (nExitCallbackCount >= kMaxExitCallbacks) return 0;
  aExitCallbacks[nExitCallbackCount++] = fn;
  return 1;
}

void fnRunExitCallbacks() {
  for (int32_t i = nExitCallbackCount - 1; i >= 0; --i) {
    if (aExitCallbacks[i]) aExitCallbacks[i]();
  }
}

int32_t fnExitCallbackCount() { return nExitCallbackCount; }
