// A fresh data folder for the battle driver's tests: Game.dat, the fonts, the battle tables with
// the party npc000-npc006 (npc000 starts with a helmet adding 20 MaxHP and 5 MaxMP and knows a
// skill), items of every type, two skills, a job and the level table; the engine's state back to
// its start. Init builds the driver's objects alone (name list, screen, loader, map); SetPointer
// runs the whole set-up over a headless window and display.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/window.h"
#include "tools/battle_data/units/battle_data_writer.h"

class DriverWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Adds a row to a table before the data are written.
  void Add(battle_data::Table table, const std::string& row);
  // Writes the tables, Game.dat and the fonts (once a test added what it wants).
  void WriteData();
  // WriteData, then fnSlgInit and a new game.
  void InitParty();
  // The window, display and surfaces, then the set-up; its result.
  bool SetPointer();
  // The messages the program's procedure saw.
  static int ProgramMessages();

  std::vector<std::string> LogLines() const;
  int32_t Id(const std::string& key) const { return writer_.Find(key); }

  std::string folder_;
  battle_data::Writer writer_;
  bool written_ = false;
  bool initFlag_ = false;
  plat::WindowId window_ = 0;
  plat::Display* display_ = nullptr;
  plat::Surface* primary_ = nullptr;
  plat::Surface* back_ = nullptr;
};

// A row of `n` cells, "0" where none is given.
std::string Cells(int n, const std::vector<std::pair<int, std::string>>& cells);
// The procedure standing in for the program's own.
plat::MsgResult ProgramWndProc(plat::WindowId w, uint32_t kind, plat::WordParam wParam, plat::LongParam lParam);
