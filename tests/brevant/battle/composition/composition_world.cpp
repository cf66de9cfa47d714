/*
 * Gives each test a small battle that draws into a plain 800 x 600 buffer. SetUp makes a fresh
 * temporary folder the data folder before it writes the skirmish world there, loads the name list
 * and creates the map. Place turns key names into ids through that list, and TearDown undoes the
 * set-up.
 */
#include "composition_world.h"

#include <stdlib.h>

#include <filesystem>

#include "brevant/engine/bmp.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/name_list.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tests/brevant/units/sprites/frame_hash.h"
#include "tools/image/sna_writer.h"

void CompositionWorld::SetUp() {
  // A writable array, because mkdtemp replaces the X's in place.
  char pattern[] = "/tmp/brevant-compose-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder_ = pattern;
  plat::SetDataFolder(folder_);
  plat::headless::Reset();
  plat::headless::SetMessageBoxAnswer(plat::BoxAnswer::kIgnore);
  Use555(false);
  // Animation steps are measured on this clock, so each test starts it from a known time.
  nGameTime = 0;
  std::string description, error;
  ASSERT_TRUE(battle_world::ReadDescription(
      std::string(GORSIN_SOURCE_DIR) + "/tools/battle_data/world/skirmish_world.txt", &description, &error))
      << error;
  ASSERT_TRUE(battle_world::Make(description, {}, &world_, &error)) << error;
  ASSERT_TRUE(battle_world::Put(world_, &error)) << error;
  ASSERT_TRUE(fnLoadNameList());
  map_ = std::make_unique<LSlgMap>();
  // The map only borrows this pointer, so buffer_ must not be resized while the map lives.
  map_->lpBackBuffer = buffer_.data();
}

void CompositionWorld::TearDown() {
  // Members are destroyed in reverse order, buffer_ before map_, so without this reset the map
  // would outlive its back buffer.
  map_.reset();
  fnFreeNameList();
  Use555(false);
  std::filesystem::remove_all(folder_);
}

void CompositionWorld::Use555(bool is555) { UseLayout(is555); }

void CompositionWorld::SetScene() {
  // A failed ASSERT leaves only this helper; the calling test runs on.
  ASSERT_EQ(loader_.preLoadScenes(), 1);
  ASSERT_TRUE(loader_.setScene(map_.get(), 0));
}

SlgUnit* CompositionWorld::Place(const std::string& key, int32_t side, int32_t x, int32_t y, int32_t facing) {
  const int32_t id = fnGetStringId(key.c_str());
  EXPECT_GE(id, 0) << key;
  // EXPECT lets a failed placement continue, so callers check the returned pointer for null.
  EXPECT_TRUE(map_->MacAddNpc(id, side)) << key;
  EXPECT_TRUE(map_->MacNpcSetPos(id, x, y, facing)) << key;
  return map_->allNpc.FindByAlias(id);
}

void CompositionWorld::PutPicture(const std::string& name, uint32_t width, uint32_t height,
                                  uint16_t (*pixel)(uint32_t, uint32_t)) {
  image_writers::SnaPicture picture;
  picture.width = width;
  picture.height = height;
  for (uint32_t y = 0; y < height; ++y) {
    // Row by row: in a picture 300 wide, pixel (2, 1) becomes entry 302.
    for (uint32_t x = 0; x < width; ++x) picture.pixels.push_back(pixel(x, y));
  }
  const image_writers::WrittenFile file = image_writers::WriteSna(picture);
  ASSERT_TRUE(plat::WriteWholeFile("map\\slg\\" + name + ".sna", file.bytes.data(), file.bytes.size())) << name;
}

void CompositionWorld::SaveBmp(const std::string& file) const {
  // In the working folder, outside the data folder the test removes.
  const std::string path = std::filesystem::current_path().string() + "/" + file;
  const std::string saved = plat::DataFolder();
  // The data folder is switched only for the save; EXPECT does not return on failure, so it is
  // always put back.
  plat::SetDataFolder(std::filesystem::current_path().string());
  EXPECT_EQ(fnFileBmpSave(file.c_str(), 0, 0, 800, 600, buffer_.data()), 0) << path;
  plat::SetDataFolder(saved);
}
