// libFuzzer target for the WAV reader: the input is the file. It either opens (a format block of
// 18 + cbSize bytes) and its data chunk is then found and read to its end in pieces within the
// chunk's bytes, or it gives an error with nothing held.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/common/wav_reader.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz_one.h"
#include "tools/wav/wav_writer.h"

namespace {

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  plat::UseBackend(plat::BackendKind::kHeadless);
  char pattern[] = "/tmp/gorsin-wav-fuzz-XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::abort();
  plat::SetDataFolder(pattern);
  static const std::string made = pattern;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(made, ec);
  });
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

// The seeds: a tone in each sample layout, an extensible and an ADPCM format block, chunks of other
// kinds on the way, and the writer's damaged variants.
std::vector<std::string> IntactFuzzInputs() {
  using namespace wav_writer;
  std::vector<WavSpec> specs;
  for (const uint16_t channels : {1, 2}) {
    for (const uint16_t bits : {8, 16}) {
      WavSpec s;
      s.channels = channels;
      s.bitsPerSample = bits;
      s.samples = Tone(channels, bits, s.sampleRate, 441, 0.5, 40);
      specs.push_back(s);
    }
  }
  WavSpec extensible = ToneSpec(2);
  extensible.formatTag = kTagExtensible;
  extensible.extra = ExtensiblePcmExtra(16, 4);
  WavSpec adpcm = ToneSpec(2);
  adpcm.formatTag = kTagAdpcm;
  adpcm.extra = {0x01, 0x02};
  WavSpec chunks = ToneSpec(2);
  chunks.chunksBeforeFmt = {{"LIST", {1, 2, 3}}};
  chunks.chunksBeforeData = {{"fact", {4, 0, 0, 0}}};
  specs.insert(specs.end(), {extensible, adpcm, chunks});
  std::vector<std::string> inputs;
  for (const WavSpec& s : specs) {
    const auto bytes = WriteWav(s).bytes;
    inputs.emplace_back(bytes.begin(), bytes.end());
  }
  for (int d = 0; d <= static_cast<int>(WavDamage::kZeroByteRate); ++d) {
    const auto bytes = DamagedWav(static_cast<WavDamage>(d)).bytes;
    inputs.emplace_back(bytes.begin(), bytes.end());
  }
  return inputs;
}

int FuzzOne(const uint8_t* data, size_t size) {
  Setup();
  if (!plat::WriteWholeFile("f.wav", data, size)) return 0;
  std::unique_ptr<WavStream> handle;
  std::unique_ptr<WavFormat> format;
  RiffChunk riff;
  if (fnWavOpen("f.wav", &handle, &format, &riff) != 0) {
    Check(handle == nullptr && format == nullptr);
    return 0;
  }
  Check(handle != nullptr && format != nullptr && format->extra.size() == format->cbSize);
  Check(format->Block().size() == 18u + format->cbSize);
  uint32_t ms = 0;
  fnWavLengthMs(size, format->nAvgBytesPerSec, &ms);
  RiffChunk chunk;
  if (fnWavStartData(handle.get(), &chunk, &riff) == 0) {
    std::vector<uint8_t> buffer(997);
    uint64_t total = 0;
    for (int pieces = 0; pieces < 200; ++pieces) {
      uint32_t read = 0;
      if (fnWavRead(handle.get(), static_cast<uint32_t>(buffer.size()), buffer.data(), &chunk, &read) != 0 ||
          read == 0) {
        break;
      }
      Check(read <= buffer.size());
      total += read;
    }
    Check(total <= size);
  }
  fnWavClose(&handle, &format);
  Check(handle == nullptr && format == nullptr);
  return 0;
}
