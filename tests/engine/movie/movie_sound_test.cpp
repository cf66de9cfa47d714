// The movie's sound: the program's sound device is away while a movie plays and back afterwards,
// and a sound longer than the wave-out queue plays to its end.
#include "engine/common/wave_out.h"
#include "engine/common/wave_out_close.h"
#include "engine/shell/app_shell.h"
#include "engine/sound/sound_channels.h"
#include "movie_world.h"
#include "platform/backend.h"
#include "platform/movie.h"
#include "platform/sound.h"
#include "tools/wav/wav_writer.h"

namespace {

using namespace avi_writer;

TEST_F(MovieWorld, TheSoundDeviceIsReleasedForTheMovieAndCreatedAgain) {
  PutBytes("wav/ding.wav", wav_writer::WriteWav(wav_writer::ToneSpec(100)).bytes);
  AviSpec spec;
  spec.streams.push_back(Video(FlatVideo(16, 16, 24, 10, std::vector<Rgb>(5, Rgb{9, 9, 9}))));
  spec.streams.push_back(Audio(ConstantPcm(8000, 8, 500, 0x90)));
  Put("m.avi", spec);
  ASSERT_EQ(plat::headless::SoundDeviceCount(), 1);
  const plat::SoundDevice before = lpDS;
  int32_t shown = 0, total = 0;
  fnPlayAvi("m.avi", 0, 0, 800, 600, &shown, &total, 0);
  // While the pictures played, the program had no sound device (the movie's sound is its own).
  int watched = 0;
  for (const Watch& w : gWatches) {
    if (w.presented > presentedBefore_ && w.time < plat::headless::ElapsedVirtualTime() - 5) {
      EXPECT_EQ(w.soundDevices, 0) << w.time;
      ++watched;
    }
  }
  EXPECT_GT(watched, 50);
  EXPECT_EQ(plat::headless::SoundDeviceCount(), 1);
  EXPECT_NE(lpDS, 0u);
  EXPECT_NE(lpDS, before);
  EXPECT_EQ(bSoundReady, 1);
  EXPECT_EQ(fnPlayWav("wav\\ding.wav", 0, 0, nullptr), 0);
}

TEST_F(MovieWorld, ASoundLongerThanTheQueuePlaysToItsEnd) {
  // 15 s of 16-bit sound at 22050 Hz: 661500 bytes, more than the queue's buffers hold at once.
  constexpr uint32_t kSeconds = 15;
  AudioSpec audio = ConstantPcm(22050, 16, kSeconds * 1000, 3000);
  // The last second at another level, to hear that the end was played.
  for (size_t i = audio.data.size() - 2 * 22050; i < audio.data.size(); i += 2) {
    audio.data[i] = static_cast<uint8_t>(9000 & 0xFF);
    audio.data[i + 1] = static_cast<uint8_t>(9000 >> 8);
  }
  ASSERT_GT(audio.data.size(), static_cast<size_t>(kWaveOutQueueBuffers) * kWaveOutBufferBytes);
  AviSpec spec;
  spec.streams.push_back(Video(FlatVideo(8, 8, 24, 1, std::vector<Rgb>(kSeconds, Rgb{50, 60, 70}))));
  spec.streams.push_back(Audio(audio));
  Put("long.avi", spec);
  plat::headless::CaptureSoundOutput(true);
  const uint64_t start = plat::headless::ElapsedVirtualTime();
  int32_t shown = 0, total = 0;
  fnPlayAvi("long.avi", 0, 0, 8, 8, &shown, &total, 0);
  auto records = plat::headless::WaveOutRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].bytesQueued, audio.data.size());
  EXPECT_EQ(records[0].bytesPlayed, audio.data.size());
  // Never more buffers than the queue holds.
  size_t most = 0;
  for (const Watch& w : gWatches) most = std::max(most, w.waveBuffers);
  EXPECT_GT(most, 0u);
  EXPECT_LE(most, static_cast<size_t>(kWaveOutQueueBuffers));
  // The mixer heard the first level, then the last second's, then silence.
  std::vector<int16_t> out = plat::headless::TakeSoundOutput();
  const uint64_t soundAt = records[0].firstPlayAt - start;
  auto at = [&](double seconds) {
    size_t frame = static_cast<size_t>((soundAt / 1000.0 + seconds) * plat::kSoundOutputRate);
    return frame * 2 < out.size() ? out[frame * 2] : int16_t{-1};
  };
  EXPECT_EQ(at(1.0), 3000);
  EXPECT_EQ(at(13.5), 3000);
  EXPECT_EQ(at(14.5), 9000);
  EXPECT_EQ(at(14.99), 9000);
  EXPECT_EQ(at(15.1), 0);
}

TEST_F(MovieWorld, WaveOutRefusesWhatItCannotPlay) {
  AudioSpec odd = ConstantPcm(8000, 8, 100, 0x80);
  odd.bitsPerSample = 12;  // not a layout the mixer plays
  AviSpec spec;
  spec.streams.push_back(Audio(ConstantPcm(8000, 8, 100, 0x80)));
  spec.streams.push_back(Audio(odd));
  Put("a.avi", spec);
  plat::Movie* m = plat::OpenMovie("a.avi");
  ASSERT_TRUE(m);
  EXPECT_FALSE(fnWaveOutStart(g_hWnd, m, 0, 10, 10));  // an empty range
  EXPECT_EQ(gWaveOut.hWaveOut, 0u);
  EXPECT_FALSE(fnWaveOutOpen(g_hWnd, m, 1));
  EXPECT_FALSE(fnWaveOutOpen(g_hWnd, m, 5));
  plat::headless::InjectFault(plat::headless::Fault::kSoundCreate);
  EXPECT_FALSE(fnWaveOutOpen(g_hWnd, m, 0));  // no sound at all: both tries fail
  plat::headless::ClearFaults();
  plat::headless::InjectFault(plat::headless::Fault::kSoundCreate, 1);
  ASSERT_TRUE(fnWaveOutOpen(g_hWnd, m, 0));  // the second try
  // 800 bytes of sound need two buffers (the fewest there are).
  EXPECT_EQ(gWaveOut.aBuffers.size(), 2u);
  fnWaveOutStop();
  EXPECT_EQ(gWaveOut.hWaveOut, 0u);
  EXPECT_TRUE(gWaveOut.aBuffers.empty());
  plat::CloseMovie(m);
}

}  // namespace
