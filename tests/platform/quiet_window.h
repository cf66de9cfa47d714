// A window procedure that answers every message with 0: the tests' windows need one to be
// registered and want nothing done for them.
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace platform_test {

inline plat::MsgResult Quiet(plat::WindowId, uint32_t, plat::WordParam, plat::LongParam) { return 0; }

}  // namespace platform_test
