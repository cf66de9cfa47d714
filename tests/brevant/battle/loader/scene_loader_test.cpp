// The scenario list and the scene loader on lists from the scene-list writer, scene files from the
// scene writer, a 12 x 12 map of 64 x 32 cells from the battle-map writer and a chest sprite group
// whose entry f is (10 + 4f) pixels square.
#include "brevant/battle/scene_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "brevant/ui/anim_widget.h"
#include "brevant/units/scene.h"
#include "map_world.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tools/battle_data/scene/scene_writer.h"
#include "tools/battle_data/scene_list/scene_list_writer.h"
#include "tools/battle_data/sprites/battle_sprites.h"

namespace {

using scene_list_writer::Entry;

// SetUp stores the map under this path and GoodScene names it, so the two must agree for setScene
// to succeed.
constexpr char kMap[] = "map\\slg\\t1.map";

// A scene that parses: one unit a side, three close-up cells, the two placing events.
scene_writer::Scene GoodScene() {
  scene_writer::Scene s;
  s.mapFile = kMap;
  // Condition 301 holds when the named unit is absent: the battle is won without e1 and lost
  // without npc000.
  scene_writer::Condition win;
  win.number = 301;
  win.texts[1] = "e1";
  s.win.push_back(win);
  scene_writer::Condition lost;
  lost.number = 301;
  lost.texts[1] = "npc000";
  s.lost.push_back(lost);
  s.army.push_back({0, "npc000", {1, 1, 2}});
  s.enemy.push_back({0, "e1", {8, 8, 0}});
  s.coors = {{3, 6, 1}, {4, 6, 1}, {6, 5, 3}};
  // This is the scene's single event. LinesAreCutAt1023Bytes counts exactly one, and
  // ASecondBattleParsesTheSceneAfresh changes its counters through index 0, so adding another here
  // affects those tests.
  scene_writer::Event place;
  place.id = 1;
  place.action.number = 600;
  place.action.texts[1] = "1";
  s.events.push_back(place);
  return s;
}

// Kind 1 is a hidden box without a sprite, while kinds 0 and 2 are chests. For a chest the facing
// also selects the entry of the sprite group, so facing 2 gives a picture 10 + 4 * 2 = 18 pixels
// square.
scene_writer::Box Box(int32_t kind, int32_t x, int32_t y, int32_t facing) {
  scene_writer::Box b;
  b.kind = kind;
  b.keyword = "PROP";
  b.name = "prop_herb";
  b.image = "chest01";
  b.message = " found a herb";
  b.cell = {x, y, facing};
  return b;
}

// A box section spelled out on a single line, so that a test can put it at an exact byte offset
// within a line.
std::string BoxText() {
  return "<boxs><box>0,PROP,prop_herb,chest01,0, found a herb,<coordinate>4,5,0</coordinate></box></boxs>";
}

// SetUp provides the map file and the chest sprites but loads no scene. A test writes its list and
// scene files first, then calls preLoadScenes, and after that asks for scenes by index.
class SceneLoaderTest : public MapWorld {
 protected:
  // The base class has to be set up first, because the map and file helpers used after it belong
  // to it.
  void SetUp() override {
    MapWorld::SetUp();
    Build();
    PutMap(Open(12, 12), kMap);
    ASSERT_TRUE(plat::MakeFolder("npc") && plat::MakeFolder("npc\\slg"));
    const image_writers::WrittenFile chest = battle_sprites::WriteEffectSet(10, 1, 0xF800);
    PutBytes("npc\\slg\\chest01.npc", chest.bytes);
  }

