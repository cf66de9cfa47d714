// The battle library's party data for the party menus' tests: the real library (gBrevant over
// libbrevant.so) set up on a made world. A test describes the world (items, the members' skills)
// and the party it starts with (the seven members, the bag, its capacity), then Start() writes the
// battle tables into the data folder, sets the library up on them (once for a world: a process
// sets the library up again only when the world changes) and loads the party from a battle save
// of the save writer. Before Start() the party calls of gBrevant are refused, as they are before
// the program's set-up. The queries below read the library's own state back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brevant/brevant.h"

namespace party_world {

struct Item {
  std::string key;
  std::string name;
  std::string readme;
  int32_t type = 0;  // item type: 0 mix, 1..6 equipment slots 0..5, 7 and 8 slot 6, 9 usable, 10 pet
  int32_t price = 0;
  int32_t at = 0, df = 0, hp = 0, mp = 0, move = 0, luck = 0;
  bool hpPercent = false, mpPercent = false;
  std::string allowed;  // members allowed to equip it ("all", empty, or aliases such as npc003)
};

struct Skill {
  std::string key;
  std::string name;
  std::string readme;
  int32_t values[9] = {};  // physical, support, HP, HP in percent, MP, MP in percent, the three costs
};

// A member as the save holds it: the numbers of `base` (level, EXP, HP, MaxHP, MP, MaxMP without
// the equipment's bonus, AT, DF, ACT, LK before it; the library holds each at 0 or more) and its
// szReadme; the key names worn in equipment slots 0..7 (empty for none); the skills it knows.
struct Member {
  NpcPropertyStruct base{};
  std::string equip[8];
  std::vector<Skill> skills;
};

// An item of that key, display name, type and price (its picture "image\prop\KEY.agf").
Item MakeItem(const std::string& key, const std::string& name, int32_t type, int32_t price);
// A member a test does not set: level 1, HP 30 of 30, MP 10 of 10, AT 5, DF 3, ACT 4, LK 1.
Member DefaultMember();

// Forgets the description: no items, seven default members, an empty bag of 500 stacks. When an
// earlier test set the library up, its party is emptied too (a new game on the same world).
void Reset();
void DefineItem(const Item& item);
// The bag of `stacks` stacks at most (global.txt).
void SetBagCapacity(int32_t stacks);
// Before Start(): a stack the party starts with. After it: `count` units added by the library's
// rules (AddObject).
void PutStack(const std::string& key, int32_t count);
void SetMember(int32_t slot, const Member& member);
// The library set up on the world described, and the party loaded (money 0).
void Start();

// The units of `key` in the bag (0 when none), the bag's stacks in order ("KEY xN"), the key name
// worn in an equipment slot, the money.
int32_t Count(const std::string& key);
std::vector<std::string> Stacks();
std::string Equipped(int32_t slot, int32_t equipSlot);
int32_t Money();

}  // namespace party_world
