// The world the shell tests run in: a fresh data folder, instance folder and headless back end,
// and recording hooks installed through the shell's own setters (shell_hooks.h) in place of the
// menus and the game above the engine.
#pragma once

#include <functional>
#include <vector>

#include "engine/shell/mouse_state.h"

struct MenuRecorder {
  bool takeInput = false;              // what the mouse hook answers
  std::vector<MenuMouseState> inputs;  // every mouse record handed on
  int escapes = 0;                     // calls of the Esc hook
};
extern MenuRecorder gMenuRecorder;

// What the game-start hook runs.
extern std::function<void()> gTestGameStart;

// A fresh data folder and instance folder, a fresh headless back end, and the recording hooks.
void ResetShellTestWorld();
// Writes every message box shown so far to stderr as "[box] caption: text".
void PrintMessageBoxes();
// An exit callback that says on stderr that it ran.
void ReportEnd();
// Runs the usual frame loop `frames` times.
void RunFrames(int frames);
