// Benchmark of text drawing: a screen of 16-pixel text (37 lines of 50 double-byte characters,
// and the same screen of single-byte text), beside a memcpy of the 800 x 600 frame measured in
// the same run (counter text_over_memcpy: the time of one screen of text over the time of one
// frame copy). The fonts are the font builder's synthetic ones, in a temporary data folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/common/pixel_math.h"
#include "engine/shell/display.h"
#include "engine/text/text.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tools/font/font_builder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLines = 37;
constexpr int kCharacters = 50;

// Loads the synthetic fonts once for the whole run.
void LoadFontsOnce() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  plat::UseBackend(plat::BackendKind::kHeadless);
  char pattern[] = "/tmp/gorsin-bench-text-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  plat::SetDataFolder(folder);
  std::string error;
  if (!font_builder::WriteFonts(font_builder::SyntheticFonts(), &error)) std::abort();
  PixelFormatData = PixelFormatRecord{0xF800, 0x07E0, 0x001F, 11, 5, 0, 5, 6, 5, 1, 0, 1};
  fnInitTintTables();
  fnInitFixedPalettes();
  fnInitSysColors();
  fnLoadFonts();
  std::filesystem::remove_all(folder);
}

// One line of text: 50 characters, double-byte (GB2312 rows 16 on) or single-byte.
std::string Line(int n, bool doubleByte) {
  std::string s;
  for (int i = 0; i < kCharacters; ++i) {
    if (doubleByte) {
      s += char(0xB0 + (n + i) % 40);
      s += char(0xA1 + (n * 7 + i) % 90);
    } else {
      s += char(0x21 + (n + i) % 90);
    }
  }
  return s;
}

double SecondsOfMemcpy(int64_t rounds) {
  static std::vector<uint16_t> from(kScreenPixels, 0x1234);
  static std::vector<uint16_t> to(kScreenPixels);
  const auto start = Clock::now();
  for (int64_t r = 0; r < rounds; ++r) {
    std::memcpy(to.data(), from.data(), kScreenPixels * sizeof(uint16_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_MemcpyFrame(benchmark::State& state) {
  for (auto _ : state) SecondsOfMemcpy(1);
  state.SetBytesProcessed(state.iterations() * int64_t(kScreenPixels * sizeof(uint16_t)));
}
BENCHMARK(BM_MemcpyFrame);

void BM_TextScreen(benchmark::State& state, bool doubleByte, int32_t bgMode) {
  LoadFontsOnce();
  std::vector<std::string> lines;
  for (int n = 0; n < kLines; ++n) lines.push_back(Line(n, doubleByte));
  std::vector<uint16_t> buf(kScreenPixels);
  const auto start = Clock::now();
  for (auto _ : state) {
    for (int n = 0; n < kLines; ++n) fnDrawText16(0, 16 * n, lines[n].c_str(), bgMode, buf.data());
    benchmark::DoNotOptimize(buf.data());
  }
  const double text = std::chrono::duration<double>(Clock::now() - start).count();
  const int64_t rounds = std::max<int64_t>(1, state.iterations());
  const double copy = SecondsOfMemcpy(rounds) * double(state.iterations()) / double(rounds);
  state.SetItemsProcessed(state.iterations() * kLines * kCharacters);
  state.counters["text_over_memcpy"] = text / copy;
}
BENCHMARK_CAPTURE(BM_TextScreen, gb2312_transparent, true, 1);
BENCHMARK_CAPTURE(BM_TextScreen, gb2312_opaque, true, 0);
BENCHMARK_CAPTURE(BM_TextScreen, ascii_transparent, false, 1);

}  // namespace

BENCHMARK_MAIN();
