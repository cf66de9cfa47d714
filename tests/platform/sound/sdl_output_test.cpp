// The sdl back end's sound output, on SDL's dummy audio driver: a sound plays in real time and
// ends, and devices come and go.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "platform/backend.h"
#include "platform/sound.h"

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

}  // namespace
