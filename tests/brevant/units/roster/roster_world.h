// A fresh data folder for each test with battle tables from the battle-data writer, the name list
// loaded from it, and rows spelt by column.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "brevant/units/lnpc.h"
#include "tools/battle_data/units/battle_data_writer.h"

// A row of n cells, "0" each, with the cells given by column set.
std::string Cells(int n, const std::map<int, std::string>& cells);

// An npc_base row: key name, level, HP, MP, AT, DF, MDF, skill capacity, the starting items of
// slots 0-7 ("-1" none); the other columns 0, texts -1.
struct NpcRow {
  std::string key;
  int level = 1;
  int hp = 100;
  int mp = 50;
  int at = 10;
  int df = 10;
  int mdf = 10;
  int capacity = 4;
  std::vector<std::string> items = std::vector<std::string>(8, "-1");
};
std::string NpcBase(const NpcRow& row);

// A prop row: key name, display text, type; the values by column (c5 price, c6/c7 HP, c8/c9 MP,
// c10-c15 AT DF MDF ACT MX LK, c16/c17 MaxHP, c18/c19 MaxMP, c29 kind, c30 chance).
std::string Prop(const std::string& key, const std::string& display, int type, const std::map<int, int>& values = {});

class RosterWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes every table and the name list, loads the list and builds the LNPC (InitGlobalData
  // done).
  void Build(const battle_data::Damage& damage = {});
  void Add(battle_data::Table table, const std::string& row);
  std::vector<std::string> LogLines() const;
  // The GB2312 bytes of a UTF-8 text.
  static std::string Gb(const std::string& utf8);

  std::string folder_;
  battle_data::Writer writer_;
  std::unique_ptr<LNPC> npc_;
};
