// A headless world for the battle library's engine layer: a fresh data folder, a window standing in
// for the program's (its procedure feeds keys, buttons and activation the way the battle window
// procedure does), and a display whose objects are handed over as the program hands them.
#pragma once

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/window.h"

struct CoreWorld {
  std::string folder;
  plat::WindowId window = 0;
  plat::Display* display = nullptr;
  plat::Surface* primary = nullptr;
  plat::Surface* back = nullptr;
};

// Everything back to its state at load, a new data folder and a new window; no display.
CoreWorld& ResetCoreWorld();
CoreWorld& World();
// Creates the display and hands the objects over (bNoDisplay 0, as set-up does).
void HandOverDisplay();
// The lines of gamelog.txt in the data folder.
std::vector<std::string> GameLogLines();
// Messages the window procedure saw of this kind.
int ClosesSeen();
// Fills `pixels` (800 x 600) with a pattern that differs from row to row and column to column.
void FillPattern(std::vector<uint16_t>* pixels, uint16_t seed);
