// The party menus in the program gorsin, headless, on a copy of the demo data with the party
// menus added to its menu_gb.ini, a smithing recipe, and a first script in which two companions
// join, the hero gets money and a smith's two sources, and the shop opens; the stand-in of the
// battle library (with the demo's items) is loaded as libbrevant.so. The run buys in the shop,
// leaves it, opens the RPG menu, forges, drags a formation row and goes back to the title.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "macro_asm.h"
#include "menu/property_tree.h"
#include "platform/files.h"
#include "program_run.h"
#include "tools/maps/npc_writer.h"
#include "tools/party_data/menu_writer.h"
#include "tools/party_data/recipe_writer.h"
#include "tools/tagged_text_writer/tagged_text_writer.h"

namespace {

using namespace game_test;

constexpr int kQuitCode = 18;
constexpr uint64_t kTitleMs = 4000;

constexpr const char* kFirstScript = R"(
proc 0
  fade "OFF"
  join 1
  join 2
  earn 200
  get_item "ore"
  get_item "coal"
  talk 0
  text 0, 0, "铁匠给了你铁矿和木炭。"
  wait_talk
  shop "TOWN_SHOP"
  ret
)";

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

void AddPartyData(const DemoCopy& data) {
  plat::SetDataFolder(data.Folder());
  CPropertyNode root(PropertyNodeType::CONTAINER, "MENU_ROOT", 0);
  ASSERT_TRUE(root.LoadFile("menu_gb.ini"));
  std::string error;
  party_data::MenuOptions options;
  options.background = "image\\menu\\rpg_menu.agf";
  ASSERT_TRUE(party_data::BuildMenuTree(&root, options, &error)) << error;
  ASSERT_TRUE(tagged_text_writer::WriteFile("menu_gb.ini", root, {}, &error)) << error;
  ASSERT_TRUE(
      party_data::WriteObjectIni("object.ini", {party_data::MakeRecipe("SWORD", "ore", "coal", "sword")}, &error));
  macro_asm::Assembly init;
  ASSERT_TRUE(macro_asm::Assemble(kFirstScript, &init, &error)) << error;
  data.Write("mac/gb/Init.MAC", std::string(init.file.bytes.begin(), init.file.bytes.end()));
  // The companions' map sprites (their walk, run and idle-wait sets).
  for (int m : {1, 2}) {
    const auto bytes = map_writers::WriteNpcSet({}).bytes;
    for (const std::string& name : map_writers::NpcSetFileNames(m))
      data.Write("npc/rpg/" + name, std::string(bytes.begin(), bytes.end()));
  }
}

TEST(PartyEndToEnd, ShopForgeFormationAndBack) {
  DemoCopy data;
  AddPartyData(data);
  const uint64_t t0 = kTitleMs + 3000;  // the first script's talk box
  const uint64_t shop = t0 + 1000, bought = shop + 1000, menu = bought + 1500, forged = menu + 2000,
                 formation = forged + 1500, title = formation + 1500;
  std::string script =
      Click(kTitleMs, kNewGameButton.x, kNewGameButton.y) + ShotAt(t0, "e2e_talk.bmp") + Click(t0, 400, 470) +
      ShotAt(shop, "e2e_shop.bmp") +
      // A unit of the first row, OK, then EXIT.
      Click(shop + 100, 45, 135) + Click(shop + 400, 425, 355) + ShotAt(bought, "e2e_bought.bmp") +
      Click(bought + 100, 625, 355) +
      // Esc: the RPG menu; the smithing tab; ore on the left, coal on the right; OK.
      "at " + std::to_string(bought + 500) + " key press 0x01\n" + Click(menu, 505, 30) + Click(menu + 400, 255, 115) +
      Click(menu + 800, 565, 145) + Click(menu + 1200, 445, 495) + ShotAt(forged, "e2e_forged.bmp") +
      // The formation tab; NO_1 dragged onto NO_2.
      Click(forged + 100, 315, 30) + Mouse(forged + 500, "move", 300, 160) +
      Mouse(forged + 600, "left down", 300, 160) + Mouse(forged + 700, "move", 300, 200) +
      Mouse(forged + 800, "move", 300, 222) + Mouse(forged + 900, "left up", 300, 222) +
      ShotAt(formation, "e2e_formation.bmp") +
      // The settings tab and its exit, then the title's exit.
      Click(formation + 100, 695, 30) + Click(formation + 500, kSettingsExitButton.x, kSettingsExitButton.y) +
      ShotAt(title, "e2e_title.bmp") + Click(title + 100, kExitButton.x, kExitButton.y);
  const ProgramRun run = RunHeadless(data, script, false, 120000, {{"LD_LIBRARY_PATH", PARTY_STANDIN_DIR}});
  EXPECT_EQ(run.exitCode, kQuitCode) << run.stderrText;
  EXPECT_EQ(run.stderrText.find("[box]"), std::string::npos) << run.stderrText;
  for (const char* name :
       {"e2e_talk.bmp", "e2e_shop.bmp", "e2e_bought.bmp", "e2e_forged.bmp", "e2e_formation.bmp", "e2e_title.bmp"})
    EXPECT_TRUE(std::filesystem::exists(Shot(name))) << name;
  // Looked at: the shop's buy page (money 200, herb 10 and sword 60); after the herb was bought
  // (money 190, the basket empty); the smithing page with herb X1 and the forged sword X1 in
  // both lists; the formation rows hero, second, first member; the title menu again.
  const uint64_t pinned[] = {0x672ffe2c53ed76f5, 0x241520b77e286864, 0x81a4db2dfee2130d, 0x8ccfd4f82e81f970,
                             0xdf121fb4ff0df98c};
  const uint64_t got[] = {HashFrom(run, shop), HashFrom(run, bought), HashFrom(run, forged), HashFrom(run, formation),
                          HashFrom(run, title)};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(got[i], pinned[i]) << i << std::hex << " 0x" << got[i];
}

}  // namespace
