// The tactical battle through the program gorsin, headless, on the demo data: the town's battle
// spot starts battle 1 on the real battle library (its loading picture, the battle map with the
// opening dialogue; "slg begin: 1 " in gamelog.txt), and closing the window during the battle
// ends the program with 1; without the scenario list the battle cannot run ("Enter SLG Error!"
// in the debug log and in the waiting box) and the town goes on; a save from the RPG menu writes the battle save
// save\slg00.sav beside save\rpg_save_0.dat, and loading slot 0 from the title reads it back; a
// fresh program loads a battle save changed on disk after it was written.
// Battles played to their end: won by the player (walks by clicks, the command menu's attack, kills
// with their loot, the system bar's bars on the way; "战斗胜利", then the town goes on to the
// villager's talk and the loot shows on the RPG menu's item page), and lost by a party that only
// ends its turns (the enemies walk up and strike until the leader falls; "战斗失败", then the main
// menu).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "program_run.h"
#include "tools/saves/battle_save_writer.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kTown = kTitleMs + 5000;
constexpr Button kBattleSpot{644, 202};  // the event cell (80, 50)
constexpr Button kMenuSave{280, 333};    // the settings page's SAVE
constexpr Button kLoadGame{400, 344};    // the title's LOAD_GAME
constexpr Button kSlotRow0{400, 145};    // slot 0's row on the save and load menus
constexpr const char* kSmithCame = "  set 120, 1";

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The relative luminance of a 0xRRGGBB colour (sRGB channels made linear, weighted by the eye's
// sensitivity), and the contrast ratio of two colours: (lighter + 0.05) / (darker + 0.05).
double Luminance(uint32_t rgb) {
  const auto linear = [](uint32_t c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(rgb >> 16 & 0xFF) + 0.7152 * linear(rgb >> 8 & 0xFF) + 0.0722 * linear(rgb & 0xFF);
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// A text save whose last line, "slg:" and the 64-bit FNV-1a digest of its battle save in 16 hex
// digits, names `battle` instead.
std::string Restamped(const std::string& text, const std::vector<uint8_t>& battle) {
  uint64_t digest = 0xcbf29ce484222325ull;
  for (const uint8_t b : battle) digest = (digest ^ b) * 0x100000001b3ull;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "slg:%016llx", static_cast<unsigned long long>(digest));
  const size_t at = text.rfind("slg:");
  EXPECT_NE(at, std::string::npos) << "the text save names no battle save";
  if (at == std::string::npos) return text;
  return text.substr(0, at) + stamp + text.substr(at + 4 + 16);
}

// The text of colour `ink` in the place `r` of an 800 x 600 shot: how many of its pixels are that
// colour, and the contrast ratio of the colour to the mean luminance of the rest.
struct InkOnPanel {
  int inked = 0;
  double contrast = 0;
};
InkOnPanel InkContrast(const std::vector<uint32_t>& shot, uint32_t ink, const ShotRect& r) {
  InkOnPanel result;
  int under = 0;
  double luminance = 0;
  for (int y = r.y0; y <= r.y1; ++y) {
    for (int x = r.x0; x <= r.x1; ++x) {
      const uint32_t p = shot[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)];
      if (p == ink) {
        ++result.inked;
      } else {
        ++under;
        luminance += Luminance(p);
      }
    }
  }
  if (under > 0) result.contrast = Contrast(Luminance(ink), luminance / under);
  return result;
}

// The battle is the leader's and 琳's, and the battle spot waits until the smith has brought the
// companions: these runs start where he has (variable 120), and walk from the title to the spot.
std::string WalkToTheBattleSpot(const DemoCopy& data) {
  data.StartWith(kSmithCame);
  return ClickAt(kTitleMs, kNewGameButton) + ClickAt(kTitleMs + 3000, kTalkBox) + PressAt(kTown + 200, kBattleSpot);
}

// Esc from the town, the RPG menu's settings tab, then the settings page's button at `ms`.
std::string SettingsAt(uint64_t ms, Button button) {
  return EscapeAt(ms) + ClickAt(ms + 500, kSettingsTab) + ClickAt(ms + 1000, button);
}

// The debug log of system.ini switched on (its second and fourth lines, on and to the file).
void DebugLogOn(const DemoCopy& data) {
  std::string ini = ReadText(data.Path("system.ini"));
  size_t at = 0;
  for (int line = 0; line < 4; ++line) {
    const size_t end = ini.find('\n', at);
    if (line == 1 || line == 3) {
      const size_t off = ini.find("<PROPERTY>OFF", at);
      if (off != std::string::npos && off < end) ini.replace(off, 13, "<PROPERTY>ON");
    }
    at = ini.find('\n', at) + 1;
  }
  data.Write("system.ini", ini);
}

TEST(BattleEndToEnd, TheBattleSpotStartsTheBattleAndClosingTheWindowEndsWithOne) {
  DemoCopy data;
  const uint64_t opening = kTown + 6000, close = opening + 1000;
  const std::string script =
      WalkToTheBattleSpot(data) + ShotAt(opening, "battle_opening.bmp") + "at " + std::to_string(close) + " close\n";
  const ProgramRun run = RunHeadless(data, script);
  EXPECT_EQ(run.exitCode, 1) << run.stderrText;
  const std::string log = ReadText(data.Path("gamelog.txt"));
  EXPECT_NE(log.find("String list init aucceed"), std::string::npos) << log;
  EXPECT_NE(log.find("slg begin: 1 \n"), std::string::npos) << log;
  EXPECT_EQ(log.find("slg End"), std::string::npos) << log;
  EXPECT_NE(log.find("Clean all ..."), std::string::npos) << log;
  // The battle map of the first battle: the mountain pass (grass, scree up the slope, the road
  // through the ridge's shaded rocks), the bandit and the fox spirit above the opening dialogue
  // "山贼和妖狐守着山口。 阿德：我们冲过去！" in its dark slate box (the party below it), the small
  // map's corner at the bottom right, the demo's golden arrow cursor where the mouse was (the
  // shot, pinned after a look at it).
  ExpectFrameAt(run, opening, 0x6f5f8c0e37f10285ull, "battle_opening.bmp");
  // Frames came at the battle's pace of 30 ms while it ran.
  const LoggedFrame* first = run.FirstFrameFrom(opening - 1000);
  const LoggedFrame* later = run.FirstFrameFrom(opening);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(later, nullptr);
  EXPECT_GE(later->frame - first->frame, 30u);
}

// A press of the left or right button held for 100 ms after the mouse came (the battle reads the
// buttons once a frame).
std::string HoldButton(uint64_t ms, const char* button, int x, int y) {
  const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
  return "at " + std::to_string(ms) + " mouse move" + at + "at " + std::to_string(ms + 100) + " mouse " + button +
         " down" + at + "at " + std::to_string(ms + 200) + " mouse " + button + " up" + at;
}
std::string Hold(uint64_t ms, int x, int y) { return HoldButton(ms, "left", x, y); }
std::string RightHold(uint64_t ms, int x, int y) { return HoldButton(ms, "right", x, y); }
std::string KeyHold(uint64_t ms, int scan) {
  return "at " + std::to_string(ms) + " key down " + std::to_string(scan) + "\nat " + std::to_string(ms + 100) +
         " key up " + std::to_string(scan) + "\n";
}

// gamelog.txt holds the battle's begin and, after it, its end.
void ExpectBattleBegunAndEnded(const DemoCopy& data) {
  const std::string log = ReadText(data.Path("gamelog.txt"));
  const size_t begin = log.find("slg begin: 1 \n");
  ASSERT_NE(begin, std::string::npos) << log;
  EXPECT_NE(log.find("slg End: 1 \n", begin), std::string::npos) << log;
}

TEST(BattleEndToEnd, ALostBattleLeadsToTheMainMenu) {
  constexpr int kKeyE = 0x12;
  DemoCopy data;
  // The opening dialogue closed by a press; then every player phase ends at once (E): the
  // enemies walk up and strike until the leader falls.
  std::string script = WalkToTheBattleSpot(data) + Hold(14000, 400, 500) + "at 14500 mouse move 300 300\n";
  for (uint64_t t = 17000; t <= 44000; t += 3000) script += KeyHold(t, kKeyE);
  const uint64_t lost = 52000, menu = 58000;
  script += ShotAt(lost, "battle_lost.bmp") + Hold(54000, 400, 300) + ShotAt(menu, "battle_lost_menu.bmp") +
            ClickAt(menu + 1000, kExitButton);
  const ProgramRun run = RunHeadless(data, script, false, 70000);
  EXPECT_EQ(run.exitCode, 18) << run.stderrText;
  ExpectBattleBegunAndEnded(data);
  // Looked at: the painted battle map turned grey under "战斗失败", the leader gone, the mage, the
  // villager and both enemies left near the party's place; then the main menu (new game, load, about,
  // exit).
  ExpectFrameAt(run, lost, 0xa31dcf8cc72565cc, "battle_lost.bmp");
  ExpectFrameAt(run, menu, 0x887bdf99ef328bd4, "battle_lost_menu.bmp");
}

// The focus lost just before the battle begins and given back while it runs (the headless back
// end's focus events): the battle library's procedure took the activation, and the program, when
// it has the window again, takes the window's own state, so the frames after the battle (the
// main menu after the lost battle) are presented, as in the run without the focus change.
TEST(BattleEndToEnd, AFocusLostBeforeTheBattleAndGivenBackInItKeepsTheScreenAfterIt) {
  constexpr int kKeyE = 0x12;
  DemoCopy data;
  std::string script = WalkToTheBattleSpot(data) + "at " + std::to_string(kTown + 100) + " activate 0\n" +
                       "at 16000 activate 1\n" + Hold(14000, 400, 500) + "at 14500 mouse move 300 300\n";
  for (uint64_t t = 17000; t <= 44000; t += 3000) script += KeyHold(t, kKeyE);
  const uint64_t menu = 58000;
  script += Hold(54000, 400, 300) + ShotAt(menu, "battle_focus_menu.bmp") + ClickAt(menu + 1000, kExitButton);
  const ProgramRun run = RunHeadless(data, script, false, 70000);
  EXPECT_EQ(run.exitCode, 18) << run.stderrText;
  ExpectBattleBegunAndEnded(data);
  // No frame while the focus was away (before the battle's library took the window).
  const LoggedFrame* away = run.FirstFrameFrom(kTown + 200);
  ASSERT_NE(away, nullptr);
  EXPECT_GT(away->time, kTown + 1000);
  // The main menu, as after the lost battle without the focus change (its hash pinned there).
  const LoggedFrame* after = run.FirstFrameFrom(menu);
  ASSERT_NE(after, nullptr);
  EXPECT_LT(after->time, menu + 100);
  ExpectFrameAt(run, menu, 0x887bdf99ef328bd4ull, "battle_focus_menu.bmp");
}

// The battle won by the player. The cells of the battle map's view: (x, y) on an even row at
// screen (64 x + 32, 16 y - 40), on an odd row at (64 x, 16 y - 40). Round 1: the leader (3, 32),
// selected by itself, walks by a click to (4, 29) beside the bandit on (4, 28), attacks (A) and
// kills him (10 damage of his 8 HP): the money and the item of the loot. The mage, selected next,
// waits while the system bar (a right press on the map) shows the party's status, the settings'
// sliders and the win and lose conditions; its first command ends the turn. The villager walks, the
// fox walks up to (6, 31) and strikes the villager. Round 2: a click selects the mage (5, 33), she
// walks to (5, 32), attacks the fox and kills her: no enemy is left, "战斗胜利" is dismissed by a
// press and the town goes on; the villager's talk box, then the RPG menu's item page.
TEST(BattleEndToEnd, AWonBattleAndTheTownGoesOn) {
  constexpr int kKeyA = 0x1E;
  constexpr Button kSystemEndTurn{400, 200}, kSystemWinLose{400, 240}, kSystemStatus{400, 320},
      kSystemSettings{400, 360};
  constexpr Button kVillager{360, 205}, kQuestionRow{300, 440}, kItemTab{160, 30};
  DemoCopy data;
  std::string script = WalkToTheBattleSpot(data) + Hold(14000, 400, 500) + "at 14500 mouse move 300 300\n";
  // Round 1: walk, attack, kill.
  script += Hold(17000, 256, 424) + KeyHold(19500, kKeyA) + Hold(20400, 288, 408);
  // The system bar's status, settings and win and lose bars, each backed out of by a right press,
  // then its end of the turn.
  script += RightHold(28500, 600, 100) + Hold(29500, kSystemStatus.x, kSystemStatus.y) + RightHold(31000, 600, 100) +
            Hold(32000, kSystemSettings.x, kSystemSettings.y) + RightHold(33500, 600, 100) +
            Hold(34500, kSystemWinLose.x, kSystemWinLose.y) + RightHold(36000, 600, 100) +
            Hold(37000, kSystemEndTurn.x, kSystemEndTurn.y);
  // Round 2: the mage selected by a click, walked, attacking the fox.
  script += Hold(45000, 320, 488) + Hold(46000, 352, 472) + KeyHold(48000, kKeyA) + Hold(48900, 384, 456);
  // "战斗胜利" dismissed; the town, the villager's talk, the RPG menu's item page.
  const uint64_t town = 64000, talk = 67500, reply = 69000, items = 72000, menu = 73000, title = 74500;
  script += Hold(62000, 400, 300) + PressAt(town + 500, kVillager) + ClickAt(talk, kQuestionRow) +
            ClickAt(reply, kTalkBox) + EscapeAt(reply + 1000) + ClickAt(reply + 1500, kItemTab) + "at " +
            std::to_string(items - 500) + " mouse move 300 120\n" + ClickAt(menu, kSettingsTab) +
            ClickAt(menu + 500, kSettingsExitButton) + ClickAt(title, kExitButton);
  struct Moment {
    uint64_t ms;
    const char* name;
  };
  const Moment moments[] = {
      {15500, "battle_win_player_banner.bmp"}, {16500, "battle_win_selected.bmp"},
      {17600, "battle_win_walking.bmp"},       {19200, "battle_win_command_menu.bmp"},
      {24000, "battle_win_kill_money.bmp"},    {26000, "battle_win_kill_item.bmp"},
      {28700, "battle_win_system_bar.bmp"},    {30000, "battle_win_status.bmp"},
      {33000, "battle_win_settings.bmp"},      {35500, "battle_win_winlose.bmp"},
      {40500, "battle_win_enemy_walks.bmp"},   {41500, "battle_win_enemy_strikes.bmp"},
      {42500, "battle_win_enemy_struck.bmp"},  {43500, "battle_win_round2.bmp"},
      {49500, "battle_win_attack.bmp"},        {50000, "battle_win_hit.bmp"},
      {52000, "battle_win_kill2.bmp"},         {57000, "battle_win_won.bmp"},
      {town, "battle_win_town.bmp"},           {talk - 200, "battle_win_talk.bmp"},
      {items, "battle_win_items.bmp"},
  };
  for (const Moment& m : moments) script += ShotAt(m.ms, m.name);
  const ProgramRun run = RunHeadless(data, script, false, 90000);
  EXPECT_EQ(run.exitCode, 18) << run.stderrText;
  ExpectBattleBegunAndEnded(data);
  // Looked at, on the painted pass (grass and scree, the road up through the ridge's rocks, the
  // people outlined with faces and weapons): "我方回合" on a blue stone plate centred
  // on the screen; the leader's move range; the leader on his way, the path's cells lit; his
  // command menu of bevelled slate buttons with their captions; the bandit
  // gone, "得到金钱 6", then "得到 铁片 1个" in their dark boxes; the system bar's panel and buttons; the
  // leader's status in brown on its light parchment panel with his sword's picture; the settings bar's three sliders;
  // the win and lose conditions "胜利条件: 击败全部敌人 失败条件: 主角被击倒" in brown on the bar's
  // light parchment; the fox walking up, her path lit; the
  // fox's cast at the villager, its area lit; the villager struck (white); the "ROUND" and "2"
  // plates; the mage striking the fox; "HP-8" floating over the fox in the demo's digits; the fox
  // gone; "战斗胜利"; the town, the leader on the battle spot; the villager's talk box; the item
  // page with 铁片X2 and 草药X1, the iron piece's picture a grey lump with glints on its tile.
  const uint64_t pinned[] = {0x4d2e1b5cd2501afa, 0xd39a75e108d747a7, 0xd09d26ac63a34121, 0xd64fdb51e5ec052a,
                             0xd8f91aa1939ca7be, 0x3db1bca91bdf38e3, 0x3988e0cc5373abc1, 0x210ba4360e5e6e7f,
                             0xf3505bc3130d7c7e, 0x22360a169bdfc58c, 0x30e9a83a05b53b4a, 0x6eb61be9744ddc7e,
                             0xf17baaf92a410c85, 0x4f59fcc59cb2cf5d, 0xd874fc1ab4e2e838, 0xb0c6bfc809a2f311,
                             0xedc8065d37d52861, 0xc69edf969eb6c7fe, 0x8b1c4ead837e979c, 0x2cad2d039633c8f3,
                             0x977a6a431dbe0163};
  static_assert(std::size(pinned) == std::size(moments));
  for (size_t i = 0; i < std::size(moments); ++i) ExpectFrameAt(run, moments[i].ms, pinned[i], moments[i].name);
  // The win and lose conditions and the leader's status read: their text, in the text areas' RGB
  // (128, 77, 22) as the screen's 565 pixels show it, stands out from the panel under it by a
  // contrast ratio of at least 3:1, the least large text is given. The win/lose bar, 264 x 346,
  // centred on the screen: its text area from (30, 70), the four lines 30 pixels apart. The status
  // bar, 678 x 510, centred: its text area from (30, 35), 150 x 300.
  struct Panel {
    const char* shot;
    ShotRect text;
  };
  const Panel panels[] = {
      {"battle_win_winlose.bmp", {268 + 30, 127 + 70, 268 + 230, 127 + 70 + 4 * 30 - 1}},
      {"battle_win_status.bmp", {61 + 30, 45 + 35, 61 + 30 + 149, 45 + 35 + 299}},
  };
  for (const Panel& panel : panels) {
    const std::vector<uint32_t> shot = ReadShotPixels(Shot(panel.shot));
    ASSERT_FALSE(shot.empty()) << panel.shot;
    const InkOnPanel text = InkContrast(shot, 0x844D10, panel.text);
    EXPECT_GT(text.inked, 200) << panel.shot;
    EXPECT_GE(text.contrast, 3.0) << panel.shot;
  }
}

// A scenario list that is missing or holds no scene: the scene loader's assertion box (its
// expression, source and line, and the note naming the list), then the waiting box of "Enter SLG
// Error!", on which the game stands (no frame) until the key; then the town goes on.
TEST(BattleEndToEnd, WithoutTheScenarioListTheTownGoesOn) {
  struct Case {
    const char* what;
    bool remove;
    const char* box;
  };
  const Case cases[] = {
      {"missing", true,
       "[box] ASSERT FAILED: Assert(false);\nFile program\\SLGMapLoader, line 120.  slgmaploader function "
       "preLoadScenes() error : openRead FILE_SLGGAME error\n"},
      {"empty", false,
       "[box] ASSERT FAILED: Assert(this->sceneCount>0);\nFile program\\SLGMapLoader, line 149.  preLoadScenes "
       "error : sceneCount < 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DemoCopy data;
    DebugLogOn(data);
    if (c.remove) {
      fs::remove(data.Path("inf/slg/gb/slggame.dat"));
    } else {
      data.Write("inf/slg/gb/slggame.dat", "");
    }
    const uint64_t key = kTown + 3500, menu = key + 3000, title = menu + 1500;
    const std::string script = WalkToTheBattleSpot(data) + "at " + std::to_string(key) + " key press 0x1C\n" +
                               SettingsAt(menu - 1000, kSettingsExitButton) + ClickAt(title, kExitButton);
    const ProgramRun run = RunHeadless(data, script);
    EXPECT_EQ(run.exitCode, 18) << run.stderrText;
    EXPECT_NE(run.stderrText.find(c.box), std::string::npos) << run.stderrText;
    const LoggedFrame* after = run.FirstFrameFrom(key);
    ASSERT_NE(after, nullptr);
    ASSERT_GT(after - run.frames.data(), 0);
    EXPECT_LE((after - 1)->time + 500, key) << "frames while the box waited";
    const std::string log = ReadText(data.Path("gamelog.txt"));
    EXPECT_NE(log.find("slg begin: 1 \n"), std::string::npos) << log;
    EXPECT_NE(log.find("preLoadScenes() error in slg.\n"), std::string::npos) << log;
    EXPECT_NE(ReadText(data.Path("DebugOutput.txt")).find("Enter SLG Error!"), std::string::npos);
  }
}

TEST(BattleEndToEnd, TheRpgMenuSaveWritesTheBattleSaveAndTheTitleLoadsIt) {
  DemoCopy data;
  DebugLogOn(data);
  const uint64_t saving = kTown + 2000, title = saving + 3000, load = title + 500, loaded = load + 1500,
                 back = loaded + 2500;
  const std::string script =
      ClickAt(kTitleMs, kNewGameButton) + ClickAt(kTitleMs + 3000, kTalkBox) + SettingsAt(kTown, kMenuSave) +
      ClickAt(saving, kSlotRow0) + SettingsAt(saving + 500, kSettingsExitButton) + ClickAt(title, kLoadGame) +
      ClickAt(load, kSlotRow0) + SettingsAt(loaded, kSettingsExitButton) + ClickAt(back, kExitButton);
  const ProgramRun run = RunHeadless(data, script);
  EXPECT_EQ(run.exitCode, 18) << run.stderrText;
  ASSERT_TRUE(fs::exists(data.Path("save/rpg_save_0.dat")));
  ASSERT_TRUE(fs::exists(data.Path("save/slg00.sav")));
  const std::string bytes = ReadText(data.Path("save/slg00.sav"));
  save_writers::BattleSave save;
  ASSERT_TRUE(save_writers::ReadBattleSave(std::vector<uint8_t>(bytes.begin(), bytes.end()), &save));
  // A new game's party: settings 120, 80, 80, the small map shown, no money, the seven members.
  EXPECT_EQ(save.version, 0x1234u);
  EXPECT_EQ(save.pace, 120);
  EXPECT_EQ(save.music, 80);
  EXPECT_EQ(save.sound, 80);
  EXPECT_EQ(save.money, 0);
  ASSERT_EQ(save.members.size(), 7u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(save.members[static_cast<size_t>(i)].alias, "npc00" + std::to_string(i));
  const std::string debug = ReadText(data.Path("DebugOutput.txt"));
  EXPECT_FALSE(debug.empty());
  EXPECT_EQ(debug.find("slg save false!"), std::string::npos) << debug;
  EXPECT_EQ(debug.find("slg load false!"), std::string::npos) << debug;
  EXPECT_EQ(ReadText(data.Path("gamelog.txt")).find("LoadGame Error"), std::string::npos);
}

// A fresh program loads the battle party of a save changed since it was written: the money, the
// leader's HP and a member's EXP come back from slot 0, and a save into slot 1 holds them byte for
// byte as slot 0 held them.
TEST(BattleEndToEnd, AFreshProgramLoadsTheBattlePartyOfASaveChangedAfterItWasWritten) {
  DemoCopy data;
  const uint64_t saving = kTown + 2000, title = saving + 3000;
  const ProgramRun first =
      RunHeadless(data, ClickAt(kTitleMs, kNewGameButton) + ClickAt(kTitleMs + 3000, kTalkBox) +
                            SettingsAt(kTown, kMenuSave) + ClickAt(saving, kSlotRow0) +
                            SettingsAt(saving + 500, kSettingsExitButton) + ClickAt(title, kExitButton));
  ASSERT_EQ(first.exitCode, 18) << first.stderrText;
  const std::string written = ReadText(data.Path("save/slg00.sav"));
  save_writers::BattleSave save;
  ASSERT_TRUE(save_writers::ReadBattleSave(std::vector<uint8_t>(written.begin(), written.end()), &save));
  ASSERT_EQ(save.members.size(), 7u);
  ASSERT_EQ(save.money, 0);
  // The party changed on disk: money, the leader's HP (below its MaxHP), the third member's EXP.
  save.money = 4321;
  save.members[0].values[1] = save.members[0].values[3] - 7;
  save.members[2].values[8] += 55;
  const save_writers::BattleSaveFile changed = save_writers::WriteBattleSave(save);
  data.Write("save/slg00.sav", std::string(changed.bytes.begin(), changed.bytes.end()));
  // The slot's text save names the battle save it was written with; it is changed with it, as a
  // slot whose two files were changed together.
  data.Write("save/rpg_save_0.dat", Restamped(ReadText(data.Path("save/rpg_save_0.dat")), changed.bytes));

  constexpr Button kSlotRow1{400, 255};
  const uint64_t load = kTitleMs + 500, loaded = load + 1500, again = loaded + 1500, back = again + 2500;
  const ProgramRun second = RunHeadless(
      data, ClickAt(kTitleMs, kLoadGame) + ClickAt(load, kSlotRow0) + SettingsAt(loaded, kMenuSave) +
                ClickAt(again, kSlotRow1) + SettingsAt(again + 500, kSettingsExitButton) + ClickAt(back, kExitButton));
  ASSERT_EQ(second.exitCode, 18) << second.stderrText;
  ASSERT_TRUE(fs::exists(data.Path("save/slg01.sav")));
  const std::string resaved = ReadText(data.Path("save/slg01.sav"));
  save_writers::BattleSave reloaded;
  ASSERT_TRUE(save_writers::ReadBattleSave(std::vector<uint8_t>(resaved.begin(), resaved.end()), &reloaded));
  EXPECT_EQ(reloaded.money, 4321);
  ASSERT_EQ(reloaded.members.size(), 7u);
  EXPECT_EQ(reloaded.members[0].values[1], save.members[0].values[1]);
  EXPECT_EQ(reloaded.members[2].values[8], save.members[2].values[8]);
  EXPECT_TRUE(std::vector<uint8_t>(resaved.begin(), resaved.end()) == changed.bytes) << "slot 1 differs from slot 0";
  // The slot loaded is left as it was.
  EXPECT_TRUE(ReadText(data.Path("save/slg00.sav")) == std::string(changed.bytes.begin(), changed.bytes.end()))
      << "slot 0 was changed";
}

}  // namespace
}  // namespace game_test
