// Folders under /tmp for the tests' worlds, removed once they are no longer used, so that a test
// program leaves nothing behind in /tmp when it ends (a crash aside).
#pragma once

#include <string>

namespace test_support {

// A new empty folder /tmp/<prefix>-XXXXXX, made at the first call for `prefix` and returned by
// every later one; removed when the process exits. The program aborts when it cannot be made.
const std::string& ProcessScratchFolder(const std::string& prefix);

// A new empty folder /tmp/<prefix>-XXXXXX at every call, for a world made again test after test:
// the one the call before made for `prefix` is removed first, the last when the process exits.
// The program aborts when it cannot be made.
std::string FreshScratchFolder(const std::string& prefix);

}  // namespace test_support
