// The card battle in the demo town: a new game, the walk to the grass cell in the north-east
// whose script joins members 0 and 1, gives two medicines, a tool, two spells and twelve cards of
// attribute 3 (a talk box for each, closed by a click) and starts a battle against encounter group
// 0; the party is sent one cell south, onto the grass it steps back to when the battle is over. The generator is seeded
// from the media clock when the battle library takes the display, and the headless clock makes that seed and so the
// draws repeatable: the group gives row 5 of the enemy table (天真饭团, 137 HP), stronger than the level-1 leader (55
// HP), whose strongest card (attack 7, defence 3) would win the first blow but fall to the counter. So the first round
// plays the list's second card (attack 5, defence 7), the leader comes out of the exchange with 7 HP, and the second
// round's first card (attack 7, defence 3) wins; the victory panel and the two level-up panels are closed by clicks and
// the leader is on the town map; a second step onto the grass cell finds the chest empty (no gift and no battle again).
// The run of the program gorsin pins frames (after their BMP shots beside the build were looked at); the same run in a
// child of this test records the card party's block, which must hold what the tables give for the
// enemy drawn. A second run looks at the spell list, the take-over's panels and the second round's
// card slide on the way; a third loses bare-handed, is told so on the grass it steps back onto,
// and meets the enemy again with the party healed (and flees from it).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "cardbattle/battle_state.h"
#include "cardbattle/card_lists.h"
#include "cardbattle/card_party.h"
#include "cardbattle/card_tables.h"
#include "cardbattle/gains.h"
#include "game/game_state.h"
#include "game/rpg_npc.h"
#include "game_world.h"
#include "program_run.h"
#include "tools/card_assets/card_assets.h"
#include "tools/image/agf_writer.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

constexpr Button kGrassCell{708, 82};   // the event cell (88, 20)
constexpr Button kCardsIcon{135, 473};  // command icon 0 once the icons slid in
constexpr Button kCardList3{345, 60};   // the list of attribute 3 among the twelve
constexpr Button kFirstCard{290, 70};   // the picker's first row
constexpr Button kSecondCard{290, 91};  // its second row
constexpr Button kPanelSpot{700, 20};   // anywhere: closes the victory panel and a level-up panel
constexpr Button kFreehand{600, 315};   // the card lists' bare-hands button
constexpr uint64_t kTown = kTitleMs + 5000, kGains = kTown + 4000, kBattle = kGains + 4000;
// The second round's command (the icons have slid in again) and the panels of the victory.
constexpr uint64_t kSecondRound = kBattle + 7000, kVictory = kBattle + 12000;

// The walk into the battle; `detour` (input lines from kBattle on) comes before the two rounds,
// which then start `delay` ms later.
std::string FightScript(const std::string& shots = "", const std::string& detour = "", uint64_t delay = 0) {
  std::string s =
      ClickAt(kTitleMs, kNewGameButton) + ClickAt(kTitleMs + 3000, kTalkBox) + PressAt(kTown + 200, kGrassCell);
  for (int k = 0; k < 4; ++k) s += ClickAt(kGains + 1000 * k, kTalkBox);
  const uint64_t t = kBattle + 700 + delay, second = kSecondRound + delay, victory = kVictory + delay;
  s += detour + PressAt(t, kCardsIcon) + PressAt(t + 400, kCardList3) + PressAt(t + 800, kSecondCard);
  s += PressAt(second, kCardsIcon) + PressAt(second + 400, kCardList3) + PressAt(second + 800, kFirstCard);
  for (int k = 0; k < 3; ++k) s += PressAt(victory + 1000 * k, kPanelSpot);
  const uint64_t menu = kBattle + 20000 + delay;
  return s + shots + EscapeAt(menu) + ClickAt(menu + 500, kSettingsTab) + ClickAt(menu + 1000, kSettingsExitButton) +
         ClickAt(menu + 2500, kExitButton);
}

std::string MoveAt(uint64_t ms, Button b) {
  return "at " + std::to_string(ms) + " mouse move " + std::to_string(b.x) + " " + std::to_string(b.y) + "\n";
}
std::string RightClickAt(uint64_t ms, Button b) {
  return MoveAt(ms, b) + "at " + std::to_string(ms + 20) + " mouse right down " + std::to_string(b.x) + " " +
         std::to_string(b.y) + "\nat " + std::to_string(ms + 120) + " mouse right up " + std::to_string(b.x) + " " +
         std::to_string(b.y) + "\n";
}

