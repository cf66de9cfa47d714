// Worlds of the world maker loaded by the battle library: the scene list, the scene and its map
// through the scene loader, the units placed by the scene's lists on their cells, the tables'
// units with their sprite sets and patterns, files left out by name, and a description's mistakes
// reported by its line.
#include "tools/battle_data/world/world_maker.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "brevant/battle/scene_loader.h"
#include "brevant/battle/slg_map.h"
#include "brevant/engine/name_list.h"
#include "brevant/units/scene.h"
#include "platform/backend.h"
#include "platform/files.h"

namespace {

// Takes a path relative to the source tree. A failed read is recorded by EXPECT and the text is
// returned all the same, so Load goes on with whatever was read.
std::string Description(const char* file) {
  std::string text, error;
  EXPECT_TRUE(battle_world::ReadDescription(std::string(GORSIN_SOURCE_DIR) + "/" + file, &text, &error)) << error;
  return text;
}

// Gives each test its own data folder. Load turns a description into world_ in memory, puts its
// files into the folder, reads the name list and makes a new map, in that order, since the name
// list can be read only once its files are there.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so the pattern is a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/brevant-world-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // From here on relative names such as map\slg\k1.map are looked up in this folder, so it is
    // set before anything is written or loaded.
    plat::SetDataFolder(folder_);
    plat::headless::Reset();
    plat::headless::SetMessageBoxAnswer(plat::BoxAnswer::kIgnore);
  }
  void TearDown() override {
    // Undoes Load backwards: the map was made after the name list was read, so it goes before the
    // list is freed.
    map_.reset();
    fnFreeNameList();
    std::filesystem::remove_all(folder_);
  }
  void Load(const std::string& description, const battle_world::Options& options = {}) {
    std::string error;
    // A failed ASSERT leaves only Load, not the test that called it; map_ is then still null.
    ASSERT_TRUE(battle_world::Make(description, options, &world_, &error)) << error;
    ASSERT_TRUE(battle_world::Put(world_, &error)) << error;
    ASSERT_TRUE(fnLoadNameList());
    map_ = std::make_unique<LSlgMap>();
  }
  bool Exists(const std::string& name) const { return plat::FileExists(name); }

  std::string folder_;
  battle_world::World world_;
  slgMapLoader loader_;
  std::unique_ptr<LSlgMap> map_;
};

