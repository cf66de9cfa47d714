// The CD player: no disc without a track folder; with one, tracks with their lengths, ranges played
// through the mixer and the end of a range on the virtual clock.
#include "tests/platform/sound/sound_test_support.h"

namespace {

using sound_test::AllZero;

class CdPlayerTest : public sound_test::HeadlessSound {
 protected:
  // A track of `ms` milliseconds of one constant 8-bit level at 8000 Hz (mono).
  void Track(int n, uint32_t ms, uint8_t level, const char* folder = "cdaudio") {
    wav_writer::WavSpec spec;
    spec.bitsPerSample = 8;
    spec.sampleRate = 8000;
    spec.samples = wav_writer::Constant(1, 8, level, 8000 * ms / 1000);
    char name[64];
    std::snprintf(name, sizeof name, "%s/track%02d.wav", folder, n);
    WriteWav(name, spec);
  }
  plat::CdMode Mode(plat::CdDevice d) {
    plat::CdMode mode = plat::CdMode::kPlaying;
    EXPECT_TRUE(plat::GetCdMode(d, &mode));
    return mode;
  }
};

TEST_F(CdPlayerTest, NoFolderMeansNoDisc) {
  EXPECT_EQ(plat::OpenCdDevice(), 0u);
  // A folder without track02 is no disc either.
  Track(3, 100, 0x90);
  EXPECT_EQ(plat::OpenCdDevice(), 0u);
  EXPECT_EQ(plat::CdTrackCount(1), -1);
  plat::CdMode mode;
  EXPECT_FALSE(plat::GetCdMode(1, &mode));
}

TEST_F(CdPlayerTest, ABadTrackFileIsSkippedAndTheRestOfTheDiscPlays) {
  Track(2, 400, 0x90);
  Write("cdaudio/track03.wav", {'R', 'I', 'F', 'F', 0, 0});
  Track(4, 400, 0xA0);
  Write("cdaudio/track05.flac", {'f', 'L', 'a', 'C', 0, 0, 0, 34, 1, 2});
  Track(6, 400, 0xB0);
  plat::CdDevice d = plat::OpenCdDevice();
  ASSERT_NE(d, 0u);
  // Tracks 3 and 5 keep their places, so the later tracks keep their numbers; they have no length
  // and play nothing.
  EXPECT_EQ(plat::CdTrackCount(d), 6);
  for (uint32_t bad : {3u, 5u}) {
    SCOPED_TRACE(bad);
    plat::CdLength length;
    ASSERT_TRUE(plat::CdTrackLength(d, bad, &length));
    EXPECT_EQ(length.minute + length.second + length.frame, 0u);
    EXPECT_TRUE(plat::PlayCd(d, {bad, 0, 0, 0}, {bad, 0, 0, 0}));
    EXPECT_EQ(Mode(d), plat::CdMode::kStopped);
    EXPECT_TRUE(AllZero(Listen(10)));
  }
  ASSERT_TRUE(plat::PlayCd(d, {4, 0, 0, 0}, {4, 0, 0, 15}));
  EXPECT_EQ(Listen(10).front(), (0xA0 - 128) * 256);
  ASSERT_TRUE(plat::PlayCd(d, {6, 0, 0, 0}, {6, 0, 0, 15}));
  EXPECT_EQ(Listen(10).front(), (0xB0 - 128) * 256);
}

TEST_F(CdPlayerTest, TracksAndTheirLengths) {
  // Names are matched without regard to case; a gap ends the disc.
  Track(2, 1500, 0x90, "CDAudio");
  Write("CDAudio/TRACK03.WAV", wav_writer::WriteWav(wav_writer::ToneSpec(61000, 8000)).bytes);
  Track(4, 40, 0xA0, "CDAudio");
  Track(6, 40, 0xB0, "CDAudio");
  plat::CdDevice d = plat::OpenCdDevice();
  ASSERT_NE(d, 0u);
  EXPECT_EQ(plat::OpenCdDevice(), 0u);  // one at a time
  EXPECT_EQ(plat::CdTrackCount(d), 4);
  struct Case {
    uint32_t track, minute, second, frame;
  } cases[] = {
      {1, 0, 0, 0},   // the data track
      {2, 0, 1, 37},  // 1.5 s = 112.5 frames of 1/75 s
      {3, 1, 1, 0},
      {4, 0, 0, 3},  // 40 ms
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.track);
    plat::CdLength length;
    ASSERT_TRUE(plat::CdTrackLength(d, c.track, &length));
    EXPECT_EQ(length.minute, c.minute);
    EXPECT_EQ(length.second, c.second);
    EXPECT_EQ(length.frame, c.frame);
  }
  plat::CdLength length;
  EXPECT_FALSE(plat::CdTrackLength(d, 0, &length));
  EXPECT_FALSE(plat::CdTrackLength(d, 5, &length));
  EXPECT_TRUE(plat::CloseCdDevice(d));
  EXPECT_FALSE(plat::CloseCdDevice(d));
  EXPECT_EQ(plat::CdTrackCount(d), -1);
}

