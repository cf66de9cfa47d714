// Choosing the back end, and fault injection.
#include "platform/backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/backend_ops.h"

namespace plat {
namespace {

// Null until UseBackend runs, so other code reaches it through detail::Backend(), which calls
// Startup first.
detail::BackendOps* gBackend = nullptr;
bool gChosen = false;
BackendKind gKind = BackendKind::kHeadless;

BackendKind KindFromEnvironment() {
  // A recognised name wins over detection. An unknown name is reported and then treated like an
  // unset one, so the display variables decide; an empty one falls through without a message.
  const char* name = std::getenv("GORSIN_BACKEND");
  if (name && std::strcmp(name, "headless") == 0) return BackendKind::kHeadless;
  if (name && std::strcmp(name, "sdl") == 0) return BackendKind::kSdl;
  if (name && *name) std::fprintf(stderr, "GORSIN_BACKEND=%s is not a back end (sdl, headless)\n", name);
  bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
  return display ? BackendKind::kSdl : BackendKind::kHeadless;
}

}  // namespace

namespace detail {
BackendOps& Backend() {
  Startup();
  return *gBackend;
}
}  // namespace detail

void UseBackend(BackendKind kind) {
  if (gChosen) {
    // Asking again for the kind in use does nothing. Another kind aborts, because callers may
    // already hold references to the first back end.
    if (kind != gKind) {
      std::fprintf(stderr, "platform: the back end was already chosen\n");
      std::abort();
    }
    return;
  }
  // Both are set before the factory runs, so a call of Startup or CurrentBackend from inside it
  // returns instead of choosing again. gBackend is still null at that point.
  gChosen = true;
  gKind = kind;
  gBackend = kind == BackendKind::kSdl ? detail::MakeSdlBackend() : detail::MakeHeadlessBackend();
}

void Startup() {
  if (!gChosen) UseBackend(KindFromEnvironment());
}

BackendKind CurrentBackend() {
  Startup();
  return gKind;
}

namespace headless {
namespace {

struct FaultState {
  int nth = -1;  // -1: never; 0: every call; n: the n-th call from now
  int calls = 0;
};
FaultState gFaults[static_cast<int>(Fault::kCount)];

// clang-format off
const char* const kFaultNames[] = {
    "register-class", "create-window",     "start-timer", "display-create",   "display-interface",
    "display-exclusive", "display-mode",   "flip-chain-video", "flip-chain-system", "back-buffer",
    "pixel-masks",    "lock",              "unlock",      "flip",             "flip-lost",        "restore",
    "sound-create",   "set-window-proc",   "file-write",  "ffmpeg-load",
};
// clang-format on
static_assert(sizeof(kFaultNames) / sizeof(kFaultNames[0]) == static_cast<int>(Fault::kCount));

}  // namespace

// The index found becomes the enum value, so kFaultNames must keep the order of Fault; the
// static_assert compares only the number of entries. On an unknown name `*fault` is left alone.
bool FaultFromName(std::string_view name, Fault* fault) {
  for (int i = 0; i < static_cast<int>(Fault::kCount); ++i) {
    if (name == kFaultNames[i]) {
      *fault = static_cast<Fault>(i);
      return true;
    }
  }
  return false;
}

// A negative nth is stored as 0, every call, since -1 in the state means never. The call count
// starts again at zero.
void InjectFault(Fault fault, int nth) { gFaults[static_cast<int>(fault)] = FaultState{nth < 0 ? 0 : nth, 0}; }

void ClearFaults() {
  for (FaultState& f : gFaults) f = FaultState{};
}

bool ShouldFail(Fault fault) {
  if (gKind != BackendKind::kHeadless) return false;
  FaultState& f = gFaults[static_cast<int>(fault)];
  if (f.nth < 0) return false;
  if (f.nth == 0) return true;
  ++f.calls;
  if (f.calls == f.nth) {
    // A counted fault fires once: with nth 3 the first two calls pass, the third fails and disarms
    // the fault, and later calls pass again.
    f.nth = -1;
    return true;
  }
  return false;
}

}  // namespace headless
}  // namespace plat
