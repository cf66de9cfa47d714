// The program's four sound channels on the headless layer: playing files of every format (ours
// and those of outside tools), the channel rules, the two volumes measured from the mixed output,
// looping, stopping and replacing, lost buffers, and releasing and re-creating the device.
#include "engine/sound/sound_channels.h"

#include <cmath>
#include <cstdlib>

#include "engine/shell/app_shell.h"
#include "engine/startup/debug_output.h"
#include "tests/platform/sound/sound_test_support.h"

namespace {

using sound_test::AllZero;
using sound_test::Rms;
using sound_test::SineRms;
using wav_writer::WavDamage;
using wav_writer::WavSpec;

// Writes WAV files into a data folder, plays them through the channel functions, and judges the
// outcome three ways: the return code, the shared lpSoundChannels table, and the samples the
// headless mixer put out. Sound time moves only with the virtual clock, so a test listens or
// advances by exact milliseconds and then asks whether a channel still plays. SetUp creates the
// device before the first play and TearDown releases it, because bActive, the two volumes,
// SoundSettings and the channel table are globals that outlive a test. The lower-level fnPlayWav
// and fnPlayChannel are tested beside fnPlaySound and fnStopSound, which also keep the marks in
// SoundSettings.wPlaying.
class SoundChannelsTest : public sound_test::HeadlessSound {
 protected:
  void SetUp() override {
    HeadlessSound::SetUp();
    // fnPlayWav refuses with -2 while bActive is 0, and both volumes at 100 percent mean no
    // attenuation, so a test that sets neither hears its file at the level it was written with.
    bActive = 1;
    gMusicVolume = 100;
    gVoiceVolume = 100;
    SoundSettings.bSoundOn = 1;
    fnInitSoundSettings();
    ASSERT_EQ(fnInitDirectSound(), 1);
    // One second of a 441 Hz tone at half scale, and a short one.
    WriteWav("wav\\tone.wav", wav_writer::ToneSpec(1000));
    WriteWav("wav\\beep.wav", wav_writer::ToneSpec(100, 11025));
    WriteWav("music\\menu.wav", wav_writer::ToneSpec(500, 44100));
  }
  void TearDown() override {
    fnReleaseSound();
    // VolumesFollowTheirPercentages turns the log on in a global object; without this line the
    // setting would carry over into later tests.
    gDebugOutput.SetOutput(false, false);
    HeadlessSound::TearDown();
  }
  // Looks the handle up in the table at each call, so after a replacement it reports the new
  // buffer. To ask about the old one, save its handle first, as LoopingStoppingAndReplacing does.
  plat::SoundStatus Channel(int ch) { return plat::GetSoundStatus(lpSoundChannels.aBuffers[ch]); }
  // The shell's own lookup answers through its exit status, 0 when the tool is on the path.
  static bool HaveTool(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
  }
  // Runs an outside tool whose output file is `file` below the data folder.
  bool Run(const std::string& before, const std::string& file, const std::string& after) {
    // The tool is a separate process that knows nothing of the data folder setting, so it gets the
    // full path. The result is true only when the command exits with 0.
    return std::system((before + " '" + folder_ + "/" + file + "' " + after + " 2>/dev/null").c_str()) == 0;
  }
};

TEST_F(SoundChannelsTest, InitCreatesTheDeviceAndEmptiesTheChannels) {
  EXPECT_EQ(bSoundReady, 1);
  EXPECT_NE(lpDS, 0u);
  for (plat::SoundBuffer b : lpSoundChannels.aBuffers) EXPECT_EQ(b, 0u);
  // Creating again releases what the first device held.
  ASSERT_EQ(fnPlayWav("wav\\tone.wav", 1, 0, nullptr), 0);
  // The tone is still looping here. One device, no buffers and silence afterwards show that the
  // second call did not simply add a device beside the first.
  ASSERT_EQ(fnInitDirectSound(), 1);
  EXPECT_EQ(plat::headless::SoundDeviceCount(), 1);
  EXPECT_EQ(plat::headless::SoundBufferCount(), 0);
  EXPECT_TRUE(AllZero(Listen(20)));
}

TEST_F(SoundChannelsTest, WithoutADeviceEveryPlayGivesMinusTwo) {
  // SetUp has already made a device, so it must go first; the injected fault then makes the new
  // creation fail.
  fnReleaseSound();
  plat::headless::InjectFault(plat::headless::Fault::kSoundCreate);
  EXPECT_EQ(fnInitDirectSound(), 0);
  EXPECT_EQ(bSoundReady, 0);
  uint32_t ms = 0;
  EXPECT_EQ(fnPlayWav("wav\\tone.wav", 0, 0, &ms), -2);
  // fnPlaySound gives 0 even though nothing could play, so its result does not tell a caller
  // whether there is sound.
  EXPECT_EQ(fnPlaySound("wav\\tone.wav", 0, 0), 0);
  EXPECT_EQ(plat::headless::SoundBufferCount(), 0);
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());
  plat::headless::ClearFaults();
}

