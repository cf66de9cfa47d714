// The card battle in the demo town: a new game, the walk to the grass cell in the north-east
// whose script joins members 0 and 1, gives two medicines, a tool, a spell and twelve cards of
// attribute 3 (a talk box for each, closed by a click) and starts a battle against encounter group
// 0. The generator is seeded from the media clock when the battle library takes the display, and
// the headless clock makes that seed and so the draws repeatable: the group gives row 5 of the
// enemy table (天真饭团, 137 HP), stronger than the level-1 leader (55 HP), whose strongest card
// (attack 7, defence 3) would win the first blow but fall to the counter. So the first round plays
// the list's second card (attack 5, defence 7), the leader comes out of the exchange with 7 HP,
// and the second round's first card (attack 7, defence 3) wins; the victory panel and the two
// level-up panels are closed by clicks and the leader is on the town map. The run of the program
// gorsin pins frames (after their BMP shots beside the build were looked at); the same run in a
// child of this test records the card party's block, which must hold what the tables give for the
// enemy drawn.
#include <gtest/gtest.h>

#include <filesystem>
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

namespace game_test {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kTitleMs = 4000;
constexpr Button kTalkBox{400, 540};
constexpr Button kGrassCell{708, 82};      // the event cell (88, 20)
constexpr Button kCardsIcon{135, 473};  // command icon 0 once the icons slid in
constexpr Button kCardList3{345, 60};   // the list of attribute 3 among the twelve
constexpr Button kFirstCard{290, 70};   // the picker's first row
constexpr Button kSecondCard{290, 91};  // its second row
constexpr Button kPanelSpot{700, 20};   // anywhere: closes the victory panel and a level-up panel
constexpr uint64_t kTown = kTitleMs + 5000, kGains = kTown + 4000, kBattle = kGains + 4000;
// The second round's command (the icons have slid in again) and the panels of the victory.
constexpr uint64_t kSecondRound = kBattle + 7000, kVictory = kBattle + 12000;

std::string FightScript(const std::string& shots = "") {
  std::string s = ClickAt(kTitleMs, kNewGameButton) + ClickAt(kTitleMs + 3000, kTalkBox) + PressAt(kTown + 200, kGrassCell);
  for (int k = 0; k < 4; ++k) s += ClickAt(kGains + 1000 * k, kTalkBox);
  const uint64_t t = kBattle + 700;
  s += PressAt(t, kCardsIcon) + PressAt(t + 400, kCardList3) + PressAt(t + 800, kSecondCard);
  s += PressAt(kSecondRound, kCardsIcon) + PressAt(kSecondRound + 400, kCardList3) + PressAt(kSecondRound + 800, kFirstCard);
  for (int k = 0; k < 3; ++k) s += PressAt(kVictory + 1000 * k, kPanelSpot);
  const uint64_t menu = kBattle + 20000;
  return s + shots + EscapeAt(menu) + ClickAt(menu + 500, kSettingsTab) + ClickAt(menu + 1000, kSettingsExitButton) + ClickAt(menu + 2500, kExitButton);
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
    << p.growth[2].experience << " level=" << p.member[0].level << "," << p.member[1].level
    << " cards=" << CardsHeld(p) << " medicine=" << StoreHeld(p, Store::kMedicine)
    << " tools=" << StoreHeld(p, Store::kTool) << " spells=" << StoreHeld(p, Store::kSpell)
    << " present=" << p.bPresent[0] << p.bPresent[1] << p.bPresent[2] << " lost=" << sGameConfig.nBattleLost;
  lines.push_back(s.str());
  lines.push_back("enemy hp=" + std::to_string(sCardBattle.enemy.HP) + " maxhp=" + std::to_string(sCardBattle.enemy.maxHP));
}

TEST(CardDemoEndToEnd, WalkInFightAndBackOnTheMap) {
  DemoCopy data;
  const uint64_t gains = kGains + 500, chain = kBattle + 4500, won = kVictory - 500, back = kVictory + 3000;
  const ProgramRun run =
      RunHeadless(data, FightScript(ShotAt(gains, "card_gains.bmp") + ShotAt(chain, "card_chain.bmp") +
                                    ShotAt(won, "card_won.bmp") + ShotAt(back, "card_back.bmp")));
  EXPECT_EQ(run.exitCode, 18) << run.stderrText;
  EXPECT_EQ(run.stderrText.find("[box]"), std::string::npos) << run.stderrText;
  for (const char* name : {"card_gains.bmp", "card_chain.bmp", "card_won.bmp", "card_back.bmp"}) {
    EXPECT_TRUE(fs::exists(Shot(name))) << name;
  }
  // The second gain's talk box ("A tool.") over the town; the first round's moment, its three
  // cards filling, under the log of both cards played (the leader's attack 5, defence 7); the
  // victory panel (one and two cards of attribute 1, 35 experience, 175 money) over the log of
  // the winning blow (108) and the dropped tool, the leader at 7 of 55; the town again, the leader
  // on the grass cell.
  const uint64_t hashes[4] = {HashFrom(run, gains), HashFrom(run, chain), HashFrom(run, won), HashFrom(run, back)};
  const uint64_t pinned[4] = {0x140f79be20c7871b, 0x3373f2430c1190bf, 0x64ccafe53812d501, 0x4ccda146a0883bb0};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(hashes[i], pinned[i]) << i << " 0x" << std::hex << hashes[i];
}

class CardDemo : public GameWorld {};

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
  // The script's gains (two medicines, a tool, a spell, twelve cards) and the battle's: the tool
  // the enemy dropped under the second blow (its item pair 1, tool 36), the enemy's cards, no
  // item from the victory's draw, money, and experience for both members present, which reaches
  // level 2 (35) and not level 3 (80); the two cards played are spent.
  for (int32_t m = 0; m < 2; ++m) {
    EXPECT_EQ(fnLevelThreshold(m, 1), 35);
    EXPECT_EQ(fnLevelThreshold(m, 2), 80);
  }
  EXPECT_EQ(row.itemPair[1].category, 4);
  std::ostringstream want;
  want << "block money=" << row.money << " exp=" << row.experience << "," << row.experience << ",0 level=2,2 cards="
       << 12 - 2 + row.dropCards << " medicine=2 tools=2 spells=1 present=110 lost=0";
  ASSERT_EQ(Entries("block").size(), 1u);
  EXPECT_EQ(Entries("block")[0], want.str());
  // Esc after the battle opened the RPG menu over the town map.
  EXPECT_EQ(Entries("snapshot macro=town/").size(), 1u);
}

}  // namespace
}  // namespace game_test
