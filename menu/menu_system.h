// The menu system: every menu of the program as widgets over one property tree, the container
// MENU_ROOT filled from menu_gb.ini, addressed by paths of widget names joined with ":=:" below
// MENU_ROOT. Game code sends numbered commands to paths (menu_codes.h) and gets the widgets'
// events through the menu-command hook (menu_events.h); the window procedure and the message pump
// give it the mouse (through the shell's mouse hook, installed by the program); the
// frame loops draw it once a frame onto the menu canvas. With the root's PROPERTY MENU_DEBUG
// "ON" the drawing shows every widget's name, kind, position and box.
//
// The program's gMenuSystem is built before the data folder is known, so it reads menu_gb.ini at
// its first use (any of Input, Command, Draw or Root); a CMenuSystem built later reads it at once.
// A missing file leaves the root empty (no menus), without a message. The file is read once.
#pragma once

#include <cstdint>

#include "engine/shell/mouse_state.h"
#include "menu/menu_canvas.h"
#include "menu/property_tree.h"

class CMenuSystem {
 public:
  enum class LoadTime { kNow, kFirstUse };

  explicit CMenuSystem(CMenuCanvas* canvas, LoadTime when = LoadTime::kNow);
  CMenuSystem(const CMenuSystem&) = delete;
  CMenuSystem& operator=(const CMenuSystem&) = delete;

  // Gives the mouse record to the widgets; true when some widget took the mouse.
  bool Input(MenuMouseState* mouse);
  // Sends command `cmd` with text `arg` to the widget at `path`; true when it was handled.
  // For the get commands `arg` is an output buffer (kMenuNumberTextSize bytes).
  bool Command(const char* path, int32_t cmd, char* arg);
  // Draws every shown widget onto the canvas; true.
  bool Draw();

  // The tree (loaded first when that is still to do).
  CPropertyNode* Root();
  bool Loaded() const { return loaded != 0; }
  bool DebugView() const { return debug != 0; }

 private:
  bool Load();
  void LoadOnFirstUse();

  // The last mouse record given while no button was held, when that walk changed no tree and
  // raised no event, and its answer: the same record given again before any tree changes or any
  // event finds every widget as it left it, so the walk would do the same nothing again and is
  // not made.
  struct SteadyInput {
    bool valid = false;
    MenuMouseState mouse;
    uint64_t changes = 0;
    uint64_t events = 0;
    bool taken = false;
  };

  CMenuCanvas* canvas;
  SteadyInput steady;
  CPropertyNode root;
  uint8_t loaded;
  uint8_t debug;
  bool loadPending;
};

extern CMenuSystem gMenuSystem;