  // A failed ASSERT leaves this helper but not the test that called it; the test goes on, marked
  // as failed.
  void PutList(const std::vector<Entry>& entries, const scene_list_writer::ListOptions& options = {}) {
    std::string error;
    ASSERT_TRUE(scene_list_writer::Put(entries, options, &error)) << error;
  }
  void PutScene(const std::string& name, const scene_writer::Scene& scene, const scene_writer::Variant& variant = {}) {
    PutText(name, scene_writer::Write(scene, variant));
  }
  // The text is stored byte for byte, line ends included. The folder is added here because the
  // list holds bare file names.
  void PutText(const std::string& name, const std::string& text) {
    PutBytes("inf\\slg\\gb\\" + name, std::vector<uint8_t>(text.begin(), text.end()));
  }
  // Compares whole lines and searches the entire log, so it tells that a line was written but not
  // when. Tests that care about the moment compare log sizes instead.
  bool Logged(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  size_t BoxCount() const { return plat::headless::MessageBoxes().size(); }
  // Gives an empty string when no box was shown, since back() on an empty vector is undefined.
  std::string LastBox() const {
    const auto& boxes = plat::headless::MessageBoxes();
    return boxes.empty() ? std::string() : boxes.back().text;
  }

  // The fixture is built anew for each test, so a list survives from one preLoadScenes call to the
  // next just within a test.
  slgMapLoader loader_;
};

// The entries are numbered from 1 but looked up from 0: s01.txt is index 0. Tests write the scene
// files they need and leave the others missing.
const std::vector<Entry> kThree = {{1, "s01.txt", "first"}, {2, "s02.txt", "second"}, {3, "s03.txt", "third"}};

TEST_F(SceneLoaderTest, ThreeScenesAndAnIndexPastTheListWithoutLogging) {
  PutList(kThree);
  PutScene("s01.txt", GoodScene());
  ASSERT_EQ(loader_.preLoadScenes(), 3);
  EXPECT_STREQ(loader_.GetSceneFile(2), "s03.txt");
  EXPECT_STREQ(loader_.GetSceneSecondName(0), "first");
  // An index outside the list must be refused before a file is opened, as a failed open would add
  // a log line. Both 3, one past the end, and -1 are tried.
  const size_t logged = LogLines().size();
  EXPECT_FALSE(loader_.setScene(map_.get(), 3));
  EXPECT_FALSE(loader_.setScene(map_.get(), -1));
  EXPECT_EQ(loader_.getScene(3), nullptr);
  EXPECT_FALSE(loader_.loadScene(3));
  EXPECT_EQ(LogLines().size(), logged);
  // The refused calls have not touched the map, which still has no scene.
  EXPECT_EQ(map_->sceneIndex, -1);
  // The scene on the first line has index 0.
  ASSERT_TRUE(loader_.setScene(map_.get(), 0));
  EXPECT_EQ(map_->sceneIndex, 0);
  EXPECT_EQ(map_->pSceneLoader, &loader_);
  EXPECT_EQ(map_->grid.nColumns, 12);
  // Scene 1's file does not exist.
  EXPECT_FALSE(loader_.setScene(map_.get(), 1));
  EXPECT_TRUE(Logged("loadScenes error : openRead sceneFile error"));
}

TEST_F(SceneLoaderTest, AMissingListReportsAndKeepsThePreviousList) {
  PutList(kThree);
  PutScene("s01.txt", GoodScene());
  ASSERT_EQ(loader_.preLoadScenes(), 3);
  std::string listPath;
  // The game's backslash path has to be turned into a path of the host system before
  // std::filesystem can delete the file.
  ASSERT_TRUE(plat::ResolveFile("inf\\slg\\gb\\slggame.dat", &listPath));
  ASSERT_TRUE(std::filesystem::remove(listPath));
  const size_t boxes = BoxCount();
  EXPECT_EQ(loader_.preLoadScenes(), 0);
  EXPECT_TRUE(Logged("preLoadScenes error : openRead FILE_SLGGAME error"));
  ASSERT_EQ(BoxCount(), boxes + 1);
  // The whole text is compared, so the file name and line number quoted in the message are fixed
  // strings that the loader must keep.
  EXPECT_EQ(LastBox(),
            "Assert(false);\nFile program\\SLGMapLoader, line 120.  slgmaploader function preLoadScenes() error : "
            "openRead FILE_SLGGAME error");
  // A return of 0 does not mean that the list is empty: after a failed open the three earlier
  // scenes are still there and can be loaded.
  EXPECT_EQ(loader_.GetSceneCount(), 3);
  EXPECT_STREQ(loader_.GetSceneFile(0), "s01.txt");
  EXPECT_TRUE(loader_.setScene(map_.get(), 0));
  EXPECT_NE(loader_.getScene(0), nullptr);
}

TEST_F(SceneLoaderTest, AListOfCommentsOnlyHasNoScenes) {
  PutList(kThree);
  // A full list is loaded first so that there is something for the second call to discard.
  ASSERT_EQ(loader_.preLoadScenes(), 3);
  scene_list_writer::ListOptions options;
  options.commentsOnly = true;
  options.heading = "scenes";
  PutList(kThree, options);
  const size_t boxes = BoxCount();
  EXPECT_EQ(loader_.preLoadScenes(), 0);
  ASSERT_EQ(BoxCount(), boxes + 1);
  EXPECT_EQ(LastBox(),
            "Assert(this->sceneCount>0);\nFile program\\SLGMapLoader, line 149.  preLoadScenes error : sceneCount < 0");
  EXPECT_TRUE(Logged("preLoadScenes error : sceneCount < 0"));
  // The previous list is gone: the list was opened.
  EXPECT_EQ(loader_.GetSceneCount(), 0);
  EXPECT_EQ(loader_.getScene(0), nullptr);
  EXPECT_FALSE(loader_.setScene(map_.get(), 0));
}

// The scene file is stored under the cut name, 79 letters without the extension, so setScene
// succeeds only if the loader opens the shortened name.
TEST_F(SceneLoaderTest, NamesAreCutAt79Bytes) {
  const std::string longName = std::string(96, 'n') + ".txt";  // 100 bytes
  const std::string cut = longName.substr(0, 79);
  PutList({{1, longName, std::string(100, 's')}, {2, "s02.txt", "B"}});
  PutScene(cut, GoodScene());
  ASSERT_EQ(loader_.preLoadScenes(), 2);
  EXPECT_EQ(std::string(loader_.GetSceneFile(0)), cut);
  EXPECT_EQ(std::string(loader_.GetSceneSecondName(0)), std::string(79, 's'));
  // The bytes cut off do not spill into the next entry.
  EXPECT_STREQ(loader_.GetSceneFile(1), "s02.txt");
  EXPECT_TRUE(loader_.setScene(map_.get(), 0));
}

TEST_F(SceneLoaderTest, AMissingSecondNameLeavesItEmptyAndTheNextSceneWhole) {
  scene_list_writer::ListOptions options;
  // The index of the entry written without its second name.
  options.withoutSecond = 0;
  PutList(kThree, options);
  ASSERT_EQ(loader_.preLoadScenes(), 3);
  EXPECT_STREQ(loader_.GetSceneFile(0), "s01.txt");
  EXPECT_STREQ(loader_.GetSceneSecondName(0), "");
  EXPECT_STREQ(loader_.GetSceneFile(1), "s02.txt");
  // The gap in the first line must not shift the fields after it: the second scene keeps its own
  // name.
  EXPECT_STREQ(loader_.GetSceneSecondName(1), "second");
  EXPECT_STREQ(loader_.GetSceneFile(2), "s03.txt");
}

TEST_F(SceneLoaderTest, ScenesTheListRanOutBeforeFailAsMissingFiles) {
  // Three data lines; the first file name has no closing quote and no quote follows it, so it
  // takes the rest of the list: "s01.txt," CR LF "2," CR LF "3," CR LF, 18 bytes.
  table_writer::TableOptions options;
  // Row 0, cell 1 is the file name s01.txt. The later rows hold bare numbers, so they offer no
  // quote that could end the string early.
  options.damage.push_back({table_writer::Damage::Kind::kUnterminated, 0, 1});
  std::vector<table_writer::Row> rows(3);
  rows[0].cells = {table_writer::Number(1), table_writer::String("s01.txt")};
  rows[1].cells = {table_writer::Number(2)};
  rows[2].cells = {table_writer::Number(3)};
  const std::string list = table_writer::WriteTable(rows, options).bytes;
  PutBytes("inf\\slg\\gb\\slggame.dat", std::vector<uint8_t>(list.begin(), list.end()));
  // The count comes from the data lines and stays 3, although the names ran out after the first
  // entry.
  ASSERT_EQ(loader_.preLoadScenes(), 3);
  EXPECT_EQ(std::string(loader_.GetSceneFile(0)), "s01.txt,\r\n2,\r\n3,\r\n");
  // A file name that was never reached is null, unlike a missing second name, which reads as an
  // empty string. Callers have to check for null before using it.
  EXPECT_EQ(loader_.GetSceneFile(1), nullptr);
  EXPECT_EQ(loader_.GetSceneFile(2), nullptr);
  EXPECT_FALSE(loader_.loadScene(1));
  EXPECT_TRUE(Logged("loadScenes error : openRead sceneFile error"));
  EXPECT_FALSE(loader_.setScene(map_.get(), 2));
  EXPECT_EQ(loader_.getScene(2), nullptr);
}

TEST_F(SceneLoaderTest, LinesAreCutAt1023Bytes) {
  PutList(kThree);
  const std::string scene = scene_writer::Write(GoodScene());
  // 1023 bytes, then the box section: it lies past the part of the line that is kept.
  PutText("s01.txt", std::string(1023, 'x') + BoxText() + "\r\n" + scene);
  // The same section after 100 bytes is read.
  PutText("s02.txt", std::string(100, 'x') + BoxText() + "\r\n" + scene);
  ASSERT_EQ(loader_.preLoadScenes(), 3);
  // getScene parses a scene on demand, so no map or setScene call is needed here.
  ASSERT_NE(loader_.getScene(0), nullptr);
  EXPECT_EQ(loader_.getScene(0)->boxs.size(), 0u);
  ASSERT_NE(loader_.getScene(1), nullptr);
  EXPECT_EQ(loader_.getScene(1)->boxs.size(), 1u);
  // The scene on the next line is read whole, so what is cut from the long line is thrown away and
  // not carried over into the next.
  EXPECT_EQ(loader_.getScene(0)->events.size(), 1u);
}

TEST_F(SceneLoaderTest, CommentsAndLineEndsAreDroppedAndLinesJoined) {
  PutList(kThree);
  // A line break inside the map path joins it; the comment after it is dropped.
  PutText("s01.txt",
          "<scene><map>0,,,map\\slg\\ ; a comment <boxs>\r\nt1.map</map>" + scene_writer::Write(GoodScene()));
  ASSERT_EQ(loader_.preLoadScenes(), 3);
  SlgScene* s = loader_.getScene(0);
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->map, nullptr);
  // The blank before the semicolon stays while the comment and the line end go, which leaves a
  // space inside the path. It also shows that the first map section wins, as the complete scene
  // written after it has the path without a space.
  EXPECT_EQ(s->map->mapFile, "map\\slg\\ t1.map");
  // The tag inside the comment did not open a box section.
  EXPECT_EQ(s->boxs.size(), 0u);
}

TEST_F(SceneLoaderTest, BoxesGetOneHolderEachAndChestsTheirSprites) {
  PutList(kThree);
  scene_writer::Scene s = GoodScene();
  s.boxs = {Box(0, 2, 4, 2), Box(1, 5, 7, 0), Box(2, 4, 5, 0)};
  PutScene("s01.txt", s);
  ASSERT_EQ(loader_.preLoadScenes(), 3);
  ASSERT_TRUE(loader_.setScene(map_.get(), 0));
  // Holders are counted for hidden boxes too, so a box and its holder share the same index.
  ASSERT_EQ(map_->nBX, 3);
  ASSERT_NE(map_->pBX, nullptr);
  // Cell (2, 4), an even row: centre (2 * 64 + 32, 4 * 32 / 2) = (160, 64); entry 2 is 18 square.
  LAnimWidget* first = map_->pBX[0].bx_img;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsLoaded());
  EXPECT_EQ(first->GetW(), 18);
  EXPECT_EQ(first->GetH(), 18);
  // The widget's position is its top-left corner, hence the cell's centre less half the sprite's
  // size.
  EXPECT_EQ(first->GetX(), 160 - 9);
  EXPECT_EQ(first->GetY(), 64 - 9);
  // The hidden box has its holder and no sprite.
  EXPECT_EQ(map_->pBX[1].bx_img, nullptr);
  // Cell (4, 5), an odd row: centre (256, 80); entry 0 is 10 square. Kind 2 is a chest.
  LAnimWidget* third = map_->pBX[2].bx_img;
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->GetW(), 10);
  EXPECT_EQ(third->GetX(), 256 - 5);
  EXPECT_EQ(third->GetY(), 80 - 5);
  EXPECT_EQ(map_->sceneIndex, 0);
}

