#include "engine/sound/sound_channels.h"

#include <memory>

#include "engine/common/wav_reader.h"
#include "engine/shell/app_shell.h"
#include "engine/startup/debug_output.h"

plat::SoundDevice lpDS = 0;
int32_t bSoundReady = 0;

namespace {

// The WAV reader's handle while a file is being loaded.
std::unique_ptr<WavStream> gWavHandle;
std::unique_ptr<WavFormat> gWavFormat;
RiffChunk gRiffChunk;
RiffChunk gDataChunk;

void CloseReader() { fnWavClose(&gWavHandle, &gWavFormat); }

bool IsChannel(int32_t ch) { return ch >= 0 && ch < kSoundChannelCount; }

uint16_t PlayingBit(int32_t ch) { return static_cast<uint16_t>(1u << ch); }

}  // namespace

bool fnCreateDirectSound(plat::WindowId) {
  lpDS = plat::CreateSoundDevice();
  return lpDS != 0;
}

int32_t fnInitDirectSound() {
  // A device still held is released first, so that its buffers never play on unreachable.
  if (lpDS != 0) fnReleaseSound();
  for (plat::SoundBuffer& slot : lpSoundChannels.aBuffers) slot = 0;
  bSoundReady = fnCreateDirectSound(g_hWnd) ? 1 : 0;
  return bSoundReady;
}

bool fnLoadWavToChannel(plat::SoundDevice ds, const char* file, int32_t ch, uint32_t* lengthMs) {
  if (!IsChannel(ch)) return false;
  plat::SoundBuffer& slot = lpSoundChannels.aBuffers[ch];
  if (slot != 0) {
    plat::StopSoundBuffer(slot);
    plat::ReleaseSoundBuffer(slot);
    slot = 0;
  }
  if (fnWavOpen(file, &gWavHandle, &gWavFormat, &gRiffChunk) != 0) return false;
  if (fnWavStartData(gWavHandle.get(), &gDataChunk, &gRiffChunk) != 0) {
    CloseReader();
    return false;
  }
  // The buffer takes the file's whole format block; the layer says whether it can play it. A
  // byte rate of 0 gives no length, so such a file is refused too.
  std::vector<uint8_t> block = gWavFormat->Block();
  plat::PcmFormat format;
  if (!plat::PcmFormatFromWaveFormat(block.data(), block.size(), &format) || gWavFormat->nAvgBytesPerSec == 0) {
    CloseReader();
    return false;
  }
  plat::SoundBuffer buffer = plat::CreateSoundBuffer(ds, format, gDataChunk.cksize);
  if (buffer == 0) {
    CloseReader();
    return false;
  }
  uint32_t size = 0;
  uint8_t* memory = plat::LockSoundBuffer(buffer, &size);
  if (!memory) {
    plat::ReleaseSoundBuffer(buffer);
    CloseReader();
    return false;
  }
  uint32_t read = 0;
  if (fnWavRead(gWavHandle.get(), size, memory, &gDataChunk, &read) != 0) {
    plat::UnlockSoundBuffer(buffer);
    plat::ReleaseSoundBuffer(buffer);
    CloseReader();
    return false;
  }
  plat::UnlockSoundBuffer(buffer);
  uint32_t ms = 0;
  fnWavLengthMs(read, gWavFormat->nAvgBytesPerSec, &ms);
  if (lengthMs) *lengthMs = ms;
  CloseReader();
  slot = buffer;
  return true;
}

bool fnPlayChannel(const char* file, int32_t loop, int32_t ch) {
  if (!IsChannel(ch)) return false;
  plat::SoundBuffer buffer = lpSoundChannels.aBuffers[ch];
  if (buffer == 0) return false;
  // The channel's volume is set before the sound starts (the same volume it has once this
  // returns): set after, the mixer's first chunk of it went out at full volume.
  const int32_t volume = fnChannelVolume(ch == kMusicChannel ? gMusicVolume : gVoiceVolume);
  plat::SetSoundPosition(buffer, 0);
  plat::SetSoundVolume(buffer, volume);
  plat::SoundPlayResult result = plat::PlaySoundBuffer(buffer, loop != 0);
  if (result == plat::SoundPlayResult::kLost) {
    uint32_t lengthMs = 0;
    if (!plat::RestoreSoundBuffer(buffer)) return false;
    if (!fnLoadWavToChannel(lpDS, file, ch, &lengthMs)) return false;
    buffer = lpSoundChannels.aBuffers[ch];
    plat::SetSoundVolume(buffer, volume);
    result = plat::PlaySoundBuffer(buffer, loop != 0);
  }
  if (result != plat::SoundPlayResult::kPlaying) return false;
  if (ch == kMusicChannel) gDebugOutput.LogValue("volume", gMusicVolume, kFromProgram);
  return true;
}

int32_t fnPlayWav(const char* file, int32_t loop, int32_t ch, uint32_t* lengthMs) {
  if (!bSoundReady || !bActive) return -2;
  if (!IsChannel(ch)) ch = 0;
  if (!fnLoadWavToChannel(lpDS, file, ch, lengthMs)) return -2;
  // A buffer that would not play is a failure too.
  if (!fnPlayChannel(file, loop, ch)) return -2;
  lpSoundChannels.nLastChannel = ch;
  return 0;
}

void fnSoundControl(int32_t ch, int32_t cmd) {
  switch (cmd) {
    case 0: fnReleaseChannel(ch); break;
    case 1: fnReleaseAllChannels(); break;
    case 2:
      if (IsChannel(lpSoundChannels.nLastChannel)) {
        plat::StopSoundBuffer(lpSoundChannels.aBuffers[lpSoundChannels.nLastChannel]);
      }
      break;
    default: break;
  }
}

void fnCloseDirectSound() {
  if (gWavHandle) CloseReader();
  plat::ReleaseSoundDevice(lpDS);
  lpDS = 0;
}

void fnReleaseSound() {
  fnReleaseAllChannels();
  fnCloseDirectSound();
}

void fnInitSoundSettings() { SoundSettings.wPlaying = 0; }

int32_t fnPlaySound(const char* file, int32_t loop, int32_t ch) {
  if (SoundSettings.bSoundOn) {
    uint32_t lengthMs = 0;
    fnPlayWav(file, loop, ch, &lengthMs);
    // One flag per channel (the channel fnPlayWav used), so stopping one channel never forgets
    // another that still plays.
    SoundSettings.wPlaying |= PlayingBit(IsChannel(ch) ? ch : 0);
  }
  return 0;
}

void fnStopSound(int32_t ch) {
  if (!IsChannel(ch) || !(SoundSettings.wPlaying & PlayingBit(ch))) return;
  fnSoundControl(ch, 0);
  SoundSettings.wPlaying = static_cast<uint16_t>(SoundSettings.wPlaying & ~PlayingBit(ch));
}

void fnStopSound0() { fnStopSound(0); }
