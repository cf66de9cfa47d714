// The battle library's four sound channels on its own device: the gates of fnPlayWav, the volume
// rule, stopping with and without release, a lost buffer filled again from its file, the device
// released twice, and WAV files of our writer and of sox, intact and damaged.
#include <cstdlib>
#include <string>

#include "brevant/engine/engine_state.h"
#include "brevant/engine/sound.h"
#include "engine/common/wav_reader.h"
#include "platform/dialog.h"
#include "tests/platform/sound/sound_test_support.h"

namespace {

using sound_test::AllZero;
using sound_test::Rms;
using sound_test::SineRms;
using wav_writer::WavDamage;
using wav_writer::WavSpec;

class SlgSoundTest : public sound_test::HeadlessSound {
 protected:
  void SetUp() override {
    HeadlessSound::SetUp();
    bAppPaused = 0;
    plat::headless::SetMessageBoxAnswer(plat::BoxAnswer::kIgnore);
    ASSERT_EQ(fnInitDirectSound(), 0);
    // One second of a 441 Hz tone at half scale, and a tenth of a second at 11025 Hz.
    WriteWav("wav\\tone.wav", wav_writer::ToneSpec(1000));
    WriteWav("wav\\beep.wav", wav_writer::ToneSpec(100, 11025));
  }
  void TearDown() override {
    fnReleaseSound();
    bAppPaused = 0;
    HeadlessSound::TearDown();
  }
  plat::SoundBuffer Slot(int ch) { return lpSoundChannels.aBuffers[ch]; }
  plat::SoundStatus Channel(int ch) { return plat::GetSoundStatus(Slot(ch)); }
  static bool HaveSox() { return std::system("command -v sox >/dev/null 2>&1") == 0; }
  // Makes `file` below the data folder with sox; false when sox fails.
  bool Sox(const std::string& format, const std::string& file, double seconds) {
    const std::string command = "sox -n " + format + " '" + folder_ + "/" + file + "' synth " +
                                std::to_string(seconds) + " sine 441 vol 0.5 2>/dev/null";
    return std::system(command.c_str()) == 0;
  }
};

TEST_F(SlgSoundTest, InitAndReleaseSetTheSoundOffFlag) {
  EXPECT_EQ(bSoundOff, 0);
  EXPECT_NE(lpDS, 0u);
  ASSERT_EQ(fnPlayWav("wav\\tone.wav", 1, 3, nullptr), 0);
  fnReleaseSound();
  EXPECT_EQ(bSoundOff, 1);
  EXPECT_EQ(lpDS, 0u);
  EXPECT_EQ(lpSoundChannels.nLastChannel, -1);
  for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(Slot(ch), 0u) << ch;
  EXPECT_EQ(plat::headless::SoundDeviceCount(), 0);
  EXPECT_EQ(plat::headless::SoundBufferCount(), 0);
  // A second release finds nothing to free.
  fnReleaseSound();
  EXPECT_EQ(plat::headless::SoundDeviceCount(), 0);
  EXPECT_EQ(fnPlayWav("wav\\tone.wav", 0, 0, nullptr), 1);
  // Created again, it plays again; created twice, the first device goes with what it played.
  ASSERT_EQ(fnInitDirectSound(), 0);
  ASSERT_EQ(fnPlayWav("wav\\tone.wav", 1, 0, nullptr), 0);
  ASSERT_EQ(fnInitDirectSound(), 0);
  EXPECT_EQ(plat::headless::SoundDeviceCount(), 1);
  EXPECT_EQ(plat::headless::SoundBufferCount(), 0);
  EXPECT_TRUE(AllZero(Listen(20)));
}

TEST_F(SlgSoundTest, NoDeviceLeavesTheLibrarySilent) {
  fnReleaseSound();
  plat::headless::InjectFault(plat::headless::Fault::kSoundCreate);
  EXPECT_EQ(fnInitDirectSound(), 1);
  EXPECT_EQ(bSoundOff, 1);
  EXPECT_EQ(fnPlayWav("wav\\tone.wav", 0, 0, nullptr), 1);
  EXPECT_EQ(plat::headless::SoundBufferCount(), 0);
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());
  plat::headless::ClearFaults();
}

