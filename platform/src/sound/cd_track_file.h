// A CD track file (WAV, FLAC, Ogg Vorbis, MP3 or any other sound file FFmpeg reads) as 16-bit PCM
// in the track's own channels and rate, which the mixer plays as it plays any PCM voice.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sound.h"

namespace plat::sound {

struct TrackLayout {
  PcmFormat format;     // always 16-bit
  uint64_t frames = 0;  // the length its file gives
};

// False when FFmpeg cannot read the file, it holds no sound, it has no decoder for the sound, or
// the sound is not mono or stereo at a rate the layer plays.
bool ReadTrackLayout(const std::string& path, TrackLayout* layout);
// Decodes `count` frames from frame `first` into `out` (count * block align bytes). What the file
// does not hold stays silent. False when the file can no longer be read as `layout` says.
bool ReadTrackFrames(const std::string& path, const TrackLayout& layout, uint64_t first, uint64_t count, uint8_t* out);

}  // namespace plat::sound
