// The RIFF WAVE reader: every format the writer makes, chunks to step over, the result of each
// damaged field, prefixes and flipped bytes of a file, and lengths in 64 bits.
#include "engine/common/wav_reader.h"

#include "tests/platform/sound/sound_test_support.h"

namespace {

using wav_writer::WavDamage;
using wav_writer::WavSpec;

// Writes WAVE files with wav_writer, reads them back through the fnWav functions and compares the
// result codes, the format and the sample bytes. The order of calls matters: fnWavOpen fills
// handle_, format_ and riff_, fnWavStartData takes riff_ and sets data_, and fnWavRead then lowers
// data_.cksize as it hands out bytes. The fixture holds that state, so a test that opens several
// files in a loop closes one before it opens the next. The millisecond lengths are tested without
// the fixture, since fnWavLengthMs needs no open file.
class WavReaderTest : public sound_test::HeadlessSound {
 protected:
  void TearDown() override {
    // Must come before the base class's TearDown, because the members are destroyed only later and
    // an open stream would outlive the headless platform's teardown. Tests that have already
    // closed get here with empty pointers, so fnWavClose has to accept those.
    fnWavClose(&handle_, &format_);
    HeadlessSound::TearDown();
  }
  // Opens, finds the data and reads it all in pieces of `piece` bytes; the results of each step.
  struct Outcome {
    // A step that was not reached keeps its 0, so `start` and `read` mean something only when the
    // steps before them gave 0.
    uint32_t open = 0, start = 0, read = 0;
    std::vector<uint8_t> samples;
  };
  // The odd default of 777 makes pieces end in the middle of samples and leaves a short last one:
  // 44100 bytes are 56 full pieces and one of 588.
  Outcome ReadAll(const char* name, uint32_t piece = 777) {
    Outcome o;
    o.open = fnWavOpen(name, &handle_, &format_, &riff_);
    if (o.open != 0) {
      EXPECT_EQ(handle_, nullptr);
      EXPECT_EQ(format_, nullptr);
      return o;
    }
    o.start = fnWavStartData(handle_.get(), &data_, &riff_);
    if (o.start != 0) return o;
    std::vector<uint8_t> chunk(piece);
    for (;;) {
      // A value no read can return here, so a call that fails to set `got` is noticed in both the
      // error and the end case.
      uint32_t got = 12345;
      o.read = fnWavRead(handle_.get(), piece, chunk.data(), &data_, &got);
      if (o.read != 0) {
        EXPECT_EQ(got, 0u);
        break;
      }
      // The end of the data is a successful read of 0 bytes, not an error.
      if (got == 0) break;
      o.samples.insert(o.samples.end(), chunk.begin(), chunk.begin() + got);
    }
    return o;
  }
  std::unique_ptr<WavStream> handle_;
  std::unique_ptr<WavFormat> format_;
  RiffChunk riff_;
  // Its cksize is the count of data bytes still to read, not the chunk's fixed size.
  RiffChunk data_;
};

TEST_F(WavReaderTest, ReadsEveryFormatTheWriterMakes) {
  auto spec = [](uint16_t tag, uint16_t channels, uint16_t bits, uint32_t rate) {
    WavSpec s;
    s.formatTag = tag;
    s.channels = channels;
    s.bitsPerSample = bits;
    s.sampleRate = rate;
    s.samples = wav_writer::Tone(channels, bits, rate, 300.0, 0.7, rate);  // one second
    return s;
  };
  WavSpec extensible = spec(wav_writer::kTagExtensible, 2, 16, 44100);
  extensible.extra = wav_writer::ExtensiblePcmExtra(16, 3);
  WavSpec adpcm = spec(wav_writer::kTagAdpcm, 1, 4, 22050);
  adpcm.extra = std::vector<uint8_t>(32, 0x5A);
  WavSpec pcm18 = spec(wav_writer::kTagPcm, 1, 16, 11025);
  // A PCM file may carry the extra-size word as well; the reader must give the same 18-byte block
  // with or without it.
  pcm18.writeExtraSize = true;
  WavSpec chunks = spec(wav_writer::kTagPcm, 2, 8, 8000);
  chunks.chunksBeforeFmt = {{"JUNK", {1, 2, 3}}};
  // RIFF pads a chunk of odd size to an even one, so after the 3 and 41 byte chunks the next
  // header is found only if the pad byte is stepped over too.
  chunks.chunksBeforeData = {{"LIST", std::vector<uint8_t>(41, 7)}, {"fact", {0, 0, 0, 0}}};
  struct Case {
    const char* name;
    WavSpec spec;
  } cases[] = {
      {"mono 16", spec(1, 1, 16, 22050)}, {"stereo 16", spec(1, 2, 16, 44100)},
      {"mono 8", spec(1, 1, 8, 11025)},   {"stereo 8", spec(1, 2, 8, 22050)},
      {"extensible", extensible},         {"adpcm with extra bytes", adpcm},
      {"pcm with extra size", pcm18},     {"other chunks", chunks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image_writers::WrittenFile file = wav_writer::WriteWav(c.spec);
    Write("wav\\test.wav", file.bytes);
    // The name differs in case from the one written and has a backslash, so the lookup has to
    // accept both.
    Outcome o = ReadAll("WAV\\TEST.WAV");
    ASSERT_EQ(o.open, 0u);
    ASSERT_EQ(o.start, 0u);
    EXPECT_EQ(o.read, 0u);
    EXPECT_EQ(o.samples, c.spec.samples);
    EXPECT_EQ(data_.cksize, 0u);            // all read
    EXPECT_EQ(riff_.fccType, 0x45564157u);  // "WAVE"
    EXPECT_EQ(format_->wFormatTag, c.spec.formatTag);
    EXPECT_EQ(format_->nChannels, c.spec.channels);
    EXPECT_EQ(format_->nSamplesPerSec, c.spec.sampleRate);
    EXPECT_EQ(format_->nAvgBytesPerSec, file.Get("byte_rate"));
    EXPECT_EQ(format_->nBlockAlign, file.Get("block_align"));
    EXPECT_EQ(format_->wBitsPerSample, c.spec.bitsPerSample);
    // The format block: the file's 16 bytes, then the extra size and bytes (0 for PCM).
    std::vector<uint8_t> block = format_->Block();
    size_t at = file.At("format_tag").offset;
    // PCM gives 18 bytes, the 16 from the file and a zero size word; the ADPCM case gives 18 + 32
    // = 50.
    ASSERT_EQ(block.size(), 18 + (c.spec.formatTag == wav_writer::kTagPcm ? 0 : c.spec.extra.size()));
    EXPECT_TRUE(std::equal(block.begin(), block.begin() + 16, file.bytes.begin() + at));
    // Left out for PCM, where the file may have no size word and the bytes after the first 16
    // would belong to the next chunk.
    if (c.spec.formatTag != wav_writer::kTagPcm) {
      EXPECT_TRUE(std::equal(block.begin() + 16, block.end(), file.bytes.begin() + at + 16));
    }
    fnWavClose(&handle_, &format_);
    EXPECT_EQ(handle_, nullptr);
    EXPECT_EQ(format_, nullptr);
  }
}

// `start` is compared only where the open succeeds. A data chunk larger than the file is already
// refused by fnWavStartData, before a byte is read, while a byte rate of 0 passes both steps and
// matters only to fnWavLengthMs.
TEST_F(WavReaderTest, DamagedFilesGiveTheirResults) {
  struct Case {
    const char* name;
    WavDamage damage;
    uint32_t open, start;
  } cases[] = {
      {"not RIFF", WavDamage::kNotRiff, kWavErrNotWave, 0},
      {"not WAVE", WavDamage::kNotWave, kWavErrNotWave, 0},
      {"fmt of 14 bytes", WavDamage::kShortFmt, kWavErrNotWave, 0},
      {"ends inside fmt", WavDamage::kEndsInFmt, kWavErrFormatUnreadable, 0},
      {"no extra-size word", WavDamage::kNoExtraSize, kWavErrFormatUnreadable, 0},
      {"extra bytes cut", WavDamage::kExtraCut, kWavErrNotWave, 0},
      {"no fmt chunk", WavDamage::kNoFmt, kWavErrChunkNotFound, 0},
      {"no data chunk", WavDamage::kNoData, 0, kWavErrChunkNotFound},
      {"data past the end", WavDamage::kDataShort, 0, kWavErrDataEnded},
      {"data of 4 GB", WavDamage::kDataHuge, 0, kWavErrDataEnded},
      {"byte rate 0", WavDamage::kZeroByteRate, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("bad.wav", wav_writer::DamagedWav(c.damage).bytes);
    Outcome o = ReadAll("bad.wav");
    EXPECT_EQ(o.open, c.open);
    if (c.open == 0) {
      EXPECT_EQ(o.start, c.start);
    }
    fnWavClose(&handle_, &format_);
  }
  EXPECT_EQ(ReadAll("missing.wav").open, kWavErrCannotOpen);
  // Called directly because a null name is the point here; the two pointers are still empty from
  // the last close.
  EXPECT_EQ(fnWavOpen(nullptr, &handle_, &format_, &riff_), kWavErrCannotOpen);
  Write("empty.wav", {});
  EXPECT_EQ(ReadAll("empty.wav").open, kWavErrChunkNotFound);
}

TEST_F(WavReaderTest, ReadsLowerTheBytesLeftAndStopAtTheFilesEnd) {
  WavSpec spec;
  spec.samples = std::vector<uint8_t>(1000, 0x11);
  Write("a.wav", wav_writer::WriteWav(spec).bytes);
  ASSERT_EQ(fnWavOpen("a.wav", &handle_, &format_, &riff_), 0u);
  ASSERT_EQ(fnWavStartData(handle_.get(), &data_, &riff_), 0u);
  std::vector<uint8_t> buffer(2000);
  uint32_t got = 0;
  EXPECT_EQ(fnWavRead(handle_.get(), 600, buffer.data(), &data_, &got), 0u);
  EXPECT_EQ(got, 600u);
  EXPECT_EQ(data_.cksize, 400u);
  // Asks for 600 with 400 left: the request is cut to the rest of the chunk and still counts as a
  // success.
  EXPECT_EQ(fnWavRead(handle_.get(), 600, buffer.data(), &data_, &got), 0u);
  EXPECT_EQ(got, 400u);
  EXPECT_EQ(data_.cksize, 0u);
  // A chunk record that claims more than the file holds: the data ends before the amount.
  data_.cksize = 10;
  // The stream already stands at the end of the file, so the raised count must give an error and
  // not a quiet read of 0 bytes.
  EXPECT_EQ(fnWavRead(handle_.get(), 10, buffer.data(), &data_, &got), kWavErrDataEnded);
  EXPECT_EQ(got, 0u);
}

// Uses a format with extra bytes and a chunk to step over, so that cuts and changed bytes fall
// into every kind of field the reader parses on its way to the samples.
TEST_F(WavReaderTest, EveryPrefixAndFlippedByteIsSafe) {
  WavSpec spec = wav_writer::ToneSpec(20, 8000);
  spec.formatTag = wav_writer::kTagAdpcm;
  spec.extra = {1, 2, 3, 4, 5, 6};
  spec.chunksBeforeData = {{"LIST", {9, 9, 9}}};
  std::vector<uint8_t> good = wav_writer::WriteWav(spec).bytes;
  auto check = [&](const std::vector<uint8_t>& bytes) {
    Write("f.wav", bytes);
    Outcome o = ReadAll("f.wav", 64);
    // Holds whatever size the damaged header claims: the reader can't hand out more bytes than the
    // file has.
    EXPECT_LE(o.samples.size(), bytes.size());
    fnWavClose(&handle_, &format_);
    return o;
  };
  // Stops one short of the full size, since the whole file is the one length that must succeed. A
  // cut inside the samples has to be reported as well, not returned as a shorter sound.
  for (size_t n = 0; n < good.size(); ++n) {
    std::vector<uint8_t> prefix(good.begin(), good.begin() + n);
    Outcome o = check(prefix);
    EXPECT_TRUE(o.open != 0 || o.start != 0 || o.read != 0) << "a prefix of " << n << " bytes read whole";
  }
  // The RIFF header takes 12 bytes, the fmt chunk 8 + 18 + 6 = 32, LIST with its pad byte 12 and
  // the data header 8, together 64, so 90 covers the headers and the first samples.
  for (size_t at = 0; at < 90; ++at) {
    for (uint8_t value : {0x00, 0x01, 0x7F, 0xFF}) {
      std::vector<uint8_t> flipped = good;
      flipped[at] = value;
      // The outcome isn't compared, because a new value may equal the old byte or hit a field that
      // does no harm; the checks inside `check` still apply.
      check(flipped);
    }
  }
}

// The length is bytes * 1000 / rate, rounded down: 0x0FFFFFFF * 1000 / 176400 is 1521742.94 and
// gives 1521742. At a rate of 1 the quotient no longer fits in 32 bits and is held at 0xFFFFFFFF.
TEST(WavLengthTest, MillisecondsInSixtyFourBits) {
  struct Case {
    uint64_t bytes;
    uint32_t rate;
    uint32_t ms;
  } cases[] = {
      {44100, 44100, 1000},
      {22050, 44100, 500},
      {0x0FFFFFFF, 176400, 1521742},  // beyond 32-bit products
      {0xFFFFFFFF, 176400, 24347887},
      {0xFFFFFFFF, 1, 0xFFFFFFFF},  // at most 0xFFFFFFFF
      {0, 44100, 0},
  };
  for (const Case& c : cases) {
    uint32_t ms = 7;
    ASSERT_TRUE(fnWavLengthMs(c.bytes, c.rate, &ms));
    EXPECT_EQ(ms, c.ms) << c.bytes << " bytes at " << c.rate;
  }
  // A rate of 0 has no length: the call returns false and must leave the caller's value alone,
  // which the 7 shows.
  uint32_t ms = 7;
  EXPECT_FALSE(fnWavLengthMs(1000, 0, &ms));
  EXPECT_EQ(ms, 7u);
}

}  // namespace
