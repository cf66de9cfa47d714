// The yes/no box over the current map (instruction 0x66's question) and the three-slot SRB
// screen in its save and load modes.
#pragma once

#include <cstdint>

// 1 yes, 0 no: a left click on the Yes or No picture ("ITC\SaveYes.agf", "ITC\SaveNo.agf") under
// the text in a darkened box. The game's mouse bits are cleared on return.
uint8_t fnConfirmBox(const char* text);
// Mode 1 save, 2 load; 1 only after a successful load.
uint8_t fnSaveSlotScreen(int32_t mode);

// The slot labels' Chinese numerals come from the card battle above the game: the program
// installs its fnFormatChineseNumber here. Without it 1, 2, 3 read 一, 二, 三.
using ChineseNumberFn = const char* (*)(int32_t value);
void fnSetChineseNumberHook(ChineseNumberFn fn);
