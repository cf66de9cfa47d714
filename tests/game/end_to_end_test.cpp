// The program gorsin end to end on a fresh copy of the demo data, headless, driven by an input
// script: the exit codes, the frames it presented (hashes pinned at chosen frames, after the BMP
// shots written beside the build were looked at) and the message boxes it showed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program_run.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

constexpr int kQuitCode = 18;
// The four buttons of the demo's main menu (x 300..499) and the settings page's exit.
constexpr const char* kNewGameAt = "400 274";
constexpr const char* kExitAt = "400 484";
constexpr const char* kSettingsExitAt = "400 394";

std::string Shot(const std::string& name) { return std::string(GAME_TEST_OUTPUT_DIR) + "/" + name; }

// Moves the mouse onto a button and clicks it a little later.
std::string ClickAt(uint64_t ms, const char* at) {
  return "at " + std::to_string(ms) + " mouse move " + at + "\n" + "at " + std::to_string(ms + 200) +
         " mouse left click " + at + "\n";
}

std::string ShotAt(uint64_t ms, const std::string& name) {
  return "at " + std::to_string(ms) + " shot " + Shot(name) + "\n";
}

uint64_t HashAt(const ProgramRun& run, uint64_t ms) {
  const LoggedFrame* f = run.FirstFrameFrom(ms);
  return f ? f->hash : 0;
}

TEST(EndToEnd, TheLogoThenTheMainMenuAndItsExit) {
  DemoCopy data;
  fs::remove(Shot("title_menu.bmp"));
  const ProgramRun run = RunHeadless(data, ShotAt(kMenuShownMs, "title_menu.bmp") + ClickAt(kMenuShownMs, kExitAt));
  EXPECT_EQ(run.exitCode, kQuitCode) << run.stderrText;
  // The disc is found (no "NO CD_ROM!" box) and nothing else is reported.
  EXPECT_EQ(run.stderrText.find("[box]"), std::string::npos) << run.stderrText;
  EXPECT_TRUE(fs::exists(Shot("title_menu.bmp")));
  EXPECT_EQ(HashAt(run, kMenuShownMs), kTitleMenuHash);
}

}  // namespace
}  // namespace game_test