TEST_F(WorldTest, TheSkirmishLoadsItsSceneAndMapAndPlacesEverySide) {
  Load(Description("tools/battle_data/world/skirmish_world.txt"));
  ASSERT_EQ(loader_.preLoadScenes(), 1);
  EXPECT_STREQ(loader_.GetSceneFile(0), "k01.txt");
  EXPECT_STREQ(loader_.GetSceneSecondName(0), "skirmish");
  ASSERT_TRUE(loader_.setScene(map_.get(), 0));
  const SlgScene* scene = loader_.getScene(0);
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(scene->map, nullptr);
  EXPECT_EQ(scene->map->mapFile, "map\\slg\\k1.map");
  EXPECT_EQ(map_->grid.nColumns, 14);
  EXPECT_EQ(map_->grid.nRows, 40);
  EXPECT_EQ(map_->grid.nCellWidth, 64);
  EXPECT_EQ(map_->grid.nCellHeight, 32);
  // 14 x 64 wide, 40 x 32 / 2 high: both pictures cover the screen.
  EXPECT_EQ(map_->mapWidth, 896);
  EXPECT_EQ(map_->mapHeight, 640);
  EXPECT_EQ(map_->nCloseUpWidth, 800);
  EXPECT_EQ(map_->nCloseUpHeight, 600);
  // The rocks of the grid's row 8 at columns 2 and 11.
  EXPECT_NE(map_->CellFlags(2, 8) & kCellTerrain, 0u);
  EXPECT_NE(map_->CellFlags(11, 8) & kCellTerrain, 0u);
  // The neighbouring cell is clear, so the flag belongs to the rock's cell and not to the whole
  // row.
  EXPECT_EQ(map_->CellFlags(3, 8) & kCellTerrain, 0u);

  struct Unit {
    const char* name;
    int32_t side, x, y;
  };
  const Unit units[] = {{"npc000", 1, 5, 20}, {"npc001", 1, 7, 20}, {"ally000", 2, 6, 21},
                        {"foe000", 0, 5, 12}, {"foe001", 0, 7, 12}, {"foe002", 0, 6, 13}};
  // Indexed by Unit::side, so the order must stay 0 enemy, 1 army, 2 frnd, the same numbers that
  // MacAddNpc and sideNpc take.
  const std::vector<SceneNpc>* lists[] = {&scene->enemy, &scene->army, &scene->frnd};
  // Each unit is looked up in its side's list, added to the map and set on the cell the scene
  // gives. For npc000 that is lists[1] and cell (5, 20), which the table above states
  // independently of the scene.
  for (const Unit& u : units) {
    const SceneNpc* found = nullptr;
    for (const SceneNpc& npc : *lists[u.side]) {
      if (npc.npcAlias == u.name) found = &npc;
    }
    ASSERT_NE(found, nullptr) << u.name;
    const int32_t id = fnGetStringId(u.name);
    ASSERT_GE(id, 0) << u.name;
    // The id the library read from the files must equal the one the maker assigned, or the two
    // would disagree about which name a number stands for.
    EXPECT_EQ(id, world_.Id(u.name));
    ASSERT_TRUE(map_->MacAddNpc(id, u.side)) << u.name;
    ASSERT_TRUE(map_->MacNpcSetPos(id, found->start.x, found->start.y, found->start.facing)) << u.name;
    const SlgUnit* unit = map_->allNpc.FindByAlias(id);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->nCellX, u.x) << u.name;
    EXPECT_EQ(unit->nCellY, u.y) << u.name;
    // The unit's sprite set is there: its frame is larger than nothing.
    EXPECT_GT(unit->nFrameWidth, 0) << u.name;
    EXPECT_GT(unit->nFrameHeight, 0) << u.name;
  }
  // 3, 2 and 1 are the rows of units per side; a unit added twice or to another side would change
  // them.
  EXPECT_EQ(map_->sideNpc[0].GetCount(), 3);
  EXPECT_EQ(map_->sideNpc[1].GetCount(), 2);
  EXPECT_EQ(map_->sideNpc[2].GetCount(), 1);
  // The party comes first in the name list.
  EXPECT_EQ(world_.Id("npc000"), 0);
  EXPECT_EQ(world_.Id("npc006"), 6);
}

