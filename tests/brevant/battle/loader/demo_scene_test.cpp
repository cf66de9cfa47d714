// The demo's scenario list and first battle scene as the build writes them
// (tools/battle_data/demo/slggame.txt and s01_scene.txt), loaded from a copy of the demo data by
// the scene loader onto the battle map: the list's one scene, its two units a side, its win and
// lose conditions, its events with the opening dialogue, and its chest and hidden box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brevant/battle/scene_loader.h"
#include "brevant/battle/slg_map.h"
#include "brevant/engine/name_list.h"
#include "brevant/ui/anim_widget.h"
#include "brevant/units/scene.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tests/brevant/units/demo_data_copy.h"
#include "tools/battle_data/names/name_list_writer.h"

namespace {

std::string Gb(const std::string& utf8) {
  std::vector<std::string> gb;
  std::string error;
  EXPECT_TRUE(name_list_writer::FromUtf8({utf8}, &gb, &error)) << error;
  return gb.empty() ? std::string() : gb[0];
}

class DemoScene : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetDataFolder(copy_.Folder());
    plat::headless::Reset();
    ASSERT_TRUE(fnLoadNameList());
    map_ = std::make_unique<LSlgMap>();
    ASSERT_EQ(loader_.preLoadScenes(), 2);
    ASSERT_TRUE(loader_.setScene(map_.get(), 0));
    scene_ = loader_.getScene(0);
    ASSERT_NE(scene_, nullptr);
  }
  void TearDown() override {
    map_.reset();
    fnFreeNameList();
  }

  DemoDataCopy copy_{GORSIN_DEMO_DATA, {"inf", "map/slg", "npc/slg"}};
  slgMapLoader loader_;
  std::unique_ptr<LSlgMap> map_;
  SlgScene* scene_ = nullptr;
};

TEST_F(DemoScene, TheListHoldsTheFirstBattleOnTheDemoMap) {
  EXPECT_STREQ(loader_.GetSceneFile(0), "s01.txt");
  EXPECT_STREQ(loader_.GetSceneSecondName(0), "first battle");
  EXPECT_STREQ(loader_.GetSceneFile(1), "s02.txt");
  EXPECT_STREQ(loader_.GetSceneSecondName(1), "the pass");
  EXPECT_EQ(scene_->no, 1);
  ASSERT_NE(scene_->map, nullptr);
  EXPECT_EQ(scene_->map->mapFile, "map\\slg\\m1.map");
  EXPECT_EQ(map_->sceneIndex, 0);
  EXPECT_EQ(map_->pSceneLoader, &loader_);
  EXPECT_EQ(map_->grid.nColumns, 14);
  EXPECT_EQ(map_->grid.nRows, 40);
}

TEST_F(DemoScene, ThePartyTheVillagerAndTheEnemiesOnTheMapsStartCells) {
  struct Start {
    const char* name;
    int32_t x, y, facing;
  };
  // The party on the map's cells A (3, 32) and B (5, 33) and the villager on C (8, 36) facing
  // up-right, the enemies on X (4, 28) and Y (6, 27) facing down-left.
  const std::vector<Start> army = {{"npc000", 3, 32, 1}, {"npc001", 5, 33, 1}};
  const std::vector<Start> frnd = {{"ally000", 8, 36, 1}};
  const std::vector<Start> enemy = {{"foe000", 4, 28, 3}, {"foe001", 6, 27, 3}};
  const auto check = [&](const std::vector<SceneNpc>& list, const std::vector<Start>& wanted) {
    ASSERT_EQ(list.size(), wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i) {
      EXPECT_EQ(list[i].npcAlias, wanted[i].name);
      EXPECT_EQ(list[i].npcAliasNo, static_cast<int32_t>(i));
      EXPECT_EQ(list[i].start.x, wanted[i].x) << wanted[i].name;
      EXPECT_EQ(list[i].start.y, wanted[i].y) << wanted[i].name;
      EXPECT_EQ(list[i].start.facing, wanted[i].facing) << wanted[i].name;
      // The start cell is open ground and every unit key is a name of the list.
      EXPECT_EQ(map_->CellFlags(wanted[i].x, wanted[i].y) & kCellTerrain, 0u) << wanted[i].name;
      EXPECT_GE(fnGetStringId(wanted[i].name), 0) << wanted[i].name;
    }
  };
  check(scene_->army, army);
  check(scene_->frnd, frnd);
  check(scene_->enemy, enemy);
  EXPECT_TRUE(scene_->ntry.empty());
  EXPECT_EQ(scene_->coors.size(), 3u);
}

