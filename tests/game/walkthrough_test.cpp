// The demo's whole story through the program gorsin, played by the input script walkthrough.input
// beside this file: headless on the virtual clock, its frames at the script's shots pinned (after
// their BMPs beside the build were looked at) and the files it wrote read back by their readers;
// and the same script through the window back end under SDL's offscreen driver on the real clock
// up to the card battle, its first shots compared with the headless run's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/save/save_records.h"
#include "game/save/srb_format.h"
#include "gorsin/game_hooks.h"
#include "program_run.h"
#include "tools/saves/battle_save_writer.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
std::vector<uint8_t> ReadBytes(const std::string& path) {
  const std::string text = ReadText(path);
  return {text.begin(), text.end()};
}

// The story's 240 s of virtual time take about fifteen seconds of real time in a plain build, and
// several times that in the sanitizer build on a small machine: the run is taken for hung only
// when it stops presenting frames.
constexpr double kWallSeconds = kHungAfterSeconds;

struct Moment {
  uint64_t ms = 0;
  std::string name;  // the shot's file name
};

// The walkthrough's lines after its format line, each shot written beside the build under
// `prefix` + its name; `moments` gets the shots in order. With `lastShot`, the script ends with a
// close of the window one second after that shot.
std::string Walkthrough(const std::string& prefix, std::vector<Moment>* moments, const std::string& lastShot = "") {
  std::istringstream in(ReadText(GAME_WALKTHROUGH_INPUT));
  std::string line, script;
  std::getline(in, line);  // gorsin-input 1
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string at, event, name;
    uint64_t ms = 0;
    if (words >> at >> ms >> event >> name && at == "at" && event == "shot") {
      moments->push_back({ms, prefix + name});
      fs::remove(Shot(prefix + name));
      script += "at " + std::to_string(ms) + " shot " + Shot(prefix + name) + "\n";
      if (name == lastShot) return script + "at " + std::to_string(ms + 1000) + " close\n";
      continue;
    }
    script += line + "\n";
  }
  return script;
}

// The variables of the text save's script state, and the leader: version, date, time, the seven
// roster slots, the current and previous script, the variables, the map, then the characters.
struct TextSave {
  std::vector<std::string> roster;
  std::vector<int32_t> vars;
  std::string map;
  RpgNpc leader{};
};
bool ReadTextSave(const std::vector<uint8_t>& bytes, TextSave* out) {
  const std::vector<std::string> lines = TextLines(bytes);
  const size_t vars = std::size(MacroVars{}.anVars);
  const size_t map = 12 + vars;
  if (lines.size() < map + 1 + kRpgNpcWords || lines[0] != "4") return false;
  out->roster.assign(lines.begin() + 3, lines.begin() + 10);
  for (size_t i = 0; i < vars; ++i) out->vars.push_back(std::stoi(lines[12 + i]));
  out->map = lines[map];
  int32_t words[kRpgNpcWords];
  for (int32_t w = 0; w < kRpgNpcWords; ++w) words[w] = std::stoi(lines[map + 1 + w]);
  fnRpgNpcFromWords(words, &out->leader);
  return true;
}

