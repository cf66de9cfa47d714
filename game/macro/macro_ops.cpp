// Operand decoding, the handler table by opcode, and the helpers the families share.
#include "game/macro/macro_ops.h"

#include <cstdio>
#include <cstring>

#include "game/macro/macro_handlers.h"
#include "game/macro/macro_host.h"
#include "game/macro/macro_vm.h"

// Turns one opcode and its operand bytes into a call of one handler. fnExecMacroOp looks up the
// operand kinds, Decode reads them in order into a MacroArgs, and the table picks the handler,
// whose result goes back to the run loop. The other functions are helpers for the handlers:
// storing variables, reading on/off words, building names for fixed fields and lower-casing. The
// objects defined here keep their values between instructions, so a talk row lands where the
// earlier rows left nLine.
TalkState sTalkState;
char szRpgMapName[kRpgMapNameBytes];
int32_t gScriptRecords[kScriptRecordCount][kScriptRecordWords];

namespace {

// clang-format off
constexpr MacroHandler kHandlers[kMacroOpcodeCount] = {
    /*00*/ fnOpNoEffect, fnOpNoEffect, fnOpReturn, fnOpBranch,
    /*04*/ fnOpUndefined, fnOpUndefined, fnOpBranch, fnOpUndefined,
    /*08*/ fnOpGoto, fnOpCall, fnOpReturn, fnOpArithmetic,
    /*0C*/ fnOpArithmetic, fnOpArithmetic, fnOpArithmetic, fnOpArithmetic,
    /*10*/ fnOpArithmetic, fnOpSceneMap, fnOpFreeScene, fnOpScriptRecord,
    /*14*/ fnOpScriptRecord, fnOpFade, fnOpScriptRecord, fnOpScriptRecord,
    /*18*/ fnOpTalkOpen, fnOpNoEffect, fnOpTalkText, fnOpTalkWait,
    /*1C*/ fnOpRpgMap, fnOpViewStart, fnOpRedraw, fnOpCamera,
    /*20*/ fnOpCamera, fnOpCamera, fnOpCamera, fnOpNpc,
    /*24*/ fnOpNpc, fnOpNpc, fnOpNpc, fnOpNpc,
    /*28*/ fnOpNpc, fnOpNpc, fnOpNpc, fnOpNpc,
    /*2C*/ fnOpNpc, fnOpNpc, fnOpSwitchFile, fnOpNoEffect,
    /*30*/ fnOpBackToPrevious, fnOpPortrait, fnOpSceneView, fnOpSwitchFile,
    /*34*/ fnOpMusic, fnOpStopMusic, fnOpEffect, fnOpStopEffects,
    /*38*/ fnOpNoEffect, fnOpNoEffect, fnOpNoEffect, fnOpNoEffect,
    /*3C*/ fnOpNoEffect, fnOpNoEffect, fnOpTalkQuestion, fnOpLastAnswer,
    /*40*/ fnOpNoEffect, fnOpNoEffect, fnOpNoEffect, fnOpNoEffect,
    /*44*/ fnOpNoEffect, fnOpNoEffect, fnOpNoEffect, fnOpNoEffect,
    /*48*/ fnOpNoEffect, fnOpNoEffect, fnOpNoEffect, fnOpNoEffect,
    /*4C*/ fnOpNoEffect, fnOpNoEffect, fnOpNoEffect, fnOpMovie,
    /*50*/ fnOpNoEffect, fnOpNpc, fnOpGameWon, fnOpNpc,
    /*54*/ fnOpGain, fnOpSwitchFile, fnOpNoEffect, fnOpItcAnim,
    /*58*/ fnOpNoEffect, fnOpNoEffect, fnOpWaitAnims, fnOpTalkWait,
    /*5C*/ fnOpNoEffect, fnOpMovie, fnOpCardParty, fnOpCardParty,
    /*60*/ fnOpCardBattle, fnOpWander, fnOpScenePoint, fnOpScriptRecord,
    /*64*/ fnOpShop, fnOpReturnPoint, fnOpSavePrompt, fnOpDefeat,
    /*68*/ fnOpNpcMarker, fnOpNpcMarker, fnOpShop, fnOpMapAnim,
    /*6C*/ fnOpTacticalBattle, fnOpRoster, fnOpRoster, fnOpRoster,
    /*70*/ fnOpRoster, fnOpMapAnim, fnOpMoney, fnOpMoney,
    /*74*/ fnOpMoney, fnOpItem, fnOpItem, fnOpItem,
};
// clang-format on

// Reads the operands of the kinds given into `a`; false when they do not fit in the code.
bool Decode(const char* kinds, int32_t start, MacroArgs* a) {
  MacroOperands at{start, false};
  int32_t numbers = 0;
  // The kinds must not hold more than kMacroMaxNumbers N's, as nothing here checks it. With "NN"
  // at offset 10 the values are read from 11 and 14, since each N skips one lead byte, and the
  // position ends at 16.
  for (const char* k = kinds; *k; ++k) {
    switch (*k) {
      case 'N': a->n[numbers++] = fnReadMacroNumber(&at); break;
      case 'T': a->target = fnReadMacroTarget(&at); break;
      case 'C': a->cmp = fnReadMacroChar(&at); break;
      case 'S': fnReadMacroString(&at); break;
    }
  }
  // After one overrun the readers take no more bytes, so a single test at the end covers all the
  // operands.
  return !at.overrun;
}

}  // namespace

