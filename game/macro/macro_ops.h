// The macro instruction set: fnExecMacroOp decodes the operands of one instruction by the kinds
// of macro_opcodes.h and hands them to the instruction's handler, one small function per
// instruction or family (macro_ops_*.cpp). Also the state only the instructions keep: the talk
// box, the name of the last RPG map and the script records.
#pragma once

#include <cstdint>

#include "game/macro/macro_opcodes.h"

// The talk box.
struct TalkState {
  int32_t nBox;         // 0 or 1
  int32_t nLine;        // next row 0..3
  int32_t anAnswer[4];  // the value of each question row
  int32_t nLastAnswer;  // the anAnswer value of the question row the player picked
  uint8_t bQuestionOpen;
};
extern TalkState sTalkState;

constexpr int32_t kRpgMapNameBytes = 64;
// The name given to the last RPG map instruction (kept by the text save).
extern char szRpgMapName[kRpgMapNameBytes];

constexpr int32_t kScriptRecordCount = 500;
constexpr int32_t kScriptRecordWords = 7;
// Filled by instructions 0x13, 0x14, 0x16, 0x17 and 0x63; nothing else reads it.
extern int32_t gScriptRecords[kScriptRecordCount][kScriptRecordWords];

// The decoded operands of one instruction: the N values in order, the T target, the C character,
// the S text (gMacroVm.szString) and the code offset of the first operand byte.
struct MacroArgs {
  int32_t n[kMacroMaxNumbers];
  int32_t target;
  uint8_t cmp;
  const char* s;
  int32_t start;
};

// One instruction: reads the operands at *pc, acts, writes *pc only to jump; the run result.
// Operands that do not fit in the code set gMacroVm.bOutsideCode and do nothing (result 0).
int32_t fnExecMacroOp(uint8_t opcode, int32_t* pc);

// The question of the save prompt (0x66), "是否要储存进度？" in GB2312.
extern const char kSavePromptText[];
