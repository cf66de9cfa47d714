// The mixer and sound buffers on the headless back end: format conversion, the volume rule,
// rates, looping, positions and the end of a sound on the virtual clock, locking, lost
// buffers, and devices made and released many times.
#include <cmath>
#include <cstring>

#include "tests/platform/sound/sound_test_support.h"

namespace {

using sound_test::AllZero;
using sound_test::Rms;
using sound_test::SineRms;

// Each test starts on a freshly reset headless layer with one sound device, and time moves only
// when a test calls AdvanceClock or Listen. Results are therefore exact to the millisecond, and no
// test waits for real playback.
class MixerTest : public sound_test::HeadlessSound {
 protected:
  void SetUp() override {
    // The base must run first: it selects the headless back end and resets its sound state, so the
    // device has to be made after that.
    HeadlessSound::SetUp();
    device_ = plat::CreateSoundDevice();
    ASSERT_NE(device_, 0u);
  }
  // A buffer holding `samples`.
  plat::SoundBuffer Make(const plat::PcmFormat& format, const std::vector<uint8_t>& samples) {
    // The buffer is made exactly as large as the samples, so its length in time follows from their
    // count: 4410 bytes of 16-bit mono at 22050 Hz are 2205 frames, or 100 ms.
    plat::SoundBuffer b = plat::CreateSoundBuffer(device_, format, static_cast<uint32_t>(samples.size()));
    EXPECT_NE(b, 0u);
    uint32_t size = 0;
    uint8_t* memory = plat::LockSoundBuffer(b, &size);
    EXPECT_NE(memory, nullptr);
    EXPECT_EQ(size, samples.size());
    // The failed expectation above does not leave the function, and the ASSERT macros cannot be
    // used in one that returns a value, so a null lock has to be skipped here.
    if (memory) std::memcpy(memory, samples.data(), samples.size());
    EXPECT_TRUE(plat::UnlockSoundBuffer(b));
    return b;
  }
  // A 16-bit mono 441 Hz tone at half scale, `ms` long, at `rate`.
  plat::SoundBuffer Tone(uint32_t ms, uint32_t rate = 44100) {
    // The frame count is a whole-number division, so choose `ms` and `rate` to come out even where
    // a test relies on the exact end: 22050 * 100 / 1000 is 2205.
    return Make({1, rate, 16}, wav_writer::Tone(1, 16, rate, 441.0, 0.5, rate * ms / 1000));
  }
  // The buffer plays for `ms` more milliseconds of virtual time, and not one more.
  void ExpectEndsAfter(plat::SoundBuffer b, uint32_t ms) {
    // `ms` must be at least 1, since 0 would wrap around as an unsigned number. The clock is left
    // `ms` further on, with the buffer ended.
    plat::headless::AdvanceClock(ms - 1);
    EXPECT_TRUE(plat::GetSoundStatus(b).playing);
    plat::headless::AdvanceClock(1);
    EXPECT_FALSE(plat::GetSoundStatus(b).playing);
  }
  plat::SoundDevice device_ = 0;
};

TEST_F(MixerTest, ConvertsEveryLayoutToSixteenBitStereo) {
  // A constant left value and right value: each layout must arrive as the same 16-bit levels.
  struct Case {
    uint16_t channels, bits;
    uint32_t rate;
    // 16-bit samples are signed, while 8-bit ones are unsigned around 128. An 8-bit value v should
    // come out as (v - 128) * 256: 192 gives 16384, 0 gives -32768 and 255 gives 32512.
    int32_t left, right;  // as stored
    int16_t outL, outR;   // as mixed
  } cases[] = {
      {1, 16, 44100, 10000, 10000, 10000, 10000}, {1, 16, 22050, -12000, -12000, -12000, -12000},
      {2, 16, 48000, 8000, -4000, 8000, -4000},   {2, 16, 11025, -300, 20000, -300, 20000},
      {1, 8, 11025, 192, 192, 16384, 16384},      {1, 8, 8000, 0, 0, -32768, -32768},
      {2, 8, 44100, 64, 255, -16384, 32512},      {2, 8, 22050, 128, 160, 0, 8192},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " ch, " << c.bits << " bit, " << c.rate << " Hz");
    std::vector<uint8_t> samples;
    // Twice as long as what is listened to below, so the end of the sound cannot put zeros among
    // the compared frames.
    uint32_t frames = c.rate / 5;  // 200 ms
    for (uint32_t i = 0; i < frames; ++i) {
      for (int side = 0; side < c.channels; ++side) {
        // Mono stores the left value alone, and the mixer must bring it to both sides.
        int32_t v = side == 0 ? c.left : c.right;
        // The low byte goes first, as 16-bit PCM is stored. Masking also works for negative
        // values: -300 is 0xFED4 and is stored as D4 FE.
        samples.push_back(static_cast<uint8_t>(v & 0xFF));
        if (c.bits == 16) samples.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
      }
    }
    plat::SoundBuffer b = Make({c.channels, c.rate, c.bits}, samples);
    ASSERT_EQ(plat::PlaySoundBuffer(b, false), plat::SoundPlayResult::kPlaying);
    std::vector<int16_t> out = Listen(100);
    // The mixed output runs at 44100 Hz whatever the buffer's rate: 100 ms are 4410 frames of two
    // samples each.
    ASSERT_EQ(out.size(), 2u * 4410);
    for (size_t i = 0; i < out.size(); i += 2) {
      ASSERT_EQ(out[i], c.outL) << "frame " << i / 2;
      ASSERT_EQ(out[i + 1], c.outR) << "frame " << i / 2;
    }
    // The position counts the buffer's own frames: 100 ms of them.
    EXPECT_EQ(plat::SoundPosition(b), c.rate / 10 * c.channels * (c.bits / 8));
    // Half of the sound is still to come, and it would be added to the next case's output if the
    // buffer stayed.
    plat::ReleaseSoundBuffer(b);
  }
}

