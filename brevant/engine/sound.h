// The battle library's sound: its own sound device and four channels (channel 3 carries the
// music), created when a battle starts and released when it ends, while the program has released
// its own. WAV files are loaded whole into a channel's buffer and played from the start.
//
// The CD-audio and MCI-music routines are here too, over a device the library never opens: the
// replay poll of the frame tick and the notification handler find nothing open and return at once.
#pragma once

#include <cstdint>

#include "engine/common/sound_channel_set.h"
#include "platform/sound.h"
#include "platform/window.h"

// fnStopWav's channel codes besides 0..3.
constexpr int32_t kStopAllChannels = -2;
constexpr int32_t kStopLastChannel = -1;

// 1 at load and whenever no sound device exists; 0 after fnInitDirectSound succeeded.
extern int32_t bSoundOff;
// The library's sound device (0 when none).
extern plat::SoundDevice lpDS;

// Sound off, the four slots emptied (nothing released), a sound device created; sound on. 0 on
// success, 1 when the library stays silent.
int32_t fnInitDirectSound();
// Stops and releases the four channels' buffers (last channel -1) and the sound device. Safe to
// call any number of times.
void fnReleaseSound();
// Plays `file` (a data name) on channel `ch` (outside 0..3: channel 0), looping when `loop` is
// not 0; `lengthMs` (may be null) gets its playing time. 0 when it plays; 1 when sound is off, the
// application is paused, or the file cannot be loaded or played.
int32_t fnPlayWav(const char* file, int32_t loop, int32_t ch, uint32_t* lengthMs);
// Loads `file` into a new buffer on channel `ch` of `ds`; `lengthMs` (may be null) gets its
// playing time. 0 on success; 1 on failure, the channel then empty.
int32_t fnLoadWavToChannel(plat::SoundDevice ds, const char* file, int32_t ch, uint32_t* lengthMs);
// Plays channel `ch` from the start (looping when `loop` is not 0) at the volume it has; a lost
// buffer is restored, reloaded from `file` and played again. 0 when it plays, 1 otherwise.
int32_t fnPlayChannel(const char* file, int32_t loop, int32_t ch);
// -2: stops and releases all four channels; -1: stops the last channel, keeping its buffer;
// 0..3: stops and releases that channel. Other codes do nothing.
void fnStopWav(int32_t ch);
// Sets channel `ch`'s volume from `percent` (0..100): (v x 3 - 300) x 10 hundredths of a
// decibel, so 100 is full and 0 is -3000. 0 when set; 1 when the channel is outside 0..3 or empty.
int32_t fnSetChannelVolume(int32_t ch, int32_t percent);

// CD audio and MCI music: the library opens no device, so these return at once.
void fnPollCdRepeat();
void fnStopMciFile();
// The battle window procedure's answer to an MCI notification. Nothing calls it: the platform
// layer has no such message (the library plays no MCI device whose end would be notified).
void fnOnMciNotify(plat::WordParam wParam, plat::LongParam lParam);
