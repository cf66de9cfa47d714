// The program gorsin through the window back end (SDL's offscreen video and dummy sound drivers)
// on a copy of the demo data, played by an input script on the real clock: the title menu, a new
// game, the first script's talk box, each written as a shot. The same moments are played headless
// first, at fixed times of the virtual clock; the window's run waits for each of them to show as
// the headless run showed it (the script's "when" lines) before it clicks or shoots, since on
// the real clock of a loaded machine the start-up, the logo movie and the new game's loading
// take their own time. The two shots of each moment are then compared by what they show: the
// menu's buttons, and the talk box with the black map frame around it and the mouse cursor where
// the script left it. (The shots were looked at: the title menu of four buttons over the night
// sky, then the three lines of the welcome talk box at the bottom of a black screen, the cursor
// above it.)
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "program_run.h"

namespace game_test {
namespace {

constexpr int kW = 800;
constexpr int kH = 600;

// On the headless run's virtual clock: the logo movie lasts two seconds and the main menu shows
// after it, well before six; the talk box is up well before four seconds after the click.
constexpr uint64_t kTitleMs = 6000;
constexpr uint64_t kTalkMs = kTitleMs + 4000;
// The window's run waits for its moments; a run that never shows one ends here.
constexpr double kWindowSeconds = 180;

// The title menu's four buttons (200 x 48, centred on x 400, 70 apart).
constexpr ShotRect kButtons[] = {
    {300, 250, 499, 297}, {300, 320, 499, 367}, {300, 390, 499, 437}, {300, 460, 499, 507}};
// The first script's talk box, and the cursor's picture below the click on the new game button.
constexpr ShotRect kTalkBox{100, 380, 699, 559};
constexpr ShotRect kCursor{kNewGameButton.x - 8, kNewGameButton.y - 8, kNewGameButton.x + 31, kNewGameButton.y + 31};

std::string HeadlessScript() {
  return ShotAt(kTitleMs, "script_headless_title_menu.bmp") + ClickAt(kTitleMs, kNewGameButton) +
         ShotAt(kTalkMs, "script_headless_first_script.bmp") + "at " + std::to_string(kTalkMs + 500) + " close\n";
}

// The same moments in the window, each waited for: the title's lower buttons (the cursor is not
// on them yet), the mouse moved to the new game, the cursor shown on it as headless (then the
// shot, and the click once the shot's frame has shown it), and the talk box as headless showed it.
std::string WindowScript() {
  const ShotRect lower{300, 320, 499, 507}, buttons{300, 250, 499, 507};
  const std::string title = "script_headless_title_menu.bmp";
  const std::string at = std::to_string(kNewGameButton.x) + " " + std::to_string(kNewGameButton.y);
  return WhenShown(lower, title) + "at 0 mouse move " + at + "\n" + WhenShown(buttons, title) +
         ShotAt(0, "script_sdl_title_menu.bmp") + WhenShown(buttons, title) + "at 0 mouse left click " + at + "\n" +
         WhenShown(kTalkBox, "script_headless_first_script.bmp") + ShotAt(0, "script_sdl_first_script.bmp") +
         "at 500 close\n";
}

TEST(SdlProgramScript, TheTitleANewGameAndItsTalkBoxShowInTheWindowAsHeadless) {
  DemoCopy headlessData, sdlData;
  const ProgramRun headless = RunHeadless(headlessData, HeadlessScript());
  ASSERT_EQ(headless.exitCode, 1) << headless.stderrText;
  const ProgramRun sdl = RunOnSdl(sdlData, WindowScript(), kWindowSeconds);
  // The close ends both through the window's destruction; nothing is reported. (A window that
  // never showed one of the moments is ended at the bound, its shots missing.)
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
