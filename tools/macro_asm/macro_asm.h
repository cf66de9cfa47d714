// The macro assembler: a readable source in, a macro file image out (the header with its mark
// and 255 PROC entries, then the code), with the place of every field it wrote so that a test can
// damage any of them by name: "mark", "proc[n]" (n 0..254), and per instruction k (counted from 0
// in the order written) "op[k]" and "len[k]".
//
// Source, one item a line; ';' starts a comment:
//   proc N            PROC N starts here (entries not given stay -1)
//   proc N = V        PROC entry N is V (any i32, for damaged files)
//   name:             a label, the code offset of what follows, for T operands
//   set 1, 3          an instruction by mnemonic, its operands by the opcode's kinds, separated by
//                     commas: N a number (decimal or 0x, -32768..65535), T a label or a number,
//                     C one of < = > (written between the two numbers: "jnot done, 1 > 0"),
//                     S a text in double quotes (UTF-8 in the source, GB2312 out, \xNN for any
//                     other byte, \" and \\)
//   op 0xNN n:5 t:done c:'<' s:"x"   any opcode byte with operands tagged by kind, in order
//   raw 0x01 2 "abc"  bytes as they stand (numbers are bytes, texts their GB2312 bytes)
//   mark B            the header's format mark (default 'P')
// For damaged files an instruction may end with len=L (the operand length byte as given; when L
// exceeds the operands, zero bytes fill up to it) and an N may be followed by kind=B (its kind
// byte, default 0). The mnemonic table is kMacroMnemonics; "jnot" (0x03) goes on when the test
// holds and jumps otherwise.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "tools/image/written_file.h"

namespace macro_asm {

// The mnemonic of every opcode 0x00..0x77.
extern const char* const kMacroMnemonics[0x78];

struct Assembly {
  image_writers::WrittenFile file;
  std::map<std::string, int32_t> labels;  // code offsets
  int32_t codeSize = 0;
};

// Assembles `source`; false with "line N: ..." in `error`.
bool Assemble(std::string_view source, Assembly* out, std::string* error);

}  // namespace macro_asm
