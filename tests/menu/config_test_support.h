// Helpers shared by the menu configuration tests: a temporary data folder and short ways to load
// and show trees.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "menu/property_tree.h"
#include "platform/files.h"
#include "tagged_text_writer.h"

namespace menu_test {

// A fresh data folder for one test, removed afterwards.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "menu-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    plat::SetDataFolder(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void WriteData(const char* name, std::string_view bytes) {
    ASSERT_TRUE(plat::WriteWholeFile(name, bytes.data(), bytes.size())) << name;
  }

  // Writes `bytes` as a file, loads it into a fresh root and gives the root's dump.
  std::string LoadDump(std::string_view bytes) {
    WriteData("test.ini", bytes);
    CPropertyNode root(PropertyNodeType::CONTAINER, "ROOT", 0);
    EXPECT_TRUE(root.LoadFile("test.ini"));
    return tagged_text_writer::DumpContent(root);
  }

  std::string folder_;
};

inline std::string Dump(CPropertyNode& node) { return tagged_text_writer::DumpContent(node); }

inline std::string NameOf(const CPropertyNode& node) {
  char buffer[kPropertyTextSize];
  node.GetName(buffer);
  return buffer;
}

inline std::string StringOf(const CPropertyNode& node) {
  char buffer[kPropertyTextSize] = "";
  node.GetString(buffer);
  return buffer;
}

}  // namespace menu_test