int32_t CardsHeld(const CardParty& p) {
  int32_t n = 0;
  for (const auto& list : p.cards) {
    for (const CardRecord& c : list) n += fnCardSlotUsed(c) ? 1 : 0;
  }
  return n;
}
int32_t StoreHeld(CardParty& p, Store s) {
  int32_t n = 0;
  for (int32_t i = 0; i < kStoreSlots; ++i) n += fnStoreUsed(p, s, i) != 0 ? 1 : 0;
  return n;
}

// The child's record of the block, the enemy and the leader when the run ends.
void RecordBlock(std::vector<std::string>& lines) {
  CardParty& p = sCardParty;
  std::ostringstream s;
  s << "block money=" << p.nCardMoney << " exp=" << p.growth[0].experience << "," << p.growth[1].experience << ","
    << p.growth[2].experience << " level=" << p.member[0].level << "," << p.member[1].level << " cards=" << CardsHeld(p)
    << " medicine=" << StoreHeld(p, Store::kMedicine) << " tools=" << StoreHeld(p, Store::kTool)
    << " spells=" << StoreHeld(p, Store::kSpell) << " present=" << p.bPresent[0] << p.bPresent[1] << p.bPresent[2]
    << " lost=" << sGameConfig.nBattleLost;
  lines.push_back(s.str());
  lines.push_back("enemy hp=" + std::to_string(sCardBattle.enemy.HP) +
                  " maxhp=" + std::to_string(sCardBattle.enemy.maxHP));
}

TEST(CardDemoEndToEnd, WalkInFightAndBackOnTheMap) {
  DemoCopy data;
  const uint64_t gains = kGains + 500, picker = kBattle + 1400, chain = kBattle + 4500, won = kVictory - 500,
                 back = kVictory + 3000, empty = kVictory + 5500;
  const ProgramRun run =
      RunHeadless(data, FightScript(ShotAt(gains, "card_gains.bmp") + ShotAt(picker, "card_picker.bmp") +
                                    ShotAt(chain, "card_chain.bmp") + ShotAt(won, "card_won.bmp") +
                                    ShotAt(back, "card_back.bmp") + PressAt(back + 500, kGrassCell) +
                                    ShotAt(empty, "card_empty.bmp") + ClickAt(empty + 500, kTalkBox)));
  EXPECT_EQ(run.exitCode, 18) << run.stderrText;
  EXPECT_EQ(run.stderrText.find("[box]"), std::string::npos) << run.stderrText;
  for (const char* name :
       {"card_gains.bmp", "card_picker.bmp", "card_chain.bmp", "card_won.bmp", "card_back.bmp", "card_empty.bmp"}) {
    EXPECT_TRUE(fs::exists(Shot(name))) << name;
  }
  // The second gain's talk box ("A tool.") in its brass frame over the painted town; on the painted field (sky, green
  // mountains parting where the road climbs to them, the rice ball of an enemy standing right, the
  // carved wooden frame round it) the first
  // round's moment, its three lamps filling (one lit), under the log of both cards played in the
  // dark log box (the leader's attack 5, defence 7); the victory panel (one and two cards of
  // attribute 1, 35 experience, 175 money) over the log of the winning blow (108) and the dropped
  // tool, the leader's portrait at 7 of 55; the town again, the party stepped back onto the grass
  // south of the chest's cell; the chest's cell again: the talk box "草丛里只剩下打开过的空箱子。";
  // the demo's golden arrow cursor in each.
  const uint64_t hashes[5] = {HashFrom(run, gains), HashFrom(run, chain), HashFrom(run, won), HashFrom(run, back),
                              HashFrom(run, empty)};
  const uint64_t pinned[5] = {0xb6fa52d7d6cad20f, 0x0fa0a1a94052e4a9, 0x75e03407be431e86, 0x2f0c1eb47370964e,
                              0x2d8cd20d92fcc154};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(hashes[i], pinned[i]) << i << " 0x" << std::hex << hashes[i];
  // The card picker over the darkened field: the list of attribute 3 in two columns sunk into its
  // slate panel, the plates of the page turns (↑ 上一页, 下一页 ↓) and of the four sorting places
  // (攻↓ 攻↑ 防↓ 防↑) round them, the card of the list with its two related attributes on the left.
  const uint64_t pickerHash = HashFrom(run, picker);
  EXPECT_EQ(pickerHash, 0x75175849fc36b78cu) << " 0x" << std::hex << pickerHash;
}