TEST_F(SlgSoundTest, PlayWavGatesAndChannels) {
  // Paused: 1, nothing loaded, what plays goes on.
  ASSERT_EQ(fnPlayWav("wav\\tone.wav", 1, 1, nullptr), 0);
  const plat::SoundBuffer held = Slot(1);
  bAppPaused = 1;
  EXPECT_EQ(fnPlayWav("wav\\beep.wav", 0, 1, nullptr), 1);
  EXPECT_EQ(Slot(1), held);
  EXPECT_TRUE(Channel(1).playing);
  EXPECT_EQ(plat::headless::SoundBufferCount(), 1);
  bAppPaused = 0;
  // A channel outside 0..3 is channel 0, which becomes the last channel.
  for (int32_t ch : {4, 7, -1, -2}) {
    SCOPED_TRACE(ch);
    fnStopWav(0);
    ASSERT_EQ(fnPlayWav("wav\\beep.wav", 0, ch, nullptr), 0);
    EXPECT_TRUE(Channel(0).playing);
    EXPECT_EQ(lpSoundChannels.nLastChannel, 0);
  }
  // The length: data bytes x 1000 / bytes a second (2000 bytes at 22050 x 2 a second: 45 ms).
  WavSpec shortTone;
  shortTone.samples.assign(2000, 0);
  WriteWav("wav\\short.wav", shortTone);
  uint32_t ms = 0;
  ASSERT_EQ(fnPlayWav("wav\\short.wav", 0, 2, &ms), 0);
  EXPECT_EQ(ms, 45u);
  ASSERT_EQ(fnPlayWav("wav\\tone.wav", 0, 2, &ms), 0);
  EXPECT_EQ(ms, 1000u);
}

