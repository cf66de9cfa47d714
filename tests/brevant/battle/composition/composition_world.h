// A battle for the screen composition's tests: the skirmish world of the world maker in a fresh
// data folder, its scene set on an LSlgMap (the 14 x 40 map k1 of 64 x 32 cells, 896 x 640
// pixels), a back buffer of our own, the screen's layout chosen per test and the layout put back
// afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "brevant/battle/scene_loader.h"
#include "brevant/battle/slg_map.h"
#include "tools/battle_data/world/world_maker.h"

class CompositionWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The screen's layout (and the pictures' decoding) as RGB555 or RGB565.
  static void Use555(bool is555);
  // Sets the skirmish's scene on the map (its map loaded, the whole screen dirty).
  void SetScene();
  // Adds and places a unit of the skirmish's tables by its key name.
  SlgUnit* Place(const std::string& key, int32_t side, int32_t x, int32_t y, int32_t facing);
  // Writes a picture of width x height as map\slg\NAME.sna (layout 565, pixels by the rule).
  void PutPicture(const std::string& name, uint32_t width, uint32_t height, uint16_t (*pixel)(uint32_t, uint32_t));
  // The back buffer as a BMP in the working folder (the test's build folder), for a person to look at.
  void SaveBmp(const std::string& file) const;

  std::string folder_;
  battle_world::World world_;
  slgMapLoader loader_;
  std::unique_ptr<LSlgMap> map_;
  std::vector<uint16_t> buffer_ = std::vector<uint16_t>(800 * 600, 0);
};
