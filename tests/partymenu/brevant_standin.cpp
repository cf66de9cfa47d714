/*
 * Keeps one in-memory party and answers the CBrevant members from it. A test fills the state
 * through the free functions, and the menus then read and change it through CBrevant. The state
 * lives in a function static and not in the object, so a copied or second CBrevant sees the same
 * party. A bag stack holds just a key and a count; type, price and sort mark come from a lookup in
 * the item table, so a stack whose key was not defined is left out of the category lists. Units
 * enter and leave through AddOne and RemoveOne, except where a test fills or resets the bag
 * directly.
 */
#include "brevant_standin.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace brevant_standin {
namespace {

constexpr int32_t kStackMax = 99;
constexpr int32_t kMoneyMax = 999999;

// The mark belongs to the item and not to its stack, so it stays when the last unit leaves the bag
// and a new one comes in.
struct ItemRecord {
  Item item;
  bool marked = false;  // the sort mark
};
struct Stack {
  std::string key;
  int32_t count = 0;
};
struct Slot {
  bool present = false;
  Member member;
};

struct State {
  std::vector<ItemRecord> items;
  std::vector<Stack> bag;
  int32_t capacity = 500;
  int32_t money = 0;
  Slot members[7];
  int32_t battle = -1;
  std::vector<std::string> calls;
};
// Built on first use, so a global constructor in another source file can fill it before main,
// whatever the link order.
State& S() {
  static State state;
  return state;
}

ItemRecord* FindItem(const char* key) {
  if (key == nullptr) return nullptr;
  for (ItemRecord& r : S().items)
    if (r.item.key == key) return &r;
  return nullptr;
}
// The pointer goes into the bag's vector: adding or erasing a stack can make it invalid.
Stack* FindStack(const std::string& key) {
  for (Stack& s : S().bag)
    if (s.key == key) return &s;
  return nullptr;
}
Slot* FindMember(int32_t npc) {
  if (npc < 0 || npc > 6 || !S().members[npc].present) return nullptr;
  return &S().members[npc];
}

// Copies at most 1023 bytes and the end mark, so `out` needs 1024 bytes for the longest text.
void CopyText(char* out, const std::string& text) {
  const size_t n = std::min<size_t>(text.size(), 1023);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

// An unsorted item of type 4 is in categories 0 and 7; once marked it leaves 0 and is in 4 and 7.
// Pets (type 10) are in 6 alone, marked or not.
bool InCategory(const ItemRecord& r, int32_t category) {
  const int32_t t = r.item.type;
  switch (category) {
    case 0: return !r.marked && t != 10;
    case 1: return r.marked && t == 0;
    case 2: return r.marked && (t == 2 || t == 5);
    case 3: return r.marked && (t == 1 || t == 3 || t == 6);
    case 4: return r.marked && (t == 4 || t == 7);
    case 5: return r.marked && t == 9;
    case 6: return t == 10;
    case 7: return t != 10;
    default: return false;
  }
}

// The equipment slot of an item type; -1 when it is not worn.
int32_t EquipSlotOf(int32_t type) {
  // Type 4 goes to slot 3; types 7 and 8 share slot 6, so one replaces the other.
  if (type >= 1 && type <= 6) return type - 1;
  if (type == 7 || type == 8) return 6;
  if (type == 10) return 7;
  return -1;
}

// The held stack is tried first, so a bag with no free stack still takes more units of a key it
// has. At 99 units the key is refused; no second stack is opened.
bool AddOne(const std::string& key) {
  if (Stack* s = FindStack(key)) {
    if (s->count >= kStackMax) return false;
    ++s->count;
    return true;
  }
  if (static_cast<int32_t>(S().bag.size()) >= S().capacity) return false;
  S().bag.push_back({key, 1});
  return true;
}
bool RemoveOne(const std::string& key) {
  for (size_t i = 0; i < S().bag.size(); ++i) {
    if (S().bag[i].key != key) continue;
    // An emptied stack is erased, which frees its place for another key and moves the later stacks
    // up.
    if (--S().bag[i].count <= 0) S().bag.erase(S().bag.begin() + static_cast<long>(i));
    return true;
  }
  return false;
}

// Takes one text and two longs to suit all the formats; a format that uses fewer leaves the rest
// unread.
void Log(const char* format, const char* a, long b, long c) {
  char line[1200];
  std::snprintf(line, sizeof line, format, a, b, c);
  S().calls.push_back(line);
}

}  // namespace

Item MakeItem(const std::string& key, const std::string& name, int32_t type, int32_t price) {
  Item item;
  item.key = key;
  item.name = name;
  item.type = type;
  item.price = price;
  return item;
}
// The log is emptied in place, so a reference got from Calls() stays valid.
void Reset() { S() = State{}; }
void DefineItem(const Item& item) { S().items.push_back({item, false}); }
void SetBagCapacity(int32_t stacks) { S().capacity = stacks; }
void PutStack(const std::string& key, int32_t count) { S().bag.push_back({key, count}); }
void SetMember(int32_t slot, const Member& member) { S().members[slot] = {true, member}; }
void ClearMember(int32_t slot) { S().members[slot] = {}; }
void SetBattleResult(int32_t result) { S().battle = result; }
int32_t Count(const std::string& key) {
  const Stack* s = FindStack(key);
  return s != nullptr ? s->count : 0;
}
std::vector<std::string> Stacks() {
  std::vector<std::string> out;
  for (const Stack& s : S().bag) out.push_back(s.key + " x" + std::to_string(s.count));
  return out;
}
std::string Equipped(int32_t slot, int32_t equipSlot) { return S().members[slot].member.equip[equipSlot]; }
int32_t Money() { return S().money; }
std::vector<std::string>& Calls() { return S().calls; }

}  // namespace brevant_standin