TEST_F(MixerTest, ToneKeepsItsLevelAtEveryRate) {
  for (uint32_t rate : {8000u, 11025u, 22050u, 44100u, 48000u}) {
    SCOPED_TRACE(rate);
    plat::SoundBuffer b = Tone(500, rate);
    plat::PlaySoundBuffer(b, false);
    // Listening stops 100 ms before the tone ends, because silence at the tail would lower the
    // measured level.
    std::vector<int16_t> out = Listen(400);
    // A half-scale sine has a root mean square of about 11585. The 1% leaves room for rate
    // conversion and for a stretch that is not a whole number of periods (441 Hz for 400 ms is
    // 176.4).
    EXPECT_NEAR(Rms(out, 0), SineRms(0.5), SineRms(0.5) * 0.01);
    EXPECT_NEAR(Rms(out, 1), SineRms(0.5), SineRms(0.5) * 0.01);
    plat::ReleaseSoundBuffer(b);
  }
}

TEST_F(MixerTest, VolumeIsTenToTheVolumeOverTwoThousand) {
  for (int32_t volume : {0, -300, -600, -1500, -2000, -3000, -6000}) {
    SCOPED_TRACE(volume);
    plat::SoundBuffer b = Tone(300);
    ASSERT_TRUE(plat::SetSoundVolume(b, volume));
    EXPECT_EQ(plat::SoundVolume(b), volume);
    plat::PlaySoundBuffer(b, false);
    std::vector<int16_t> out = Listen(200);
    // Volume is in hundredths of a decibel: -2000 is a factor of 0.1, and -600 about 0.501, which
    // takes 11585 down to about 5806.
    double expected = SineRms(0.5) * std::pow(10.0, volume / 2000.0);
    // The extra 1.0 allows for rounding to whole samples at low levels. At -6000 the expected
    // level is only about 11.6, and 1% of that is far less than one step.
    EXPECT_NEAR(Rms(out, 0), expected, expected * 0.01 + 1.0);
    EXPECT_NEAR(Rms(out, 1), expected, expected * 0.01 + 1.0);
    plat::ReleaseSoundBuffer(b);
  }
  // -10000 and below is silence; above 0 is full.
  plat::SoundBuffer b = Tone(300);
  plat::SetSoundVolume(b, -12000);
  // Values out of range are accepted and clamped, and the clamped value is the one read back.
  EXPECT_EQ(plat::SoundVolume(b), -10000);
  plat::PlaySoundBuffer(b, false);
  EXPECT_TRUE(AllZero(Listen(100)));
  plat::SetSoundVolume(b, 500);
  EXPECT_EQ(plat::SoundVolume(b), 0);
}

