// The text save "save\rpg_save_<slot>.dat": one value a line (version, date, time, party, ...).
// The line reader is shared by everything that reads such a file. Until the text save is built,
// fnSaveGame writes nothing and reports false, and no load happens (fnLoadGame false).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// A line buffer: at most 1023 bytes and the NUL.
constexpr size_t kSaveLineBytes = 1024;

// Reads the next line into `line` (kSaveLineBytes bytes): its first 1023 bytes are kept and the
// rest of a longer line is passed over, so the lines after it stay in step; CR and LF are
// stripped. False at the end of the file (the line then empty).
bool fnReadSaveLine(FILE* file, char* line);

// The data name of a slot's text save.
void fnTextSaveName(int32_t slot, char* name, size_t size);

// Saves the game in slot 0..3; false when nothing was saved.
bool fnSaveGame(int32_t slot);
// Loads the game of slot 0..3; false when nothing was loaded.
bool fnLoadGame(int32_t slot);
