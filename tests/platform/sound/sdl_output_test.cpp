// The sdl back end's sound output, on SDL's dummy audio driver: a sound plays in real time and
// ends, devices come and go, and a CD track streams, decoded by the audio thread's pull.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/backend.h"
#include "platform/cdaudio.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "tools/wav/wav_writer.h"

namespace {

TEST(SdlSoundOutput, PlaysThroughTheDummyDriver) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  plat::UseBackend(plat::BackendKind::kSdl);
  for (int round = 0; round < 3; ++round) {
    plat::SoundDevice device = plat::CreateSoundDevice();
    ASSERT_NE(device, 0u) << "no sound device on the dummy driver";
    plat::SoundBuffer b = plat::CreateSoundBuffer(device, {2, 22050, 16}, 22050 / 10 * 4);  // 100 ms
    ASSERT_NE(b, 0u);
    ASSERT_EQ(plat::PlaySoundBuffer(b, false), plat::SoundPlayResult::kPlaying);
    // The dummy driver pulls in real time: the sound must end within a few seconds.
    bool moved = false;
    auto start = std::chrono::steady_clock::now();
    while (plat::GetSoundStatus(b).playing && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
      if (plat::SoundPosition(b) > 0) moved = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(plat::GetSoundStatus(b).playing);
    EXPECT_TRUE(moved || round > 0);
    plat::ReleaseSoundDevice(device);
    EXPECT_FALSE(plat::SoundDeviceExists(device));
  }
}

TEST(SdlSoundOutput, ACdTrackStreamsInRealTime) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  plat::UseBackend(plat::BackendKind::kSdl);
  char pattern[] = "/tmp/gorsin-sdl-cd-XXXXXX";
  const char* made = mkdtemp(pattern);
  ASSERT_NE(made, nullptr);
  const std::string folder = made;
  std::filesystem::create_directories(folder + "/cdaudio");
  plat::SetDataFolder(folder);
  // 400 ms of a tone, 44100 Hz stereo.
  wav_writer::WavSpec spec;
  spec.channels = 2;
  spec.sampleRate = 44100;
  spec.samples = wav_writer::Tone(2, 16, 44100, 441, 0.25, 44100 * 2 / 5);
  const auto bytes = wav_writer::WriteWav(spec).bytes;
  ASSERT_TRUE(plat::WriteWholeFile("cdaudio\\track02.wav", bytes.data(), bytes.size()));
  const plat::CdDevice disc = plat::OpenCdDevice();
  ASSERT_NE(disc, 0u);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(plat::PlayCd(disc, {2, 0, 0, 0}, {2, 0, 0, 30}));
    plat::CdMode mode = plat::CdMode::kPlaying;
    while (mode == plat::CdMode::kPlaying && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
      ASSERT_TRUE(plat::GetCdMode(disc, &mode));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Played at the output's pace: no sooner than its 400 ms (less a callback's 23 ms), and ended.
    EXPECT_EQ(mode, plat::CdMode::kStopped);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(370));
  }
  EXPECT_TRUE(plat::CloseCdDevice(disc));
  std::filesystem::remove_all(folder);
}

}  // namespace
