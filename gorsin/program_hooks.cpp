#include "gorsin/program_hooks.h"

#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/shell_hooks.h"
#include "engine/startup/debug_output.h"
#include "engine/startup/startup_hooks.h"
#include "engine/startup/system_init.h"
#include "game/game_flow.h"
#include "game/game_state.h"
#include "game/map_defaults.h"
#include "gorsin/game_hooks.h"
#include "menu/config_trees.h"
#include "menu/menu_codes.h"
#include "menu/menu_events.h"
#include "menu/menu_system.h"
#include "partymenu/menu_commands.h"
#include "partymenu/party_roster.h"
#include "partymenu/slg_bridge.h"

namespace {

bool MenusTakeMouse(MenuMouseState* mouse) { return gMenuSystem.Input(mouse); }

// The shop's menu is up: its goods are parked out of the bag, so the RPG menu (and its SAVE) must
// not open over it, nor its closing let the map run on under the shop.
bool ShopShown() {
  CPropertyNode* shop = nullptr;
  return gMenuSystem.Root()->FindChild("SHOP_MENU", &shop) && shop->HasChild("MENU_STATE") &&
         !shop->ChildStringEquals("MENU_STATE", "UNDISPLAY_STATE");
}

void ToggleRpgMenu() {
  if (sGameFlow.bRunning && sGameFlow.bInGame && !sGameFlow.bScriptBusy && !ShopShown()) {
    gDebugOutput.Log("esc in rpg", kFromProgram);
    char noText[1] = "";
    gMenuSystem.Command("RPG_MENU", menu_cmd::kToggle, noText);
  }
}

bool DebugView(int32_t* mapStartX, int32_t* mapStartY) {
  if (!gSystemIni.ChildStringEquals(kDebugSwitchKey, "ON")) return false;
  *mapStartX = sGameConfig.nMapStartX;
  *mapStartY = sGameConfig.nMapStartY;
  return true;
}

// The battle library shares the program's window and display.
bool GiveDisplayToBattleLibrary() { return gBrevant.SetPointer(g_hWnd, g_hInstance, lpDD, lpDDSPrimary, lpDDSBack); }

}  // namespace

void fnInstallProgramHooks() {
  SetMenuMouseHook(MenusTakeMouse);
  SetEscapeKeyHook(ToggleRpgMenu);
  SetGameDefaultsHook(fnSetGameDefaults);
  SetCursorDebugHook(DebugView);
  SetMenuCommandHook(fnOnMenuCommand);
  SetGameStartHook(fnGameSystemStart);
  SetBattleLibraryHooks(GiveDisplayToBattleLibrary, fnSlgNewGame);
  fnInstallGameHooks();
  // At the program's end the party's map sprites go (once per run, however often this is called).
  static const bool released = fnAddExitCallback([] { gPartyRoster.ReleaseFollowers(); }) != 0;
  (void)released;
}
