// AGG image groups and the map characters' sprite group slots.
#include <gtest/gtest.h>

#include "engine/image/image_group.h"
#include "platform/backend.h"
#include "tests/engine/image/image_test_support.h"
#include "tests/engine/raster/pixel_layout.h"

using namespace image_writers;
using namespace test_images;

namespace {

// Three AGF files of different frame counts and sizes (3 of 4x4, 10 of 6x2, 1 of 9x9), so a
// mixed-up index shows. `images` keeps the source frames to compare with and `files` their bytes,
// which a test packs with WriteAgg, sometimes after damaging them. `folder` is built before SetUp
// and resets the recorded boxes, so a test starts with none.
class Agg : public ::testing::Test {
 protected:
  void SetUp() override {
    test_pixels::UseLayout(false);
    images = {PatternFrames(3, 4, 4), PatternFrames(10, 6, 2), PatternFrames(1, 9, 9)};
    for (auto& frames : images) files.push_back(WriteAgf(frames).bytes);
  }
  // Runs even when an ASSERT ends the test early, and also on a group that never loaded or was
  // freed already, so the free must accept an empty group.
  void TearDown() override { fnFreeImageGroup(&group); }
  const std::vector<plat::headless::BoxRecord>& Boxes() { return plat::headless::MessageBoxes(); }
  DataFolder folder;
  std::vector<std::vector<AgfFrame>> images;
  std::vector<std::vector<uint8_t>> files;
  ImageGroup group;
};

}  // namespace

// Written in upper case and opened in lower case, so the load also needs names matched without
// regard to case.
TEST_F(Agg, EveryImageOpensWithFrameZeroInsideTheGroupsMapping) {
  folder.Write("NPC001.NPC", WriteAgg(files).bytes);
  ASSERT_EQ(fnLoadImageGroup("npc001.npc", &group), 1);
  ASSERT_EQ(group.nImageCount, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(group.lpImageSizes[i], files[i].size());
    const AgfAnim& a = group.lpImages[i];
    EXPECT_EQ(fnAgfFrameCount(&a), static_cast<int32_t>(images[i].size()));
    EXPECT_TRUE(ShowsFrame(a.sView, images[i][0])) << i;
    // The image bytes are used in place inside the view, so an image must not be used after its
    // group is freed.
    EXPECT_GE(a.lpData, group.lpView);
    EXPECT_LE(a.lpData + a.nFileSize, group.lpView + group.nFileSize);
  }
  // Loading already shows frame 0, so a single step gives frame 1.
  fnAgfNextFrame(&group.lpImages[1], 1);
  EXPECT_TRUE(ShowsFrame(group.lpImages[1].sView, images[1][1]));
  EXPECT_TRUE(Boxes().empty());
  fnFreeImageGroup(&group);
  EXPECT_EQ(group.lpView, nullptr);
  EXPECT_EQ(group.lpImages, nullptr);
  EXPECT_EQ(group.lpImageSizes, nullptr);
  EXPECT_EQ(group.nImageCount, 0);
}

TEST_F(Agg, TheSignatureIsNotChecked) {
  WrittenFile agg = WriteAgg(files);
  agg.Fill("signature", 'x');
  folder.Write("g.agg", agg.bytes);
  EXPECT_EQ(fnLoadImageGroup("g.agg", &group), 1);
}

TEST_F(Agg, AnEmptyGroupGivesZeroWithoutABox) {
  folder.Write("empty.agg", WriteAgg({}).bytes);
  EXPECT_EQ(fnLoadImageGroup("empty.agg", &group), 0);
  WrittenFile negative = WriteAgg(files);
  // As a signed 32-bit count this is -1, which must end like a count of 0 and not as a huge table.
  negative.Set("count", 0xFFFFFFFF);
  folder.Write("negative.agg", negative.bytes);
  EXPECT_EQ(fnLoadImageGroup("negative.agg", &group), 0);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(group.lpMapping, nullptr);
  EXPECT_EQ(group.lpView, nullptr);
}

TEST_F(Agg, AFileThatCannotBeOpenedShowsTheBox) {
  folder.Write("zero.agg", {});
  for (const char* name : {"npc\\missing.agg", "zero.agg"}) {
    // Clears the box of the previous name, or the second pass would count two.
    plat::headless::Reset();
    EXPECT_EQ(fnLoadImageGroup(name, &group), 0);
    ASSERT_EQ(Boxes().size(), 1u) << name;
    EXPECT_EQ(Boxes()[0].text, "File Can't Open!");
    EXPECT_EQ(Boxes()[0].caption, name);
    EXPECT_EQ(Boxes()[0].owner, 0u);
    EXPECT_EQ(Boxes()[0].buttons, plat::BoxButtons::kOk);
  }
}

