// The battle map file: a whole load, and every damaged variant of the writer's file.
#include <filesystem>
#include <functional>

#include "map_world.h"
#include "tools/image/sna_writer.h"

namespace {

using image_writers::WrittenFile;

class MapFile : public MapWorld {};

// The two pictures differ in size, 900 x 700 and 320 x 200, so a load that mixed up the background
// and the close-up view would show.
TEST_F(MapFile, LoadsTheGridAndBothPictures) {
  Build();
  // The flags run row by row: the five values fill row 0, which puts 0x108 on (4, 0), and Open
  // pads the other 15 cells with 0.
  slg_map_writer::SlgMapSource source = Open(5, 4, {0, 1, 2, 4, 0x108});
  source.secondName = "second";
  PutMap(source, "map\\slg\\t1.map", 900, 700);
  // The close-up background has a size of its own.
  image_writers::SnaPicture closeUp{320, 200, std::vector<uint16_t>(320 * 200, 0x1234), 1};
  // This has to come after PutMap, which writes a t1a.sna of its own and would replace this one.
  PutBytes("map\\slg\\t1a.sna", image_writers::WriteSna(closeUp).bytes);
  // Starting from a phase other than kPhaseStart lets the GetPhase check below show that the load
  // itself resets the phase.
  map_->SetPhase(kPhaseEnemyStart);
  ASSERT_TRUE(map_->LoadMap("map\\slg\\t1.map"));
  EXPECT_EQ(map_->grid.nColumns, 5);
  EXPECT_EQ(map_->grid.nRows, 4);
  EXPECT_EQ(map_->grid.nCellWidth, 64);
  EXPECT_EQ(map_->grid.nCellHeight, 32);
  EXPECT_EQ(map_->imageName, "t1.bmp");
  EXPECT_EQ(map_->secondName, "second");
  EXPECT_EQ(map_->CellFlags(0, 0), 0u);
  EXPECT_EQ(map_->CellFlags(1, 0), 1u);
  EXPECT_EQ(map_->CellFlags(4, 0), 0x108u);  // other bits stay as read
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(map_->CellNpc(x, y), 0xFFFF) << x << "," << y;
  }
  EXPECT_EQ(map_->mapWidth, 900);
  EXPECT_EQ(map_->mapHeight, 700);
  ASSERT_NE(map_->mapImage, nullptr);
  EXPECT_EQ(map_->mapImage[0], 0x2945);
  EXPECT_EQ(map_->nCloseUpWidth, 320);
  EXPECT_EQ(map_->nCloseUpHeight, 200);
  ASSERT_NE(map_->lpCloseUpImage, nullptr);
  EXPECT_EQ(map_->lpCloseUpImage[320 * 200 - 1], 0x1234);
  EXPECT_EQ(map_->GetPhase(), kPhaseStart);
  // A load leaves one dirty rectangle over the whole 800 x 600 screen with the eight low layer
  // bits set, so the new map is due to be drawn in full.
  ASSERT_EQ(map_->nDirtyCount, 1);
  const SlgDirtyRect& r = map_->dirtyList[0];
  EXPECT_EQ(std::vector<int32_t>({r.x1, r.y1, r.x2, r.y2, r.nLayers}), std::vector<int32_t>({0, 0, 800, 600, 0xFF}));
}

