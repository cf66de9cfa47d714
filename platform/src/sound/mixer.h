// The layer's mixer: sources of samples summed into 16-bit stereo at kSoundOutputRate.
//
// Pull model: the output asks for frames and the mixer asks every registered source to add its
// share. The sdl back end's audio callback pulls from the device's thread; the headless back end
// pulls on demand, up to the virtual clock's present (CatchUp). All mixer state, and the state of
// every source, is guarded by the one mutex that Enter() takes.
//
// Sources today are PCM voices (sound buffers and the CD player); a streaming source (movie
// sound) only needs to implement MixSource and register itself.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/sound.h"

namespace plat::sound {

class MixSource {
 public:
  virtual ~MixSource() = default;
  // Adds `frames` stereo frames into `acc` (left, right interleaved), or, when `acc` is null
  // (nobody listens), only moves on by that many frames. Called with the mixer's lock held.
  virtual void Mix(int32_t* acc, uint32_t frames) = 0;
};

// Sample `channel` (0 left, 1 right; mono has only 0) of frame `frame` of PCM data in `format`,
// as a 16-bit value (8-bit samples are unsigned around 0x80).
inline int32_t PcmSample(const PcmFormat& format, const uint8_t* data, uint32_t frame, int channel) {
  size_t at = static_cast<size_t>(frame) * format.BlockAlign();
  if (format.channels == 2) at += static_cast<size_t>(channel) * (format.bitsPerSample / 8);
  if (format.bitsPerSample == 8) return (static_cast<int32_t>(data[at]) - 128) * 256;
  return static_cast<int16_t>(static_cast<uint16_t>(data[at] | (data[at + 1] << 8)));
}

// One piece of PCM data with a play position, looping and volume, played at its own rate.
class PcmVoice final : public MixSource {
 public:
  PcmVoice(const PcmFormat& format, uint32_t bytes);

  void Mix(int32_t* acc, uint32_t frames) override;

  const PcmFormat& format() const { return format_; }
  std::vector<uint8_t>& data() { return data_; }
  uint32_t frameCount() const { return frameCount_; }

  void Play(bool loop);
  void Stop() { playing_ = false; }
  bool playing() const { return playing_; }
  bool looping() const { return looping_; }
  uint32_t PositionBytes() const;
  void SetPositionBytes(uint32_t offset);
  // Fills the data with silence.
  void Silence();

  int32_t volume() const { return volume_; }
  void SetVolume(int32_t volume);

  bool lost = false;
  bool locked = false;

 private:
  int32_t Sample(uint32_t frame, int channel) const { return PcmSample(format_, data_.data(), frame, channel); }
  uint64_t Step() const;

  PcmFormat format_;
  std::vector<uint8_t> data_;
  uint32_t frameCount_ = 0;
  bool playing_ = false;
  bool looping_ = false;
  uint64_t position_ = 0;  // frames, 32.32 fixed point
  int32_t volume_ = 0;
  int64_t gain_ = 65536;  // 16.16 fixed point
};

// Gain of a level in hundredths of a decibel (-10000 and below is silence), 16.16 fixed point.
int64_t GainFromHundredthsDb(int32_t level);

class Mixer {
 public:
  static Mixer& Instance();

  // Takes the lock and, in the headless back end, mixes up to the clock's present first.
  std::unique_lock<std::mutex> Enter();
  // The lock alone (no catching up).
  std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(mutex_); }

  // The output exists while it has users (devices, the CD player). Call without the lock.
  bool AcquireOutput();
  void ReleaseOutput();

  // With the lock held.
  void AddSource(MixSource* source);
  void RemoveSource(MixSource* source);
  void Render(int16_t* out, uint32_t frames);

  // Headless: mixes up to the clock's present (with the lock held).
  void CatchUp();
  void SetCapture(bool on);
  std::vector<int16_t> TakeCapture();
  int outputUsers() const { return users_; }

 private:
  Mixer() = default;
  void MixChunk(int16_t* out, uint32_t frames);
  bool OpenDevice();
  void CloseDevice();

  std::mutex mutex_;
  std::mutex outputMutex_;  // orders opening and closing of the output
  std::vector<MixSource*> sources_;
  std::array<int32_t, 2 * 1024> acc_{};
  int users_ = 0;
  uint32_t device_ = 0;  // the sdl back end's audio device
  bool headless_ = true;
  uint64_t baseMs_ = 0;       // headless: when the output started
  uint64_t mixedFrames_ = 0;  // headless: frames mixed since then
  bool capture_ = false;
  std::vector<int16_t> captured_;
};

// The CD player's reset, for headless::ResetSound.
void ResetCdPlayer();
// Devices and buffers, for headless::ResetSound.
void ResetSoundDevices();

}  // namespace plat::sound
