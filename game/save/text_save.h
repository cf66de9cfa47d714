// The text save "save\rpg_save_<slot>.dat": one value a line (version, date, time, party, script
// state, map name, characters, party again, volumes, music, and a stamp of the battle save it
// goes with). fnSaveGame writes version 4 whole after the battle library saved its part; fnLoadGame reads versions 0 to
// 4, checks the whole file before the battle library loads and before anything of the game changes, then rebuilds the
// party, the map and its characters, the volumes and the music. The line reader is shared by
// everything that reads such a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A line buffer: at most 1023 bytes and the NUL.
constexpr size_t kSaveLineBytes = 1024;
// The largest text save read (a save is written some KiB long): a larger file is refused unread.
constexpr size_t kTextSaveFileLimit = size_t{4} << 20;

// Reads the next line into `line` (kSaveLineBytes bytes): its first 1023 bytes are kept and the
// rest of a longer line is passed over, so the lines after it stay in step; CR and LF are
// stripped. False at the end of the file (the line then empty).
bool fnReadSaveLine(FILE* file, char* line);

// The data name of a slot's text save.
void fnTextSaveName(int32_t slot, char* name, size_t size);

// The battle library's own save of a slot lies above the game: the program installs these (a null
// Save or Load puts back the default, which succeeds without a library). BattleSaveName gives the
// data name of the library's file of a slot, so that a slot changes whole or not at all: when the
// text save cannot be written after the battle save was, the battle save is put back as it was
// (or removed when there was none), and the text save's stamp ties it to that file. Null: there
// is no file to put back or to stamp.
struct TextSaveHooks {
  bool (*Save)(int32_t slot);  // CBrevant::Save
  bool (*Load)(int32_t slot);  // CBrevant::Load
  std::string (*BattleSaveName)(int32_t slot) = nullptr;
};
void fnSetTextSaveHooks(const TextSaveHooks& hooks);

// The battle library's file of a slot as the installed hooks name it; empty when none do.
std::string fnBattleSaveName(int32_t slot);

// Saves the game in slot 0..3: the battle library's save, then the text save, which ends with a
// stamp of the battle save it goes with (a line after the version's last, which no reader of the
// version reads). Until the text save is written the battle save before is kept beside it as
// "<name>.old". False when the slot could not be saved whole: the log says "slg save false!" (the
// battle library's part) or "Load Game Error!" (the text save), the player is told in a box
// "储存进度失败！" captioned with the slot's text save, and the two files are as they were. The
// temporary files that writes cut short left in the save folders are removed first.
bool fnSaveGame(int32_t slot);
// Removes what whole writes cut short left in the folders saves write: save\ (the text and battle
// saves), SAV\ (the SRB saves) and MAP\ (the return point and its copies); done at start-up and by
// each save.
void fnRemoveSaveLeftovers();
// Loads the game of slot 0..3; false, with nothing changed and bInGame clear, when the file is
// missing, of another version, cut short, holds a line over 1023 bytes or a name over 63, or names
// a map that is not there, when its stamp fits neither the battle save nor the copy kept before it
// (a slot whose save was cut off between its two files: "Save Game Data Error!"), or when the
// battle library's load fails. When the kept copy fits, it is put back and the save before loads.
// The characters' places and sprite sets and the volumes are held to the ranges of clamp_kinds.h.
bool fnLoadGame(int32_t slot);

// The version-4 lines of the game of the moment, at the given local date and time.
std::vector<std::string> fnTextSaveLines(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute);
