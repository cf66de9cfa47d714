// The save-slot screen through the headless back end with input scripts: saving into slot 0
// twice, Esc and a right click leaving, load mode ignoring empty slots and loading a used one, and
// the thumbnail cut from the map at columns 20 to 336.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/game_state.h"
#include "game/macro/macro_vm.h"
#include "game/rpg_map.h"
#include "game/rpg_npc.h"
#include "game/save/save_screen.h"
#include "game/save/srb_save.h"
#include "tests/game/game_test_support.h"
#include "tools/image/agf_writer.h"

namespace {

class SlotScreenTest : public game_tests::MapTest {
 public:
  void SetUp() override {
    MapTest::SetUp();
    fnInitSysColors();
    const auto red = image_writers::MakeFrame(
        35, 35, [](int, int) { return 0xF800; }, [](int, int) { return 31; });
    const auto blue = image_writers::MakeFrame(
        35, 35, [](int, int) { return 0x001F; }, [](int, int) { return 31; });
    Write("ITC\\SaveYes.agf", image_writers::WriteAgf({red, blue}).bytes);
    Write("ITC\\SaveNo.agf", image_writers::WriteAgf({red, blue}).bytes);
    gMacroVars = MacroVars{};
  }
  uint64_t Now() const { return plat::headless::ElapsedVirtualTime(); }
  std::string At(uint64_t ms, const std::string& event) {
    return "at " + std::to_string(Now() + ms) + " " + event + "\n";
  }
  // A click: down, and up a little later.
  std::string Click(uint64_t ms, int x, int y, const char* button = "left") {
    const std::string where = " " + std::to_string(x) + " " + std::to_string(y);
    return At(ms, std::string("mouse ") + button + " down" + where) +
           At(ms + 30, std::string("mouse ") + button + " up" + where);
  }
};

TEST_F(SlotScreenTest, SavingTwiceIntoSlotZeroAndEscLeaves) {
  gMacroVars.anVars[9] = 1;
  // Slot 0's box, Yes at (320, 40) after the slide, then again, then Esc.
  Script(At(5, "mouse move 400 60") + Click(100, 400, 60) + Click(1000, 320, 40) + Click(1500, 400, 60) +
         Click(2400, 320, 40) + At(3000, "key press 0x01"));
  EXPECT_EQ(fnSaveSlotScreen(1), 0);
  ASSERT_TRUE(std::filesystem::exists(folder_ + "/SAV/SAV000.SRB"));
  EXPECT_EQ(std::filesystem::file_size(folder_ + "/SAV/SAV000.SRB"), 438974u);
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/SAV/SAV001.SRB"));
}

TEST_F(SlotScreenTest, RightClickLeavesAndLoadModeIgnoresEmptySlots) {
  Script(Click(100, 400, 60, "right"));
  EXPECT_EQ(fnSaveSlotScreen(1), 0);

  // One used slot (1); a click on empty slot 0 does nothing, then slot 1 and Yes load it.
  std::strcpy(gMacroVars.szCurrentFile, "saved.mac");
  std::filesystem::create_directories(folder_ + "/SAV");
  ASSERT_TRUE(fnSaveSrb(1, nullptr));
  std::strcpy(gMacroVars.szCurrentFile, "now.mac");
  Script(Click(100, 400, 60) + Click(400, 400, 175) + Click(1300, 320, 155));
  EXPECT_EQ(fnSaveSlotScreen(2), 1);
  EXPECT_STREQ(gMacroVars.szCurrentFile, "saved.mac");
}

// A tile of its own colour for every column of cells (62 kinds, repeating after 496 pixels), so
// that the thumbnail's first column tells where it was cut.
constexpr char kColumnTiles[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int32_t kColumnKinds = sizeof kColumnTiles - 1;
uint16_t ColumnColour(int32_t cell) { return static_cast<uint16_t>(0x0841 + 1021 * (cell % kColumnKinds)); }

TEST_F(SlotScreenTest, TheThumbnailColumnStaysBetween20And336) {
  map_writers::MapSource source;
  std::string row;
  for (int32_t c = 0; c < 100; ++c) {
    const char k = kColumnTiles[c % kColumnKinds];
    row += k;
    if (c < kColumnKinds) {
      source.tiles[k] = map_writers::TileSpec{false, ColumnColour(c), ColumnColour(c), false};
      source.tileOrder.push_back(k);
    }
  }
  source.grid.assign(150, row);
  WriteMap("columns", source);
  ASSERT_EQ(fnLoadRpgMap("columns"), 1);
  // The leader's cell: the thumbnail starts 142 pixels left of it, kept within 20..336.
  const struct { int32_t cellX, column; } cases[] = {{2, 20}, {40, 40 * 8 - 142}, {90, 336}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cellX);
    gRpgNpcTable[0].nCellX = c.cellX;
    gRpgNpcTable[0].nCellY = 60;
    Script(Click(100, 400, 60) + Click(1000, 320, 40) + At(1500, "key press 0x01"));
    EXPECT_EQ(fnSaveSlotScreen(1), 0);
    std::ifstream in(folder_ + "/SAV/SAV000.SRB", std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(file.size(), 438974u);
    // The stored sizes, then the pixels row by row, each the colour of the cell under it.
    EXPECT_EQ(file[76] | file[77] << 8, 284);
    EXPECT_EQ(file[78] | file[79] << 8, 330);
    int32_t wrong = 0;
    for (int32_t y : {0, 200}) {
      for (int32_t x = 0; x < 284; ++x) {
        const size_t at = 80 + 2 * static_cast<size_t>(y * 284 + x);
        wrong += (file[at] | file[at + 1] << 8) != ColumnColour((c.column + x) / 8) ? 1 : 0;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
