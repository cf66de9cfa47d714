// The confirm box through the headless back end with input scripts: its geometry for the save
// question, the pictures under the mouse, Yes and No.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/image/bmp.h"
#include "game/save/save_screen.h"
#include "tests/game/game_test_support.h"
#include "tools/image/agf_writer.h"

namespace {

constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kBlue = 0x001F;

class ConfirmBoxTest : public game_tests::MapTest {
 public:
  void SetUp() override {
    MapTest::SetUp();
    fnInitSysColors();
    ASSERT_NE(gSysColors[kSysYellow], 0);
    // Frame 0 red, frame 1 (under the mouse) blue.
    const auto red = image_writers::MakeFrame(
        35, 35, [](int, int) { return kRed; }, [](int, int) { return 31; });
    const auto blue = image_writers::MakeFrame(
        35, 35, [](int, int) { return kBlue; }, [](int, int) { return 31; });
    Write("ITC\\SaveYes.agf", image_writers::WriteAgf({red, blue}).bytes);
    Write("ITC\\SaveNo.agf", image_writers::WriteAgf({red, blue}).bytes);
  }
  uint64_t Now() const { return plat::headless::ElapsedVirtualTime(); }
  // The last presented frame as a BMP shot for review.
  void Shot(const std::string& name) {
    const auto& last = plat::headless::LastPresentedFrame();
    std::copy(last.begin(), last.end(), gFrameBuffer);
    const std::string file = name + ".bmp";
    ASSERT_EQ(fnSaveBmp24(file.c_str(), 0, 0, 800, 600, gFrameBuffer), 0);
    std::filesystem::create_directories(GAME_SHOT_DIR);
    std::filesystem::copy_file(folder_ + "/" + file, std::string(GAME_SHOT_DIR) + "/" + file,
                               std::filesystem::copy_options::overwrite_existing);
  }
  uint16_t At(int32_t x, int32_t y) const { return plat::headless::LastPresentedFrame()[y * 800 + x]; }
};

TEST_F(ConfirmBoxTest, SaveQuestionYes) {
  // "是否要储存进度？": 16 bytes, so x = (80 - 16) x 4 = 256 and the box runs from 226 to 256 + 192.
  Script("at " + std::to_string(Now() + 5) + " mouse move 270 250\nat " + std::to_string(Now() + 300) +
         " mouse left down 270 250\n");
  nMouseButtons = 0;
  LoadFonts();
  EXPECT_EQ(fnConfirmBox("是否要储存进度？"), 1);
  Shot("confirm_box_save");
  EXPECT_EQ(nMouseButtons, 0u);
  EXPECT_EQ(At(262, 242), kBlue);  // Yes under the mouse
  EXPECT_EQ(At(347, 242), kRed);   // No not
  EXPECT_EQ(At(226, 200), gSysColors[kSysYellow]);
  EXPECT_EQ(At(400, 200), gSysColors[kSysYellow]);
  EXPECT_EQ(At(226, 260), gSysColors[kSysYellow]);
  EXPECT_NE(At(225, 200), gSysColors[kSysYellow]);
  EXPECT_NE(At(226, 199), gSysColors[kSysYellow]);
}

TEST_F(ConfirmBoxTest, NoAndClicksOutsideTheButtons) {
  // A click between the buttons does nothing; one on No answers 0.
  Script("at " + std::to_string(Now() + 5) + " mouse left down 320 250\nat " + std::to_string(Now() + 100) +
         " mouse left up 320 250\nat " + std::to_string(Now() + 300) + " mouse left down 360 250\n");
  EXPECT_EQ(fnConfirmBox("是否要储存进度？"), 0);
  EXPECT_EQ(nMouseButtons, 0u);
  EXPECT_GT(Now(), 250u);
}

}  // namespace
