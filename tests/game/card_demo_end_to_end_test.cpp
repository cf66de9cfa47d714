// The card battle in the demo town: a new game, the walk to the grass cell in the north-east
// whose script joins members 0 and 1, gives two medicines, a tool, a spell and twelve cards (a
// talk box for each, closed by a click) and starts a battle against encounter group 0; the first
// round plays a card of attribute 3 and the rounds that follow end in a victory (the generator's
// fixed start makes the draws repeatable); after the victory panel the leader is on the town map. The run of the program gorsin
// pins frames (after their BMP shots beside the build were looked at); the same run in a child of
// this test records the card party's block, which must hold what the tables give for the enemy drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "cardbattle/battle_state.h"
#include "cardbattle/card_lists.h"
#include "cardbattle/card_party.h"
#include "cardbattle/card_tables.h"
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
constexpr Button kPanelSpot{700, 20};   // anywhere: closes the victory panel
constexpr uint64_t kTown = kTitleMs + 5000, kGains = kTown + 4000, kBattle = kGains + 4000;

std::string FightScript(const std::string& shots = "") {
  std::string s = ClickAt(kTitleMs, kNewGameButton) + ClickAt(kTitleMs + 3000, kTalkBox) + PressAt(kTown + 200, kGrassCell);
  for (int k = 0; k < 4; ++k) s += ClickAt(kGains + 1000 * k, kTalkBox);
  const uint64_t t = kBattle + 700;
  s += PressAt(t, kCardsIcon) + PressAt(t + 400, kCardList3) + PressAt(t + 800, kFirstCard);
  s += PressAt(kBattle + 8000, kPanelSpot);
  const uint64_t menu = kBattle + 14000;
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
  const uint64_t gains = kGains + 500, chain = kBattle + 4500, won = kBattle + 7500, back = kBattle + 9000;
  const ProgramRun run =
      RunHeadless(data, FightScript(ShotAt(gains, "card_gains.bmp") + ShotAt(chain, "card_chain.bmp") +
                                    ShotAt(won, "card_won.bmp") + ShotAt(back, "card_back.bmp")));
  EXPECT_EQ(run.exitCode, 18) << run.stderrText;
  EXPECT_EQ(run.stderrText.find("[box]"), std::string::npos) << run.stderrText;
  for (const char* name : {"card_gains.bmp", "card_chain.bmp", "card_won.bmp", "card_back.bmp"}) {
    EXPECT_TRUE(fs::exists(Shot(name))) << name;
  }
  // The second gain's talk box ("A tool.") over the town; the battle with the chain of cards
  // filling; the victory panel (two cards of each of two attributes, a medicine, 10 experience, 50 money);
  // the town again, the leader on the grass cell.
  const uint64_t hashes[4] = {HashFrom(run, gains), HashFrom(run, chain), HashFrom(run, won), HashFrom(run, back)};
  const uint64_t pinned[4] = {0x83c1ac6caf81b6b3, 0x1680d2fda821a35b, 0x3b679027dfd6c429, 0x5973c0bedab9f9ba};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(hashes[i], pinned[i]) << i << " 0x" << std::hex << hashes[i];
}

class CardDemo : public GameWorld {};

TEST_F(CardDemo, TheBlockHoldsTheGains) {
  RecordAtEnd(RecordBlock);
  ASSERT_EQ(Run(FightScript()), 18);
  // The enemy drawn is row 0 of the table (maxHP 50): 便便伞, 4 cards, 50 money, 10 experience.
  const EnemyRecord& row = gEnemyTable[0];
  ASSERT_EQ(Entries("enemy").size(), 1u);
  EXPECT_EQ(Entries("enemy")[0], "enemy hp=0 maxhp=" + std::to_string(row.maxHP));
  // The script's gains (two medicines, a tool, a spell, twelve cards) and the victory's: the
  // enemy's cards, one medicine from its item pairs, money and experience for both members
  // present (below 35, so level 1 still); the card played in the first round is spent.
  std::ostringstream want;
  want << "block money=" << row.money << " exp=" << row.experience << "," << row.experience << ",0 level=1,1 cards="
       << 12 - 1 + row.dropCards << " medicine=3";
  ASSERT_EQ(Entries("block").size(), 1u);
  const std::string block = Entries("block")[0];
  EXPECT_EQ(block.rfind(want.str(), 0), 0u) << block;
  EXPECT_NE(block.find(" spells=1 present=110 lost=0"), std::string::npos) << block;
  EXPECT_EQ(row.money, 50);
  EXPECT_EQ(row.experience, 10);
  // Esc after the battle opened the RPG menu over the town map.
  EXPECT_EQ(Entries("snapshot macro=town/").size(), 1u);
}

}  // namespace
}  // namespace game_test
