// The sdl back end without a sound device (an audio driver that does not exist): no sound device
// can be made, but the disc of track files still opens, counts its tracks and tells their lengths.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/backend.h"
#include "platform/cdaudio.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "tools/wav/wav_writer.h"

namespace {

TEST(SdlSilentCd, TheDiscOpensWithoutASoundDevice) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  plat::UseBackend(plat::BackendKind::kSdl);
  char pattern[] = "/tmp/gorsin-silent-cd-XXXXXX";
  const char* made = mkdtemp(pattern);
  ASSERT_NE(made, nullptr);
  const std::string folder = made;
  std::filesystem::create_directories(folder + "/cdaudio");
  plat::SetDataFolder(folder);
  // Two tracks of 2 s and 1 s at 8000 Hz, 8-bit mono.
  for (int n : {2, 3}) {
    wav_writer::WavSpec spec;
    spec.bitsPerSample = 8;
    spec.sampleRate = 8000;
    spec.samples = wav_writer::Constant(1, 8, 0x90, 8000 * (n == 2 ? 2 : 1));
    const std::string name = "cdaudio\\track0" + std::to_string(n) + ".wav";
    const auto bytes = wav_writer::WriteWav(spec).bytes;
    ASSERT_TRUE(plat::WriteWholeFile(name, bytes.data(), bytes.size()));
  }
  EXPECT_EQ(plat::CreateSoundDevice(), 0u) << "the driver should not exist";
  const plat::CdDevice disc = plat::OpenCdDevice();
  ASSERT_NE(disc, 0u);
  EXPECT_EQ(plat::CdTrackCount(disc), 3);  // the data track and two audio tracks
  plat::CdLength length{};
  ASSERT_TRUE(plat::CdTrackLength(disc, 2, &length));
  EXPECT_EQ(length.minute, 0u);
  EXPECT_EQ(length.second, 2u);
  EXPECT_EQ(length.frame, 0u);
  ASSERT_TRUE(plat::CdTrackLength(disc, 3, &length));
  EXPECT_EQ(length.second, 1u);
  // Playing is accepted (unheard), stopping and closing too.
  EXPECT_TRUE(plat::PlayCd(disc, {2, 0, 0, 0}, {2, 0, 1, 0}));
  EXPECT_TRUE(plat::StopCd(disc));
  EXPECT_TRUE(plat::CloseCdDevice(disc));
  EXPECT_EQ(plat::CdTrackCount(disc), -1);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace
