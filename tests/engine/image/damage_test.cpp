// Damaged AGF, AGG and PCX files: every damaged field gives the reader's failure result (a failed
// open or empty frames), and random damage never makes a reader touch memory it must not.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/image/agf_file.h"
#include "engine/image/image_group.h"
#include "engine/image/pcx.h"
#include "engine/shell/app_shell.h"
#include "tests/engine/image/image_test_support.h"
#include "tests/engine/raster/pixel_layout.h"
#include "tools/image/pcx_writer.h"

using namespace image_writers;
using namespace test_images;
using namespace test_pixels;

namespace {

// The frame ranges in the damage cases are written out for this count and chunk size, so changing
// either means working them out again.
constexpr int kFrames = 12;  // block 0: chunks of 3, 3, 2 frames; block 1: 3 and 1

WrittenFile BaseAgf() {
  AgfOptions o;
  o.framesPerChunk = 3;
  return WriteAgf(PatternFrames(kFrames, 6, 5), o);
}

// Both ends are included: Range(8, 11) is 8, 9, 10, 11. A `from` above `to` gives an empty set.
std::set<int> Range(int from, int to) {
  std::set<int> s;
  for (int i = from; i <= to; ++i) s.insert(i);
  return s;
}

// One way to damage a fresh BaseAgf file. Frames not listed in `emptyFrames` must still decode
// exactly; the set is not looked at when `openFails` is true.
struct DamageCase {
  const char* what;
  void (*damage)(WrittenFile&);
  bool openFails;
  std::set<int> emptyFrames;
};

}  // namespace

TEST(AgfDamage, EveryDamagedFieldGivesAFailedOpenOrEmptyFrames) {
  UseLayout(false);
  const auto frames = PatternFrames(kFrames, 6, 5);
  // Damage costs the frames that depend on the damaged field. Two blocks hold at most 16 frames,
  // so a count of 17 fails the open. A bad run count in block 1 loses its first chunk, frames 8 to
  // 10. A bad size for chunk 1 of block 0 also loses the chunk after it, frames 3 to 7, but block
  // 1 is reached by its own offset and survives.
  const DamageCase cases[] = {
      {"header cut short", [](WrittenFile& f) { f.Truncate(79); }, true, {}},
      {"no blocks", [](WrittenFile& f) { f.Set("blocks", 0); }, true, {}},
      {"more frames than blocks hold", [](WrittenFile& f) { f.Set("frames", 17); }, true, {}},
      {"no frames", [](WrittenFile& f) { f.Set("frames", 0); }, true, {}},
      {"section past the end", [](WrittenFile& f) { f.Set("section[3]", 0xFFFFFFF0); }, true, {}},
      {"block table past the end", [](WrittenFile& f) { f.Set("blocks", 0x40000000); }, true, {}},
      {"block offset past the end",
       [](WrittenFile& f) { f.Set("block_offset[1]", static_cast<uint32_t>(f.bytes.size())); }, false, Range(8, 11)},
      {"block of 0 frames", [](WrittenFile& f) { f.Set("block[0].frames", 0); }, false, Range(0, 7)},
      {"block of 9 frames", [](WrittenFile& f) { f.Set("block[0].frames", 9); }, false, Range(0, 7)},
      {"0 frames per chunk", [](WrittenFile& f) { f.Set("block[0].per_chunk", 0); }, false, Range(0, 7)},
      {"run count too large", [](WrittenFile& f) { f.Set("block[1].run_count[0]", 0x7FFFFFFF); }, false, Range(8, 10)},
      // 29 pixels take the padded size of 30: the chunk still unpacks to its length.
      {"pixel count not width x height", [](WrittenFile& f) { f.Set("block[0].pixel_count[4]", 29); }, false, {4}},
      {"pixel count changing the chunk's length", [](WrittenFile& f) { f.Set("block[0].pixel_count[4]", 20); }, false,
       Range(3, 5)},
      {"chunk size past the end", [](WrittenFile& f) { f.Set("block[0].chunk_size[1]", 0xFFFFFF00); }, false,
       Range(3, 7)},
      {"chunk bytes garbage", [](WrittenFile& f) { f.Fill("block[0].chunk[0]", 0xFF); }, false, Range(0, 2)},
      {"block width changed", [](WrittenFile& f) { f.Set("block[1].width", 7); }, false, Range(8, 11)},
      {"file cut in the last chunk",
       [](WrittenFile& f) { f.Truncate(f.At("block[1].chunk[1]").offset + 2); },
       false,
       {11}},
      {"file cut in a block header", [](WrittenFile& f) { f.Truncate(f.At("block[1].height").offset); }, false,
       Range(8, 11)},
  };
  for (const DamageCase& c : cases) {
    WrittenFile file = BaseAgf();
    c.damage(file);
    AgfAnim anim;
    const int32_t count = fnAgfOpenMemory(file.bytes.data(), file.bytes.size(), &anim);
    if (c.openFails) {
      EXPECT_EQ(count, 0) << c.what;
      // A failed open must still leave an animation that can be stepped and shows an empty frame.
      fnAgfNextFrame(&anim, 1);
      EXPECT_TRUE(IsEmpty(anim.sView)) << c.what;
      continue;
    }
    ASSERT_EQ(count, kFrames) << c.what;
    for (int i = 0; i < kFrames; ++i) {
      // Opening from memory leaves the reader before frame 0, so stepping first makes the shown
      // frame match `i`. An empty frame must advance the position too, or the later comparisons
      // would be off by one.
      fnAgfNextFrame(&anim, 0);
      if (c.emptyFrames.count(i)) {
        EXPECT_TRUE(IsEmpty(anim.sView)) << c.what << ": frame " << i;
      } else {
        EXPECT_TRUE(ShowsFrame(anim.sView, frames[i])) << c.what << ": frame " << i;
      }
    }
    fnAgfClose(&anim);
  }
}

