// The program's sound device and its four channels: effects and voices on channels 0..2 at the
// sound-effect volume, WAV music on channel 3 at the music volume. Playing a file on a channel
// loads the whole file into a buffer of its own and replaces whatever the channel held. The device
// is released around movies and tactical battles and created again afterwards.
#pragma once

#include <cstdint>

#include "engine/common/sound_channel_set.h"
#include "engine/sound/sound_settings.h"
#include "platform/sound.h"
#include "platform/window.h"

// The sound device (0 when none).
extern plat::SoundDevice lpDS;
// 1 after fnInitDirectSound succeeded, 0 when it failed (then nothing plays).
extern int32_t bSoundReady;

// Creates the sound device; true on success.
bool fnCreateDirectSound(plat::WindowId hWnd);
// Empties the four channels and creates the sound device; 1 on success, 0 when the game runs silent.
int32_t fnInitDirectSound();
// Loads `file` (a data name) into a new buffer on channel `ch`; `lengthMs` (may be null) gets its
// playing time. True on success; on failure the channel is empty.
bool fnLoadWavToChannel(plat::SoundDevice ds, const char* file, int32_t ch, uint32_t* lengthMs);
// Plays channel `ch` from the start, looping when `loop` is not 0, at its channel's volume. True
// when it plays.
bool fnPlayChannel(const char* file, int32_t loop, int32_t ch);
// Loads and plays `file` on channel `ch` (outside 0..3: channel 0). 0 when it plays; -2 when there
// is no sound, the program is not active, or the file cannot be loaded or played.
int32_t fnPlayWav(const char* file, int32_t loop, int32_t ch, uint32_t* lengthMs);
// cmd 0: fnReleaseChannel(ch); cmd 1: fnReleaseAllChannels; cmd 2: stops (keeps) the last channel.
void fnSoundControl(int32_t ch, int32_t cmd);
// Closes the WAV reader if one is open and releases the sound device.
void fnCloseDirectSound();
// Releases every channel and the sound device.
void fnReleaseSound();

// Game-level calls.
void fnInitSoundSettings();
// When sound is on, plays `file` on `ch` (the length is not kept) and marks the channel as
// started; returns 0.
int32_t fnPlaySound(const char* file, int32_t loop, int32_t ch);
// Stops and releases channel `ch` when fnPlaySound started it.
void fnStopSound(int32_t ch);
void fnStopSound0();
