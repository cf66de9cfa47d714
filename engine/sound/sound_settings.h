// The program's sound settings, shared by the sound channels and CD-audio music, and its two
// volumes.
#pragma once

#include <cstdint>

struct SoundSettingsRecord {
  int32_t bCdMusicOn;  // CD music on (1 by default)
  int32_t bSoundOn;    // sound effects on (1 by default)
  uint16_t wPlaying;   // fnPlaySound's playing flags: bit ch set while channel ch was started by it
  int32_t nCdMusic;    // the current music number, -1 for none
  int32_t nCdRepeat;   // its repeat mode: 1 repeats
  int32_t nCdTracks;   // the disc's number of tracks (from the start-up's track reading)
};
extern SoundSettingsRecord SoundSettings;

// Percentages 0..100 (100 at start; set by the settings page and kept in saves).
extern int32_t gMusicVolume;
extern int32_t gVoiceVolume;

// The buffer volume of a percentage, in hundredths of a decibel: 100 gives 0 (full), 0 gives -3000.
constexpr int32_t fnChannelVolume(int32_t percent) { return (percent * 3 - 300) * 10; }
