// A battle map to play on: the map fixture's data folder, tables and name list, a window with the
// battle's window procedure, the library's timers running (so that modal waits see the virtual
// clock move), a screen buffer, the battle's sound channels, and the battle's panel groups.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../map/map_world.h"
#include "brevant/battle/scene_loader.h"
#include "brevant/battle/slg_script.h"
#include "brevant/ui/anim_widget.h"
#include "brevant/ui/button.h"
#include "brevant/ui/label.h"
#include "brevant/ui/list_box.h"
#include "brevant/ui/panel.h"
#include "brevant/ui/slider.h"
#include "brevant/ui/text_area.h"

class BattleWorld : public MapWorld {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the tables (with the extra texts) and loads a text grid as the map (picture of the size
  // given); each letter of `units` places that character's unit: '@' npc000 and '1'-'6' npc001 to
  // npc006 on the player side, 'a'-'f' e1 to e6 on the enemies' side, 'x'-'z' e7 to e9 allied.
  void Load(const std::string& grid, const std::vector<std::string>& texts = {}, uint32_t pictureWidth = 1000,
            uint32_t pictureHeight = 900);
  SlgUnit* Unit(char c) const;
  // Makes a scene of `body` (scene-writer source: events, conditions) the map's current scene, on
  // the map already loaded, and builds its event script; `coors` gives its close-up places.
  void UseScene(const std::string& body, const std::string& coors = "coor 1,1,1\ncoor 2,1,1\ncoor 3,1,3\n");
  // The screen point of a cell's centre.
  void Point(int32_t x, int32_t y, int32_t* sx, int32_t* sy) const;
  void Point(const SlgUnit* u, int32_t* sx, int32_t* sy) const { Point(u->nCellX, u->nCellY, sx, sy); }

  // The panel groups as the battle's set-up builds them (their pictures missing: every widget
  // keeps the size it is built with).
  void GivePanels();
  template <typename T = LWidget>
  static T* ChildOf(const LPanel* panel, int32_t index) {
    return panel == nullptr ? nullptr : dynamic_cast<T*>(panel->GetChild(index));
  }
  // Input script lines after the header ("at N" counted in virtual ms from now).
  void Script(const std::string& lines);
  uint64_t Now() const;
  // Writes a short tone as a WAV file.
  void PutWav(const std::string& name);

  uint64_t origin_ = 0;
  std::unique_ptr<slgMapLoader> loader_;
  std::unique_ptr<SlgScript> script_;
};
