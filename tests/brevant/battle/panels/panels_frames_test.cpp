// Frames of every panel group shown and filled over a battle map, drawn with the panels' own Draw
// into the screen buffer, in RGB565 and RGB555, with the picture maker's pictures and the demo
// fonts. Each frame is written as panels_<name>_<layout>.bmp in the test's build folder; a change
// that alters a hash must be looked at there before it is pinned again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "brevant/battle/mini_map.h"
#include "brevant/engine/bmp.h"
#include "brevant/engine/services.h"
#include "brevant/ui/anim_widget.h"
#include "brevant/ui/label.h"
#include "brevant/ui/list_box.h"
#include "brevant/ui/panel.h"
#include "brevant/ui/text_area.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tests/brevant/battle/panels/panels_world.h"
#include "tests/support/frame_pin.h"
#include "tools/battle_data/slg_map/slg_map_writer.h"
#include "tools/battle_data/winlost/winlost_writer.h"
#include "tools/image/agf_writer.h"
#include "tools/image/sna_writer.h"

namespace panels_test {
namespace {

constexpr int32_t kScreenPixels = 800 * 600;

// The name picks the branch in the test and also names the picture file and the test case. There
// is a hash for each pixel layout, since the same colours pack to different bits.
struct FrameCase {
  const char* name;
  uint64_t hash565;
  uint64_t hash555;
};

// A 30 x 30 map of 64 x 32 cells on a 1600 x 1000 background: two greens in a checker of cells
// with darker lines between them, so that the panels stand out over it.
void PutBattleMap(LSlgMap& map) {
  slg_map_writer::SlgMapSource source;
  source.imageName = "p1.bmp";
  source.columns = 30;
  source.rows = 30;
  source.flags.assign(900, 0);
  std::string error;
  ASSERT_TRUE(slg_map_writer::PutSlgMap("map\\slg\\p1.map", source, 1600, 1000, &error)) << error;
  image_writers::SnaPicture picture{1600, 1000, {}, 1};
  // Pixels are appended, so the rows must be the outer loop. Lines win over the checker: (64, 5)
  // is on a line, (70, 5) lies in cell (1, 0) and is dark, (70, 40) lies in cell (1, 1) and is
  // light.
  for (uint32_t y = 0; y < 1000; ++y) {
    for (uint32_t x = 0; x < 1600; ++x) {
      const bool line = x % 64 == 0 || y % 32 == 0;
      const bool dark = ((x / 64) + (y / 32)) % 2 == 1;
      picture.pixels.push_back(line ? 0x2A45 : dark ? 0x3CE7 : 0x4D69);
    }
  }
  const std::vector<uint8_t> bytes = image_writers::WriteSna(picture).bytes;
  ASSERT_TRUE(plat::WriteWholeFile(slg_map_writer::BackgroundName("p1.bmp"), bytes.data(), bytes.size()));
  ASSERT_TRUE(map.LoadMap("map\\slg\\p1.map"));
}

class Frames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(Frames, EveryGroupShownAndFilled) {
  const FrameCase& c = GetParam();
  for (const bool is555 : {false, true}) {
    // Each layout gets a new world, so nothing built, worn or learnt in the first pass reaches the
    // second.
    PanelWorld world({.is555 = is555, .pictures = true, .demoFonts = true});
    // An arrow cursor of two frames (white, then yellow) with a black edge.
    std::vector<image_writers::AgfFrame> arrow;
    for (const uint16_t fill : {uint16_t{0xFFFF}, uint16_t{0xFFE0}}) {
      // The first function gives the colour, the second 31 where x <= y and 0 to the right of that
      // diagonal. So (3, 10) is filled, (5, 5) is black edge and (8, 3) is outside the arrow.
      arrow.push_back(image_writers::MakeFrame(
          12, 19, [fill](int x, int y) { return x == 0 || x == y || y == 18 ? 0x0000 : fill; },
          [](int x, int y) { return x <= y ? 31 : 0; }));
    }
    const auto cursor = image_writers::WriteAgf(arrow);
    // The file must be on disk before BuildAll, which loads the cursor while it builds the panels.
    ASSERT_TRUE(plat::WriteWholeFile("image\\interface\\mouse.agf", cursor.bytes.data(), cursor.bytes.size()));
    world.PutItemPicture("dagger", 30, 40, 0xC618);
    world.PutItemPicture("ring", 24, 24, 0xFEA0);
    LSlgMap& m = *world.map;
    PutBattleMap(m);
    // A map load takes the units off the map: npc000 comes back on it.
    m.MacAddNpc(world.Id("npc000"), 1);
    // Looked up again after the load instead of using world.member, which was set before it.
    SlgUnit* member = m.allNpc.FindByAlias(world.Id("npc000"));
    ASSERT_NE(member, nullptr);
    world.BuildAll();
    for (const char* key : {"herb", "herb", "bomb", "gloves", "boots", "tonic"}) m.AddObjectToBag(world.Id(key));
    NpcUnit& u = *member->pNpc;
    m.EquipObject(member->nRosterIndex, world.Id("dagger"), 0);
    m.EquipObject(member->nRosterIndex, world.Id("ring"), 3);
    m.EquipObject(member->nRosterIndex, world.Id("fox"), 7);
    u.LearnSkill(world.Id("slash"));
    u.LearnSkill(world.Id("fire"));
    u.nNextLevelExp = 100;
    u.nSp = 40;
    g_nSlgPace = 120;
    g_nSlgMusicVolume = 80;
    // Kept different from the music's 80, so that the two volume sliders stand apart and a swap of
    // them would change the frame.
    g_nSlgSoundVolume = 30;

    std::vector<uint16_t> screen(kScreenPixels);
    for (int32_t y = 0; y < 600; ++y) {
      // Copies the top left 800 x 600 of the map picture. Source rows are mapWidth apart and
      // target rows 800, so row 1 starts at pixel 1600 in the one and 800 in the other. The
      // picture must be at least as large as the screen.
      std::copy_n(m.mapImage + static_cast<size_t>(y) * m.mapWidth, 800, screen.data() + static_cast<size_t>(y) * 800);
    }
    const std::string name = c.name;
    // Widgets are drawn in the order given, so a later one lies over an earlier one, as the cursor
    // does over the prompt. A case name without a branch leaves the list empty and fails the check
    // after the branches.
    std::vector<LWidget*> shown;
    if (name == "system") {
      shown = {m.pSmallMap, m.pSystemBar};
    } else if (name == "status") {
      m.FillInfoPanel(1, member);
      static_cast<LTextArea*>(m.pStatusBar->GetChild(3))->SetText("A dagger of iron.\nAT +3");
      shown = {m.pStatusBar};
    } else if (name == "items") {
      m.FillInfoPanel(2, member);
      // Set after the fill, because the fill empties this explanation text.
      static_cast<LTextArea*>(static_cast<LPanel*>(m.pItemList->GetChild(1))->GetChild(0))->SetText("A bomb.");
      shown = {m.pItemList};
    } else if (name == "skills") {
      m.FillInfoPanel(3, member);
      shown = {m.pSkillList};
    } else if (name == "okcancel") {
      shown = {m.pOkCancelBar};
    } else if (name == "prompt") {
      m.pPromptBar->SetText("~CFFFFFFPrompt");
      m.pMouseCursor->SetPos(420, 320);
      shown = {m.pPromptBar, m.pMouseCursor};
    } else if (name == "property") {
      m.FillInfoPanel(7, member);
      shown = {m.pSmallMap, m.pPropertyBar};
    } else if (name == "command") {
      m.pCommandMenu->SetPos(240, 300);
      shown = {m.pCommandMenu};
    } else if (name == "settings") {
      m.FillInfoPanel(9, nullptr);
      shown = {m.pSettingsBar};
    } else if (name == "winlose") {
      // A file of one scene is enough, as the fill below is done with sceneIndex 0.
      std::vector<winlost_writer::Scene> scenes(1);
      scenes[0].lines = {"胜利条件:", "击败所有敌人", "失败条件:", "Ada倒下"};
      std::string bytes, error;
      ASSERT_TRUE(winlost_writer::Write("Title", scenes, {}, &bytes, &error)) << error;
      ASSERT_TRUE(plat::WriteWholeFile("inf\\slg\\gb\\winlost.txt", bytes.data(), bytes.size()));
      m.sceneIndex = 0;
      m.FillInfoPanel(10, nullptr);
      shown = {m.pWinLoseBar};
    }
    ASSERT_FALSE(shown.empty()) << name;
    for (LWidget* w : shown) EXPECT_TRUE(w->Draw(screen.data())) << name;

    const std::string file = "panels_" + name + (is555 ? "_555" : "_565") + ".bmp";
    const std::string shot = std::string(GORSIN_PANELS_FRAMES) + "/" + file;
    // Takes away an earlier run's picture, so that if the save or the copy fails no old frame is
    // left to be mistaken for this one.
    std::filesystem::remove(shot);
    // The bare name puts the file in the world's own folder, and the copy below takes it from
    // there to GORSIN_PANELS_FRAMES.
    ASSERT_EQ(fnFileBmpSave(file.c_str(), 0, 0, 800, 600, screen.data()), 0);
    std::error_code ec;
    // With an error code passed, a copy the system refuses does not throw, and the hash is still
    // compared.
    std::filesystem::copy_file(world.path() + "/" + file, shot, std::filesystem::copy_options::overwrite_existing, ec);
    EXPECT_FALSE(ec) << ec.message();
    // The hash is taken over the 16-bit screen buffer, not over the BMP file, so a change in how
    // the file is written cannot alter it.
    frame_pin::ExpectPinned(plat::headless::HashFrame(screen.data(), kScreenPixels), is555 ? c.hash555 : c.hash565,
                            shot);
  }
}

// The last argument turns the case's name into the test's name, so the names must be unique and
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Panels, Frames,
                         ::testing::Values(FrameCase{"system", 0x55feba7106556858, 0x1a64a8c50a717207},
                                           FrameCase{"status", 0x8824dbdf25976e1d, 0xf82e9a267741ece5},
                                           FrameCase{"items", 0x0816a8a690839316, 0xe2f03e23221d6e11},
                                           FrameCase{"skills", 0x40a3434a25ecaf09, 0xa31df6278c858396},
                                           FrameCase{"okcancel", 0x457a358a23e64a64, 0xfe5288563450faed},
                                           FrameCase{"prompt", 0xd9b1385687e99694, 0x0fcf5be37de9e1ea},
                                           FrameCase{"property", 0x2b7961b051189321, 0xad22b464690de632},
                                           FrameCase{"command", 0xfb34956ddb4dc940, 0xb4f5d6c6fcfe8517},
                                           FrameCase{"settings", 0xa678a9ecf1f2fed6, 0x8ff45057a5d19f39},
                                           FrameCase{"winlose", 0x48835e3b8423aed3, 0x5451b46534a4e3cf}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace panels_test
