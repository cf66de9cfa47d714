// The mixer, its output (an SDL audio device, or the virtual clock) and PCM voices.
#include "sound/mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/backend_ops.h"
#include "platform/backend.h"

namespace plat::sound {
namespace {

// It is both the buffer length asked of SDL and the longest piece Render hands to MixChunk, which
// uses two entries of acc_ per frame.
constexpr uint32_t kChunkFrames = 1024;
// Headless: when nobody captures, voices move on in long strides.
constexpr uint32_t kStrideFrames = 1u << 20;
// Headless capture keeps at most this many frames (ten minutes) until a test takes them.
constexpr size_t kMaxCapturedFrames = static_cast<size_t>(kSoundOutputRate) * 600;

// SDL calls this on its own audio thread, so it locks before touching the sources. A frame is two
// 16-bit samples, 4 bytes: a len of 4096 asks for 1024 frames.
void AudioCallback(void* user, Uint8* stream, int len) {
  Mixer* mixer = static_cast<Mixer*>(user);
  auto lock = mixer->Lock();
  mixer->Render(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(len) / 4);
}

}  // namespace

// The gain is 16.16 fixed point, with 65536 as full volume; positive levels do not amplify. A
// level of -600 (-6 dB) gives 10^-0.3 * 65536, about 32846, or half the amplitude.
int64_t GainFromHundredthsDb(int32_t level) {
  if (level <= kSoundVolumeSilent) return 0;
  if (level >= 0) return 65536;
  return std::llround(std::pow(10.0, level / 2000.0) * 65536.0);
}

// ---- PcmVoice -----------------------------------------------------------------------------------

PcmVoice::PcmVoice(const PcmFormat& format, uint32_t bytes) : format_(format), data_(bytes) {
  // Rounds down, so an incomplete frame at the end of the buffer is never played.
  frameCount_ = bytes / format.BlockAlign();
  Silence();
}

// 8-bit PCM is unsigned with its midpoint at 0x80, while 16-bit PCM is signed and rests at zero.
void PcmVoice::Silence() { std::fill(data_.begin(), data_.end(), format_.bitsPerSample == 8 ? 0x80 : 0x00); }

// The position is left alone, so a voice starts from wherever SetPositionBytes or earlier playing
// put it.
void PcmVoice::Play(bool loop) {
  looping_ = loop;
  playing_ = frameCount_ > 0;
}

uint32_t PcmVoice::PositionBytes() const { return static_cast<uint32_t>(position_ >> 32) * format_.BlockAlign(); }

// An offset inside a frame rounds down to that frame (byte 10 of 4-byte frames is frame 2); one at
// or past the end goes back to the start.
void PcmVoice::SetPositionBytes(uint32_t offset) {
  uint32_t frame = offset / format_.BlockAlign();
  position_ = frame < frameCount_ ? static_cast<uint64_t>(frame) << 32 : 0;
}

void PcmVoice::SetVolume(int32_t volume) {
  volume_ = std::clamp(volume, kSoundVolumeSilent, kSoundVolumeFull);
  gain_ = GainFromHundredthsDb(volume_);
}

uint64_t PcmVoice::Step() const {
  const uint32_t rate = format_.sampleRate;
  // Rounded up, so that a sound lasts no longer than its frames at its rate.
  return ((static_cast<uint64_t>(rate) << 32) + kSoundOutputRate - 1) / kSoundOutputRate;
}

void PcmVoice::Mix(int32_t* acc, uint32_t frames) {
  // A locked or lost voice adds nothing and its position stands still, but playing_ stays set, so
  // it goes on from the same frame afterwards.
  if (!playing_ || locked || lost || frameCount_ == 0) return;
  const uint64_t step = Step();
  const uint64_t end = static_cast<uint64_t>(frameCount_) << 32;
  if (!acc) {
    uint64_t moved = position_ + step * frames;
    if (moved < end) {
      position_ = moved;
    } else if (looping_) {
      // One stride can pass the end several times: in a loop of 1000 frames, reaching 2500 leaves
      // the voice at 500, with its fraction kept.
      position_ = moved % end;
    } else {
      playing_ = false;
      position_ = 0;
    }
    return;
  }
  for (uint32_t i = 0; i < frames; ++i) {
    uint32_t frame = static_cast<uint32_t>(position_ >> 32);
    int64_t frac = static_cast<int64_t>((position_ >> 16) & 0xFFFF);
    uint32_t next = frame + 1;
    // The last frame blends into the first when looping, which keeps the seam smooth; otherwise it
    // blends with itself, so nothing past the buffer is read.
    if (next >= frameCount_) next = looping_ ? 0 : frame;
    int32_t a = Sample(frame, 0);
    int32_t b = Sample(next, 0);
    // Linear interpolation with a 16-bit fraction: between 100 and 200 at frac 0x8000 the result
    // is 150.
    int64_t left = a + (((b - a) * frac) >> 16);
    int64_t right = left;
    if (format_.channels == 2) {
      a = Sample(frame, 1);
      b = Sample(next, 1);
      right = a + (((b - a) * frac) >> 16);
    }
    acc[2 * i] += static_cast<int32_t>((left * gain_) >> 16);
    acc[2 * i + 1] += static_cast<int32_t>((right * gain_) >> 16);
    position_ += step;
    if (position_ >= end) {
      if (looping_) {
        position_ %= end;
      } else {
        playing_ = false;
        // Rewinding here makes the next Play start from the beginning.
        position_ = 0;
        return;
      }
    }
  }
}

// ---- Mixer --------------------------------------------------------------------------------------

Mixer& Mixer::Instance() {
  // Never destroyed: the audio thread may still call in while the process ends.
  static Mixer* mixer = new Mixer();
  return *mixer;
}

// Catching up first mixes the virtual time already passed with the sources as they were, so the
// caller's changes count only from now. The mutex is not recursive: a thread must let the returned
// lock go before it enters again.
std::unique_lock<std::mutex> Mixer::Enter() {
  std::unique_lock<std::mutex> lock(mutex_);
  CatchUp();
  return lock;
}

bool Mixer::OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(kSoundOutputRate);
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kChunkFrames;
  want.callback = AudioCallback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device really takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL opens a device paused; the callbacks begin only here.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void Mixer::CloseDevice() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Mixer::AcquireOutput() {
  // Held throughout, because the mixer's lock is dropped while the device opens: otherwise two
  // callers could both find themselves first.
  std::lock_guard<std::mutex> order(outputMutex_);
  bool headless = CurrentBackend() == BackendKind::kHeadless;
  bool first;
  {
    auto lock = Lock();
    first = users_ == 0;
  }
  // The device is opened without the lock: its callback takes it.
  if (first && !headless && !OpenDevice()) return false;
  auto lock = Lock();
  if (first) {
    headless_ = headless;
    baseMs_ = detail::Backend().Now();
    mixedFrames_ = 0;
  }
  ++users_;
  return true;
}

void Mixer::ReleaseOutput() {
  std::lock_guard<std::mutex> order(outputMutex_);
  {
    auto lock = Lock();
    if (users_ == 0) return;
    // Must come before the count drops, since CatchUp does nothing without users and the time up
    // to this release would go unmixed.
    CatchUp();
    if (--users_ > 0) return;
  }
  // Closing waits for a running callback, which needs the mixer's lock, so that lock has to be
  // released by now.
  if (!headless_) CloseDevice();
}

// The mixer keeps only the pointer: the owner must remove the source before destroying it, and
// hold the lock for both, as the CD player does through Enter.
void Mixer::AddSource(MixSource* source) { sources_.push_back(source); }

void Mixer::RemoveSource(MixSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void Mixer::MixChunk(int16_t* out, uint32_t frames) {
  std::fill(acc_.begin(), acc_.begin() + 2 * frames, 0);
  for (MixSource* source : sources_) source->Mix(acc_.data(), frames);
  // Sources sum in 32 bits and are clipped only once, here: 30000 + 10000 becomes 32767 instead of
  // wrapping round.
  for (uint32_t i = 0; i < 2 * frames; ++i) out[i] = static_cast<int16_t>(std::clamp(acc_[i], -32768, 32767));
}

void Mixer::Render(int16_t* out, uint32_t frames) {
  while (frames > 0) {
    uint32_t n = std::min(frames, kChunkFrames);
    MixChunk(out, n);
    out += 2 * n;
    frames -= n;
  }
}

void Mixer::CatchUp() {
  if (!headless_ || users_ == 0) return;
  uint64_t now = detail::Backend().Now();
  if (now < baseMs_) {
    // The virtual clock was set back (a test's reset): start counting again from here.
    baseMs_ = now;
    mixedFrames_ = 0;
    return;
  }
  // Counted from the base time and not from the last call, so rounding down never adds up over
  // many short calls.
  uint64_t target = (now - baseMs_) * kSoundOutputRate / 1000;
  while (mixedFrames_ < target) {
    uint64_t left = target - mixedFrames_;
    size_t at = captured_.size();
    // captured_ holds two samples per frame, hence the halving. Once it is full, the rest of the
    // time passes through the branch below, where voices move on without being recorded.
    if (capture_ && at / 2 < kMaxCapturedFrames) {
      uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(left, kMaxCapturedFrames - at / 2));
      captured_.resize(at + 2 * static_cast<size_t>(n));
      Render(captured_.data() + at, n);
      mixedFrames_ += n;
    } else {
      uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(left, kStrideFrames));
      for (MixSource* source : sources_) source->Mix(nullptr, n);
      mixedFrames_ += n;
    }
  }
}

void Mixer::SetCapture(bool on) {
  capture_ = on;
  if (!on) captured_.clear();
}

std::vector<int16_t> Mixer::TakeCapture() {
  std::vector<int16_t> out;
  // The swap leaves captured_ empty, so the limit on captured frames starts afresh.
  out.swap(captured_);
  return out;
}

}  // namespace plat::sound
