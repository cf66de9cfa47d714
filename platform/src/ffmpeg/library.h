// FFmpeg's libraries, loaded when the layer first reads a file through them rather than when the
// process starts (most processes never open a movie or a CD track, and the libraries bring some
// hundred and fifty others with them). The layer is compiled against FFmpeg's headers and calls
// FFmpeg only through the table of functions below, resolved from the libraries of the versions
// those headers describe. Once loaded, the libraries stay loaded until the process ends.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libavutil/samplefmt.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace plat::ffmpeg {

// Every function of FFmpeg the layer calls, with the library that exports it.
// clang-format off
#define PLAT_FFMPEG_FUNCTIONS(X)                                                            \
  X(avutil, av_log_set_level)           X(avutil, av_frame_alloc)                           \
  X(avutil, av_frame_free)              X(avutil, av_frame_unref)                           \
  X(avutil, av_rescale_q)               X(avutil, av_dict_set)                              \
  X(avutil, av_dict_free)                                                                   \
  X(avcodec, avcodec_find_decoder)      X(avcodec, avcodec_alloc_context3)                  \
  X(avcodec, avcodec_parameters_to_context) X(avcodec, avcodec_open2)                       \
  X(avcodec, avcodec_free_context)      X(avcodec, avcodec_flush_buffers)                   \
  X(avcodec, avcodec_send_packet)       X(avcodec, avcodec_receive_frame)                   \
  X(avcodec, av_packet_alloc)           X(avcodec, av_packet_free)                          \
  X(avcodec, av_packet_unref)                                                               \
  X(avformat, av_find_input_format)     X(avformat, avformat_open_input)                    \
  X(avformat, avformat_alloc_context)                                                       \
  X(avformat, avformat_find_stream_info) X(avformat, avformat_close_input)                  \
  X(avformat, av_read_frame)                                                                \
  X(avformat, av_seek_frame)            X(avformat, av_index_search_timestamp)              \
  X(avformat, avformat_index_get_entry) X(avformat, avformat_get_riff_audio_tags)           \
  X(avformat, av_codec_get_id)                                                              \
  X(swscale, sws_getCachedContext)      X(swscale, sws_scale)                               \
  X(swscale, sws_freeContext)
// clang-format on

struct Functions {
#define PLAT_FFMPEG_FIELD(lib, fn) decltype(&::fn) fn = nullptr;
  PLAT_FFMPEG_FUNCTIONS(PLAT_FFMPEG_FIELD)
#undef PLAT_FFMPEG_FIELD
};

// The libraries by the names the loader asks for.
struct LibraryNames {
  std::string avutil;
  std::string avcodec;
  std::string avformat;
  std::string swscale;
};

// The sonames of the versions the layer was compiled against ("libavcodec.so.59", ...).
LibraryNames CompiledLibraryNames();

// Loads the libraries `names` gives (never unloaded) and resolves every function of `out` from
// them. False when a library cannot be loaded or lacks a function: `failure` then names the
// library (and the function) and says why, and `library` (when given) holds its name alone.
bool LoadFunctions(const LibraryNames& names, Functions* out, std::string* failure, std::string* library = nullptr);

// The functions, the libraries of CompiledLibraryNames() loaded on the first call (once, from any
// thread). Null when they cannot be: the first call then writes one line naming the library that
// failed on stderr, and every reader that needs FFmpeg fails as it does on a file FFmpeg cannot
// read. The headless fault "ffmpeg-load" makes the loader ask for libavcodec by a name no library
// has (its soname followed by ".absent"), as on a machine without it.
const Functions* Load();

// Starts Load() on a thread of its own and returns at once (once: a later call does nothing), so
// that the first reader finds the libraries loaded, or waits only for the rest of the load. A
// process that ends through exit() joins the thread first (EndProcess's _Exit ends it where it is,
// with everything else); where no thread can be started, the first reader loads them.
void LoadInBackground();

// The name of the library that failed to load (or lacked a function), once a call of Load() has
// failed; empty before Load() was first called (a load ahead alone does not count) and when it
// succeeded. Never loads anything.
std::string FailedLibrary();

// The functions, for code that holds what a successful Load() made (a demuxer, a frame).
const Functions& Av();

}  // namespace plat::ffmpeg
