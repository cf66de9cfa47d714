#include "tests/support/scratch_folder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

namespace test_support {
namespace {

// Every folder still in use, by prefix: the process-long ones and the latest fresh ones, and the
// process that made them (a child forked from it, as a death test's, inherits them, and must not
// remove them when it exits).
struct Folders {
  pid_t owner = getpid();
  std::mutex lock;
  std::map<std::string, std::string> process;
  std::map<std::string, std::string> fresh;
};

Folders& All() {
  static Folders* const folders = [] {
    auto* made = new Folders;
    std::atexit([] {
      Folders& f = All();
      if (getpid() != f.owner) return;
      std::lock_guard<std::mutex> hold(f.lock);
      std::error_code ec;
      for (const auto& [prefix, path] : f.process) std::filesystem::remove_all(path, ec);
      for (const auto& [prefix, path] : f.fresh) std::filesystem::remove_all(path, ec);
    });
    return made;
  }();
  return *folders;
}

std::string MakeFolder(const std::string& prefix) {
  std::string pattern = "/tmp/" + prefix + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror(pattern.c_str());
    std::abort();
  }
  return pattern;
}

}  // namespace

const std::string& ProcessScratchFolder(const std::string& prefix) {
  Folders& f = All();
  std::lock_guard<std::mutex> hold(f.lock);
  auto it = f.process.find(prefix);
  if (it == f.process.end()) it = f.process.emplace(prefix, MakeFolder(prefix)).first;
  return it->second;
}

std::string FreshScratchFolder(const std::string& prefix) {
  Folders& f = All();
  std::lock_guard<std::mutex> hold(f.lock);
  std::string& current = f.fresh[prefix];
  if (!current.empty() && getpid() == f.owner) {
    std::error_code ec;
    std::filesystem::remove_all(current, ec);
  }
  current = MakeFolder(prefix);
  return current;
}

}  // namespace test_support
