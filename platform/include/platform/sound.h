// Sound: sound devices and sound buffers of PCM data, mixed by the layer's own mixer.
//
// A sound device is what the game creates at start-up and releases around movies and battles; it
// can be created and released any number of times, and more than one may exist at once (the
// program's and the battle library's). Each device owns the sound buffers made on it: releasing a
// device releases them all, so nothing it played keeps sounding.
//
// A sound buffer holds one piece of PCM data in its own format (8-bit unsigned or 16-bit signed
// little-endian samples, mono or stereo, any rate from 100 to 200000 Hz), converted on the fly to
// the output (16-bit stereo at kSoundOutputRate). The mixer sums every playing buffer; the sdl back
// end feeds it to the audio device, the headless back end runs it against the virtual clock:
// whenever anything asks for a position or a status (or a test asks for the output), the mixer
// first mixes up to the clock's present, so positions, "playing" and the end of a sound follow
// virtual time exactly as they follow real time on a device.
//
// Volume is in hundredths of a decibel, 0 (full) down to -10000 (silence): the gain is
// 10^(volume / 2000), the same on both sides. A buffer plays at its format's own rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/export.h"

namespace plat {

constexpr uint32_t kSoundOutputRate = 44100;  // frames a second, 16-bit stereo
constexpr int32_t kSoundVolumeSilent = -10000;
constexpr int32_t kSoundVolumeFull = 0;
constexpr uint32_t kSoundMinRate = 100;
constexpr uint32_t kSoundMaxRate = 200000;
// The largest buffer, in bytes.
constexpr uint32_t kSoundMaxBufferBytes = 0x0FFFFFFF;

// The layout of a buffer's samples.
struct PcmFormat {
  uint16_t channels = 0;       // 1 or 2; stereo frames are left, right
  uint32_t sampleRate = 0;     // frames a second
  uint16_t bitsPerSample = 0;  // 8 (unsigned, silence 0x80) or 16 (signed)
  uint16_t BlockAlign() const { return static_cast<uint16_t>(channels * (bitsPerSample / 8)); }
};
// Whether the layer can play the format.
PLAT_API bool IsPlayablePcm(const PcmFormat& format);

// Reads a WAVE format block (the bytes of a RIFF "fmt " chunk: format tag, channels, rate, byte
// rate, block align, bits per sample, then for tags other than 1 the extra size and extra bytes).
// True, with `format` filled, for integer PCM the layer plays: tag 1, or tag 0xFFFE whose extra
// bytes (at least 22) name the PCM sub-format; the block align must be channels x bytes per sample.
// The byte rate is not used for playing.
PLAT_API bool PcmFormatFromWaveFormat(const uint8_t* block, size_t size, PcmFormat* format);

// ---- Devices ------------------------------------------------------------------------------------

using SoundDevice = uint32_t;  // 0: none

// Creates a sound device. 0 when no sound can be made (the sdl back end found no audio device; the
// headless fault "sound-create"); the game then runs silent.
PLAT_API SoundDevice CreateSoundDevice();
// Releases the device and every buffer made on it. Releasing 0 or an unknown device does nothing.
PLAT_API void ReleaseSoundDevice(SoundDevice device);
PLAT_API bool SoundDeviceExists(SoundDevice device);

// ---- Buffers ------------------------------------------------------------------------------------

using SoundBuffer = uint32_t;  // 0: none

// Makes a buffer of `bytes` bytes of silence on `device`, stopped at position 0, volume 0. 0 when
// the device is unknown, the format is not playable, or `bytes` is less than one frame or more
// than kSoundMaxBufferBytes. A trailing part of a frame is never played.
PLAT_API SoundBuffer CreateSoundBuffer(SoundDevice device, const PcmFormat& format, uint32_t bytes);
// Releases the buffer (it stops at once). 0 or an unknown buffer does nothing.
PLAT_API void ReleaseSoundBuffer(SoundBuffer buffer);

// Gives the buffer's memory for filling; the buffer is silent while locked. Null when the buffer is
// unknown, lost or already locked. The memory stays valid until the buffer is unlocked.
PLAT_API uint8_t* LockSoundBuffer(SoundBuffer buffer, uint32_t* bytes);
PLAT_API bool UnlockSoundBuffer(SoundBuffer buffer);

enum class SoundPlayResult { kPlaying, kLost, kFailed };
// Starts playing from the current position, once or looping (a playing buffer changes only its
// looping). kLost when the buffer was lost (see RestoreSoundBuffer), kFailed when it is unknown.
PLAT_API SoundPlayResult PlaySoundBuffer(SoundBuffer buffer, bool loop);
// Stops the buffer; its position stays where it was. False when the buffer is unknown.
PLAT_API bool StopSoundBuffer(SoundBuffer buffer);

// The play position in bytes from the start of the buffer (a multiple of the block align). A buffer
// that plays once stops at its end and its position goes back to 0; a looping one wraps.
PLAT_API uint32_t SoundPosition(SoundBuffer buffer);
// Moves the play position (rounded down to a frame; an offset at or past the end means the start).
// False when the buffer is unknown.
PLAT_API bool SetSoundPosition(SoundBuffer buffer, uint32_t byteOffset);

struct SoundStatus {
  bool exists = false;
  bool playing = false;
  bool looping = false;
  bool lost = false;
};
PLAT_API SoundStatus GetSoundStatus(SoundBuffer buffer);

// Volume, clamped to -10000..0. False when the buffer is unknown.
PLAT_API bool SetSoundVolume(SoundBuffer buffer, int32_t hundredthsOfDb);
PLAT_API int32_t SoundVolume(SoundBuffer buffer);

// A lost buffer (its memory was taken away; only the headless back end loses buffers, when a test
// says so) refuses to play and to lock until restored. Restoring gives back the memory as silence,
// which the owner fills again. False when the buffer is unknown.
PLAT_API bool RestoreSoundBuffer(SoundBuffer buffer);

namespace headless {

// While capturing, the mixed output (interleaved left, right) is kept for TakeSoundOutput.
PLAT_API void CaptureSoundOutput(bool on);
// The output mixed since the last call (or since capturing began), up to the clock's present.
PLAT_API std::vector<int16_t> TakeSoundOutput();
// Every buffer of every device becomes lost (as when another program took the sound device).
PLAT_API void LoseSoundBuffers();
// Devices and buffers that exist now (the CD player's own buffer is not counted).
PLAT_API int SoundDeviceCount();
PLAT_API int SoundBufferCount();
// Back to no devices, no buffers, no CD device, no capture (tests call it with Reset()).
PLAT_API void ResetSound();

}  // namespace headless
}  // namespace plat
