// The operand kinds of every macro opcode 0x00..0x77, in the order they follow the opcode:
// 'N' number (kind byte + i16), 'T' code offset (i32), 'C' comparison character, 'S' text (length
// byte + bytes). "" reads nothing; null marks the undefined opcodes 0x04, 0x05 and 0x07 (any
// opcode above 0x77 is undefined too). The interpreter decodes by this table and the assembler
// encodes by it.
#pragma once

#include <cstdint>

constexpr int32_t kMacroOpcodeCount = 0x78;
constexpr int32_t kMacroMaxNumbers = 6;  // the most N operands of one instruction (0x6B: S and 5 N)

// clang-format off
inline constexpr const char* kMacroOperandKinds[kMacroOpcodeCount] = {
    /*00*/ "S",   "",    "",    "TNCN", nullptr, nullptr, "TNCN", nullptr,
    /*08*/ "T",   "N",   "",    "NN",   "NN",    "NN",    "NN",   "NN",
    /*10*/ "NN",  "S",   "",    "NNN",  "NNNNN", "S",     "NNN",  "NN",
    /*18*/ "N",   "",    "NNS", "",     "S",     "NN",    "N",    "NNN",
    /*20*/ "",    "",    "SN",  "NN",   "NNN",   "NN",    "NN",   "NN",
    /*28*/ "NNN", "",    "",    "NN",   "NN",    "N",     "S",    "S",
    /*30*/ "",    "S",   "NN",  "S",    "SN",    "",      "SN",   "",
    /*38*/ "",    "S",   "",    "",     "",      "",      "NS",   "N",
    /*40*/ "",    "NS",  "",    "",     "NS",    "",      "",     "",
    /*48*/ "",    "",    "NNS", "",     "NNNS",  "",      "",     "S",
    /*50*/ "",    "NN",  "",    "NS",   "NNN",   "S",     "",     "NNS",
    /*58*/ "",    "",    "",    "",     "NNNS",  "S",     "N",    "N",
    /*60*/ "N",   "NN",  "NN",  "NNN",  "S",     "",      "",     "",
    /*68*/ "SN",  "N",   "",    "SNNNNN", "N",   "N",     "NN",   "N",
    /*70*/ "NN",  "S",   "N",   "N",    "N",     "S",     "NS",   "S",
};
// clang-format on

// The operand kinds of `opcode`, or null when it is undefined.
inline const char* fnMacroOperandKinds(uint8_t opcode) {
  return opcode < kMacroOpcodeCount ? kMacroOperandKinds[opcode] : nullptr;
}