TEST_F(SlgSoundTest, VolumeTable) {
  struct Case {
    int32_t percent;
    int32_t volume;  // hundredths of a decibel: (v x 3 - 300) x 10
  } cases[] = {{100, 0}, {80, -600}, {50, -1500}, {20, -2400}, {1, -2970}, {0, -3000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    for (int ch = 0; ch < 4; ++ch) {
      ASSERT_EQ(fnPlayWav("wav\\beep.wav", 0, ch, nullptr), 0);
      EXPECT_EQ(fnSetChannelVolume(ch, c.percent), 0);
      EXPECT_EQ(plat::SoundVolume(Slot(ch)), c.volume);
    }
  }
  // Playing sets no volume: a newly loaded channel plays at full volume until set.
  fnStopWav(kStopAllChannels);
  ASSERT_EQ(fnPlayWav("wav\\tone.wav", 1, 3, nullptr), 0);
  EXPECT_EQ(plat::SoundVolume(Slot(3)), 0);
  EXPECT_NEAR(Rms(Listen(200), 0), SineRms(0.5), SineRms(0.5) * 0.01);
  ASSERT_EQ(fnSetChannelVolume(3, 50), 0);
  const double half = SineRms(0.5) * std::pow(10.0, -1500 / 2000.0);
  EXPECT_NEAR(Rms(Listen(200), 0), half, half * 0.01);
  // An empty channel and channels outside 0..3 are ignored.
  fnStopWav(1);
  EXPECT_EQ(fnSetChannelVolume(1, 50), 1);
  EXPECT_EQ(fnSetChannelVolume(4, 50), 1);
  EXPECT_EQ(fnSetChannelVolume(-1, 50), 1);
}

TEST_F(SlgSoundTest, StopCodes) {
  for (int ch = 0; ch < 4; ++ch) ASSERT_EQ(fnPlayWav("wav\\tone.wav", 1, ch, nullptr), 0);
  ASSERT_EQ(lpSoundChannels.nLastChannel, 3);
  // -1: the last channel stops and keeps its buffer; played again, it starts from the start.
  plat::headless::AdvanceClock(300);
  const plat::SoundBuffer music = Slot(3);
  fnStopWav(kStopLastChannel);
  EXPECT_EQ(Slot(3), music);
  EXPECT_TRUE(Channel(3).exists);
  EXPECT_FALSE(Channel(3).playing);
  EXPECT_NE(plat::SoundPosition(music), 0u);
  EXPECT_EQ(fnPlayChannel("wav\\tone.wav", 1, 3), 0);
  EXPECT_EQ(Slot(3), music);
  EXPECT_EQ(plat::SoundPosition(music), 0u);
  EXPECT_TRUE(Channel(3).playing);
  // 0..3: that channel stops and is released; the others play on.
  fnStopWav(1);
  EXPECT_EQ(Slot(1), 0u);
  EXPECT_EQ(plat::headless::SoundBufferCount(), 3);
  EXPECT_TRUE(Channel(0).playing);
  EXPECT_EQ(fnPlayChannel("wav\\tone.wav", 0, 1), 1);  // empty
  // Other codes do nothing.
  fnStopWav(4);
  fnStopWav(-3);
  EXPECT_EQ(plat::headless::SoundBufferCount(), 3);
  // -2: all four go and there is no last channel.
  fnStopWav(kStopAllChannels);
  for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(Slot(ch), 0u) << ch;
  EXPECT_EQ(lpSoundChannels.nLastChannel, -1);
  EXPECT_EQ(plat::headless::SoundBufferCount(), 0);
  fnStopWav(kStopLastChannel);  // no last channel: nothing
}

TEST_F(SlgSoundTest, ALostBufferIsRestoredReloadedAndPlayed) {
  ASSERT_EQ(fnPlayWav("wav\\tone.wav", 1, 3, nullptr), 0);
  fnStopWav(kStopLastChannel);
  plat::headless::LoseSoundBuffers();
  ASSERT_TRUE(Channel(3).lost);
  EXPECT_EQ(fnPlayChannel("wav\\tone.wav", 1, 3), 0);
  EXPECT_FALSE(Channel(3).lost);
  EXPECT_TRUE(Channel(3).playing);
  EXPECT_TRUE(Channel(3).looping);
  EXPECT_EQ(plat::headless::SoundBufferCount(), 1);
  // Restored alone, the buffer would be silence: the tone is the file's, read again.
  EXPECT_NEAR(Rms(Listen(300), 0), SineRms(0.5), SineRms(0.5) * 0.01);

  // The file gone meanwhile: the reload fails, 1, and the channel is empty.
  plat::headless::LoseSoundBuffers();
  Write("wav\\tone.wav", {});
  EXPECT_EQ(fnPlayChannel("wav\\tone.wav", 1, 3), 1);
  EXPECT_EQ(Slot(3), 0u);
  EXPECT_EQ(plat::headless::SoundBufferCount(), 0);
}

TEST_F(SlgSoundTest, FilesOfOurWriterPlayWithTheirFormat) {
  auto spec = [](uint16_t channels, uint16_t bits, uint32_t rate) {
    WavSpec s;
    s.channels = channels;
    s.bitsPerSample = bits;
    s.sampleRate = rate;
    s.samples = wav_writer::Tone(channels, bits, rate, 441.0, 0.5, rate / 2);
    return s;
  };
  WavSpec extensible = spec(2, 16, 22050);
  extensible.formatTag = wav_writer::kTagExtensible;
  extensible.extra = wav_writer::ExtensiblePcmExtra(16, 3);
  WavSpec skipped = spec(1, 16, 22050);
  skipped.chunksBeforeFmt = {{"JUNK", {1, 2, 3}}};
  skipped.chunksBeforeData = {{"LIST", std::vector<uint8_t>(41, 7)}};
  struct Case {
    const char* name;
    WavSpec spec;
  } cases[] = {
      {"mono 8", spec(1, 8, 22050)},     {"stereo 8", spec(2, 8, 8000)}, {"mono 16", spec(1, 16, 22050)},
      {"stereo 16", spec(2, 16, 44100)}, {"extensible", extensible},     {"chunks to step over", skipped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWav("music\\m.wav", c.spec);
    uint32_t ms = 0;
    ASSERT_EQ(fnPlayWav("MUSIC\\M.WAV", 0, 3, &ms), 0);
    EXPECT_EQ(ms, 500u);
    // 8-bit samples carry less precision: a 2 % margin.
    EXPECT_NEAR(Rms(Listen(250), 0), SineRms(0.5), SineRms(0.5) * 0.02);
    plat::headless::AdvanceClock(251);
    EXPECT_FALSE(Channel(3).playing);
  }
}

TEST_F(SlgSoundTest, FilesOfSoxPlayAndCutOnesAreRefused) {
  if (!HaveSox()) GTEST_SKIP() << "sox is not installed";
  struct Case {
    const char* format;
    const char* file;
    uint32_t ms;
  } cases[] = {
      {"-r 11025 -b 8 -c 1 -e unsigned-integer", "wav\\sox8.wav", 400},
      {"-r 44100 -b 16 -c 2", "wav\\sox16.wav", 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string path = c.file;
    path[3] = '/';
    ASSERT_TRUE(Sox(c.format, path, c.ms / 1000.0));
    uint32_t ms = 0;
    ASSERT_EQ(fnPlayWav(c.file, 0, 1, &ms), 0);
    EXPECT_EQ(ms, c.ms);
    EXPECT_NEAR(Rms(Listen(c.ms / 2), 0), SineRms(0.5), SineRms(0.5) * 0.03);
    // The same file cut short: its data chunk claims more bytes than follow, so nothing is loaded.
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadWholeFile(c.file, &bytes, plat::kAnySize));
    bytes.resize(bytes.size() - 100);
    Write(c.file, bytes);
    EXPECT_EQ(fnPlayWav(c.file, 0, 1, &ms), 1);
    EXPECT_EQ(Slot(1), 0u);
    EXPECT_EQ(plat::headless::SoundBufferCount(), 0);
  }
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

TEST_F(SlgSoundTest, DamagedFilesPlayNothing) {
  WavSpec adpcm = wav_writer::ToneSpec(100);
  adpcm.formatTag = wav_writer::kTagAdpcm;
  adpcm.extra = {0, 0};
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool box;  // the missing data chunk raises the assertion box
  } cases[] = {
      {"not RIFF", wav_writer::DamagedWav(WavDamage::kNotRiff).bytes, false},
      {"fmt of 14 bytes", wav_writer::DamagedWav(WavDamage::kShortFmt).bytes, false},
      {"no data chunk", wav_writer::DamagedWav(WavDamage::kNoData).bytes, true},
      {"data 1000 bytes past the end", wav_writer::DamagedWav(WavDamage::kDataShort).bytes, false},
      {"data of 4 GB", wav_writer::DamagedWav(WavDamage::kDataHuge).bytes, false},
      {"byte rate 0", wav_writer::DamagedWav(WavDamage::kZeroByteRate).bytes, false},
      {"adpcm (not PCM)", wav_writer::WriteWav(adpcm).bytes, false},
      {"empty data", wav_writer::WriteWav(WavSpec{}).bytes, false},
      {"empty file", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t boxes = plat::headless::MessageBoxes().size();
    ASSERT_EQ(fnPlayWav("wav\\tone.wav", 1, 2, nullptr), 0);
    Write("wav\\bad.wav", c.bytes);
    uint32_t ms = 77;
    EXPECT_EQ(fnPlayWav("wav\\bad.wav", 1, 2, &ms), 1);
    EXPECT_EQ(ms, 77u);
    EXPECT_EQ(Slot(2), 0u);
    EXPECT_EQ(plat::headless::SoundBufferCount(), 0);
    const auto& shown = plat::headless::MessageBoxes();
    ASSERT_EQ(shown.size(), boxes + (c.box ? 1 : 0));
    if (c.box) {
      // The box names the failed expression, the source and its line, and Ignore goes on.
      const std::string& text = shown.back().text;
      EXPECT_NE(text.find("false"), std::string::npos) << text;
      EXPECT_NE(text.find("program\\DSutil"), std::string::npos) << text;
      EXPECT_NE(text.find("418"), std::string::npos) << text;
    }
  }
  EXPECT_EQ(fnPlayWav("wav\\missing.wav", 0, 0, nullptr), 1);
  EXPECT_EQ(fnPlayWav(nullptr, 0, 0, nullptr), 1);
}

// The shared reader's check on the data size, field by field: a size up to the bytes that follow
// is read; one beyond them fails before anything is read.
TEST_F(SlgSoundTest, TheReaderChecksTheDataSizeAgainstTheFile) {
  WavSpec spec;
  spec.samples.assign(1000, 0x22);
  struct Case {
    int64_t delta;  // added to the true size
    uint32_t start;
  } cases[] = {{0, 0}, {-1, 0}, {-999, 0}, {1, kWavErrDataEnded}, {1000, kWavErrDataEnded}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    image_writers::WrittenFile file = wav_writer::WriteWav(spec);
    file.Set("data_size", static_cast<uint32_t>(1000 + c.delta));
    Write("w.wav", file.bytes);
    std::unique_ptr<WavStream> handle;
    std::unique_ptr<WavFormat> format;
    RiffChunk riff, data;
    ASSERT_EQ(fnWavOpen("w.wav", &handle, &format, &riff), 0u);
    EXPECT_EQ(fnWavStartData(handle.get(), &data, &riff), c.start);
    if (c.start == 0) {
      std::vector<uint8_t> out(2000);
      uint32_t got = 0;
      EXPECT_EQ(fnWavRead(handle.get(), 2000, out.data(), &data, &got), 0u);
      EXPECT_EQ(got, static_cast<uint32_t>(1000 + c.delta));
    }
    fnWavClose(&handle, &format);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(format, nullptr);
  }
}

}  // namespace
