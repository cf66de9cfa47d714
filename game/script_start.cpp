#include "game/script_start.h"

#include <cstdint>
#include <cstdio>

#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/startup/debug_output.h"
#include "game/game_state.h"
#include "game/macro/macro_host.h"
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
  int32_t switches = 0;  // in a row, with no frame presented between them
  for (;;) {
    const uint32_t frames = nPresentedFrames;
    fnFreeRpgMap();
    fnResetNpcTable();
    if (fnRunMacroFile() != kMacroFileChanged) break;
    // Messages are pumped between the runs, so the window's closing ends the game even while no
    // run draws a frame; and a PROC 0 that switches to its own file does not go round for ever.
    fnPumpMessages();
    switches = nPresentedFrames == frames ? switches + 1 : 0;
    if (switches >= kMaxSwitchesWithoutFrame) {
      char note[96];
      std::snprintf(note, sizeof note, "MACRO FILE LOOP(%s)", gMacroVars.szCurrentFile);
      fnMacroHost().ReportMessage(note);
      break;
    }
  }
  sGameFlow.bScriptBusy = 0;
  return true;
}
