// libFuzzer target for the layer's movies: the input is an AVI file; it is opened, every stream's
// header read, the first frames of each video stream decoded and drawn stretched (clipped) onto
// the headless screen, and the sound of each sound stream read as PCM. A file that cannot be
// played is refused (null, false or -1), never read past its end.
// Built only with -DGORSIN_FUZZ=ON and clang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/movie.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "tests/fuzz/fuzz_data_folder.h"
#include "tests/fuzz/fuzz_one.h"
#include "tools/avi/avi_writer.h"

namespace {

// The headless screen's primary surface on a data folder of its own, made once.
plat::Surface* Screen() {
  static plat::Surface* primary = [] {
    FuzzDataFolder("gorsin-avi-fuzz");
    plat::headless::Reset();
    if (!plat::RegisterWindowClass("avi-fuzz", plat::DefaultWindowProc)) std::abort();
    const plat::WindowId window = plat::CreateMainWindow("avi-fuzz", "avi-fuzz", 0, 0, 800, 600);
    plat::Display* display = plat::CreateDisplay();
    if (!display || !plat::DisplaySetExclusive(display, window) || !plat::DisplaySetMode(display, 800, 600, 16)) {
      std::abort();
    }
    plat::Surface* s = plat::DisplayCreateFlipChain(display, true);
    if (s == nullptr) std::abort();
    return s;
  }();
  return primary;
}

}  // namespace

// The seeds: video of 24, 16 and 8 bits with sound of 8 and 16 bits, with and without an index.
std::vector<std::string> IntactFuzzInputs() {
  using namespace avi_writer;
  std::vector<std::string> inputs;
  const std::vector<Rgb> colours = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  struct Kind {
    uint16_t bits;
    uint16_t soundBits;
    bool index;
  };
  for (const Kind k : {Kind{24, 8, true}, Kind{16, 16, true}, Kind{24, 16, false}}) {
    AviSpec spec;
    spec.index = k.index;
    spec.streams.push_back(Video(FlatVideo(12, 9, k.bits, 10, colours)));
    spec.streams.push_back(Audio(ConstantPcm(8000, k.soundBits, 300, k.soundBits == 8 ? 0x90 : -1200)));
    const std::vector<uint8_t> bytes = WriteAvi(spec).bytes;
    inputs.emplace_back(bytes.begin(), bytes.end());
  }
  AviSpec sound;
  sound.streams.push_back(Audio(ConstantPcm(11025, 8, 200, 0x70)));
  const std::vector<uint8_t> bytes = WriteAvi(sound).bytes;
  inputs.emplace_back(bytes.begin(), bytes.end());
  return inputs;
}

int FuzzOne(const uint8_t* data, size_t size) {
  plat::Surface* primary = Screen();
  {
    // Written plainly: the layer's writer syncs each file, which thousands of inputs cannot wait for.
    std::ofstream out(plat::DataFolder() + "/f.avi", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) return 0;
  }
  plat::Movie* movie = plat::OpenMovie("f.avi");
  if (movie == nullptr) return 0;
  const int32_t streams = plat::MovieStreamCount(movie);
  static std::vector<uint8_t> pcm(16384);
  for (int32_t s = 0; s < streams && s < 8; ++s) {
    plat::MovieStreamInfo info;
    if (!plat::GetMovieStreamInfo(movie, s, &info)) std::abort();  // a stream it counted
    (void)plat::MovieSampleToTime(info, info.length);
    (void)plat::MovieTimeToSample(info, 1000);
    if (info.kind == plat::MovieStreamKind::kVideo) {
      if (plat::MovieFrameDecoder* decoder = plat::OpenFrameDecoder(movie, s)) {
        for (int64_t frame = 0; frame < 4; ++frame) {
          if (plat::DecodeMovieFrame(decoder, info.start + frame)) {
            plat::DrawMovieFrame(decoder, primary, -7 + static_cast<int32_t>(frame) * 300, 20, 640, 480);
          }
        }
        plat::CloseFrameDecoder(decoder);
      }
    } else if (info.kind == plat::MovieStreamKind::kAudio) {
      plat::PcmFormat format;
      if (plat::GetMovieAudioFormat(movie, s, &format)) {
        int64_t at = info.start;
        for (int round = 0; round < 4; ++round) {
          const int64_t got = plat::ReadMovieAudio(movie, s, at, 4096, pcm.data(), pcm.size());
          if (got <= 0) break;
          at += got;
        }
      }
    }
  }
  plat::CloseMovie(movie);
  return 0;
}
