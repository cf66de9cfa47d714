// A stand-in for the battle library's party data, for tests: CBrevant's members over an item
// table, a bag, money and seven members that the test sets up, keeping the library's rules
// (one stack per item of at most 99 units, a bag of a limited number of stacks, money held in
// 0..999999, the eight item categories by sort mark and item type, a buy price twice the price,
// lCount 0 for an item not held, false for keys it does not know). Every change a member makes is
// written to a call log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brevant/brevant.h"

namespace brevant_standin {

struct Item {
  std::string key;
  std::string name;
  std::string readme;
  int32_t type = 0;  // item type: 0 mix, 1..6 equipment slots 0..5, 7 and 8 slot 6, 9 usable, 10 pet
  int32_t price = 0;
  int32_t at = 0, df = 0, hp = 0, mp = 0, move = 0, luck = 0;
  bool hpPercent = false, mpPercent = false;
  std::string allowed;  // members allowed to equip it ("all", empty, or aliases such as npc003)
  std::string image;    // empty: the key
};

struct Skill {
  std::string key;
  std::string name;
  std::string readme;
  int32_t values[9] = {};
};

struct Member {
  NpcPropertyStruct base{};  // the numbers; texts other than szReadme are made from `equip`
  std::string equip[8];      // key names in equipment slots 0..7, empty for none
  std::vector<Skill> skills;
};

// An item of that key, display name, type and price (image "image\prop\KEY.agf").
Item MakeItem(const std::string& key, const std::string& name, int32_t type, int32_t price);

// Forgets every item, the bag, the money, the members and the log.
void Reset();
void DefineItem(const Item& item);
// The bag of `stacks` stacks at most (the library's default is 500).
void SetBagCapacity(int32_t stacks);
// Fills the bag without the rules (the test's start state): one stack per call.
void PutStack(const std::string& key, int32_t count);
void SetMember(int32_t slot, const Member& member);
void ClearMember(int32_t slot);
void SetBattleResult(int32_t result);

// The units of `key` in the bag (0 when none) and the bag's stacks in order.
int32_t Count(const std::string& key);
std::vector<std::string> Stacks();
std::string Equipped(int32_t slot, int32_t equipSlot);
int32_t Money();
// Changes made through CBrevant, one a line ("UseObject KEY 2", "AddObject KEY 1 -> 1", ...).
std::vector<std::string>& Calls();

}  // namespace brevant_standin