TEST_F(SoundChannelsTest, PlaysEveryFormatWithItsLength) {
  auto spec = [](uint16_t channels, uint16_t bits, uint32_t rate) {
    WavSpec s;
    s.channels = channels;
    s.bitsPerSample = bits;
    s.sampleRate = rate;
    // As many sample frames as the rate has per second, so each format lasts 1000 ms whatever its
    // width or channel count.
    s.samples = wav_writer::Tone(channels, bits, rate, 441.0, 0.5, rate);
    return s;
  };
  WavSpec extensible = spec(2, 16, 22050);
  extensible.formatTag = wav_writer::kTagExtensible;
  extensible.extra = wav_writer::ExtensiblePcmExtra(16, 3);
  struct Case {
    const char* name;
    WavSpec spec;
  } cases[] = {
      {"mono 16 at 22050", spec(1, 16, 22050)},   {"stereo 16 at 44100", spec(2, 16, 44100)},
      {"mono 8 at 11025", spec(1, 8, 11025)},     {"stereo 8 at 8000", spec(2, 8, 8000)},
      {"stereo 16 at 48000", spec(2, 16, 48000)}, {"extensible with its 22 extra bytes", extensible},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWav("wav\\f.wav", c.spec);
    uint32_t ms = 0;
    ASSERT_EQ(fnPlayWav("wav\\f.wav", 0, 2, &ms), 0);
    EXPECT_EQ(ms, 1000u);
    EXPECT_EQ(lpSoundChannels.nLastChannel, 2);
    EXPECT_TRUE(Channel(2).playing);
    // 8-bit samples carry less precision: a 2 % margin.
    double level = Rms(Listen(500), 0);
    EXPECT_NEAR(level, SineRms(0.5), SineRms(0.5) * 0.02);
    // Listening has already used 500 ms of the clock; these 500 bring it to exactly the file's
    // 1000 ms, where the channel must have stopped.
    plat::headless::AdvanceClock(500);
    EXPECT_FALSE(Channel(2).playing);
  }
}

