// The battle driver: the objects that live for the whole run (the name list, screen_buff, the
// scenario loader and the battle map with its panel groups), one battle from its loading screen
// to its result, and the battle window procedure that feeds keys and clicks to it.
#pragma once

#include <cstdint>

#include "platform/window.h"

class LSlgMap;

// The battle map with its LNPC base part (roster, bag, money) and its panels; null until fnSlgInit
// and after fnSlgExit.
extern LSlgMap* g_pSlgMap;
// The number of main party members (roster slots 0..6).
inline constexpr int32_t kMainNpcCount = 7;
// The program's own procedure of its main window, read once by the set-up; put back after each
// battle.
extern plat::WindowProc g_pfnRpgWndProc;
// The longest gap between the two presses of a double click, in milliseconds.
extern uint32_t g_nDoubleClickTime;

// The battle's results are the map's (SlgResult, brevant/battle/slg_numbers.h); -1 when the battle
// could not be set up.
inline constexpr int32_t kSlgFailed = -1;

// The name list, screen_buff, the scenario loader, the battle map (with every table read) and its
// panel groups 1..10 and 0: false (with its log line) at the first that fails. A skills.txt that
// cannot be opened or holds no row is told in a box that names it (fnSlgFileBox).
bool fnSlgInit();
// The box of a data file the set-up could not use: "Cannot <what> "<file>" file." captioned
// "Message", what being "open" (the file is missing) or "read" (it holds too little).
void fnSlgFileBox(plat::WindowId owner, const char* what, const char* file);
// Frees what fnSlgInit made and clears the pointers; a second call finds nothing to free. True.
bool fnSlgExit();

// One battle of the scene index (0-based): 0 won, 1 lost, 3 quit, -1 when the scenario list or the
// scene cannot be loaded or the map's result is none of 0..3.
int32_t slg_enter(int32_t index);

// The loading picture for a draw of 0..4: the draw, or the next one when the draw equals the last
// picture shown (the remembered one then stays). Updates g_nSlgLoadingPick.
int32_t fnSlgPickLoadingPicture(int32_t draw);
// Clears screen_buff and fades a loading picture image\interface\loadingN.agf in over 32 frames of
// at least 20 ms each; a missing picture logs one line and shows nothing.
void fnSlgLoadingScreen(int32_t sceneNumber);

// The main window's procedure during a battle.
plat::MsgResult fnSlgWinProc(plat::WindowId window, uint32_t kind, plat::WordParam wParam, plat::LongParam lParam);
// Forgets the presses the double-click test remembers.
void fnSlgResetClicks();

// What the player phase hands the input to (the battle map in a battle).
class SlgInputTarget {
 public:
  virtual ~SlgInputTarget() = default;
  virtual void OnMouseMove(int32_t x, int32_t y) = 0;
  virtual void OnLButtonDown(int32_t x, int32_t y) = 0;
  virtual void OnLButtonUp(int32_t x, int32_t y) = 0;
  virtual void OnLButtonDblClk(int32_t x, int32_t y) = 0;
  virtual void OnRButtonDown(int32_t x, int32_t y) = 0;
  virtual void OnRButtonUp(int32_t x, int32_t y) = 0;
  virtual void OnKey(int32_t key) = 0;
};

// The battle map as the player phase's input target.
class SlgMapInput : public SlgInputTarget {
 public:
  explicit SlgMapInput(LSlgMap& map) : map_(map) {}
  void OnMouseMove(int32_t x, int32_t y) override;
  void OnLButtonDown(int32_t x, int32_t y) override;
  void OnLButtonUp(int32_t x, int32_t y) override;
  void OnLButtonDblClk(int32_t x, int32_t y) override;
  void OnRButtonDown(int32_t x, int32_t y) override;
  void OnRButtonUp(int32_t x, int32_t y) override;
  void OnKey(int32_t key) override;

 private:
  LSlgMap& map_;
};
// The cursor position remembered from the last player-phase frame; (0, 0) at the start of each
// battle.
extern int32_t g_nSlgLastMouseX;
extern int32_t g_nSlgLastMouseY;
// One player-phase frame's input: a mouse move when the cursor (x, y) left the remembered position,
// the queued clicks oldest first (codes 10, 11, 12, 20, 21, 22; the middle button's are dropped),
// and the frame's key (Esc first as a right release at (1, 1)).
void fnSlgRoutePlayerInput(SlgInputTarget& target, int32_t x, int32_t y, uint8_t key);

// Called in every pass of slg_enter's battle right after the map's Tick, as its pass policy's
// observer (tests: to end a battle or to look at it); null for none.
using SlgPassHook = void (*)(LSlgMap* map);
void fnSlgSetPassHook(SlgPassHook hook);
