#include "brevant/engine/sound.h"

#include <memory>
#include <vector>

#include "brevant/engine/engine_state.h"
#include "brevant/engine/lifecycle.h"
#include "engine/common/wav_reader.h"

int32_t bSoundOff = 1;
plat::SoundDevice lpDS = 0;

namespace {

bool IsChannel(int32_t ch) { return ch >= 0 && ch < kSoundChannelCount; }

// The WAV reader's handle, format block and chunks while a file is being loaded.
struct WavLoad {
  std::unique_ptr<WavStream> handle;
  std::unique_ptr<WavFormat> format;
  RiffChunk riff;
  RiffChunk data;
  ~WavLoad() { fnWavClose(&handle, &format); }
};

// The data chunk, as the library finds it: a file without one raises the assertion box (whose
// answer Ignore goes on with the failure). A data chunk longer than the file is refused without a
// box: the reader found the chunk, the file is only cut short.
uint32_t StartData(WavLoad* load) {
  uint32_t r = fnWavStartData(load->handle.get(), &load->data, &load->riff);
  if (r != 0 && r != kWavErrDataEnded) fnAssert("false", "program\\DSutil", 418, nullptr);
  return r;
}

}  // namespace

int32_t fnInitDirectSound() {
  bSoundOff = 1;
  // A device still held is released with its buffers, so that none of them plays on unreachable
  // once the slots are emptied.
  if (lpDS != 0) {
    plat::ReleaseSoundDevice(lpDS);
    lpDS = 0;
  }
  for (plat::SoundBuffer& slot : lpSoundChannels.aBuffers) slot = 0;
  lpDS = plat::CreateSoundDevice();
  if (lpDS == 0) return 1;
  bSoundOff = 0;
  return 0;
}

void fnReleaseSound() {
  fnReleaseAllChannels();
  plat::ReleaseSoundDevice(lpDS);
  lpDS = 0;
  bSoundOff = 1;
}

int32_t fnLoadWavToChannel(plat::SoundDevice ds, const char* file, int32_t ch, uint32_t* lengthMs) {
  if (!IsChannel(ch)) return 1;
  plat::SoundBuffer& slot = lpSoundChannels.aBuffers[ch];
  if (slot != 0) {
    plat::StopSoundBuffer(slot);
    plat::ReleaseSoundBuffer(slot);
    slot = 0;
  }
  WavLoad load;
  if (fnWavOpen(file, &load.handle, &load.format, &load.riff) != 0) return 1;
  if (StartData(&load) != 0) return 1;
  // The buffer takes the file's whole format block. A byte rate of 0 gives no length: such a file
  // is refused rather than divided by.
  std::vector<uint8_t> block = load.format->Block();
  plat::PcmFormat format;
  if (!plat::PcmFormatFromWaveFormat(block.data(), block.size(), &format) || load.format->nAvgBytesPerSec == 0) {
    return 1;
  }
  plat::SoundBuffer buffer = plat::CreateSoundBuffer(ds, format, load.data.cksize);
  if (buffer == 0) return 1;
  uint32_t size = 0;
  uint8_t* memory = plat::LockSoundBuffer(buffer, &size);
  if (!memory) {
    plat::ReleaseSoundBuffer(buffer);
    return 1;
  }
  const uint32_t dataBytes = load.data.cksize;
  uint32_t read = 0;
  const uint32_t r = fnWavRead(load.handle.get(), size, memory, &load.data, &read);
  plat::UnlockSoundBuffer(buffer);
  if (r != 0) {
    plat::ReleaseSoundBuffer(buffer);
    return 1;
  }
  uint32_t ms = 0;
  fnWavLengthMs(dataBytes, load.format->nAvgBytesPerSec, &ms);
  if (lengthMs) *lengthMs = ms;
  slot = buffer;
  return 0;
}

int32_t fnPlayChannel(const char* file, int32_t loop, int32_t ch) {
  if (!IsChannel(ch) || lpSoundChannels.aBuffers[ch] == 0) return 1;
  plat::SoundBuffer buffer = lpSoundChannels.aBuffers[ch];
  plat::SetSoundPosition(buffer, 0);
  plat::SoundPlayResult result = plat::PlaySoundBuffer(buffer, loop != 0);
  if (result == plat::SoundPlayResult::kLost) {
    // The buffer's samples are gone: restored, it is filled from the file again.
    if (!plat::RestoreSoundBuffer(buffer)) return 1;
    if (fnLoadWavToChannel(lpDS, file, ch, nullptr) != 0) return 1;
    result = plat::PlaySoundBuffer(lpSoundChannels.aBuffers[ch], loop != 0);
  }
  return result == plat::SoundPlayResult::kPlaying ? 0 : 1;
}

int32_t fnPlayWav(const char* file, int32_t loop, int32_t ch, uint32_t* lengthMs) {
  if (bSoundOff || bAppPaused) return 1;
  if (!IsChannel(ch)) ch = 0;
  if (fnLoadWavToChannel(lpDS, file, ch, lengthMs) != 0) return 1;
  if (fnPlayChannel(file, loop, ch) != 0) return 1;
  lpSoundChannels.nLastChannel = ch;
  return 0;
}

void fnStopWav(int32_t ch) {
  if (ch == kStopAllChannels) {
    fnReleaseAllChannels();
  } else if (ch == kStopLastChannel) {
    const int32_t last = lpSoundChannels.nLastChannel;
    if (IsChannel(last) && lpSoundChannels.aBuffers[last] != 0) plat::StopSoundBuffer(lpSoundChannels.aBuffers[last]);
  } else {
    fnReleaseChannel(ch);
  }
}

int32_t fnSetChannelVolume(int32_t ch, int32_t percent) {
  if (!IsChannel(ch) || lpSoundChannels.aBuffers[ch] == 0) return 1;
  plat::SetSoundVolume(lpSoundChannels.aBuffers[ch], (percent * 3 - 300) * 10);
  return 0;
}

// The library opens no CD-audio or MCI device: there is nothing to poll, stop or be told about.
void fnPollCdRepeat() {}

void fnStopMciFile() {}

void fnOnMciNotify(plat::WordParam, plat::LongParam) {}
