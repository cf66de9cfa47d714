// libFuzzer target for the AGF decoder and drawer and the PCX reader. The first input byte picks
// the reader and the layout; the rest is either the whole file or, with bit 3 set, patches
// (u16 offset, byte) to a valid file made by the test writers, which reaches the deep parts fast.
// Built only with -DGORSIN_FUZZ=ON and clang.
#include <cstddef>
#include <cstdint>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/common/agf.h"
#include "engine/image/pcx.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tests/engine/image/image_test_support.h"
#include "tests/engine/raster/pixel_layout.h"
#include "tools/image/pcx_writer.h"

namespace {

void FuzzAgf(const uint8_t* data, size_t size) {
  static std::vector<uint16_t> screen(800 * 600);
  AgfAnim anim;
  const int32_t frames = fnAgfOpenMemory(data, size, &anim);
  for (int32_t i = 0; i < frames + 2 && i < 64; ++i) {
    fnAgfNextFrame(&anim, 1);
    fnAgfDrawFrameFaded(&anim.sView, screen.data(), -3, -2, 800, 600, i);
  }
  fnAgfClose(&anim);
}

void FuzzPcx(const uint8_t* data, size_t size) {
  static bool ready = [] {
    plat::UseBackend(plat::BackendKind::kHeadless);
    char pattern[] = "/tmp/gorsin-fuzz-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (folder == nullptr) std::abort();
    plat::SetDataFolder(folder);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(plat::DataFolder(), ec);
    });
    return true;
  }();
  (void)ready;
  if (!plat::WriteWholeFile("f.pcx", data, size)) return;
  static std::vector<uint16_t> dst(320 * 240);
  fnLoadPcx("f.pcx", dst.data(), dst.size());
}

const std::vector<uint8_t>& ValidAgf() {
  static const std::vector<uint8_t> bytes = [] {
    image_writers::AgfOptions o;
    o.framesPerChunk = 3;
    auto frames = test_images::PatternFrames(11, 6, 5);
    frames.push_back(test_images::PatternFrame(11, 20, 9));
    return image_writers::WriteAgf(frames, o).bytes;
  }();
  return bytes;
}

const std::vector<uint8_t>& ValidPcx(bool palette) {
  static const std::array<std::vector<uint8_t>, 2> files = [] {
    image_writers::PcxPicture p8, p24;
    p8.width = p24.width = 9;
    p8.height = p24.height = 5;
    p8.planes = 1;
    p24.planes = 3;
    for (int i = 0; i < 45; ++i) p8.indices.push_back(static_cast<uint8_t>(i % 7 == 0 ? 0xD0 : i / 4));
    for (int i = 0; i < 768; ++i) p8.palette.push_back(static_cast<uint8_t>(i));
    for (int i = 0; i < 135; ++i) p24.rgb.push_back(static_cast<uint8_t>(i % 11 == 0 ? 0xF0 : i / 6));
    return std::array<std::vector<uint8_t>, 2>{image_writers::WritePcx(p8).bytes, image_writers::WritePcx(p24).bytes};
  }();
  return files[palette ? 0 : 1];
}

// The valid file with the patches applied.
std::vector<uint8_t> Patched(std::vector<uint8_t> file, const uint8_t* patches, size_t size) {
  for (size_t i = 0; i + 3 <= size && !file.empty(); i += 3) {
    file[(patches[i] | (patches[i + 1] << 8)) % file.size()] = patches[i + 2];
  }
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t mode = data[0];
  test_pixels::UseLayout((mode & 2) != 0, (mode & 4) != 0);
  const bool pcx = (mode & 1) != 0;
  if (mode & 8) {
    const auto file = Patched(pcx ? ValidPcx((mode & 16) != 0) : ValidAgf(), data + 1, size - 1);
    pcx ? FuzzPcx(file.data(), file.size()) : FuzzAgf(file.data(), file.size());
  } else {
    pcx ? FuzzPcx(data + 1, size - 1) : FuzzAgf(data + 1, size - 1);
  }
  return 0;
}
