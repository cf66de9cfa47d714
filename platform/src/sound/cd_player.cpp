// The CD player: a disc made of track files (or, in tests, a virtual disc of silent tracks),
// played through the mixer. A track file may be WAV, FLAC, Ogg Vorbis or MP3, as rips of a disc are.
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
// The kinds of track file, in the order they are looked for under one track number.
constexpr const char* kTrackExtensions[] = {"wav", "flac", "ogg", "mp3"};
// The virtual disc's silence.
constexpr PcmFormat kSilentFormat = {1, 8000, 8};

struct Track {
  std::string path;  // its file; empty for the data track, a virtual one or one that cannot be read
  sound::TrackLayout layout;
  uint64_t discFrames = 0;  // length in frames of 1/75 second
};

struct CdState {
  CdDevice open = 0;
  uint32_t nextId = 1;
  std::vector<Track> tracks;  // [0] is track 1
  std::unique_ptr<sound::PcmVoice> voice;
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
      t.layout.format = kSilentFormat;
      t.discFrames = static_cast<uint64_t>(ms) * kCdFramesPerSecond / 1000;
      tracks->push_back(t);
    }
    return true;
  }
  tracks->push_back(Track{});  // the data track
  for (uint32_t n = kFirstAudioTrack; n <= kLastTrackFile; ++n) {
    std::string path;
    bool found = false;
    for (const char* extension : kTrackExtensions) {
      char name[32];
      std::snprintf(name, sizeof name, "cdaudio\\track%02u.%s", n, extension);
      if ((found = ResolveFile(name, &path))) break;
    }
    if (!found) break;
    Track t;
    if (sound::ReadTrackLayout(path, &t.layout)) {
      t.path = path;
      t.discFrames = t.layout.frames * kCdFramesPerSecond / t.layout.format.sampleRate;
    } else {
      // A track file that cannot be read is skipped: it keeps its place on the disc (the later
      // tracks keep their numbers) as a silent track of no length, and the rest of the disc plays.
      t.layout.format = kSilentFormat;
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
std::unique_ptr<sound::PcmVoice> DetachVoice() {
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
  const PcmFormat& format = t.layout.format;
  uint64_t firstFrame = start * format.sampleRate / kCdFramesPerSecond;
  uint64_t lastFrame = end * format.sampleRate / kCdFramesPerSecond;
  uint64_t bytes = (lastFrame - firstFrame) * format.BlockAlign();
  if (bytes == 0) return true;  // an empty range: done at once
  if (bytes > kSoundMaxBufferBytes) return false;
  std::unique_ptr<sound::PcmVoice> voice;
  try {
    voice = std::make_unique<sound::PcmVoice>(format, static_cast<uint32_t>(bytes));
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!t.path.empty() &&
      !sound::ReadTrackFrames(t.path, t.layout, firstFrame, lastFrame - firstFrame, voice->data().data())) {
    return false;
  }
  voice->Play(false);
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