using namespace brevant_standin;

CBrevant::CBrevant() { Init(); }
CBrevant::~CBrevant() = default;
CBrevant& CBrevant::operator=(const CBrevant& other) {
  bInitFlag = other.bInitFlag;
  return *this;
}
// Clears the flag alone, so SetPointer can succeed again while the party stays as it was.
bool CBrevant::Init() {
  bInitFlag = false;
  return true;
}
// Once only; the window and display are the program's (this platform has no instance handle).
bool CBrevant::SetPointer(plat::WindowId, uintptr_t, plat::Display*, plat::Surface*, plat::Surface*) {
  if (bInitFlag) return false;
  bInitFlag = true;
  return true;
}
int32_t CBrevant::EnterSlgGame(int32_t lSceneNum) {
  Log("EnterSlgGame %s%ld -> %ld", "", lSceneNum, S().battle);
  return S().battle;
}
// The item table with its marks, the members and the log are kept.
bool CBrevant::NewGame() {
  S().bag.clear();
  S().money = 0;
  return true;
}
bool CBrevant::Load(int32_t) { return true; }
bool CBrevant::Save(int32_t slot) {
  Log("Save %s%ld", "", slot, 0);
  return true;
}
int32_t CBrevant::GetMoney() { return S().money; }
bool CBrevant::SetMoney(int32_t money) {
  // An amount out of range is held at the limit and still reported as success: -5 gives 0, 1000000
  // gives 999999.
  S().money = std::clamp(money, 0, kMoneyMax);
  return true;
}
bool CBrevant::GetNpcProperty(int32_t npc, NpcPropertyStruct& record) {
  Slot* slot = FindMember(npc);
  if (slot == nullptr) return false;
  const Member& m = slot->member;
  // The whole base record is copied first; done after the texts, it would overwrite them.
  record = m.base;
  CopyText(record.szHead, m.equip[0]);
  CopyText(record.szNeck, m.equip[1]);
  CopyText(record.szBody, m.equip[2]);
  // Slots 3 and 6 share the one hand text: slot 6 is seen only while slot 3 is empty.
  CopyText(record.szHand, m.equip[3].empty() ? m.equip[6] : m.equip[3]);
  CopyText(record.szFinger, m.equip[4]);
  CopyText(record.szShoes, m.equip[5]);
  CopyText(record.szPet, m.equip[7]);
  return true;
}
bool CBrevant::GetObjectProperty(char* const name, ObjectPropertyStruct& record) {
  // Emptied before the lookup, so an unknown name leaves no texts of an earlier item in the
  // record.
  record.szName[0] = record.szImage[0] = record.szReadme[0] = '\0';
  const ItemRecord* r = FindItem(name);
  if (r == nullptr) return false;
  const Item& it = r->item;
  CopyText(record.szName, it.name);
  CopyText(record.szImage, "image\\prop\\" + (it.image.empty() ? it.key : it.image) + ".agf");
  CopyText(record.szReadme, it.readme);
  record.lCount = Count(it.key);
  record.lBuyPrice = 2 * it.price;
  record.lSellPrice = it.price;
  record.lAt = it.at;
  record.lDf = it.df;
  record.bHpPercent = it.hpPercent;
  record.lHp = it.hp;
  record.bMpPercent = it.mpPercent;
  record.lMp = it.mp;
  record.lMovePoint = it.move;
  record.lLuck = it.luck;
  return true;
}
// The caller provides the buffers, as many as GetTotalObject gives for the same category; both
// apply the same test to the same stacks.
bool CBrevant::GetObjectID(char** names, int32_t category) {
  if (category < 0 || category > 7) return false;
  int32_t k = 0;
  for (const Stack& s : S().bag) {
    const ItemRecord* r = FindItem(s.key.c_str());
    if (r != nullptr && InCategory(*r, category)) CopyText(names[k++], s.key);
  }
  return true;
}
int32_t CBrevant::GetTotalObject(int32_t category) {
  int32_t n = 0;
  for (const Stack& s : S().bag) {
    const ItemRecord* r = FindItem(s.key.c_str());
    if (r != nullptr && InCategory(*r, category)) ++n;
  }
  return n;
}
bool CBrevant::UseObject(char* const name, int32_t npc) {
  Slot* slot = FindMember(npc);
  const ItemRecord* r = FindItem(name);
  if (slot == nullptr || r == nullptr || FindStack(r->item.key) == nullptr) return false;
  Log("UseObject %s %ld", name, npc, 0);
  // A usable item is just consumed; the member's numbers do not change.
  if (r->item.type == 9) return RemoveOne(r->item.key);
  // Member 3 is looked for as "npc003" anywhere in the item's list.
  const std::string alias = "npc00" + std::to_string(npc);
  const std::string& allowed = r->item.allowed;
  if (!(allowed.empty() || allowed == "all" || allowed.find(alias) != std::string::npos)) return false;
  const int32_t e = EquipSlotOf(r->item.type);
  if (e < 0) return false;
  std::string& worn = slot->member.equip[e];
  // The new item leaves the bag first: if that was its last unit, the freed stack makes room for
  // the worn piece in a full bag.
  RemoveOne(r->item.key);
  if (!worn.empty()) AddOne(worn);
  worn = r->item.key;
  return true;
}
bool CBrevant::UnladeObject(char* const name, int32_t npc) {
  Slot* slot = FindMember(npc);
  if (slot == nullptr || name == nullptr || name[0] == '\0') return false;
  for (std::string& worn : slot->member.equip) {
    if (worn.empty() || worn != name) continue;
    // The bag must take the piece before the slot is cleared; when it refuses, the piece stays
    // worn and nothing is logged.
    if (!AddOne(worn)) return false;
    Log("UnladeObject %s %ld", name, npc, 0);
    worn.clear();
    return true;
  }
  return false;
}
bool CBrevant::AddObject(char* const name, int32_t count) {
  if (name == nullptr || count < 1 || FindItem(name) == nullptr) return false;
  int32_t added = 0;
  // Units go in one by one, so part of a request can succeed: with 97 held, adding 5 logs "-> 2"
  // and returns true.
  for (int32_t i = 0; i < count; ++i) added += AddOne(name) ? 1 : 0;
  Log("AddObject %s %ld -> %ld", name, count, added);
  return added > 0;
}
bool CBrevant::DelObject(char* const name, int32_t count) {
  if (name == nullptr || count < 1 || FindItem(name) == nullptr) return false;
  int32_t removed = 0;
  for (int32_t i = 0; i < count; ++i) removed += RemoveOne(name) ? 1 : 0;
  Log("DelObject %s %ld -> %ld", name, count, removed);
  return removed > 0;
}
// Marks what is in the bag now; an item first picked up later stays in category 0 until the next
// sort.
bool CBrevant::SortObject() {
  for (const Stack& s : S().bag)
    if (ItemRecord* r = FindItem(s.key.c_str())) r->marked = true;
  return true;
}
int32_t CBrevant::GetTotalNpcSkill(int32_t npc) {
  const Slot* slot = FindMember(npc);
  return slot == nullptr ? 0 : static_cast<int32_t>(slot->member.skills.size());
}
bool CBrevant::GetSkillID(char** names, int32_t npc) {
  const Slot* slot = FindMember(npc);
  if (slot == nullptr) return false;
  int32_t k = 0;
  for (const Skill& s : slot->member.skills) CopyText(names[k++], s.key);
  return true;
}
bool CBrevant::GetSkillProperty(char* const name, SkillPropertyStruct& record, int32_t npc) {
  const Slot* slot = FindMember(npc);
  if (slot == nullptr || name == nullptr) return false;
  for (const Skill& s : slot->member.skills) {
    if (s.key != name) continue;
    CopyText(record.szName, s.name);
    CopyText(record.szReadme, s.readme);
    // The size is that of the library's array, so Skill::values must be at least as long.
    std::memcpy(record.lValue, s.values, sizeof record.lValue);
    return true;
  }
  return false;
}
