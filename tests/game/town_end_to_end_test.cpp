// The demo town through the program gorsin, headless, driven by an input script: a new game, the
// first script's talk box, then in the town a click on the villager (the leader walks and the
// talk starts within reach), the answer "Where is the harbour?" on the talk box's second row, the
// reply in the box until a click on it (which walks nobody), then a click far down the road to
// the harbour cell, the harbour scene in the gained-items wait until a key, and the town again;
// then the settings page's exit and the title's. Frames pinned after the BMP shots beside the
// build were looked at.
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

TEST(TownEndToEnd, WalkTalkAnswerReplyHarbourAndBack) {
  DemoCopy data;
  const uint64_t town = kTitleMs + 5000, talk = town + 1500, reply = talk + 1500, walk = reply + 1000,
                 harbour = walk + 8000, back = harbour + 1500, menu = back + 1000, title = menu + 1500;
  const std::string script =
      ClickAt(kTitleMs, kNewGameButton) + ClickAt(kTitleMs + 3000, kTalkBox) + ShotAt(town, "town_start.bmp") +
      PressAt(town + 200, kVillager) + ShotAt(talk, "town_question.bmp") + ClickAt(talk, kSecondRow) +
      ShotAt(reply, "town_reply.bmp") + ClickAt(reply, kTalkBox) + ShotAt(walk, "town_after_reply.bmp") +
      PressAt(walk, kHarbourRoad) + ShotAt(harbour, "town_harbour.bmp") + "at " + std::to_string(harbour + 500) +
      " key press 0x39\n" + ShotAt(back, "town_back.bmp") + EscapeAt(back + 200) +
      ClickAt(back + 600, kSettingsTab) + ClickAt(menu, kSettingsExitButton) + ClickAt(title, kExitButton);
  const ProgramRun run = RunHeadless(data, script);
  EXPECT_EQ(run.exitCode, 18) << run.stderrText;
  EXPECT_EQ(run.stderrText.find("[box]"), std::string::npos) << run.stderrText;
  const char* names[] = {"town_start.bmp", "town_question.bmp", "town_reply.bmp", "town_after_reply.bmp",
                         "town_harbour.bmp", "town_back.bmp"};
  for (const char* name : names) EXPECT_TRUE(fs::exists(Shot(name))) << name;
  // The town as the first script left it; the villager's talk box with its question under the
  // mouse; the reply "Follow the road south, past the gate." in the box, the leader beside the
  // villager; the box closed by the click on it and the leader still there; the harbour scene
  // with the gained-items panel and the toolbar in a black border; the town again, the leader on
  // the road above the harbour cell, the fountain at the well.
  const uint64_t times[6] = {town, talk, reply, walk, harbour, back};
  const uint64_t pinned[6] = {0x28b6230363e89041, 0x760619c2df0491a, 0xf7c2cc0444da3554,
                              0xb2424a9797227a9c, 0x65dcd4ab61ccc293, 0xdcdbc9844e756687};
  for (int i = 0; i < 6; ++i) {
    const uint64_t hash = HashFrom(run, times[i]);
    EXPECT_EQ(hash, pinned[i]) << names[i] << " 0x" << std::hex << hash;
  }
}

}  // namespace
}  // namespace game_test