TEST_F(SceneLoaderTest, ASceneWithoutBoxesHasNoHolders) {
  PutList(kThree);
  scene_writer::Scene s = GoodScene();
  // The first scene has a box section with nothing in it and the second has no section at all.
  // Both must end with a count of 0 and a null array.
  s.writeBoxs = true;
  PutScene("s01.txt", s);
  PutScene("s02.txt", GoodScene());
  ASSERT_EQ(loader_.preLoadScenes(), 3);
  ASSERT_TRUE(loader_.setScene(map_.get(), 0));
  EXPECT_EQ(map_->nBX, 0);
  EXPECT_EQ(map_->pBX, nullptr);
  ASSERT_TRUE(loader_.setScene(map_.get(), 1));
  EXPECT_EQ(map_->nBX, 0);
  EXPECT_EQ(map_->pBX, nullptr);
  EXPECT_EQ(map_->sceneIndex, 1);
}

TEST_F(SceneLoaderTest, ABoxWithoutItsCellHasNoSprite) {
  PutList(kThree);
  scene_writer::Scene s = GoodScene();
  s.boxs = {Box(0, 2, 4, 1), Box(0, 4, 5, 3)};
  scene_writer::Variant variant;
  // Drops the coordinate of the first box alone. That box keeps its holder, so the second stays at
  // index 1.
  variant.withoutCoordinate.insert({scene_writer::Section::kBoxs, 0});
  PutScene("s01.txt", s, variant);
  ASSERT_EQ(loader_.preLoadScenes(), 3);
  ASSERT_TRUE(loader_.setScene(map_.get(), 0));
  ASSERT_EQ(map_->nBX, 2);
  EXPECT_EQ(map_->pBX[0].bx_img, nullptr);
  ASSERT_NE(map_->pBX[1].bx_img, nullptr);
  // Facing 3 picks the entry of 10 + 4 * 3 = 22 pixels.
  EXPECT_EQ(map_->pBX[1].bx_img->GetW(), 22);
  // The first sprite is missing because its box has no cell, and not because the sprite file
  // failed to open.
  EXPECT_FALSE(Logged("open file npc\\slg\\chest01.npc error"));
}