TEST_F(WorldTest, EveryFileTheTablesAndTheBattleName) {
  Load(Description("tools/battle_data/world/skirmish_world.txt"));
  // The names are samples: a unit has four sprite sets, the plain name and the endings a, b and c,
  // and a map has its .map file, its picture and a close-up picture ending in a. Only presence is
  // checked, not content.
  for (const char* name : {"Game.dat",
                           "inf\\slg\\gb\\slist.txt",
                           "inf\\slg\\gb\\jobs.txt",
                           "inf\\slg\\gb\\npc_file.txt",
                           "inf\\slg\\gb\\slggame.dat",
                           "inf\\slg\\gb\\k01.txt",
                           "map\\slg\\k1.map",
                           "map\\slg\\k1.sna",
                           "map\\slg\\k1a.sna",
                           "npc\\slg\\img_foe002.npc",
                           "npc\\slg\\img_foe002a.npc",
                           "npc\\slg\\img_foe002b.npc",
                           "npc\\slg\\img_foe002c.npc",
                           "npc\\slg\\img_npc000_masterc.npc",
                           "image\\prop\\item297.agf",
                           "image\\prop\\item297.agg",
                           "movie\\slg_movie\\hurt.agg",
                           "movie\\slg_movie\\slash_anim.agg",
                           "movie\\slg_movie\\fire_anim.agf",
                           "movie\\slg_movie\\heal_anim.agf",
                           "movie\\slg_movie\\herb_anim.agf",
                           "movie\\slg_movie\\slg_fight.agf",
                           "movie\\slg_movie\\slg_player.agf",
                           "movie\\slg_movie\\slg_enemy.agf",
                           "movie\\slg_movie\\slg_win.agf",
                           "movie\\slg_movie\\slg_lost.agf",
                           "movie\\slg_movie\\slg_round.agf",
                           "movie\\slg_movie\\slg_r0.agf",
                           "movie\\slg_movie\\slg_r9.agf"}) {
    EXPECT_TRUE(Exists(name)) << name;
  }
  // No fonts unless asked for; an accessory's effect set only for type 10.
  EXPECT_FALSE(Exists("font\\gb\\CHINE16.FON"));
  EXPECT_FALSE(Exists("image\\prop\\herb.agg"));
  // The tables' patterns are texts of the name list.
  EXPECT_GE(fnGetStringId("(1,0)(-1,0)(0,1)(0,-1)"), 0);
  // The first pattern is the four neighbouring cells; this one adds the cell itself, (0,0). A
  // negative id would mean that the name list lacks the text.
  EXPECT_GE(fnGetStringId("(0,0)(1,0)(-1,0)(0,1)(0,-1)"), 0);
}

TEST_F(WorldTest, FilesLeftOutByNameAndFontsWhenAsked) {
  battle_world::Options options;
  options.leaveOut = {"movie\\slg_movie\\hurt.agg", "inf\\slg\\gb\\skills.txt", "map\\slg\\k1a.sna"};
  options.fonts = battle_world::Fonts::kEmpty;
  Load(Description("tools/battle_data/world/skirmish_world.txt"), options);
  EXPECT_FALSE(Exists("movie\\slg_movie\\hurt.agg"));
  EXPECT_FALSE(Exists("inf\\slg\\gb\\skills.txt"));
  EXPECT_TRUE(Exists("inf\\slg\\gb\\jobs.txt"));
  for (const char* font :
       {"font\\gb\\CHINE16.FON", "font\\gb\\CHINE24.FON", "font\\gb\\ASC15.FON", "font\\gb\\ASCII24.FON"}) {
    EXPECT_TRUE(Exists(font)) << font;
  }
  // Without its close-up picture the map does not load, so the scene is not set.
  ASSERT_EQ(loader_.preLoadScenes(), 1);
  EXPECT_FALSE(loader_.setScene(map_.get(), 0));
  // Still 0 columns: the failed load has not left a grid on the map.
  EXPECT_EQ(map_->grid.nColumns, 0);
}

TEST_F(WorldTest, TheInterfacePicturesOfAListOrASection) {
  battle_world::Options options;
  options.interfaceList = Description("tools/battle_data/interface/interface_pictures.txt");
  // leaveOut also covers pictures that come from the interface list; the normal and action
  // pictures of the same button stay.
  options.leaveOut = {"image\\interface\\slg_quit_active.agf"};
  Load(Description("tools/battle_data/world/skirmish_world.txt"), options);
  for (const char* name : {"image\\interface\\slg_sys_systembar.agf", "image\\interface\\slg_quit_normal.agf",
                           "image\\interface\\slg_quit_action.agf", "image\\interface\\message_box0.agf"}) {
    EXPECT_TRUE(Exists(name)) << name;
  }
  EXPECT_FALSE(Exists("image\\interface\\slg_quit_active.agf"));

  // A section of the description itself, its mistakes reported by the description's line.
  battle_world::World world;
  std::string error;
  // Only Make is called here, so the result is looked up in world.files and not in the folder.
  ASSERT_TRUE(battle_world::Make("[interface]\nbox image\\interface\\a.agf 20 10 #102030 A\n", {}, &world, &error))
      << error;
  EXPECT_EQ(world.files.count("image\\interface\\a.agf"), 1u);
  EXPECT_FALSE(battle_world::Make("# c\n[interface]\nbox a.agf\n", {}, &world, &error));
  EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << error;
}

