// The wave-out device: a queue of PCM blocks that the mixer plays one after another, as one
// source, converting the blocks' format to the output as the sound buffers do.
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "core/backend_ops.h"
#include "platform/backend.h"
#include "platform/movie.h"
#include "sound/mixer.h"

namespace plat {
namespace {

struct Block {
  std::vector<uint8_t> data;
  uint32_t frames = 0;
  intptr_t tag = 0;
};

// Everything here is guarded by the mixer's lock: the sdl back end mixes on its own thread.
class WaveOutStream final : public sound::MixSource {
 public:
  // The step is input frames per output frame in 32.32 fixed point, so 22050 Hz into a 44100 Hz
  // output advances by half a frame. The rate is widened before the shift, which would overflow 32
  // bits.
  explicit WaveOutStream(const PcmFormat& format)
      : format_(format), step_((static_cast<uint64_t>(format.sampleRate) << 32) / kSoundOutputRate) {}

  void Mix(int32_t* acc, uint32_t frames) override {
    // Position and queue stay as they are, so a restart goes on from the same frame.
    if (paused) return;
    if (!acc) {
      // Nobody listens: only move on.
      position_ += step_ * frames;
      while (!blocks.empty() && (position_ >> 32) >= blocks.front().frames) Finish();
      if (blocks.empty()) position_ = 0;
      return;
    }
    for (uint32_t i = 0; i < frames; ++i) {
      while (!blocks.empty() && (position_ >> 32) >= blocks.front().frames) Finish();
      if (blocks.empty()) {
        position_ = 0;
        return;
      }
      const Block& head = blocks.front();
      const uint32_t frame = static_cast<uint32_t>(position_ >> 32);
      // The top 16 bits of the fraction: position 2.5 gives frame 2 and frac 32768.
      const int64_t frac = static_cast<int64_t>((position_ >> 16) & 0xFFFF);
      // The frame after the last of a block is the next block's first.
      const Block* nextBlock = &head;
      uint32_t next = frame + 1;
      if (next >= head.frames) {
        if (blocks.size() > 1) {
          nextBlock = &blocks[1];
          next = 0;
        } else {
          // With no block queued behind it, the last frame is blended with itself, which holds its
          // value.
          next = frame;
        }
      }
      for (int c = 0; c < 2; ++c) {
        // A mono source feeds its one channel to both output sides.
        const int channel = format_.channels == 2 ? c : 0;
        const int32_t a = Sample(head, frame, channel);
        const int32_t b = Sample(*nextBlock, next, channel);
        // Adds to the accumulator, which other sources share. Between 1000 and 2000 at frac 32768
        // this gives 1500; the 64-bit frac keeps the product from overflowing.
        acc[2 * i + c] += static_cast<int32_t>(a + (((b - a) * frac) >> 16));
      }
      position_ += step_;
    }
  }

  std::deque<Block> blocks;
  std::vector<intptr_t> done;  // tags of blocks played and not yet reported
  uint64_t bytesPlayed = 0;
  bool paused = false;

  // Unplayed blocks hand in their tags too, so their owner still hears of them, but they do not
  // count in bytesPlayed.
  void Clear() {
    for (const Block& b : blocks) done.push_back(b.tag);
    blocks.clear();
    position_ = 0;
  }

 private:
  void Finish() {
    const Block& b = blocks.front();
    // Subtracting the length, not zeroing, keeps the overshoot: leaving a 100-frame block at
    // 100.25 starts the next at 0.25, so the pitch holds across the seam.
    position_ -= static_cast<uint64_t>(b.frames) << 32;
    bytesPlayed += static_cast<uint64_t>(b.frames) * format_.BlockAlign();
    done.push_back(b.tag);
    blocks.pop_front();
  }

  int32_t Sample(const Block& b, uint32_t frame, int channel) const {
    size_t at = static_cast<size_t>(frame) * format_.BlockAlign() + channel * (format_.bitsPerSample / 8);
    // 8-bit PCM is unsigned with silence at 128: 0 becomes -32768 and 255 becomes 32512, the range
    // of 16-bit samples.
    if (format_.bitsPerSample == 8) return (static_cast<int32_t>(b.data[at]) - 128) * 256;
    return static_cast<int16_t>(static_cast<uint16_t>(b.data[at] | (b.data[at + 1] << 8)));
  }

