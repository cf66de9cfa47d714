// Helpers of the codec tests: a fixture that runs each test in a fresh temporary folder (the
// encoder works in the current folder), file reading, and the byte layout of VAN packets built
// by hand.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace codectest {

class InTempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base ? base : "/tmp") + "/codec_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path folder_;
  std::filesystem::path previous_;
};

inline bool Exists(const std::string& name) { return std::filesystem::exists(name); }

inline std::vector<uint8_t> ReadBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteText(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
}

inline uint16_t U16At(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
inline uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t{U16At(b, at)} | uint32_t{U16At(b, at + 2)} << 16;
}

// A parameterised case's description as a test name (letters, digits and underscores).
inline std::string TestName(std::string what) {
  for (char& c : what) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return what;
}

inline std::string PartName(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "tp%06d.vq", n);
  return name;
}

}  // namespace codectest
