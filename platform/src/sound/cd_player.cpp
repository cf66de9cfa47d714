// The CD player: a disc made of track files (or, in tests, a virtual disc of silent tracks),
// played through the mixer. A track file may be WAV, FLAC, Ogg Vorbis or MP3, as rips of a disc are.
// A track streams: the mixer's pull decodes what it plays as it plays it.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/cdaudio.h"
#include "platform/files.h"
#include "sound/cd_track_file.h"
#include "sound/mixer.h"

namespace plat {
namespace {

constexpr uint32_t kFirstAudioTrack = 2;
constexpr uint32_t kLastTrackFile = 99;
// The kinds of track file, in the order they are looked for under one track number, each with
// the container FFmpeg reads it as.
struct TrackKind {
  const char* extension;
  const char* container;
};
constexpr TrackKind kTrackExtensions[] = {{"wav", "wav"}, {"flac", "flac"}, {"ogg", "ogg"}, {"mp3", "mp3"}};

struct Track {
  std::string path;  // its file; empty for the data track, a virtual one or one that cannot be read
  const char* container = nullptr;
  uint64_t discFrames = 0;  // length in frames of 1/75 second
};

// One range of a track, as the mixer plays it: the track's stream, resampled to the output as the
// sound buffers are, at full volume; or, for a track that cannot be played, silence of the range's
// length. The range ends at its end or where the stream ends, whichever comes first. Guarded by the
// mixer's lock (the sdl back end mixes on its own thread).
class CdVoice final : public sound::MixSource {
 public:
  CdVoice(std::unique_ptr<sound::TrackStream> stream, uint64_t startDisc, uint64_t endDisc)
      : stream_(std::move(stream)), startDisc_(startDisc), endDisc_(endDisc), playing_(endDisc > startDisc) {}

  bool playing() const { return playing_; }

  void Mix(int32_t* acc, uint32_t frames) override {
    if (!playing_) return;
    if (!begun_) Begin();
    if (!stream_) {
      const uint64_t n = std::min<uint64_t>(frames, silentLeft_);
      silentLeft_ -= n;
      playing_ = silentLeft_ > 0;
      return;
    }
    if (!acc) {
      // Nobody listens: move on, and look for the stream at the new place.
      position_ += step_ * frames;
      const uint64_t at = position_ >> 32;
      if (at < end_) stream_->Want(at, at + 1);
      CheckEnd();
      return;
    }
    const uint64_t last = std::min(((position_ + step_ * frames) >> 32) + 2, end_);
    stream_->Want(position_ >> 32, last);
    for (uint32_t i = 0; i < frames && playing_; ++i) {
      const uint64_t frame = position_ >> 32;
      const int64_t frac = static_cast<int64_t>((position_ >> 16) & 0xFFFF);
      const uint64_t next = frame + 1 < stream_->end() ? frame + 1 : frame;
      for (int c = 0; c < 2; ++c) {
        const int32_t a = stream_->Sample(frame, c);
        const int32_t b = stream_->Sample(next, c);
        acc[2 * i + c] += static_cast<int32_t>(a + (((b - a) * frac) >> 16));
      }
      position_ += step_;
      CheckEnd();
    }
  }

 private:
  // The first pull: the stream's first sound gives its rate, and the range its frames.
  void Begin() {
    begun_ = true;
    if (stream_ && !stream_->Start()) stream_.reset();
    if (!stream_) {
      silentLeft_ = (endDisc_ - startDisc_) * kSoundOutputRate / kCdFramesPerSecond;
      playing_ = silentLeft_ > 0;
      return;
    }
    const uint64_t rate = stream_->format().sampleRate;
    position_ = (startDisc_ * rate / kCdFramesPerSecond) << 32;
    end_ = endDisc_ * rate / kCdFramesPerSecond;
    // Rounded up, so that the range lasts no longer than its frames at their rate.
    step_ = ((rate << 32) + kSoundOutputRate - 1) / kSoundOutputRate;
    CheckEnd();
  }

  void CheckEnd() {
    const uint64_t at = position_ >> 32;
    if (at >= end_ || (stream_->ended() && at >= stream_->end())) playing_ = false;
  }

