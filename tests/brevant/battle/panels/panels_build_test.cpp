// The panel groups as built: which of the battle map's 13 pointers each group fills, every
// member's children with their kinds, places, sizes, visible flags and listeners against a golden
// text, the sizes a missing picture leaves, and destruction.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "brevant/battle/mini_map.h"
#include "brevant/ui/anim_widget.h"
#include "brevant/ui/label.h"
#include "brevant/ui/panel.h"
#include "platform/files.h"
#include "tests/brevant/battle/panels/panels_world.h"
#include "tools/battle_data/slg_map/slg_map_writer.h"
#include "tools/image/agf_writer.h"
#include "tools/image/sna_writer.h"

namespace panels_test {
namespace {

// The pointers a map holds, by the names of its members.
std::set<std::string> HeldPointers(const LSlgMap& m) {
  const std::pair<const char*, const void*> all[] = {
      {"pSystemBar", m.pSystemBar},     {"pStatusBar", m.pStatusBar},     {"pPropertyBar", m.pPropertyBar},
      {"pItemList", m.pItemList},       {"pSkillList", m.pSkillList},     {"pSmallMap", m.pSmallMap},
      {"pCommandMenu", m.pCommandMenu}, {"pOkCancelBar", m.pOkCancelBar}, {"pWinLoseBar", m.pWinLoseBar},
      {"pSettingsBar", m.pSettingsBar}, {"pPromptBar", m.pPromptBar},     {"pAnimPlayer", m.pAnimPlayer},
      {"pMouseCursor", m.pMouseCursor},
  };
  std::set<std::string> held;
  for (const auto& [name, p] : all) {
    if (p != nullptr) held.insert(name);
  }
  return held;
}

TEST(PanelGroups, EachGroupFillsItsPointers) {
  // clang-format off
  const std::vector<std::set<std::string>> expected = {
      {"pSystemBar"},   {"pStatusBar"},   {"pItemList"},   {"pSkillList"},
      {"pSmallMap"},    {"pOkCancelBar"}, {"pAnimPlayer", "pMouseCursor", "pPromptBar"},
      {"pPropertyBar"}, {"pCommandMenu"}, {"pSettingsBar"}, {"pWinLoseBar"},
  };
  // clang-format on
  for (int32_t group = 0; group <= 10; ++group) {
    PanelWorld world;
    world.map->BuildPanelGroup(group);
    EXPECT_EQ(HeldPointers(*world.map), expected[static_cast<size_t>(group)]) << "group " << group;
    world.map->DestroyPanelGroup(group);
    EXPECT_TRUE(HeldPointers(*world.map).empty()) << "group " << group;
  }
}

TEST(PanelGroups, NumbersOutsideTheGroupsBuildNothing) {
  PanelWorld world;
  for (int32_t group : {-1, 11, 12, 1000}) {
    world.map->BuildPanelGroup(group);
    EXPECT_TRUE(HeldPointers(*world.map).empty()) << group;
  }
  world.BuildAll();
  world.map->DestroyPanelGroup(11);
  world.map->DestroyPanelGroup(-1);
  EXPECT_EQ(HeldPointers(*world.map).size(), 13u);
}

// Built, destroyed and built again in the start-up order, and a group built twice: nothing is
// left behind (the sanitizer build checks the leaks).
TEST(PanelGroups, DestroyingEveryGroupClearsEveryPointer) {
  PanelWorld world({.pictures = true});
  world.BuildAll();
  world.map->BuildPanelGroup(1);
  world.map->BuildPanelGroup(6);
  EXPECT_EQ(HeldPointers(*world.map).size(), 13u);
  world.map->DestroyPanelGroup(0);
  for (int32_t group = 1; group <= 10; ++group) world.map->DestroyPanelGroup(group);
  EXPECT_TRUE(HeldPointers(*world.map).empty());
  world.BuildAll();  // the battle map's destructor deletes them
}

TEST(PanelGroups, LayoutMatchesTheGoldenText) {
  PanelWorld world({.pictures = true});
  world.BuildAll();
  std::ifstream in(GORSIN_PANELS_GOLDEN, std::ios::binary);
  std::stringstream golden;
  golden << in.rdbuf();
  ASSERT_TRUE(in.good() || in.eof());
  const std::string dump = DumpGroups(*world.map);
  EXPECT_EQ(dump, golden.str()) << dump;
}

// Without pictures every widget keeps the size it was built with; the buttons built 0 x 0 stay so.
TEST(PanelGroups, MissingPicturesLeaveTheBuiltSizes) {
  PanelWorld world;
  world.BuildAll();
  LSlgMap& m = *world.map;
  EXPECT_EQ(Describe(m.pSystemBar), "LPanel 265 150 270 300 1 -");
  EXPECT_EQ(Describe(m.pSystemBar->GetChild(5)), "LButton 320 385 150 30 1 cmd 5");
  EXPECT_EQ(Describe(m.pStatusBar), "LPanel 61 45 678 510 1 -");
  EXPECT_EQ(Describe(m.pStatusBar->GetChild(13)), "LButton 311 62 0 0 1 cmd 0");
  EXPECT_EQ(Describe(m.pItemList), "LPanel 400 250 0 0 1 -");
  // The explanation panel centred at (400, 510); the picture panel of size 0 just left of the list.
  EXPECT_EQ(Describe(m.pItemList->GetChild(1)), "LPanel 199 456 403 109 1 -");
  EXPECT_EQ(Describe(m.pItemList->GetChild(2)), "LPanel 400 250 0 0 1 -");
  EXPECT_EQ(Describe(m.pSkillList->GetChild(2)), "LButton 618 574 20 20 1 scroll");
  EXPECT_EQ(Describe(m.pSmallMap), "LPanel 700 500 100 100 1 -");
  EXPECT_EQ(Describe(m.pSmallMap->GetChild(0)), "LMiniMap 700 500 100 100 1 minimap");
  EXPECT_EQ(Describe(m.pOkCancelBar), "LPanel 350 250 100 100 1 -");
  EXPECT_EQ(Describe(m.pMouseCursor), "LAnimWidget 0 0 100 100 1 -");
  EXPECT_FALSE(m.pMouseCursor->IsLoaded());
  EXPECT_EQ(Describe(m.pPromptBar), "LLabel 400 300 0 0 1 -");
  EXPECT_EQ(Describe(m.pPropertyBar), "LPanel 10 390 320 200 1 -");
  EXPECT_EQ(Describe(m.pCommandMenu->GetChild(5)), "LButton 255 0 56 43 1 cmd 5");
  EXPECT_EQ(Describe(m.pSettingsBar), "LPanel 217 209 367 182 1 -");
  EXPECT_EQ(Describe(m.pWinLoseBar), "LPanel 268 127 264 346 1 -");
}

// The cursor is the data folder's MOUSE.AGF, found whatever the case of its name; it loops.
TEST(PanelGroups, TheCursorPlaysMouseAgfInAnyCase) {
  PanelWorld world;
  ASSERT_TRUE(plat::MakeFolder("image") && plat::MakeFolder("image\\interface"));
  const auto file =
      image_writers::WriteAgf({image_writers::MakeFrame(
                                   12, 19, [](int, int) { return 0xFFFF; }, [](int, int) { return 31; }),
                               image_writers::MakeFrame(
                                   12, 19, [](int, int) { return 0x0000; }, [](int, int) { return 31; })});
  ASSERT_TRUE(plat::WriteWholeFile("image\\interface\\MOUSE.AGF", file.bytes.data(), file.bytes.size()));
  world.map->BuildPanelGroup(6);
  const LAnimWidget& cursor = *world.map->pMouseCursor;
  EXPECT_TRUE(cursor.IsLoaded());
  EXPECT_TRUE(cursor.IsPlaying());
  EXPECT_EQ(cursor.GetFrameCount(), 2);
  EXPECT_EQ(Describe(&cursor), "LAnimWidget 0 0 12 19 1 -");
  EXPECT_FALSE(world.map->pAnimPlayer->IsLoaded());
}

}  // namespace
}  // namespace panels_test

