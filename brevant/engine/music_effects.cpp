#include "brevant/engine/music_effects.h"

#include <cstring>

#include "brevant/engine/services.h"
#include "brevant/engine/sound.h"
#include "brevant/engine/utilities.h"

constexpr int32_t kSlgEffectChannels = 3;

bool fnSlgPlayMusic(const char* file) {
  if (fnCheckFile(file) != 0) return false;
  if (fnPlayWav(file, 1, g_nSlgMusicChannel, nullptr) != 0) return false;
  // Playing sets no volume: a new buffer starts at full volume until it is set here.
  fnSetChannelVolume(g_nSlgMusicChannel, g_nSlgMusicVolume);
  // The name is kept for the event that plays a movie and the music again after it; one longer
  // than the field is cut at its end.
  if (file != g_szSlgMusicName) {
    std::strncpy(g_szSlgMusicName, file, sizeof g_szSlgMusicName - 1);
    g_szSlgMusicName[sizeof g_szSlgMusicName - 1] = '\0';
  }
  return true;
}

bool fnSlgStopMusic() {
  fnStopWav(g_nSlgMusicChannel);
  return true;
}

bool fnSlgPlayEffect(const char* file, int32_t ch) {
  if (ch == g_nSlgMusicChannel) return false;
  const int32_t channel = g_nSlgEffectNext;
  g_nSlgEffectNext = (g_nSlgEffectNext + 1) % kSlgEffectChannels;
  if (fnPlayWav(file, 0, channel, nullptr) != 0) return false;
  fnSetChannelVolume(channel, g_nSlgSoundVolume);
  return true;
}

bool fnSlgStopEffects() {
  for (int32_t ch = 0; ch < kSlgEffectChannels; ++ch) fnStopWav(ch);
  return true;
}