TEST_F(Agg, ADamagedTableIsRefusedAndNothingStaysMapped) {
  // The count claims far more images than the three written, and size[1] runs far past the file's
  // end. Added to a 32-bit offset, 0xFFFFFFF0 wraps to 16 bytes before it, so an end check on a
  // wrapped sum would let size[2] through.
  const std::pair<const char*, uint32_t> damage[] = {{"count", 1000}, {"size[1]", 0x7FFFFFFF}, {"size[2]", 0xFFFFFFF0}};
  for (auto [field, value] : damage) {
    WrittenFile agg = WriteAgg(files);
    agg.Set(field, value);
    folder.Write("bad.agg", agg.bytes);
    EXPECT_EQ(fnLoadImageGroup("bad.agg", &group), 0) << field;
    EXPECT_EQ(group.lpMapping, nullptr);
    EXPECT_EQ(group.lpImages, nullptr);
  }
  WrittenFile cut = WriteAgg(files);
  // One missing byte is enough to refuse the group as a whole.
  cut.Truncate(cut.bytes.size() - 1);
  folder.Write("cut.agg", cut.bytes);
  EXPECT_EQ(fnLoadImageGroup("cut.agg", &group), 0);
  EXPECT_TRUE(Boxes().empty());
}

// An entry shorter than an AGF header cannot be an image; refusing it keeps the records a group
// allocates bounded by its file's size (4096 empty entries would cost an AgfAnim each).
TEST_F(Agg, AnEntryShorterThanAnAgfHeaderIsRefused) {
  folder.Write("empty-entries.agg", WriteAgg(std::vector<std::vector<uint8_t>>(4096)).bytes);
  EXPECT_EQ(fnLoadImageGroup("empty-entries.agg", &group), 0);
  EXPECT_EQ(group.lpImages, nullptr);
  EXPECT_EQ(group.lpMapping, nullptr);
  // One byte under the limit, between two good images: a single short entry refuses the whole
  // group.
  std::vector<uint8_t> header79(files[0].begin(), files[0].begin() + 79);
  folder.Write("short.agg", WriteAgg({files[0], header79, files[2]}).bytes);
  EXPECT_EQ(fnLoadImageGroup("short.agg", &group), 0);
  // A bare 80-byte header is an image (a damaged one, with no frames).
  std::vector<uint8_t> header80(files[0].begin(), files[0].begin() + 80);
  folder.Write("bare.agg", WriteAgg({files[0], header80, files[2]}).bytes);
  ASSERT_EQ(fnLoadImageGroup("bare.agg", &group), 1);
  EXPECT_EQ(fnAgfFrameCount(&group.lpImages[1]), 0);
  EXPECT_TRUE(ShowsFrame(group.lpImages[2].sView, images[2][0]));
  EXPECT_TRUE(Boxes().empty());
}

// A bad image does not fail the load as a bad table does. Its 10 frames take two blocks of up to
// 8, which cannot hold 100, so it opens with no frames while image 2 still shows.
TEST_F(Agg, ADamagedImageInsideAGoodGroupIsEmpty) {
  WrittenFile bad = WriteAgf(images[1]);
  bad.Set("frames", 100);
  files[1] = bad.bytes;
  folder.Write("g.agg", WriteAgg(files).bytes);
  ASSERT_EQ(fnLoadImageGroup("g.agg", &group), 1);
  EXPECT_EQ(fnAgfFrameCount(&group.lpImages[1]), 0);
  EXPECT_TRUE(IsEmpty(group.lpImages[1].sView));
  EXPECT_TRUE(ShowsFrame(group.lpImages[2].sView, images[2][0]));
}

TEST_F(Agg, SpriteGroupSlots) {
  folder.Write("npc.agg", WriteAgg(files).bytes);
  // These slots are globals that TearDown does not free, so the test frees them itself. Indexes -1
  // and 255 must be ignored and leave slots 3 and 254 loaded.
  ASSERT_EQ(fnLoadImageGroup("npc.agg", &gNpcSpriteGroups[3]), 1);
  ASSERT_EQ(fnLoadImageGroup("npc.agg", &gNpcSpriteGroups[254]), 1);
  fnFreeSpriteGroupSlot(-1);
  fnFreeSpriteGroupSlot(255);
  EXPECT_EQ(gNpcSpriteGroups[3].nImageCount, 3);
  EXPECT_EQ(gNpcSpriteGroups[254].nImageCount, 3);
  fnFreeSpriteGroupSlot(3);
  fnFreeSpriteGroupSlot(254);
  EXPECT_EQ(gNpcSpriteGroups[3].lpView, nullptr);
  EXPECT_EQ(gNpcSpriteGroups[254].nImageCount, 0);
  fnFreeSpriteGroupSlot(3);  // an empty slot
}
