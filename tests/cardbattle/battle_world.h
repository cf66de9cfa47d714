// The world the battle loop runs in: a fresh headless back end with the program's window,
// display and hooks, a private data folder holding the synthetic fonts and every card asset, a
// 5 ms timer (unpaced frames move the virtual clock to it), a virtual CD of 20 tracks with music
// on, the starting party with members 0 and 1 joined, and a recorder of the battle's sounds.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cardbattle/battle_state.h"
#include "cardbattle/card_party.h"
#include "tools/card_assets/card_assets.h"

namespace battle_test {

struct PlayedSound {
  std::string file;
  int32_t channel;
};
std::vector<PlayedSound>& Sounds();
// Whether `file` was played on `channel`.
bool Played(const std::string& file, int32_t channel);

// Script lines of a click held for 80 ms (longer than a 50 ms frame, so that a frame sees it).
std::string Click(int64_t at, int32_t x, int32_t y, const char* button = "left");
// A click on command icon i (at its place once the icons have slid in).
std::string IconClick(int64_t at, int32_t i);

class BattleWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes the card assets (with options) into the data folder.
  void Assets(const card_assets::Options& options = {});
  void Put(const std::string& name, const std::vector<uint8_t>& bytes);
  // Loads an input script (its lines after the header).
  void Script(const std::string& events);
  // The mouse at (x, y) with these buttons, as the game reads it.
  void Mouse(int32_t x, int32_t y, uint32_t buttons);
  // The working state after a set-up against enemy row `row` with background 1.
  void SetUpBattle(int32_t row = 0);
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
};

}  // namespace battle_test
