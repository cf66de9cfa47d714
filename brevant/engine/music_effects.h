// The battle's music and sound effects on the library's sound channels: the music loops on the
// music channel (3) at the music volume; the effects take channels 0, 1 and 2 in turn at the
// effect volume. The settings and the turn are the battle settings (services.h).
#pragma once

#include <cstdint>

// Plays `file` (a data name) looping on the music channel at g_nSlgMusicVolume and keeps its name
// in g_szSlgMusicName. False when the file does not exist or does not play.
bool fnSlgPlayMusic(const char* file);
// Stops and releases the music channel; true.
bool fnSlgStopMusic();
// Plays `file` once on the effect channel whose turn it is, at g_nSlgSoundVolume, and passes the
// turn on. False, with the turn kept, when `ch` is the music channel (callers pass 0); false when
// the file does not play (the turn still passes on).
bool fnSlgPlayEffect(const char* file, int32_t ch);
// Stops and releases channels 0, 1 and 2; true.
bool fnSlgStopEffects();
