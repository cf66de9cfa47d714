// A battle map for the actions' and the executor's tests: a fresh data folder with battle tables
// (party npc000-npc006 at level 5, enemies e1-e6 at level 1, skills of every target kind, items,
// the loot table's items), the name list, a 10 x 10 open map of 64 x 32 cells with a scene whose
// close-up places are (2, 6) facing 1, (3, 6) facing 1 and (5, 5) facing 3, and a battle map that
// records its prompts instead of showing them.
//
// Each party member has AT 20, DF 20, MDF 10, 100 HP, 50 MP, ACT 3 and knows fire (magic, kind 0,
// -30 HP, MP cost 8), heal (kind 1, +30 HP), storm (kind 2, -10 HP), odd (kind 5) and slash
// (physical, kind 0, -30 HP, costs 5 HP, 4 MP, 3 SP). Enemies have the same AT, DF and MDF, so
// every level difference is 0 and every factor 1.0. Skills strike the area "(0,0)" (the target
// cell), storm "(0,0)(1,0)(0,0)" (the target cell twice and its down-right neighbour). npc002
// reaches level 6 at 20 EXP and level 7 at 3 more.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "brevant/battle/scene_loader.h"
#include "brevant/battle/slg_map.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/name_list.h"
#include "brevant/ui/anim_widget.h"
#include "brevant/ui/panel.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/window.h"
#include "tools/battle_data/scene/scene_writer.h"
#include "tools/battle_data/scene_list/scene_list_writer.h"
#include "tools/battle_data/slg_map/slg_map_writer.h"
#include "tools/battle_data/units/battle_data_writer.h"

namespace action_test {

inline const char8_t kTables[] =
    u8R"tables([global]
0, 0, 0, 500
[skills]
# c0 id, c1 name, c2 physical, c3 kind, c4/c5 HP, c6/c7 MP, c8-c10 costs, c11-c13, c14 range, c15 area, c16 animation
{fire}, "火球", 0, 0, -30, 0, 0, 0, 0, 8, 0, 0, 0, 0, "(1,0)", "(0,0)", "fire", -1, -1, -1
{heal}, "治疗", 0, 1, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, "(1,0)", "(0,0)", "heal", -1, -1, -1
{storm}, "风暴", 0, 2, -10, 0, 0, 0, 0, 0, 0, 0, 0, 0, "(1,0)", "(0,0)(1,0)(0,0)", "storm", -1, -1, -1
{odd}, "怪招", 0, 5, -10, 0, 0, 0, 0, 0, 0, 0, 0, 0, "(1,0)", "(0,0)", "odd", -1, -1, -1
{slash}, "斩击", 1, 0, -30, 0, 0, 0, 5, 4, 3, 0, 0, 0, "(1,0)", "(0,0)", "slash", -1, -1, -1
[prop]
# c0 id, c1 name, c2 image, c3 type, c5 price, c6/c7 HP, c8/c9 MP, c10-c15, c16-c19, c20-c23, c24 animation, c25 range, c26 area, c27, c28, c29, c30, c31
{herb}, "草药", {herb}, 9, 0, 5, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "herb.agf", "(1,0)", "(0,0)", -1, -1, 0, 0, "草药"
{bomb}, "炸弹", {bomb}, 0, 0, 5, -40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "bomb.agf", "(1,0)", "(0,0)", -1, -1, 0, 0, "炸弹"
{item291}, "甲", {item291}, 9, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, 0, 0, "甲"
{item293}, "乙", {item293}, 9, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, 0, 0, "乙"
{item294}, "丙", {item294}, 9, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, 0, 0, "丙"
{item296}, "丁", {item296}, 9, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, 0, 0, "丁"
{item297}, "戊", {item297}, 9, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, 0, 0, "戊"
{item304}, "金疮药", {item304}, 9, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, 0, 0, "金疮药"
{item306}, "庚", {item306}, 9, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, 0, 0, "庚"
[npc_base]
# c0 number, c1 name, c2 job, c3 level, c4 max level, c5 EXP, c6 HP, c7 MP, c8 AT, c9 DF, c10 MDF, c11 ACT, c12 LK, c13 MX,
# c14, c15, c16 skills held, c17 attack pattern, c18 image, c19 sound, c20, c21, c22-c25 skills, c26-c33 items
{npc000}, "阿德", -1, 5, 99, 0, 100, 50, 20, 20, 10, 3, 0, 0, 0, 0, 8, "(1,0)(0,1)(-1,0)(0,-1)", {img}, {snd}, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1
{npc001}, "琳", -1, 5, 99, 0, 100, 50, 20, 20, 10, 3, 0, 0, 0, 0, 8, "(1,0)(0,1)(-1,0)(0,-1)", {img}, {snd}, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1
{npc002}, "石头", -1, 5, 99, 0, 100, 50, 20, 20, 10, 3, 0, 0, 0, 0, 8, "(1,0)(0,1)(-1,0)(0,-1)", {img}, {snd}, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1
{npc003}, "小月", -1, 5, 99, 0, 100, 50, 20, 20, 10, 3, 0, 0, 0, 0, 8, "(1,0)(0,1)(-1,0)(0,-1)", {img}, {snd}, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1
{npc004}, "老马", -1, 5, 99, 0, 100, 50, 20, 20, 10, 3, 0, 0, 0, 0, 8, "(1,0)(0,1)(-1,0)(0,-1)", {img}, {snd}, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1
{npc005}, "青青", -1, 5, 99, 0, 100, 50, 20, 20, 10, 3, 0, 0, 0, 0, 8, "(1,0)(0,1)(-1,0)(0,-1)", {img}, {snd}, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1
{npc006}, "铁牛", -1, 5, 99, 0, 100, 50, 20, 20, 10, 3, 0, 0, 0, 0, 8, "(1,0)(0,1)(-1,0)(0,-1)", {img}, {snd}, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1
{e1}, "山贼", -1, 1, 99, 0, 100, 50, 20, 20, 10, 3, 0, 0, 0, 0, 8, "(1,0)(0,1)(-1,0)(0,-1)", {img}, {snd}, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1
{e2}, "妖狐", -1, 1, 99, 0, 100, 50, 20, 20, 10, 3, 0, 0, 0, 0, 8, "(1,0)(0,1)(-1,0)(0,-1)", {img}, {snd}, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1
{e3}, "野狼", -1, 1, 99, 0, 100, 50, 20, 20, 10, 3, 0, 0, 0, 0, 8, "(1,0)(0,1)(-1,0)(0,-1)", {img}, {snd}, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1
{e4}, "毒蛇", -1, 1, 99, 0, 100, 50, 20, 20, 10, 3, 0, 0, 0, 0, 8, "(1,0)(0,1)(-1,0)(0,-1)", {img}, {snd}, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1
{e5}, "蝙蝠", -1, 1, 99, 0, 100, 50, 20, 20, 10, 3, 0, 0, 0, 0, 8, "(1,0)(0,1)(-1,0)(0,-1)", {img}, {snd}, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1
{e6}, "巨熊", -1, 1, 99, 0, 100, 50, 20, 20, 10, 3, 0, 0, 0, 0, 8, "(1,0)(0,1)(-1,0)(0,-1)", {img}, {snd}, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1
[npc_dblhit]
{npc000}, {npc001}, "(1,0)(0,1)(-1,0)(0,-1)"
[npc_upg]
# number, level, EXP for the level, MaxHP, MaxMP, AT, DF, MDF gains, three skills
{npc002}, 6, 20, 10, 5, 1, 1, 1, -1, -1, -1
{npc002}, 7, 3, 10, 5, 1, 1, 1, -1, -1, -1
)tables";

