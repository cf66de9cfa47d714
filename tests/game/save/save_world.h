// Test support for the saves: a private data folder on the headless back end and the saved
// records back to zero, with a snapshot of them to show that a refused load changed nothing.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace save_tests {

// Every record a save writes or reads, as bytes.
std::vector<uint8_t> SnapshotRecords();
void ResetRecords();

class SaveTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;
  void Write(const std::string& name, const std::vector<uint8_t>& bytes);
  void WriteText(const std::string& name, const std::string& text);
  std::vector<uint8_t> Read(const std::string& relative_path) const;  // a real path below the folder
  bool Exists(const std::string& relative_path) const;

 protected:
  std::string folder_;
};

}  // namespace save_tests