// The town's story variables: 120 the smith, 121 the shop, 122 the card battle, 123 the save
// point, 124 the tactical battle won; 111 the return point going with the saves; the pass's 126,
// its battle won.
// The frames pinned, each looked at in its shot.
const std::map<std::string, uint64_t> kPinned = {
    // the logo: the sun rising behind the dark ridge, GORSIN in rounded gold strokes fading in, the
    // dusk sky a fine ordered grain where its ramp steps in 16 bits
    {"walk_logo.bmp", 0x0030583f2e435e13},
    // the title: a village under the moon, its four wooden buttons
    {"walk_title.bmp", 0xfa6cc3c3adf4d1fc},
    // the welcome's three lines in the brass-framed talk box on black
    {"walk_welcome.bmp", 0x6d505a0d71604b73},
    // the town's first frame: houses, trees, the well's fountain, the pond, the leader at the gate
    {"walk_town.bmp", 0xd4f224a8a37a9556},
    // the smith's two lines, the leader beside him west of the pond
    {"walk_smith.bmp", 0xb9d77b725e5b31a2},
    // the shop's buy page on its boards, 金钱 200, the herb 10 and the sword 60
    {"walk_shop.bmp", 0x70a9f2592350432c},
    // the herb bought, 金钱 190, its picture beside the list
    {"walk_bought.bmp", 0xa817befdbe236a85},
    // the smithing page, herb X1 and the sword X1 forged
    {"walk_forged.bmp", 0x8a4b5dd4ea3191a7},
    // the villager's question, its first answer in the row's golden glow
    {"walk_question.bmp", 0xb29fb2f93488271c},
    // the north gate's notice and its hint of the grass in the north-east, no marker over the
    // villager whose question was answered
    {"walk_gate_shut.bmp", 0x39c5208d3d984307},
    // the first gain's talk box (两根棒棒糖), the leader on the grass, no marker over the villager
    {"walk_gain.bmp", 0x9090ae972dd6d7cc},
    // the card battle's first frame: the painted field, the enemy, the command icons
    {"walk_card_start.bmp", 0x9f532d7a9e963f50},
    // the card battle's last: the victory panel over the log
    {"walk_card_won.bmp", 0xdb03e0731ad6379c},
    // the save-slot screen after the save, 进度一 taken
    {"walk_save_slots.bmp", 0x10448e0e7a90b592},
    // the town loaded from slot 0, the leader on the save point
    {"walk_loaded.bmp", 0x3bb707930a840361},
    // the tactical battle's first frame: the painted pass, its opening dialogue
    {"walk_battle_opening.bmp", 0x6f5f8c0e37f10285},
    // its last: 战斗胜利 over the map
    {"walk_battle_won.bmp", 0xc69edf969eb6c7fe},
    // the mountain pass between grey scree, the party come up the path, the red ring of the gorge's row
    {"walk_pass.bmp", 0x6d555e042838c173},
    // the battle on the pass: the gorge between rock walls, the hunter, the fox, his call below
    {"walk_pass_opening.bmp", 0xa39e844f88c30905},
    // the combined attack's close-up: the leader and the mage striking the lackey
    {"walk_pass_combined.bmp", 0xf82e47091a5ddc49},
    // the chief come beside the hunter, his two lines and the leader's
    {"walk_pass_chief.bmp", 0xc801778b86d63df6},
    // 阿德升到了 2 级 over the gorge, the chief fallen
    {"walk_pass_level.bmp", 0x62a881cbd87cb1c2},
    // 阿德转职为剑客
    {"walk_pass_job.bmp", 0xb5d47ce8ffd04726},
    // 琳 找到了护符, the mage on the chest's cell, the leader in the swordmaster's white
    {"walk_pass_chest.bmp", 0xbb40aa5a5882595b},
    // 战斗胜利, the fox gone, the hunter standing
    {"walk_pass_won.bmp", 0x99337a7433942613},
    // the pass again, the party stopped above the gorge beside its red ring, the talk box that
    // points to the RPG menu's status page and the amulet
    {"walk_pass_after.bmp", 0xa0c2558a87c661dc},
    // the equipment page, its unsorted items: 草药X2, 铁剑X1, 护符X1, 清心散X2, 灵药X1
    {"walk_pass_items.bmp", 0x1b5f7b7c71a71c45},
    // the amulet put on: its picture in the neck's frame (颈部), AT 32, the list without it
    {"walk_pass_equipped.bmp", 0x95a48fabdc466048},
    // the status page: 阿德 at level 2, EXP 30, the amulet at the neck, the sword in hand, his
    // story's line under the frames
    {"walk_pass_status.bmp", 0xc2716edec18a3c4c},
    // the elder's two lines of thanks, the party walked up to him
    {"walk_elder.bmp", 0xee0ddb8f114fd533},
    // the ending movie at dawn, the sun behind the ridge
    {"walk_ending_start.bmp", 0x22bd934edcaeab8c},
    // the sun risen over the pass
    {"walk_ending_sunrise.bmp", 0xf4c99775ce8d8563},
    // the title after the ending
    {"walk_title_end.bmp", 0x93a7b3bb9f7a9487},
};

constexpr int kSmith = 120, kShop = 121, kCardBattle = 122, kSavePoint = 123, kBattleWon = 124, kReturnPoint = 111,
              kPassBattleWon = 126;

