// Writes battle saves ("save\slg%02d.sav") from a description, naming the place of every field it
// writes so that a test can damage any of them or cut the file before it; reads a battle save back
// into a description. Both walk the battle library's list of the file's fields (save_record.h).
//
// Field names (a string's name is its u32 length; "<name>.text" its bytes):
//   "length", "version", "pace", "music", "sound", "small_map", "stacks",
//   "stack[i].name", "stack[i].name.text", "stack[i].count", "stack[i].mark", "money",
//   "member[m].alias", "member[m].image", "member[m].job" (each with ".text"),
//   "member[m].value[k]" (k 0..15), "member[m].skills", "member[m].skill[j]" (with ".text"),
//   "member[m].slot[s]" (the slot's length word, 0 when empty), "member[m].slot[s].text",
//   "member[m].slot[s].mark".
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "brevant/driver/save_record.h"
#include "tools/saves/save_fields.h"

namespace save_writers {

// The battle library's own record of the file, its fields walked by the same list.
using BattleSaveSlot = SlgSaveSlot;  // an empty name: an empty slot
using BattleSaveMember = SlgSaveMember;
using BattleSaveStack = SlgSaveStack;

// A description starts from a new game's settings, with no stacks and no members (seven in a
// whole save).
struct BattleSave : SlgSaveRecord {
  BattleSave() {
    pace = 120;
    music = 80;
    sound = 80;
    smallMap = 1;
  }
};

struct BattleSaveFile {
  std::vector<uint8_t> bytes;
  std::map<std::string, Field> fields;

  // The field's place; aborts the program for a name the writer did not write.
  const Field& At(const std::string& name) const;
  bool Has(const std::string& name) const { return fields.count(name) != 0; }
  // Overwrites a 4-byte field, little-endian.
  void Set(const std::string& name, uint32_t value);
  uint32_t Get(const std::string& name) const;
  // Cuts the file just before the field.
  void CutBefore(const std::string& name);
  void Truncate(size_t size);
  // The length field set to the file's size (after a cut or an insertion).
  void FixLength();
};

// The file of a description; the length field holds the file's size.
BattleSaveFile WriteBattleSave(const BattleSave& save);
// A file read back into a description (seven members); false when it does not hold one whole.
bool ReadBattleSave(const std::vector<uint8_t>& bytes, BattleSave* save);

}  // namespace save_writers
