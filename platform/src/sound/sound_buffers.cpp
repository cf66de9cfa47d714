// Sound devices and the sound buffers made on them.
#include <map>
#include <memory>
#include <set>

#include "platform/backend.h"
#include "platform/sound.h"
#include "sound/mixer.h"

namespace plat {
namespace {

// Hands out numeric ids for sound devices and buffers and turns calls on those ids into operations
// on PCM voices. A device holds one use of the mixer's output from creation to release, and a
// buffer belongs to the device it was made on and goes with it. The registry owns the voices while
// the mixer keeps raw pointers to them, so a voice must leave the mixer before it is destroyed.
// Registry and voices share the mixer's lock, which Enter() takes after bringing headless playback
// up to date and Lock() takes alone.
struct BufferRecord {
  SoundDevice device = 0;
  std::unique_ptr<sound::PcmVoice> voice;
};

// Guarded by the mixer's lock.
struct Registry {
  std::set<SoundDevice> devices;
  std::map<SoundBuffer, BufferRecord> buffers;
  // Ids start at 1 because 0 is what the create functions return on failure.
  uint32_t nextDevice = 1;
  uint32_t nextBuffer = 1;
};

Registry& R() {
  // Never deleted, so it stays usable while other static objects are destroyed at exit.
  static Registry* registry = new Registry();
  return *registry;
}

sound::PcmVoice* Find(SoundBuffer buffer) {
  auto it = R().buffers.find(buffer);
  return it == R().buffers.end() ? nullptr : it->second.voice.get();
}

// Runs `fn` on the buffer's voice with the lock held (after catching up), or gives `otherwise`
// for an unknown buffer.
template <typename R, typename Fn>
R WithVoice(SoundBuffer buffer, R otherwise, Fn fn) {
  auto lock = sound::Mixer::Instance().Enter();
  sound::PcmVoice* v = Find(buffer);
  return v ? fn(*v) : otherwise;
}

// Takes the device's buffers out of the mixer and the registry (with the lock held); the voices are
// destroyed when the result goes, after the lock.
std::vector<std::unique_ptr<sound::PcmVoice>> DetachBuffers(SoundDevice device) {
  std::vector<std::unique_ptr<sound::PcmVoice>> gone;
  for (auto it = R().buffers.begin(); it != R().buffers.end();) {
    if (it->second.device == device) {
      // Must come before the move, which leaves the record's pointer null.
      sound::Mixer::Instance().RemoveSource(it->second.voice.get());
      gone.push_back(std::move(it->second.voice));
      it = R().buffers.erase(it);
    } else {
      ++it;
    }
  }
  return gone;
}

}  // namespace

SoundDevice CreateSoundDevice() {
  if (headless::ShouldFail(headless::Fault::kSoundCreate)) return 0;
  // Taken before the lock, because AcquireOutput must be called without it.
  if (!sound::Mixer::Instance().AcquireOutput()) return 0;
  auto lock = sound::Mixer::Instance().Enter();
  SoundDevice device = R().nextDevice++;
  // After id 4294967295 the counter wraps to 0, which is skipped since it means failure.
  if (R().nextDevice == 0) R().nextDevice = 1;
  R().devices.insert(device);
  return device;
}

void ReleaseSoundDevice(SoundDevice device) {
  std::vector<std::unique_ptr<sound::PcmVoice>> gone;
  {
    auto lock = sound::Mixer::Instance().Enter();
    // An unknown or already released device stops here, so its use of the output is given back
    // only once.
    if (R().devices.erase(device) == 0) return;
    gone = DetachBuffers(device);
  }
  sound::Mixer::Instance().ReleaseOutput();
}

bool SoundDeviceExists(SoundDevice device) {
  auto lock = sound::Mixer::Instance().Lock();
  return R().devices.count(device) != 0;
}

SoundBuffer CreateSoundBuffer(SoundDevice device, const PcmFormat& format, uint32_t bytes) {
  // At least one whole frame is required: 16-bit stereo needs 4 bytes or more.
  if (!IsPlayablePcm(format) || bytes < format.BlockAlign() || bytes > kSoundMaxBufferBytes) return 0;
  auto lock = sound::Mixer::Instance().Enter();
  if (R().devices.count(device) == 0) return 0;
  std::unique_ptr<sound::PcmVoice> voice;
  try {
    voice = std::make_unique<sound::PcmVoice>(format, bytes);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  SoundBuffer buffer = R().nextBuffer++;
  if (R().nextBuffer == 0) R().nextBuffer = 1;
  // The pointer stays valid after the move below, which transfers ownership without moving the
  // voice itself.
  sound::Mixer::Instance().AddSource(voice.get());
  R().buffers[buffer] = BufferRecord{device, std::move(voice)};
  return buffer;
}

void ReleaseSoundBuffer(SoundBuffer buffer) {
  // Declared before the lock so that it is destroyed after it: the voice is freed with the mutex
  // already released.
  std::unique_ptr<sound::PcmVoice> gone;
  auto lock = sound::Mixer::Instance().Enter();
  auto it = R().buffers.find(buffer);
  if (it == R().buffers.end()) return;
  sound::Mixer::Instance().RemoveSource(it->second.voice.get());
  gone = std::move(it->second.voice);
  R().buffers.erase(it);
}

// The mutex is released on return, while the `locked` flag stays set until UnlockSoundBuffer. The
// voice owns the bytes, so the pointer dies with the buffer. On failure `*bytes` is left
// untouched.
uint8_t* LockSoundBuffer(SoundBuffer buffer, uint32_t* bytes) {
  return WithVoice(buffer, static_cast<uint8_t*>(nullptr), [bytes](sound::PcmVoice& v) -> uint8_t* {
    if (v.lost || v.locked) return nullptr;
    v.locked = true;
    if (bytes) *bytes = static_cast<uint32_t>(v.data().size());
    return v.data().data();
  });
}

bool UnlockSoundBuffer(SoundBuffer buffer) {
  return WithVoice(buffer, false, [](sound::PcmVoice& v) {
    // Loss is not checked, so a buffer lost while locked can still be unlocked.
    if (!v.locked) return false;
    v.locked = false;
    return true;
  });
}

SoundPlayResult PlaySoundBuffer(SoundBuffer buffer, bool loop) {
  return WithVoice(buffer, SoundPlayResult::kFailed, [loop](sound::PcmVoice& v) {
    if (v.lost) return SoundPlayResult::kLost;
    v.Play(loop);
    return SoundPlayResult::kPlaying;
  });
}

bool StopSoundBuffer(SoundBuffer buffer) {
  return WithVoice(buffer, false, [](sound::PcmVoice& v) {
    v.Stop();
    return true;
  });
}

uint32_t SoundPosition(SoundBuffer buffer) {
  return WithVoice(buffer, 0u, [](sound::PcmVoice& v) { return v.PositionBytes(); });
}

bool SetSoundPosition(SoundBuffer buffer, uint32_t byteOffset) {
  return WithVoice(buffer, false, [byteOffset](sound::PcmVoice& v) {
    v.SetPositionBytes(byteOffset);
    return true;
  });
}

SoundStatus GetSoundStatus(SoundBuffer buffer) {
  return WithVoice(buffer, SoundStatus{}, [](sound::PcmVoice& v) {
    SoundStatus status;
    status.exists = true;
    status.playing = v.playing();
    // Stop() leaves the looping flag set, so it counts only while the voice plays.
    status.looping = v.playing() && v.looping();
    status.lost = v.lost;
    return status;
  });
}

bool SetSoundVolume(SoundBuffer buffer, int32_t hundredthsOfDb) {
  return WithVoice(buffer, false, [hundredthsOfDb](sound::PcmVoice& v) {
    v.SetVolume(hundredthsOfDb);
    return true;
  });
}

int32_t SoundVolume(SoundBuffer buffer) {
  return WithVoice(buffer, kSoundVolumeSilent, [](sound::PcmVoice& v) { return v.volume(); });
}

bool RestoreSoundBuffer(SoundBuffer buffer) {
  return WithVoice(buffer, false, [](sound::PcmVoice& v) {
    // A lost buffer comes back silent and stopped, so the caller must refill it and play it again;
    // one that was not lost keeps its data.
    if (v.lost) {
      v.lost = false;
      v.Silence();
    }
    return true;
  });
}

namespace sound {

void ResetSoundDevices() {
  std::vector<SoundDevice> devices;
  {
    auto lock = Mixer::Instance().Lock();
    // The ids are copied because ReleaseSoundDevice takes the same non-recursive mutex and erases
    // from this set.
    devices.assign(R().devices.begin(), R().devices.end());
  }
  for (SoundDevice d : devices) ReleaseSoundDevice(d);
}

}  // namespace sound

namespace headless {

void CaptureSoundOutput(bool on) {
  // Catching up first mixes the frames due before the switch under the old capture setting.
  auto lock = sound::Mixer::Instance().Enter();
  sound::Mixer::Instance().SetCapture(on);
}

std::vector<int16_t> TakeSoundOutput() {
  auto lock = sound::Mixer::Instance().Enter();
  return sound::Mixer::Instance().TakeCapture();
}

void LoseSoundBuffers() {
  auto lock = sound::Mixer::Instance().Enter();
  for (auto& [id, record] : R().buffers) {
    record.voice->lost = true;
    record.voice->Stop();
  }
}

int SoundDeviceCount() {
  auto lock = sound::Mixer::Instance().Lock();
  return static_cast<int>(R().devices.size());
}

int SoundBufferCount() {
  auto lock = sound::Mixer::Instance().Lock();
  return static_cast<int>(R().buffers.size());
}

void ResetSound() {
  sound::ResetSoundDevices();
  sound::ResetCdPlayer();
  // Locked only now, since releasing the devices above takes the lock itself.
  auto lock = sound::Mixer::Instance().Lock();
  sound::Mixer::Instance().SetCapture(false);
}

}  // namespace headless
}  // namespace plat
