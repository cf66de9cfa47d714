#include "game/map_loop.h"

#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/startup/debug_output.h"
#include "engine/startup/system_init.h"
#include "game/game_state.h"
#include "game/macro/macro_vm.h"
#include "game/rpg_map.h"
#include "game/rpg_npc.h"
#include "menu/menu_system.h"

bool fnStartScript() {
  sGameFlow.bScriptBusy = 0;
  fnStartIntervalTimer(kMapOrderIntervalMs);
  sGameFlow.bLeaveMap = 0;
  sGameFlow.bTalkDone = 0;
  sGameFlow.bMenuOnly = 0;
  if (sGameFlow.bLoadRequested) {
    // The loaded game goes on where it was saved: its file is loaded, nothing of it runs.
    fnStartIntervalTimer(kMapOrderIntervalMs);
    sGameFlow.bLeaveMap = 0;
    sGameFlow.bScriptBusy = 0;
    sGameFlow.bTalkDone = 0;
    sGameFlow.bMenuOnly = 0;
    sGameFlow.bLoadRequested = 0;
    fnClearMacroStack();
    if (fnLoadMacroFile(gMacroVars.szCurrentFile) != 0) {
      gDebugOutput.Log("Macro Read Err!", kFromProgram);
      return false;
    }
    return true;
  }
  sGameFlow.bScriptBusy = 1;
  int32_t result;
  do {
    fnFreeRpgMap();
    fnResetNpcTable();
    result = fnRunMacroFile();
  } while (result == 2);
  sGameFlow.bScriptBusy = 0;
  return true;
}

void fnRunMenuOnlyFrame() {
  fnFrameTick();
  fnMarkTime();
  gMenuSystem.Draw();
  fnDrawCursorAndDebug();
  fnPresentFrame(gFrameBuffer);
  fnWaitSinceMark(kFrameMs);
}

// The map is not drawn yet: every frame of the loop is the menu-only frame.
void fnRunRpgFrame() { fnRunMenuOnlyFrame(); }

void fnRunRpgMapLoop() {
  while (!sGameFlow.bLeaveMap) fnRunRpgFrame();
}