TEST(Walkthrough, TheWholeStoryHeadless) {
  DemoCopy data;
  std::vector<Moment> moments;
  const ProgramRun run = RunHeadless(data, Walkthrough("", &moments), false, 260000, {}, kWallSeconds);
  // The title's exit after the ending.
  EXPECT_EQ(run.exitCode, 18) << run.stderrText;
  EXPECT_EQ(run.stderrText.find("[box]"), std::string::npos) << run.stderrText;
  for (const Moment& m : moments) EXPECT_TRUE(fs::exists(Shot(m.name))) << m.name;

  // Every battle was fought to its end: the tactical ones, the town's and the pass's, in the
  // battle library's log.
  const std::string log = ReadText(data.Path("gamelog.txt"));
  const size_t begin = log.find("slg begin: 1 \n");
  ASSERT_NE(begin, std::string::npos) << log;
  const size_t end = log.find("slg End: 1 \n", begin);
  ASSERT_NE(end, std::string::npos) << log;
  const size_t pass = log.find("slg begin: 2 \n", end);
  ASSERT_NE(pass, std::string::npos) << log;
  EXPECT_NE(log.find("slg End: 2 \n", pass), std::string::npos) << log;

  // The save point's SRB: the town's script with the smith, the shop, the card battle and the
  // save point done and the battle still ahead, the leader on the save point (20, 20).
  fnInstallGameHooks();
  const std::vector<uint8_t> srb = ReadBytes(data.Path("SAV/SAV000.SRB"));
  auto image = std::make_unique<SrbImage>();
  ASSERT_TRUE(fnParseSrbFile(srb.data(), srb.size(), image.get())) << srb.size();
  EXPECT_EQ(image->header.nUsed, 1);
  EXPECT_STREQ(image->macroVars.szCurrentFile, "town");
  for (int v : {kReturnPoint, kSmith, kShop, kCardBattle, kSavePoint}) EXPECT_EQ(image->macroVars.anVars[v], 1) << v;
  EXPECT_EQ(image->macroVars.anVars[kBattleWon], 0);
  EXPECT_EQ(image->npcs[0].nCellX, 20);
  EXPECT_EQ(image->npcs[0].nCellY, 20);

  // The RPG menu's text save of slot 0, made right after: the same state, the hero and the two
  // companions the smith brought.
  TextSave text;
  ASSERT_TRUE(ReadTextSave(ReadBytes(data.Path("save/rpg_save_0.dat")), &text));
  EXPECT_EQ(text.map, "town");
  EXPECT_EQ(text.roster, (std::vector<std::string>{"0", "1", "2", "-1", "-1", "-1", "-1"}));
  for (int v : {kReturnPoint, kSmith, kShop, kCardBattle, kSavePoint}) EXPECT_EQ(text.vars[v], 1) << v;
  EXPECT_EQ(text.vars[kBattleWon], 0);
  EXPECT_EQ(text.leader.nCellX, 20);
  EXPECT_EQ(text.leader.nCellY, 20);

  // The battle save beside it: the smith's 200 less the herb's 10, the herb bought and the sword
  // forged from the ore and the coal, which are gone.
  save_writers::BattleSave battle;
  ASSERT_TRUE(save_writers::ReadBattleSave(ReadBytes(data.Path("save/slg00.sav")), &battle));
  EXPECT_EQ(battle.money, 190);
  std::map<std::string, int32_t> bag;
  for (const save_writers::BattleSaveStack& s : battle.stacks) bag[s.name] += s.count;
  EXPECT_EQ(bag, (std::map<std::string, int32_t>{{"herb", 1}, {"sword", 1}}));
  EXPECT_EQ(battle.members.size(), 7u);

  // Slot 1, saved on the pass after its battle and the amulet put on: both battles won, the party
  // on the pass.
  TextSave passText;
  ASSERT_TRUE(ReadTextSave(ReadBytes(data.Path("save/rpg_save_1.dat")), &passText));
  EXPECT_EQ(passText.map, "pass");
  EXPECT_EQ(passText.roster, text.roster);
  for (int v : {kBattleWon, kPassBattleWon}) EXPECT_EQ(passText.vars[v], 1) << v;

  // Its battle save: what the battle on the pass changed. The leader's EXP, by the rules of the
  // combined attack (the first attacker gets 2 x damage / 3 + 1), the skills (the damage dealt)
  // and normal attacks (level x 5 x the level factor, at most the target's HP):
  //   8 from the town's battle (his blow of 10 on the bandit's 8 HP),
  //   + 7 the combined attack on the lackey (its 10 HP, below the smallest combined blow),
  //   + 55 the sword blow on the chief (30 x 2.0, at most the 55 HP the hunter's 5 left him),
  //   = 70: level 2 at 60 leaves 10; then + 20 the fox's HP (2 x 5 x 2.35 = 23 dealt): 30.
  // Level 2 makes him a swordmaster (the job's level), which gives his sword blow its next tier
  // (slash -> slasha), his picture the master's look (npc_file), and MaxHP + 10 % (120 + 12 of
  // the level = 132, + 13) and AT + 2 of the level + 5 of the job.
  save_writers::BattleSave after;
  ASSERT_TRUE(save_writers::ReadBattleSave(ReadBytes(data.Path("save/slg01.sav")), &after));
  ASSERT_EQ(after.members.size(), 7u);
  const save_writers::BattleSaveMember& leader = after.members[0];
  enum { kLevel = 0, kMaxHp = 3, kAt = 5, kExp = 8, kJobChanges = 15 };
  EXPECT_EQ(leader.alias, "npc000");
  EXPECT_EQ(leader.values[kLevel], 2);
  EXPECT_EQ(leader.values[kExp], 30);
  EXPECT_EQ(leader.values[kMaxHp], 145);
  EXPECT_EQ(leader.values[kAt], 21);
  EXPECT_EQ(leader.values[kJobChanges], 1);
  EXPECT_EQ(leader.job, "job_swordmaster");
  EXPECT_EQ(leader.image, "img_npc000_master");
  EXPECT_EQ(leader.skills, (std::vector<std::string>{"slasha"}));
  // The mage, the partner of the combined attack (damage / 3 + 1 = 4 on her 8): still level 1.
  const save_writers::BattleSaveMember& mage = after.members[1];
  EXPECT_EQ(mage.alias, "npc001");
  EXPECT_EQ(mage.values[kLevel], 1);
  EXPECT_EQ(mage.values[kExp], 12);
  EXPECT_EQ(mage.job, "job_mage");
  // The loot: the chest's amulet, which the equipment page put on the leader (it left the bag for
  // one of his slots), and the victory's tonic (neither is among the kills' loot), and the money
  // of the five kills since slot 0 (MaxHP / 2 up to MaxHP - 1 each: the bandit's and the fox's 8
  // in town, the lackey's 10, the chief's 60 and the pass fox's 20).
  std::map<std::string, int32_t> loot;
  for (const save_writers::BattleSaveStack& s : after.stacks) loot[s.name] += s.count;
  EXPECT_EQ(loot["amulet"], 0);
  int worn = 0;
  for (const auto& slot : leader.slots) worn += slot.name == "amulet" ? 1 : 0;
  EXPECT_EQ(worn, 1);
  EXPECT_EQ(loot["tonic"], 1);
  EXPECT_GE(after.money - battle.money, 4 + 4 + 5 + 30 + 10);
  EXPECT_LE(after.money - battle.money, 7 + 7 + 9 + 59 + 19);

  std::map<std::string, uint64_t> got;
  for (const Moment& m : moments) got[m.name] = HashFrom(run, m.ms);
  for (const auto& [name, hash] : kPinned) {
    ASSERT_TRUE(got.count(name)) << name;
    EXPECT_EQ(got[name], hash) << name << " 0x" << std::hex << got[name];
  }
}

