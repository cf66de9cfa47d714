// libFuzzer target for the encoder's image readers: the input is a picture file; its BMP header
// and its TGA header are read, and a BMP whose header is accepted is read whole into a buffer of
// 512 x 512 pixels (a larger one is refused). A file that is not such a picture is refused, never
// read past its end; a picture accepted has the size its header gave.
// Built only with -DGORSIN_FUZZ=ON and clang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bmp_write.h"
#include "images.h"
#include "tests/fuzz/fuzz_one.h"

namespace {

// The file the readers read, in a folder of its own, made once.
const std::string& FilePath() {
  static const std::string path = [] {
    char pattern[] = "/tmp/gorsin-bmp-fuzz-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (folder == nullptr) std::abort();
    static std::string made = std::string(folder) + "/f.bmp";
    std::atexit([] {
      unlink(made.c_str());
      rmdir(made.substr(0, made.rfind('/')).c_str());
    });
    return made;
  }();
  return path;
}

}  // namespace

// The seeds: the writer's forms (24 and 32 bits, bottom-up and top-down, the later headers).
std::vector<std::string> IntactFuzzInputs() {
  std::vector<std::string> inputs;
  std::vector<uint8_t> rgb;
  for (int i = 0; i < 7 * 5 * 3; ++i) rgb.push_back(static_cast<uint8_t>(i * 37));
  for (const vanfix::BmpOptions o : {vanfix::BmpOptions{}, vanfix::BmpOptions{24, true, 40},
                                     vanfix::BmpOptions{32, false, 40}, vanfix::BmpOptions{24, false, 124}}) {
    const std::vector<uint8_t> bytes = vanfix::EncodeBmp(7, 5, rgb.data(), o);
    inputs.emplace_back(bytes.begin(), bytes.end());
  }
  return inputs;
}

int FuzzOne(const uint8_t* data, size_t size) {
  const std::string& path = FilePath();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) return 0;
  }
  int32_t width = 0, height = 0;
  (void)tresmol::ReadTgaHeader(path.c_str(), &width, &height);
  const bool header = tresmol::ReadBmpHeader(path.c_str(), &width, &height);
  constexpr size_t kCapacity = 512 * 512;
  static std::vector<uint8_t> pixels(kCapacity * 4);
  int32_t w = 0, h = 0;
  const bool loaded = tresmol::LoadBmpPixels(path.c_str(), pixels.data(), kCapacity, &w, &h);
  if (loaded && (!header || w != width || h != height)) std::abort();
  if (header && !loaded && static_cast<size_t>(width) * static_cast<size_t>(height) <= kCapacity) std::abort();
  return 0;
}