TEST_F(SoundChannelsTest, PlaysFilesOfOutsideTools) {
  struct Case {
    const char* args;
    const char* file;
    uint32_t ms;
  } cases[] = {
      {"-r 11025 -b 8 -c 1 -e unsigned-integer", "sox8.wav", 400},
      {"-r 48000 -b 16 -c 2", "sox16.wav", 300},
      {"-r 22050 -b 16 -c 1", "sox22.wav", 1200},
  };
  // Stays false only when neither tool was found, so one installed tool is enough for the test to
  // count as run.
  bool any = false;
  for (const Case& c : cases) {
    if (!HaveTool("sox")) break;
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(
        Run(std::string("sox -n ") + c.args, c.file, "synth " + std::to_string(c.ms / 1000.0) + " sine 441 vol 0.5"));
    any = true;
    uint32_t ms = 0;
    ASSERT_EQ(fnPlayWav(c.file, 0, 1, &ms), 0);
    EXPECT_EQ(ms, c.ms);
    EXPECT_NEAR(Rms(Listen(c.ms / 2), 0), SineRms(0.5), SineRms(0.5) * 0.03);
    // For the 400 ms file, 200 ms were heard and 201 more pass, ending 1 ms beyond its length.
    plat::headless::AdvanceClock(c.ms / 2 + 1);
    EXPECT_FALSE(Channel(1).playing);
  }
  if (HaveTool("espeak-ng")) {
    ASSERT_TRUE(Run("espeak-ng -w", "speech.wav", "'sound check'"));
    any = true;
    uint32_t ms = 0;
    // The file on disk is speech.wav; the upper-case name checks that names are matched without
    // regard to case.
    ASSERT_EQ(fnPlayWav("SPEECH.WAV", 0, 0, &ms), 0);
    // The length of the speech is up to the tool, so only lower bounds are checked for time and
    // loudness.
    EXPECT_GT(ms, 300u);
    EXPECT_GT(Rms(Listen(ms - 10), 0), 100.0);
    plat::headless::AdvanceClock(20);
    EXPECT_FALSE(Channel(0).playing);
  }
  if (!any) GTEST_SKIP() << "neither sox nor espeak-ng is installed";
}

TEST_F(SoundChannelsTest, ChannelRules) {
  // A channel outside 0..3 is channel 0.
  ASSERT_EQ(fnPlayWav("wav\\beep.wav", 0, 5, nullptr), 0);
  EXPECT_TRUE(Channel(0).playing);
  EXPECT_EQ(lpSoundChannels.nLastChannel, 0);
  ASSERT_EQ(fnPlayWav("wav\\beep.wav", 0, -1, nullptr), 0);
  EXPECT_EQ(lpSoundChannels.nLastChannel, 0);
  // Not active: -2 and nothing changes.
  ASSERT_EQ(fnPlayWav("wav\\tone.wav", 1, 1, nullptr), 0);
  plat::SoundBuffer held = lpSoundChannels.aBuffers[1];
  bActive = 0;
  EXPECT_EQ(fnPlayWav("wav\\beep.wav", 0, 1, nullptr), -2);
  EXPECT_EQ(lpSoundChannels.aBuffers[1], held);
  EXPECT_TRUE(Channel(1).playing);
  EXPECT_EQ(lpSoundChannels.nLastChannel, 1);
  bActive = 1;
}

TEST_F(SoundChannelsTest, MissingOrBadFilesEmptyTheChannelAndGiveMinusTwo) {
  WavSpec adpcm = wav_writer::ToneSpec(100);
  adpcm.formatTag = wav_writer::kTagAdpcm;
  adpcm.extra = {0, 0};
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"not RIFF", wav_writer::DamagedWav(WavDamage::kNotRiff).bytes},
      {"fmt of 14 bytes", wav_writer::DamagedWav(WavDamage::kShortFmt).bytes},
      {"no data", wav_writer::DamagedWav(WavDamage::kNoData).bytes},
      {"data past the end", wav_writer::DamagedWav(WavDamage::kDataShort).bytes},
      {"data of 4 GB", wav_writer::DamagedWav(WavDamage::kDataHuge).bytes},
      {"byte rate 0", wav_writer::DamagedWav(WavDamage::kZeroByteRate).bytes},
      {"adpcm (not PCM)", wav_writer::WriteWav(adpcm).bytes},
      {"empty data", wav_writer::WriteWav(WavSpec{}).bytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The channel first gets a looping tone, so each case shows that a failed load also removes
    // the sound that was there, rather than leaving it running.
    ASSERT_EQ(fnPlayWav("wav\\tone.wav", 1, 3, nullptr), 0);
    Write("wav\\bad.wav", c.bytes);
    uint32_t ms = 77;
    EXPECT_EQ(fnPlayWav("wav\\bad.wav", 1, 3, &ms), -2);
    EXPECT_EQ(lpSoundChannels.aBuffers[3], 0u);
    // Counts buffers across the device, which would also reveal one created for the bad file and
    // then forgotten.
    EXPECT_EQ(plat::headless::SoundBufferCount(), 0);
  }
  EXPECT_EQ(fnPlayWav("wav\\missing.wav", 0, 0, nullptr), -2);
  EXPECT_EQ(fnPlayWav(nullptr, 0, 0, nullptr), -2);
}