TEST(AgfDamage, ChunksThatUnpackLongOrShortAndRunsThatMissTheFrame) {
  UseLayout(false);
  auto frames = PatternFrames(kFrames, 6, 5);
  struct Case {
    const char* what;
    std::pair<int, int> chunk;
    int change;
    std::set<int> empty;
  };
  // The pair is block, then chunk: {0, 0} holds frames 0 to 2, while {1, 1} is the short last
  // chunk with frame 11 alone. A wrong unpacked length in either direction empties the whole chunk
  // and no other.
  const Case lengths[] = {{"chunk unpacks long", {0, 0}, 8, Range(0, 2)}, {"chunk unpacks short", {1, 1}, -4, {11}}};
  for (const Case& c : lengths) {
    AgfOptions o;
    o.framesPerChunk = 3;
    o.chunkLengthChange[c.chunk] = c.change;
    auto bytes = WriteAgf(frames, o).bytes;
    AgfAnim anim;
    ASSERT_EQ(fnAgfOpenMemory(bytes.data(), bytes.size(), &anim), kFrames);
    for (int i = 0; i < kFrames; ++i) {
      fnAgfNextFrame(&anim, 0);
      EXPECT_EQ(IsEmpty(anim.sView), c.empty.count(i) == 1) << c.what << ": frame " << i;
    }
    fnAgfClose(&anim);
  }
  // Frame 4's runs cover one pixel too few, frame 5's one too many: only those two are empty.
  frames[4].runs[0] = static_cast<uint16_t>(frames[4].runs[0] - 1);
  // A run word keeps its length in the low 11 bits and its alpha in the top 5, so adding 1 makes
  // the run a pixel longer at the same alpha. Frame 3 shares the chunk with frames 4 and 5 and
  // must still show.
  frames[5].runs[0] = static_cast<uint16_t>(frames[5].runs[0] + 1);
  AgfOptions o;
  o.framesPerChunk = 3;
  auto bytes = WriteAgf(frames, o).bytes;
  AgfAnim anim;
  ASSERT_EQ(fnAgfOpenMemory(bytes.data(), bytes.size(), &anim), kFrames);
  for (int i = 0; i < kFrames; ++i) {
    fnAgfNextFrame(&anim, 0);
    if (i == 4 || i == 5) {
      EXPECT_TRUE(IsEmpty(anim.sView)) << i;
    } else {
      EXPECT_TRUE(ShowsFrame(anim.sView, frames[i])) << i;
    }
  }
  fnAgfClose(&anim);
}

