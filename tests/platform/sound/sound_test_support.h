// Test support for the sound tests: a fresh headless layer with a private data folder, WAV files
// written into it, and levels measured from the mixed output.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/cdaudio.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "tools/wav/wav_writer.h"

namespace sound_test {

class HeadlessSound : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::UseBackend(plat::BackendKind::kHeadless);
    plat::headless::Reset();
    plat::headless::ResetSound();
    char pattern[] = "/tmp/gorsin-sound-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    folder_ = made;
    plat::SetDataFolder(folder_);
  }
  void TearDown() override {
    plat::headless::ResetSound();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  // Writes a file below the data folder (folders on the way are made).
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string relative = name;
    for (char& c : relative)
      if (c == '\\') c = '/';
    std::filesystem::path path = std::filesystem::path(folder_) / relative;
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(plat::WriteWholeFile(name, bytes.data(), bytes.size())) << name;
  }
  void WriteWav(const std::string& name, const wav_writer::WavSpec& spec) {
    Write(name, wav_writer::WriteWav(spec).bytes);
  }
  // Moves the virtual clock on and returns what was mixed meanwhile.
  std::vector<int16_t> Listen(uint32_t ms) {
    plat::headless::CaptureSoundOutput(true);
    plat::headless::TakeSoundOutput();
    plat::headless::AdvanceClock(ms);
    return plat::headless::TakeSoundOutput();
  }
  std::string folder_;
};

// Root mean square of one side (0 left, 1 right) of interleaved stereo output, skipping the first
// `skipFrames` frames.
inline double Rms(const std::vector<int16_t>& out, int side, size_t skipFrames = 0) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = 2 * skipFrames + side; i < out.size(); i += 2, ++n) sum += double(out[i]) * out[i];
  return n ? std::sqrt(sum / n) : 0.0;
}

inline bool AllZero(const std::vector<int16_t>& out) {
  for (int16_t s : out)
    if (s != 0) return false;
  return true;
}

// The level of a sine of `amplitude` (fraction of full scale) in 16-bit samples.
inline double SineRms(double amplitude) { return amplitude * 32767.0 / std::sqrt(2.0); }

}  // namespace sound_test