// The same battle with a look at the spell list (its one spell hovered: the description line), the
// take-over's party panels (sliding in, then in place) and the inventory (the tool hovered, then
// the first medicine: one description line) first, each left by a right click; the rounds follow
// 5 s later, and the second round's card slide is looked at too.
TEST(CardDemoEndToEnd, TheBattleScreensAsAPlayerMeetsThem) {
  DemoCopy data;
  constexpr Button kSpellIcon{215, 473}, kTakeOverIcon{455, 473}, kItemIcon{375, 473}, kSpellRow0{312, 90};
  constexpr Button kToolRow0{529, 90}, kMedicineRow0{328, 90}, kAside{700, 200};
  const uint64_t b = kBattle, delay = 5000;
  const std::string detour =
      PressAt(b + 700, kSpellIcon) + MoveAt(b + 1000, kSpellRow0) + RightClickAt(b + 1500, kAside) +
      PressAt(b + 2200, kTakeOverIcon) + RightClickAt(b + 2900, kAside) + PressAt(b + 3600, kItemIcon) +
      MoveAt(b + 4000, kToolRow0) + MoveAt(b + 4300, kMedicineRow0) + RightClickAt(b + 4900, kAside);
  const uint64_t spell = b + 1300, sliding = b + 2380, panels = b + 2800, items = b + 4600;
  const uint64_t slide = kSecondRound + delay + 1100;
  const ProgramRun run =
      RunHeadless(data, FightScript(ShotAt(spell, "card_spell.bmp") + ShotAt(sliding, "card_sliding.bmp") +
                                        ShotAt(panels, "card_panels.bmp") + ShotAt(items, "card_items.bmp") +
                                        ShotAt(slide, "card_slide.bmp"),
                                    detour, delay));
  EXPECT_EQ(run.exitCode, 18) << run.stderrText;
  EXPECT_EQ(run.stderrText.find("[box]"), std::string::npos) << run.stderrText;
  const uint64_t hashes[5] = {HashFrom(run, spell), HashFrom(run, sliding), HashFrom(run, panels), HashFrom(run, items),
                              HashFrom(run, slide)};
  // Over the painted field: the first of the two spells hovered (【咒文】( 0/ 2)), its name on its
  // highlight under the dark selection bar, its description in full-width digits on a line of its
  // own right of the status corner, the six painted command icons below; the take-over's two blue slate panels sliding
  // in and then in place with their numbers; the inventory's slate with the two portraits and the medicine's line
  // alone; the second round's cards (parchment with their gems) sliding in under a log of four
  // clean lines, the leader at 7 of 55; the demo's golden arrow cursor in each.
  const uint64_t pinned[5] = {0xfd6a78324fdc6d9c, 0x6fadf3428965444c, 0x3238e539f6f87f92, 0xeeb1df49ed0d3165,
                              0x136feb1182329b4e};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(hashes[i], pinned[i]) << i << " 0x" << std::hex << hashes[i];
}

// A battle lost bare-handed (four rounds; the defeat screen ends by itself after 10 s): the party
// steps back onto the grass south of the chest, whose talk box tells the loss; closed, a step onto
// the chest's cell meets the enemy again ("草丛里的妖怪又跳了出来！", no gifts this time), and the
// member who fell last fights it healed, at 55 of 55; the escape icon ends it (at full HP the
// flight always succeeds); Esc and the settings page end the run.
constexpr Button kEscapeIcon{535, 473};
constexpr uint64_t kTold = kBattle + 24000, kAgain = kTold + 1000, kNextBattle = kAgain + 5000,
                   kLostMenu = kNextBattle + 6000;

std::string LoseAndMeetAgainScript(const std::string& shots = "") {
  std::string s =
      ClickAt(kTitleMs, kNewGameButton) + ClickAt(kTitleMs + 3000, kTalkBox) + PressAt(kTown + 200, kGrassCell);
  for (int k = 0; k < 4; ++k) s += ClickAt(kGains + 1000 * k, kTalkBox);
  for (int r = 0; r < 4; ++r)
    s += PressAt(kBattle + 700 + 3000 * r, kCardsIcon) + PressAt(kBattle + 1100 + 3000 * r, kFreehand);
  s += ClickAt(kTold, kTalkBox) + PressAt(kAgain, kGrassCell) + ClickAt(kAgain + 3000, kTalkBox) +
       PressAt(kNextBattle + 700, kEscapeIcon);
  return s + shots + EscapeAt(kLostMenu) + ClickAt(kLostMenu + 500, kSettingsTab) +
         ClickAt(kLostMenu + 1000, kSettingsExitButton) + ClickAt(kLostMenu + 2500, kExitButton);
}

