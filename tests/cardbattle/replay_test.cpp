// Replays: with a fixed seed, scripted input wins a battle of group 0 with a strong party from
// the block builder and loses one of group 20, then the next with both members up again; the frames at chosen points
// are pinned by their hashes (reviewed on screenshots: set GORSIN_CARD_SHOTS=<folder> to write them again), and the
// block afterwards holds what the tables give for the enemy drawn. Each replay runs in a process of
// its own (as ctest runs them).
#include <cstdlib>

#include "cardbattle/battle_loop.h"
#include "cardbattle/card_lists.h"
#include "cardbattle/card_tables.h"
#include "cardbattle/gains.h"
#include "engine/sound/cd_audio.h"
#include "game/game_state.h"
#include "platform/backend.h"
#include "platform/random.h"
#include "tests/cardbattle/battle_world.h"
#include "tools/card_party/card_party_builder.h"

namespace battle_test {
namespace {

// Screenshot lines for the frames a replay pins, when a folder is given.
std::string Shots(const std::string& name, std::initializer_list<int> frames) {
  const char* folder = std::getenv("GORSIN_CARD_SHOTS");
  if (folder == nullptr) return "";
  std::string s;
  for (int f : frames)
    s += "frame " + std::to_string(f - 1) + " shot " + folder + "/" + name + std::to_string(f) + ".bmp\n";
  return s;
}

uint64_t HashAt(size_t frame) {
  const auto& hashes = plat::headless::FrameHashes();
  return frame - 1 < hashes.size() ? hashes[frame - 1] : 0;
}

int32_t CardsHeld(const CardParty& p) {
  int32_t n = 0;
  for (const auto& list : p.cards) {
    for (const CardRecord& c : list) n += fnCardSlotUsed(c) ? 1 : 0;
  }
  return n;
}

TEST_F(BattleWorld, ReplayWinsAgainstGroup0) {
  Assets();
  sCardParty = card_party_builder::Block().Join(0).Join(1).Set("member[0].attack", 400).Party();
  fnPlayCdTrack(1, 1);
  plat::SeedRandom(7);
  plat::headless::RecordFrameHashes(true);
  const card_assets::Place hand = card_assets::FreehandPlace();
  std::string script = IconClick(700, 0) + Click(1000, hand.x + 5, hand.y + 5);
  for (int k = 0; k < 4; ++k) script += Click(5000 + 1000 * k, 700, 20);
  Script(script + Shots("win", {12, 30, 60}));
  fnStartCardBattle(1, 0);
  const EnemyRecord& e = sCardBattle.enemy;
  const EnemyRecord* row = nullptr;
  for (int r = 0; r <= 5; ++r) {
    if (e.maxHP == gEnemyTable[r].maxHP) row = &gEnemyTable[r];
  }
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(e.HP, 0);
  EXPECT_EQ(sCardParty.nCardMoney, row->money);
  EXPECT_EQ(sCardParty.growth[0].experience, row->experience);
  EXPECT_EQ(sCardParty.growth[1].experience, row->experience);
  EXPECT_EQ(sCardParty.growth[2].experience, 0);
  EXPECT_EQ(sCardParty.member[0].level, row->experience >= 35 ? 2 : 1);
  EXPECT_EQ(CardsHeld(sCardParty), row->dropCards);
  EXPECT_EQ(sGameConfig.nBattleLost, 0);
  EXPECT_EQ(SoundSettings.nCdMusic, 1);  // the music before the battle plays again
  EXPECT_EQ(SoundSettings.nCdRepeat, 1);
  EXPECT_EQ(row - gEnemyTable, 2);
  // Frame 12: the command wait with the icons in; 30: the enemy's card sliding in; 60: the blow.
  EXPECT_EQ(plat::headless::PresentedFrameCount(), 480u);
  EXPECT_EQ(HashAt(12), 0xc738b6abf4eeb0f8ull);
  EXPECT_EQ(HashAt(30), 0x9764c2b14f54a719ull);
  EXPECT_EQ(HashAt(60), 0xb898bac3e37c8a2full);
}

TEST_F(BattleWorld, ReplayLosesAgainstGroup20) {
  Assets();
  plat::SeedRandom(7);
  plat::headless::RecordFrameHashes(true);
  const card_assets::Place hand = card_assets::FreehandPlace();
  std::string script;
  for (int round = 0; round < 6; ++round) {
    const int t = 700 + 2500 * round;
    script += IconClick(t, 0) + Click(t + 300, hand.x + 5, hand.y + 5);
  }
  Script(script + Shots("lose", {12, 40, 100}));
  fnStartCardBattle(1, 20);
  EXPECT_STREQ(sCardBattle.enemy.name, gEnemyTable[86].name);
  EXPECT_EQ(sGameConfig.nBattleLost, 1);
  EXPECT_EQ(sGameConfig.nLossMark2, 1);
  EXPECT_EQ(sGameConfig.nLossMark1, 0);
  EXPECT_EQ(sCardParty.nCardMoney, 0);
  // Both fell; after the lost battle both are up rested, with their full HP.
  for (int32_t m = 0; m < 2; ++m) {
    EXPECT_EQ(sCardParty.bKnockedOut[m], 0) << m;
    EXPECT_EQ(sCardParty.member[m].HP, sCardParty.member[m].maxHP) << m;
  }
  // Frame 100: the second member after the enemy's blows, the damage in the log.
  EXPECT_EQ(plat::headless::PresentedFrameCount(), 316u);
  EXPECT_EQ(HashAt(12), 0xc51d9b03f752e9e0ull);
  EXPECT_EQ(HashAt(40), 0xc807bbf14716455aull);
  EXPECT_EQ(HashAt(100), 0xeb25019fbc70980bull);

  // The next battle is fought by the member chosen last (member 1, who fell last), at full HP
  // (frame 12 of it: the command wait, the status corner's bar full; 40: the enemy's card sliding
  // in), and lost again.
  sGameConfig = GameConfig{};
  std::string next;
  for (int round = 0; round < 3; ++round) {
    const int t = 700 + 2500 * round;
    next += IconClick(t, 0) + Click(t + 300, hand.x + 5, hand.y + 5);
  }
  Script(next + Shots("next", {316 + 12, 316 + 40}));
  fnStartCardBattle(1, 20);
  EXPECT_EQ(sGameConfig.nBattleLost, 1);
  EXPECT_GT(plat::headless::PresentedFrameCount(), 316u + 40u);
  EXPECT_EQ(HashAt(316 + 12), 0xd1b3b696cf6e481full);
  EXPECT_EQ(HashAt(316 + 40), 0xe420f127750e82ceull);
}

}  // namespace
}  // namespace battle_test
