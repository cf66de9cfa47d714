// Writes battle saves ("save\slg%02d.sav") from a description, naming the place of every field it
// writes so that a test can damage any of them or cut the file before it; reads a battle save back
// into a description.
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

#include "tools/saves/save_fields.h"

namespace save_writers {

struct BattleSaveSlot {
  std::string name;  // empty: an empty slot
  int32_t mark = 0;
};

struct BattleSaveMember {
  std::string alias = "npc000";
  std::string image;
  std::string job;
  int32_t values[16] = {};  // LEVEL HP MP MAXHP MAXMP AT DF MDF EXP ACT LK MX DFODDS MDFODDS next-EXP job-changes
  std::vector<std::string> skills;
  BattleSaveSlot slots[8];
};

struct BattleSaveStack {
  std::string name;
  int32_t count = 1;
  int32_t mark = 0;
};

struct BattleSave {
  uint32_t version = 0x1234;
  int32_t pace = 120;
  int32_t music = 80;
  int32_t sound = 80;
  int32_t smallMap = 1;
  std::vector<BattleSaveStack> stacks;
  int32_t money = 0;
  std::vector<BattleSaveMember> members;  // seven in a whole save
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
