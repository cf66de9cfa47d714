// CD tracks as rips of a disc come: a WAV, FLAC, Ogg Vorbis or MP3 file made by the ffmpeg
// program, one second long, played through the mixer. Its right side is a 1000 Hz tone throughout;
// its left side is silent for 400 ms, then a 500 Hz tone; both tones at an eighth of full scale.
#include <cstdlib>
#include <ostream>
#include <string>

#include "tests/platform/sound/sound_test_support.h"

namespace {

struct Kind {
  const char* extension;
  const char* codec;  // ffmpeg's encoder
  double tolerance;   // of the level, as a fraction: the lossy codecs come near
};
void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.extension; }
const Kind kKinds[] = {
    {"wav", "pcm_s16le", 0.01},
    {"flac", "flac", 0.01},
    {"ogg", "libvorbis", 0.1},
    {"mp3", "libmp3lame -b:a 192k", 0.1},
};

// Half periods in a run of one side of interleaved stereo: the sign changes.
int SignChanges(const std::vector<int16_t>& out, int side, size_t firstFrame, size_t frames) {
  int changes = 0;
  for (size_t f = firstFrame + 1; f < firstFrame + frames && 2 * f + 1 < out.size(); ++f) {
    if ((out[2 * f + side] >= 0) != (out[2 * (f - 1) + side] >= 0)) ++changes;
  }
  return changes;
}

// Opens the disc, which holds one audio track, track 2, of one second, give or take the frame or
// two of a lossy codec's padding; 0 (a failure) when it does not open.
plat::CdDevice OpenOneSecondDisc() {
  const plat::CdDevice d = plat::OpenCdDevice();
  if (d == 0) {
    ADD_FAILURE() << "the disc does not open";
    return 0;
  }
  EXPECT_EQ(plat::CdTrackCount(d), 2);
  plat::CdLength length;
  EXPECT_TRUE(plat::CdTrackLength(d, 2, &length));
  const int frames = static_cast<int>((length.minute * 60 + length.second) * plat::kCdFramesPerSecond + length.frame);
  EXPECT_NEAR(frames, 75, 2);
  return d;
}

class CdTrackKindTest : public sound_test::HeadlessSound, public ::testing::WithParamInterface<Kind> {
 protected:
  // Makes cdaudio/track02 of the kind (at `rate`) with ffmpeg; false (with the command) when it fails.
  bool Make(int rate, std::string* command) {
    std::filesystem::create_directories(folder_ + "/cdaudio");
    const std::string tone = "sine=frequency=%d:sample_rate=" + std::to_string(rate) + ":duration=1";
    auto sine = [&](int hz) {
      std::string s = tone;
      s.replace(s.find("%d"), 2, std::to_string(hz));
      return s;
    };
    *command = std::string(FFMPEG_PROGRAM) + " -v error -y -f lavfi -i " + sine(500) + " -f lavfi -i " + sine(1000) +
               " -filter_complex \"[0:a]adelay=400,atrim=end=1[l];[l][1:a]join=inputs=2:channel_layout=stereo\" -c:a " +
               GetParam().codec + " " + folder_ + "/cdaudio/track02." + GetParam().extension;
    return std::system(command->c_str()) == 0;
  }
};

TEST_P(CdTrackKindTest, PlaysItsToneOnEachSide) {
  for (int rate : {44100, 22050}) {
    SCOPED_TRACE(rate);
    std::string command;
    ASSERT_TRUE(Make(rate, &command)) << command;
    const plat::CdDevice d = OpenOneSecondDisc();
    ASSERT_NE(d, 0u);
    // From 0:00:15 to 0:00:60: 600 ms from 200 ms on.
    ASSERT_TRUE(plat::PlayCd(d, {2, 0, 0, 15}, {2, 0, 0, 60}));
    std::vector<int16_t> out = Listen(600);
    // Output at 44100 frames a second. The left side is silent up to 200 ms into the range, then
    // from 250 ms on (past a lossy codec's smearing of the onset) 150 periods in 300 ms; the right
    // side 300 periods in those 300 ms. Each tone at the level of a sine of an eighth of full scale.
    auto frame = [](int ms) { return static_cast<size_t>(plat::kSoundOutputRate) * ms / 1000; };
    const double level = sound_test::SineRms(1.0 / 8);
    std::vector<int16_t> before(out.begin(), out.begin() + 2 * frame(180));
    EXPECT_LT(sound_test::Rms(before, 0), level * 0.02);
    EXPECT_NEAR(sound_test::Rms(before, 1), level, level * GetParam().tolerance);
    std::vector<int16_t> after(out.begin() + 2 * frame(250), out.begin() + 2 * frame(550));
    EXPECT_NEAR(SignChanges(after, 0, 0, frame(300)), 300, 4);
    EXPECT_NEAR(SignChanges(after, 1, 0, frame(300)), 600, 4);
    EXPECT_NEAR(sound_test::Rms(after, 0), level, level * GetParam().tolerance);
    EXPECT_NEAR(sound_test::Rms(after, 1), level, level * GetParam().tolerance);
    // The range ends where it was asked to.
    EXPECT_TRUE(sound_test::AllZero(Listen(20)));
    ASSERT_TRUE(plat::CloseCdDevice(d));
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CdTrackKindTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.extension); });

// Under one track number the first kind found in the order WAV, FLAC, Ogg Vorbis, MP3 is the
// track: with two files of track 2, the earlier kind's (one second of a 500 Hz tone) is what the
// disc's length and the player's output say, never the later kind's (two seconds of 1000 Hz).
class CdTrackKindOrderTest : public sound_test::HeadlessSound {};

TEST_F(CdTrackKindOrderTest, TheEarlierKindOfATrackIsTheOnePlayed) {
  struct Case {
    Kind first;
    Kind second;
  };
  const Case cases[] = {
      {kKinds[0], kKinds[1]},
      {kKinds[1], kKinds[2]},
      {kKinds[2], kKinds[3]},
      {kKinds[0], kKinds[3]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first.extension) + " and " + c.second.extension);
    const std::string folder = folder_ + "/cdaudio";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto make = [&folder](const Kind& kind, int hz, int seconds) {
      const std::string command = std::string(FFMPEG_PROGRAM) +
                                  " -v error -y -f lavfi -i sine=frequency=" + std::to_string(hz) +
                                  ":sample_rate=44100:duration=" + std::to_string(seconds) + " -c:a " + kind.codec +
                                  " " + folder + "/track02." + kind.extension;
      return std::system(command.c_str()) == 0;
    };
    ASSERT_TRUE(make(c.second, 1000, 2));
    ASSERT_TRUE(make(c.first, 500, 1));
    const plat::CdDevice d = OpenOneSecondDisc();
    ASSERT_NE(d, 0u);
    // From 0:00:15 to 0:00:60: 300 ms from 250 ms on hold 150 periods of 500 Hz, on both sides.
    ASSERT_TRUE(plat::PlayCd(d, {2, 0, 0, 15}, {2, 0, 0, 60}));
    const std::vector<int16_t> out = Listen(600);
    const size_t from = static_cast<size_t>(plat::kSoundOutputRate) * 50 / 1000;
    const size_t count = static_cast<size_t>(plat::kSoundOutputRate) * 300 / 1000;
    EXPECT_NEAR(SignChanges(out, 0, from, count), 300, 4);
    EXPECT_NEAR(SignChanges(out, 1, from, count), 300, 4);
    ASSERT_TRUE(plat::CloseCdDevice(d));
  }
}

}  // namespace
