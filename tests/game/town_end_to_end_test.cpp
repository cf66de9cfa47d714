// The demo town through the program gorsin, headless, driven by an input script: a new game, the
// first script's talk box, then in the town a click on the villager (the leader walks and the
// talk starts within reach), the answer "Where is the harbour?" on the talk box's second row, the
// reply in the box until a click on it (which walks nobody), then a click far down the road to
// the harbour cell, the harbour scene in the gained-items wait until a key, and the town again;
// then the settings page's exit and the title's. Frames pinned after the BMP shots beside the
// build were looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/common/agf.h"
#include "platform/backend.h"
#include "program_run.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

constexpr Button kVillager{360, 205};   // the villager who walked up to (44, 54)
constexpr Button kSecondRow{300, 440};  // the talk box's question row 1
constexpr Button kHarbourRoad{396, 562};
constexpr Button kBattleSpot{644, 202};  // the event cell (80, 50)

// The harbour pays its hundred once: the second walk onto the harbour cell, from the road above
// it, only brings the boatman's word in a talk box, and the party's money stays 100.
TEST(TownEndToEnd, WalkTalkAnswerReplyHarbourAndBack) {
  DemoCopy data;
  const uint64_t town = kTitleMs + 5000, talk = town + 1500, reply = talk + 1500, walk = reply + 1000,
                 harbour = walk + 8000, back = harbour + 1500, again = back + 3000, menu = again + 2000,
                 title = menu + 1500;
  const std::string script =
      ClickAt(kTitleMs, kNewGameButton) + ClickAt(kTitleMs + 3000, kTalkBox) + ShotAt(town, "town_start.bmp") +
      PressAt(town + 200, kVillager) + ShotAt(talk, "town_question.bmp") + ClickAt(talk, kSecondRow) +
      ShotAt(reply, "town_reply.bmp") + ClickAt(reply, kTalkBox) + ShotAt(walk, "town_after_reply.bmp") +
      PressAt(walk, kHarbourRoad) + ShotAt(harbour, "town_harbour.bmp") + "at " + std::to_string(harbour + 500) +
      " key press 0x39\n" + ShotAt(back, "town_back.bmp") + PressAt(back + 200, kHarbourRoad) +
      ShotAt(again, "town_harbour_again.bmp") + ClickAt(again, kTalkBox) + EscapeAt(again + 800) +
      ShotAt(again + 1050, "town_menu_money.bmp") + ClickAt(again + 1200, kSettingsTab) +
      ClickAt(menu, kSettingsExitButton) + ClickAt(title, kExitButton);
  const ProgramRun run = RunHeadless(data, script);
  EXPECT_EQ(run.exitCode, 18) << run.stderrText;
  EXPECT_EQ(run.stderrText.find("[box]"), std::string::npos) << run.stderrText;
  const char* names[] = {"town_start.bmp",   "town_question.bmp", "town_reply.bmp",         "town_after_reply.bmp",
                         "town_harbour.bmp", "town_back.bmp",     "town_harbour_again.bmp", "town_menu_money.bmp"};
  for (const char* name : names) EXPECT_TRUE(fs::exists(Shot(name))) << name;
  // The town as the first script left it (grass, road, wall, pond, houses, trees, the well's
  // fountain); the villager's talk box with its question "港口在哪里？" under the mouse in the
  // golden glow of the row; the reply "村民：顺着大路一直往南走就到了。" in the box, the leader
  // beside the villager; the box closed by the click on it and the leader still there, no marker
  // over the villager any more; the harbour scene (the paved quay, the boat's basin, the crates)
  // with the gained-items panel "金钱 100", no villager of the town over it, and the four round
  // toolbar buttons (cog, note, map, cards) in a black border; the town again, the leader on the
  // road above the harbour cell, the fountain at the well, the villagers back; the second walk onto
  // the cell: the talk box "港口的船工：酬金已经给过你们了，一路顺风！" over the town; the RPG
  // menu's status page, 阿德's portrait and name, his story's line "城里长大的剑客，要护住家乡的
  // 山口。", the harbour's 100 (not 200) as the party's money at its bottom left.
  const uint64_t times[8] = {town, talk, reply, walk, harbour, back, again, again + 1050};
  const uint64_t pinned[8] = {0x82af169d36bbfc30, 0xe1f5a4c08c038d21, 0x0a3462f52d545f4f, 0x5c71980b4e517a37,
                              0x904f62d8b5dfaafd, 0xbfdb3410cc59795e, 0x50a0cb1813af910b, 0x093aabbefa64077f};
  for (int i = 0; i < 8; ++i) {
    const uint64_t hash = HashFrom(run, times[i]);
    EXPECT_EQ(hash, pinned[i]) << names[i] << " 0x" << std::hex << hash;
  }
}