TEST_F(SceneLoaderTest, ASecondBattleParsesTheSceneAfresh) {
  PutList(kThree);
  scene_writer::Scene s = GoodScene();
  s.boxs = {Box(0, 2, 4, 2)};
  PutScene("s01.txt", s);
  ASSERT_EQ(loader_.preLoadScenes(), 3);
  ASSERT_TRUE(loader_.setScene(map_.get(), 0));
  SlgScene* first = loader_.getScene(0);
  ASSERT_NE(first, nullptr);
  // Leaves the record as a played battle would, with the event used up and the chest taken, so
  // that any value carried over shows in the checks below.
  first->events[0].remaining = 0;
  first->events[0].runs = 1;
  first->boxs[0].taken = 1;
  // The same scene again: a fresh record with fresh counters. A changed file shows it was read.
  s.boxs.push_back(Box(1, 5, 7, 0));
  PutScene("s01.txt", s);
  ASSERT_EQ(loader_.preLoadScenes(), 3);
  ASSERT_TRUE(loader_.setScene(map_.get(), 0));
  // The record is fetched again because the reload replaces the old one; the first pointer is not
  // used past this point.
  SlgScene* second = loader_.getScene(0);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->events[0].remaining, 1);
  EXPECT_EQ(second->events[0].runs, 0);
  ASSERT_EQ(second->boxs.size(), 2u);
  EXPECT_EQ(second->boxs[0].taken, 0);
  EXPECT_EQ(map_->nBX, 2);
  EXPECT_NE(map_->pBX[0].bx_img, nullptr);
}

