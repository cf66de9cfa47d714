// AGF files opened by the library's reader, frames copied out of their animation, and AGG groups:
// intact and damaged files from the writers in tools/image.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "brevant/engine/images_agf.h"
#include "images_test_support.h"
#include "tools/image/agf_writer.h"

namespace {

using image_writers::AgfFrame;
using image_writers::WrittenFile;
using test_images::DataFolder;
using test_images::LogLines;
using test_images::ReadBack;

// Pixels and runs depend on the frame number as well as on the position, so a reader that returns
// the wrong frame is caught: the first pixel is 1 in frame 0 and 978 in frame 1.
AgfFrame Frame(int i, uint16_t w, uint16_t h) {
  return image_writers::MakeFrame(
      w, h, [i](int x, int y) { return (i * 977 + x * 31 + y * 2053 + 1) & 0xFFFF; },
      [i](int x, int y) { return (x * 7 + y * 3 + i) % 32; });
}

std::vector<uint8_t> Agf(int frames, uint16_t w, uint16_t h) {
  std::vector<AgfFrame> all;
  for (int i = 0; i < frames; ++i) all.push_back(Frame(i, w, h));
  return image_writers::WriteAgf(all).bytes;
}

// With keep 1 the animation reads straight from the mapped file, with keep 0 from a copy it owns.
// Decoding and closing must look the same to the caller either way.
TEST(AgfOpen, MappedOrCopiedGivesTheFrames) {
  DataFolder folder;
  folder.Write("npc.agf", Agf(3, 5, 4));
  for (int32_t keep : {0, 1}) {
    AgfAnim anim;
    ASSERT_EQ(fnAgfOpen("npc.agf", &anim, keep), 3) << keep;
    EXPECT_EQ(anim.bMapped, keep);
    EXPECT_EQ(anim.bOwnsCopy, 1 - keep);
    fnAgfNextFrame(&anim, 0);
    // The first call after opening decodes frame 0, so the second one gives frame 1.
    fnAgfNextFrame(&anim, 0);
    const AgfFrame want = Frame(1, 5, 4);
    ASSERT_EQ(anim.sView.nWidth, 5);
    ASSERT_EQ(anim.sView.nHeight, 4);
    // 5 x 4 pixels make the 20 values compared.
    EXPECT_EQ(std::vector<uint16_t>(anim.sView.lpPixels, anim.sView.lpPixels + 20), want.pixels);
    fnAgfClose(&anim);
    EXPECT_EQ(anim.lpData, nullptr);
  }
  EXPECT_TRUE(LogLines(folder).empty());
}

TEST(AgfOpen, AMissingFileIsLogged) {
  DataFolder folder;
  AgfAnim anim;
  EXPECT_EQ(fnAgfOpen("npc\\slg\\none.agf", &anim, 1), 0);
  EXPECT_EQ(anim.lpData, nullptr);
  EXPECT_EQ(LogLines(folder), (std::vector<std::string>{"npc\\slg\\none.agf File Open Error"}));
}

// A damaged header opens with no frames; a damaged block opens, and its frames come out empty.
TEST(AgfOpen, DamagedFilesOpenWithNoFramesOrEmptyFrames) {
  // Each row names a field of the written file and spoils it, together with the frame count that
  // opening should still report.
  struct Damage {
    const char* what;
    std::function<void(WrittenFile&)> damage;
    int32_t frames;
  };
  // The first five rows break what is checked at opening, so they give 0 frames. The last three
  // spoil one block only; this shows when a frame is decoded, and the count of 2 stands.
  const std::vector<Damage> damages = {
      {"blocks beyond the file", [](WrittenFile& f) { f.Set("blocks", 100000); }, 0},
      {"frames beyond the blocks", [](WrittenFile& f) { f.Set("frames", 1000); }, 0},
      {"a section beyond the file", [](WrittenFile& f) { f.Set("section[3]", 0x40000000); }, 0},
      {"cut in the header", [](WrittenFile& f) { f.Truncate(40); }, 0},
      {"empty", [](WrittenFile& f) { f.Truncate(0); }, 0},
      {"block offset beyond the file", [](WrittenFile& f) { f.Set("block_offset[0]", 0x7FFFFFFF); }, 2},
      {"chunk size beyond the file", [](WrittenFile& f) { f.Set("block[0].chunk_size[0]", 0x7FFFFFFF); }, 2},
      {"chunk bytes damaged", [](WrittenFile& f) { f.Fill("block[0].chunk[0]", 0xFF); }, 2},
  };
  for (const Damage& d : damages) {
    DataFolder folder;
    std::vector<AgfFrame> frames = {Frame(0, 6, 3), Frame(1, 6, 3)};
    // Written anew for each row, so that damage does not add up from one row to the next.
    WrittenFile file = image_writers::WriteAgf(frames);
    d.damage(file);
    folder.Write("bad.agf", file.bytes);
    for (int32_t keep : {0, 1}) {
      AgfAnim anim;
      ASSERT_EQ(fnAgfOpen("bad.agf", &anim, keep), d.frames) << d.what;
      if (d.frames == 0) {
        EXPECT_EQ(anim.lpData, nullptr) << d.what;
        EXPECT_EQ(anim.lpMapping, nullptr) << d.what;
        // A refused open has already released its mapping, so there is nothing to decode or close.
        continue;
      }
      fnAgfNextFrame(&anim, 0);
      // A frame that cannot be decoded is reported as a view of size 0 x 0, so callers must look
      // at the size before they use the pixels.
      EXPECT_EQ(anim.sView.nWidth, 0) << d.what;
      EXPECT_EQ(anim.sView.nHeight, 0) << d.what;
      fnAgfClose(&anim);
    }
  }
}

TEST(AgfFrameToImage, CopiesOutliveTheAnimation) {
  DataFolder folder;
  folder.Write("npc.agf", Agf(2, 7, 3));
  AgfAnim anim;
  ASSERT_EQ(fnAgfOpen("npc.agf", &anim, 1), 2);
  fnAgfNextFrame(&anim, 0);
  AgfFrameView image;
  fnAgfFrameToImage(&anim, &image);
  // Only the address is kept, to compare with the copy's; the memory behind it goes with the
  // animation and is not read afterwards.
  const uint16_t* decodedRuns = anim.sView.lpRuns;
  // Closed before the checks, so the image can be right only if it holds its own runs and pixels.
  // The caller owns them and gives them back with fnAgfFreeImage.
  fnAgfClose(&anim);
  const AgfFrame want = Frame(0, 7, 3);
  ASSERT_NE(image.lpRuns, nullptr);
  EXPECT_NE(image.lpRuns, decodedRuns);
  EXPECT_EQ(image.nWidth, 7);
  EXPECT_EQ(image.nHeight, 3);
  EXPECT_EQ(image.nRunCount, static_cast<int32_t>(want.runs.size()));
  EXPECT_EQ(std::vector<uint16_t>(image.lpRuns, image.lpRuns + image.nRunCount), want.runs);
  EXPECT_EQ(std::vector<uint16_t>(image.lpPixels, image.lpPixels + 21), want.pixels);
  fnAgfFreeImage(&image);
  EXPECT_EQ(image.lpRuns, nullptr);
  EXPECT_EQ(image.lpPixels, nullptr);
  fnAgfFreeImage(&image);  // twice is harmless

  // An animation with no decoded frame gives an empty view.
  AgfAnim closed;
  fnAgfFrameToImage(&closed, &image);
  EXPECT_EQ(image.lpRuns, nullptr);
  EXPECT_EQ(image.nWidth, 0);
}

// The permissions of the mapping that holds `p` in this process ("r--p", ...), or "".
std::string MappingPermissions(const void* p) {
  std::ifstream maps("/proc/self/maps");
  const auto at = reinterpret_cast<uintptr_t>(p);
  for (std::string line; std::getline(maps, line);) {
    unsigned long from = 0, to = 0;
    char perms[8] = {};
    if (std::sscanf(line.c_str(), "%lx-%lx %7s", &from, &to, perms) == 3 && at >= from && at < to) return perms;
  }
  return "";
}

TEST(NpcLoadImage, RecordsEveryImageOfTheGroup) {
  DataFolder folder;
  // The images have 2, 9 and 1 frames, so the count returned by opening one of them shows which
  // image was really found.
  const std::vector<std::vector<uint8_t>> images = {Agf(2, 4, 4), Agf(9, 3, 5), Agf(1, 8, 2)};
  const WrittenFile agg = image_writers::WriteAgg(images);
  std::filesystem::create_directories(folder.path() + "/npc");
  folder.Write("npc\\hurt.agg", agg.bytes);
  for (int32_t write : {0, 1}) {
    ImageGroup group;
    ASSERT_EQ(fnNpcLoadImage("npc\\hurt.agg", &group, write), 1);
    ASSERT_EQ(group.nImageCount, 3);
    EXPECT_EQ(group.nFileSize, agg.bytes.size());
    for (int i = 0; i < 3; ++i) {
      const auto& field = agg.At("image[" + std::to_string(i) + "]");
      EXPECT_EQ(group.lpImageSizes[i], images[static_cast<size_t>(i)].size());
      // The image pointers lead into the mapped file and are not copies, so they are valid only
      // until the group is freed.
      EXPECT_EQ(group.lpImages[i], group.lpView + field.offset);
    }
    AgfAnim anim;
    // Opened inside the group's mapping, hence closed before the group is freed below.
    EXPECT_EQ(fnAgfOpenMemory(group.lpImages[1], group.lpImageSizes[1], &anim), 9);
    fnAgfClose(&anim);
    // The write flag still maps the file read-only: the data file cannot be changed through it.
    EXPECT_EQ(MappingPermissions(group.lpView).substr(0, 2), "r-") << write;
    fnNpcFreeImage(&group);
    EXPECT_EQ(group.lpMapping, nullptr);
    EXPECT_EQ(group.lpView, nullptr);
    EXPECT_EQ(group.lpImageSizes, nullptr);
    EXPECT_EQ(group.lpImages, nullptr);
    EXPECT_EQ(group.nImageCount, 0);
    // The first call has set the pointers to null and the count to 0, so a second one finds
    // nothing to release.
    fnNpcFreeImage(&group);
  }
  EXPECT_EQ(ReadBack(folder, "npc/hurt.agg"), agg.bytes);
  EXPECT_TRUE(LogLines(folder).empty());
}

// A group is checked as a whole before it is accepted: one bad size refuses the intact images as
// well, and the group is left empty, so the caller has nothing to free.
TEST(NpcLoadImage, DamagedGroupsAreRefusedAndNothingStaysMapped) {
  // The rows sit close to the limits: one size is a single byte too large, and one cut falls
  // inside an entry of the size table. With size 0xFFFFFFF0 a 32-bit sum would wrap round to a
  // small number and seem to fit, so the check must not rely on such a sum.
  const std::vector<std::pair<const char*, std::function<void(WrittenFile&)>>> damages = {
      {"signature", [](WrittenFile& f) { f.Fill("signature", 'X'); }},
      {"count 0", [](WrittenFile& f) { f.Set("count", 0); }},
      {"negative count", [](WrittenFile& f) { f.Set("count", 0x80000000u); }},
      {"size table past the file", [](WrittenFile& f) { f.Set("count", 1000); }},
      {"an image past the file", [](WrittenFile& f) { f.Set("size[1]", f.Get("size[1]") + 1); }},
      {"sizes wrapping 32 bits", [](WrittenFile& f) { f.Set("size[0]", 0xFFFFFFF0u); }},
      {"last byte cut", [](WrittenFile& f) { f.Truncate(f.bytes.size() - 1); }},
      {"cut in the size table", [](WrittenFile& f) { f.Truncate(f.At("size[1]").offset + 2); }},
      {"header only", [](WrittenFile& f) { f.Truncate(11); }},
      {"empty", [](WrittenFile& f) { f.Truncate(0); }},
  };
  for (const auto& [what, damage] : damages) {
    DataFolder folder;
    // Each row damages its own intact group, so every refusal comes from that one change.
    WrittenFile agg = image_writers::WriteAgg({Agf(1, 4, 4), Agf(2, 3, 3)});
    damage(agg);
    folder.Write("bad.agg", agg.bytes);
    ImageGroup group;
    EXPECT_EQ(fnNpcLoadImage("bad.agg", &group, 0), 0) << what;
    EXPECT_EQ(group.lpMapping, nullptr) << what;
    EXPECT_EQ(group.lpView, nullptr) << what;
    EXPECT_EQ(group.lpImages, nullptr) << what;
    EXPECT_EQ(group.nImageCount, 0) << what;
    // Only a file that cannot be opened is logged.
    EXPECT_TRUE(LogLines(folder).empty()) << what;
  }
}

TEST(NpcLoadImage, AMissingFileIsLogged) {
  DataFolder folder;
  ImageGroup group;
  EXPECT_EQ(fnNpcLoadImage("npc\\slg\\none.agg", &group, 0), 0);
  EXPECT_EQ(group.lpMapping, nullptr);
  // The log keeps the name as the caller gave it, backslashes included, and not the path it was
  // turned into.
  EXPECT_EQ(LogLines(folder), (std::vector<std::string>{"npc\\slg\\none.agg open error in fnNpcLoadImage():"}));
}

}  // namespace