namespace panels_test {
namespace {

// A map load rebuilds the small map's scaled picture from the new background.
TEST(PanelGroups, AMapLoadRebuildsTheSmallMap) {
  PanelWorld world;
  world.map->BuildPanelGroup(4);
  auto* mini = static_cast<LMiniMap*>(world.map->pSmallMap->GetChild(0));
  slg_map_writer::SlgMapSource source;
  source.imageName = "p1.bmp";
  source.columns = 4;
  source.rows = 4;
  source.flags.assign(16, 0);
  std::string error;
  for (const uint16_t colour : {uint16_t{0x1234}, uint16_t{0x4321}}) {
    ASSERT_TRUE(slg_map_writer::PutSlgMap("map\\slg\\p1.map", source, 400, 300, &error)) << error;
    image_writers::SnaPicture picture{400, 300, std::vector<uint16_t>(400 * 300, colour), 1};
    const std::vector<uint8_t> bytes = image_writers::WriteSna(picture).bytes;
    ASSERT_TRUE(plat::WriteWholeFile(slg_map_writer::BackgroundName("p1.bmp"), bytes.data(), bytes.size()));
    ASSERT_TRUE(world.map->LoadMap("map\\slg\\p1.map"));
    ASSERT_NE(mini->GetScaledImage(), nullptr);
    EXPECT_EQ(mini->GetScaledImage()[0], world.map->mapImage[0]);
    EXPECT_EQ(world.map->mapImage[0], colour);
  }
}

}  // namespace
}  // namespace panels_test
