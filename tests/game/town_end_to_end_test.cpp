// The demo town through the program gorsin, headless, driven by an input script: a new game, the
// first script's talk box, then in the town a click on the villager (the leader walks and the
// talk starts within reach), the answer "Where is the harbour?" on the talk box's second row, a
// click on the box, a click far down the road to the harbour cell, the harbour scene in the gained-items
// wait until a key, and the town again; then the settings page's exit and the title's. Frames
// pinned after the BMP shots beside the build were looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program_run.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kTitleMs = 4000;
constexpr Button kTalkBox{400, 540};
constexpr Button kVillager{360, 205};   // the villager who walked up to (44, 54)
constexpr Button kSecondRow{300, 440};  // the talk box's question row 1
constexpr Button kHarbourRoad{396, 562};

TEST(TownEndToEnd, WalkTalkAnswerHarbourAndBack) {
  DemoCopy data;
  const uint64_t town = kTitleMs + 5000, talk = town + 1500, reply = talk + 1500, walk = reply + 1000,
                 harbour = walk + 8000, back = harbour + 1500, menu = back + 1000, title = menu + 1500;
  const std::string script =
      ClickAt(kTitleMs, kNewGameButton) + ClickAt(kTitleMs + 3000, kTalkBox) + ShotAt(town, "town_start.bmp") +
      PressAt(town + 200, kVillager) + ShotAt(talk, "town_question.bmp") + ClickAt(talk, kSecondRow) +
      ClickAt(reply, kTalkBox) + PressAt(walk, kHarbourRoad) +
      ShotAt(harbour, "town_harbour.bmp") + "at " + std::to_string(harbour + 500) + " key press 0x39\n" +
      ShotAt(back, "town_back.bmp") + EscapeAt(back + 200) + ClickAt(back + 600, kSettingsTab) +
      ClickAt(menu, kSettingsExitButton) +
      ClickAt(title, kExitButton);
  const ProgramRun run = RunHeadless(data, script);
  EXPECT_EQ(run.exitCode, 18) << run.stderrText;
  EXPECT_EQ(run.stderrText.find("[box]"), std::string::npos) << run.stderrText;
  for (const char* name : {"town_start.bmp", "town_question.bmp", "town_harbour.bmp", "town_back.bmp"}) {
    EXPECT_TRUE(fs::exists(Shot(name))) << name;
  }
  // The town as the first script left it; the villager's talk box with its question under the
  // mouse; the harbour scene with the gained-items panel and the toolbar; the town again, the
  // leader on the road above the harbour cell.
  const uint64_t hashes[4] = {HashFrom(run, town), HashFrom(run, talk), HashFrom(run, harbour), HashFrom(run, back)};
  const uint64_t pinned[4] = {0x28b6230363e89041, 0x760619c2df0491a, 0x6c12ec2cfc88278f, 0xd1637639ffee28b9};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(hashes[i], pinned[i]) << i << " 0x" << std::hex << hashes[i];
}

}  // namespace
}  // namespace game_test
