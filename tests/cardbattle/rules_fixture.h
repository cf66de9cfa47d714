// The world the round rules run in: a scripted draw source (each test lists the draws the rules
// take, in order, and every one must be used), a fresh party from the block builder with member 0
// fighting, and the working state set up against an enemy row.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <string>

#include "cardbattle/battle_rules.h"
#include "cardbattle/battle_state.h"
#include "cardbattle/card_party.h"
#include "cardbattle/card_tables.h"
#include "cardbattle/gains.h"
#include "game/game_state.h"
#include "tools/card_party/card_party_builder.h"

namespace rules_test {

inline std::deque<int32_t>& Script() {
  static std::deque<int32_t> script;
  return script;
}

inline int32_t ScriptedDraw() {
  if (Script().empty()) {
    ADD_FAILURE() << "the rules took a draw the test did not script";
    return 0;
  }
  const int32_t v = Script().front();
  Script().pop_front();
  return v;
}

class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Script().clear();
    fnSetBattleDraws(ScriptedDraw);
    sGameConfig = GameConfig{};
    fnClearGainedItems();
    p = card_party_builder::Block().Join(0).Join(1).Party();
    Enemy(0);
  }
  void TearDown() override {
    EXPECT_TRUE(Script().empty()) << Script().size() << " scripted draws left";
    fnSetBattleDraws(nullptr);
  }
  void Enemy(int32_t row) { fnResetCardBattleState(&b, gEnemyTable[row]); }
  void Draws(std::initializer_list<int32_t> draws) { Script().insert(Script().end(), draws); }
  // Puts a card in list k slot 0 and plays it.
  void Play(int32_t k, int32_t attack, int32_t defence) {
    p.cards[k][0] = CardRecord{k, attack, defence};
    b.pCardList = p.cards[k];
    b.nCardList = k;
    b.nCardIndex = 0;
  }
  // The log line `back` lines before the newest.
  std::string Log(int back = 0) const { return b.log[kLogLines - 1 - back]; }

  CardParty p;
  CardBattleState b;
};

}  // namespace rules_test
