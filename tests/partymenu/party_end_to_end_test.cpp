// The party menus in the program gorsin, headless, on a copy of the shipped demo data with the
// battle library itself holding the party's money, bag and equipment. In the town
// the smith's talk brings two companions, money and the recipe's two sources, the shopkeeper's
// opens the shop. The run buys in the shop, leaves it, opens the RPG menu on its status page, looks
// at an item on the item page, forges, drags a formation row, saves through the settings page,
// goes back to the title and looks at the load menu.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files.h"
#include "program_run.h"
#include "tests/support/frame_pin.h"

namespace {

using namespace game_test;

constexpr int kQuitCode = 18;
constexpr uint64_t kTitleMs = 4000;
constexpr int kLoadGameX = 400, kLoadGameY = 344;  // the title's LOAD_GAME

std::string Shot(const std::string& name) { return std::string(PARTY_SHOT_DIR) + "/" + name; }
std::string ShotAt(uint64_t ms, const std::string& name) {
  std::filesystem::create_directories(PARTY_SHOT_DIR);
  std::filesystem::remove(Shot(name));
  return "at " + std::to_string(ms) + " shot " + Shot(name) + "\n";
}
std::string Mouse(uint64_t ms, const char* what, int x, int y) {
  return "at " + std::to_string(ms) + " mouse " + what + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}
std::string Click(uint64_t ms, int x, int y) {
  return "at " + std::to_string(ms) + " mouse move " + std::to_string(x) + " " + std::to_string(y) + "\n" +
         Mouse(ms + 100, "left click", x, y);
}

// Where the run's villagers stand: the smith west of the pond, the shopkeeper down the road (the
// leader walks up to each and the talk starts on arrival).
constexpr int kSmithX = 15, kSmithY = 315, kShopkeeperX = 352, kShopkeeperY = 572;

std::string Press(uint64_t ms, int x, int y) {
  return Mouse(ms, "move", x, y) + Mouse(ms + 20, "left down", x, y) + Mouse(ms + 120, "left up", x, y);
}

TEST(PartyEndToEnd, SmithShopForgeFormationSaveAndBack) {
  DemoCopy data;
  const uint64_t town = kTitleMs + 5000, smith = town + 3000, keeper = smith + 6000, shop = keeper + 1500,
                 bought = shop + 1000, status = bought + 1200, items = status + 900, menu = items + 400,
                 forged = menu + 2000, formation = forged + 1500, saving = formation + 1500, saved = saving + 1000,
                 title = saved + 2000, load = title + 1000;
  std::string script =
      Click(kTitleMs, kNewGameButton.x, kNewGameButton.y) + Click(kTitleMs + 3000, 400, 540) +
      Press(town, kSmithX, kSmithY) + ShotAt(smith, "e2e_smith.bmp") + Click(smith, 400, 540) +
      Press(smith + 1600, kShopkeeperX, kShopkeeperY) + ShotAt(keeper, "e2e_keeper.bmp") + Click(keeper, 400, 540) +
      ShotAt(shop, "e2e_shop.bmp") +
      // A unit of the first row, OK, then EXIT.
      Click(shop + 100, 45, 135) + Click(shop + 400, 425, 355) + ShotAt(bought, "e2e_bought.bmp") +
      Click(bought + 100, 625, 355) +
      // Esc: the RPG menu on its status page; the item page with the first row under the mouse.
      "at " + std::to_string(bought + 500) + " key press 0x01\n" + ShotAt(status, "e2e_status.bmp") +
      Click(status + 100, 160, 30) + Mouse(status + 500, "move", 300, 120) + ShotAt(items, "e2e_items.bmp") +
      // The smithing tab; ore on the left, coal on the right; OK.
      Click(menu, 505, 30) + Click(menu + 400, 255, 115) + Click(menu + 800, 565, 145) + Click(menu + 1200, 445, 495) +
      ShotAt(forged, "e2e_forged.bmp") +
      // The formation tab; NO_1 dragged onto NO_2.
      Click(forged + 100, 315, 30) + Mouse(forged + 500, "move", 300, 160) +
      Mouse(forged + 600, "left down", 300, 160) + Mouse(forged + 700, "move", 300, 200) +
      Mouse(forged + 800, "move", 300, 222) + Mouse(forged + 900, "left up", 300, 222) +
      ShotAt(formation, "e2e_formation.bmp") +
      // The settings tab, SAVE, the first slot.
      Click(formation + 100, kSettingsTab.x, kSettingsTab.y) + Click(formation + 500, 280, 333) +
      ShotAt(saving, "e2e_saving.bmp") + Click(saving, 400, 145) + ShotAt(saved, "e2e_saved.bmp") +
      // Esc, the settings tab, EXIT; the title's LOAD_GAME, a right click back, then the title's exit.
      "at " + std::to_string(saved + 500) + " key press 0x01\n" + Click(saved + 1000, kSettingsTab.x, kSettingsTab.y) +
      Click(saved + 1500, kSettingsExitButton.x, kSettingsExitButton.y) + Click(title, kLoadGameX, kLoadGameY) +
      Mouse(title + 500, "move", 700, 580) + ShotAt(load, "e2e_load.bmp") + Mouse(load + 100, "right click", 700, 580) +
      Click(load + 1000, kExitButton.x, kExitButton.y);
  const ProgramRun run = RunHeadless(data, script);
  EXPECT_EQ(run.exitCode, kQuitCode) << run.stderrText;
  EXPECT_EQ(run.stderrText.find("[box]"), std::string::npos) << run.stderrText;
  for (const char* name :
       {"e2e_smith.bmp", "e2e_keeper.bmp", "e2e_shop.bmp", "e2e_bought.bmp", "e2e_status.bmp", "e2e_items.bmp",
        "e2e_forged.bmp", "e2e_formation.bmp", "e2e_saving.bmp", "e2e_saved.bmp", "e2e_load.bmp"})
    EXPECT_TRUE(std::filesystem::exists(Shot(name))) << name;
  // The text save of the first slot: version 4, its date and time, then the seven roster slots
  // in the dragged order (hero, second companion, first companion, four empty).
  plat::SetDataFolder(data.Folder());
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadWholeFile("save\\rpg_save_0.dat", &bytes, plat::kAnySize));
  const std::vector<std::string> lines = TextLines(bytes);
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[0], "4");
  const char* roster[] = {"0", "2", "1", "-1", "-1", "-1", "-1"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(lines[3 + i], roster[i]) << i;
  // Looked at (the pages on the RPG menu's dark boards in their frame, the golden arrow cursor):
  // the smith's talk box over the painted town, the leader beside him west of the pond; the
  // shop's buy page (金钱 200, herb 10 and sword 60); after the herb was bought (金钱 190, the
  // basket empty, the herb's painted leaves from image\prop\ beside the list); the status page, each
  // of its eight numbers right of its name, the sword's picture, 阿德's line of story under the
  // frames, 金钱 190 below the member selector;
  // the item page with ore under the mouse, its grey lump and its six bonuses +0 right of their names; the smithing
  // page with herb X1 and the forged sword X1 in both lists; the formation rows 阿德, 石头, 琳; the save
  // menu before any save, four framed rows 进度一 to 进度四, the first under the mouse in its brighter frame; the town
  // after the save, the party by the shopkeeper; the load menu from the title, the first slot with its date and time
  // inside its frame, the other three empty.
  const uint64_t pinned[] = {0xb9d77b725e5b31a2, 0x70a9f2592350432c, 0xa817befdbe236a85, 0xccad64e7e2cc0557,
                             0xb90af2c799df59ef, 0x8a4b5dd4ea3191a7, 0x58b81123f4ce8cbb, 0x0b784dbf15e5b664,
                             0x8778e811a4dec377, 0x1656e5c1d4c3d51e};
  const std::pair<uint64_t, const char*> frames[] = {{smith, "e2e_smith.bmp"},         {shop, "e2e_shop.bmp"},
                                                     {bought, "e2e_bought.bmp"},       {status, "e2e_status.bmp"},
                                                     {items, "e2e_items.bmp"},         {forged, "e2e_forged.bmp"},
                                                     {formation, "e2e_formation.bmp"}, {saving, "e2e_saving.bmp"},
                                                     {saved, "e2e_saved.bmp"},         {load, "e2e_load.bmp"}};
  static_assert(std::size(pinned) == std::size(frames));
  for (size_t i = 0; i < std::size(frames); ++i) {
    frame_pin::ExpectPinned(HashFrom(run, frames[i].first), pinned[i], Shot(frames[i].second));
  }
}

