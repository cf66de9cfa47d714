// libFuzzer target for the macro loader and interpreter: the input is a macro file (first byte's
// bit 0 set) or, more often, code behind a header whose PROC n starts at byte 4n for n < 8, which
// reaches the instructions fast. The file is loaded and PROC 0 run on the recording fakes.
//
// A script may loop until the interpreter's own budget ends it (kMacroStepBudget instructions, slow
// for a fuzzer), so each input is first stepped instruction by instruction, as the run loop does,
// within a smaller budget; only inputs that end within it are run with fnRunMacroProc, which then
// takes the same path. Built only with
// -DGORSIN_FUZZ=ON and clang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/macro/macro_ops.h"
#include "game/macro/macro_vm.h"
#include "macro_world.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/random.h"
#include "tests/fuzz/fuzz_one.h"
#include "tools/macro_asm/macro_asm.h"

namespace {

constexpr int kStepBudget = 4000;

bool Setup() {
  plat::UseBackend(plat::BackendKind::kHeadless);
  plat::headless::Reset();
  // Each input is written whole; in a memory folder that costs no disk flush.
  char inMemory[] = "/dev/shm/gorsin-macro-fuzz-XXXXXX";
  char onDisk[] = "/tmp/gorsin-macro-fuzz-XXXXXX";
  const char* folder = mkdtemp(inMemory);
  if (folder == nullptr) folder = mkdtemp(onDisk);
  if (folder == nullptr) std::abort();
  static const std::string made = folder;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(made, ec);
  });
  plat::SetDataFolder(folder);
  return plat::MakeFolder("mac") && plat::MakeFolder("mac\\gb");
}

std::vector<uint8_t> FileOf(const uint8_t* data, size_t size) {
  if (size > 0 && (data[0] & 1)) return {data + 1, data + size};
  std::vector<uint8_t> file(kMacroHeaderBytes, 0);
  file[kMacroMarkOffset] = kMacroMark;
  for (int32_t n = 0; n < kMacroProcCount; ++n) {
    const int32_t entry = n < 8 ? 4 * n : -1;
    for (int b = 0; b < 4; ++b) file[kMacroProcTableOffset + 4 * n + b] = static_cast<uint8_t>(entry >> (8 * b));
  }
  if (size > 0) file.insert(file.end(), data + 1, data + size);
  return file;
}

// The run loop's steps, counted; true when PROC 0 ends within the budget.
bool EndsWithinBudget() {
  const int32_t entry = fnMacroProcEntry(0);
  if (entry < 0) return true;
  gMacroVm.nDepth = 0;
  int32_t pc = entry;
  for (int steps = 0; pc < gMacroVm.nCodeSize; ++steps) {
    if (steps == kStepBudget || pc > gMacroVm.nCodeSize - 2) return steps < kStepBudget;
    const uint8_t opcode = gMacroVm.code[pc];
    const int32_t length = gMacroVm.code[pc + 1];
    pc += 2;
    const int32_t start = pc;
    gMacroVm.bOutsideCode = 0;
    const int32_t r = fnExecMacroOp(opcode, &pc);
    if (gMacroVm.bOutsideCode || (r >= kMacroReturned && r <= kMacroLeave) || pc < 0) return true;
    if (pc == start) pc += length;
  }
  return true;
}

bool LoadFresh(const std::vector<uint8_t>& file, std::unique_ptr<macro_test::RecordingHost>* host) {
  macro_test::ResetScriptState();
  *host = std::make_unique<macro_test::RecordingHost>();
  fnSetMacroHost(host->get());
  return plat::WriteWholeFile("mac\\gb\\F.MAC", file.data(), file.size()) && fnLoadMacroFile("F.MAC") == 0;
}

}  // namespace

// The seeds: the demo's macro file whole, and each opcode alone behind the target's header.
std::vector<std::string> IntactFuzzInputs() {
  std::vector<std::string> inputs;
  std::ifstream in(GORSIN_SOURCE_DIR "/tools/demo_data/Init.mas", std::ios::binary);
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  macro_asm::Assembly demo;
  if (!in || !macro_asm::Assemble(source, &demo, &error)) std::abort();
  inputs.push_back("\x01" + std::string(demo.file.bytes.begin(), demo.file.bytes.end()));
  for (int opcode = 0; opcode < 0x78; ++opcode) inputs.push_back(std::string{'\0', static_cast<char>(opcode), '\0'});
  return inputs;
}

int FuzzOne(const uint8_t* data, size_t size) {
  static const bool ready = Setup();
  if (!ready) std::abort();
  const std::vector<uint8_t> file = FileOf(data, size);
  std::unique_ptr<macro_test::RecordingHost> host;
  if (LoadFresh(file, &host) && EndsWithinBudget() && LoadFresh(file, &host)) fnRunMacroProc(0);
  fnSetMacroHost(nullptr);
  fnFreeMacroVm();
  return 0;
}
