// Test support for the battle panels: a headless world with a private data folder holding the
// battle tables (a party member npc000 and its friend npc001, an enemy e1, a job, two skills and
// items of every kind the panels sort), the name list loaded, optionally the interface pictures
// from the picture maker and the demo fonts, and a battle map with npc000 (player side) and e1
// (enemy side) on it. A dump describes every widget of every group as one line.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "brevant/battle/slg_map.h"
#include "tests/brevant/engine/text/text_world.h"
#include "tools/battle_data/units/battle_data_writer.h"

namespace panels_test {

struct WorldOptions {
  bool is555 = false;
  bool pictures = false;   // the interface pictures of the picture maker's list
  bool demoFonts = false;  // the demo fonts (also the pictures' captions); else the synthetic ones
};

class PanelWorld : public slg_text_test::TextWorld {
 public:
  explicit PanelWorld(const WorldOptions& options = {});
  ~PanelWorld();

  int32_t Id(const std::string& key) const { return writer_.Find(key); }
  // A w x h one-colour picture image\prop\NAME.agf.
  void PutItemPicture(const std::string& name, uint16_t w, uint16_t h, uint16_t colour);
  // Builds every group in the start-up order (1 to 10, then 0).
  void BuildAll();

  std::unique_ptr<LSlgMap> map;
  SlgUnit* member = nullptr;  // npc000, player side
  SlgUnit* enemy = nullptr;   // e1, enemy side

 private:
  void Build(const WorldOptions& options);

  battle_data::Writer writer_;
};

// "Kind x y w h visible listener" of a widget; the listener as "cmd N", "scroll", "minimap" or "-".
std::string Describe(const LWidget* pWidget);
// Every group's members and their children (indented by depth, with their indices), the sliders'
// thumbs too.
std::string DumpGroups(const LSlgMap& map);

}  // namespace panels_test
