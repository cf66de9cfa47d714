// Test writer for RIFF WAVE files. Every field it writes is named in the result, for tests that
// damage it: "riff_id", "riff_size", "form", "fmt_id", "fmt_size", "format_tag", "channels",
// "sample_rate", "byte_rate", "block_align", "bits", "extra_size" and "extra" (when written),
// "data_id", "data_size", "data". Chunks of other kinds can go before "fmt " and before "data".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/image/written_file.h"

namespace wav_writer {

using image_writers::WrittenFile;

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagAdpcm = 2;
constexpr uint16_t kTagExtensible = 0xFFFE;

struct Chunk {
  std::string id;             // four characters
  std::vector<uint8_t> body;  // an odd size gets its pad byte
};

struct WavSpec {
  uint16_t formatTag = kTagPcm;
  uint16_t channels = 1;
  uint32_t sampleRate = 22050;
  uint16_t bitsPerSample = 16;
  std::optional<uint32_t> byteRate;    // default: rate x block align
  std::optional<uint16_t> blockAlign;  // default: channels x bytes per sample
  // The extra-size word: written by default for every tag but PCM.
  std::optional<bool> writeExtraSize;
  std::vector<uint8_t> extra;
  std::vector<Chunk> chunksBeforeFmt;
  std::vector<Chunk> chunksBeforeData;
  std::vector<uint8_t> samples;
};

WrittenFile WriteWav(const WavSpec& spec);

// The 22 extra bytes of an extensible format block with the PCM sub-format.
std::vector<uint8_t> ExtensiblePcmExtra(uint16_t validBits, uint32_t channelMask);

// `frames` frames of a sine tone of `hz` at `amplitude` (fraction of full scale), the same on
// every channel; 8-bit samples are unsigned around 0x80, 16-bit signed.
std::vector<uint8_t> Tone(uint16_t channels, uint16_t bits, uint32_t rate, double hz, double amplitude,
                          uint32_t frames);
// `frames` frames of one constant sample value on every channel (8-bit: 0..255; 16-bit: signed).
std::vector<uint8_t> Constant(uint16_t channels, uint16_t bits, int32_t value, uint32_t frames);

// A 16-bit mono file of `ms` milliseconds of a 441 Hz tone at half scale, at `rate`.
WavSpec ToneSpec(uint32_t ms, uint32_t rate = 22050);

// Damaged variants of a good file.
enum class WavDamage {
  kNotRiff,       // "RIFX" in place of "RIFF"
  kNotWave,       // form "AVI "
  kShortFmt,      // a "fmt " chunk of 14 bytes
  kEndsInFmt,     // the file ends inside the 16 format bytes
  kNoExtraSize,   // tag 2 with a 16-byte "fmt " chunk: no extra-size word
  kExtraCut,      // tag 2 whose extra size claims more bytes than the chunk holds
  kNoFmt,         // no "fmt " chunk
  kNoData,        // no "data" chunk
  kDataShort,     // the data chunk claims 1000 bytes more than the file holds
  kDataHuge,      // the data chunk claims 0xFFFFFFFF bytes
  kZeroByteRate,  // average bytes a second of 0
};
WrittenFile DamagedWav(WavDamage damage);

}  // namespace wav_writer