// Only the part after the last dot is dropped, so two.dots.pcx gives two.dots.sna, and a name
// without a dot is used whole. The close-up name has an "a" before its .sna.
TEST_F(MapFile, PictureNamesFollowTheImageName) {
  Build();
  const struct {
    const char* image;
    const char* background;
    const char* closeUp;
  } rows[] = {
      {"m1.bmp", "map\\slg\\m1.sna", "map\\slg\\m1a.sna"},
      {"plain", "map\\slg\\plain.sna", "map\\slg\\plaina.sna"},
      {"two.dots.pcx", "map\\slg\\two.dots.sna", "map\\slg\\two.dotsa.sna"},
  };
  PutMap(Open(1, 1), "map\\slg\\unused.map");  // makes the folder
  for (const auto& r : rows) {
    slg_map_writer::SlgMapSource source = Open(2, 2);
    source.imageName = r.image;
    // The map file is x.map in each row, so the pictures can be found only through the image name
    // stored inside it.
    PutBytes("map\\slg\\x.map", slg_map_writer::WriteSlgMap(source).bytes);
    image_writers::SnaPicture picture{16, 8, std::vector<uint16_t>(16 * 8, 7), 1};
    const auto sna = image_writers::WriteSna(picture).bytes;
    PutBytes(r.background, sna);
    EXPECT_FALSE(map_->LoadMap("map\\slg\\x.map")) << r.image << ": the close-up picture is missing";
    PutBytes(r.closeUp, sna);
    EXPECT_TRUE(map_->LoadMap("map\\slg\\x.map")) << r.image;
    EXPECT_EQ(map_->mapWidth, 16) << r.image;
  }
}

TEST_F(MapFile, NameEndsAtItsFirstZeroByte) {
  Build();
  slg_map_writer::SlgMapSource source = Open(3, 3);
  // The length 9 keeps the zero byte and "zz" in the string; without it the constructor would stop
  // at the zero and nothing would be left to cut off.
  source.imageName = std::string("t1.bmp\0zz", 9);
  PutMap(Open(3, 3));
  PutBytes("map\\slg\\z.map", slg_map_writer::WriteSlgMap(source).bytes);
  ASSERT_TRUE(map_->LoadMap("map\\slg\\z.map"));
  EXPECT_EQ(map_->imageName, "t1.bmp");
}

// Loads a good map with a unit placed, then the damaged file.
struct Damaged {
  const char* what;
  std::function<void(WrittenFile*)> damage;
  bool keepsMap;  // a missing file or a signature mismatch leaves the previous map
};

