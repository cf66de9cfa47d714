// The tables of held keys by PC set-1 scan code that the program's and the battle library's key
// readers both keep: one for codes sent plainly, one for codes after the 0xE0 prefix (whose entry
// 0x45 also counts the Pause key's 0xE1 sequence). A press counts up, staying at 255, so a key
// held through any number of repeats reads as held; a release sets 0.
//
// Built into both deliverables; each keeps its own tables (and its own Esc flag).
#pragma once

#include <cstdint>

// Counts one scan-code byte into the tables. `*prefix` is 0, 0xE0 or 0xE1: the prefix byte
// waiting for its code. True when the byte was a plain press of Esc (scan code 1).
bool fnCountScanCode(uint8_t plain[128], uint8_t e0[128], uint8_t* prefix, uint8_t code);

// The character of the first key of the character table ('1' to '0', 'A' to 'Z', punctuation,
// 8 for Backspace) held in either table, 0 when none.
int32_t fnHeldCharKey(const uint8_t plain[128], const uint8_t e0[128]);
// 1 to 12 for the first of F1 to F12 held in either table, 0 when none.
int32_t fnHeldFnKey(const uint8_t plain[128], const uint8_t e0[128]);
