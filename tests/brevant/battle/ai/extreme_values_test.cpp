// Whole battles played by the computer on every side on tables holding the extremes: the skirmish
// world of the world maker with its two sides a few cells apart, and for every numeric column of
// npc_base, skills, prop, npc_upg and jobs, that column set to 2147483647, -2147483648, -1 and 0 in
// every row (one battle each), and a party loaded from a battle save with every value at the top.
// Each battle ends (won, lost, or still going at the bound of passes), and afterwards every value
// of the party lies in the range the game holds for its kind (held_values.h), as the property
// records report it. In the sanitizer build a signed overflow anywhere on the way aborts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "brevant/battle/slg_map.h"
#include "brevant/driver/party.h"
#include "brevant/driver/save_game.h"
#include "brevant/driver/slg_driver.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/services.h"
#include "brevant/units/held_values.h"
#include "driver_world.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/random.h"
#include "tests/brevant/driver/skirmish_battle.h"
#include "tools/battle_data/units/battle_data_writer.h"
#include "tools/battle_data/world/world_maker.h"
#include "tools/saves/battle_save_writer.h"

namespace {

using battle_data::Table;

// A battle's passes at most: the first phases of the party, the ally and the enemies with their
// walks, blows, skills and growth, well before the skirmish could be decided.
constexpr int32_t kPassBound = 400;
constexpr int32_t kDrawEvery = 4;
constexpr uint32_t kSeed = 4242;
constexpr int32_t kWalkPace = 20;

const int32_t kExtremes[] = {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), -1, 0};
const Table kTables[] = {Table::kNpcBase, Table::kSkills, Table::kProp, Table::kNpcUpg, Table::kJobs};

// A table file with column k of every row set to the value; rows are the table writer's: numbers
// and name ids, each field ended by a comma, one row a line (comment and blank lines kept).
std::string WithColumn(const std::string& table, int32_t column, int32_t value) {
  std::istringstream in(table);
  std::string out;
  std::string line;
  while (std::getline(in, line)) {
    const size_t first = line.find_first_not_of(" \r");
    if (first != std::string::npos && line[first] != ';') {
      std::vector<std::string> fields;
      size_t at = 0;
      for (size_t comma = line.find(',', at); comma != std::string::npos; comma = line.find(',', at)) {
        fields.push_back(line.substr(at, comma - at));
        at = comma + 1;
      }
      if (static_cast<size_t>(column) < fields.size()) fields[static_cast<size_t>(column)] = std::to_string(value);
      std::string row;
      for (const std::string& f : fields) row += f + ",";
      line = row + line.substr(at);
    }
    out += line + "\n";
  }
  return out;
}

class ExtremeWorld : public DriverWorld {
 protected:
  void MakeWorld() {
    std::string text, error;
    ASSERT_TRUE(battle_world::ReadDescription(SKIRMISH_WORLD, &text, &error)) << error;
    // The enemies stand two rows before the party, so that both sides strike in their first phase.
    for (const auto& [from, to] :
         std::vector<std::pair<std::string, std::string>>{{"enemy 0,foe000,5,12,3", "enemy 0,foe000,5,17,3"},
                                                          {"enemy 1,foe001,7,12,3", "enemy 1,foe001,7,17,3"},
                                                          {"enemy 2,foe002,6,13,3", "enemy 2,foe002,6,18,3"}}) {
      const size_t at = text.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
    }
    battle_world::Options options;
    options.fonts = battle_world::Fonts::kSynthetic;
    ASSERT_TRUE(battle_world::Make(text, options, &world_, &error)) << error;
    ASSERT_TRUE(battle_world::Put(world_, &error)) << error;
    written_ = true;
    ASSERT_TRUE(plat::MakeFolder("save"));
    // Every prompt of growth and the final one close on a key: one every virtual second.
    std::string script = "gorsin-input 1\n";
    for (int32_t k = 1; k <= 4000; ++k) script += "at " + std::to_string(k * 1000) + " key press 57\n";
    ASSERT_TRUE(plat::headless::LoadInputScript(script, &error)) << error;
    ASSERT_TRUE(SetPointer());
  }

  // The table as written into the data folder again, then the tables read again and a new game.
  bool Rewrite(Table table, const std::string& bytes) {
    if (!plat::WriteWholeFile(battle_data::FileName(table), bytes.data(), bytes.size())) return false;
    g_pSlgMap->InitNpcData();
    return fnSlgNewGame();
  }

  // One battle of scene 0, the AI on every side: the passes played, from the first to the one
  // that reached phase 11 or kPassBound; 0 when the scene could not be set.
  int32_t Play() {
    plat::SeedRandom(kSeed);
    // The quickest walk the settings offer: two sub-steps a half cell.
    g_nSlgPace = kWalkPace;
    SlgPassPolicy policy;
    policy.party = SlgPartyPlayer::kAi;
    // Every fourth frame drawn is enough to draw every value that floats or is shown.
    policy.drawEvery = kDrawEvery;
    return skirmish_battle::Play(policy, kPassBound);
  }

