// Flow and variables, the file switches and the ends of a run.
#include <cstring>
#include <string>

#include "game/game_state.h"
#include "game/macro/macro_ops.h"
#include "game/macro/macro_vm.h"
#include "macro_world.h"

namespace macro_test {
namespace {

using Calls = std::vector<std::string>;

class MacroFlowTest : public MacroWorld {};

// jnot goes on after the instruction when the test holds and jumps otherwise.
TEST_F(MacroFlowTest, BranchesJumpWhenTheTestFails) {
  // The script leaves 1 in v1 when the run falls through and 2 when it jumps to the label. For
  // example, 5 < 5 fails, so the branch jumps and v1 is 2; 4 < 5 holds and v1 is 1.
  struct Case {
    int32_t var;
    const char* op;
    int32_t value;
    bool jumps;
  } cases[] = {
      {5, "<", 5, true}, {4, "<", 5, false},   {5, "=", 5, false},  {6, "=", 5, true},    {6, ">", 5, false},
      {5, ">", 5, true}, {-3, "<", -2, false}, {5, "'!'", 5, true}, {5, "'<'", 9, false},
  };
  for (const Case& c : cases) {
    // Both opcodes must give the same result in each case.
    for (const char* op : {"jnot", "jnot06"}) {
      SCOPED_TRACE(testing::Message() << op << " " << c.var << c.op << c.value);
      gMacroVars.anVars[9] = static_cast<int16_t>(c.var);
      // Cleared so that a result left by the case before cannot pass for this one's.
      gMacroVars.anVars[1] = 0;
      const std::string source = "proc 0\n" + std::string(op) + " away, 9 " + c.op + " " + std::to_string(c.value) +
                                 "\nset 1, 1\nret\naway:\nset 1, 2\nret\n";
      EXPECT_EQ(Run(source), 1);
      EXPECT_EQ(Var(1), c.jumps ? 2 : 1);
    }
  }
}

// After the messages the branch compares nothing and the run goes on with the next instruction.
TEST_F(MacroFlowTest, ABranchOnABadIndexShowsItsMessages) {
  for (int32_t index : {1024, -1}) {
    SCOPED_TRACE(index);
    gMacroVars.anVars[1] = 0;
    // Both PROCs sit in one file, and labels belong to the whole source, so PROC 1 can name the
    // label inside PROC 0. A jump would leave 2 in v1; falling through leaves 1 or 3, which also
    // tells the two PROCs apart.
    Load("proc 0\njnot away, " + std::to_string(index) + " = 0\nset 1, 1\nret\naway:\nset 1, 2\nret\n" +
         "proc 1\njnot06 away, " + std::to_string(index) + " = 0\nset 1, 3\nret\n");
    EXPECT_EQ(fnRunMacroProc(0), 1);
    EXPECT_EQ(Var(1), 1);
    // Take hands over the calls recorded since the last Take, so the second check below sees PROC
    // 1's messages alone. The two opcodes differ in the box text: "Error" here, "error" for
    // jnot06.
    EXPECT_EQ(host.Take(), (Calls{"box:VARIABLE INDEX Error", "line:VARIABLE INDEX error"}));
    EXPECT_EQ(fnRunMacroProc(1), 1);
    EXPECT_EQ(Var(1), 3);
    EXPECT_EQ(host.Take(), (Calls{"box:VARIABLE INDEX error", "line:VARIABLE INDEX error"}));
  }
}

// Results wrap to 16 signed bits: 300 * 300 = 90000, less 65536, is 24464, and -32768 / -1 comes
// back as -32768. Division rounds towards zero, so -7 / 2 is -3. A zero operand to div or rand
// leaves the variable as it was, with no message.
TEST_F(MacroFlowTest, ArithmeticKeepsSixteenBits) {
  struct Case {
    const char* op;
    int32_t before;
    int32_t value;
    int32_t after;
  } cases[] = {
      {"set", 9, -4, -4},         {"add", 32767, 1, -32768}, {"sub", -32768, 1, 32767}, {"mul", 300, 300, 24464},
      {"mul", -300, 300, -24464}, {"div", -7, 2, -3},        {"div", 7, -2, -3},        {"div", -32768, -1, -32768},
      {"div", 9, 0, 9},           {"rand", 9, 0, 9},         {"add", 1, 65535, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.op << " " << c.before << ", " << c.value);
    gMacroVars.anVars[7] = static_cast<int16_t>(c.before);
    EXPECT_EQ(Run("proc 0\n" + std::string(c.op) + " 7, " + std::to_string(c.value) + "\nret\n"), 1);
    EXPECT_EQ(Var(7), c.after);
    EXPECT_EQ(host.Take(), Calls{});
  }
}

// The generator's first draws from seed 1 are 41, 18467, 6334 (state x 214013 + 2531011).
TEST_F(MacroFlowTest, RandDrawsTheRemainder) {
  // Each rand takes one draw, so the order matters: 41 % 100 = 41, 18467 % 1000 = 467 and 6334 % 7
  // = 6. The negative operand -7 gives the same remainder as 7.
  EXPECT_EQ(Run("proc 0\nrand 1, 100\nrand 2, 1000\nrand 3, -7\nret\n"), 1);
  EXPECT_EQ(Var(1), 41);
  EXPECT_EQ(Var(2), 467);
  EXPECT_EQ(Var(3), 6334 % 7);
}

TEST_F(MacroFlowTest, ArithmeticOnABadIndexFailsAndGoesOn) {
  for (const char* op : {"set", "add", "sub", "mul", "div", "rand"}) {
    SCOPED_TRACE(op);
    gMacroVars.anVars[1] = 0;
    Load("proc 0\n" + std::string(op) + " 1024, 5\nset 1, 1\nret\n");
    const MacroVars before = gMacroVars;
    int32_t pc = 2;  // the operands of the first instruction
    // The instruction is executed directly because its -2 does not come out of fnRunMacroProc,
    // which carries on and returns 1. The memcmp then shows that the refused write changed no
    // variable.
    EXPECT_EQ(fnExecMacroOp(gMacroVm.code[0], &pc), -2);
    EXPECT_EQ(std::memcmp(&before, &gMacroVars, sizeof before), 0);
    EXPECT_EQ(fnRunMacroProc(0), 1);
    EXPECT_EQ(Var(1), 1);
  }
}

TEST_F(MacroFlowTest, CallsNestToSixteenLevels) {
  // PROC p adds 1 to v1 and calls PROC p + 1; PROC 20 ends the chain.
  std::string source;
  // v1 counts the PROCs entered, and v2 the PROCs that went on after their call, whether it was
  // made or refused.
  for (int p = 0; p < 20; ++p)
    source += "proc " + std::to_string(p) + "\nadd 1, 1\ncall " + std::to_string(p + 1) + "\nadd 2, 1\nret\n";
  source += "proc 20\nadd 1, 1\nret\n";
  Load(source);
  // From PROC 5 the chain makes 15 calls silently.
  EXPECT_EQ(fnRunMacroProc(5), 1);
  // PROC 5 to PROC 20 are 16 PROCs joined by 15 calls.
  EXPECT_EQ(Var(1), 16);
  EXPECT_EQ(Var(2), 15);
  EXPECT_EQ(host.Take(), Calls{});
  // From PROC 4 the sixteenth call shows the overflow and is still made; from PROC 3 the
  // seventeenth is refused after the same messages.
  const Calls overflow = {"box:MC STACK OVERFLOW", "line:MC STACK OVERFLOW !!!"};
  gMacroVars.anVars[1] = gMacroVars.anVars[2] = 0;
  EXPECT_EQ(fnRunMacroProc(4), 1);
  EXPECT_EQ(Var(1), 17);
  // All sixteen calls return, including the one that showed the overflow, so 16 callers reach
  // their second add.
  EXPECT_EQ(Var(2), 16);
  EXPECT_EQ(host.Take(), overflow);
  gMacroVars.anVars[1] = gMacroVars.anVars[2] = 0;
  EXPECT_EQ(fnRunMacroProc(3), 1);
  EXPECT_EQ(Var(1), 17);  // PROC 20 is never reached: PROC 19 refuses its call and goes on
  // PROC 3 to PROC 19 are 17 PROCs, and each reaches its second add, PROC 19 after its refused
  // call.
  EXPECT_EQ(Var(2), 17);
  Calls twice = overflow;
  twice.insert(twice.end(), overflow.begin(), overflow.end());
  EXPECT_EQ(host.Take(), twice);
}

TEST_F(MacroFlowTest, ACallOfAnUndefinedProcIsNotMade) {
  // 300 and -1 lie outside the table's 0 to 254; 2 and 254 are inside it, but the source defines
  // no such PROC. Both kinds give the same message, the depth stays 0 and the run goes on.
  for (const char* proc : {"300", "-1", "2", "254"}) {
    SCOPED_TRACE(proc);
    gMacroVars.anVars[1] = 0;
    EXPECT_EQ(Run("proc 0\ncall " + std::string(proc) + "\nset 1, 1\nret\n"), 1);
    EXPECT_EQ(Var(1), 1);
    EXPECT_EQ(gMacroVm.nDepth, 0);
    EXPECT_EQ(host.Take(), Calls{"line:PROC address error(" + std::string(proc) + "),PROC not define"});
  }
}

// The return offset is the byte after the call's operand, whatever L says.
TEST_F(MacroFlowTest, ACallReturnsAfterItsOperand) {
  // A call of PROC 1 whose L of 11 also covers "add 1, 5": the return lands on that instruction.
  EXPECT_EQ(Run("proc 0\nraw 0x09 0x0B 0 1 0 0x0C 0x06 0 1 0 0 5 0\nret\nproc 1\nadd 1, 1\nret\n"), 1);
  // The call's operand is the 3 bytes 0 1 0, and the other 8 of its 11 are the add. Returning to
  // the end of L instead would skip that add and leave v1 at 1.
  EXPECT_EQ(Var(1), 1 + 5);
}

// The names start out different from each other so that each row shows which fields its
// instruction writes. file moves the current name to the previous one and sets szMacroName;
// file_only changes just the current name; file_return also keeps the old name, and sets
// szReturnMacro and the return point. back makes the previous name current and ends with 5 instead
// of 2.
TEST_F(MacroFlowTest, FileSwitchesKeepTheirNames) {
  struct Case {
    const char* source;
    int32_t result;
    const char* current;
    const char* previous;
    const char* macroName;
    const char* returnMacro;
    int32_t returnPoint;
    int32_t returned;
  } cases[] = {
      {"file \"B.MAC\"", 2, "B.MAC", "A.MAC", "B.MAC", "R", 0, 0},
      {"file_only \"B.MAC\"", 2, "B.MAC", "P.MAC", "M", "R", 7, 0},
      {"file_return \"B.MAC\"", 2, "B.MAC", "A.MAC", "M", "B.MAC", 1, 0},
      {"back", 5, "P.MAC", "P.MAC", "M", "R", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    std::strcpy(gMacroVars.szCurrentFile, "A.MAC");
    std::strcpy(gMacroVars.szPreviousFile, "P.MAC");
    std::strcpy(sGameConfig.szMacroName, "M");
    std::strcpy(sGameConfig.szReturnMacro, "R");
    sGameConfig.bReturnPoint = 7;
    sGameConfig.bReturned = 0;
    EXPECT_EQ(Run("proc 0\n" + std::string(c.source) + "\nset 1, 1\n"), c.result);
    // The set after the switch must not run: a file switch ends the PROC at once.
    EXPECT_EQ(Var(1), 0);
    EXPECT_STREQ(gMacroVars.szCurrentFile, c.current);
    EXPECT_STREQ(gMacroVars.szPreviousFile, c.previous);
    EXPECT_STREQ(sGameConfig.szMacroName, c.macroName);
    EXPECT_STREQ(sGameConfig.szReturnMacro, c.returnMacro);
    EXPECT_EQ(sGameConfig.bReturnPoint, c.returnPoint);
    EXPECT_EQ(sGameConfig.bReturned, c.returned);
  }
}

// A name that does not fit the 64-byte fields is refused, never cut.
TEST_F(MacroFlowTest, AFileNameOf64BytesIsRefused) {
  // 63 characters and the closing zero fill a 64-byte field exactly; one more character leaves no
  // room for the zero.
  const std::string fits(63, 'f');
  const std::string tooLong(64, 'f');
  for (const char* op : {"file", "file_only", "file_return"}) {
    SCOPED_TRACE(op);
    std::strcpy(gMacroVars.szCurrentFile, "A.MAC");
    std::strcpy(gMacroVars.szPreviousFile, "P.MAC");
    // A refused switch does not end the run: the result is 1 instead of 2, and the set after it
    // runs.
    EXPECT_EQ(Run("proc 0\n" + std::string(op) + " \"" + tooLong + "\"\nset 1, 1\nret\n"), 1);
    EXPECT_EQ(Var(1), 1);
    EXPECT_STREQ(gMacroVars.szCurrentFile, "A.MAC");
    EXPECT_STREQ(gMacroVars.szPreviousFile, "P.MAC");
    EXPECT_EQ(host.Take(), Calls{"line:NAME TOO LONG(" + tooLong + ")"});
    EXPECT_EQ(Run("proc 0\n" + std::string(op) + " \"" + fits + "\"\n"), 2);
    EXPECT_EQ(gMacroVars.szCurrentFile, fits);
    // The refused run left 1 here; without the reset the next opcode's check of v1 would prove
    // nothing.
    gMacroVars.anVars[1] = 0;
  }
}

TEST_F(MacroFlowTest, EndsOfTheGame) {
  EXPECT_EQ(Run("proc 0\nreturn_point\nset 1, 1\n"), 2);
  EXPECT_EQ(Var(110), 1);
  EXPECT_EQ(host.Take(), Calls{"magic_door"});

  // Set beforehand so that the check below shows won clearing it.
  sGameFlow.bInGame = 1;
  EXPECT_EQ(Run("proc 0\nwon\n"), 5);
  EXPECT_EQ(sGameFlow.bLeaveMap, 1);
  EXPECT_EQ(sGameFlow.bInGame, 0);
  EXPECT_EQ(sGameFlow.bGameWon, 1);

  struct Case {
    int32_t mode;
    int32_t lost, mark1, mark2;
  } cases[] = {{0, 1, 1, 0}, {1, 1, 0, 1}, {2, 0, 9, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    sGameConfig.nMapMode = c.mode;
    sGameConfig.nBattleLost = 0;
    // 9 is a value defeat does not write in these cases, so mode 2 shows that it leaves both marks
    // alone, though the run still ends with 5.
    sGameConfig.nLossMark1 = sGameConfig.nLossMark2 = 9;
    EXPECT_EQ(Run("proc 0\ndefeat\n"), 5);
    EXPECT_EQ(sGameConfig.nBattleLost, c.lost);
    EXPECT_EQ(sGameConfig.nLossMark1, c.mark1);
    EXPECT_EQ(sGameConfig.nLossMark2, c.mark2);
  }
}

TEST_F(MacroFlowTest, UndefinedAndEmptyOpcodes) {
  // An undefined opcode reports its number in decimal (0x78 is 120) and its L bytes are stepped
  // over, while the nop opcodes pass silently. Were the operands not skipped, their bytes would be
  // run as opcodes and the final set might not be reached.
  EXPECT_EQ(Run("proc 0\nundef04\nundef05 len=3\nundef07\nop 0x78\nop 0xFF len=1\n"
                "nop00 \"x\"\nnop41 1, \"y\"\nnop4c 1, 2, 3, \"z\"\nnop3a len=2\nset 1, 1\nret\n"),
            1);
  EXPECT_EQ(Var(1), 1);
  EXPECT_EQ(host.Take(), (Calls{"line:default macro=4", "line:default macro=5", "line:default macro=7",
                                "line:default macro=120", "line:default macro=255"}));
}

TEST_F(MacroFlowTest, TheLastAnswerIsStored) {
  // 70000 - 65536 = 4464. The second answer below names an index outside the variables, and the
  // run still ends normally.
  sTalkState.nLastAnswer = 70000;  // low 16 bits: 4464
  EXPECT_EQ(Run("proc 0\nanswer 3\nanswer 1024\nret\n"), 1);
  EXPECT_EQ(Var(3), 4464);
}

}  // namespace
}  // namespace macro_test
