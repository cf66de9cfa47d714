// Stand-ins for the menu system and the game start, so the shell can be tested alone.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "menu/menu_mouse.h"

struct FakeMenu {
  bool takeInput = false;               // what CMenuSystem::Input answers
  std::vector<MenuMouseState> inputs;   // every Input call
  std::vector<std::string> commands;    // "path cmd arg" of every Command call
};
extern FakeMenu gFakeMenu;

// What fnGameSystemStart runs.
extern std::function<void()> gTestGameStart;

// A fresh data folder and instance folder, and a fresh headless back end.
void ResetShellTestWorld();
// Writes every message box shown so far to stderr as "[box] caption: text".
void PrintMessageBoxes();
// Runs the usual frame loop `frames` times.
void RunFrames(int frames);