TEST_F(SceneLoaderTest, ADamagedSceneLeavesTheLoadedMap) {
  PutList(kThree);
  scene_writer::Scene s = GoodScene();
  s.boxs = {Box(0, 2, 4, 2)};
  PutScene("s01.txt", s);
  scene_writer::Variant damaged;
  // Without its close-up cells a scene is rejected as a whole, even though its other sections are
  // sound.
  damaged.omit.insert(scene_writer::Section::kCoors);
  PutScene("s02.txt", s, damaged);
  ASSERT_EQ(loader_.preLoadScenes(), 3);
  ASSERT_TRUE(loader_.setScene(map_.get(), 0));
  // A unit is placed on the map so that the failed load has something to lose besides cells and
  // boxes.
  ASSERT_TRUE(map_->MacAddNpc(Id("npc000"), 1));
  ASSERT_TRUE(map_->MacNpcSetPos(Id("npc000"), 1, 1, 2));
  // The addresses are kept to show that the arrays were neither freed nor built again; equal
  // contents would not prove that.
  SceneBoxSprite* boxes = map_->pBX;
  uint32_t* cells = map_->pCellFlags;

  // The loader has to finish parsing before it changes the map. If it released the old scene
  // first, a damaged file would leave the running battle without its cells, boxes and units.
  EXPECT_FALSE(loader_.setScene(map_.get(), 1));
  EXPECT_TRUE(Logged("read coors error"));
  // The failed scene leaves no half-read record behind, and asking for it again fails in the same
  // way.
  EXPECT_EQ(loader_.getScene(1), nullptr);
  EXPECT_FALSE(loader_.loadScene(1));
  EXPECT_EQ(map_->sceneIndex, 0);
  EXPECT_EQ(map_->pBX, boxes);
  EXPECT_EQ(map_->nBX, 1);
  EXPECT_EQ(map_->pCellFlags, cells);
  EXPECT_EQ(map_->allNpc.GetCount(), 1);
  ASSERT_NE(map_->allNpc.First(), nullptr);
  EXPECT_EQ(map_->allNpc.First()->nCellX, 1);
  // The good scene is still the current one.
  EXPECT_NE(loader_.getScene(0), nullptr);
}

}  // namespace
