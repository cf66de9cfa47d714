// Movies: AVI files, their streams, video frames decoded and drawn into a 16-bit surface, their
// sound as PCM, the wave-out device that plays it, and the CD-ROM drives movies are looked for on.
//
// A movie is opened by name: a data name ("AVI\END.AVI", see files.h), or "X:\..." for a file on
// CD-ROM drive X. Its streams are numbered in the file's order and described as the file's stream
// headers give them: kind, rate, first sample and length, sample size, frame rectangle. Samples
// are numbered from the stream's first sample; time 0 is sample 0.
//
// Frames are decoded with FFmpeg's codecs, so the video codecs of the period play (uncompressed
// and RLE bitmaps, Cinepak, Microsoft Video 1, Indeo, and whatever else FFmpeg decodes). Sound in
// 8-bit or 16-bit PCM is read as it is stored; other codecs (ADPCM and the like) are decoded to
// 16-bit PCM, and their stream then reads as a PCM stream of that format. Mono and stereo only.
//
// The wave-out device plays queued blocks of PCM one after another through the layer's mixer.
// Each block that has been played is reported to the window named at open as a kMsgWaveOutDone
// message (wParam: the device, lParam: the block's tag), posted on the game's thread when the
// game next asks the device anything (see WaveOutPendingBlocks).
//
// CD-ROM drives: none unless a test or the player's set-up gives folders that stand for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/export.h"
#include "platform/sound.h"
#include "platform/window.h"

