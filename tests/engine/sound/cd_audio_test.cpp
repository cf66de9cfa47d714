// CD-audio music: every operation without a disc and with a folder of generated tracks, the music
// numbers, failing commands, too many tracks, and the repeat poll timed by the virtual clock.
#include "engine/sound/cd_audio.h"

#include "engine/shell/app_shell.h"
#include "platform/window.h"
#include "tests/platform/sound/sound_test_support.h"

namespace {

using sound_test::AllZero;

// The level each generated track holds, so the mixed output tells which track plays.
int16_t TrackLevel(int track) { return static_cast<int16_t>((0x80 + 0x10 * (track - 1) - 128) * 256); }

class CdAudioTest : public sound_test::HeadlessSound {
 protected:
  void SetUp() override {
    HeadlessSound::SetUp();
    sCdTrackTable = CdTrackTable{0, 0, kCdNoTrack, 0, {}};
    SoundSettings.bCdMusicOn = 1;
    SoundSettings.nCdMusic = -1;
    SoundSettings.nCdRepeat = 0;
    SoundSettings.nCdTracks = 0;
    TickCounters = {};
  }
  void TearDown() override {
    fnCdClose();
    HeadlessSound::TearDown();
  }
  // Tracks 2..5 of 300, 400, 200 and 200 ms, each one constant level (8-bit mono at 8000 Hz).
  void WriteTracks() {
    const uint32_t ms[] = {300, 400, 200, 200};
    for (int track = 2; track <= 5; ++track) {
      wav_writer::WavSpec spec;
      spec.bitsPerSample = 8;
      spec.sampleRate = 8000;
      spec.samples = wav_writer::Constant(1, 8, 0x80 + 0x10 * (track - 1), 8 * ms[track - 2]);
      WriteWav("cdaudio/track0" + std::to_string(track) + ".wav", spec);
    }
  }
  // The engine's start-up: open, then read the tracks into the settings.
  void StartUp() {
    ASSERT_EQ(fnCdCommand(kCdOpOpen, 0), 0);
    SoundSettings.nCdTracks = fnCdCommand(kCdOpReadTracks, 0);
    ASSERT_EQ(SoundSettings.nCdTracks, 5);
  }
  int16_t Heard() {
    std::vector<int16_t> out = Listen(5);
    return out.empty() ? 0 : out.back();
  }
};

TEST_F(CdAudioTest, WithoutATrackFolderThereIsNoDisc) {
  struct Case {
    int32_t op, arg, result;
  } cases[] = {
      {kCdOpOpen, 0, -1},       {kCdOpReadTracks, 0, -1}, {kCdOpPlayTrack, 1, -1}, {kCdOpReplayIfStopped, 0, 0xFFFF},
      {kCdOpStatus, 0, 0xFFFF}, {kCdOpStop, 0, -1},       {kCdOpIsOpen, 0, -1},    {kCdOpHasTrack, 0, 0xFFFF},
      {kCdOpClose, 0, -1},      {0, 0, 0xFFFF},           {10, 0, 0xFFFF},
  };
  for (const Case& c : cases) EXPECT_EQ(fnCdCommand(c.op, c.arg), c.result) << "op " << c.op;
  fnPlayCdTrack(0, 1);
  EXPECT_EQ(SoundSettings.nCdMusic, -1);
  TickCounters.nTimer3Cd = 100;
  fnPollCdRepeat();
  fnStopCdMusic();
  EXPECT_TRUE(AllZero(Listen(50)));
}

TEST_F(CdAudioTest, OpensAndReadsTheTracksAndTheirLengths) {
  WriteTracks();
  StartUp();
  EXPECT_EQ(fnCdCommand(kCdOpIsOpen, 0), 0);
  EXPECT_EQ(fnCdCommand(kCdOpHasTrack, 0), -1);
  EXPECT_EQ(fnCdCommand(kCdOpOpen, 0), -1);  // already open: a second open fails
  EXPECT_EQ(fnCdCommand(kCdOpIsOpen, 0), 0);
  // Minutes, seconds and frames of 1/75 second; entry i - 1 for track i.
  const CdTrackLength expected[] = {{0, 0, 0}, {0, 0, 22}, {0, 0, 30}, {0, 0, 15}, {0, 0, 15}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(sCdTrackTable.aLengths[i].wMinute, expected[i].wMinute) << i;
    EXPECT_EQ(sCdTrackTable.aLengths[i].wSecond, expected[i].wSecond) << i;
    EXPECT_EQ(sCdTrackTable.aLengths[i].wFrame, expected[i].wFrame) << i;
  }
  EXPECT_EQ(fnCdCommand(kCdOpClose, 0), 0);
  EXPECT_EQ(fnCdCommand(kCdOpIsOpen, 0), -1);
  EXPECT_EQ(fnCdCommand(kCdOpReadTracks, 0), -1);
}

TEST_F(CdAudioTest, PlayStatusStopAndReplay) {
  WriteTracks();
  StartUp();
  // Index 1 plays CD track 2 whole (22 frames, 293 ms).
  ASSERT_EQ(fnCdCommand(kCdOpPlayTrack, 1), 0);
  EXPECT_EQ(sCdTrackTable.wCurrentTrack, 1);
  EXPECT_EQ(fnCdCommand(kCdOpHasTrack, 0), 0);
  EXPECT_EQ(fnCdCommand(kCdOpStatus, 0), -1);
  EXPECT_EQ(Heard(), TrackLevel(2));
  // The same index while it plays: 0 at once, not restarted.
  plat::headless::AdvanceClock(95);
  ASSERT_EQ(fnCdCommand(kCdOpPlayTrack, 1), 0);
  EXPECT_EQ(fnCdCommand(kCdOpReplayIfStopped, 0), -1);  // still playing: nothing
  plat::headless::AdvanceClock(193);                    // 293 ms since the start
  EXPECT_EQ(fnCdCommand(kCdOpStatus, 0), -1);
  plat::headless::AdvanceClock(1);
  EXPECT_EQ(fnCdCommand(kCdOpStatus, 0), 0);
  EXPECT_EQ(fnCdCommand(kCdOpHasTrack, 0), 0);  // the track stays current
  // Stopped with a current track: op 4 plays it again and gives the status it saw.
  EXPECT_EQ(fnCdCommand(kCdOpReplayIfStopped, 0), 0);
  EXPECT_EQ(fnCdCommand(kCdOpStatus, 0), -1);
  EXPECT_EQ(Heard(), TrackLevel(2));
  // Index 4 is CD track 5, the last; index 5 is refused and the device stays open.
  ASSERT_EQ(fnCdCommand(kCdOpPlayTrack, 4), 0);
  EXPECT_EQ(Heard(), TrackLevel(5));
  EXPECT_EQ(fnCdCommand(kCdOpPlayTrack, 5), -1);
  EXPECT_EQ(fnCdCommand(kCdOpPlayTrack, -1), -1);
  EXPECT_EQ(fnCdCommand(kCdOpIsOpen, 0), 0);
  EXPECT_EQ(Heard(), TrackLevel(5));
  EXPECT_EQ(fnCdCommand(kCdOpStop, 0), 0);
  EXPECT_EQ(fnCdCommand(kCdOpHasTrack, 0), -1);
  EXPECT_EQ(fnCdCommand(kCdOpStatus, 0), 0);
  EXPECT_TRUE(AllZero(Listen(20)));
  EXPECT_EQ(fnCdCommand(kCdOpStop, 0), 0);  // nothing current
  EXPECT_EQ(fnCdCommand(kCdOpReplayIfStopped, 0), 0);
  EXPECT_EQ(fnCdCommand(kCdOpStatus, 0), 0);  // no track to play again
}

TEST_F(CdAudioTest, MusicNumbersAreCdTracksPlusTwo) {
  WriteTracks();
  StartUp();
  fnPlayCdTrack(0, 1);
  EXPECT_EQ(SoundSettings.nCdMusic, 0);
  EXPECT_EQ(SoundSettings.nCdRepeat, 1);
  EXPECT_EQ(Heard(), TrackLevel(2));
  fnPlayCdTrack(2, 0);
  EXPECT_EQ(Heard(), TrackLevel(4));
  // n + 1 equal to the number of tracks: op 3 refuses the index and nothing plays.
  fnPlayCdTrack(4, 0);
  EXPECT_EQ(fnCdCommand(kCdOpHasTrack, 0), -1);
  EXPECT_TRUE(AllZero(Listen(20)));
  EXPECT_EQ(fnCdCommand(kCdOpIsOpen, 0), 0);
  // Outside 0..tracks - 1 the music number stays.
  fnPlayCdTrack(1, 1);
  fnPlayCdTrack(5, 0);
  fnPlayCdTrack(-1, 0);
  EXPECT_EQ(SoundSettings.nCdMusic, 1);
  EXPECT_EQ(SoundSettings.nCdRepeat, 1);
  EXPECT_TRUE(AllZero(Listen(20)));  // but the music was stopped
  // With CD music off the number is kept and nothing plays.
  SoundSettings.bCdMusicOn = 0;
  fnPlayCdTrack(3, 1);
  EXPECT_EQ(SoundSettings.nCdMusic, 3);
  EXPECT_TRUE(AllZero(Listen(20)));
  SoundSettings.bCdMusicOn = 1;
  fnPlayCdTrack(1, 0);
  EXPECT_EQ(Heard(), TrackLevel(3));
  fnStopCdMusicAtExit();
  EXPECT_TRUE(AllZero(Listen(20)));
}

class CdRepeatTest : public CdAudioTest {
 protected:
  void SetUp() override {
    CdAudioTest::SetUp();
    ASSERT_TRUE(plat::RegisterWindowClass("CdRepeat", plat::DefaultWindowProc));
    window_ = plat::CreateMainWindow("CdRepeat", "CdRepeat", 0, 0, 800, 600);
    ASSERT_NE(window_, 0u);
    // Timer 3 of the shell: 5 ms ticks counted for the CD poll.
    ASSERT_TRUE(plat::StartTimer(window_, 3, 5,
                                 [](plat::WindowId, uint32_t, uint32_t, uint32_t) { ++TickCounters.nTimer3Cd; }));
  }
  // Runs frame steps (pump, poll) until `untilMs` of virtual time; returns the times at which the
  // device went from stopped to playing.
  std::vector<uint64_t> Restarts(uint64_t untilMs) {
    std::vector<uint64_t> restarts;
    bool stopped = false;
    while (plat::headless::ElapsedVirtualTime() < untilMs) {
      plat::Message m;
      while (plat::PollMessage(&m)) plat::DispatchMessage(m);
      fnPollCdRepeat();
      int32_t status = fnCdStatus();
      if (status == 0) stopped = true;
      if (status == -1 && stopped) {
        restarts.push_back(plat::headless::ElapsedVirtualTime());
        stopped = false;
      }
    }
    return restarts;
  }
  plat::WindowId window_ = 0;
};

TEST_F(CdRepeatTest, ARepeatingTrackRestartsWithinNineteenTicksOfItsEnd) {
  WriteTracks();
  StartUp();
  uint64_t start = plat::headless::ElapsedVirtualTime();
  fnPlayCdTrack(0, 1);
  std::vector<uint64_t> restarts = Restarts(start + 1000);
  // Track 2 lasts 293 ms; each restart comes within 19 ticks of 5 ms after the end before it.
  ASSERT_GE(restarts.size(), 2u);
  EXPECT_GE(restarts[0], start + 293);
  EXPECT_LE(restarts[0], start + 293 + 95 + 5);
  EXPECT_GE(restarts[1], restarts[0] + 293);
  EXPECT_LE(restarts[1], restarts[0] + 293 + 95 + 5);
  EXPECT_EQ(Heard(), TrackLevel(2));
}

TEST_F(CdRepeatTest, ATrackWithoutRepeatPlaysOnce) {
  WriteTracks();
  StartUp();
  fnPlayCdTrack(1, 0);
  EXPECT_TRUE(Restarts(plat::headless::ElapsedVirtualTime() + 1000).empty());
  EXPECT_EQ(fnCdStatus(), 0);
}

TEST_F(CdAudioTest, TracksOfAnyLengthOrThatCannotBePlayedLeaveTheDiscOpen) {
  WriteTracks();
  // CD track 3 becomes thirty minutes of 44100 Hz stereo (past the largest sound buffer), CD track
  // 4 a file of six channels, whose length reads but whose sound the layer does not play.
  WriteLongWav("cdaudio/track03.wav", 30ull * 60 * 44100, 0x1234);
  wav_writer::WavSpec six;
  six.channels = 6;
  six.sampleRate = 8000;
  six.samples = wav_writer::Constant(6, 16, 0x1234, 1600);  // 200 ms
  WriteWav("cdaudio/track04.wav", six);
  StartUp();
  EXPECT_EQ(sCdTrackTable.aLengths[2].wMinute, 30);
  ASSERT_EQ(fnCdCommand(kCdOpPlayTrack, 2), 0);
  EXPECT_EQ(Heard(), 0x1234);
  EXPECT_EQ(fnCdCommand(kCdOpStatus, 0), -1);
  // The track of six channels plays silence for its length and ends as any track does.
  ASSERT_EQ(fnCdCommand(kCdOpPlayTrack, 3), 0);
  EXPECT_TRUE(AllZero(Listen(100)));
  EXPECT_EQ(fnCdCommand(kCdOpStatus, 0), -1);
  plat::headless::AdvanceClock(100);
  EXPECT_EQ(fnCdCommand(kCdOpStatus, 0), 0);
  EXPECT_EQ(fnCdCommand(kCdOpIsOpen, 0), 0);
  ASSERT_EQ(fnCdCommand(kCdOpPlayTrack, 4), 0);
  EXPECT_EQ(Heard(), TrackLevel(5));
}

TEST_F(CdAudioTest, AFailingCommandClosesTheDeviceForTheRun) {
  WriteTracks();
  struct Case {
    const char* name;
    int32_t op, arg, result;
  } cases[] = {
      {"read tracks", kCdOpReadTracks, 0, -1},
      {"play", kCdOpPlayTrack, 2, -1},
      {"status", kCdOpStatus, 0, 0xFFFF},
      {"stop", kCdOpStop, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartUp();
    ASSERT_EQ(fnCdCommand(kCdOpPlayTrack, 1), 0);  // so that the stop has a track to stop
    plat::headless::FailCdCommand(1);
    EXPECT_EQ(fnCdCommand(c.op, c.arg), c.result);
    EXPECT_EQ(fnCdCommand(kCdOpIsOpen, 0), -1);
    EXPECT_EQ(fnCdCommand(kCdOpPlayTrack, 1), -1);
    EXPECT_EQ(fnCdCommand(kCdOpStatus, 0), 0xFFFF);
    EXPECT_TRUE(AllZero(Listen(20)));
  }
}

TEST_F(CdAudioTest, ADiscOfMoreThanAHundredTracksClosesTheDevice) {
  plat::headless::UseVirtualCdDisc(std::vector<uint32_t>(101, 2000));
  ASSERT_EQ(fnCdCommand(kCdOpOpen, 0), 0);
  EXPECT_EQ(fnCdCommand(kCdOpReadTracks, 0), -1);
  EXPECT_EQ(fnCdCommand(kCdOpIsOpen, 0), -1);
  plat::headless::UseVirtualCdDisc(std::vector<uint32_t>(100, 2000));
  ASSERT_EQ(fnCdCommand(kCdOpOpen, 0), 0);
  EXPECT_EQ(fnCdCommand(kCdOpReadTracks, 0), 100);
  EXPECT_EQ(sCdTrackTable.aLengths[99].wSecond, 2);
  EXPECT_EQ(fnCdCommand(kCdOpPlayTrack, 100), -1);
  EXPECT_EQ(fnCdCommand(kCdOpPlayTrack, 99), 0);  // CD track 100
}

}  // namespace
