// Movies made by the ffmpeg program, as a video tool of any time would make them: Cinepak,
// Microsoft Video 1 and uncompressed DIB pictures, with PCM or Microsoft ADPCM sound, played by
// the movie player. Eight frames of 64 x 48 at 10 a second, one colour each, and 0.8 s of a tone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <tuple>

#include "movie_world.h"
#include "platform/backend.h"
#include "platform/movie.h"

namespace {

using avi_writer::Rgb;

const Rgb kColours[] = {{255, 0, 0}, {0, 255, 0},   {0, 0, 255},     {255, 255, 0},
                        {0, 255, 255}, {255, 0, 255}, {255, 255, 255}, {128, 64, 32}};

struct VideoCodec {
  const char* name;
  const char* options;  // ffmpeg's encoder and pixel format
  int tolerance;        // in 5-bit steps: the lossy codecs come near
};
const VideoCodec kVideo[] = {
    {"cinepak", "-c:v cinepak -pix_fmt rgb24", 3},
    {"msvideo1", "-c:v msvideo1 -pix_fmt rgb555le", 1},
    {"dib", "-c:v rawvideo -pix_fmt bgr24", 0},
};
const char* const kAudio[] = {"pcm_s16le", "adpcm_ms"};

bool Near(uint16_t a, uint16_t b, int tolerance) {
  return std::abs((a >> 11) - (b >> 11)) <= tolerance && std::abs(((a >> 5) & 63) - ((b >> 5) & 63)) <= 2 * tolerance &&
         std::abs((a & 31) - (b & 31)) <= tolerance;
}

class FfmpegMovieTest : public MovieWorld, public ::testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  const VideoCodec& video() const { return kVideo[std::get<0>(GetParam())]; }
  const char* audio() const { return kAudio[std::get<1>(GetParam())]; }

  // Makes AVI\LOGO.AVI with ffmpeg; false (with the command) when ffmpeg fails.
  bool Make(std::string* command) {
    const std::string frames = folder_ + "/frames.rgb";
    {
      std::ofstream out(frames, std::ios::binary);
      for (const Rgb& c : kColours) {
        for (int i = 0; i < 64 * 48; ++i) out << static_cast<char>(c.r) << static_cast<char>(c.g) << static_cast<char>(c.b);
      }
    }
    std::system(("mkdir -p " + folder_ + "/AVI").c_str());
    *command = std::string(FFMPEG_PROGRAM) + " -v error -y -f rawvideo -pix_fmt rgb24 -s 64x48 -r 10 -i " + frames +
               " -f lavfi -i sine=frequency=440:sample_rate=22050:duration=0.8 " + video().options + " -c:a " +
               audio() + " -shortest " + folder_ + "/AVI/LOGO.AVI";
    return std::system(command->c_str()) == 0;
  }
};

TEST_P(FfmpegMovieTest, PlaysItsPicturesInOrderWithItsSound) {
  std::string command;
  ASSERT_TRUE(Make(&command)) << command;
  int32_t shown = -1, total = -1;
  fnPlayMovieFile("AVI\\LOGO.AVI", 0, 0, 800, 600, &shown, &total, 0);
  EXPECT_EQ(total, 8);
  EXPECT_GT(shown, 0);
  // Every colour came over the whole screen, in order.
  size_t k = 0;
  for (const Watch& w : gWatches) {
    if (k < std::size(kColours) && w.presented > presentedBefore_ && Near(w.centre, Rgb565(kColours[k]), video().tolerance)) ++k;
  }
  EXPECT_EQ(k, std::size(kColours)) << "colours seen in order";
  // The sound went out through the wave-out device, all of it.
  const auto records = plat::headless::WaveOutRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(records[0].started);
  EXPECT_GT(records[0].bytesQueued, 0u);
  EXPECT_EQ(records[0].bytesPlayed, records[0].bytesQueued);
}

INSTANTIATE_TEST_SUITE_P(Codecs, FfmpegMovieTest, ::testing::Combine(::testing::Range(0, 3), ::testing::Range(0, 2)),
                         [](const auto& info) {
                           return std::string(kVideo[std::get<0>(info.param)].name) + "_" +
                                  kAudio[std::get<1>(info.param)];
                         });

}  // namespace
