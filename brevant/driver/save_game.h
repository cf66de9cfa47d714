// The battle save file save\slgNN.sav: the three settings, the small map's visibility, the bag, the
// money and the seven main members (by their names, not their ids), little-endian.
//
//   u32 total length (this field included), u32 version 0x1234, i32 pace, music volume, effect
//   volume, small map shown (1 or 0), i32 n; n bag stacks {string key name, i32 count, i32 mark};
//   i32 money; 7 member blocks {string alias, string image name, string job name, 16 i32 (LEVEL,
//   HP, MP, MAXHP and MAXMP without the equipment's bonus, AT, DF, MDF, EXP, ACT, LK, MX, DFODDS,
//   MDFODDS, next-level EXP, job changes), i32 k, k skill key names, 8 slots: u32 0 when empty,
//   else {string key name, i32 mark}}.
//
// A string is a u32 length and that many bytes without a NUL, at most 255 when read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "brevant/save_file_name.h"

inline constexpr uint32_t kSlgSaveVersion = 0x1234;
inline constexpr uint32_t kSlgSaveStringLimit = 255;

// The file of a slot is fnSlgSavePath(slot) (brevant/save_file_name.h).
// Builds the whole file and writes it in one go: false with "save game error 2" when a main
// member is missing, "save game error 1" when the write fails; the slot's previous file then
// stays as it was.
bool fnSlgSaveGame(int32_t slot);
// Reads the file of the slot into the party, bag, money and settings. The file is checked whole
// first, its length field against its size before anything else is read: a file that cannot be
// opened, whose length or version is wrong, whose strings run past 255 bytes or the file, or whose
// member names do not fit the tables logs its line and gives false with nothing changed. An item
// prop.txt does not hold (a bag stack or a worn item) or one that does not fit its equipment slot
// costs that item only: it is skipped with a log line "LoadGame: bag object "NAME" skipped: ..."
// or "LoadGame: equip object ...", and the load goes on. The values are held in the ranges of
// their kinds (held_values.h); the load takes time in proportion to the file's size.
bool fnSlgLoadGame(int32_t slot);
// The same from the file's bytes.
bool fnSlgLoadGameBytes(const uint8_t* data, size_t size);
