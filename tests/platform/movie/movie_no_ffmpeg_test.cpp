// The layer on a machine without FFmpeg (the headless fault "ffmpeg-load" has the loader ask for
// libavcodec by a name no library has): a movie still opens, its headers read by the layer itself,
// but no frame decoder opens; a disc's track files keep their places as silent tracks (a WAV
// track's length is read from its header without FFmpeg); and the failed library is named, once
// FFmpeg was first needed. FFmpeg is loaded once a
// process, so this is a program of its own.
#include <algorithm>
#include <string>
#include <vector>

#include "movie_test_support.h"
#include "platform/backend.h"
#include "platform/cdaudio.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "tools/wav/wav_writer.h"

namespace {

using namespace avi_writer;

TEST_F(MovieTest, WithoutFfmpegAMovieShowsNothingAndTheTracksAreSilent) {
  plat::headless::InjectFault(plat::headless::Fault::kFfmpegLoad);
  const Rgb kGreen = {0, 255, 0};
  AviSpec spec;
  spec.streams.push_back(Video(FlatVideo(32, 24, 24, 10, {kGreen, kGreen})));
  plat::Movie* movie = plat::OpenMovie(Put("m.avi", spec));
  ASSERT_TRUE(movie);
  EXPECT_EQ(plat::MovieStreamCount(movie), 1);
  EXPECT_EQ(plat::MediaLibraryFailure(), "") << "not needed yet";
  EXPECT_EQ(plat::OpenFrameDecoder(movie, 0), nullptr);
  plat::CloseMovie(movie);
  const std::string failed = plat::MediaLibraryFailure();
  EXPECT_EQ(failed.rfind("libavcodec.so.", 0), 0u) << failed;
  EXPECT_EQ(failed.substr(failed.size() - 7), ".absent") << failed;

  wav_writer::WavSpec track;
  track.bitsPerSample = 8;
  track.sampleRate = 8000;
  track.samples = wav_writer::Constant(1, 8, 0x90, 8000);
  for (const char* name : {"cdaudio/track02.wav", "cdaudio/track03.wav"}) {
    const auto file = wav_writer::WriteWav(track);
    ASSERT_TRUE(plat::MakeFolder("cdaudio"));
    ASSERT_TRUE(plat::WriteWholeFile(name, file.bytes.data(), file.bytes.size()));
  }
  const plat::CdDevice disc = plat::OpenCdDevice();
  ASSERT_NE(disc, 0u);
  EXPECT_EQ(plat::CdTrackCount(disc), 3);
  for (uint32_t n : {2u, 3u}) {
    plat::CdLength length{9, 9, 9};
    ASSERT_TRUE(plat::CdTrackLength(disc, n, &length)) << n;
    EXPECT_EQ(length.minute * 60 * 75 + length.second * 75 + length.frame, 75u) << n;
  }
  // A track plays as silence for its length.
  ASSERT_TRUE(plat::PlayCd(disc, {2, 0, 0, 0}, {2, 0, 1, 0}));
  plat::headless::CaptureSoundOutput(true);
  plat::headless::TakeSoundOutput();
  plat::headless::AdvanceClock(999);
  const std::vector<int16_t> heard = plat::headless::TakeSoundOutput();
  EXPECT_FALSE(heard.empty());
  EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [](int16_t s) { return s == 0; }));
  plat::CdMode mode = plat::CdMode::kStopped;
  ASSERT_TRUE(plat::GetCdMode(disc, &mode));
  EXPECT_EQ(mode, plat::CdMode::kPlaying);
  plat::headless::AdvanceClock(1);
  ASSERT_TRUE(plat::GetCdMode(disc, &mode));
  EXPECT_EQ(mode, plat::CdMode::kStopped);
  EXPECT_TRUE(plat::CloseCdDevice(disc));
  EXPECT_EQ(plat::MediaLibraryFailure(), failed);
}

// Asked for ahead, the missing library fails the same way: named once the thread's load ended,
// and no decoder opens.
TEST_F(MovieTest, WithoutFfmpegAPreparedLoadFailsAsAFirstUseDoes) {
  plat::headless::InjectFault(plat::headless::Fault::kFfmpegLoad);
  AviSpec spec;
  spec.streams.push_back(Video(FlatVideo(32, 24, 24, 10, {{0, 255, 0}, {0, 255, 0}})));
  plat::Movie* movie = plat::OpenMovie(Put("m.avi", spec));
  ASSERT_TRUE(movie);
  plat::PrepareMediaLibraries();
  EXPECT_EQ(plat::OpenFrameDecoder(movie, 0), nullptr);
  plat::CloseMovie(movie);
  const std::string failed = plat::MediaLibraryFailure();
  EXPECT_EQ(failed.rfind("libavcodec.so.", 0), 0u) << failed;
  EXPECT_EQ(failed.substr(failed.size() - 7), ".absent") << failed;
}

}  // namespace
