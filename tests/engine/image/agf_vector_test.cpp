// The vector row blends and the AGF run walk with its blend inlined give exactly the pixels of
// the plain routines: random rows and random frames (runs of any length, also past a row's end,
// alphas 0..31, clipped at every edge, faded), in both pixel layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/common/agf.h"
#include "engine/common/blend_row.h"

namespace {

struct Layout {
  bool is555;
  BlendRowFunc plain;
  BlendRowFunc dispatched;
  BlendRowFunc sse2;
  BlendRowFunc avx2;
};

const Layout kLayouts[] = {
    {false, fnBlendRow565Plain, fnBlendRow565, fnBlendRow565Sse2, fnBlendRow565Avx2},
    {true, fnBlendRow555Plain, fnBlendRow555, fnBlendRow555Sse2, fnBlendRow555Avx2},
};

std::vector<uint16_t> RandomPixels(std::mt19937& rng, size_t n, bool is555) {
  std::vector<uint16_t> p(n);
  for (auto& v : p) v = static_cast<uint16_t>(rng() & (is555 ? 0x7FFF : 0xFFFF));
  return p;
}

TEST(BlendRowVectors, EqualThePlainBlend) {
  std::mt19937 rng(31);
  for (const Layout& layout : kLayouts) {
    std::vector<BlendRowFunc> forms = {layout.dispatched, layout.sse2};
    if (fnHaveAvx2()) forms.push_back(layout.avx2);
    for (BlendRowFunc form : forms) {
      for (int n = 0; n <= 70; ++n) {
        for (uint32_t alpha = 0; alpha <= 31; ++alpha) {
          const int offset = static_cast<int>(rng() % 3);  // rows at any alignment
          const std::vector<uint16_t> dst = RandomPixels(rng, n + 4, layout.is555);
          const std::vector<uint16_t> src = RandomPixels(rng, n + 4, layout.is555);
          std::vector<uint16_t> want = dst, got = dst;
          layout.plain(want.data() + offset, src.data() + offset, alpha, n);
          form(got.data() + offset, src.data() + offset, alpha, n);
          ASSERT_EQ(got, want) << "555 " << layout.is555 << ", n " << n << ", alpha " << alpha;
        }
      }
    }
  }
}

// The draw by its rule, pixel by pixel: each pixel takes its run's alpha (lowered, floor 0).
void DrawByRule(const AgfFrameView& view, std::vector<uint16_t>& buf, int x, int y, int bufW, int bufH, int lower,
                BlendRowFunc plain) {
  const int w = view.nWidth;
  const int h = view.nHeight;
  std::vector<uint16_t> mask(size_t(w) * h, 0);
  fnAgfMakeAlphaMask(mask.data(), view.lpRuns, view.nRunCount, w * h);
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      const int alpha = std::max(mask[size_t(r) * w + c] - lower, 0);
      if (x + c < 0 || x + c >= bufW || y + r < 0 || y + r >= bufH || alpha == 0) continue;
      plain(&buf[size_t(y + r) * bufW + x + c], &view.lpPixels[size_t(r) * w + c], uint32_t(alpha), 1);
    }
  }
}

TEST(AgfDrawVectors, EqualTheDrawByItsRule) {
  constexpr int kBufW = 64;
  constexpr int kBufH = 40;
  std::mt19937 rng(47);
  const BlendRowFunc saved = lpfnBlendRow;
  for (const Layout& layout : kLayouts) {
    for (int trial = 0; trial < 300; ++trial) {
      const int w = 1 + static_cast<int>(rng() % 48);
      const int h = 1 + static_cast<int>(rng() % 30);
      // Runs of random length (a few past a row's end, some empty) until the frame is covered,
      // then the entry that ends the table.
      std::vector<uint16_t> runs;
      for (int covered = 0; covered < w * h;) {
        const int len = std::min<int>(
            rng() % 8 == 0 ? static_cast<int>(rng() % (2 * w + 1)) : static_cast<int>(rng() % 20), w * h - covered);
        runs.push_back(static_cast<uint16_t>((rng() % 32) << 11 | len));
        covered += len;
      }
      runs.push_back(0);
      std::vector<uint16_t> pixels = RandomPixels(rng, size_t(w) * h, layout.is555);
      AgfFrameView view;
      view.nWidth = static_cast<uint16_t>(w);
      view.nHeight = static_cast<uint16_t>(h);
      view.lpRuns = runs.data();
      view.lpPixels = pixels.data();
      view.nRunCount = static_cast<int32_t>(runs.size());
      const int x = static_cast<int>(rng() % (kBufW + w + 4)) - w - 2;
      const int y = static_cast<int>(rng() % (kBufH + h + 4)) - h - 2;
      const int level = trial % 4 == 0 ? static_cast<int>(rng() % 32) : 31;
      const std::vector<uint16_t> screen = RandomPixels(rng, kBufW * kBufH, layout.is555);

      std::vector<uint16_t> want = screen;
      DrawByRule(view, want, x, y, kBufW, kBufH, 31 - level, layout.plain);
      for (BlendRowFunc chosen : {layout.dispatched, layout.plain}) {
        lpfnBlendRow = chosen;  // the layout's blend takes the inlined walk, another the plain one
        std::vector<uint16_t> got = screen;
        fnAgfDrawFrameFaded(&view, got.data(), x, y, kBufW, kBufH, level);
        ASSERT_EQ(got, want) << "trial " << trial << ", 555 " << layout.is555 << ", plain walk "
                             << (chosen == layout.plain);
      }
      lpfnBlendRow = saved;
      std::vector<uint16_t> got = screen;
      fnAgfDrawRunsSse2(&view, got.data(), x, y, kBufW, kBufH, 31 - level, layout.is555);
      ASSERT_EQ(got, want) << "sse2, trial " << trial;
      if (fnHaveAvx2()) {
        got = screen;
        fnAgfDrawRunsAvx2(&view, got.data(), x, y, kBufW, kBufH, 31 - level, layout.is555);
        ASSERT_EQ(got, want) << "avx2, trial " << trial;
      }
    }
  }
  lpfnBlendRow = saved;
}

}  // namespace