// The volume is (percent * 3 - 300) * 10 in hundredths of a decibel: 80 gives (240 - 300) * 10 =
// -600, and 0 gives -3000. Channels 0 to 2 take the voice volume and channel 3 the music volume.
TEST_F(SoundChannelsTest, VolumesFollowTheirPercentages) {
  gDebugOutput.SetOutput(true, false);
  struct Case {
    int32_t percent;
    int32_t volume;
  } cases[] = {{100, 0}, {80, -600}, {50, -1500}, {20, -2400}, {0, -3000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    gVoiceVolume = c.percent;
    // The two percentages run opposite ways, so a channel using the wrong one shows up: with voice
    // at 80, music is at 20 and must give -2400.
    gMusicVolume = 100 - c.percent;
    for (int ch = 0; ch < 3; ++ch) {
      ASSERT_EQ(fnPlayWav("wav\\beep.wav", 0, ch, nullptr), 0);
      EXPECT_EQ(plat::SoundVolume(lpSoundChannels.aBuffers[ch]), c.volume);
    }
    ASSERT_EQ(fnPlayWav("music\\menu.wav", 1, 3, nullptr), 0);
    EXPECT_EQ(plat::SoundVolume(lpSoundChannels.aBuffers[3]), ((100 - c.percent) * 3 - 300) * 10);
    EXPECT_STREQ(gDebugOutput.RecentLine(0),
                 ("volume : " + std::to_string(100 - c.percent) + "     (From program)").c_str());
  }
}

TEST_F(SoundChannelsTest, MeasuredLevelsFollowTheVolumeRule) {
  for (int32_t percent : {100, 80, 50, 20, 0}) {
    SCOPED_TRACE(percent);
    gVoiceVolume = percent;
    ASSERT_EQ(fnPlayWav("wav\\tone.wav", 0, 1, nullptr), 0);
    // Hundredths of a decibel become an amplitude factor by dividing by 2000 as a power of ten: 80
    // percent is 10^-0.3, about 0.50 of the full level, and 0 percent is 10^-1.5, about 0.03.
    double expected = SineRms(0.5) * std::pow(10.0, (percent * 3 - 300) * 10 / 2000.0);
    // The extra 1.0 allows for samples being whole numbers, which matters most at the quietest
    // levels.
    EXPECT_NEAR(Rms(Listen(300), 0), expected, expected * 0.01 + 1.0);
    fnSoundControl(1, 0);
  }
  // Music and an effect together: the music at the music volume on channel 3.
  gVoiceVolume = 100;
  gMusicVolume = 0;
  WriteWav("music\\dc.wav", [] {
    WavSpec s;
    s.sampleRate = 44100;
    // A constant level lets a single output sample be compared, with no averaging over a wave.
    s.samples = wav_writer::Constant(1, 16, 10000, 44100);
    return s;
  }());
  ASSERT_EQ(fnPlayWav("music\\dc.wav", 1, 3, nullptr), 0);
  std::vector<int16_t> out = Listen(10);
  // Zero percent is quiet but not silent: 10000 * 10^-1.5 is about 316.
  EXPECT_NEAR(out[0], 10000 * std::pow(10.0, -3000 / 2000.0), 1.0);
}

TEST_F(SoundChannelsTest, LoopingStoppingAndReplacing) {
  ASSERT_EQ(fnPlayWav("wav\\beep.wav", 1, 1, nullptr), 0);
  plat::SoundBuffer first = lpSoundChannels.aBuffers[1];
  plat::headless::AdvanceClock(350);  // beyond three lengths
  EXPECT_TRUE(Channel(1).looping);
  // A second file replaces the first, which stops and goes.
  ASSERT_EQ(fnPlayWav("wav\\tone.wav", 0, 1, nullptr), 0);
  // Asked through the saved handle, since the table now holds the second file's buffer.
  EXPECT_FALSE(plat::GetSoundStatus(first).exists);
  EXPECT_TRUE(Channel(1).playing);
  EXPECT_FALSE(Channel(1).looping);
  EXPECT_EQ(plat::headless::SoundBufferCount(), 1);
  plat::headless::AdvanceClock(1000);
  EXPECT_FALSE(Channel(1).playing);
  EXPECT_TRUE(Channel(1).exists);  // kept until replaced or released
}

// The second argument of fnSoundControl picks the action: 0 empties the given channel, 1 empties
// all of them, and 2 stops the last used channel but keeps its buffer, whatever channel is passed.
TEST_F(SoundChannelsTest, SoundControlAndTheLastChannel) {
  ASSERT_EQ(fnPlayWav("wav\\tone.wav", 1, 0, nullptr), 0);
  ASSERT_EQ(fnPlayWav("music\\menu.wav", 1, 3, nullptr), 0);
  EXPECT_EQ(lpSoundChannels.nLastChannel, 3);
  fnSoundControl(0, 2);  // stops the last channel, keeps its buffer
  EXPECT_TRUE(Channel(3).exists);
  EXPECT_FALSE(Channel(3).playing);
  EXPECT_TRUE(Channel(0).playing);
  EXPECT_TRUE(fnPlayChannel("music\\menu.wav", 1, 3));  // plays it again from the start
  EXPECT_TRUE(Channel(3).playing);
  fnSoundControl(0, 0);
  EXPECT_EQ(lpSoundChannels.aBuffers[0], 0u);
  // Emptying another channel leaves nLastChannel alone; it becomes -1 when the last used channel
  // itself is emptied, as the next call shows.
  EXPECT_EQ(lpSoundChannels.nLastChannel, 3);
  fnSoundControl(3, 0);
  EXPECT_EQ(lpSoundChannels.nLastChannel, -1);
  fnSoundControl(0, 2);  // no last channel: nothing
  ASSERT_EQ(fnPlayWav("wav\\tone.wav", 1, 2, nullptr), 0);
  // A channel out of range is ignored here, whereas fnPlayWav turns it into channel 0.
  fnSoundControl(7, 0);  // not a channel
  EXPECT_TRUE(Channel(2).playing);
  fnSoundControl(0, 1);
  for (plat::SoundBuffer b : lpSoundChannels.aBuffers) EXPECT_EQ(b, 0u);
  EXPECT_EQ(lpSoundChannels.nLastChannel, -1);
  EXPECT_TRUE(AllZero(Listen(20)));
}

// fnPlaySound marks its channel in SoundSettings.wPlaying and fnStopSound acts only on a marked
// one. Sounds started directly with fnPlayWav carry no mark and need fnSoundControl to stop them.
TEST_F(SoundChannelsTest, StopSoundStopsOnlyWhatPlaySoundStartedOnEachChannel) {
  // Without an earlier fnPlaySound, fnStopSound does nothing.
  ASSERT_EQ(fnPlayWav("wav\\tone.wav", 1, 0, nullptr), 0);
  fnStopSound(0);
  EXPECT_TRUE(Channel(0).playing);
  fnSoundControl(0, 1);
  // Two looping sounds: stopping one never leaves the other unstoppable.
  EXPECT_EQ(fnPlaySound("wav\\tone.wav", 1, 0), 0);
  EXPECT_EQ(fnPlaySound("wav\\beep.wav", 1, 1), 0);
  fnStopSound(1);
  EXPECT_FALSE(Channel(1).exists);
  EXPECT_TRUE(Channel(0).playing);
  fnStopSound0();
  EXPECT_FALSE(Channel(0).exists);
  // Both marks are gone only if each stop cleared its own channel's mark.
  EXPECT_EQ(SoundSettings.wPlaying, 0);
  EXPECT_TRUE(AllZero(Listen(20)));
  // A channel outside 0..3 plays on channel 0 and is stopped there.
  fnPlaySound("wav\\beep.wav", 1, 9);
  EXPECT_TRUE(Channel(0).playing);
  fnStopSound(0);
  EXPECT_FALSE(Channel(0).exists);
  // With sound off nothing plays and nothing is marked.
  SoundSettings.bSoundOn = 0;
  EXPECT_EQ(fnPlaySound("wav\\beep.wav", 1, 2), 0);
  EXPECT_FALSE(Channel(2).exists);
  EXPECT_EQ(SoundSettings.wPlaying, 0);
}

TEST_F(SoundChannelsTest, ALostBufferIsRestoredAndReloaded) {
  ASSERT_EQ(fnPlayWav("wav\\tone.wav", 0, 2, nullptr), 0);
  plat::headless::LoseSoundBuffers();
  EXPECT_TRUE(Channel(2).lost);
  // The name is passed again because a lost buffer has to be filled from the file once more. The
  // level measured below proves the samples came back, not just the buffer.
  ASSERT_TRUE(fnPlayChannel("wav\\tone.wav", 0, 2));
  EXPECT_TRUE(Channel(2).playing);
  EXPECT_NEAR(Rms(Listen(200), 0), SineRms(0.5), SineRms(0.5) * 0.01);
  // When the file cannot be loaded again, the channel does not play.
  plat::headless::LoseSoundBuffers();
  // An empty file still exists but has no WAV header, so the reload fails.
  Write("wav\\tone.wav", {});
  EXPECT_FALSE(fnPlayChannel("wav\\tone.wav", 0, 2));
  EXPECT_FALSE(Channel(2).playing);
  EXPECT_FALSE(fnPlayChannel("wav\\tone.wav", 0, 2));  // the channel is empty now
}

TEST_F(SoundChannelsTest, ReleasingAndRecreatingWhileSoundsPlay) {
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE(round);
    for (int ch = 0; ch < 3; ++ch) ASSERT_EQ(fnPlayWav("wav\\beep.wav", 1, ch, nullptr), 0);
    ASSERT_EQ(fnPlayWav("music\\menu.wav", 1, 3, nullptr), 0);
    // After 13 ms every sound is still in mid-play, so the release has four running buffers to
    // deal with in each round.
    plat::headless::AdvanceClock(13);
    fnReleaseSound();
    EXPECT_EQ(lpDS, 0u);
    for (plat::SoundBuffer b : lpSoundChannels.aBuffers) EXPECT_EQ(b, 0u);
    EXPECT_EQ(lpSoundChannels.nLastChannel, -1);
    EXPECT_EQ(plat::headless::SoundDeviceCount(), 0);
    EXPECT_TRUE(AllZero(Listen(20)));
    // Released, the channels refuse to play.
    EXPECT_EQ(fnPlayWav("wav\\beep.wav", 0, 0, nullptr), -2);
    // Leaves a working device for the next round, and after the last round for the final check.
    ASSERT_EQ(fnInitDirectSound(), 1);
  }
  ASSERT_EQ(fnPlayWav("wav\\tone.wav", 0, 0, nullptr), 0);
  // The level of one tone alone: a loop left over from any of the 50 rounds would add to it.
  EXPECT_NEAR(Rms(Listen(100), 0), SineRms(0.5), SineRms(0.5) * 0.01);
}

}  // namespace
