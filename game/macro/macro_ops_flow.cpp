// Flow and variables, file switches and the ends of a run.
#include <cstdio>
#include <cstring>

#include "game/game_state.h"
#include "game/macro/macro_handlers.h"
#include "game/macro/macro_host.h"
#include "game/macro/macro_vm.h"
#include "platform/random.h"

namespace {

void ShowStackOverflow() {
  fnMacroHost().ShowMessageBox("MC STACK OVERFLOW");
  fnMacroHost().ReportMessage("MC STACK OVERFLOW !!!");
}

// Copies a name that was checked to fit.
void CopyName(char* field, const char* name) { std::snprintf(field, kMacroNameBytes, "%s", name); }

}  // namespace

int32_t fnOpReturn(uint8_t, const MacroArgs&, int32_t* pc) {
  if (gMacroVm.nDepth <= 0) return kMacroReturned;
  *pc = gMacroVm.anStack[--gMacroVm.nDepth];
  return kMacroGoOn;
}

// Goes on after the instruction when the comparison holds, else jumps to the target.
int32_t fnOpBranch(uint8_t op, const MacroArgs& a, int32_t* pc) {
  const int32_t index = a.n[0];
  if (!fnMacroVarValid(index)) {
    fnMacroHost().ShowMessageBox(op == 0x03 ? "VARIABLE INDEX Error" : "VARIABLE INDEX error");
    fnMacroHost().ReportMessage("VARIABLE INDEX error");
    return kMacroFailed;  // no comparison is made
  }
  const int32_t v = gMacroVars.anVars[index];
  const int32_t value = a.n[1];
  bool holds = false;
  switch (a.cmp) {
    case '<': holds = v < value; break;
    case '=': holds = v == value; break;
    case '>': holds = v > value; break;
  }
  if (!holds) *pc = a.target;
  return kMacroGoOn;
}

int32_t fnOpGoto(uint8_t, const MacroArgs& a, int32_t* pc) {
  *pc = a.target;
  return kMacroGoOn;
}

// The call that fills the sixteenth return slot shows the overflow and is still made; a call
// with every slot in use is refused after the same messages.
int32_t fnOpCall(uint8_t, const MacroArgs& a, int32_t* pc) {
  const int32_t entry = fnMacroProcEntry(a.n[0]);
  if (entry < 0) {
    char text[80];
    std::snprintf(text, sizeof text, "PROC address error(%d),PROC not define", a.n[0]);
    fnMacroHost().ReportMessage(text);
    return kMacroFailed;
  }
  if (gMacroVm.nDepth >= kMacroStackDepth) {
    ShowStackOverflow();
    return kMacroFailed;
  }
  gMacroVm.anStack[gMacroVm.nDepth++] = a.start + 3;
  *pc = entry;
  if (gMacroVm.nDepth == kMacroStackDepth) {
    ShowStackOverflow();
    return kMacroFailed;
  }
  return kMacroGoOn;
}

// 0x0B..0x10 in 32 bits, then kept as 16 bits. Division and remainder by 0 leave the variable.
int32_t fnOpArithmetic(uint8_t op, const MacroArgs& a, int32_t*) {
  const int32_t index = a.n[0];
  if (!fnMacroVarValid(index)) return kMacroFailed;
  const int32_t v = gMacroVars.anVars[index];
  const int32_t value = a.n[1];
  int32_t result = v;
  switch (op) {
    case 0x0B: result = value; break;
    case 0x0C: result = v + value; break;
    case 0x0D: result = v - value; break;
    case 0x0E: result = v * value; break;
    case 0x0F:
      if (value == 0) return kMacroGoOn;
      result = v / value;
      break;
    case 0x10:
      if (value == 0) return kMacroGoOn;
      result = plat::Random() % value;
      break;
  }
  fnSetMacroVar(index, result);
  return kMacroGoOn;
}

int32_t fnOpLastAnswer(uint8_t, const MacroArgs& a, int32_t*) {
  if (fnMacroVarValid(a.n[0])) fnSetMacroVar(a.n[0], sTalkState.nLastAnswer);
  return kMacroGoOn;
}

// 0x2E, 0x33, 0x55: a name that does not fit the 64-byte fields is refused.
int32_t fnOpSwitchFile(uint8_t op, const MacroArgs& a, int32_t*) {
  char name[kMacroNameBytes];
  if (!fnMacroNameFits("%s", a.s, name, kMacroNameBytes)) return kMacroFailed;
  if (op != 0x33) CopyName(gMacroVars.szPreviousFile, gMacroVars.szCurrentFile);
  CopyName(gMacroVars.szCurrentFile, name);
  if (op == 0x2E) {
    CopyName(sGameConfig.szMacroName, name);
    sGameConfig.bReturnPoint = 0;
  } else if (op == 0x55) {
    CopyName(sGameConfig.szReturnMacro, name);
    sGameConfig.bReturnPoint = 1;
  }
  return kMacroFileChanged;
}

int32_t fnOpBackToPrevious(uint8_t, const MacroArgs&, int32_t*) {
  std::memcpy(gMacroVars.szCurrentFile, gMacroVars.szPreviousFile, kMacroNameBytes);
  sGameConfig.bReturnPoint = 1;
  sGameConfig.bReturned = 1;
  return kMacroLeave;
}

int32_t fnOpReturnPoint(uint8_t, const MacroArgs&, int32_t*) {
  fnSetMacroVar(110, 1);
  fnMacroHost().RestoreMagicDoor();
  return kMacroFileChanged;
}

int32_t fnOpGameWon(uint8_t, const MacroArgs&, int32_t*) {
  sGameFlow.bLeaveMap = 1;
  sGameFlow.bInGame = 0;
  sGameFlow.bGameWon = 1;
  return kMacroLeave;
}

int32_t fnOpDefeat(uint8_t, const MacroArgs&, int32_t*) {
  if (sGameConfig.nMapMode == 0) {
    sGameConfig.nLossMark2 = 0;
    sGameConfig.nBattleLost = 1;
    sGameConfig.nLossMark1 = 1;
  } else if (sGameConfig.nMapMode == 1) {
    sGameConfig.nBattleLost = 1;
    sGameConfig.nLossMark2 = 1;
    sGameConfig.nLossMark1 = 0;
  }
  return kMacroLeave;
}

int32_t fnOpNoEffect(uint8_t, const MacroArgs&, int32_t*) { return kMacroGoOn; }

int32_t fnOpUndefined(uint8_t op, const MacroArgs&, int32_t*) {
  char text[32];
  std::snprintf(text, sizeof text, "default macro=%d", op);
  fnMacroHost().ReportMessage(text);
  return kMacroGoOn;
}