int32_t fnExecMacroOp(uint8_t opcode, int32_t* pc) {
  const char* kinds = fnMacroOperandKinds(opcode);
  // The table is indexed by opcode without a range check, so the kinds must be null for opcodes
  // past its end.
  if (!kinds) return fnOpUndefined(opcode, MacroArgs{}, pc);
  MacroArgs a{};
  // This is the shared buffer, not a copy: the next S operand overwrites it, and an instruction
  // without one still sees the older text.
  a.s = gMacroVm.szString;
  a.start = *pc;
  if (!Decode(kinds, *pc, &a)) {
    // kMacroGoOn alone would let the run continue; fnRunMacroProc ends it on this flag, which it
    // clears before each instruction.
    gMacroVm.bOutsideCode = 1;
    return kMacroGoOn;
  }
  return kHandlers[opcode](opcode, a, pc);
}

bool fnMacroVarValid(int32_t index) { return index >= 0 && index < kMacroVarCount; }

void fnSetMacroVar(int32_t index, int32_t value) {
  // Keeps the low 16 bits, so 40000 is stored as -25536. The index must already be valid.
  gMacroVars.anVars[index] = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value)));
}

// Gives 1, 0 or -1 for other words; only `text` is folded to upper case, so the words compared
// must be upper case.
int32_t fnMacroSwitch(const char* text) {
  auto same = [text](const char* word) {
    size_t i = 0;
    for (; word[i]; ++i) {
      char c = text[i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c != word[i]) return false;
    }
    // The text must end with the word, so "ONE" is not "ON".
    return text[i] == 0;
  };
  if (same("ON") || same("1")) return 1;
  if (same("OFF") || same("0")) return 0;
  return -1;
}

bool fnMacroNameFits(const char* format, const char* name, char* out, int32_t size) {
  const int written = std::snprintf(out, static_cast<size_t>(size), format, name);
  // snprintf returns the full length without the terminator, so a length equal to size is already
  // cut; 64 bytes hold 63 characters.
  if (written >= 0 && written < size) return true;
  char note[320];
  std::snprintf(note, sizeof note, "NAME TOO LONG(%s)", name);
  fnMacroHost().ReportMessage(note);
  return false;
}

void fnLowerMacroName(char* text) {
  for (unsigned char* p = reinterpret_cast<unsigned char*>(text); *p; ++p) {
    if (*p >= 0x80) {
      // A lone lead byte ends the text; stepping over its missing partner would pass the
      // terminator.
      if (p[1] == 0) break;
      ++p;  // the second byte of a double-byte character
    } else if (*p >= 'A' && *p <= 'Z') {
      *p = static_cast<unsigned char>(*p - 'A' + 'a');
    }
  }
}