TEST_F(MixerTest, SoundEndsOnTheVirtualClockAndGoesBackToTheStart) {
  plat::SoundBuffer b = Tone(100, 22050);
  EXPECT_FALSE(plat::GetSoundStatus(b).playing);
  plat::PlaySoundBuffer(b, false);
  plat::headless::AdvanceClock(50);
  // Positions are in bytes and count whole frames: 50 ms are 1102.5 frames, so 1102 frames of 2
  // bytes, 2204.
  EXPECT_EQ(plat::SoundPosition(b), 22050u / 20 * 2);
  ExpectEndsAfter(b, 50);
  plat::SoundStatus s = plat::GetSoundStatus(b);
  // Reaching the end only stops the buffer; it still exists until it is released.
  EXPECT_TRUE(s.exists);
  EXPECT_FALSE(s.playing);
  EXPECT_EQ(plat::SoundPosition(b), 0u);
  // Nothing more sounds once it ended.
  EXPECT_TRUE(AllZero(Listen(100)));
}

TEST_F(MixerTest, LoopingWrapsUntilStopped) {
  plat::SoundBuffer b = Tone(100, 22050);  // 2205 frames
  plat::PlaySoundBuffer(b, true);
  // Two and a half passes: 5512 frames modulo 2205 leave 1102, which is byte 2204. The check below
  // allows one frame either way.
  plat::headless::AdvanceClock(250);
  plat::SoundStatus s = plat::GetSoundStatus(b);
  EXPECT_TRUE(s.playing);
  EXPECT_TRUE(s.looping);
  // 250 ms of 22050 frames a second, wrapped at 2205 frames.
  EXPECT_NEAR(plat::SoundPosition(b), (22050u * 250 / 1000 % 2205) * 2, 2);
  // Ten more passes. A gap of silence at the wraps would pull the level down.
  EXPECT_NEAR(Rms(Listen(1000), 0), SineRms(0.5), SineRms(0.5) * 0.01);
  // Stopping keeps the position; playing again goes on from there.
  ASSERT_TRUE(plat::StopSoundBuffer(b));
  uint32_t at = plat::SoundPosition(b);
  EXPECT_TRUE(AllZero(Listen(100)));
  EXPECT_EQ(plat::SoundPosition(b), at);
  // Looping belongs to each play call, so playing without it clears the earlier setting.
  plat::PlaySoundBuffer(b, false);
  EXPECT_FALSE(plat::GetSoundStatus(b).looping);
}

TEST_F(MixerTest, PositionCanBeSet) {
  plat::SoundBuffer b = Tone(100, 22050);
  ASSERT_TRUE(plat::SetSoundPosition(b, 2001));  // rounded down to a frame
  EXPECT_EQ(plat::SoundPosition(b), 2000u);
  plat::PlaySoundBuffer(b, false);
  // 1000 of 2205 frames were skipped: the rest lasts 1205 / 22050 s.
  plat::headless::AdvanceClock(54);
  EXPECT_TRUE(plat::GetSoundStatus(b).playing);
  // The remaining 1205 frames last about 54.6 ms, so the sound still plays at 54 ms and has ended
  // by 56 ms.
  plat::headless::AdvanceClock(2);
  EXPECT_FALSE(plat::GetSoundStatus(b).playing);
  ASSERT_TRUE(plat::SetSoundPosition(b, 4410));  // the end means the start
  EXPECT_EQ(plat::SoundPosition(b), 0u);
  EXPECT_FALSE(plat::SetSoundPosition(0, 0));
}

TEST_F(MixerTest, BuffersAddUpAndClip) {
  plat::SoundBuffer a = Make({1, 44100, 16}, wav_writer::Constant(1, 16, 20000, 4410));
  // An 8-bit 160 mixes as 32 * 256 = 8192, so the first sum is 28192 and still fits in 16 bits.
  plat::SoundBuffer b = Make({2, 22050, 8}, wav_writer::Constant(2, 8, 128 + 32, 2205));
  plat::PlaySoundBuffer(a, false);
  plat::PlaySoundBuffer(b, false);
  std::vector<int16_t> out = Listen(50);
  EXPECT_EQ(out[0], 20000 + 8192);
  plat::SoundBuffer c = Make({1, 44100, 16}, wav_writer::Constant(1, 16, 20000, 4410));
  plat::PlaySoundBuffer(c, false);
  // The first two buffers have 50 ms left, so all three sound here: 20000 + 8192 + 20000 = 48192,
  // which must stop at 32767 and not wrap to a negative value.
  out = Listen(10);
  EXPECT_EQ(out[0], 32767);
}