// The signature takes 13 bytes, so byte 12 is its last and a file of 12 bytes is one short. The
// rows damaged there keep the old map; those damaged further on lose it. Two of the sizes worked
// out: 0x10000 x 0x10000 is 2^32, which wraps to 0 in 32 bits, and 5 rows of 4 columns need 20
// flag words where the file holds 16.
TEST_F(MapFile, DamagedFiles) {
  Build();
  // clang-format off
  const Damaged rows[] = {
      {"signature byte", [](WrittenFile* f) { f->bytes[3] = 'X'; }, true},
      {"signature's last byte", [](WrittenFile* f) { f->bytes[12] = 0; }, true},
      {"12 bytes", [](WrittenFile* f) { f->Truncate(12); }, true},
      {"empty file", [](WrittenFile* f) { f->Truncate(0); }, true},
      {"image name of 300", [](WrittenFile* f) { f->Set("image_name_length", 300); }, false},
      {"second name of 256", [](WrittenFile* f) { f->Set("second_name_length", 256); }, false},
      {"image name past the end", [](WrittenFile* f) { f->Set("image_name_length", 200); f->Truncate(f->At("image_name").offset + 50); }, false},
      {"cut in the lengths", [](WrittenFile* f) { f->Truncate(f->At("second_name_length").offset + 2); }, false},
      {"cut in the sizes", [](WrittenFile* f) { f->Truncate(f->At("rows").offset + 3); }, false},
      {"columns 0", [](WrittenFile* f) { f->Set("columns", 0); }, false},
      {"rows 0", [](WrittenFile* f) { f->Set("rows", 0); }, false},
      {"cell width 0", [](WrittenFile* f) { f->Set("cell_width", 0); }, false},
      {"cell height 0", [](WrittenFile* f) { f->Set("cell_height", 0); }, false},
      {"cell width beyond 2^31 - 1", [](WrittenFile* f) { f->Set("cell_width", 0x80000000u); }, false},
      // A cell size beyond the 4096 pixels the battle map holds: a column times it would leave 32 bits.
      {"cell width 2^31 - 1", [](WrittenFile* f) { f->Set("cell_width", 0x7FFFFFFFu); }, false},
      {"cell height 4097", [](WrittenFile* f) { f->Set("cell_height", 4097); }, false},
      {"columns x rows overflowing 32 bits", [](WrittenFile* f) { f->Set("columns", 0x10000); f->Set("rows", 0x10000); }, false},
      {"columns beyond 2^31 - 1", [](WrittenFile* f) { f->Set("columns", 0x80000001u); f->Set("rows", 1); }, false},
      {"one cell more than the file holds", [](WrittenFile* f) { f->Set("rows", 5); }, false},
      {"last flag word cut", [](WrittenFile* f) { f->Truncate(f->bytes.size() - 1); }, false},
  };
  // clang-format on
  for (const Damaged& r : rows) {
    // The damaged file names t1.bmp too, so the pictures written here are present for it and a
    // failed load comes from the damage, not from a missing picture.
    PutMap(Open(4, 4));
    ASSERT_TRUE(map_->LoadMap("map\\slg\\t1.map")) << r.what;
    ASSERT_TRUE(map_->MacAddNpc(Id("e1"), 0));
    ASSERT_TRUE(map_->MacNpcSetPos(Id("e1"), 1, 1, 0));
    // Together with the unit on (1, 1), this phase marks the old map: a completed load would have
    // set kPhaseStart.
    map_->SetPhase(kPhasePlayer);
    WrittenFile file = slg_map_writer::WriteSlgMap(Open(4, 4));
    r.damage(&file);
    PutBytes("map\\slg\\bad.map", file.bytes);
    EXPECT_FALSE(map_->LoadMap("map\\slg\\bad.map")) << r.what;
    if (r.keepsMap) {
      // The damaged file is built from a 4 x 4 map as well, so the column count alone would not
      // tell the old map from a new one; the unit and the phase do.
      EXPECT_EQ(map_->grid.nColumns, 4) << r.what;
      EXPECT_EQ(map_->allNpc.GetCount(), 1) << r.what;
      EXPECT_EQ(map_->GetPhase(), kPhasePlayer) << r.what;
      EXPECT_NE(map_->mapImage, nullptr) << r.what;
    } else {
      EXPECT_EQ(map_->grid.nColumns, 0) << r.what;
      EXPECT_EQ(map_->grid.nRows, 0) << r.what;
      EXPECT_EQ(map_->pCellFlags, nullptr) << r.what;
      EXPECT_EQ(map_->pCellNpc, nullptr) << r.what;
      EXPECT_EQ(map_->mapImage, nullptr) << r.what;
      EXPECT_EQ(map_->allNpc.GetCount(), 0) << r.what;
      EXPECT_EQ(map_->sideNpc[0].GetCount(), 0) << r.what;
      EXPECT_EQ(map_->GetPhase(), kPhaseStart) << r.what;
    }
    // Rows that keep the map still hold it and its unit here; freeing it gives the next row the
    // same empty start.
    map_->FreeMap();
  }
}

TEST_F(MapFile, MissingFileOrPicturesFail) {
  Build();
  PutMap(Open(4, 4));
  ASSERT_TRUE(map_->LoadMap("map\\slg\\t1.map"));
  EXPECT_FALSE(map_->LoadMap("map\\slg\\none.map"));
  EXPECT_EQ(map_->grid.nColumns, 4);
  // Without the background picture, then without the close-up one: the map is freed.
  ASSERT_TRUE(std::filesystem::remove(folder_ + "/map/slg/t1.sna"));
  // The same map loaded a moment ago, so this also shows that a reload reads the picture file
  // again and does not fall back on the pixels in memory.
  EXPECT_FALSE(map_->LoadMap("map\\slg\\t1.map"));
  EXPECT_EQ(map_->grid.nColumns, 0);
  // Puts t1.sna back, so that the close-up picture is the only thing missing in the next load.
  PutMap(Open(4, 4));
  ASSERT_TRUE(std::filesystem::remove(folder_ + "/map/slg/t1a.sna"));
  EXPECT_FALSE(map_->LoadMap("map\\slg\\t1.map"));
  // The background file was there, yet its image is not kept: a load that lacks one picture leaves
  // neither half of the map.
  EXPECT_EQ(map_->mapImage, nullptr);
}

}  // namespace