  // Every member's values in the ranges of their kinds, and the property records' sums as the
  // 64-bit sums, clamped.
  void ExpectPartyHeld(const std::string& what) {
    for (int32_t i = 0; i < kMainNpcCount; ++i) {
      const NpcUnit* u = g_pSlgMap->GetNpc(i);
      if (u == nullptr) continue;
      SCOPED_TRACE(what + ", member " + std::to_string(i));
      for (int32_t points : {u->nHp, u->nMp, u->nMaxHp, u->nMaxMp}) {
        EXPECT_GE(points, 0);
        EXPECT_LE(points, kPointsLimit);
      }
      for (int32_t stat : {u->nAt, u->nDf, u->nMdf, u->nAct, u->nLk, u->nMx, u->nDfOdds, u->nMdfOdds}) {
        EXPECT_GE(stat, -kStatLimit);
        EXPECT_LE(stat, kStatLimit);
      }
      EXPECT_GE(u->nLevel, 0);
      EXPECT_LE(u->nLevel, kLevelLimit);
      EXPECT_GE(u->nExp, 0);
      EXPECT_LE(u->nExp, kExpLimit);
      EXPECT_GE(u->nNextLevelExp, -1);
      EXPECT_LE(u->nNextLevelExp, kExpLimit);
      EXPECT_LE(u->nSkillCount, u->nSkillCapacity);
      EXPECT_LE(u->nSkillCapacity, kSkillCapacityLimit);
      NpcPropertyStruct p{};
      ASSERT_TRUE(fnSlgGetNpcProperty(i, p));
      EXPECT_EQ(p.lAt, fnClamp32(int64_t{u->nAt} + u->aBonus[kBonusAt]));
      EXPECT_EQ(p.lMovePoint, fnClamp32(int64_t{u->nAct} + u->aBonus[kBonusAct]));
    }
  }

  battle_world::World world_;
};

// One case: a table, the value, and the first of at most kColumnsACase columns it takes in turn.
struct ExtremeCase {
  Table table;
  int32_t value;
  int32_t firstColumn;
};
constexpr int32_t kColumnsACase = 6;

class ExtremeValues : public ExtremeWorld, public ::testing::WithParamInterface<ExtremeCase> {};

TEST_P(ExtremeValues, EveryColumnOfTheTableAtTheValueGivesABattleThatEnds) {
  const auto [table, value, firstColumn] = GetParam();
  MakeWorld();
  ASSERT_FALSE(HasFatalFailure());
  const auto found = world_.files.find(battle_data::FileName(table));
  ASSERT_NE(found, world_.files.end());
  const std::string original(found->second.begin(), found->second.end());
  const int32_t end = std::min(firstColumn + kColumnsACase, battle_data::ColumnCount(table));
  for (int32_t column = firstColumn; column < end; ++column) {
    const std::string what = std::string(battle_data::ShortName(table)) + " column " + std::to_string(column) + " = " +
                             std::to_string(value);
    SCOPED_TRACE(what);
    // A new game may be refused (the party's numbers gone, say): then there is no battle.
    if (Rewrite(table, WithColumn(original, column, value))) {
      const int32_t passes = Play();
      EXPECT_GE(passes, 1) << "no battle was set";
      ExpectPartyHeld(what);
    }
  }
}

std::string CaseName(const ::testing::TestParamInfo<ExtremeCase>& info) {
  const int32_t v = info.param.value;
  const char* value = v == std::numeric_limits<int32_t>::max()   ? "Max"
                      : v == std::numeric_limits<int32_t>::min() ? "Min"
                      : v == -1                                  ? "MinusOne"
                                                                 : "Zero";
  return std::string(battle_data::ShortName(info.param.table)) + "_" + value + "_from" +
         std::to_string(info.param.firstColumn);
}

std::vector<ExtremeCase> AllCases() {
  std::vector<ExtremeCase> cases;
  for (Table t : kTables)
    for (int32_t v : kExtremes)
      for (int32_t first = 0; first < battle_data::ColumnCount(t); first += kColumnsACase)
        cases.push_back({t, v, first});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Tables, ExtremeValues, ::testing::ValuesIn(AllCases()), CaseName);

// The party of a battle save with every stored number at the top (values, counts, money) loads,
// and its battle ends with every value held.
TEST_F(ExtremeWorld, APartyLoadedWithEveryValueAtTheTopPlaysItsBattle) {
  MakeWorld();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(fnSlgNewGame());
  ASSERT_TRUE(fnSlgAddObject("herb", 3));
  ASSERT_TRUE(fnSlgSaveGame(0));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadWholeFile(fnSlgSavePath(0), &bytes, plat::kAnySize));
  save_writers::BattleSave save;
  ASSERT_TRUE(save_writers::ReadBattleSave(bytes, &save));
  constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
  save.pace = save.music = save.sound = save.money = kTop;
  for (save_writers::BattleSaveStack& s : save.stacks) s.count = s.mark = kTop;
  for (save_writers::BattleSaveMember& m : save.members) {
    for (int32_t& v : m.values) v = kTop;
  }
  const save_writers::BattleSaveFile file = save_writers::WriteBattleSave(save);
  ASSERT_TRUE(plat::WriteWholeFile(fnSlgSavePath(1), file.bytes.data(), file.bytes.size()));
  ASSERT_TRUE(fnSlgLoadGame(1));
  EXPECT_EQ(g_pSlgMap->GetNpc(0)->nAt, kStatLimit);
  EXPECT_EQ(g_pSlgMap->GetNpc(0)->nHp, kPointsLimit);
  ExpectPartyHeld("loaded");
  const int32_t passes = Play();
  EXPECT_GE(passes, 1) << "no battle was set";
  ExpectPartyHeld("after the battle");
}

}  // namespace
