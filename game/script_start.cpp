#include "game/script_start.h"

#include <cstdint>

#include "engine/shell/frame_step.h"
#include "engine/startup/debug_output.h"
#include "game/game_state.h"
#include "game/macro/macro_vm.h"
#include "game/rpg_map.h"
#include "game/rpg_npc.h"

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
  } while (result == kMacroFileChanged);
  sGameFlow.bScriptBusy = 0;
  return true;
}