namespace {

// Damages a copy of `bytes`: a few random bytes changed (mostly in the first `hot` bytes, where
// the headers and tables are), or the file cut short.
std::vector<uint8_t> Mutate(const std::vector<uint8_t>& bytes, std::mt19937& rng, size_t hot) {
  // `hot` must be above 0, since it bounds a remainder below. A cut may leave any length from 0 to
  // the full size, so callers can get an empty file or an unchanged one.
  std::vector<uint8_t> out = bytes;
  if (rng() % 8 == 0) {
    out.resize(rng() % (out.size() + 1));
    return out;
  }
  const int changes = 1 + static_cast<int>(rng() % 6);
  for (int i = 0; i < changes && !out.empty(); ++i) {
    const size_t span = rng() % 4 == 0 ? out.size() : std::min(hot, out.size());
    const size_t at = rng() % span;
    // Two changes in three flip a single bit, which keeps a field close to its valid value and so
    // more likely to pass the early checks; the others store a random byte.
    out[at] = rng() % 3 == 0 ? static_cast<uint8_t>(rng()) : static_cast<uint8_t>(out[at] ^ (1u << (rng() % 8)));
  }
  return out;
}

}  // namespace

TEST(RandomDamage, AgfDecodingAndDrawingNeverCrash) {
  // A fixed seed makes a failing iteration repeat.
  std::mt19937 rng(20240601);
  auto frames = PatternFrames(kFrames, 6, 5);
  // A frame of a second size, larger than the 6x5 ones.
  frames.push_back(PatternFrame(99, 30, 20));
  AgfOptions o;
  o.framesPerChunk = 3;
  const auto base = WriteAgf(frames, o).bytes;
  GuardedScreen s;
  for (int iteration = 0; iteration < 3000; ++iteration) {
    UseLayout(iteration % 2 == 1, iteration % 4 == 1);
    auto bytes = Mutate(base, rng, 400);
    AgfAnim anim;
    const int32_t count = fnAgfOpenMemory(bytes.data(), bytes.size(), &anim);
    // Steps past the last frame, and three times even after a failed open. The limit of 40 keeps a
    // damaged, huge count from stalling the test.
    for (int i = 0; i < count + 3 && i < 40; ++i) {
      fnAgfNextFrame(&anim, 1);
      const AgfFrameView& v = anim.sView;
      // x runs from -50 to 849 and y from -50 to 649, so frames are clipped at every edge of the
      // 800x600 screen or miss it entirely.
      fnAgfDrawFrameFaded(&v, s.buf(), static_cast<int>(rng() % 900) - 50, static_cast<int>(rng() % 700) - 50, 800, 600,
                          static_cast<int>(rng() % 32));
      // The spare element keeps the buffer real when the view is empty (0x0); the size passed on
      // leaves it out.
      std::vector<uint16_t> mask(static_cast<size_t>(v.nWidth) * v.nHeight + 1);
      fnAgfMakeAlphaMask(mask.data(), v.lpRuns, v.nRunCount, static_cast<int32_t>(mask.size() - 1));
      nMouseX = static_cast<int>(rng() % 40);
      nMouseY = static_cast<int>(rng() % 40);
      fnAgfHitTest(&anim);
    }
    // The intact file has frames 0 to 12, so targets 13 to 15 lie past its end.
    fnAgfSeek(&anim, static_cast<int32_t>(rng() % 16));
    fnAgfClose(&anim);
  }
  EXPECT_TRUE(s.GuardsIntact());
  // The layout is global and the last iteration, 2999, leaves it at 555.
  UseLayout(false);
}