TEST_F(WorldTest, TheDemoWorldLoadsItsFirstBattle) {
  Load(Description("tools/battle_data/demo/demo_world.txt"));
  // The town's battle and the pass's.
  ASSERT_EQ(loader_.preLoadScenes(), 2);
  ASSERT_TRUE(loader_.setScene(map_.get(), 0));
  EXPECT_EQ(map_->grid.nColumns, 14);
  EXPECT_EQ(map_->grid.nRows, 40);
  ASSERT_NE(loader_.getScene(0), nullptr);
  EXPECT_FALSE(loader_.getScene(0)->army.empty());
  // The allied villager, and its sprite set.
  EXPECT_EQ(loader_.getScene(0)->frnd.size(), 1u);
  EXPECT_TRUE(Exists("npc\\slg\\img_ally000.npc"));
  // The chest's sprite set; the loot's pictures and the effect set of its accessory.
  EXPECT_TRUE(Exists("npc\\slg\\chest01.npc"));
  for (const char* item : {"item291", "item296", "item306", "item304", "item293", "item294", "item297"}) {
    EXPECT_TRUE(Exists(std::string("image\\prop\\") + item + ".agf")) << item;
  }
  EXPECT_TRUE(Exists("image\\prop\\item297.agg"));
}

// A small world written here: two scenes on two maps, the second scene's map its own.
constexpr char kTwoScenes[] = R"world(# two scenes
[names]
npc000
[npc_base]
{npc000}, "甲", -1, 1, 99, 0, 100, 50, 10, 10, 10, 4, 3, 3, 10, 10, 4, "(1,0)", {img_a}, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1
[map map\slg\a.map]
image a.bmp
cell 32 16
grid
 . # .
. . .

[map map\slg\b.map]
image b.bmp
cell 64 32
grid
 . .
. .
 . .
[scenes]
1,a.txt,first
2,b.txt,second
[scene a.txt]
no 1
map 0,,,map\slg\a.map
army 0,npc000,0,0,1
[scene b.txt]
no 2
map 0,,,map\slg\b.map
army 0,npc000,1,2,1
)world";

TEST_F(WorldTest, TwoScenesOnTheirOwnMaps) {
  Load(kTwoScenes);
  ASSERT_EQ(loader_.preLoadScenes(), 2);
  ASSERT_TRUE(loader_.setScene(map_.get(), 0));
  EXPECT_EQ(map_->grid.nColumns, 3);
  EXPECT_EQ(map_->grid.nRows, 2);
  // The # is the second cell of the first grid row, so column 1, row 0. The blank in front of that
  // row is not a cell.
  EXPECT_NE(map_->CellFlags(1, 0) & kCellTerrain, 0u);
  // The same map object takes the second scene, so its grid must be replaced whole: 3 x 2 becomes
  // 2 x 3, and the cells grow from 32 x 16 to 64 x 32.
  ASSERT_TRUE(loader_.setScene(map_.get(), 1));
  EXPECT_EQ(map_->grid.nColumns, 2);
  EXPECT_EQ(map_->grid.nRows, 3);
  EXPECT_EQ(map_->grid.nCellWidth, 64);
  // Game.dat's texts by default; the unit's four sets.
  EXPECT_TRUE(Exists("Game.dat"));
  // The names are the image img_a and the same with a, b or c added, which is why one reads
  // img_aa.
  for (const char* set :
       {"npc\\slg\\img_a.npc", "npc\\slg\\img_aa.npc", "npc\\slg\\img_ab.npc", "npc\\slg\\img_ac.npc"}) {
    EXPECT_TRUE(Exists(set)) << set;
  }
}

