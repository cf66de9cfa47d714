// A battle of the event scripts on the headless back end: the battle-map world's tables (the party
// npc000-npc006, enemies e1-e9) and a few units, items and skills of its own, a map of 12 columns
// of 64 x 32 cells with rocks on (11, 11), a scene written from a readable source by the scene
// writer as the only scene of the scenario list, the scene made current through the loader, and
// the script built for it. A window stands in for the battle window: its procedure feeds the key
// tables and the mouse buttons as the battle's does, and a 5 ms timer runs on
// it as the library's do. The map records the prompts it is asked for.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "brevant/battle/scene_loader.h"
#include "brevant/battle/slg_map.h"
#include "brevant/battle/slg_script.h"
#include "brevant/units/scene.h"
#include "map_world.h"

// The battle map with its prompts recorded instead of shown.
class PromptRecordingMap : public LSlgMap {
 public:
  struct Prompt {
    std::string text;
    int32_t autoClose;
  };
  void ShowPrompt(const char* szText, int32_t bAutoClose) override {
    prompts.push_back({szText == nullptr ? "" : szText, bAutoClose});
  }
  std::vector<Prompt> prompts;
};

// The map section, the three close-up cells and a line for each unit list, then `body`.
std::string SceneSource(const std::string& body);

class ScriptWorld : public MapWorld {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the tables and the map (12 columns, `rows` rows, at least 12; its picture pictureWidth x
  // pictureHeight), the scenario list and the scene of `body` (see SceneSource), makes it current
  // and builds the script.
  void Start(const std::string& body, uint32_t pictureWidth = 900, uint32_t pictureHeight = 700, uint32_t rows = 12);
  // The headless back end's input script (the header line is added; "at" times count from now).
  void Input(const std::string& lines);

  PromptRecordingMap& Map() { return *static_cast<PromptRecordingMap*>(map_.get()); }
  SlgScript& Script() { return *script_; }
  SlgScene& Scene() { return *scene_; }
  SlgUnit* Unit(const std::string& name) { return map_->allNpc.FindByName(name.c_str()); }
  // A condition or action of the given number and texts 2 to 6.
  static SceneCondition Condition(int32_t number, const std::vector<std::string>& texts = {}, int32_t link = 0);
  static SceneAction Action(int32_t number, const std::vector<std::string>& texts = {});
  bool Run(int32_t number, const std::vector<std::string>& texts = {}) {
    return script_->ExecuteEvent(Action(number, texts));
  }
  // Log lines that start with `prefix`.
  size_t LoggedStarting(const std::string& prefix) const;
  // UTF-8 to GB2312.
  static std::string Gb(const std::string& utf8);

  slgMapLoader loader_;
  std::unique_ptr<SlgScript> script_;
  SlgScene* scene_ = nullptr;
};
