/*
 * Empties slots of the shared channel set. Both release calls go through EmptySlot and then
 * correct nLastChannel, so it does not name a channel they emptied.
 */
#include "engine/common/sound_channel_set.h"

SoundChannelSet lpSoundChannels = {{0, 0, 0, 0}, kNoChannel};

namespace {
void EmptySlot(int32_t ch) {
  plat::SoundBuffer& slot = lpSoundChannels.aBuffers[ch];
  if (slot == 0) return;
  plat::StopSoundBuffer(slot);
  plat::ReleaseSoundBuffer(slot);
  // With the slot at 0, a repeated release does nothing.
  slot = 0;
}
}  // namespace

void fnReleaseChannel(int32_t ch) {
  if (ch < 0 || ch >= kSoundChannelCount) return;
  EmptySlot(ch);
  if (lpSoundChannels.nLastChannel == ch) lpSoundChannels.nLastChannel = kNoChannel;
}

void fnReleaseAllChannels() {
  for (int32_t ch = 0; ch < kSoundChannelCount; ++ch) EmptySlot(ch);
  lpSoundChannels.nLastChannel = kNoChannel;
}