TEST_F(DemoScene, WonWhenNoEnemyIsLeftLostWithoutTheLeader) {
  ASSERT_EQ(scene_->winConditions.size(), 1u);
  const SceneCondition& win = *scene_->winConditions[0];
  EXPECT_EQ(win.number, 204);  // side 0 has fewer than 1 unit
  EXPECT_EQ(win.text2, "0");
  EXPECT_EQ(win.text3, "1");
  EXPECT_EQ(win.link, 0);
  ASSERT_EQ(scene_->lostConditions.size(), 1u);
  const SceneCondition& lost = *scene_->lostConditions[0];
  EXPECT_EQ(lost.number, 301);  // npc000 absent
  EXPECT_EQ(lost.text2, "npc000");
  EXPECT_EQ(lost.link, 0);
}

TEST_F(DemoScene, EventsPlaceTheSidesOpenADialogueAndGiveAHerb) {
  struct Wanted {
    int32_t id;
    int32_t condition;  // -1: none
    int32_t action;
    const char* text2;
  };
  const std::vector<Wanted> wanted = {
      {1, -1, 600, "1"}, {2, -1, 600, "2"}, {3, -1, 600, "0"}, {4, 100, 802, ""}, {5, 101, 703, "herb"}};
  ASSERT_EQ(scene_->events.size(), wanted.size());
  for (size_t i = 0; i < wanted.size(); ++i) {
    const SceneEvent& event = scene_->events[i];
    EXPECT_EQ(event.id, wanted[i].id);
    EXPECT_EQ(event.remaining, 1) << wanted[i].id;
    EXPECT_EQ(event.runs, 0) << wanted[i].id;
    if (wanted[i].condition < 0) {
      EXPECT_TRUE(event.conditions.empty()) << wanted[i].id;
    } else {
      ASSERT_EQ(event.conditions.size(), 1u) << wanted[i].id;
      EXPECT_EQ(event.conditions[0]->number, wanted[i].condition);
    }
    ASSERT_NE(event.action, nullptr) << wanted[i].id;
    EXPECT_EQ(event.action->number, wanted[i].action);
    EXPECT_EQ(event.action->text2, wanted[i].text2) << wanted[i].id;
  }
  // The dialogue: no portrait, two lines in GB2312.
  const SceneAction& dialogue = *scene_->events[3].action;
  EXPECT_EQ(dialogue.text3, Gb("山贼和妖狐守着山口。"));
  EXPECT_EQ(dialogue.text4, Gb("阿德：我们冲过去！"));
  EXPECT_EQ(dialogue.text5, "");
  EXPECT_EQ(dialogue.text6, "");
}

