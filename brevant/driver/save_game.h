// The battle save file save\slgNN.sav: the three settings, the small map's visibility, the bag, the
// money and the seven main members (by their names, not their ids); its fields are listed in
// save_record.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "brevant/save_file_name.h"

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
// The one exception to "nothing changed": when the memory for a member (its record or its skill
// list) cannot be had, the load stops there with false, the settings, bag and money loaded and the
// roster holding the members built before it.
bool fnSlgLoadGame(int32_t slot);
// The same from the file's bytes.
bool fnSlgLoadGameBytes(const uint8_t* data, size_t size);