TEST(CardDemoEndToEnd, ALostBattleIsToldAndTheNextIsFoughtHealed) {
  DemoCopy data;
  const uint64_t cards = kBattle + 1000, lost = kBattle + 22000, told = kTold - 300, next = kNextBattle;
  const ProgramRun run =
      RunHeadless(data, LoseAndMeetAgainScript(ShotAt(cards, "card_bare_hands.bmp") + ShotAt(lost, "card_lost.bmp") +
                                               ShotAt(told, "card_lost_told.bmp") + ShotAt(next, "card_next.bmp") +
                                               ShotAt(next + 2500, "card_fled.bmp") +
                                               ShotAt(kLostMenu - 200, "card_fled_town.bmp")));
  EXPECT_EQ(run.exitCode, 18) << run.stderrText;
  EXPECT_EQ(run.stderrText.find("[box]"), std::string::npos) << run.stderrText;
  // On the painted field: the cards' lists with the grey bare-hands button labelled 空手; the
  // defeat panel with the enemy's taunt in its grid text, 琳's portrait at 0 of 55 under the log
  // of the fall; the town, the party on the grass south of the chest, the talk box "草丛里的妖怪把
  // 阿德和琳都打倒了……" and "歇了一会儿，大家的体力都恢复了。再走进草丛，就能再打一场。"; the next
  // battle's first command wait with the painted icons, 琳 at 55 of 55; the demo's golden arrow
  // cursor on each.
  const uint64_t hashes[4] = {HashFrom(run, cards), HashFrom(run, lost), HashFrom(run, told), HashFrom(run, next)};
  const uint64_t pinned[4] = {0xfab7fad8245547ef, 0xdafe04df9a767835, 0xeba8f335bf8fc46b, 0xe4075309157f3faf};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(hashes[i], pinned[i]) << i << " 0x" << std::hex << hashes[i];
  // The button carries its label: the caption's white strokes inside its place.
  const card_assets::Place hand = card_assets::FreehandPlace();
  const ShotRect button{hand.x, hand.y, hand.x + hand.w - 1, hand.y + hand.h - 1};
  const std::vector<uint32_t> shot = ReadShotPixels(Shot("card_bare_hands.bmp"));
  ASSERT_FALSE(shot.empty());
  int white = 0;
  for (int y = button.y0; y <= button.y1; ++y) {
    for (int x = button.x0; x <= button.x1; ++x)
      white += shot[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)] == 0xFFFFFF;
  }
  EXPECT_GT(white, 40) << "no label on the bare-hands button";
}

// The demo's command icons CMT\ICON.AGG taken apart into its images (by its size table) and
// written again by the AGG writer, so that its fields can be damaged by name.
image_writers::WrittenFile DemoIconGroup(const DemoCopy& data) {
  std::ifstream in(data.Path("CMT/ICON.AGG"), std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16 |
                                 bytes.at(at + 3) << 24);
  };
  std::vector<std::vector<uint8_t>> images;
  size_t at = 12 + 4 * static_cast<size_t>(u32(8));
  for (uint32_t i = 0; i < u32(8); ++i) {
    const size_t size = u32(12 + 4 * i);
    images.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
  }
  return image_writers::WriteAgg(images);
}