  std::unique_ptr<sound::TrackStream> stream_;
  uint64_t startDisc_;
  uint64_t endDisc_;
  bool playing_;
  bool begun_ = false;
  uint64_t silentLeft_ = 0;  // output frames, for a track that cannot be played
  uint64_t position_ = 0;    // frames of the track, 32.32 fixed point
  uint64_t end_ = 0;         // the frame the range ends before
  uint64_t step_ = 0;
};

struct CdState {
  CdDevice open = 0;
  uint32_t nextId = 1;
  std::vector<Track> tracks;  // [0] is track 1
  std::unique_ptr<CdVoice> voice;
  std::vector<uint32_t> virtualDisc;
  int failIn = 0;
  bool output = false;  // whether the open disc holds a share of the mixer's output
};

CdState& S() {
  static CdState* state = new CdState();
  return *state;
}

bool IsOpen(CdDevice device) { return device != 0 && device == S().open; }

// Counts one command and says whether it must fail.
bool CommandFails() {
  if (S().failIn <= 0) return false;
  return --S().failIn == 0;
}

bool LoadDisc(std::vector<Track>* tracks) {
  tracks->clear();
  if (!S().virtualDisc.empty()) {
    for (uint32_t ms : S().virtualDisc) {
      Track t;
      t.discFrames = static_cast<uint64_t>(ms) * kCdFramesPerSecond / 1000;
      tracks->push_back(t);
    }
    return true;
  }
  tracks->push_back(Track{});  // the data track
  for (uint32_t n = kFirstAudioTrack; n <= kLastTrackFile; ++n) {
    std::string path;
    const TrackKind* kind = nullptr;
    for (const TrackKind& k : kTrackExtensions) {
      char name[32];
      std::snprintf(name, sizeof name, "cdaudio\\track%02u.%s", n, k.extension);
      if (ResolveFile(name, &path)) {
        kind = &k;
        break;
      }
    }
    if (!kind) break;
    // The length is what opening the file gives; no sound is decoded until the track plays. A
    // track file that cannot be read keeps its place on the disc (the later tracks keep their
    // numbers) as a silent track of no length, and the rest of the disc plays.
    Track t;
    if (sound::ReadTrackLength(path, kind->container, &t.discFrames)) {
      t.path = path;
      t.container = kind->container;
    }
    tracks->push_back(t);
  }
  return tracks->size() > 1;
}

uint64_t DiscFrames(const CdPosition& p) {
  return (static_cast<uint64_t>(p.minute) * 60 + p.second) * kCdFramesPerSecond + p.frame;
}

bool ValidTime(const CdPosition& p) { return p.second < 60 && p.frame < kCdFramesPerSecond; }

// Takes the playing voice out of the mixer; it is destroyed with the result.
std::unique_ptr<CdVoice> DetachVoice() {
  auto lock = sound::Mixer::Instance().Enter();
  if (S().voice) sound::Mixer::Instance().RemoveSource(S().voice.get());
  return std::move(S().voice);
}

}  // namespace

CdDevice OpenCdDevice() {
  if (S().open != 0) return 0;
  std::vector<Track> tracks;
  if (!LoadDisc(&tracks)) return 0;
  // The disc opens and counts its tracks whether or not sound can be heard: without an output
  // device its tracks play unheard.
  S().output = sound::Mixer::Instance().AcquireOutput();
  S().tracks = std::move(tracks);
  S().open = S().nextId++;
  if (S().nextId == 0) S().nextId = 1;
  return S().open;
}

bool CloseCdDevice(CdDevice device) {
  if (!IsOpen(device)) return false;
  DetachVoice();
  S().open = 0;
  S().tracks.clear();
  if (S().output) sound::Mixer::Instance().ReleaseOutput();
  S().output = false;
  return true;
}

int32_t CdTrackCount(CdDevice device) {
  if (!IsOpen(device) || CommandFails()) return -1;
  return static_cast<int32_t>(S().tracks.size());
}

bool CdTrackLength(CdDevice device, uint32_t track, CdLength* length) {
  if (!IsOpen(device) || CommandFails()) return false;
  if (track < 1 || track > S().tracks.size()) return false;
  uint64_t frames = S().tracks[track - 1].discFrames;
  length->minute = static_cast<uint32_t>(frames / (kCdFramesPerSecond * 60));
  length->second = static_cast<uint32_t>(frames / kCdFramesPerSecond % 60);
  length->frame = static_cast<uint32_t>(frames % kCdFramesPerSecond);
  return true;
}

bool PlayCd(CdDevice device, const CdPosition& from, const CdPosition& to) {
  if (!IsOpen(device) || CommandFails()) return false;
  DetachVoice();
  if (from.track != to.track || from.track < kFirstAudioTrack || from.track > S().tracks.size()) return false;
  if (!ValidTime(from) || !ValidTime(to)) return false;
  const Track& t = S().tracks[from.track - 1];
  uint64_t start = DiscFrames(from);
  uint64_t end = DiscFrames(to);
  if (start > end || end > t.discFrames) return false;
  if (start == end) return true;  // an empty range: done at once
  // Opening reads the file's header; its sound is decoded by the mixer's pull as it plays. A track
  // that cannot be opened now plays as silence of the range's length.
  std::unique_ptr<sound::TrackStream> stream;
  if (!t.path.empty()) stream = sound::TrackStream::Open(t.path, t.container);
  auto voice = std::make_unique<CdVoice>(std::move(stream), start, end);
  auto lock = sound::Mixer::Instance().Enter();
  S().voice = std::move(voice);
  sound::Mixer::Instance().AddSource(S().voice.get());
  return true;
}

bool StopCd(CdDevice device) {
  if (!IsOpen(device) || CommandFails()) return false;
  DetachVoice();
  return true;
}

bool GetCdMode(CdDevice device, CdMode* mode) {
  if (!IsOpen(device) || CommandFails()) return false;
  auto lock = sound::Mixer::Instance().Enter();
  *mode = S().voice && S().voice->playing() ? CdMode::kPlaying : CdMode::kStopped;
  return true;
}

namespace sound {
void ResetCdPlayer() {
  if (S().open != 0) CloseCdDevice(S().open);
  S().virtualDisc.clear();
  S().failIn = 0;
}
}  // namespace sound

namespace headless {

void UseVirtualCdDisc(const std::vector<uint32_t>& trackMs) { S().virtualDisc = trackMs; }

void FailCdCommand(int nth) { S().failIn = nth < 1 ? 1 : nth; }

}  // namespace headless
}  // namespace plat
