// The handlers of the instruction families (internal to the interpreter): each takes the opcode,
// its decoded operands and the program counter, and returns the run result.
#pragma once

#include <cstdint>

#include "game/macro/macro_ops.h"

using MacroHandler = int32_t (*)(uint8_t op, const MacroArgs& a, int32_t* pc);

// Shared helpers.
bool fnMacroVarValid(int32_t index);
// Stores the low 16 bits of `value` in variable `index` (which must be valid).
void fnSetMacroVar(int32_t index, int32_t value);
// "ON" or "1" (any case): 1; "OFF" or "0": 0; any other text: -1.
int32_t fnMacroSwitch(const char* text);
// Writes "<format with name>" into `out` when it fits; otherwise a note on the message line and
// false (a name is never cut: a cut name would name another file).
bool fnMacroNameFits(const char* format, const char* name, char* out, int32_t size);
// The Windows lower-case rule: A-Z only, both bytes of a double-byte character kept.
void fnLowerMacroName(char* text);

// Flow, variables, file switches and ends (macro_ops_flow.cpp).
int32_t fnOpReturn(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpBranch(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpGoto(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpCall(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpArithmetic(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpLastAnswer(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpSwitchFile(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpBackToPrevious(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpReturnPoint(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpGameWon(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpDefeat(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpNoEffect(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpUndefined(uint8_t, const MacroArgs&, int32_t*);

// Talk box (macro_ops_talk.cpp).
int32_t fnOpTalkOpen(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpTalkText(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpTalkQuestion(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpPortrait(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpTalkWait(uint8_t, const MacroArgs&, int32_t*);

// Music, sound, fades, movies and animations (macro_ops_media.cpp).
int32_t fnOpMusic(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpStopMusic(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpEffect(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpStopEffects(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpFade(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpMovie(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpItcAnim(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpWaitAnims(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpNpcMarker(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpMapAnim(uint8_t, const MacroArgs&, int32_t*);

// Maps, camera and characters (macro_ops_map.cpp).
int32_t fnOpSceneMap(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpFreeScene(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpRpgMap(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpViewStart(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpRedraw(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpCamera(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpSceneView(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpScenePoint(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpNpc(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpWander(uint8_t, const MacroArgs&, int32_t*);

// Party, battles, gains, shop, saving, money, items and script records (macro_ops_party.cpp).
int32_t fnOpRoster(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpCardParty(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpCardBattle(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpTacticalBattle(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpGain(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpShop(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpSavePrompt(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpMoney(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpItem(uint8_t, const MacroArgs&, int32_t*);
int32_t fnOpScriptRecord(uint8_t, const MacroArgs&, int32_t*);