// A damaged command icon group: the battle of the grass cell is refused with the box
// "File Can't Open!" (the file's name as its caption) instead of standing on the screen with
// no command to give, and the town goes on: the RPG menu opens over it and the program ends from
// the title. Undamaged, the group written again is the demo's file byte for byte.
TEST(CardDemoEndToEnd, ADamagedCommandIconGroupRefusesTheBattle) {
  struct Variant {
    const char* what;
    std::function<void(image_writers::WrittenFile&)> damage;
  };
  const Variant variants[] = {
      {"count 0", [](image_writers::WrittenFile& f) { f.Set("count", 0); }},
      {"cut by one byte", [](image_writers::WrittenFile& f) { f.Truncate(f.bytes.size() - 1); }},
      {"first size 0", [](image_writers::WrittenFile& f) { f.Set("size[0]", 0); }},
      {"first size -1", [](image_writers::WrittenFile& f) { f.Set("size[0]", 0xFFFFFFFFu); }},
      {"five icons", [](image_writers::WrittenFile& f) { f.Set("count", 5); }},
      {"an icon that does not open", [](image_writers::WrittenFile& f) { f.Fill("image[3]", 0); }},
  };
  const uint64_t after = kBattle + 2000, menu = kBattle + 3000;
  constexpr uint64_t kRefusedTown = 0x4bcf0be650974183;
  const std::string script =
      ClickAt(kTitleMs, kNewGameButton) + ClickAt(kTitleMs + 3000, kTalkBox) + PressAt(kTown + 200, kGrassCell) +
      ClickAt(kGains, kTalkBox) + ClickAt(kGains + 1000, kTalkBox) + ClickAt(kGains + 2000, kTalkBox) +
      ClickAt(kGains + 3000, kTalkBox) + ShotAt(after, "card_refused.bmp") + EscapeAt(menu) +
      ClickAt(menu + 500, kSettingsTab) + ClickAt(menu + 1000, kSettingsExitButton) + ClickAt(menu + 2500, kExitButton);
  {
    DemoCopy data;
    std::ifstream in(data.Path("CMT/ICON.AGG"), std::ios::binary);
    const std::vector<uint8_t> demo{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(DemoIconGroup(data).bytes, demo);
  }
  for (const Variant& v : variants) {
    DemoCopy data;
    image_writers::WrittenFile icons = DemoIconGroup(data);
    v.damage(icons);
    data.Write("CMT/ICON.AGG", std::string(icons.bytes.begin(), icons.bytes.end()));
    const ProgramRun run = RunHeadless(data, script, false, 60000);
    EXPECT_EQ(run.exitCode, 18) << v.what << "\n" << run.stderrText;
    EXPECT_NE(run.stderrText.find("[box] CMT\\ICON.AGG: File Can't Open!"), std::string::npos) << v.what << "\n"
                                                                                               << run.stderrText;
    // Looked at: the painted town again, the leader (red shirt) stepped back onto the grass south of
    // the chest's cell in the north-east, the demo's golden arrow cursor where the last talk box
    // was clicked.
    const uint64_t hash = HashFrom(run, after);
    EXPECT_EQ(hash, kRefusedTown) << v.what << " 0x" << std::hex << hash;
  }
}

class CardDemo : public GameWorld {};

// The members after a lost battle and the flight from the next: both up and healed (55 of 55),
// the loss mark cleared by the next battle.
TEST_F(CardDemo, ALostBattleLeavesThePartyHealed) {
  RecordAtEnd([](std::vector<std::string>& lines) {
    const CardParty& p = sCardParty;
    lines.push_back("members hp=" + std::to_string(p.member[0].HP) + "," + std::to_string(p.member[1].HP) +
                    " out=" + std::to_string(p.bKnockedOut[0]) + "," + std::to_string(p.bKnockedOut[1]) +
                    " lost=" + std::to_string(sGameConfig.nBattleLost));
  });
  ASSERT_EQ(Run(LoseAndMeetAgainScript()), 18);
  ASSERT_EQ(Entries("members").size(), 1u);
  EXPECT_EQ(Entries("members")[0], "members hp=55,55 out=0,0 lost=0");
}

TEST_F(CardDemo, TheBlockHoldsTheGains) {
  RecordAtEnd(RecordBlock);
  ASSERT_EQ(Run(FightScript()), 18);
  // The enemy drawn is row 5 of the table (maxHP 137): 天真饭团, 3 cards, 175 money, 35 experience.
  const EnemyRecord& row = gEnemyTable[5];
  EXPECT_EQ(row.maxHP, 137);
  EXPECT_EQ(row.money, 175);
  EXPECT_EQ(row.experience, 35);
  EXPECT_EQ(row.dropCards, 3);
  ASSERT_EQ(Entries("enemy").size(), 1u);
  EXPECT_EQ(Entries("enemy")[0], "enemy hp=0 maxhp=" + std::to_string(row.maxHP));
  // The script's gains (two medicines, a tool, two spells, twelve cards) and the battle's: the tool
  // the enemy dropped under the second blow (its item pair 1, tool 36), the enemy's cards, no
  // item from the victory's draw, money, and experience for both members present, which reaches
  // level 2 (35) and not level 3 (80); the two cards played are spent.
  for (int32_t m = 0; m < 2; ++m) {
    EXPECT_EQ(fnLevelThreshold(m, 1), 35);
    EXPECT_EQ(fnLevelThreshold(m, 2), 80);
  }
  EXPECT_EQ(row.itemPair[1].category, 4);
  std::ostringstream want;
  want << "block money=" << row.money << " exp=" << row.experience << "," << row.experience
       << ",0 level=2,2 cards=" << 12 - 2 + row.dropCards << " medicine=2 tools=2 spells=2 present=110 lost=0";
  ASSERT_EQ(Entries("block").size(), 1u);
  EXPECT_EQ(Entries("block")[0], want.str());
  // Esc after the battle opened the RPG menu over the town map.
  EXPECT_EQ(Entries("snapshot macro=town/").size(), 1u);
}

}  // namespace
}  // namespace game_test