// A painted world: the same files as the flat one, the pictures other bytes (the floating numbers'
// glyphs are the same in both), the tables the same.
TEST_F(WorldTest, APaintedWorldHasTheFlatWorldsFilesInOtherPictures) {
  const std::string flatText = kTwoScenes;
  // The painted text is the flat one plus a [look] section, so any difference in the files comes
  // from that section.
  const std::string paintedText = flatText + "[look]\npainted\nunit img_a staff long #b03440 #ecd28c #221c24\n";
  battle_world::World flat, painted;
  std::string error;
  ASSERT_TRUE(battle_world::Make(flatText, {}, &flat, &error)) << error;
  ASSERT_TRUE(battle_world::Make(paintedText, {}, &painted, &error)) << error;
  // Equal counts, together with every flat name being found in painted, prove the same set of
  // names in both.
  ASSERT_EQ(flat.files.size(), painted.files.size());
  for (const auto& [name, bytes] : flat.files) {
    ASSERT_EQ(painted.files.count(name), 1u) << name;
    // Pictures are told by their file ending; the rest, such as map\slg\a.map and the tables,
    // count as no picture.
    const bool picture = (name.find(".npc") != std::string::npos || name.find(".agf") != std::string::npos ||
                          name.find(".agg") != std::string::npos || name.find(".sna") != std::string::npos) &&
                         name != "movie\\slg_movie\\hurt.agg";
    // One comparison checks both ways: for a.sna picture is true and the bytes must differ, for
    // a.map it is false and they must be equal.
    EXPECT_EQ(painted.files.at(name) != bytes, picture) << name;
  }
  // The painted world loads and plays its first scene as the flat one does.
  Load(paintedText);
  ASSERT_EQ(loader_.preLoadScenes(), 2);
  ASSERT_TRUE(loader_.setScene(map_.get(), 0));
  EXPECT_EQ(map_->grid.nColumns, 3);
}

TEST_F(WorldTest, MistakesAreReportedByTheirLine) {
  struct Case {
    const char* description;
    const char* error;
  };
  const Case cases[] = {
      {"stray\n[names]\n", "line 1: a line before the first [section]"},
      {"[names]\n[towns]\n", "line 2: no section [towns]"},
      {"[names\n", "line 1: a header [NAME] wanted"},
      {"# c\n[jobs]\n# c\n1, 2\n", "line 4: jobs: 2 cells, 18 wanted"},
      {"[game]\none\n", "line 1: [game] holds two texts"},
      {"[scenes]\n1,a.txt,x\n", "the scene a.txt of [scenes] has no [scene a.txt]"},
      {"[scenes]\n1,a.txt\n", "line 2: NUMBER,FILE,SECOND wanted"},
      {"[scenes]\n1,a.txt,x\n[scene a.txt]\nno 1\narmy 0,nobody,0,0,1\n",
       "line 3: [scene a.txt]: unknown name, army 0: nobody"},
      {"[map map\\slg\\a.map]\nimage a.bmp\ncell 32 16\ngrid\n. .\n\n. .\n",
       "line 1: [map map\\slg\\a.map]: a row after the grid's end: . ."},
      {"[map map\\slg\\a.map]\nimage a.bmp\npath 1,2 3\n",
       "line 1: [map map\\slg\\a.map]: a path of cells X,Y wanted: path 1,2 3"},
      {"# c\n[look]\npainted\nunit img_a sword curls #102030 #102030 #102030\n",
       "line 4: unit IMAGE WEAPON HAIR CLOTH TRIM HAIRCOLOUR wanted"},
      {"[look]\nitem herb leaf\n", "line 2: item IMAGE KIND wanted"},
      {"[look]\nshiny\n", "line 2: unknown line: shiny"},
  };
  for (const Case& c : cases) {
    battle_world::World world;
    std::string error;
    EXPECT_FALSE(battle_world::Make(c.description, {}, &world, &error)) << c.description;
    EXPECT_EQ(error, c.error) << c.description;
  }
}

}  // namespace
