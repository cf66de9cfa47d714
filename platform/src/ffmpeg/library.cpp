#include "ffmpeg/library.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/backend.h"

namespace plat::ffmpeg {
namespace {

// A library opened by name; null, with the reason in `failure`, when it cannot be.
void* OpenLibrary(const std::string& name, std::string* failure) {
  // Local binding: FFmpeg's names resolve only through the table, never for other libraries.
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    *failure = name + " cannot be loaded (" + (why ? why : "no reason given") + ")";
  }
  return handle;
}

// Set once, by the load, before gLoadFailed says so.
std::string gFailedLibrary;
std::atomic<bool> gLoadFailed{false};
// A reader has asked for the libraries (a load ahead, on its own, is not one).
std::atomic<bool> gNeeded{false};

// The load itself, once a process, from whichever thread comes first.
const Functions* LoadOnce() {
  static const Functions* const loaded = []() -> const Functions* {
    static Functions f;
    std::string failure;
    LibraryNames names = CompiledLibraryNames();
    if (headless::ShouldFail(headless::Fault::kFfmpegLoad)) names.avcodec += ".absent";
    if (!LoadFunctions(names, &f, &failure, &gFailedLibrary)) {
      std::fprintf(stderr, "platform: FFmpeg is not available, no movie or CD track can be read: %s\n",
                   failure.c_str());
      gLoadFailed.store(true, std::memory_order_release);
      return nullptr;
    }
    // FFmpeg reports damaged data on stderr; the layer says what failed in its own results instead.
    f.av_log_set_level(std::getenv("GORSIN_VERBOSE") ? AV_LOG_WARNING : AV_LOG_QUIET);
    return &f;
  }();
  return loaded;
}

}  // namespace

LibraryNames CompiledLibraryNames() {
  LibraryNames names;
  names.avutil = "libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR);
  names.avcodec = "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR);
  names.avformat = "libavformat.so." + std::to_string(LIBAVFORMAT_VERSION_MAJOR);
  names.swscale = "libswscale.so." + std::to_string(LIBSWSCALE_VERSION_MAJOR);
  return names;
}

bool LoadFunctions(const LibraryNames& names, Functions* out, std::string* failure, std::string* library) {
  struct Opened {
    const std::string& name;
    void* handle;
  };
  Opened avutil{names.avutil, nullptr}, avcodec{names.avcodec, nullptr}, avformat{names.avformat, nullptr},
      swscale{names.swscale, nullptr};
  for (Opened* opened : {&avutil, &avcodec, &avformat, &swscale}) {
    opened->handle = OpenLibrary(opened->name, failure);
    if (!opened->handle) {
      if (library) *library = opened->name;
      return false;
    }
  }
  Functions f;
#define PLAT_FFMPEG_RESOLVE(lib, fn)                                  \
  f.fn = reinterpret_cast<decltype(f.fn)>(dlsym(lib.handle, #fn));    \
  if (!f.fn) {                                                        \
    *failure = lib.name + " cannot be used: it has no function " #fn; \
    if (library) *library = lib.name;                                 \
    return false;                                                     \
  }
  PLAT_FFMPEG_FUNCTIONS(PLAT_FFMPEG_RESOLVE)
#undef PLAT_FFMPEG_RESOLVE
  *out = f;
  return true;
}

const Functions* Load() {
  gNeeded.store(true, std::memory_order_release);
  return LoadOnce();
}

void LoadInBackground() {
  // Joined by exit()'s handlers, which run before any library is unloaded.
  struct Loader {
    std::thread thread;
    ~Loader() {
      if (thread.joinable()) thread.join();
    }
  };
  static Loader loader;
  static std::once_flag started;
  std::call_once(started, [] {
    try {
      loader.thread = std::thread([] { LoadOnce(); });
    } catch (const std::system_error&) {
      // No thread to spare: the first reader loads the libraries itself.
    }
  });
}

// Said once a reader needed the libraries, whenever the load itself ran: what the program tells
// does not hang on how far a load ahead had come.
std::string FailedLibrary() {
  const bool told = gNeeded.load(std::memory_order_acquire) && gLoadFailed.load(std::memory_order_acquire);
  return told ? gFailedLibrary : std::string();
}

const Functions& Av() {
  const Functions* f = Load();
  // Only code that holds what a successful Load() made asks: it cannot be missing here.
  if (!f) std::abort();
  return *f;
}

}  // namespace plat::ffmpeg
