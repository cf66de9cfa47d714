// libFuzzer target for the AGF decoder and drawer, the AGG group reader and the PCX reader. The
// first input byte picks the reader (bit 5 the AGG group, else bit 0 the PCX, else the AGF) and
// the layout; the rest is either the whole file or, with bit 3 set, patches (u16 offset, byte) to
// a valid file made by the test writers, which reaches the deep parts fast.
// Built only with -DGORSIN_FUZZ=ON and clang.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/common/agf.h"
#include "engine/image/image_group.h"
#include "engine/image/pcx.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tests/engine/image/image_test_support.h"
#include "tests/engine/raster/pixel_layout.h"
#include "tests/fuzz/fuzz_data_folder.h"
#include "tests/fuzz/fuzz_one.h"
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

// The data folder the file readers read from, made once.
void UseDataFolder() { FuzzDataFolder("gorsin-fuzz"); }

void FuzzPcx(const uint8_t* data, size_t size) {
  UseDataFolder();
  if (!plat::WriteWholeFile("f.pcx", data, size)) return;
  static std::vector<uint16_t> dst(320 * 240);
  fnLoadPcx("f.pcx", dst.data(), dst.size());
}

// An AGG group: loads with every image inside the file, or gives 0 with nothing held.
void FuzzAgg(const uint8_t* data, size_t size) {
  UseDataFolder();
  if (!plat::WriteWholeFile("f.agg", data, size)) return;
  static std::vector<uint16_t> screen(160 * 120);
  ImageGroup group;
  if (fnLoadImageGroup("f.agg", &group) == 1) {
    if (group.nImageCount < 1 || group.lpImages == nullptr || group.lpCursor > group.lpView + group.nFileSize) {
      std::abort();
    }
    for (int32_t i = 0; i < group.nImageCount; ++i) {
      fnAgfDrawFrame(&group.lpImages[i].sView, screen.data(), -2, 3, 160, 120);
    }
  } else if (group.lpMapping != nullptr || group.nImageCount != 0) {
    std::abort();
  }
  fnFreeImageGroup(&group);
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

const std::vector<uint8_t>& ValidAgg() {
  static const std::vector<uint8_t> bytes = [] {
    const std::vector<uint8_t> one = image_writers::WriteAgf({test_images::PatternFrame(7, 4, 3)}).bytes;
    return image_writers::WriteAgg({ValidAgf(), one}).bytes;
  }();
  return bytes;
}

// The valid file with the patches applied.
std::vector<uint8_t> Patched(std::vector<uint8_t> file, const uint8_t* patches, size_t size) {
  for (size_t i = 0; i + 3 <= size && !file.empty(); i += 3) {
    file[(patches[i] | (patches[i + 1] << 8)) % file.size()] = patches[i + 2];
  }
  return file;
}

}  // namespace

// The seeds: each valid file whole in the three pixel layouts, and a patch of each.
std::vector<std::string> IntactFuzzInputs() {
  std::vector<std::string> inputs;
  for (const uint8_t layout : {0, 2, 4}) {
    for (const uint8_t reader : {0, 1, 17, 32}) {
      const std::vector<uint8_t>& file = reader == 0 ? ValidAgf() : reader == 32 ? ValidAgg() : ValidPcx(reader == 17);
      inputs.push_back(std::string(1, static_cast<char>(reader | layout)) + std::string(file.begin(), file.end()));
      inputs.push_back(std::string(1, static_cast<char>(reader | layout | 8)) + std::string("\x10\x00\xFF", 3));
    }
  }
  return inputs;
}

int FuzzOne(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t mode = data[0];
  test_pixels::UseLayout((mode & 2) != 0, (mode & 4) != 0);
  const bool pcx = (mode & 1) != 0;
  if (mode & 32) {
    if (mode & 8) {
      const auto file = Patched(ValidAgg(), data + 1, size - 1);
      FuzzAgg(file.data(), file.size());
    } else {
      FuzzAgg(data + 1, size - 1);
    }
  } else if (mode & 8) {
    const auto file = Patched(pcx ? ValidPcx((mode & 16) != 0) : ValidAgf(), data + 1, size - 1);
    pcx ? FuzzPcx(file.data(), file.size()) : FuzzAgf(file.data(), file.size());
  } else {
    pcx ? FuzzPcx(data + 1, size - 1) : FuzzAgf(data + 1, size - 1);
  }
  return 0;
}
