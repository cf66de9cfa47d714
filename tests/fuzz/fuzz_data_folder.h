// The data folder of a fuzz target: on the headless back end, a new folder under /tmp named
// after `stem`, made the layer's data folder at the first call and removed when the process ends.
#pragma once

#include <string>

#include "platform/backend.h"
#include "platform/files.h"
#include "tests/support/scratch_folder.h"

inline const std::string& FuzzDataFolder(const char* stem) {
  static const std::string& folder = [stem]() -> const std::string& {
    plat::UseBackend(plat::BackendKind::kHeadless);
    const std::string& made = test_support::ProcessScratchFolder(stem);
    plat::SetDataFolder(made);
    return made;
  }();
  return folder;
}
