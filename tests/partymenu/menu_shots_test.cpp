// Pictures of the party menus as the menu writer lays them out (debug view: every widget's box
// and name), drawn with the synthetic fonts: the status page, the smithing page after a forge,
// the formation page after a drag, the shop's buy page with a unit in the basket, and the save
// menu's framed slot rows before and after a save (this one without the debug view). The BMP
// shots go to <build>/shots/partymenu for review; the hashes are pinned after that review.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/image/bmp.h"
#include "engine/shell/display.h"
#include "engine/text/text.h"
#include "menu/config_trees.h"
#include "menu/menu_canvas.h"
#include "menu/menu_codes.h"
#include "menu/menu_system.h"
#include "menu_test_support.h"
#include "party_test.h"
#include "party_world.h"
#include "partymenu/party_roster.h"
#include "partymenu/rpg_menu_pages.h"
#include "partymenu/shop.h"
#include "partymenu/slg_bridge.h"
#include "partymenu/smithing.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tests/support/frame_pin.h"
#include "tools/font/font_builder.h"
#include "tools/party_data/menu_writer.h"
#include "tools/party_data/recipe_writer.h"
#include "tools/party_data/shop_writer.h"

namespace party_test {
namespace {

namespace pw = party_world;

class MenuShotsTest : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    std::string error;
    party_data::MenuOptions options;
    options.debugView = true;
    ASSERT_TRUE(party_data::WriteMenuIni("menu_gb.ini", options, &error)) << error;
    ASSERT_TRUE(menu_test::ReloadProgramMenus());
    ASSERT_TRUE(font_builder::WriteFonts(font_builder::SyntheticFonts(), &error)) << error;
    PixelFormatData = PixelFormatRecord{0xF800, 0x07E0, 0x001F, 11, 5, 0, 5, 6, 5, 1, 0, 1};
    fnInitSysColors();
    fnLoadFonts();
    ASSERT_TRUE(gMenuCanvas.SetScreen(canvas_format::kRgb565, canvas_mode::k800x600, gFrameBuffer));
    gPartyRoster = CPartyRoster{};
    gRpgMenuPages = CRpgMenuPages{};
    for (int id : {0, 1, 2}) ASSERT_TRUE(gPartyRoster.Add(id));
    pw::DefineItem(pw::MakeItem("ORE", "Ore", 0, 3));
    pw::DefineItem(pw::MakeItem("COAL", "Coal", 0, 1));
    pw::DefineItem(pw::MakeItem("BLADE", "Blade", 4, 50));
    pw::PutStack("ORE", 2);
    pw::PutStack("COAL", 1);
    pw::Member hero;
    hero.base.lLevel = 3;
    hero.base.lHp = hero.base.lMaxHp = 40;
    pw::SetMember(0, hero);
    ASSERT_NO_FATAL_FAILURE(pw::Start());
    gBrevant.SetMoney(500);
    ASSERT_TRUE(
        party_data::WriteObjectIni("object.ini", {party_data::MakeRecipe("R", "ORE", "COAL", "BLADE")}, &error));
    ASSERT_TRUE(gObjectIni.LoadFile("object.ini"));
    party_data::ShopFile shop;
    shop.shops.push_back({"TOWN", "Town", true, {{"ORE", "5"}, {"BLADE", "1"}}});
    ASSERT_TRUE(party_data::WriteShopIni("shop.ini", shop, &error));
    ASSERT_TRUE(gShop.LoadShops("shop.ini"));
  }
  void TearDown() override {
    gTextAttr.bFontsLoaded = 0;
    PartyTest::TearDown();
  }
  // Where Shot keeps the shot of `name`.
  static std::string ShotPath(const std::string& name) { return std::string(PARTY_SHOT_DIR) + "/" + name + ".bmp"; }
  // Draws the menus, keeps a BMP shot for review (ShotPath), and gives the frame's hash.
  static uint64_t Shot(const std::string& name) {
    std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, uint16_t{0});
    gMenuSystem.Draw();
    const std::string file = name + ".bmp";
    EXPECT_EQ(fnSaveBmp24(file.c_str(), 0, 0, 800, 600, gFrameBuffer), 0);
    std::string written;
    std::filesystem::remove(ShotPath(name));
    if (plat::ResolveFile(file, &written)) {
      std::filesystem::create_directories(PARTY_SHOT_DIR);
      std::filesystem::copy_file(written, std::string(PARTY_SHOT_DIR) + "/" + file,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    return plat::headless::HashFrame(gFrameBuffer, kScreenPixels);
  }
  static void Mouse(int x, int y, bool down) {
    MenuMouseState mouse;
    mouse.x = x;
    mouse.y = y;
    mouse.left = down ? 0 : 1;
    gMenuSystem.Input(&mouse);
  }
  static void Click(int x, int y) {
    Mouse(x, y, false);
    Mouse(x, y, true);
    Mouse(x, y, false);
  }
};

TEST_F(MenuShotsTest, TheRpgMenuPagesAndTheShop) {
  char none[1] = "";
  gMenuSystem.Command("RPG_MENU", menu_cmd::kToggle, none);
  const uint64_t status = Shot("status_page");
  Click(20 + 95 * 5 + 10, 30);  // MM6
  Click(240 + 15, 70 + 45);     // left row 0: ORE
  Click(240 + 325, 70 + 75);    // right row 1: COAL
  Click(240 + 205, 70 + 425);   // SMITHING_OK
  EXPECT_EQ(pw::Count("BLADE"), 1);
  const uint64_t smithing = Shot("smithing_page");
  Click(20 + 95 * 3 + 10, 30);  // MM4
  Mouse(300, 70 + 80 + 10, false);
  Mouse(300, 70 + 80 + 10, true);
  Mouse(300, 70 + 140 + 12, true);
  Mouse(300, 70 + 140 + 12, false);
  EXPECT_EQ(gPartyRoster.GetMember(2), 2);
  const uint64_t formation = Shot("formation_page");
  gMenuSystem.Command("RPG_MENU", menu_cmd::kToggle, none);
  ASSERT_TRUE(gShop.Open("TOWN"));
  Click(45, 135);
  const uint64_t shop = Shot("shop_buy_page");
  EXPECT_EQ(Rows("SHOP_MENU:=:RIGHT_LIST"), std::vector<std::string>{"Ore X 1|ORE"});
  // Looked at: the tabs over the status page, the eight numbers right of their names and the
  // money right of its name; the forged blade in both smithing lists; three formation rows (with the
  // members' names for captions) on the first three places; the buy page with one unit of ore in the basket,
  // the money right of its name.
  const uint64_t pinned[] = {0x607e7d4ed596473d, 0x4ded4dd61c41c1bb, 0x6ab32c4a12c61ea4, 0xce3e002821ecfa9d};
  const uint64_t got[] = {status, smithing, formation, shop};
  const char* names[] = {"status_page", "smithing_page", "formation_page", "shop_buy_page"};
  for (int i = 0; i < 4; ++i) frame_pin::ExpectPinned(got[i], pinned[i], ShotPath(names[i]));
  gShop.Close();
}

// Without the debug view, as a player sees them (in the synthetic glyphs).
TEST_F(MenuShotsTest, TheSaveMenuRowsBeforeAndAfterASave) {
  std::string error;
  ASSERT_TRUE(party_data::WriteMenuIni("menu_gb.ini", {}, &error)) << error;
  ASSERT_TRUE(menu_test::ReloadProgramMenus());
  ASSERT_TRUE(party_data::WriteMenuPictures(&error)) << error;
  EXPECT_EQ(Image("SAVING_MENU:=:SAVE_0", "NORMAL_IMAGE"), "image\\menu\\slot.agf");
  EXPECT_EQ(Image("MAIN_LOAD_MENU:=:LOAD_3", "ACTIVE_IMAGE"), "image\\menu\\slot_hot.agf");
  char none[1] = "";
  gMenuSystem.Command("SAVING_MENU", menu_cmd::kToggle, none);
  Mouse(400, 100 + 110 + 45, false);  // over the second row
  const uint64_t empty = Shot("save_menu_empty");
  // A save of the third slot: its date and time, then the members 0, 2 and 1.
  ASSERT_TRUE(plat::MakeFolder("save"));
  WriteFile("save\\rpg_save_2.dat", "4\n2000-1-2\n9:05\n0\n2\n1\n-1\n-1\n-1\n-1\n");
  gMenuSystem.Command("SAVING_MENU", menu_cmd::kToggle, none);
  gMenuSystem.Command("SAVING_MENU", menu_cmd::kToggle, none);
  EXPECT_EQ(Text("SAVING_MENU:=:SAVE_2:=:DATE", "CAPTION"), "2000-1-2");
  EXPECT_EQ(Int("SAVING_MENU:=:SAVE_2:=:NPC1", "X"), 141 + 2 * 38);
  const uint64_t saved = Shot("save_menu_saved");
  // Looked at: four rows in their frames, each with its name on the right, the second in the
  // brighter frame under the mouse; then the same with the third row's date and time on its left.
  const uint64_t pinned[] = {0x82ef7552f0a6ecaf, 0x7c9ac783f97d9f55};
  const uint64_t got[] = {empty, saved};
  const char* names[] = {"save_menu_empty", "save_menu_saved"};
  for (int i = 0; i < 2; ++i) frame_pin::ExpectPinned(got[i], pinned[i], ShotPath(names[i]));
}

}  // namespace
}  // namespace party_test
