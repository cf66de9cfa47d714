// A fresh data folder for each test, removed afterwards, with the files a test writes into it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/files.h"

class InDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "brevant-tables-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    plat::SetDataFolder(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Writes the data file `name` (its folders made first).
  void Put(const std::string& name, const std::string& bytes) {
    std::filesystem::path path = folder_;
    std::string relative = name;
    for (char& c : relative) {
      if (c == '\\') c = '/';
    }
    path /= relative;
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(plat::WriteWholeFile(name, bytes.data(), bytes.size())) << name;
  }

  std::string folder_;
};
