// The byte order of the records the saves store whole: the script state (2176 bytes), the map and
// view state (444), a character (100). Each is written field by field, little-endian, and read
// back only after its name fields were found terminated, so a damaged file never leaves a name
// without its end. Also the copies only the saves touch: sGameConfigCopy and gRpgNpcTableCopy
// (the text-save loader's staging table).
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/game_state.h"
#include "game/macro/macro_vm.h"
#include "game/rpg_npc.h"

constexpr size_t kMacroVarsBytes = 2176;
constexpr size_t kGameConfigBytes = 444;
constexpr size_t kRpgNpcBytes = 100;
constexpr size_t kNpcTableBytes = kRpgNpcBytes * kNpcSlots;  // 25500
static_assert(sizeof(MacroVars) == kMacroVarsBytes);
static_assert(sizeof(GameConfig) == kGameConfigBytes);
static_assert(sizeof(RpgNpc) == kRpgNpcBytes);

extern GameConfig sGameConfigCopy;
extern RpgNpc gRpgNpcTableCopy[kNpcSlots];

// Writers fill exactly the record's size at `out`.
void fnMacroVarsToBytes(const MacroVars& v, uint8_t* out);
void fnGameConfigToBytes(const GameConfig& c, uint8_t* out);
void fnRpgNpcToBytes(const RpgNpc& n, uint8_t* out);

// Readers take exactly the record's size; false (the record untouched) when a name field has no
// terminating zero within its 64 bytes, or, for a character, when a word used as an index is out of
// range (nWaitVariant -1..3, nFacing 0..7).
bool fnMacroVarsFromBytes(const uint8_t* in, MacroVars* v);
bool fnGameConfigFromBytes(const uint8_t* in, GameConfig* c);
bool fnRpgNpcFromBytes(const uint8_t* in, RpgNpc* n);

// The 25 words of a character in field order (the text save writes and reads them so).
constexpr int32_t kRpgNpcWords = 25;
void fnRpgNpcToWords(const RpgNpc& n, int32_t* words);
void fnRpgNpcFromWords(const int32_t* words, RpgNpc* n);
