// The macro assembler: its table, its field names, the operand forms and its errors.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "game/macro/macro_opcodes.h"
#include "gtest/gtest.h"
#include "tools/macro_asm/macro_asm.h"

namespace {

using macro_asm::Assemble;
using macro_asm::Assembly;

// The header ends at byte 1036: 16 bytes with the mark at offset 15, then 255 PROC entries of 4
// bytes (16 + 4 * 255 = 1036). The code follows it.
std::vector<uint8_t> Code(const Assembly& a) { return {a.file.bytes.begin() + 1036, a.file.bytes.end()}; }

Assembly Ok(const std::string& source) {
  Assembly a;
  std::string error;
  EXPECT_TRUE(Assemble(source, &a, &error)) << error;
  return a;
}

TEST(MacroAsmTest, EveryOpcodeHasOneMnemonic) {
  std::set<std::string> seen;
  for (int op = 0; op < kMacroOpcodeCount; ++op) {
    SCOPED_TRACE(op);
    // ASSERT leaves the test on a null entry, because the next line builds a std::string from the
    // pointer; there insert().second is false when the mnemonic was already seen.
    ASSERT_NE(macro_asm::kMacroMnemonics[op], nullptr);
    EXPECT_TRUE(seen.insert(macro_asm::kMacroMnemonics[op]).second);
  }
}

// An instruction is an opcode byte, an L byte counting the operand bytes, then the operands. A
// number takes a kind byte (0 unless kind= is given) and 16 bits, low byte first, so -1 and 65535
// give the same value bytes. A jump target takes four bytes, a text its length byte and GB2312
// bytes. For "jnot 7, 2 < 9" L is 4 + 3 + 1 + 3 = 11. With len=8 set gets two zero bytes of
// padding; with len=2 just L changes and the six operand bytes stay.
TEST(MacroAsmTest, OperandsFollowTheOpcodesKinds) {
  struct Case {
    const char* source;
    std::vector<uint8_t> code;
  } cases[] = {
      {"set 1, 3", {0x0B, 6, 0, 1, 0, 0, 3, 0}},
      {"set 0x10, -1 kind=0xFF", {0x0B, 6, 0, 0x10, 0, 0xFF, 0xFF, 0xFF}},
      {"set 1, 65535", {0x0B, 6, 0, 1, 0, 0, 0xFF, 0xFF}},
      {"jnot 7, 2 < 9", {0x03, 11, 7, 0, 0, 0, 0, 2, 0, '<', 0, 9, 0}},
      {"file \"Town.MAC\"", {0x2E, 9, 8, 'T', 'o', 'w', 'n', '.', 'M', 'A', 'C'}},
      {"music \"m\\\\\\x01\\\"\", 1", {0x34, 8, 4, 'm', '\\', 0x01, '"', 0, 1, 0}},
      {"text 0, 0, \"是\"", {0x1A, 9, 0, 0, 0, 0, 0, 0, 2, 0xCA, 0xC7}},
      {"won", {0x52, 0}},
      {"op 0xFE n:5 t:-2 c:'<' s:\"x\"", {0xFE, 10, 0, 5, 0, 0xFE, 0xFF, 0xFF, 0xFF, '<', 1, 'x'}},
      {"set 1, 2 len=8", {0x0B, 8, 0, 1, 0, 0, 2, 0, 0, 0}},
      {"set 1, 2 len=2", {0x0B, 2, 0, 1, 0, 0, 2, 0}},
      {"raw 0x01 2 \"ab\"", {0x01, 2, 'a', 'b'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(Code(Ok(c.source)), c.code);
  }
}

// Here set takes 2 + 6 bytes and goto 2 + 4, which makes 14 bytes of code and puts both the label
// and op[1] at code offset 8. A plain proc line stores the current code offset, while "proc n =
// value" stores the value as given, even outside the code. A PROC the source does not name holds
// 0xFFFFFFFF.
TEST(MacroAsmTest, TheOutputNamesItsFields) {
  Assembly a = Ok("mark 0x51\nproc 2\nset 1, 3\nlater:\nproc 7 = -5\ngoto later\nproc 9 = 100000\n");
  EXPECT_EQ(a.file.bytes.size(), 1036u + 14u);
  EXPECT_EQ(a.file.At("mark").offset, 15u);
  EXPECT_EQ(a.file.Get("mark"), 0x51u);
  EXPECT_EQ(a.file.Get("proc[2]"), 0u);
  EXPECT_EQ(a.file.Get("proc[7]"), static_cast<uint32_t>(-5));
  EXPECT_EQ(a.file.Get("proc[9]"), 100000u);
  EXPECT_EQ(a.file.Get("proc[0]"), 0xFFFFFFFFu);
  EXPECT_EQ(a.file.At("proc[254]").offset, 16u + 4u * 254u);
  EXPECT_EQ(a.file.At("op[1]").offset, 1036u + 8u);
  EXPECT_EQ(a.file.Get("len[1]"), 4u);
  EXPECT_EQ(a.labels.at("later"), 8);
  // Setting a field by name writes through to the file's bytes: len[0] is the byte after the first
  // opcode, at 1036 + 1.
  a.file.Set("len[0]", 0);
  EXPECT_EQ(a.file.bytes[1037], 0);
}

// Lines count from 1 and include blank ones. An undefined label is reported where it is used, a
// repeated one at its second definition.
TEST(MacroAsmTest, ErrorsNameTheLine) {
  struct Case {
    const char* source;
    const char* error;
  } cases[] = {
      {"proc 0\nfly 1", "line 2: unknown instruction \"fly\""},
      {"set 1", "line 1: a number is expected for an N operand"},
      {"set 1, 70000", "line 1: the number 70000 does not fit an N operand"},
      {"set 1, 2, 3", "line 1: more operands than the instruction takes"},
      {"\n\ngoto nowhere", "line 3: label \"nowhere\" is not defined"},
      {"a:\na:", "line 2: label \"a\" is defined twice"},
      {"file \"open", "line 1: a text without its closing quote"},
      {"proc 255", "line 1: the number 255 does not fit a PROC number (0..254)"},
      {"jnot x, 1, 2", "line 1: a comparison character is expected"},
      {"raw 256", "line 1: the number 256 does not fit a raw byte"},
      {"file \"\xC3\"", "line 1: a text that is not UTF-8, or a character GB2312 lacks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    Assembly a;
    std::string error;
    EXPECT_FALSE(Assemble(c.source, &a, &error));
    EXPECT_EQ(error, c.error);
  }
  std::string longText(256, 'a');
  Assembly a;
  std::string error;
  EXPECT_FALSE(Assemble("shop \"" + longText + "\"", &a, &error));
  EXPECT_EQ(error, "line 1: a text longer than 255 bytes");
  // A text of 255 bytes fits, but its instruction needs an L of its own.
  EXPECT_FALSE(Assemble("shop \"" + longText.substr(1) + "\"", &a, &error));
  // The text's length byte counts towards L as well: 1 + 255 = 256, one more than a byte can hold.
  EXPECT_EQ(error, "line 1: operands longer than 255 bytes");
}

// The command writes what the library makes, and names the line of an error.
TEST(MacroAsmTest, TheCommandWritesTheFileWhole) {
  // mkdtemp writes the folder's real name over the X's, so this has to be a writable array.
  char pattern[] = "/tmp/gorsin-macro-asm-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path dir = pattern;
  auto run = [&](const std::string& source, const std::string& out) {
    // The temporary stream closes at the end of this statement, so the source is fully written
    // before the command reads it.
    std::ofstream(dir / "in.mas") << source;
    const std::string command = std::string(MACRO_ASM_COMMAND) + " '" + (dir / "in.mas").string() + "' '" +
                                (dir / out).string() + "' 2>'" + (dir / "err.txt").string() + "'";
    return std::system(command.c_str());
  };
  auto read = [&](const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string source = "proc 0\nmusic \"镇\", 1\nret\n";
  EXPECT_EQ(run(source, "T.MAC"), 0);
  const std::vector<uint8_t> bytes = Ok(source).file.bytes;
  EXPECT_EQ(read("T.MAC"), std::string(bytes.begin(), bytes.end()));
  EXPECT_NE(run("proc 0\nfly\n", "U.MAC"), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "U.MAC"));
  EXPECT_EQ(read("err.txt"), (dir / "in.mas").string() + ": line 2: unknown instruction \"fly\"\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