namespace plat {

// ---- CD-ROM drives ---------------------------------------------------------------------------------

// Folders standing for CD-ROM drives, given the letters 'D', 'E', ... in order (at most 23). An
// empty list (the default) means the machine has no CD-ROM drive.
PLAT_API void SetCdRomRoots(const std::vector<std::string>& roots);
// True when the drive of this letter ('A'..'Z', either case) is a CD-ROM drive.
PLAT_API bool IsCdRomDrive(char letter);
// Resolves a movie name to the path of an existing file: "X:\rest" on CD-ROM drive X (the rest
// matched without regard to case, as data names are), anything else as a data name.
PLAT_API bool ResolveMovieFile(std::string_view name, std::string* path);

// ---- Movie files and streams --------------------------------------------------------------------

struct Movie;

enum class MovieStreamKind { kVideo, kAudio, kOther };

struct MovieStreamInfo {
  MovieStreamKind kind = MovieStreamKind::kOther;
  uint32_t type = 0;     // the stream header's four characters ("vids", "auds", ...)
  uint32_t handler = 0;  // the codec's four characters, as the header gives them
  uint32_t scale = 1;    // samples a second = rate / scale (both at least 1)
  uint32_t rate = 1;
  uint32_t start = 0;       // the first sample
  uint32_t length = 0;      // samples
  uint32_t sampleSize = 0;  // bytes a sample; 0 when samples differ in size (video frames)
  // The frame rectangle of a video stream (the picture's size when the header leaves it empty).
  int32_t frameLeft = 0, frameTop = 0, frameRight = 0, frameBottom = 0;
};

// Opens a movie. Null when there is no such file or it is not an AVI file that can be read.
PLAT_API Movie* OpenMovie(std::string_view name);
PLAT_API void CloseMovie(Movie* movie);
PLAT_API int32_t MovieStreamCount(const Movie* movie);
// False for a stream number out of range.
PLAT_API bool GetMovieStreamInfo(const Movie* movie, int32_t stream, MovieStreamInfo* info);
// Sample numbers and milliseconds, by the stream's rate (truncating): sample x scale x 1000 / rate
// and ms x rate / (scale x 1000).
PLAT_API int64_t MovieSampleToTime(const MovieStreamInfo& info, int64_t sample);
PLAT_API int64_t MovieTimeToSample(const MovieStreamInfo& info, int64_t ms);

// The library of FFmpeg that could not be loaded, or lacks a function the layer calls, by the name
// the loader asked for ("libavcodec.so.59"); empty when FFmpeg loaded or has not been needed yet.
// Without FFmpeg a movie still opens (its headers are read without it) but no frame decoder opens
// and no sound stream reads, and the CD's track files read as silent tracks.
PLAT_API std::string MediaLibraryFailure();
// Starts loading FFmpeg on a thread of its own and returns at once, for a program about to play a
// movie: the some hundred and fifty libraries it brings take tens of milliseconds to load, which
// another core then spends while the program goes on. Once only; the first movie or track opened
// after it waits for the rest of the load. Failing, it fails as a load on first use does.
PLAT_API void PrepareMediaLibraries();

// ---- Video --------------------------------------------------------------------------------------

struct MovieFrameDecoder;

// A decoder for a video stream. Null when the stream is not video or no codec decodes it.
PLAT_API MovieFrameDecoder* OpenFrameDecoder(Movie* movie, int32_t stream);
PLAT_API void CloseFrameDecoder(MovieFrameDecoder* decoder);
// Makes the frame of `sample` the current one (a sample without a picture of its own shows the
// one before it). False when the sample lies outside the stream or its picture cannot be decoded.
PLAT_API bool DecodeMovieFrame(MovieFrameDecoder* decoder, int64_t sample);
// Draws the current frame stretched (nearest neighbour) into (x, y, width, height) of the primary
// surface `primary`, clipped to the surface, converted to the display's pixel layout, and shows
// it at once. False when there is no current frame or the surface cannot be locked. The same
// picture asked for again at the same place is not drawn again (true: it is on the screen).
PLAT_API bool DrawMovieFrame(MovieFrameDecoder* decoder, Surface* primary, int32_t x, int32_t y, int32_t width,
                             int32_t height);

// ---- Sound --------------------------------------------------------------------------------------

// The PCM format a sound stream reads in. False when the stream is not sound or cannot be played.
PLAT_API bool GetMovieAudioFormat(Movie* movie, int32_t stream, PcmFormat* format);
// Reads up to `count` samples from `first` into `out` (at most `capacity` bytes, whole samples);
// returns the samples read, 0 past the end, -1 when the stream cannot be read.
PLAT_API int64_t ReadMovieAudio(Movie* movie, int32_t stream, int64_t first, int64_t count, uint8_t* out,
                                size_t capacity);

// ---- Wave-out -----------------------------------------------------------------------------------

using WaveOutDevice = uint32_t;  // 0: none

// A block has been played (or dropped by a reset): wParam is the device, lParam the block's tag.
constexpr uint32_t kMsgWaveOutDone = 0x03BD;

// Opens a device for PCM of `format`, reporting to `notify`. 0 when the format cannot be played or
// no sound can be made (the headless fault "sound-create").
PLAT_API WaveOutDevice OpenWaveOut(const PcmFormat& format, WindowId notify);
// Queues a copy of `bytes` bytes to play after the blocks queued before it. A device that is not
// paused plays at once. False for an unknown device or an empty block.
PLAT_API bool WaveOutWrite(WaveOutDevice device, const uint8_t* data, uint32_t bytes, intptr_t tag);
// Pauses playing (the position is kept), and goes on.
PLAT_API bool WaveOutPause(WaveOutDevice device);
PLAT_API bool WaveOutRestart(WaveOutDevice device);
// Stops and drops every queued block; each is reported done. The device is then not paused.
PLAT_API bool WaveOutReset(WaveOutDevice device);
// The blocks queued and not yet played; posts the done messages of blocks played since last asked.
// -1 for an unknown device.
PLAT_API int32_t WaveOutPendingBlocks(WaveOutDevice device);
// Resets and closes the device.
PLAT_API void CloseWaveOut(WaveOutDevice device);

namespace headless {

// What every wave-out device opened since the last ResetMovies did.
struct WaveOutRecord {
  PcmFormat format;
  uint64_t openedAt = 0;     // virtual time, ms
  bool started = false;      // sound has started playing
  uint64_t firstPlayAt = 0;  // when it first did
  uint64_t bytesQueued = 0;
  uint64_t bytesPlayed = 0;  // bytes that reached the mixer
  uint32_t blocksDone = 0;   // done messages posted
  bool open = false;
};
PLAT_API std::vector<WaveOutRecord> WaveOutRecords();
// Closes every wave-out device, forgets the records and the CD-ROM drives.
PLAT_API void ResetMovies();

}  // namespace headless
}  // namespace plat