// The window back end plays the same script on the real clock, as far as the grass in the
// north-east, and the window is closed a second after the first gain's talk box. The wandering
// villagers and the battles draw from the generator, which the battle library seeds from the
// media clock when it takes the display; on the real clock that seed differs from run to run, so
// after the first steps in the town the window's story goes its own way. Up to the town, where
// nothing has drawn yet, the window showed what the headless run showed: the title's buttons and
// the welcome's talk box; every later shot was presented, and the window stayed responsive to its
// close.
TEST(Walkthrough, TheStoryToTheCardBattleInTheWindow) {
  DemoCopy headlessData, sdlData;
  std::vector<Moment> headless, sdl;
  const ProgramRun quick =
      RunHeadless(headlessData, Walkthrough("", &headless, "walk_gain.bmp"), false, 200000, {}, kWallSeconds);
  ASSERT_EQ(quick.exitCode, 1) << quick.stderrText;
  const ProgramRun window = RunOnSdl(sdlData, Walkthrough("sdl_", &sdl, "walk_gain.bmp"), 120);
  EXPECT_EQ(window.exitCode, 1) << window.stderrText;
  const ShotRect kButtons{300, 250, 499, 507}, kTalkBox{100, 380, 699, 559};
  const std::pair<const char*, ShotRect> still[] = {{"walk_title.bmp", kButtons}, {"walk_welcome.bmp", kTalkBox}};
  for (const Moment& m : sdl) EXPECT_FALSE(ReadShotPixels(Shot(m.name)).empty()) << m.name;
  for (const auto& [name, rect] : still) {
    const std::vector<uint32_t> a = ReadShotPixels(Shot(name)), b = ReadShotPixels(Shot(std::string("sdl_") + name));
    ASSERT_FALSE(a.empty()) << name;
    ASSERT_FALSE(b.empty()) << name;
    EXPECT_EQ(DifferingPixels(a, b, rect), 0) << name;
  }
}

}  // namespace
}  // namespace game_test