// The equipment page of 石头, the second companion the smith brought (the member selector's right
// button pressed twice): the six slots' frames, each named below (头部 颈部 身体 手部 手指 脚部),
// his dagger in the hand's.
TEST(PartyEndToEnd, TheEquipmentPageShowsEverySlot) {
  DemoCopy data;
  const uint64_t town = kTitleMs + 5000, smith = town + 3000, menu = smith + 1500, equipment = menu + 2500;
  constexpr int kEquipmentTabX = 255, kEquipmentTabY = 36, kNextMemberX = 205, kNextMemberY = 305;
  const std::string script =
      Click(kTitleMs, kNewGameButton.x, kNewGameButton.y) + Click(kTitleMs + 3000, 400, 540) +
      Press(town, kSmithX, kSmithY) + Click(smith, 400, 540) + "at " + std::to_string(menu) + " key press 0x01\n" +
      Click(menu + 500, kEquipmentTabX, kEquipmentTabY) + Click(menu + 1000, kNextMemberX, kNextMemberY) +
      Click(menu + 1500, kNextMemberX, kNextMemberY) + Mouse(menu + 2000, "move", 700, 500) +
      ShotAt(equipment, "e2e_equipment.bmp") + "at " + std::to_string(equipment + 500) + " close\n";
  const ProgramRun run = RunHeadless(data, script);
  EXPECT_EQ(run.stderrText.find("[box]"), std::string::npos) << run.stderrText;
  frame_pin::ExpectPinned(HashFrom(run, equipment), 0xef5d66948b4d8c43u, Shot("e2e_equipment.bmp"));
}

}  // namespace