TEST_F(MixerTest, RefusesWhatItCannotPlay) {
  EXPECT_EQ(plat::CreateSoundBuffer(device_, {1, 22050, 16}, 0), 0u);
  EXPECT_EQ(plat::CreateSoundBuffer(device_, {1, 22050, 16}, 1), 0u);  // less than a frame
  EXPECT_EQ(plat::CreateSoundBuffer(device_, {1, 22050, 16}, plat::kSoundMaxBufferBytes + 1), 0u);
  // 300 bytes are whole frames in this format and the two after it, so the size cannot be the
  // reason for the refusal.
  EXPECT_EQ(plat::CreateSoundBuffer(device_, {1, 22050, 24}, 300), 0u);
  EXPECT_EQ(plat::CreateSoundBuffer(device_, {3, 22050, 16}, 300), 0u);
  EXPECT_EQ(plat::CreateSoundBuffer(device_, {1, 50, 16}, 300), 0u);
  EXPECT_EQ(plat::CreateSoundBuffer(device_ + 100, {1, 22050, 16}, 300), 0u);
  EXPECT_EQ(plat::PlaySoundBuffer(12345, false), plat::SoundPlayResult::kFailed);
  EXPECT_FALSE(plat::GetSoundStatus(12345).exists);
  EXPECT_FALSE(plat::SetSoundVolume(12345, 0));
  // A trailing part of a frame is never played.
  plat::SoundBuffer odd = plat::CreateSoundBuffer(device_, {2, 22050, 16}, 4 * 10 + 3);
  ASSERT_NE(odd, 0u);
  // The 43 bytes hold ten whole frames of 4 bytes, so 40 is already the end and reads back as the
  // start.
  ASSERT_TRUE(plat::SetSoundPosition(odd, 40));
  EXPECT_EQ(plat::SoundPosition(odd), 0u);
}

TEST_F(MixerTest, LockedBuffersAreSilentAndLockOnce) {
  // One second of sound, far more than the 40 ms heard below, so the silence under the lock cannot
  // come from the sound having ended.
  plat::SoundBuffer b = Make({1, 44100, 16}, wav_writer::Constant(1, 16, 5000, 44100));
  plat::PlaySoundBuffer(b, false);
  uint32_t size = 0;
  uint8_t* memory = plat::LockSoundBuffer(b, &size);
  ASSERT_NE(memory, nullptr);
  EXPECT_EQ(plat::LockSoundBuffer(b, &size), nullptr);
  EXPECT_TRUE(AllZero(Listen(20)));
  EXPECT_TRUE(plat::UnlockSoundBuffer(b));
  EXPECT_FALSE(plat::UnlockSoundBuffer(b));
  // The lock only muted the buffer: it is heard again without another play call.
  EXPECT_EQ(Listen(20)[0], 5000);
}

TEST_F(MixerTest, LostBuffersRefuseUntilRestoredAsSilence) {
  plat::SoundBuffer b = Make({1, 44100, 16}, wav_writer::Constant(1, 16, 5000, 44100));
  plat::PlaySoundBuffer(b, true);
  plat::headless::LoseSoundBuffers();
  plat::SoundStatus s = plat::GetSoundStatus(b);
  EXPECT_TRUE(s.lost);
  EXPECT_FALSE(s.playing);
  // A lost buffer gives its own result, distinct from kFailed, so a caller can tell that restoring
  // it may help.
  EXPECT_EQ(plat::PlaySoundBuffer(b, true), plat::SoundPlayResult::kLost);
  uint32_t size = 0;
  EXPECT_EQ(plat::LockSoundBuffer(b, &size), nullptr);
  ASSERT_TRUE(plat::RestoreSoundBuffer(b));
  EXPECT_FALSE(plat::GetSoundStatus(b).lost);
  // Losing the buffer stopped it, so it has to be started again after the restore.
  EXPECT_EQ(plat::PlaySoundBuffer(b, true), plat::SoundPlayResult::kPlaying);
  EXPECT_TRUE(AllZero(Listen(20)));  // the memory came back as silence
}