TEST_F(DemoScene, AChestWithAHerbAndAHiddenBox) {
  ASSERT_EQ(scene_->boxs.size(), 2u);
  const SceneBox& chest = scene_->boxs[0];
  EXPECT_EQ(chest.hidden, 0);
  EXPECT_EQ(chest.taken, 0);
  EXPECT_EQ(chest.keyword, "PROP");
  EXPECT_EQ(chest.name, "herb");
  EXPECT_EQ(chest.image, "chest01");
  EXPECT_EQ(chest.message, Gb(" 找到了草药"));
  EXPECT_EQ(chest.cell.x, 6);
  EXPECT_EQ(chest.cell.y, 30);
  EXPECT_EQ(chest.cell.facing, 1);
  const SceneBox& hidden = scene_->boxs[1];
  EXPECT_EQ(hidden.hidden, 1);
  EXPECT_EQ(hidden.keyword, "AT");
  EXPECT_EQ(hidden.value, 5);
  EXPECT_EQ(hidden.message, Gb(" 觉得力气大了"));
  EXPECT_EQ(hidden.cell.x, 7);
  EXPECT_EQ(hidden.cell.y, 25);
  for (const SceneBox* box : {&chest, &hidden}) EXPECT_EQ(map_->CellFlags(box->cell.x, box->cell.y) & kCellTerrain, 0u);

  // One holder a box; the chest's sprite is entry 1 of npc\slg\chest01.npc, 24 + 4 = 28 pixels
  // square, centred on cell (6, 30), an even row: (6 * 64 + 32, 30 * 32 / 2) = (416, 480).
  ASSERT_EQ(map_->nBX, 2);
  ASSERT_NE(map_->pBX, nullptr);
  LAnimWidget* sprite = map_->pBX[0].bx_img;
  ASSERT_NE(sprite, nullptr);
  EXPECT_TRUE(sprite->IsLoaded());
  EXPECT_EQ(sprite->GetW(), 28);
  EXPECT_EQ(sprite->GetH(), 28);
  EXPECT_EQ(sprite->GetX(), 416 - 14);
  EXPECT_EQ(sprite->GetY(), 480 - 14);
  EXPECT_EQ(map_->pBX[1].bx_img, nullptr);
}

// Whether b is one of the four neighbours of a on the staggered grid (an odd row reaches the
// columns x - 1 and x of the rows above and below, an even row x and x + 1).
bool Beside(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
  if (by != ay - 1 && by != ay + 1) return false;
  return ay % 2 == 1 ? (bx == ax - 1 || bx == ax) : (bx == ax || bx == ax + 1);
}