inline std::vector<std::string> PartyNames() {
  return {"npc000", "npc001", "npc002", "npc003", "npc004", "npc005", "npc006"};
}

// The battle map with its prompts recorded.
class PromptMap : public LSlgMap {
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

class ActionWorld : public ::testing::Test {
 protected:
  static constexpr char kMap[] = "map\\slg\\t1.map";

  void SetUp() override {
    plat::UseBackend(plat::BackendKind::kHeadless);
    plat::headless::Reset();
    char pattern[] = "/tmp/brevant-actions-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    folder_ = made;
    plat::SetDataFolder(folder_);
    plat::headless::SetMessageBoxAnswer(plat::BoxAnswer::kIgnore);
    std::string error;
    ASSERT_TRUE(writer_.AddSource(reinterpret_cast<const char*>(kTables), &error)) << error;
    ASSERT_TRUE(battle_data::Put(writer_.Files(), &error)) << error;
    ASSERT_TRUE(fnLoadNameList());

    slg_map_writer::SlgMapSource source;
    source.imageName = "t1.bmp";
    source.columns = 10;
    source.rows = 10;
    source.flags.assign(100, 0);
    ASSERT_TRUE(slg_map_writer::PutSlgMap(kMap, source, 1600, 1200, &error)) << error;
    ASSERT_TRUE(scene_list_writer::Put({{1, "s01.txt", "first"}}, {}, &error)) << error;
    map_ = std::make_unique<PromptMap>();
    map_->InitGlobalData();
    // The party holds roster slots 0-6, as it does from the start of a game.
    for (const std::string& key : PartyNames()) ASSERT_GE(map_->AddNpc(Id(key)), 0) << key;
    UseScene({{2, 6, 1}, {3, 6, 1}, {5, 5, 3}});
  }

