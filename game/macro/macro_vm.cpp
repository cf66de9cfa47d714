// The macro file loader, the run loop and the operand readers.
#include "game/macro/macro_vm.h"

#include <cstdio>
#include <cstring>

#include "bytes/le_bytes.h"
#include "engine/common/shell_common.h"
#include "engine/startup/debug_output.h"
#include "game/macro/macro_host.h"
#include "game/macro/macro_ops.h"
#include "platform/files.h"

MacroVars gMacroVars;
MacroVmState gMacroVm;

namespace {

// The loader's messages are kept in the Big5 code page, as the game's data always showed them.
// "無法讀取%s檔案"
constexpr char kCannotReadFile[] = "\xB5\x4C\xAA\x6B\xC5\xAA\xA8\xFA%s\xC0\xC9\xAE\xD7";
// "檔案內容錯誤(SIZE Error)"
constexpr char kSizeError[] = "\xC0\xC9\xAE\xD7\xA4\xBA\xAE\x65\xBF\xF9\xBB\x7E(SIZE Error)";
// "MACRO 檔案版本錯誤(Version 5.00)"
constexpr char kVersionError[] = "MACRO \xC0\xC9\xAE\xD7\xAA\xA9\xA5\xBB\xBF\xF9\xBB\x7E(Version 5.00)";

void FreeCode() {
  gMacroVm.code.clear();
  gMacroVm.code.shrink_to_fit();
  gMacroVm.nCodeSize = 0;
}

bool Fits(const MacroOperands* at, int32_t bytes) {
  return !at->overrun && at->pos >= 0 && bytes >= 0 && at->pos <= gMacroVm.nCodeSize - bytes;
}

const uint8_t* Take(MacroOperands* at, int32_t bytes) {
  if (!Fits(at, bytes)) {
    at->overrun = true;
    return nullptr;
  }
  const uint8_t* p = gMacroVm.code.data() + at->pos;
  at->pos += bytes;
  return p;
}

// A run that has executed kMacroStepBudget instructions since the messages were last pumped
// gives the window nothing: it is ended as a failed run, with the waiting box and a log line.
int32_t EndLoopingRun() {
  char text[96];
  std::snprintf(text, sizeof text, "MACRO LOOP(%s)", gMacroVars.szCurrentFile);
  gDebugOutput.Log(text, kFromProgram);
  fnMacroHost().ShowMessageBox(text);
  return kMacroFailed;
}

}  // namespace

const char* const kMacroLoaderMessages[3] = {kCannotReadFile, kSizeError, kVersionError};

void fnResetMacroVm() {
  gMacroVm.nDepth = 0;
  std::memset(gMacroVars.anVars, 0, sizeof gMacroVars.anVars);
}

void fnClearMacroStack() { gMacroVm.nDepth = 0; }

void fnClearMacroVars() { std::memset(gMacroVars.anVars, 0, sizeof gMacroVars.anVars); }

void fnFreeMacroVm() {
  fnClearMacroVars();
  FreeCode();
}

int32_t fnLoadMacroFile(const char* name) {
  char path[512];
  std::snprintf(path, sizeof path, "%s%s", "mac\\gb\\", name);
  std::vector<uint8_t> bytes;
  char text[600];
  bool tooLarge = false;
  if (!plat::ReadWholeFile(path, &bytes, kMacroFileLimit, &tooLarge) && !tooLarge) {
    std::snprintf(text, sizeof text, kCannotReadFile, name);
    fnMacroHost().ShowMessageBox(text);
    return kMacroFailed;
  }
  if (tooLarge || bytes.size() < static_cast<size_t>(kMacroHeaderBytes) + 1) {
    fnMacroHost().ShowMessageBox(kSizeError);
    return kMacroFailed;
  }
  FreeCode();
  if (bytes[kMacroMarkOffset] != kMacroMark) {
    fnMacroHost().ShowMessageBox(kVersionError);
    return kMacroFailed;
  }
  std::memcpy(gMacroVm.header, bytes.data(), kMacroHeaderBytes);
  gMacroVm.code.assign(bytes.begin() + kMacroHeaderBytes, bytes.end());
  gMacroVm.nCodeSize = static_cast<int32_t>(gMacroVm.code.size());
  return kMacroGoOn;
}

int32_t fnMacroProcEntry(int32_t n) {
  if (n < 0 || n >= kMacroProcCount || gMacroVm.code.empty()) return -1;
  const int32_t entry = static_cast<int32_t>(fnReadU32(gMacroVm.header + kMacroProcTableOffset + 4 * n));
  return entry < 0 ? -1 : entry;
}

int32_t fnRunMacroProc(int32_t n) {
  const int32_t entry = fnMacroProcEntry(n);
  if (entry < 0) {
    char text[80];
    std::snprintf(text, sizeof text, "PROC address error(%d),PROC not define", n);
    fnMacroHost().ReportMessage(text);
    return kMacroFailed;
  }
  gMacroVm.nDepth = 0;
  int32_t pc = entry;
  uint32_t pumps = fnMessagePumpCount();
  int32_t steps = 0;  // since the messages were last pumped
  while (pc < gMacroVm.nCodeSize) {
    if (fnMessagePumpCount() != pumps) {
      pumps = fnMessagePumpCount();
      steps = 0;
    }
    if (++steps > kMacroStepBudget) return EndLoopingRun();
    // An opcode without its length byte is an instruction that does not fit: the run ends.
    if (pc > gMacroVm.nCodeSize - 2) return kMacroGoOn;
    const uint8_t opcode = gMacroVm.code[pc];
    const int32_t length = gMacroVm.code[pc + 1];
    pc += 2;
    const int32_t operandStart = pc;
    gMacroVm.bOutsideCode = 0;
    const int32_t r = fnExecMacroOp(opcode, &pc);
    if (gMacroVm.bOutsideCode) return kMacroGoOn;
    if (r >= kMacroReturned && r <= kMacroLeave) return r;
    // A jump before the start of the code cannot be followed.
    if (pc < 0) return kMacroFailed;
    if (pc == operandStart) pc += length;
  }
  return kMacroGoOn;
}

int32_t fnRunMacroFile() {
  fnClearMacroStack();
  const int32_t loaded = fnLoadMacroFile(gMacroVars.szCurrentFile);
  if (loaded != kMacroGoOn) return loaded;
  return fnRunMacroProc(0);
}

int32_t fnReadMacroNumber(MacroOperands* at) {
  const uint8_t* p = Take(at, 3);
  return p ? static_cast<int32_t>(fnReadI16(p + 1)) : 0;
}

int32_t fnReadMacroTarget(MacroOperands* at) {
  const uint8_t* p = Take(at, 4);
  return p ? static_cast<int32_t>(fnReadU32(p)) : 0;
}

uint8_t fnReadMacroChar(MacroOperands* at) {
  const uint8_t* p = Take(at, 1);
  return p ? *p : 0;
}

void fnReadMacroString(MacroOperands* at) {
  gMacroVm.szString[0] = 0;
  const uint8_t* n = Take(at, 1);
  if (!n) return;
  const uint8_t* text = Take(at, *n);
  if (!text) return;
  std::memcpy(gMacroVm.szString, text, *n);
  gMacroVm.szString[*n] = 0;
}
