// libFuzzer target for inf\slg\gb\winlost.txt as the win/lose bar reads it: the input is the file;
// for scenes 0, 1, 17, 18, 19, 20 and 63 the lines before the scene's block are skipped (one more
// past scene 18) and the block's four lines (five for scene 18) read into a line buffer of 1024
// bytes. Every line read stays within its buffer and ends with its NUL, however long the lines
// or short the file.
// Built only with -DGORSIN_FUZZ=ON and clang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "brevant/engine/tables.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz_data_folder.h"
#include "tests/fuzz/fuzz_one.h"
#include "tools/battle_data/winlost/winlost_writer.h"

namespace {

constexpr int32_t kLineBytes = 1024;

// The data folder with inf/slg/gb, made once.
const std::string& Folder() {
  static const std::string folder = [] {
    const std::string made = FuzzDataFolder("gorsin-winlost-fuzz");
    std::filesystem::create_directories(made + "/inf/slg/gb");
    return made;
  }();
  return folder;
}

}  // namespace

// The seeds: the demo's file, the same with every scene's block filled, and cut after 7 lines.
std::vector<std::string> IntactFuzzInputs() {
  std::ifstream in(std::string(GORSIN_SOURCE_DIR) + "/tools/battle_data/winlost/demo_winlost.txt", std::ios::binary);
  std::stringstream source;
  source << in.rdbuf();
  std::string title, error;
  std::vector<winlost_writer::Scene> scenes;
  if (!winlost_writer::ParseSource(source.str(), &title, &scenes, &error)) std::abort();
  std::vector<winlost_writer::Scene> full(21);
  for (int32_t n = 0; n < 21; ++n) {
    for (int32_t k = 0; k < winlost_writer::TextLines(n); ++k) full[n].lines.push_back("scene " + std::to_string(n));
    full[n].note = "note";
  }
  std::vector<std::string> inputs;
  winlost_writer::Options cut;
  cut.keepLines = 7;
  for (const auto& [list, options] : {std::pair{scenes, winlost_writer::Options{}},
                                      std::pair{full, winlost_writer::Options{}}, std::pair{full, cut}}) {
    std::string bytes;
    if (!winlost_writer::Write(title, list, options, &bytes, &error)) std::abort();
    inputs.push_back(bytes);
  }
  return inputs;
}

int FuzzOne(const uint8_t* data, size_t size) {
  {
    std::ofstream out(Folder() + "/inf/slg/gb/winlost.txt", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  static char line[kLineBytes + 16];
  for (const int32_t n : {0, 1, 17, 18, 19, 20, 63}) {
    TextTableReader reader;
    if (reader.Open("inf\\slg\\gb\\winlost.txt") != 0) std::abort();  // it was just written
    reader.SkipLines(n * 5 + 1 + (n > 18 ? 1 : 0), 0);
    for (int32_t k = 0; k < (n == 18 ? 5 : 4); ++k) {
      std::memset(line, 0x5A, sizeof line);
      reader.ReadLine(line, kLineBytes);
      if (std::memchr(line, 0, kLineBytes) == nullptr) std::abort();
      for (size_t i = kLineBytes; i < sizeof line; ++i) {
        if (line[i] != 0x5A) std::abort();
      }
    }
    reader.Close();
  }
  return 0;
}