// Before the smith has brought the companions, the battle spot fights no battle: a talk box says
// that the leader alone is no match for the bandits and that the smith brings companions; the
// box closed, the town goes on.
TEST(TownEndToEnd, TheBattleSpotWaitsForTheSmithsCompanions) {
  DemoCopy data;
  const uint64_t town = kTitleMs + 5000, told = town + 4000, after = told + 1000, menu = after + 1000,
                 title = menu + 1500;
  const std::string script = ClickAt(kTitleMs, kNewGameButton) + ClickAt(kTitleMs + 3000, kTalkBox) +
                             PressAt(town + 200, kBattleSpot) + ShotAt(told, "town_spot_alone.bmp") +
                             ClickAt(told, kTalkBox) + ShotAt(after, "town_spot_after.bmp") + EscapeAt(after + 200) +
                             ClickAt(after + 600, kSettingsTab) + ClickAt(menu, kSettingsExitButton) +
                             ClickAt(title, kExitButton);
  const ProgramRun run = RunHeadless(data, script);
  EXPECT_EQ(run.exitCode, 18) << run.stderrText;
  EXPECT_EQ(run.stderrText.find("[box]"), std::string::npos) << run.stderrText;
  std::ifstream log(data.Path("gamelog.txt"));
  const std::string text{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
  EXPECT_EQ(text.find("slg begin"), std::string::npos) << text;
  // The talk box "山贼正在空地上集结，阿德一个人可打不过。" and "先去找城里的铁匠，他会带来伙伴。"
  // over the town, the leader on the battle spot's red ring; then the town without the box.
  const uint64_t told_hash = HashFrom(run, told), after_hash = HashFrom(run, after);
  EXPECT_EQ(told_hash, 0x9a9cd9a9db0d226cu) << "0x" << std::hex << told_hash;
  EXPECT_EQ(after_hash, 0x0574ab5ede5f0591u) << "0x" << std::hex << after_hash;
}

// The first frame at or after `from` presented less than 5 ms after the frame before it: the
// picture a script presents between two map frames (0 when there is none).
uint64_t FramePresentedBetweenMapFrames(const ProgramRun& run, uint64_t from) {
  for (size_t i = 1; i < run.frames.size(); ++i) {
    if (run.frames[i].time >= from && run.frames[i].time - run.frames[i - 1].time < 5) return run.frames[i].frame;
  }
  return 0;
}

// The hash of image\interface\loading<i>.agf of the demo as a whole screen: its one frame,
// 800 x 600 and opaque, decoded.
uint64_t LoadingPictureHash(const DemoCopy& data, int i) {
  std::ifstream in(data.Path("image/interface/loading" + std::to_string(i) + ".agf"), std::ios::binary);
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  AgfAnim anim;
  if (fnAgfOpenMemory(file.data(), file.size(), &anim) != 1) return 0;
  fnAgfNextFrame(&anim, 0);
  const AgfFrameView& v = anim.sView;
  uint64_t hash = 0;
  bool opaque = v.nWidth == 800 && v.nHeight == 600;
  for (int32_t r = 0; opaque && r + 1 < v.nRunCount; ++r) opaque = (v.lpRuns[r] >> 11) == 31;
  if (opaque) hash = plat::headless::HashFrame(v.lpPixels, 800 * 600);
  fnAgfClose(&anim);
  return hash;
}

// A press held for 100 ms after the mouse came (the battle reads the buttons once a frame), with
// the left or the right button.
std::string HoldButton(uint64_t ms, const char* button, int x, int y) {
  const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
  return "at " + std::to_string(ms) + " mouse move" + at + "at " + std::to_string(ms + 100) + " mouse " + button +
         " down" + at + "at " + std::to_string(ms + 200) + " mouse " + button + " up" + at;
}

// The battle spot east of the crossroads: the leader walks onto it, one of the five loading
// pictures of the tactical battle is presented, then the battle's map with its opening dialogue.
// The dialogue closed, the player quits the battle through the system bar (a right press on the
// map, its QUIT, then OK): a quit battle ends the game, and the program goes back to the main
// menu. The first run finds the loading frame in the frame log, the second (the same input)
// shoots the frame after it.
TEST(TownEndToEnd, TheBattleSpotShowsTheLoadingPictureThenTheBattle) {
  constexpr Button kSystemQuit{400, 400}, kOk{366, 299};
  const uint64_t town = kTitleMs + 5000, quit = 18000, title = quit + 5000;
  const std::string walk =
      ClickAt(kTitleMs, kNewGameButton) + ClickAt(kTitleMs + 3000, kTalkBox) + PressAt(town + 200, kBattleSpot);
  const std::string leave = HoldButton(14000, "left", 400, 500) + HoldButton(17000, "right", 600, 100) +
                            HoldButton(quit, "left", kSystemQuit.x, kSystemQuit.y) +
                            ShotAt(quit + 1000, "town_slg_quit.bmp") + HoldButton(quit + 1500, "left", kOk.x, kOk.y) +
                            ShotAt(title - 500, "town_slg_title.bmp") + ClickAt(title, kExitButton);
  // The battle is the leader's and 琳's: these runs start where the smith has brought the
  // companions (variable 120), so the spot fights.
  DemoCopy data;
  data.StartWith("  set 120, 1");
  uint64_t loading = 0;
  {
    const ProgramRun run = RunHeadless(data, walk + leave);
    ASSERT_EQ(run.exitCode, 18) << run.stderrText;
    loading = FramePresentedBetweenMapFrames(run, town);
    ASSERT_GT(loading, 1u) << "no loading picture";
  }
  const std::string shot = "frame " + std::to_string(loading) + " shot " + Shot("town_slg_after.bmp") + "\n";
  std::filesystem::remove(Shot("town_slg_after.bmp"));
  DemoCopy again;
  again.StartWith("  set 120, 1");
  const ProgramRun run = RunHeadless(again, walk + shot + leave);
  EXPECT_EQ(run.exitCode, 18) << run.stderrText;
  EXPECT_EQ(run.stderrText.find("[box]"), std::string::npos) << run.stderrText;
  ASSERT_EQ(FramePresentedBetweenMapFrames(run, town), loading);
  ASSERT_GT(run.frames.size(), loading + 1);
  // Frame `loading` is frames[loading - 1]: one of the loading pictures, whole.
  bool isLoadingPicture = false;
  for (int i = 0; i < 5; ++i) {
    const uint64_t picture = LoadingPictureHash(again, i);
    EXPECT_NE(picture, 0u) << i;
    isLoadingPicture = isLoadingPicture || picture == run.frames[loading - 1].hash;
  }
  EXPECT_TRUE(isLoadingPicture) << "0x" << std::hex << run.frames[loading - 1].hash;
  // The battle's log lines: begun and ended.
  std::ifstream in(again.Path("gamelog.txt"), std::ios::binary);
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t begin = log.find("slg begin: 1 \n");
  ASSERT_NE(begin, std::string::npos) << log;
  EXPECT_NE(log.find("slg End: 1 \n", begin), std::string::npos) << log;
  // Then the battle map with the opening dialogue "山贼和妖狐守着山口。 阿德：我们冲过去！", the two
  // enemies above it; the OK and NO slate bar with its green and red buttons over the painted pass
  // after QUIT, the party, the villager and the chest below it, the golden arrow cursor; the main menu after OK, the
  // village under the moon behind its wooden buttons (the shots, pinned after a look at them).
  for (const char* name : {"town_slg_after.bmp", "town_slg_quit.bmp", "town_slg_title.bmp"}) {
    EXPECT_TRUE(fs::exists(Shot(name))) << name;
  }
  const uint64_t hashes[3] = {run.frames[loading].hash, HashFrom(run, quit + 1000), HashFrom(run, title - 500)};
  const uint64_t pinned[3] = {0x368ffc257b83d938, 0x87e6b6f2ff8274b5, 0xabce556f06240fc6};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(hashes[i], pinned[i]) << i << " 0x" << std::hex << hashes[i];
}

}  // namespace
}  // namespace game_test