  PcmFormat format_;
  uint64_t step_;
  uint64_t position_ = 0;  // in the first block, frames in 32.32 fixed point
};

struct Device {
  WindowId notify = 0;
  PcmFormat format;
  std::unique_ptr<WaveOutStream> stream;
  // An index into State's records, not a pointer, because that vector moves as it grows. The
  // record outlives the device.
  size_t record = 0;
};

struct State {
  std::map<WaveOutDevice, Device> devices;
  WaveOutDevice next = 1;
  std::vector<headless::WaveOutRecord> records;
};

State& S() {
  static State* state = new State();
  return *state;
}

// The pointer is into a std::map, so opening or closing other devices leaves it valid.
Device* Find(WaveOutDevice device) {
  auto it = S().devices.find(device);
  return it == S().devices.end() ? nullptr : &it->second;
}

// Takes the stream's news (with the mixer's lock held): the blocks done since last asked.
std::vector<intptr_t> TakeDone(Device* d) {
  std::vector<intptr_t> done;
  // The swap empties the stream's list, so each tag is reported once.
  done.swap(d->stream->done);
  headless::WaveOutRecord& r = S().records[d->record];
  r.bytesPlayed = d->stream->bytesPlayed;
  r.blocksDone += static_cast<uint32_t>(done.size());
  return done;
}

// Posts the done messages (without the lock: a posted message may be handled at once elsewhere).
void Report(WaveOutDevice device, WindowId notify, const std::vector<intptr_t>& done) {
  for (intptr_t tag : done) PostToWindow(notify, kMsgWaveOutDone, device, tag);
}

// Called with the lock held from both write and restart, since either may be the one that
// completes the conditions; only the first start is recorded.
void NoteStarted(Device* d) {
  headless::WaveOutRecord& r = S().records[d->record];
  if (r.started || d->stream->paused || d->stream->blocks.empty()) return;
  r.started = true;
  r.firstPlayAt = detail::Backend().Now();
}

}  // namespace

WaveOutDevice OpenWaveOut(const PcmFormat& format, WindowId notify) {
  Startup();
  if (!IsPlayablePcm(format)) return 0;
  if (headless::ShouldFail(headless::Fault::kSoundCreate)) return 0;
  // Taken after the other checks, so that a refusal above has no output to release.
  if (!sound::Mixer::Instance().AcquireOutput()) return 0;
  WaveOutDevice id = S().next++;
  // 0 means failure to callers, so the counter skips it when it wraps.
  if (S().next == 0) S().next = 1;
  Device& d = S().devices[id];
  d.notify = notify;
  d.format = format;
  d.stream = std::make_unique<WaveOutStream>(format);
  d.record = S().records.size();
  headless::WaveOutRecord r;
  r.format = format;
  r.openedAt = detail::Backend().Now();
  r.open = true;
  S().records.push_back(r);
  auto lock = sound::Mixer::Instance().Enter();
  // Comes last because the mixer may call Mix as soon as the lock is released, and stream and
  // record must be complete by then.
  sound::Mixer::Instance().AddSource(d.stream.get());
  return id;
}

// Copies the data, so the caller's buffer is free on return. Also reports blocks finished since
// the last call.
bool WaveOutWrite(WaveOutDevice device, const uint8_t* data, uint32_t bytes, intptr_t tag) {
  Device* d = Find(device);
  if (!d || !data || bytes == 0) return false;
  Block b;
  b.data.assign(data, data + bytes);
  b.frames = bytes / d->format.BlockAlign();
  b.tag = tag;
  std::vector<intptr_t> done;
  {
    auto lock = sound::Mixer::Instance().Enter();
    d->stream->blocks.push_back(std::move(b));
    S().records[d->record].bytesQueued += bytes;
    NoteStarted(d);
    done = TakeDone(d);
  }
  Report(device, d->notify, done);
  return true;
}

bool WaveOutPause(WaveOutDevice device) {
  Device* d = Find(device);
  if (!d) return false;
  auto lock = sound::Mixer::Instance().Enter();
  d->stream->paused = true;
  return true;
}

bool WaveOutRestart(WaveOutDevice device) {
  Device* d = Find(device);
  if (!d) return false;
  auto lock = sound::Mixer::Instance().Enter();
  d->stream->paused = false;
  NoteStarted(d);
  return true;
}

bool WaveOutReset(WaveOutDevice device) {
  Device* d = Find(device);
  if (!d) return false;
  std::vector<intptr_t> done;
  {
    auto lock = sound::Mixer::Instance().Enter();
    d->stream->Clear();
    d->stream->paused = false;
    done = TakeDone(d);
  }
  Report(device, d->notify, done);
  return true;
}

// Polling matters beyond the count: finished blocks are posted only from here, from writes and
// from resets, not from the mixing itself. An unknown device gives -1.
int32_t WaveOutPendingBlocks(WaveOutDevice device) {
  Device* d = Find(device);
  if (!d) return -1;
  std::vector<intptr_t> done;
  int32_t pending;
  {
    auto lock = sound::Mixer::Instance().Enter();
    done = TakeDone(d);
    pending = static_cast<int32_t>(d->stream->blocks.size());
  }
  Report(device, d->notify, done);
  return pending;
}

// The order matters: the reset posts the remaining tags while the device still exists, and the
// mixer must drop the stream before erasing the device frees it.
void CloseWaveOut(WaveOutDevice device) {
  if (!WaveOutReset(device)) return;
  auto it = S().devices.find(device);
  {
    auto lock = sound::Mixer::Instance().Enter();
    sound::Mixer::Instance().RemoveSource(it->second.stream.get());
  }
  S().records[it->second.record].open = false;
  S().devices.erase(it);
  sound::Mixer::Instance().ReleaseOutput();
}

namespace headless {

std::vector<WaveOutRecord> WaveOutRecords() {
  {
    auto lock = sound::Mixer::Instance().Enter();
    // Live streams may have played on since their record was last updated.
    for (auto& [id, d] : S().devices) S().records[d.record].bytesPlayed = d.stream->bytesPlayed;
  }
  return S().records;
}

void ResetMovies() {
  // The ids are copied first because CloseWaveOut erases from the map being walked.
  std::vector<WaveOutDevice> open;
  for (const auto& [id, d] : S().devices) open.push_back(id);
  for (WaveOutDevice id : open) CloseWaveOut(id);
  S().records.clear();
  SetCdRomRoots({});
}

}  // namespace headless
}  // namespace plat
