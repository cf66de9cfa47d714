// The macro interpreter's core: the script state saved with the game (gMacroVars), the loaded
// file (gMacroVm), the loader of "mac\gb\<name>" files, the run loop and the operand readers.
//
// A macro file keeps a 1036-byte header (byte 15 the mark 'P', then 255 PROC entries, i32 each:
// the code offset of the PROC, negative when undefined) and then the code. An instruction is an
// opcode byte, an operand length L and L operand bytes; only L moves the program counter. The
// instructions themselves are in macro_ops.h.
//
// Run results: 0 go on, 1 the PROC returned, 2 the current file name changed, 3 a card battle was
// lost, 5 leave, -2 an instruction failed (the run goes on). Every read stays inside the code:
// an instruction whose operands do not fit ends the run with 0, as the end of the code does, and a
// negative jump target ends it with -2.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int32_t kMacroVarCount = 1024;
constexpr int32_t kMacroNameBytes = 64;
constexpr int32_t kMacroHeaderBytes = 1036;
// The largest macro file read: the header and 16 MiB of code (a story file of the game's size
// holds some tens of KiB); a larger one is refused with the size error.
constexpr size_t kMacroFileLimit = kMacroHeaderBytes + (size_t{16} << 20);
constexpr int32_t kMacroMarkOffset = 15;
constexpr uint8_t kMacroMark = 0x50;  // 'P'
constexpr int32_t kMacroProcTableOffset = 16;
constexpr int32_t kMacroProcCount = 255;
constexpr int32_t kMacroStackDepth = 16;
constexpr int32_t kMacroStringBytes = 256;
// Far above what a PROC runs between two frames (a file of straight code that long would hold
// over half a megabyte), and a fraction of a second of the interpreter's time.
constexpr int32_t kMacroStepBudget = 100000;

// Run results.
constexpr int32_t kMacroGoOn = 0;
constexpr int32_t kMacroReturned = 1;
constexpr int32_t kMacroFileChanged = 2;
constexpr int32_t kMacroCardBattleLost = 3;
constexpr int32_t kMacroLeave = 5;
constexpr int32_t kMacroFailed = -2;

// The script state saved with the game, 2176 bytes in this order.
struct MacroVars {
  int16_t anVars[kMacroVarCount];
  char szCurrentFile[kMacroNameBytes];   // the macro file in use, a name below "mac\gb\"
  char szPreviousFile[kMacroNameBytes];  // the file instruction 0x30 goes back to
};
static_assert(sizeof(MacroVars) == 2176, "the saves keep 2176 bytes of script state");

extern MacroVars gMacroVars;

// The interpreter's own state (not saved).
struct MacroVmState {
  std::vector<uint8_t> code;          // the code of the loaded file; empty when none is loaded
  uint8_t header[kMacroHeaderBytes];  // the loaded file's header, with the PROC table
  char szString[kMacroStringBytes];   // the last string operand, zero-terminated
  int32_t anStack[kMacroStackDepth];  // return offsets
  int32_t nCodeSize;
  int32_t nDepth;          // return offsets on the stack, 0..16
  int32_t nEffectChannel;  // channel 0..2 of the last effect of instruction 0x36
  uint8_t bOutsideCode;    // the last instruction's operands did not fit in the code
};

extern MacroVmState gMacroVm;

// The loader's three messages, Big5 bytes: "cannot read %s", the size error, the version error.
extern const char* const kMacroLoaderMessages[3];

// Call depth 0 and the 1024 variables 0 (start-up).
void fnResetMacroVm();
// Call depth 0.
void fnClearMacroStack();
// The 1024 variables 0; the file names stay.
void fnClearMacroVars();
// The 1024 variables 0 and the code freed.
void fnFreeMacroVm();
// Loads "mac\gb\<name>": 0, or -2 after the waiting message box (missing file, a file without
// code, or a mark other than 'P', which leaves no code loaded).
int32_t fnLoadMacroFile(const char* name);
// Runs PROC n of the loaded code; the run result. An undefined PROC (or n outside 0..254): the
// message line "PROC address error(n),PROC not define" and -2. A run caught in a loop that never
// waits: -2 (see the budget above).
int32_t fnRunMacroProc(int32_t n);
// Call depth 0; loads gMacroVars' current file (its error, -2, is the result) and runs PROC 0.
int32_t fnRunMacroFile();

// The code offset of PROC n, or -1 when n is outside 0..254, the entry is negative or no code is
// loaded.
int32_t fnMacroProcEntry(int32_t n);

// Operand reading. A read position walks the operands of one instruction; every read checks the
// bytes against the end of the code and marks the position as overrun instead of reading past it.
struct MacroOperands {
  int32_t pos;   // code offset of the next operand byte
  bool overrun;  // a read did not fit in the code
};
// N: a kind byte (not interpreted) and an i16, widened with its sign.
int32_t fnReadMacroNumber(MacroOperands* at);
// T: an i32 code offset.
int32_t fnReadMacroTarget(MacroOperands* at);
// C: one comparison character.
uint8_t fnReadMacroChar(MacroOperands* at);
// S: a length byte n and n bytes of text into gMacroVm.szString, zero-terminated; the position
// moves past them. Every length 0..255 fits the buffer.
void fnReadMacroString(MacroOperands* at);
