// The demo's card battle as a first-time player fights it: the party and the gifts of the chest in
// the town's grass (read from the demo's script, tools/maps/demo/town.mac, PROC 5), the enemy drawn
// from the script's encounter group, and players who play as the README tells: the card command,
// the first list that holds cards, a card shown in it, bare hands when no card is left, and for
// some the chest's spells first; no item, support or flight, and no tool in the moment. The rules
// run as they stand on the generator's own draws, seeded a few hundred ways.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cardbattle/battle_rules.h"
#include "cardbattle/battle_state.h"
#include "cardbattle/card_lists.h"
#include "cardbattle/card_party.h"
#include "cardbattle/card_tables.h"
#include "cardbattle/gains.h"
#include "game/game_state.h"
#include "platform/random.h"

namespace {

struct ChestScript {
  std::vector<int32_t> joins;               // card_join k
  std::vector<std::vector<int32_t>> gains;  // gain category, id, count
  int32_t group = -1;                       // card_battle N
};

std::vector<int32_t> Numbers(const std::string& operands) {
  std::vector<int32_t> n;
  std::stringstream in(operands);
  std::string part;
  while (std::getline(in, part, ',')) n.push_back(std::stoi(part));
  return n;
}

// The card_join, gain and card_battle lines of PROC 5, in order (the chest's gifts are given
// once, before the first battle).
ChestScript ReadChest() {
  std::ifstream in(std::string(GORSIN_DEMO_MAP_SOURCES) + "/town.mac");
  ChestScript s;
  std::string line;
  bool inProc = false;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find(';'));
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    line = line.substr(start);
    if (line.rfind("proc ", 0) == 0) {
      inProc = line == "proc 5";
      continue;
    }
    if (!inProc) continue;
    const size_t space = line.find(' ');
    const std::string word = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (word == "card_join") s.joins.push_back(Numbers(rest).at(0));
    if (word == "gain") s.gains.push_back(Numbers(rest));
    if (word == "card_battle") s.group = Numbers(rest).at(0);
  }
  return s;
}

enum class Outcome { kWon, kLost, kFled };

// The party the demo has when it steps into the grass: the starting block, the members joined
// as 0x5E joins them, then the gifts.
CardParty ChestParty(const ChestScript& s) {
  CardParty p;
  fnInitCardPartyBlock(&p);
  for (const int32_t k : s.joins) {
    p.bPresent[k] = 1;
    for (int32_t& slot : p.nBattleOrder) {
      if (slot == k) break;
      if (slot == -1) {
        slot = k;
        break;
      }
    }
  }
  for (const std::vector<int32_t>& g : s.gains) fnGainItem(p, g.at(0), g.at(1), g.at(2));
  fnClearGainedItems();
  return p;
}

using CardPick = std::function<int32_t(int32_t)>;

// The first-time player's command: with spellsFirst, the first spell of the list while one is
// left (the spell command is refused during a chain); else the card command, the first list that
// holds cards, the card `pick` chooses of the sorted picker (null: the top one); bare hands when
// every list is empty.
void PlayACard(CardBattleState& b, CardParty& p, const CardPick& pick, bool spellsFirst) {
  p.nActing = p.nChosen;
  b.nFollowUp = -1;
  b.nCardList = b.nCardIndex = -1;
  if (spellsFirst && b.nChainCount == 0 && fnCompactInventory(p, kListSpellStore) > 0) {
    fnSpellChosen(b, p, 0);
    return;
  }
  for (int32_t k = 0; k < kCardLists; ++k) {
    if (fnCompactCardList(p, k) == 0) continue;
    fnSortCardList(p, b, k);
    b.pCardList = p.cards[k];
    b.nCardList = k;
    b.nCardIndex = pick ? pick(fnCompactCardList(p, k)) : 0;
    break;
  }
  b.nBattleState = kStateResolve;
}

Outcome Fight(CardParty& p, int32_t group, const CardPick& pick, bool spellsFirst) {
  CardBattleState& b = sCardBattle;
  const EncounterGroup& g = gEncounterGroups[group];
  fnResetCardBattleState(&b, gEnemyTable[g.enemy[fnBattleDraw() % 9]]);
  p.nChosen = fnFirstFitMember(p);
  p.nActing = p.nChosen;
  for (int32_t step = 0; step < 10000; ++step) {
    switch (b.nBattleState) {
      case kStateCommand: PlayACard(b, p, pick, spellsFirst); break;
      case kStateResolve: fnResolveRound(b, p); break;
      case kStateMoment: fnMomentEnds(b, p); break;
      case kStateSettle: fnSettleRound(b, p); break;
      case kStatePlayerHits: fnPlayerSideHits(b, p); break;
      case kStateEnemyHits: fnEnemySideHits(b, p); break;
      case kStateToolEffect: fnToolEffect(b, p); break;
      case kStateSpellEffect: fnSpellEffect(b, p); break;
      case kStateVictory: return Outcome::kWon;
      case kStateDefeat: return Outcome::kLost;
      case kStateClosingPause: return Outcome::kFled;
      default: ADD_FAILURE() << "state " << b.nBattleState; return Outcome::kLost;
    }
  }
  ADD_FAILURE() << "the battle did not end";
  return Outcome::kLost;
}

// First-time players: one who clicks the top card of the list (the strongest, as the picker sorts
// it), one who clicks any card of it (drawn from a generator of the test's own, so the battle's
// draws stay the rules' own), and two who do as the README says: the chest's two spells first
// (100 damage each, and no enemy of the group has more than 137 HP), then the top card or any
// card. Each wins at least nine battles in ten; the README's players hardly ever lose.
TEST(DemoCardBattle, AFirstTimePlayerWinsMostOfTheTime) {
  const ChestScript s = ReadChest();
  ASSERT_EQ(s.joins.size(), 2u) << "the chest's party is 阿德 and 琳";
  ASSERT_FALSE(s.gains.empty());
  ASSERT_GE(s.group, 0);
  sGameConfig = GameConfig{};
  fnSetBattleDraws(nullptr);
  constexpr int kSeeds = 400;
  std::mt19937 player(7);
  const CardPick anyCard = [&player](int32_t n) { return static_cast<int32_t>(player() % static_cast<uint32_t>(n)); };
  const struct {
    const char* name;
    CardPick pick;
    bool spellsFirst;
    int mostLost;
  } players[] = {
      {"the top card", nullptr, false, kSeeds / 10},
      {"any card", anyCard, false, kSeeds / 10},
      {"the spells, then the top card", nullptr, true, 0},
      {"the spells, then any card", anyCard, true, kSeeds / 100},
  };
  for (const auto& who : players) {
    SCOPED_TRACE(who.name);
    int won = 0, lost = 0, fled = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
      plat::SeedRandom(static_cast<uint32_t>(seed));
      CardParty p = ChestParty(s);
      switch (Fight(p, s.group, who.pick, who.spellsFirst)) {
        case Outcome::kWon: ++won; break;
        case Outcome::kLost: ++lost; break;
        case Outcome::kFled: ++fled; break;
      }
    }
    std::printf("the demo's card battle, %s, over %d seeds: %d won, %d lost, %d fled\n", who.name, kSeeds, won, lost,
                fled);
    EXPECT_GE(won * 10, kSeeds * 9) << won << " won, " << lost << " lost, " << fled << " fled";
    EXPECT_LE(lost, who.mostLost);
  }
}

}  // namespace