TEST(RandomDamage, AggAndPcxReadersNeverCrash) {
  UseLayout(false);
  DataFolder folder;
  std::mt19937 rng(77);
  const auto agg = WriteAgg({BaseAgf().bytes, WriteAgf(PatternFrames(2, 3, 3)).bytes}).bytes;
  PcxPicture pal;
  pal.width = 17;
  pal.height = 9;
  pal.planes = 1;
  // PCX marks a run with the top two bits of a byte, so 200 (0xC8) cannot be stored as a plain
  // byte and must be written as a run. The slowly rising i / 7 adds short repeats.
  for (int i = 0; i < 17 * 9; ++i) pal.indices.push_back(static_cast<uint8_t>(i % 5 == 0 ? 200 : i / 7));
  for (int i = 0; i < 768; ++i) pal.palette.push_back(static_cast<uint8_t>(i));
  PcxPicture rgb;
  rgb.width = 13;
  rgb.height = 6;
  rgb.planes = 3;
  for (int i = 0; i < 13 * 6 * 3; ++i) rgb.rgb.push_back(static_cast<uint8_t>(i % 9 == 0 ? 0xF0 : i / 5));
  const std::vector<uint8_t> pcx[] = {WritePcx(pal).bytes, WritePcx(rgb).bytes};
  for (int iteration = 0; iteration < 400; ++iteration) {
    folder.Write("g.agg", Mutate(agg, rng, 64));
    ImageGroup group;
    if (fnLoadImageGroup("g.agg", &group) == 1) {
      for (int i = 0; i < group.nImageCount; ++i) {
        for (int k = 0; k < 10; ++k) fnAgfNextFrame(&group.lpImages[i], 1);
      }
    }
    // Also called after a failed load, which must leave a group that can be freed.
    fnFreeImageGroup(&group);
    const std::vector<uint8_t>& source = pcx[iteration % 2];
    // The PCX header is 128 bytes, so 140 also reaches the first bytes of picture data.
    folder.Write("p.pcx", Mutate(source, rng, 140));
    // A damaged header can claim a larger picture than the 17 * 9 pixels offered; the 8 marked
    // words behind them show a write past that limit.
    std::vector<uint16_t> dst(17 * 9 + 8, 0xBEEF);
    fnLoadPcx("p.pcx", dst.data(), 17 * 9);
    for (size_t i = 17 * 9; i < dst.size(); ++i) ASSERT_EQ(dst[i], 0xBEEF);
  }
}

namespace {

TEST(AgfDamage, RunSumsOverManyRuns) {
  // One-pixel runs of alternating alpha: 1024 x 520 pixels are 532480 runs, more than one round
  // of the reader's lane sums (524288 runs). A length one off anywhere empties the frame.
  UseLayout(false);
  const auto frame = MakeFrame(
      1024, 520, [](int x, int y) { return x * 7 + y; }, [](int x, int) { return x % 2 == 0 ? 31 : 5; });
  // One run for each of the 532480 pixels plus the entry that ends the table.
  ASSERT_EQ(frame.runs.size(), 532481u);
  std::vector<AgfFrame> frames(3, frame);
  // The end entry is last, so size - 2 is the final real run. It lies in the second round of sums,
  // as only 8192 runs remain after the first 524288, and brings the total to 532481. The empty run
  // at 300000 falls in the first round and gives 532479.
  frames[1].runs[frames[1].runs.size() - 2] = static_cast<uint16_t>(31 << 11 | 2);  // the last run one long
  frames[2].runs[300000] = static_cast<uint16_t>(5 << 11 | 0);                      // one run in the middle empty
  auto bytes = WriteAgf(frames).bytes;
  AgfAnim anim;
  ASSERT_EQ(fnAgfOpenMemory(bytes.data(), bytes.size(), &anim), 3);
  fnAgfNextFrame(&anim, 0);
  EXPECT_TRUE(ShowsFrame(anim.sView, frames[0]));
  fnAgfNextFrame(&anim, 0);
  EXPECT_TRUE(IsEmpty(anim.sView));
  fnAgfNextFrame(&anim, 0);
  EXPECT_TRUE(IsEmpty(anim.sView));
  fnAgfClose(&anim);
}

}  // namespace
