// A fresh data folder for each battle-map test: the battle tables with unit templates (the party
// npc000-npc006, enemies e1-e9), the name list loaded, an LSlgMap, and maps from the battle-map
// writer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brevant/battle/slg_map.h"
#include "tools/battle_data/slg_map/slg_map_writer.h"
#include "tools/battle_data/units/battle_data_writer.h"

class MapWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the tables and the name list (with the extra texts given, e.g. range patterns), loads
  // the list and builds the map object.
  void Build(const std::vector<std::string>& texts = {});
  // Writes a map file and its pictures as map\slg\NAME.
  void PutMap(const slg_map_writer::SlgMapSource& source, const std::string& name = "map\\slg\\t1.map",
              uint32_t pictureWidth = 900, uint32_t pictureHeight = 700);
  void PutBytes(const std::string& name, const std::vector<uint8_t>& bytes);
  // A columns x rows open map with the flags given.
  static slg_map_writer::SlgMapSource Open(uint32_t columns, uint32_t rows, std::vector<uint32_t> flags = {});
  int32_t Id(const std::string& key) const;
  std::vector<std::string> LogLines() const;

  std::string folder_;
  battle_data::Writer writer_;
  std::unique_ptr<LSlgMap> map_;
};
