// The program gorsin through the window back end (SDL's offscreen video and dummy sound drivers)
// on a copy of the demo data, played by an input script on the real clock: the title menu, a new
// game, the first script's talk box, each written as a shot. The same script is run headless and
// the two shots of each moment are compared by what they show: the menu's buttons, and the talk
// box with the black map frame around it and the mouse cursor where the script left it. (The
// shots were looked at: the title menu of four buttons over the night sky, then the three lines
// of the welcome talk box at the bottom of a black screen, the cursor above it.)
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "program_run.h"

namespace game_test {
namespace {

constexpr int kW = 800;
constexpr int kH = 600;

// The logo movie lasts two seconds; the main menu shows after it, well before six seconds even on
// a loaded machine. The talk box is up well before four seconds after the click.
constexpr uint64_t kTitleMs = 6000;
constexpr uint64_t kTalkMs = kTitleMs + 4000;

// The title menu's four buttons (200 x 48, centred on x 400, 70 apart).
constexpr ShotRect kButtons[] = {
    {300, 250, 499, 297}, {300, 320, 499, 367}, {300, 390, 499, 437}, {300, 460, 499, 507}};
// The first script's talk box, and the cursor's picture below the click on the new game button.
constexpr ShotRect kTalkBox{100, 380, 699, 559};
constexpr ShotRect kCursor{kNewGameButton.x - 8, kNewGameButton.y - 8, kNewGameButton.x + 31, kNewGameButton.y + 31};

std::string Script(const std::string& prefix) {
  return ShotAt(kTitleMs, prefix + "_title_menu.bmp") + ClickAt(kTitleMs, kNewGameButton) +
         ShotAt(kTalkMs, prefix + "_first_script.bmp") + "at " + std::to_string(kTalkMs + 500) + " close\n";
}

TEST(SdlProgramScript, TheTitleANewGameAndItsTalkBoxShowInTheWindowAsHeadless) {
  DemoCopy headlessData, sdlData;
  const ProgramRun headless = RunHeadless(headlessData, Script("script_headless"));
  const ProgramRun sdl = RunOnSdl(sdlData, Script("script_sdl"), 40);
  // The close ends both through the window's destruction; nothing is reported.
  EXPECT_EQ(headless.exitCode, 1) << headless.stderrText;
  EXPECT_EQ(sdl.exitCode, 1) << sdl.stderrText;
  EXPECT_EQ(sdl.stderrText, "");

  const std::vector<uint32_t> titleHeadless = ReadShotPixels(Shot("script_headless_title_menu.bmp"));
  const std::vector<uint32_t> titleSdl = ReadShotPixels(Shot("script_sdl_title_menu.bmp"));
  ASSERT_FALSE(titleHeadless.empty());
  ASSERT_FALSE(titleSdl.empty());
  for (const ShotRect& button : kButtons) {
    SCOPED_TRACE("button at y " + std::to_string(button.y0));
    EXPECT_EQ(DifferingPixels(titleHeadless, titleSdl, button), 0);
    EXPECT_GT(LitPixels(titleSdl, button), 9000);  // of 200 x 48: the button, not the sky
  }

  const std::vector<uint32_t> talkHeadless = ReadShotPixels(Shot("script_headless_first_script.bmp"));
  const std::vector<uint32_t> talkSdl = ReadShotPixels(Shot("script_sdl_first_script.bmp"));
  ASSERT_FALSE(talkHeadless.empty());
  ASSERT_FALSE(talkSdl.empty());
  EXPECT_EQ(DifferingPixels(talkHeadless, talkSdl, kTalkBox), 0);
  EXPECT_EQ(LitPixels(talkSdl, kTalkBox), 600 * 180);
  EXPECT_EQ(DifferingPixels(talkHeadless, talkSdl, kCursor), 0);
  EXPECT_GT(LitPixels(talkSdl, kCursor), 20);
  // Around them the map frame is black (no map is loaded yet).
  int lit = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (!kTalkBox.Holds(x, y) && !kCursor.Holds(x, y)) lit += talkSdl[size_t(y) * kW + x] != 0;
    }
  }
  EXPECT_EQ(lit, 0);
}

}  // namespace
}  // namespace game_test
