// CD audio: the music tracks of the game disc, played from track files as rips of a disc come.
//
// No machine here has a CD drive. The layer reports "no disc" unless the data folder holds a
// folder `cdaudio` with track files named `trackNN.<kind>` (NN = 02..99, two digits; names are
// matched without regard to case, through the data-folder resolver), the kinds being WAV (`.wav`),
// FLAC (`.flac`), Ogg Vorbis (`.ogg`) and MP3 (`.mp3`); under one number the first kind found in
// that order is the track. Track 01 is the disc's data track and has no file. The disc holds tracks
// 1..N, N being the last number of an unbroken run from track02 on (a gap ends the disc).
//
// A track file is outside input. It is read through FFmpeg as the container its name says and no
// other, through the file protocol alone (a file that holds a playlist or a reference opens nothing
// else), mono or stereo at the file's own rate. Its length is what its header gives (a WAV or FLAC
// header is read by the layer itself, so a disc of those loads no FFmpeg until a track plays); a
// track file whose length cannot be read keeps its place (the later tracks keep their numbers) as
// a track of no length, whose range is empty and plays nothing.
//
// A track streams: playing opens the file and returns; the layer's mixer decodes the sound as it
// plays it, a packet at a time, keeping no more than what it is about to play, so that a track
// of any length plays and no header's claim makes the layer allocate by it. One pull reads a
// bounded part of the file, so a file that makes the reader scan (a long tail of zeros) ends its
// sound there instead of holding the mixer. A range that starts inside a track seeks there. A
// range ends at its end or where the track's sound ends, whichever comes first. A track whose sound
// cannot be decoded (no decoder, more than two channels) plays as silence of the range's length.
//
// Times are minutes, seconds and frames of 1/75 second, as on a disc. The player plays one range
// of one track through the layer's mixer (at full volume, independent of any sound device) and
// reports "stopped" once the range has played, on the clock the mixer runs on (the virtual clock
// in the headless back end).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/export.h"

namespace plat {

constexpr uint32_t kCdFramesPerSecond = 75;

struct CdLength {
  uint32_t minute = 0;
  uint32_t second = 0;  // 0..59
  uint32_t frame = 0;   // 0..74
};

// A place on the disc: a track and a time from the start of that track.
struct CdPosition {
  uint32_t track = 0;
  uint32_t minute = 0;
  uint32_t second = 0;
  uint32_t frame = 0;
};

enum class CdMode { kStopped, kPlaying };

using CdDevice = uint32_t;  // 0: none

// Opens the player. 0 when there is no disc (no track folder, no track02.wav) or no sound output
// can be had. One device at a time: opening again while
// open gives 0.
PLAT_API CdDevice OpenCdDevice();
// Stops and closes. False when `device` is not the open device.
PLAT_API bool CloseCdDevice(CdDevice device);

// The number of tracks, the data track included; -1 when `device` is not open.
PLAT_API int32_t CdTrackCount(CdDevice device);
// The length of track 1..count (on a disc of track files the data track is 0:00:00). False for
// another track.
PLAT_API bool CdTrackLength(CdDevice device, uint32_t track, CdLength* length);
// Plays from `from` to `to`, both in the same audio track (2..count), `from` not after `to` and
// `to` not past the track's end (its length as CdTrackLength gives it). Whatever played before
// stops. False, with nothing playing, for any other range; a track whose file cannot be decoded
// is not refused but plays silence.
PLAT_API bool PlayCd(CdDevice device, const CdPosition& from, const CdPosition& to);
// Stops; false when `device` is not open.
PLAT_API bool StopCd(CdDevice device);
// The mode; false when `device` is not open.
PLAT_API bool GetCdMode(CdDevice device, CdMode* mode);

namespace headless {

// A disc without files, for tests: `trackMs` holds the length of every track from track 1 (the
// data track) on, in milliseconds; its audio tracks play silence. Any count may be given. An empty
// list goes back to the track folder.
PLAT_API void UseVirtualCdDisc(const std::vector<uint32_t>& trackMs);
// Makes the `nth` next command on the open device fail (1 = the next one): track count, track
// length, play, stop, mode. Opening and closing do not count.
PLAT_API void FailCdCommand(int nth = 1);

}  // namespace headless
}  // namespace plat
