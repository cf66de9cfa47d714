// Every opcode's operand layout, checked on raw bytes: the table below is the instruction set's own
// list of operands, written out by hand (the assembler and the interpreter share one table, so a
// wrong entry there would pass every program the assembler makes).
//
// Each instruction is the last one of its code, its operands written from this table: when the
// interpreter reads exactly those operands they fit; with the last byte cut off they do not. The
// operand bytes are chosen so that a text read where a number, an offset or a comparison stands
// gets a length byte of 60 or more and runs past the end of the code: an operand read in another
// order than the table's is seen as well.
#include <cstdio>
#include <string>
#include <vector>

#include "game/macro/macro_vm.h"
#include "macro_world.h"

namespace macro_test {
namespace {

// The operands of each opcode 0x00..0x77 in the order they follow it: N number, T offset,
// C comparison, S text; "" none; "?" undefined.
// clang-format off
const char* const kLayouts[0x78] = {
    // 0x00 no effect (S), 0x01 none, 0x02 return, 0x03 branch, 0x04 0x05 undefined, 0x06 branch, 0x07 undefined
    "S",      "",       "",       "TNCN",   "?",      "?",      "TNCN",   "?",
    // 0x08 goto, 0x09 call, 0x0A return, 0x0B..0x0F arithmetic
    "T",      "N",      "",       "NN",     "NN",     "NN",     "NN",     "NN",
    // 0x10 rand, 0x11 scene map, 0x12 free scene, 0x13 0x14 records, 0x15 fade, 0x16 0x17 records
    "NN",     "S",      "",       "NNN",    "NNNNN",  "S",      "NNN",    "NN",
    // 0x18 open box, 0x19 none, 0x1A text row, 0x1B talk wait, 0x1C RPG map, 0x1D view, 0x1E redraw,
    // 0x1F pan target
    "N",      "",       "NNS",    "",       "S",      "NN",     "N",      "NNN",
    // 0x20 pan start, 0x21 pan wait, 0x22 camera, 0x23 sprite set, 0x24 place, 0x25 visible,
    // 0x26 facing, 0x27 talk PROC
    "",       "",       "SN",     "NN",     "NNN",    "NN",     "NN",     "NN",
    // 0x28 walk, 0x29 walk wait, 0x2A reset, 0x2B scene point, 0x2C interval, 0x2D wait,
    // 0x2E switch, 0x2F no effect (S)
    "NNN",    "",       "",       "NN",     "NN",     "N",      "S",      "S",
    // 0x30 back, 0x31 portrait, 0x32 scene view, 0x33 switch, 0x34 music, 0x35 stop music,
    // 0x36 effect, 0x37 stop effects
    "",       "S",      "NN",     "S",      "SN",     "",       "SN",     "",
    // 0x38 none, 0x39 no effect (S), 0x3A..0x3D none, 0x3E question row, 0x3F last answer
    "",       "S",      "",       "",       "",       "",       "NS",     "N",
    // 0x40 none, 0x41 (N, S), 0x42 0x43 none, 0x44 (N, S), 0x45..0x47 none
    "",       "NS",     "",       "",       "NS",     "",       "",       "",
    // 0x48 0x49 none, 0x4A (N, N, S), 0x4B none, 0x4C (N, N, N, S), 0x4D 0x4E none, 0x4F movie
    "",       "",       "NNS",    "",       "NNNS",   "",       "",       "S",
    // 0x50 none, 0x51 animate, 0x52 won, 0x53 animate switch, 0x54 gain, 0x55 switch, 0x56 none,
    // 0x57 picture animation
    "",       "NN",     "",       "NS",     "NNN",    "S",      "",       "NNS",
    // 0x58 0x59 none, 0x5A animation wait, 0x5B talk wait, 0x5C (N, N, N, S), 0x5D movie,
    // 0x5E 0x5F card party
    "",       "",       "",       "",       "NNNS",   "S",      "N",      "N",
    // 0x60 card battle, 0x61 wander, 0x62 scene point, 0x63 record, 0x64 shop, 0x65 return point,
    // 0x66 save prompt, 0x67 defeat
    "N",      "NN",     "NN",     "NNN",    "S",      "",       "",       "",
    // 0x68 marker, 0x69 marker off, 0x6A shops, 0x6B map animation, 0x6C tactical battle,
    // 0x6D roster add, 0x6E roster member, 0x6F roster remove
    "SN",     "N",      "",       "SNNNNN", "N",      "N",      "NN",     "N",
    // 0x70 roster test, 0x71 map animation off, 0x72 0x73 0x74 money, 0x75 item gain, 0x76 item test,
    // 0x77 item loss
    "NN",     "S",      "N",      "N",      "N",      "S",      "NS",     "S",
};
// clang-format on

std::vector<uint8_t> Operands(const std::string& layout) {
  std::vector<uint8_t> out;
  for (char k : layout) {
    switch (k) {
      case 'N':  // kind byte, then -3856: every byte 0xF0 or more
        out.insert(out.end(), {0xFF, 0xF0, 0xF0});
        break;
      case 'T':  // offset -1
        out.insert(out.end(), {0xFF, 0xFF, 0xFF, 0xFF});
        break;
      case 'C': out.push_back('<'); break;
      case 'S':  // the empty text
        out.push_back(0x00);
        break;
    }
  }
  return out;
}

// A macro file whose PROC 0 is `code`, built byte by byte.
std::vector<uint8_t> RawFile(const std::vector<uint8_t>& code) {
  std::vector<uint8_t> file(kMacroHeaderBytes, 0xFF);
  std::fill(file.begin(), file.begin() + 16, 0);
  file[15] = 'P';
  file[16] = file[17] = file[18] = file[19] = 0;  // PROC 0 at offset 0
  file.insert(file.end(), code.begin(), code.end());
  return file;
}

class OperandLayoutTest : public MacroWorld {
 protected:
  // Runs `op` with `operands` as the last bytes of the code; whether its operands fitted.
  bool Fits(uint8_t op, const std::vector<uint8_t>& operands, uint8_t length) {
    std::vector<uint8_t> code = {op, length};
    code.insert(code.end(), operands.begin(), operands.end());
    WriteMacro("RAW.MAC", RawFile(code));
    EXPECT_EQ(fnLoadMacroFile("RAW.MAC"), 0);
    fnRunMacroProc(0);
    host.Take();
    return gMacroVm.bOutsideCode == 0;
  }
};

TEST_F(OperandLayoutTest, EveryOpcodeReadsTheOperandsOfItsRowAndNoMore) {
  int32_t checked = 0;
  for (int op = 0; op < 0x78; ++op) {
    const std::string layout = kLayouts[op];
    if (layout == "?") continue;
    SCOPED_TRACE(testing::Message() << "opcode 0x" << std::hex << op << " " << layout);
    ResetScriptState();
    const std::vector<uint8_t> operands = Operands(layout);
    const auto length = static_cast<uint8_t>(operands.size());
    EXPECT_TRUE(Fits(static_cast<uint8_t>(op), operands, length));
    if (!operands.empty()) {
      ResetScriptState();
      const std::vector<uint8_t> cut(operands.begin(), operands.end() - 1);
      EXPECT_FALSE(Fits(static_cast<uint8_t>(op), cut, length));
    }
    ++checked;
  }
  EXPECT_EQ(checked, 0x78 - 3);
}

TEST_F(OperandLayoutTest, UndefinedOpcodesReadNothingAndSaySo) {
  for (int op = 0; op < 0x100; ++op) {
    if (op < 0x78 && std::string(kLayouts[op]) != "?") continue;
    ResetScriptState();
    WriteMacro("RAW.MAC", RawFile({static_cast<uint8_t>(op), 0x00}));
    ASSERT_EQ(fnLoadMacroFile("RAW.MAC"), 0);
    EXPECT_EQ(fnRunMacroProc(0), 0) << op;
    EXPECT_EQ(gMacroVm.bOutsideCode, 0) << op;
    EXPECT_EQ(host.Take(), std::vector<std::string>{"line:default macro=" + std::to_string(op)});
  }
}

}  // namespace
}  // namespace macro_test
