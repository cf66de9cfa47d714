// Test support for the image readers: a private data folder for the test's files, animation
// frames made from simple patterns, and comparing a decoded frame with the frame written.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/common/agf.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tools/image/agf_writer.h"

namespace test_images {

// Makes a fresh data folder for the test and the headless back end (message boxes are recorded).
class DataFolder {
 public:
  DataFolder() {
    plat::UseBackend(plat::BackendKind::kHeadless);
    plat::headless::Reset();
    char pattern[] = "/tmp/gorsin-image-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    path_ = made ? made : "/tmp";
    plat::SetDataFolder(path_);
  }
  ~DataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(plat::WriteWholeFile(name, bytes.data(), bytes.size())) << name;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Frame `i` of a test animation: every pixel different, alphas 0..31 in runs of a few pixels.
inline image_writers::AgfFrame PatternFrame(int i, uint16_t w, uint16_t h) {
  return image_writers::MakeFrame(
      w, h, [i](int x, int y) { return (i * 977 + x * 31 + y * 2053 + 1) & 0xFFFF; },
      [i](int x, int y) { return ((x / 2 + y + i) % 5 == 0) ? 0 : (x * 7 + y * 3 + i) % 32; });
}
inline std::vector<image_writers::AgfFrame> PatternFrames(int count, uint16_t w, uint16_t h) {
  std::vector<image_writers::AgfFrame> frames;
  for (int i = 0; i < count; ++i) frames.push_back(PatternFrame(i, w, h));
  return frames;
}

// The pixels as an RGB555 screen keeps them.
inline std::vector<uint16_t> To555(const std::vector<uint16_t>& p) {
  std::vector<uint16_t> out;
  for (uint16_t v : p) out.push_back(static_cast<uint16_t>(((v >> 1) & 0x7FE0) | (v & 0x1F)));
  return out;
}

inline ::testing::AssertionResult ShowsFrame(const AgfFrameView& v, const image_writers::AgfFrame& f,
                                             bool converted555 = false) {
  if (v.nWidth != f.width || v.nHeight != f.height) {
    return ::testing::AssertionFailure() << "size " << v.nWidth << "x" << v.nHeight << ", wanted " << f.width << "x"
                                         << f.height;
  }
  if (v.nRunCount != static_cast<int32_t>(f.runs.size()) || v.lpRuns == nullptr || v.lpPixels == nullptr) {
    return ::testing::AssertionFailure() << "run count " << v.nRunCount << ", wanted " << f.runs.size();
  }
  if (std::vector<uint16_t>(v.lpRuns, v.lpRuns + v.nRunCount) != f.runs)
    return ::testing::AssertionFailure() << "runs differ";
  std::vector<uint16_t> want = converted555 ? To555(f.pixels) : f.pixels;
  if (std::vector<uint16_t>(v.lpPixels, v.lpPixels + f.pixels.size()) != want) {
    return ::testing::AssertionFailure() << "pixels differ";
  }
  return ::testing::AssertionSuccess();
}

inline bool IsEmpty(const AgfFrameView& v) {
  return v.nWidth == 0 && v.nHeight == 0 && v.lpRuns == nullptr && v.lpPixels == nullptr && v.nRunCount == 0;
}

}  // namespace test_images
