/*
 * Builds WAV files in memory, either well-formed or with a chosen defect. WriteWav lays out the
 * chunks and records its own header fields by name in the WrittenFile, so that sizes can be filled
 * in once they are known. DamagedWav later uses the same names to overwrite or cut the finished
 * file, while the tone and constant makers supply sample bytes for a WavSpec.
 */
#include "tools/wav/wav_writer.h"

#include <cmath>
#include <cstring>

namespace wav_writer {
namespace {

// The first character goes into the lowest byte, so that a little-endian write puts them in order:
// "RIFF" is 0x46464952.
uint32_t FourCc(const char* id) {
  return static_cast<uint32_t>(static_cast<uint8_t>(id[0])) |
         (static_cast<uint32_t>(static_cast<uint8_t>(id[1])) << 8) |
         (static_cast<uint32_t>(static_cast<uint8_t>(id[2])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(id[3])) << 24);
}

void PutChunk(WrittenFile& f, const Chunk& c) {
  f.PutU32(FourCc(c.id.c_str()));
  f.PutU32(static_cast<uint32_t>(c.body.size()));
  f.bytes.insert(f.bytes.end(), c.body.begin(), c.body.end());
  // The size above counts the body alone; the pad byte keeps the next chunk at an even offset.
  if (c.body.size() & 1) f.PutU8(0);
}

void PutSample(std::vector<uint8_t>& out, uint16_t bits, int32_t value) {
  if (bits == 8) {
    out.push_back(static_cast<uint8_t>(value));
  } else {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
  }
}

}  // namespace

WrittenFile WriteWav(const WavSpec& spec) {
  WrittenFile f;
  // Without an override, 2 channels of 16 bits give 4; an override may contradict the samples.
  uint16_t align = spec.blockAlign.value_or(static_cast<uint16_t>(spec.channels * (spec.bitsPerSample / 8)));
  uint32_t byteRate = spec.byteRate.value_or(spec.sampleRate * align);
  bool extraSize = spec.writeExtraSize.value_or(spec.formatTag != kTagPcm);

  f.PutU32("riff_id", FourCc("RIFF"));
  f.PutU32("riff_size", 0);
  f.PutU32("form", FourCc("WAVE"));
  for (const Chunk& c : spec.chunksBeforeFmt) PutChunk(f, c);
  f.PutU32("fmt_id", FourCc("fmt "));
  f.PutU32("fmt_size", 0);
  size_t fmtStart = f.bytes.size();
  f.PutU16("format_tag", spec.formatTag);
  f.PutU16("channels", spec.channels);
  f.PutU32("sample_rate", spec.sampleRate);
  f.PutU32("byte_rate", byteRate);
  f.PutU16("block_align", align);
  f.PutU16("bits", spec.bitsPerSample);
  if (extraSize) {
    f.PutU16("extra_size", static_cast<uint16_t>(spec.extra.size()));
    // Recorded before the insert, while the end of the file is still where the extra bytes will
    // start.
    f.Add("extra", f.bytes.size(), spec.extra.size());
    f.bytes.insert(f.bytes.end(), spec.extra.begin(), spec.extra.end());
  }
  size_t fmtSize = f.bytes.size() - fmtStart;
  f.Set("fmt_size", static_cast<uint32_t>(fmtSize));
  if (fmtSize & 1) f.PutU8(0);
  for (const Chunk& c : spec.chunksBeforeData) PutChunk(f, c);
  f.PutU32("data_id", FourCc("data"));
  f.PutU32("data_size", static_cast<uint32_t>(spec.samples.size()));
  f.Add("data", f.bytes.size(), spec.samples.size());
  f.bytes.insert(f.bytes.end(), spec.samples.begin(), spec.samples.end());
  if (spec.samples.size() & 1) f.PutU8(0);
  // Leaves out the RIFF id and this size field: a plain PCM file with 4 bytes of samples is 48
  // bytes long and gets 40.
  f.Set("riff_size", static_cast<uint32_t>(f.bytes.size() - 8));
  return f;
}

std::vector<uint8_t> ExtensiblePcmExtra(uint16_t validBits, uint32_t channelMask) {
  static const uint8_t kPcm[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                   0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  // Comes to 2 + 4 + 16 = 22 bytes, both numbers low byte first.
  std::vector<uint8_t> extra;
  PutSample(extra, 16, validBits);
  for (int i = 0; i < 4; ++i) extra.push_back(static_cast<uint8_t>(channelMask >> (8 * i)));
  extra.insert(extra.end(), kPcm, kPcm + 16);
  return extra;
}

std::vector<uint8_t> Tone(uint16_t channels, uint16_t bits, uint32_t rate, double hz, double amplitude,
                          uint32_t frames) {
  std::vector<uint8_t> out;
  const double pi = std::acos(-1.0);
  for (uint32_t i = 0; i < frames; ++i) {
    double s = amplitude * std::sin(2.0 * pi * hz * i / rate);
    // 8-bit samples are unsigned around 128, so an amplitude of 1 spans 1 to 255. A larger one can
    // wrap, as PutSample keeps just the low bits.
    int32_t v =
        bits == 8 ? 128 + static_cast<int32_t>(std::lround(s * 127.0)) : static_cast<int32_t>(std::lround(s * 32767.0));
    for (uint16_t c = 0; c < channels; ++c) PutSample(out, bits, v);
  }
  return out;
}

// The value is stored as given, so silence is 128 for 8 bits and 0 for 16.
std::vector<uint8_t> Constant(uint16_t channels, uint16_t bits, int32_t value, uint32_t frames) {
  std::vector<uint8_t> out;
  for (uint32_t i = 0; i < frames * channels; ++i) PutSample(out, bits, value);
  return out;
}

WavSpec ToneSpec(uint32_t ms, uint32_t rate) {
  WavSpec spec;
  spec.sampleRate = rate;
  // The 64-bit product keeps long tones from overflowing; 100 ms at 44100 Hz are 4410 frames. The
  // channels and bits of the spec are left at their defaults, which must fit these mono 16-bit
  // samples.
  spec.samples = Tone(1, 16, rate, 441.0, 0.5, static_cast<uint32_t>(static_cast<uint64_t>(rate) * ms / 1000));
  return spec;
}

WrittenFile DamagedWav(WavDamage damage) {
  WavSpec spec = ToneSpec(100);
  // Damage that changes the layout goes into the spec before writing; the rest is patched into the
  // finished bytes below, where the other fields keep their values.
  switch (damage) {
    case WavDamage::kNoExtraSize:
      spec.formatTag = kTagAdpcm;
      spec.writeExtraSize = false;
      break;
    case WavDamage::kExtraCut:
      spec.formatTag = kTagAdpcm;
      spec.extra = {1, 2, 3, 4};
      break;
    default: break;
  }
  WrittenFile f = WriteWav(spec);
  switch (damage) {
    case WavDamage::kNotRiff: f.Set("riff_id", FourCc("RIFX")); break;
    case WavDamage::kNotWave: f.Set("form", FourCc("AVI ")); break;
    case WavDamage::kShortFmt: f.Set("fmt_size", 14); break;
    // Keeps the tag, the channels, the sample rate and two of the four bytes of byte_rate.
    case WavDamage::kEndsInFmt: f.Truncate(f.At("format_tag").offset + 10); break;
    case WavDamage::kNoExtraSize: break;
    case WavDamage::kExtraCut: f.Set("extra_size", 32); break;
    case WavDamage::kNoFmt: f.Set("fmt_id", FourCc("fmx ")); break;
    case WavDamage::kNoData: f.Set("data_id", FourCc("dat ")); break;
    case WavDamage::kDataShort: f.Set("data_size", f.Get("data_size") + 1000); break;
    case WavDamage::kDataHuge: f.Set("data_size", 0xFFFFFFFFu); break;
    case WavDamage::kZeroByteRate: f.Set("byte_rate", 0); break;
  }
  return f;
}

}  // namespace wav_writer