// The battle on the pass (scene 2 of the list, index 1) on its own map: the leader and the mage
// side by side with the lackey beside the leader, so that the two can strike him together at once;
// the chief, who comes when the lackey has fallen, beside the hurt hunter; lost when the leader or
// the hunter falls; a chest with an amulet.
TEST_F(DemoScene, ThePassBattleHoldsItsCombinedAttackReinforcementsHunterAndChest) {
  ASSERT_TRUE(loader_.setScene(map_.get(), 1));
  const SlgScene* pass = loader_.getScene(1);
  ASSERT_NE(pass, nullptr);
  EXPECT_EQ(pass->no, 2);
  ASSERT_NE(pass->map, nullptr);
  EXPECT_EQ(pass->map->mapFile, "map\\slg\\m2.map");
  EXPECT_EQ(map_->sceneIndex, 1);
  EXPECT_EQ(map_->grid.nColumns, 14);
  EXPECT_EQ(map_->grid.nRows, 40);

  ASSERT_EQ(pass->army.size(), 2u);
  ASSERT_EQ(pass->frnd.size(), 1u);
  ASSERT_EQ(pass->enemy.size(), 2u);
  const SceneCoordinate& leader = pass->army[0].start;
  const SceneCoordinate& mage = pass->army[1].start;
  const SceneCoordinate& hunter = pass->frnd[0].start;
  const SceneCoordinate& lackey = pass->enemy[0].start;
  EXPECT_EQ(pass->army[0].npcAlias, "npc000");
  EXPECT_EQ(pass->army[1].npcAlias, "npc001");
  EXPECT_EQ(pass->frnd[0].npcAlias, "ally001");
  EXPECT_EQ(pass->enemy[0].npcAlias, "foe002");
  EXPECT_EQ(pass->enemy[1].npcAlias, "foe004");
  EXPECT_TRUE(Beside(leader.x, leader.y, mage.x, mage.y));
  EXPECT_TRUE(Beside(leader.x, leader.y, lackey.x, lackey.y));
  EXPECT_EQ(pass->coors.size(), 3u);

  // Lost when the leader or (link 1: or) the hunter is absent.
  ASSERT_EQ(pass->lostConditions.size(), 2u);
  EXPECT_EQ(pass->lostConditions[0]->number, 301);
  EXPECT_EQ(pass->lostConditions[0]->text2, "npc000");
  EXPECT_EQ(pass->lostConditions[0]->link, 1);
  EXPECT_EQ(pass->lostConditions[1]->number, 301);
  EXPECT_EQ(pass->lostConditions[1]->text2, "ally001");

  // The reinforcement: when the lackey is absent (301), the chief joins side 0 (700) on a cell
  // beside the hunter.
  const SceneEvent* chief = nullptr;
  for (const SceneEvent& event : pass->events) {
    if (event.action != nullptr && event.action->number == 700) chief = &event;
  }
  ASSERT_NE(chief, nullptr);
  ASSERT_EQ(chief->conditions.size(), 1u);
  EXPECT_EQ(chief->conditions[0]->number, 301);
  EXPECT_EQ(chief->conditions[0]->text2, "foe002");
  EXPECT_EQ(chief->action->text2, "foe003");
  EXPECT_EQ(chief->action->text3, "0");
  const int32_t cx = std::atoi(chief->action->text4.c_str()), cy = std::atoi(chief->action->text5.c_str());
  EXPECT_TRUE(Beside(hunter.x, hunter.y, cx, cy)) << cx << "," << cy;
  EXPECT_GE(fnGetStringId("foe003"), 0);

  ASSERT_EQ(pass->boxs.size(), 1u);
  const SceneBox& chest = pass->boxs[0];
  EXPECT_EQ(chest.hidden, 0);
  EXPECT_EQ(chest.keyword, "PROP");
  EXPECT_EQ(chest.name, "amulet");
  EXPECT_EQ(chest.message, Gb(" 找到了护符"));
  // Every start cell, the chief's and the chest's are open ground of the pass's map.
  std::vector<std::pair<int32_t, int32_t>> cells = {{cx, cy}, {chest.cell.x, chest.cell.y}};
  for (const auto* list : {&pass->army, &pass->frnd, &pass->enemy}) {
    for (const SceneNpc& npc : *list) cells.push_back({npc.start.x, npc.start.y});
  }
  for (const auto& [x, y] : cells) EXPECT_EQ(map_->CellFlags(x, y) & kCellTerrain, 0u) << x << "," << y;
  ASSERT_EQ(map_->nBX, 1);
  ASSERT_NE(map_->pBX[0].bx_img, nullptr);
}

// The win/lose bar shows the four lines of the block of the battle map's scene index: the title is
// line 0 and each scene's block holds five lines, so index n's lines start at line 5 n + 1. The
// pass (index 1) has its own, the hunter's fall among its losses.
TEST_F(DemoScene, EachBattleHasItsWinAndLoseLines) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadWholeFile("inf\\slg\\gb\\winlost.txt", &bytes, plat::kAnySize));
  std::vector<std::string> lines;
  std::string line;
  for (const uint8_t b : bytes) {
    if (b == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(b);
    }
  }
  ASSERT_TRUE(loader_.setScene(map_.get(), 1));
  ASSERT_EQ(loader_.getScene(1)->map->mapFile, "map\\slg\\m2.map");
  const struct {
    int32_t index;
    std::vector<std::string> shown;
  } battles[] = {
      {0, {"胜利条件:", "击败全部敌人", "失败条件:", "主角被击倒"}},
      {map_->sceneIndex, {"胜利条件:", "击败全部敌人", "失败条件:", "主角或猎户被击倒"}},
  };
  for (const auto& battle : battles) {
    const size_t start = static_cast<size_t>(battle.index) * 5 + 1;
    ASSERT_GE(lines.size(), start + battle.shown.size()) << battle.index;
    for (size_t k = 0; k < battle.shown.size(); ++k)
      EXPECT_EQ(lines[start + k], Gb(battle.shown[k])) << battle.index << " line " << k;
  }
}

}  // namespace
