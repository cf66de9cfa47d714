// The data folder of a fuzz target: on the headless back end, a new folder under /tmp named
// after `stem`, made the layer's data folder at the first call and removed when the process ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/backend.h"
#include "platform/files.h"

inline const std::string& FuzzDataFolder(const char* stem) {
  static const std::string folder = [stem] {
    plat::UseBackend(plat::BackendKind::kHeadless);
    std::string pattern = std::string("/tmp/") + stem + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    plat::SetDataFolder(pattern);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(plat::DataFolder(), ec);
    });
    return pattern;
  }();
  return folder;
}