  // The scene, with these close-up places, written and set on the map (which loads its map). Its
  // battle is won when e1 is absent and lost when npc000 is.
  void UseScene(const std::vector<scene_writer::Coordinate>& coors) {
    scene_writer::Scene scene;
    scene.mapFile = kMap;
    scene.coors = coors;
    scene_writer::Condition win;
    win.number = 301;
    win.texts[1] = "e1";
    scene.win.push_back(win);
    scene_writer::Condition lost;
    lost.number = 301;
    lost.texts[1] = "npc000";
    scene.lost.push_back(lost);
    const std::string text = scene_writer::Write(scene);
    ASSERT_TRUE(plat::WriteWholeFile("inf\\slg\\gb\\s01.txt", text.data(), text.size()));
    ASSERT_EQ(loader_.preLoadScenes(), 1);
    ASSERT_TRUE(loader_.setScene(map_.get(), 0));
  }

  void TearDown() override {
    // The widgets a test lent the map are the test's.
    if (map_ != nullptr) {
      map_->pAnimPlayer = nullptr;
      map_->pCommandMenu = nullptr;
      map_->pSmallMap = nullptr;
    }
    map_.reset();
    fnFreeNameList();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  static int32_t Id(const std::string& text) {
    const int32_t id = fnGetStringId(text.c_str());
    EXPECT_NE(id, -1) << text;
    return id;
  }

  // A unit of a key name on a side, placed on a cell with a facing.
  SlgUnit* Place(const std::string& key, int32_t side, int32_t x, int32_t y, int32_t facing = 0) {
    EXPECT_TRUE(map_->MacAddNpc(Id(key), side)) << key;
    EXPECT_TRUE(map_->MacNpcSetPos(Id(key), x, y, facing)) << key;
    SlgUnit* unit = map_->allNpc.FindByAlias(Id(key));
    EXPECT_NE(unit, nullptr) << key;
    return unit;
  }

  // The index of a skill the unit learns.
  int32_t Learn(SlgUnit* unit, const std::string& key) {
    const int32_t slot = unit->pNpc->LearnSkill(Id(key));
    EXPECT_GE(slot, 0) << key;
    return slot;
  }

  // The unit acts: it is pCurUnit and its side the acting side.
  void Act(SlgUnit* unit) {
    map_->nActSide = unit->nSide;
    map_->pCurUnit = unit;
  }

  // The unit learns a skill and casts it on a cell as the acting unit; CastSkill's result.
  bool Cast(SlgUnit* caster, const std::string& key, int32_t x, int32_t y) {
    const int32_t slot = Learn(caster, key);
    Act(caster);
    map_->nTargetX = x;
    map_->nTargetY = y;
    return slot >= 0 && map_->CastSkill(caster, &caster->pNpc->pSkills[slot]);
  }

  // The animation player, lent to the map.
  LAnimWidget* UsePlayer() {
    player_ = std::make_unique<LAnimWidget>(0, 0, 100, 100);
    map_->pAnimPlayer = player_.get();
    return player_.get();
  }

  // One frame as the phases and the driver run it: 30 ms of the clock, every unit's animation one
  // step, the executor's step, then the animation player drawn (and advanced) while it is shown.
  void Frame() {
    plat::headless::AdvanceClock(30);
    for (SlgUnit* u = map_->allNpc.First(); u != nullptr; u = map_->allNpc.Next(u)) u->pNpc->NextFrame();
    map_->RunAction();
    if (map_->pAnimPlayer != nullptr && map_->pAnimPlayer->IsVisible()) map_->pAnimPlayer->DrawEx(frame_.data(), 1);
  }

  // Frames until the action state is `state`; the states seen after each frame, each new one once.
  std::vector<int32_t> RunTo(int32_t state, int32_t limit = 2000) {
    std::vector<int32_t> seen = {map_->nActionState};
    for (int32_t i = 0; i < limit && map_->nActionState != state; ++i) {
      Frame();
      if (map_->nActionState != seen.back()) seen.push_back(map_->nActionState);
    }
    EXPECT_EQ(map_->nActionState, state);
    return seen;
  }

  // Pumps the queue so that the next readers of the clock start afresh.
  static void Settle() {
    plat::Message message;
    while (plat::PollMessage(&message)) {
    }
  }

  battle_data::Writer writer_{PartyNames()};
  std::string folder_;
  slgMapLoader loader_;
  std::unique_ptr<PromptMap> map_;
  std::unique_ptr<LAnimWidget> player_;
  std::vector<uint16_t> frame_ = std::vector<uint16_t>(kSlgScreenPixels, 0);
};

}  // namespace action_test
