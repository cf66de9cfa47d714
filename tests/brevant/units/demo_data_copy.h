// A copy of folders of the demo data, as the build wrote them, in a temporary folder of the test's
// own: loading tables logs to gamelog.txt in the data folder and tests write pictures there, and
// the demo folder itself stays as the build wrote it. Removed with the object.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <string>

class DemoDataCopy {
 public:
  DemoDataCopy(const std::string& demoFolder, std::initializer_list<const char*> parts) {
    char pattern[] = "/tmp/gorsin-demo-copy-XXXXXX";
    folder_ = mkdtemp(pattern);
    // A part is a folder below the demo folder ("inf", "movie/slg_movie"), copied whole.
    for (const char* part : parts) {
      const std::filesystem::path target = std::filesystem::path(folder_) / part;
      std::filesystem::create_directories(target.parent_path());
      std::filesystem::copy(demoFolder + "/" + part, target, std::filesystem::copy_options::recursive);
    }
  }
  ~DemoDataCopy() { std::filesystem::remove_all(folder_); }
  DemoDataCopy(const DemoDataCopy&) = delete;
  DemoDataCopy& operator=(const DemoDataCopy&) = delete;
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
};
