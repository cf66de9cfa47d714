// The four sound channels' slots, and their release. Both the program and the battle library carry
// a set of their own: each channel holds at most one sound buffer; channel 3 carries the music.
#pragma once

#include <cstdint>

#include "platform/sound.h"

constexpr int32_t kSoundChannelCount = 4;
constexpr int32_t kMusicChannel = 3;
constexpr int32_t kNoChannel = -1;

struct SoundChannelSet {
  plat::SoundBuffer aBuffers[kSoundChannelCount];  // 0: empty
  int32_t nLastChannel;                            // the channel last played, -1 for none
};
extern SoundChannelSet lpSoundChannels;

// For ch 0..3: stops and releases the channel's buffer and empties the slot; the last channel
// becomes -1 when it was ch. Other channels are ignored.
void fnReleaseChannel(int32_t ch);
// The same for all four; the last channel becomes -1.
void fnReleaseAllChannels();