TEST_F(MixerTest, ReleasingADeviceSilencesEverythingItMadeAnyNumberOfTimes) {
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    plat::SoundBuffer looping = Make({1, 22050, 16}, wav_writer::Constant(1, 16, 3000, 2205));
    plat::PlaySoundBuffer(looping, true);
    plat::SoundDevice other = plat::CreateSoundDevice();
    ASSERT_NE(other, 0u);
    plat::SoundBuffer b = plat::CreateSoundBuffer(other, {2, 44100, 16}, 4000);
    plat::PlaySoundBuffer(b, true);
    EXPECT_EQ(plat::headless::SoundDeviceCount(), 2);
    // Both buffers are in the middle of a loop when their devices go, so the release has to deal
    // with playing sounds.
    plat::headless::AdvanceClock(7);
    plat::ReleaseSoundDevice(device_);
    EXPECT_FALSE(plat::SoundDeviceExists(device_));
    EXPECT_FALSE(plat::GetSoundStatus(looping).exists);
    plat::ReleaseSoundDevice(other);
    // No buffer was released by itself: each went with the device that made it.
    EXPECT_EQ(plat::headless::SoundBufferCount(), 0);
    EXPECT_TRUE(AllZero(Listen(30)));
    // The next round needs the fixture's device again, or its count of two devices would not hold.
    device_ = plat::CreateSoundDevice();
    ASSERT_NE(device_, 0u);
  }
  plat::ReleaseSoundDevice(device_);
  plat::ReleaseSoundDevice(device_);  // twice is harmless
  EXPECT_EQ(plat::headless::SoundDeviceCount(), 0);
}

TEST_F(MixerTest, TheSoundCreateFaultLeavesNoDevice) {
  // The fixture's own device already exists, so the fault hits the next creation, and the one
  // after that succeeds.
  plat::headless::InjectFault(plat::headless::Fault::kSoundCreate, 1);
  EXPECT_EQ(plat::CreateSoundDevice(), 0u);
  plat::SoundDevice again = plat::CreateSoundDevice();
  EXPECT_NE(again, 0u);
  plat::ReleaseSoundDevice(again);
}

TEST(WaveFormatTest, ReadsPlayableFormatBlocks) {
  using wav_writer::WavSpec;
  // Cuts the contents of the format chunk out of a written WAV file, from the format tag on for
  // the chunk's stated size, without the chunk's own header.
  auto block = [](const WavSpec& spec) {
    image_writers::WrittenFile f = wav_writer::WriteWav(spec);
    return std::vector<uint8_t>(f.bytes.begin() + f.At("format_tag").offset,
                                f.bytes.begin() + f.At("format_tag").offset + f.Get("fmt_size"));
  };
  WavSpec pcm16;
  pcm16.channels = 2;
  pcm16.sampleRate = 48000;
  WavSpec pcm8;
  pcm8.bitsPerSample = 8;
  pcm8.sampleRate = 11025;
  WavSpec ext = pcm16;
  ext.formatTag = wav_writer::kTagExtensible;
  ext.extra = wav_writer::ExtensiblePcmExtra(16, 3);
  WavSpec extFloat = ext;
  // Byte 6 follows the valid bits (2 bytes) and the channel mask (4 bytes), so it is the first
  // byte of the sub-format GUID.
  extFloat.extra[6] = 3;  // the IEEE float sub-format
  WavSpec extShort = ext;
  // Ten bytes keep only the first 4 of the GUID's 16, so the sub-format cannot be read whole.
  extShort.extra.resize(10);
  WavSpec adpcm = pcm16;
  adpcm.formatTag = wav_writer::kTagAdpcm;
  adpcm.extra = {0, 0};
  WavSpec badAlign = pcm16;
  // A frame of 16-bit stereo takes 4 bytes, so 3 contradicts the other fields.
  badAlign.blockAlign = 3;
  WavSpec bits24 = pcm16;
  bits24.bitsPerSample = 24;
  struct Case {
    const char* name;
    WavSpec spec;
    bool ok;
  } cases[] = {
      {"pcm16", pcm16, true},
      {"pcm8", pcm8, true},
      {"extensible", ext, true},
      {"extensible float", extFloat, false},
      {"extensible short", extShort, false},
      {"adpcm", adpcm, false},
      {"bad align", badAlign, false},
      {"24 bit", bits24, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> b = block(c.spec);
    plat::PcmFormat f;
    ASSERT_EQ(plat::PcmFormatFromWaveFormat(b.data(), b.size(), &f), c.ok);
    if (c.ok) {
      EXPECT_EQ(f.channels, c.spec.channels);
      EXPECT_EQ(f.sampleRate, c.spec.sampleRate);
      EXPECT_EQ(f.bitsPerSample, c.spec.bitsPerSample);
    }
    // A plain PCM format block is 16 bytes, so one byte less is refused even where the whole block
    // is playable.
    EXPECT_FALSE(plat::PcmFormatFromWaveFormat(b.data(), 15, &f));
  }
}

}  // namespace
