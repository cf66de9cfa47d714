// libFuzzer target for the VAN player: the input is the file. A file it opens is played frame by
// frame (at most 12) into a buffer that holds the frame at normal and at double size, sought to
// frames inside and outside it, copied, and closed; a refused file is simply not opened. Frames
// of more than 2^18 pixels are decoded but not drawn (the buffer would be too large for a run).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hand_van.h"
#include "tests/fuzz/fuzz_one.h"
#include "tresmol/tresmol.h"

namespace {

std::string gPath;

void Setup() {
  if (!gPath.empty()) return;
  char pattern[] = "/tmp/tresmol-van-fuzz-XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::abort();
  static const std::string made = pattern;
  gPath = made + "/f.van";
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(made, ec);
  });
}

}  // namespace

// The seeds: the player tests' hand-made files of one, two and three packets, and a wide one.
std::vector<std::string> IntactFuzzInputs() {
  std::vector<std::string> inputs;
  for (const auto& [van, frames] : {std::pair{codectest::kSmall, 4u}, std::pair{codectest::kSmall, 8u},
                                    std::pair{codectest::kSmall, 12u}, std::pair{codectest::kWide, 4u}}) {
    const std::vector<uint8_t> file = van.File(frames);
    inputs.emplace_back(file.begin(), file.end());
  }
  return inputs;
}

int FuzzOne(const uint8_t* data, size_t size) {
  Setup();
  {
    std::ofstream out(gPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  CTresmol van;
  if (van.OpenFile(gPath.c_str()) != 1) return 0;
  // The header's width and height (bytes 8..11): the frame the buffer must hold.
  const uint32_t width = data[8] | (data[9] << 8);
  const uint32_t height = data[10] | (data[11] << 8);
  const bool draw = static_cast<uint64_t>(width) * height <= (1u << 18);
  std::vector<unsigned short> buffer(draw ? 4 * static_cast<size_t>(width) * height : 0);
  for (int frame = 0; frame < 12 && van.GetNextFrame(frame % 5 == 4); ++frame) {
    if (draw) van.PutImage(0, 0, buffer.data(), static_cast<long>(width), 0);
  }
  if (draw) van.EnlargeImage(buffer.data(), 2 * static_cast<long>(width), 0);
  van.GetNoFrame(1);
  van.GetNoFrame(-1);
  van.GetNoFrame(0x7FFFFFFF);
  CTresmol copy(van);
  if (copy.GetNextFrame(1) && draw) copy.PutImage(0, 0, buffer.data(), static_cast<long>(width), 0);
  copy.CloseFile();
  van.CloseFile();
  return 0;
}
