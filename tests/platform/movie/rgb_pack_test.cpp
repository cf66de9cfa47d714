// The movies' row pack against its pixel formulas, worked here from the layouts' own definition
// (each channel's top bits: red 5, green 6 or 5, blue 5): every byte value of every channel, and
// rows of every length from 0 to 70 starting at each of the first four pixels of a buffer, so
// that the vector forms' steps and their tails are all crossed; the AVX2 form where the processor
// has it.
#include "movie/rgb_pack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/display.h"

namespace {

using namespace plat::rgb_pack;

uint16_t Expected(uint8_t r, uint8_t g, uint8_t b, bool is555) {
  if (is555) return static_cast<uint16_t>((r / 8) * 1024 + (g / 8) * 32 + b / 8);
  return static_cast<uint16_t>((r / 8) * 2048 + (g / 4) * 32 + b / 8);
}

using PackForm = void (*)(const uint8_t*, uint16_t*, int32_t, bool);
struct Form {
  const char* name;
  PackForm pack;
  bool available;
};

std::vector<Form> Forms() {
  return {{"plain", PackRowPlain, true}, {"avx2", PackRowAvx2, plat::CpuHasAvx2()}, {"chosen", PackRow, true}};
}

TEST(RgbPack, EveryChannelValueLandsInItsBits) {
  // 256 pixels: pixel v has red v, green 255 - v, blue v * 7 mod 256.
  std::vector<uint8_t> rgb(3 * 256);
  for (int v = 0; v < 256; ++v) {
    rgb[3 * v] = static_cast<uint8_t>(v);
    rgb[3 * v + 1] = static_cast<uint8_t>(255 - v);
    rgb[3 * v + 2] = static_cast<uint8_t>(v * 7);
  }
  for (const Form& form : Forms()) {
    if (!form.available) continue;
    for (bool is555 : {false, true}) {
      std::vector<uint16_t> out(256, 0xDEAD);
      form.pack(rgb.data(), out.data(), 256, is555);
      for (int v = 0; v < 256; ++v) {
        ASSERT_EQ(out[v], Expected(rgb[3 * v], rgb[3 * v + 1], rgb[3 * v + 2], is555))
            << form.name << (is555 ? " 555" : " 565") << " pixel " << v;
      }
    }
  }
}

TEST(RgbPack, RowsOfEveryLengthAndStartWriteOnlyTheirPixels) {
  std::mt19937 random(7);
  std::vector<uint8_t> rgb(3 * 80);
  for (uint8_t& byte : rgb) byte = static_cast<uint8_t>(random());
  for (const Form& form : Forms()) {
    if (!form.available) continue;
    for (bool is555 : {false, true}) {
      for (int start = 0; start < 4; ++start) {
        for (int count = 0; count <= 70; ++count) {
          std::vector<uint16_t> out(80, 0xBEEF);
          form.pack(rgb.data() + 3 * start, out.data() + start, count, is555);
          for (int i = 0; i < 80; ++i) {
            const bool inRow = i >= start && i < start + count;
            const uint16_t want = inRow ? Expected(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], is555) : 0xBEEF;
            ASSERT_EQ(out[i], want) << form.name << (is555 ? " 555" : " 565") << " start " << start << " count "
                                    << count << " pixel " << i;
          }
        }
      }
    }
  }
}

}  // namespace
