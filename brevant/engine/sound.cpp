#include "brevant/engine/sound.h"

int32_t bSoundOff = 1;
plat::SoundDevice lpDS = 0;

int32_t fnInitDirectSound() { return 1; }

void fnReleaseSound() {
  fnReleaseAllChannels();
  plat::ReleaseSoundDevice(lpDS);
  lpDS = 0;
  bSoundOff = 1;
}

int32_t fnPlayWav(const char*, int32_t, int32_t, uint32_t*) { return 1; }

int32_t fnLoadWavToChannel(plat::SoundDevice, const char*, int32_t, uint32_t*) { return 1; }

int32_t fnPlayChannel(const char*, int32_t, int32_t) { return 1; }

void fnStopWav(int32_t) {}

int32_t fnSetChannelVolume(int32_t, int32_t) { return 1; }

void fnPollCdRepeat() {}

void fnStopMciFile() {}

void fnOnMciNotify() {}