TEST_F(CdPlayerTest, PlaysARangeThroughTheMixerUntilItsEnd) {
  Track(2, 400, 0x90);
  Track(3, 400, 0xA0);
  plat::CdDevice d = plat::OpenCdDevice();
  ASSERT_NE(d, 0u);
  EXPECT_EQ(Mode(d), plat::CdMode::kStopped);
  // Track 3 from 0:00:00 to 0:00:15 (200 ms).
  ASSERT_TRUE(plat::PlayCd(d, {3, 0, 0, 0}, {3, 0, 0, 15}));
  EXPECT_EQ(Mode(d), plat::CdMode::kPlaying);
  std::vector<int16_t> out = Listen(100);
  EXPECT_EQ(out.front(), (0xA0 - 128) * 256);
  EXPECT_EQ(out.back(), (0xA0 - 128) * 256);
  plat::headless::AdvanceClock(99);
  EXPECT_EQ(Mode(d), plat::CdMode::kPlaying);
  plat::headless::AdvanceClock(1);
  EXPECT_EQ(Mode(d), plat::CdMode::kStopped);
  EXPECT_TRUE(AllZero(Listen(50)));
  // A new range replaces the old one; stopping silences it.
  ASSERT_TRUE(plat::PlayCd(d, {2, 0, 0, 0}, {2, 0, 0, 30}));
  EXPECT_EQ(Listen(10).front(), (0x90 - 128) * 256);
  ASSERT_TRUE(plat::StopCd(d));
  EXPECT_EQ(Mode(d), plat::CdMode::kStopped);
  EXPECT_TRUE(AllZero(Listen(10)));
  // Closing while playing leaves nothing sounding.
  ASSERT_TRUE(plat::PlayCd(d, {2, 0, 0, 0}, {2, 0, 0, 30}));
  ASSERT_TRUE(plat::CloseCdDevice(d));
  EXPECT_TRUE(AllZero(Listen(10)));
}

TEST_F(CdPlayerTest, RefusesRangesOutsideOneAudioTrack) {
  Track(2, 400, 0x90);
  Track(3, 400, 0xA0);
  plat::CdDevice d = plat::OpenCdDevice();
  ASSERT_NE(d, 0u);
  struct Case {
    const char* name;
    plat::CdPosition from, to;
  } cases[] = {
      {"data track", {1, 0, 0, 0}, {1, 0, 0, 0}},    {"two tracks", {2, 0, 0, 0}, {3, 0, 0, 10}},
      {"past the end", {2, 0, 0, 0}, {2, 0, 0, 31}}, {"backwards", {2, 0, 0, 10}, {2, 0, 0, 5}},
      {"no such track", {4, 0, 0, 0}, {4, 0, 0, 1}}, {"frame 75", {2, 0, 0, 75}, {2, 0, 0, 75}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(plat::PlayCd(d, {2, 0, 0, 0}, {2, 0, 0, 30}));
    EXPECT_FALSE(plat::PlayCd(d, c.from, c.to));
    EXPECT_EQ(Mode(d), plat::CdMode::kStopped);
  }
  EXPECT_TRUE(plat::PlayCd(d, {2, 0, 0, 7}, {2, 0, 0, 7}));  // empty: done at once
  EXPECT_EQ(Mode(d), plat::CdMode::kStopped);
}

TEST_F(CdPlayerTest, CommandsCanBeMadeToFailAndVirtualDiscsHoldAnyCount) {
  plat::headless::UseVirtualCdDisc(std::vector<uint32_t>(101, 1000));
  plat::CdDevice d = plat::OpenCdDevice();
  ASSERT_NE(d, 0u);
  EXPECT_EQ(plat::CdTrackCount(d), 101);
  ASSERT_TRUE(plat::PlayCd(d, {101, 0, 0, 0}, {101, 0, 1, 0}));
  plat::headless::AdvanceClock(999);
  EXPECT_EQ(Mode(d), plat::CdMode::kPlaying);
  plat::headless::AdvanceClock(1);
  EXPECT_EQ(Mode(d), plat::CdMode::kStopped);
  plat::headless::FailCdCommand(2);
  EXPECT_EQ(plat::CdTrackCount(d), 101);
  EXPECT_EQ(plat::CdTrackCount(d), -1);
  EXPECT_EQ(plat::CdTrackCount(d), 101);
}

}  // namespace
