// Test support for the sound tests: a fresh headless layer with a private data folder, WAV files
// written into it, and levels measured from the mixed output.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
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
  // Writes a 16-bit stereo 44100 Hz WAV file of `frames` frames under the data folder: its first
  // second (or all of it) at `level`, the rest of its data zero and, on disk, a hole, so that a
  // long track costs nothing to make. Gives its path.
  std::string WriteLongWav(const std::string& name, uint64_t frames, int16_t level) {
    constexpr uint32_t kRate = 44100;
    wav_writer::WavSpec spec;
    spec.channels = 2;
    spec.sampleRate = kRate;
    spec.samples = wav_writer::Constant(2, 16, level, static_cast<uint32_t>(std::min<uint64_t>(frames, kRate)));
    std::vector<uint8_t> bytes = wav_writer::WriteWav(spec).bytes;
    // The writer's header: the RIFF size at 4, the data chunk's size at 40, the data from 44 on.
    const uint64_t data = frames * 4;
    auto poke32 = [&](size_t at, uint64_t v) {
      for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    poke32(4, 36 + data);
    poke32(40, data);
    Write(name, bytes);
    std::string path;
    EXPECT_TRUE(plat::ResolveFile(name, &path));
    std::filesystem::resize_file(path, 44 + data);
    return path;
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
