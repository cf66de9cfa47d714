// The exit-callback list: functions to call at every end of the program, last registered first.
#include "engine/shell/app_shell.h"

namespace {
ExitCallbackList gExitCallbacks = {};
}  // namespace

int fnAddExitCallback(ExitCallback fn) { return fnExitListAdd(&gExitCallbacks, fn) ? 1 : 0; }

void fnRunExitCallbacks() { fnExitListRun(&gExitCallbacks); }

int32_t fnExitCallbackCount() { return gExitCallbacks.nCount; }
