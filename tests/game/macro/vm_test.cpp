// The interpreter's core: the file format and loader, the run loop, operand decoding and the run
// results, and damaged files.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/common/shell_common.h"
#include "game/macro/macro_ops.h"
#include "game/macro/macro_vm.h"
#include "macro_world.h"
#include "tests/game/child_alarm.h"

namespace macro_test {
namespace {

using Calls = std::vector<std::string>;

constexpr const char* kWorkedExample = R"(
proc 0
  set 1, 3
top:
  sub 1, 1
  add 2, 10
  jnot done, 1 > 0   ; goes on while v1 > 0
  goto top
done:
  ret
)";

class MacroVmTest : public MacroWorld {};

TEST_F(MacroVmTest, TheWorkedExampleHasItsBytesAndCountsDown) {
  const macro_asm::Assembly a = Assemble(kWorkedExample);
  const std::vector<uint8_t> code = {
      0x0B, 0x06, 0x00, 0x01, 0x00, 0x00, 0x03, 0x00,                                // v1 = 3
      0x0D, 0x06, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00,                                // v1 -= 1
      0x0C, 0x06, 0x00, 0x02, 0x00, 0x00, 0x0A, 0x00,                                // v2 += 10
      0x03, 0x0B, 0x2B, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x3E, 0x00, 0x00, 0x00,  // v1 > 0 or 43
      0x08, 0x04, 0x08, 0x00, 0x00, 0x00,                                            // goto 8
      0x02, 0x00,                                                                    // return
  };
  ASSERT_EQ(a.file.bytes.size(), 1081u);
  EXPECT_EQ(std::vector<uint8_t>(a.file.bytes.begin() + 1036, a.file.bytes.end()), code);
  EXPECT_EQ(std::vector<uint8_t>(a.file.bytes.begin() + 12, a.file.bytes.begin() + 24),
            (std::vector<uint8_t>{0, 0, 0, 0x50, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  WriteMacro("T.MAC", a.file.bytes);
  ASSERT_EQ(fnLoadMacroFile("T.MAC"), 0);
  EXPECT_EQ(gMacroVm.nCodeSize, 45);
  EXPECT_EQ(fnRunMacroProc(0), 1);
  EXPECT_EQ(Var(1), 0);
  EXPECT_EQ(Var(2), 30);
  EXPECT_EQ(host.Take(), Calls{});
}

// "無法讀取%s檔案", "檔案內容錯誤(SIZE Error)" and "MACRO 檔案版本錯誤(Version 5.00)" in Big5.
TEST_F(MacroVmTest, TheLoaderMessagesAreBig5Bytes) {
  EXPECT_STREQ(kMacroLoaderMessages[0], "\xB5\x4C\xAA\x6B\xC5\xAA\xA8\xFA%s\xC0\xC9\xAE\xD7");
  EXPECT_STREQ(kMacroLoaderMessages[1], "\xC0\xC9\xAE\xD7\xA4\xBA\xAE\x65\xBF\xF9\xBB\x7E(SIZE Error)");
  EXPECT_STREQ(kMacroLoaderMessages[2], "MACRO \xC0\xC9\xAE\xD7\xAA\xA9\xA5\xBB\xBF\xF9\xBB\x7E(Version 5.00)");
}

TEST_F(MacroVmTest, DamagedFilesAreRefusedWithTheirMessage) {
  const std::vector<uint8_t> good = Assemble("proc 0\nret\n").file.bytes;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;  // empty: no file
    std::string box;
    bool codeLeft;        // the earlier file's code is still loaded
    uint64_t growTo = 0;  // the written file made this long (sparse): refused before it is read
  } cases[] = {
      {"missing",
       {},
       "\xB5\x4C\xAA\x6B\xC5\xAA\xA8\xFA"
       "T.MAC"
       "\xC0\xC9\xAE\xD7",
       true},
      {"1036 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 1036), kMacroLoaderMessages[1], true},
      {"shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 20), kMacroLoaderMessages[1], true},
      {"mark Q", Assemble("mark 'Q'\nproc 0\nret\n").file.bytes, kMacroLoaderMessages[2], false},
      {"larger than any macro file", good, kMacroLoaderMessages[1], true, kMacroFileLimit + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load("proc 0\nset 5, 1\nret\n");
    if (c.bytes.empty())
      std::remove((folder_ + "/mac/gb/T.MAC").c_str());
    else
      WriteMacro("T.MAC", c.bytes);
    if (c.growTo) std::filesystem::resize_file(folder_ + "/mac/gb/T.MAC", c.growTo);
    host.Take();
    EXPECT_EQ(fnLoadMacroFile("T.MAC"), -2);
    EXPECT_EQ(host.Take(), Calls{"box:" + c.box});
    // Without code every PROC is undefined.
    EXPECT_EQ(fnRunMacroProc(0), c.codeLeft ? 1 : -2);
    EXPECT_EQ(host.Take(), c.codeLeft ? Calls{} : Calls{"line:PROC address error(0),PROC not define"});
  }
}

TEST_F(MacroVmTest, UndefinedProcsGiveTheProcMessage) {
  Load("proc 0\nret\nproc 3 = -7\n");
  for (int32_t n : {1, 3, 254, 255, 300, -1}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(fnRunMacroProc(n), -2);
    EXPECT_EQ(host.Take(), Calls{"line:PROC address error(" + std::to_string(n) + "),PROC not define"});
  }
}

TEST_F(MacroVmTest, TheLengthByteAloneMovesTheProgramCounter) {
  struct Case {
    const char* what;
    const char* source;
    int32_t v5;
  } cases[] = {
      // The zero bytes past the operands are skipped.
      {"L larger than the operands", "proc 0\nset 5, 7 len=9\nadd 5, 1\nret\n", 8},
      // L = 0: the next instruction starts after the two header bytes, and the operands read
      // are those of the instructions that follow.
      {"L = 0", "proc 0\nop 0x0B len=0\nraw 0x0C 0x06  0 5 0  0 9 0\nret\n", 9},
      // A jump to its own operand start cannot be told from no jump: the run goes on after it.
      {"a jump to the operand start", "proc 0\nset 5, 2\nop 0x08 t:10\nret\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gMacroVars.anVars[5] = 0;
    EXPECT_EQ(Run(c.source), 1);
    EXPECT_EQ(Var(5), c.v5);
  }
}

// Its operands take 256 bytes, more than L can say: the run then goes on inside the text, at
// its last byte, an opcode without its length byte, which ends the run.
TEST_F(MacroVmTest, AStringOf255BytesIsReadWhole) {
  const std::string name(255, 'a');
  Load("proc 0\nshop \"\"\nshop \"" + name + "\" len=255\n");
  EXPECT_EQ(fnRunMacroProc(0), 0);
  EXPECT_EQ(host.Take(), (Calls{"shop:", "shop:" + name}));
}

TEST_F(MacroVmTest, RunResultsEndTheRunOrNot) {
  struct Case {
    const char* source;
    int32_t result;
    int32_t v5;
  } cases[] = {
      {"proc 0\nset 5, 1\n", 0, 1},                    // off the end of the code
      {"proc 0\nset 2000, 1\nset 5, 1\nret\n", 1, 1},  // -2 goes on
      {"proc 0\nfile \"A.MAC\"\nset 5, 1\n", 2, 0},
      {"proc 0\nwon\nset 5, 1\n", 5, 0},
      {"proc 0\ngoto 5000\nset 5, 1\n", 0, 0},  // past the end
      {"proc 0\ngoto -5\nset 5, 1\n", -2, 0},   // before the start
      {"proc 0\nset 5, 1\njnot -5, 5 = 0\nset 5, 2\n", -2, 1},
      {"proc 0\nproc 1 = 9999\ncall 1\nset 5, 1\n", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    gMacroVars.anVars[5] = 0;
    EXPECT_EQ(Run(c.source), c.result);
    EXPECT_EQ(Var(5), c.v5);
  }
}

// Nothing is read outside the code: an instruction that does not fit ends the run with 0.
TEST_F(MacroVmTest, InstructionsThatDoNotFitEndTheRun) {
  struct Case {
    const char* what;
    const char* source;
  } cases[] = {
      {"an opcode without its length", "proc 0\nset 5, 1\nraw 0x0B\n"},
      {"a number cut short", "proc 0\nset 5, 1\nraw 0x0B 0x06 0 6 0 0 9\n"},
      {"a target cut short", "proc 0\nset 5, 1\nraw 0x08 0x04 0 0\n"},
      {"a text longer than the code", "proc 0\nset 5, 1\nraw 0x2E 0x05 200 0x41 0x42\n"},
      {"a length byte only", "proc 0\nset 5, 1\nraw 0x2E 0x05\n"},
      {"operands beyond a short L", "proc 0\nset 5, 1\nraw 0x0B 0x01 0 6\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gMacroVars.anVars[6] = 0;
    std::strcpy(gMacroVars.szCurrentFile, "Init.MAC");
    EXPECT_EQ(Run(c.source), 0);
    EXPECT_EQ(Var(5), 1);
    EXPECT_EQ(Var(6), 0);
    EXPECT_STREQ(gMacroVars.szCurrentFile, "Init.MAC");
    EXPECT_EQ(host.Take(), Calls{});
  }
}

TEST_F(MacroVmTest, RunMacroFileLoadsTheCurrentFileAndRunsProcZero) {
  WriteMacro("Town.MAC", Assemble("proc 1\nset 4, 4\nret\nproc 0\nset 3, 3\nret\n").file.bytes);
  gMacroVm.nDepth = 7;
  std::strcpy(gMacroVars.szCurrentFile, "Town.MAC");
  EXPECT_EQ(fnRunMacroFile(), 1);
  EXPECT_EQ(Var(3), 3);
  EXPECT_EQ(Var(4), 0);
  EXPECT_EQ(gMacroVm.nDepth, 0);
  std::strcpy(gMacroVars.szCurrentFile, "None.MAC");
  EXPECT_EQ(fnRunMacroFile(), -2);
  EXPECT_EQ(host.Take().size(), 1u);
  // The code of Town.MAC stays loaded for the map's talks.
  EXPECT_EQ(fnRunMacroProc(1), 1);
  EXPECT_EQ(Var(4), 4);
}

TEST_F(MacroVmTest, ResetClearAndFreeKeepWhatTheySay) {
  Load("proc 0\nret\n");
  gMacroVars.anVars[0] = 1;
  gMacroVars.anVars[1023] = 2;
  std::strcpy(gMacroVars.szCurrentFile, "A.MAC");
  gMacroVm.nDepth = 3;
  fnClearMacroStack();
  EXPECT_EQ(gMacroVm.nDepth, 0);
  EXPECT_EQ(Var(1023), 2);
  fnClearMacroVars();
  EXPECT_EQ(Var(0), 0);
  EXPECT_EQ(Var(1023), 0);
  EXPECT_STREQ(gMacroVars.szCurrentFile, "A.MAC");
  gMacroVars.anVars[7] = 7;
  gMacroVm.nDepth = 2;
  fnResetMacroVm();
  EXPECT_EQ(Var(7), 0);
  EXPECT_EQ(gMacroVm.nDepth, 0);
  EXPECT_EQ(fnRunMacroProc(0), 1);
  fnFreeMacroVm();
  EXPECT_EQ(fnRunMacroProc(0), -2);
  static_assert(sizeof(MacroVars) == 2176);
  EXPECT_EQ(offsetof(MacroVars, szCurrentFile), 2048u);
  EXPECT_EQ(offsetof(MacroVars, szPreviousFile), 2112u);
}

// The recording host whose timed wait pumps the messages, as the game's waits do.
class PumpingHost : public RecordingHost {
 public:
  void WaitMs(int32_t ms) override {
    RecordingHost::WaitMs(ms);
    fnPumpMessagesOnly();
  }
};

// How a run of a loop ends: its result, variable 1 and the boxes shown, "-" when none was.
struct LoopCase {
  const char* name;
  const char* source;
  int32_t result;
  int32_t var1;
  const char* box;
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class MacroLoopTest : public MacroWorld, public ::testing::WithParamInterface<LoopCase> {};

// Each run is made in a child process that an alarm ends, so a run that never ends fails its case.
TEST_P(MacroLoopTest, EndsAsTheBudgetSays) {
  const LoopCase& c = GetParam();
  Load(c.source);
  std::snprintf(gMacroVars.szCurrentFile, sizeof gMacroVars.szCurrentFile, "T.MAC");
  const int code = game_tests::RunWithAlarm([&c] {
    PumpingHost pumping;
    fnSetMacroHost(&pumping);
    const int32_t result = fnRunMacroProc(0);
    std::string boxes;
    for (const std::string& call : pumping.Take()) {
      if (call.rfind("box:", 0) == 0) boxes += call.substr(4);
    }
    fnSetMacroHost(nullptr);
    if (result != c.result) return 2;
    if (gMacroVars.anVars[1] != c.var1) return 3;
    return boxes == (std::string(c.box) == "-" ? "" : c.box) ? 0 : 4;
  });
  EXPECT_EQ(code, 0) << "2: result, 3: variable 1, 4: boxes";
}

INSTANTIATE_TEST_SUITE_P(
    Budget, MacroLoopTest,
    ::testing::Values(
        // 08 04 00 00 00 00: a jump to itself, ended after the budget.
        LoopCase{"a_jump_to_itself", "proc 0\nself:\n  goto self\n", kMacroFailed, 0, "MACRO LOOP(T.MAC)"},
        // Counts in variable 1 first: the budget's instructions are counted, one add in two.
        LoopCase{"a_loop_that_counts", "proc 0\ntop:\n  add 1, 1\n  goto top\n", kMacroFailed,
                 static_cast<int16_t>(kMacroStepBudget / 2), "MACRO LOOP(T.MAC)"},
        // 20000 rounds of three instructions: 60000 steps, within the budget.
        LoopCase{"a_long_loop_within_the_budget",
                 "proc 0\ntop:\n  add 1, 1\n  jnot done, 1 < 20000\n  goto top\ndone:\n  ret\n", kMacroReturned, 20000,
                 "-"},
        // 30000 rounds of four instructions, past the budget, but each round waits.
        LoopCase{"a_loop_that_waits_each_round",
                 "proc 0\ntop:\n  add 1, 1\n  wait_ms 0\n  jnot done, 1 < 30000\n  goto top\ndone:\n  ret\n",
                 kMacroReturned, 30000, "-"}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

// Every PROC run starts with an empty call stack. PROC 0 calls PROC 2, which loops until the
// budget ends the run (-2) with one return offset still on the stack; the talk PROC 1 run next
// returns at once (1), never back into PROC 0 after its call (which would set variable 5).
// Made in a child process that an alarm ends, as the loops above.
TEST_F(MacroVmTest, ARunThatEndedInsideACallLeavesNoReturnForTheNextRun) {
  Load("proc 0\ncall 2\nset 5, 1\nret\nproc 1\nset 6, 1\nret\nproc 2\nself:\n  goto self\n");
  std::snprintf(gMacroVars.szCurrentFile, sizeof gMacroVars.szCurrentFile, "T.MAC");
  const int code = game_tests::RunWithAlarm([] {
    if (fnRunMacroProc(0) != kMacroFailed) return 2;
    if (gMacroVars.anVars[5] != 0) return 3;
    if (fnRunMacroProc(1) != kMacroReturned) return 4;
    if (gMacroVars.anVars[6] != 1) return 5;
    return gMacroVars.anVars[5] == 0 ? 0 : 6;
  });
  EXPECT_EQ(code, 0) << "2: the loop's result, 3: PROC 0 went on, 4: the talk's result, 5: the talk did not run, "
                        "6: the talk returned into PROC 0";
}

TEST_F(MacroVmTest, AJumpToItselfIsTheSixBytesOfTheLoop) {
  const macro_asm::Assembly a = Assemble("proc 0\nself:\n  goto self\n");
  EXPECT_EQ(std::vector<uint8_t>(a.file.bytes.begin() + 1036, a.file.bytes.end()),
            (std::vector<uint8_t>{0x08, 0x04, 0x00, 0x00, 0x00, 0x00}));
}

}  // namespace
}  // namespace macro_test
