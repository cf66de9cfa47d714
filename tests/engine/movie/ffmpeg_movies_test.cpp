// Movies made by the ffmpeg program, as a video tool of any time would make them: Cinepak,
// Microsoft Video 1 and uncompressed DIB pictures, with PCM or Microsoft ADPCM sound, played by
// the movie player. Eight frames of 64 x 48 at 10 a second, one colour each, and 0.8 s of a tone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>

#include "engine/sound/sound_channels.h"
#include "engine/startup/debug_output.h"
#include "movie_world.h"
#include "platform/backend.h"
#include "platform/movie.h"

namespace {

using avi_writer::Rgb;

const Rgb kColours[] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},     {255, 255, 0},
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
        for (int i = 0; i < 64 * 48; ++i)
          out << static_cast<char>(c.r) << static_cast<char>(c.g) << static_cast<char>(c.b);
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
    if (k < std::size(kColours) && w.presented > presentedBefore_ &&
        Near(w.centre, Rgb565(kColours[k]), video().tolerance))
      ++k;
  }
  EXPECT_EQ(k, std::size(kColours)) << "colours seen in order";
  // The sound went out through the wave-out device, all of it.
  const auto records = plat::headless::WaveOutRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(records[0].started);
  EXPECT_GT(records[0].bytesQueued, 0u);
  EXPECT_EQ(records[0].bytesPlayed, records[0].bytesQueued);
}

// Damaged copies of an ffmpeg movie (uncompressed pictures, PCM sound) that the movie reader
// cannot open: each is skipped as a missing movie is. The call returns with nothing drawn and
// both counts 0, in no time, with the sound device there again and "Load Avi File Error!" and the
// path in the debug log.
class DamagedFfmpegMovieTest : public MovieWorld {};

// The offset of the first `tag` (a chunk or list type) at or after `from`.
size_t Find(const std::vector<uint8_t>& bytes, const char* tag, size_t from = 0) {
  for (size_t i = from; i + 4 <= bytes.size(); ++i) {
    if (std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(i))) return i;
  }
  return std::string::npos;
}

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) bytes[at + static_cast<size_t>(k)] = static_cast<uint8_t>(v >> (8 * k));
}

TEST_F(DamagedFfmpegMovieTest, AMovieTheReaderRefusesIsSkipped) {
  std::system(("mkdir -p " + folder_ + "/AVI").c_str());
  const std::string made = folder_ + "/made.avi";
  const std::string command = std::string(FFMPEG_PROGRAM) +
                              " -v error -y -f lavfi -i color=c=red:s=64x48:r=10:d=0.8 -f lavfi -i "
                              "sine=frequency=440:sample_rate=22050:duration=0.8 -c:v rawvideo -pix_fmt bgr24 -c:a "
                              "pcm_s16le -shortest " +
                              made;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(made, std::ios::binary);
  const std::vector<uint8_t> good{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const size_t strh = Find(good, "strh");
  ASSERT_NE(strh, std::string::npos);
  ASSERT_NE(Find(good, "movi"), std::string::npos);
  // The stream header's data: type, handler, flags, priority and language, initial frames, then
  // scale (+ 20) and rate (+ 24).
  const size_t data = strh + 8;
  struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> apply;
  };
  const Damage damages[] = {
      {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
      {"the RIFF header alone", [](std::vector<uint8_t>& b) { b.resize(12); }},
      {"not RIFF", [](std::vector<uint8_t>& b) { b[3] = 'X'; }},
      {"not an AVI form", [](std::vector<uint8_t>& b) { b[11] = 'X'; }},
      {"cut inside the first stream header", [&](std::vector<uint8_t>& b) { b.resize(data + 22); }},
      {"a picture stream without scale", [&](std::vector<uint8_t>& b) { PutU32(b, data + 20, 0); }},
      {"a picture stream without rate", [&](std::vector<uint8_t>& b) { PutU32(b, data + 24, 0); }},
      {"the header list longer than the file", [](std::vector<uint8_t>& b) { PutU32(b, 16, 0x7FFFFFF0); }},
  };
  gDebugOutput.SetOutput(true, false);
  for (const Damage& d : damages) {
    std::vector<uint8_t> bytes = good;
    d.apply(bytes);
    PutBytes("AVI/LOGO.AVI", bytes);
    plat::Movie* opened = plat::OpenMovie("AVI\\LOGO.AVI");
    plat::CloseMovie(opened);
    ASSERT_EQ(opened, nullptr) << d.what << ": the reader takes it";
    const plat::SoundDevice before = lpDS;
    const uint64_t presented = plat::headless::PresentedFrameCount();
    const uint64_t time = plat::headless::ElapsedVirtualTime();
    int32_t shown = 7, total = 7;
    fnPlayMovieFile("AVI\\LOGO.AVI", 0, 0, 800, 600, &shown, &total, 1);
    EXPECT_EQ(shown, 0) << d.what;
    EXPECT_EQ(total, 0) << d.what;
    EXPECT_EQ(plat::headless::PresentedFrameCount(), presented) << d.what;
    EXPECT_EQ(plat::headless::ElapsedVirtualTime(), time) << d.what;
    EXPECT_EQ(plat::headless::SoundDeviceCount(), 1) << d.what;
    EXPECT_NE(lpDS, before) << d.what;
    EXPECT_EQ(std::string(gDebugOutput.RecentLine(0)),
              std::string("Load Avi File Error! AVI\\LOGO.AVI: skipped") + kFromProgram)
        << d.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Codecs, FfmpegMovieTest, ::testing::Combine(::testing::Range(0, 3), ::testing::Range(0, 2)),
                         [](const auto& info) {
                           return std::string(kVideo[std::get<0>(info.param)].name) + "_" +
                                  kAudio[std::get<1>(info.param)];
                         });

}  // namespace
