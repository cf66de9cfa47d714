// The battle save file: written whole, read and checked whole before the party changes.
#include "brevant/driver/save_game.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "brevant/battle/slg_map.h"
#include "brevant/driver/save_record.h"
#include "brevant/driver/slg_driver.h"
#include "brevant/engine/game_log.h"
#include "brevant/engine/name_list.h"
#include "brevant/engine/services.h"
#include "brevant/ui/panel.h"
#include "bytes/byte_cursor.h"
#include "bytes/le_bytes.h"
#include "platform/files.h"

namespace {

constexpr int32_t kPaceLimit = 120;
constexpr int32_t kVolumeLimit = 100;
static_assert(kSlgSaveMembers == static_cast<size_t>(kMainNpcCount) &&
              SlgSaveMember::kSlots == static_cast<size_t>(kEquipSlots));

// A maximum less the equipment's bonus sum, held within the 32 bits.
int32_t WithoutBonus(int32_t value, int32_t bonus) {
  const int64_t v = int64_t{value} - bonus;
  return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : (v > INT32_MAX ? INT32_MAX : v));
}

bool SmallMapShown(const LSlgMap& map) { return map.pSmallMap != nullptr && map.pSmallMap->IsVisible(); }

// The party, bag, money and settings as the file holds them; false when a main member is missing.
bool Gather(const LSlgMap& map, SlgSaveRecord* g) {
  g->pace = g_nSlgPace;
  g->music = g_nSlgMusicVolume;
  g->sound = g_nSlgSoundVolume;
  g->smallMap = SmallMapShown(map) ? 1 : 0;
  for (int32_t i = 0; i < map.nBagCount; ++i) {
    const BagEntry& e = map.lpBag[i];
    g->stacks.push_back({fnGetNameText(e.pProp->nName), e.nCount, e.pProp->nMark});
  }
  g->money = map.nMoney;
  g->members.resize(kSlgSaveMembers);
  for (int32_t index = 0; index < kMainNpcCount; ++index) {
    const NpcUnit* unit = map.GetNpc(index);
    if (unit == nullptr) return false;
    SlgSaveMember& m = g->members[static_cast<size_t>(index)];
    m.alias = fnGetNameText(unit->nNpcNumber);
    m.image = fnGetNameText(unit->nImageName);
    m.job = fnGetNameText(unit->nJobId);
    // clang-format off
    const int32_t values[SlgSaveMember::kValues] = {unit->nLevel, unit->nHp, unit->nMp,
                                                    WithoutBonus(unit->nMaxHp, unit->aBonus[kBonusMaxHp]),
                                                    WithoutBonus(unit->nMaxMp, unit->aBonus[kBonusMaxMp]),
                                                    unit->nAt, unit->nDf, unit->nMdf, unit->nExp, unit->nAct,
                                                    unit->nLk, unit->nMx, unit->nDfOdds, unit->nMdfOdds,
                                                    unit->nNextLevelExp, unit->nJobChangeCount};
    // clang-format on
    std::copy(values, values + SlgSaveMember::kValues, m.values);
    for (int32_t k = 0; k < unit->nSkillCount; ++k) m.skills.push_back(fnGetNameText(unit->pSkills[k].nName));
    for (int32_t s = 0; s < kEquipSlots; ++s) {
      const PropRecord* prop = unit->aEquip[s].pProp;
      if (prop != nullptr) m.slots[s] = {fnGetNameText(prop->nName), prop->nMark};
    }
  }
  return true;
}

// The member names checked against the tables, as the members will be built: the alias must have
// an npc_base row and name a member no other block names; an image that differs from the row's
// and every job must be in the name list. The failure's log line, or null.
const char* CheckMembers(const LSlgMap& map, const SlgSaveRecord& g) {
  std::vector<int32_t> seen;
  for (const SlgSaveMember& m : g.members) {
    const int32_t alias = fnGetStringId(m.alias.c_str());
    const NpcBaseRecord* base = alias == -1 ? nullptr : map.FindNpcBase(alias);
    bool again = false;
    for (int32_t s : seen) again = again || s == alias;
    if (base == nullptr || again) return "LoadGame Error: load main_npc error";
    seen.push_back(alias);
    if (m.image != fnGetNameText(base->nImageName) && fnGetStringId(m.image.c_str()) == -1) {
      return "LoadGame Error: npc file error";
    }
    if (fnGetStringId(m.job.c_str()) == -1) return "LoadGame Error: job name error";
  }
  return nullptr;
}

// A stored item's name as a log line shows it: at most 64 bytes, bytes below a space as '?'.
std::string Shown(const std::string& name) {
  std::string shown = name.substr(0, 64);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return shown;
}

// "LoadGame: <what> "<name>" skipped: <why>".
void LogSkipped(const char* what, const std::string& name, const std::string& why) {
  fnGameLog(("LoadGame: " + std::string(what) + " \"" + Shown(name) + "\" skipped: " + why).c_str());
}

int32_t Clamp(int32_t v, int32_t low, int32_t high) { return v < low ? low : (v > high ? high : v); }

void ApplyMember(LSlgMap& map, int32_t index, const SlgSaveMember& m, const SkillTable& skills) {
  NpcUnit& unit = *map.GetNpc(index);
  // The starting equipment comes off before the stored values are set, so that the MaxHP and MaxMP
  // stored without their bonus get exactly the saved items' bonus back.
  for (int32_t s = 0; s < kEquipSlots; ++s) map.UnequipObject(index, s);
  if (m.image != fnGetNameText(unit.nImageName)) unit.nImageName = fnGetStringId(m.image.c_str());
  unit.nJobId = fnGetStringId(m.job.c_str());
  // The stored values' own bounds first, then the ranges the game holds (held_values.h).
  const int32_t* v = m.values;
  unit.nLevel = v[0] < 0 ? 1 : (v[0] > unit.nMaxLevel ? unit.nMaxLevel : v[0]);
  unit.nHp = fnClamp(ClampKind::kPoints, v[1] <= 0 ? 1 : v[1]);
  unit.nMp = fnClamp(ClampKind::kPoints, v[2] < 0 ? 1 : v[2]);
  unit.nMaxHp = fnClamp(ClampKind::kPoints, v[3] < 0 ? 1 : v[3]);
  unit.nMaxMp = fnClamp(ClampKind::kPoints, v[4] < 0 ? 1 : v[4]);
  struct Rest {
    int32_t* field;
    ClampKind kind;
  };
  const Rest rest[] = {{&unit.nAt, ClampKind::kStat},
                       {&unit.nDf, ClampKind::kStat},
                       {&unit.nMdf, ClampKind::kStat},
                       {&unit.nExp, ClampKind::kExp},
                       {&unit.nAct, ClampKind::kStat},
                       {&unit.nLk, ClampKind::kStat},
                       {&unit.nMx, ClampKind::kStat},
                       {&unit.nDfOdds, ClampKind::kStat},
                       {&unit.nMdfOdds, ClampKind::kStat},
                       {&unit.nNextLevelExp, ClampKind::kExp},
                       {&unit.nJobChangeCount, ClampKind::kCount}};
  for (int32_t i = 0; i < 11; ++i) *rest[i].field = fnClamp(rest[i].kind, v[5 + i] < 0 ? 0 : v[5 + i]);
  unit.ForgetAllSkills();
  for (const std::string& name : m.skills) {
    if (unit.nSkillCount >= unit.nSkillCapacity) break;  // every later name would be skipped
    unit.LearnSkill(fnGetStringId(name.c_str()), skills);
  }
  for (int32_t s = 0; s < kEquipSlots; ++s) {
    const SlgSaveSlot& slot = m.slots[s];
    if (slot.name.empty()) continue;
    const int32_t id = fnGetStringId(slot.name.c_str());
    // An item prop.txt no longer holds, or one that no longer fits the slot, costs that item.
    const PropRecord* prop = map.FindPropRecord(id);
    if (prop == nullptr || fnEquipSlotOfType(prop->nType) != s) {
      LogSkipped("equip object", slot.name, prop == nullptr ? "not in prop.txt" : "not for slot " + std::to_string(s));
      continue;
    }
    map.EquipObject(index, id, s);
    map.SetObjectMark(id, slot.mark);
  }
}

}  // namespace

bool fnSlgSaveGame(int32_t slot) {
  if (g_pSlgMap == nullptr) return false;
  SlgSaveRecord g;
  if (!Gather(*g_pSlgMap, &g)) {
    fnGameLog("save game error 2");
    return false;
  }
  std::vector<uint8_t> out;
  ByteWriter bytes(&out);
  SlgSaveWriter fields(bytes);
  fnVisitSlgSave(fields, g);
  fnWriteU32(out.data(), static_cast<uint32_t>(out.size()));
  if (!plat::WriteWholeFile(fnSlgSavePath(slot), out.data(), out.size())) {
    fnGameLog("save game error 1");
    return false;
  }
  return true;
}

bool fnSlgLoadGame(int32_t slot) {
  // Mapped, not read: a file whose size differs from its length field is refused having touched
  // only that field.
  plat::MappedFile file;
  bool tooLarge = false;
  if (!file.Open(fnSlgSavePath(slot), kSlgSaveFileLimit, &tooLarge)) {
    // A file longer than a length field can say differs from its length field.
    fnGameLog(tooLarge ? "LoadGame Error: file length eroor" : "LoadGame Error: file open error");
    return false;
  }
  return fnSlgLoadGameBytes(file.data(), file.size());
}

bool fnSlgLoadGameBytes(const uint8_t* data, size_t size) {
  if (g_pSlgMap == nullptr) return false;
  LSlgMap& map = *g_pSlgMap;
  ByteReader bytes(data, size);
  SlgSaveReader fields(bytes, kSlgSaveStringLimit);
  SlgSaveRecord g;
  fnVisitSlgSaveLength(fields, g);
  if (!bytes.Ok() || g.length != size) {
    fnGameLog("LoadGame Error: file length eroor");
    return false;
  }
  g.members.resize(kSlgSaveMembers);
  fnVisitSlgSaveBody(fields, g);
  // The version is judged first, as it comes first; then every field must have been there, up to
  // the file's last byte, and no string longer than 255 bytes.
  if (g.version != kSlgSaveVersion) {
    fnGameLog("LoadGame Error: file version error");
    return false;
  }
  if (!bytes.AtEnd()) {
    fnGameLog("LoadGame Error: file length eroor");
    return false;
  }
  if (const char* error = CheckMembers(map, g)) {
    fnGameLog(error);
    return false;
  }
  // skills.txt read once for all the members' skills, so that the load takes time in proportion
  // to the file however many names it stores.
  SkillTable skills;
  skills.Read();

  g_nSlgPace = Clamp(g.pace, 0, kPaceLimit);
  g_nSlgMusicVolume = Clamp(g.music, 0, kVolumeLimit);
  g_nSlgSoundVolume = Clamp(g.sound, 0, kVolumeLimit);
  if (map.pSmallMap != nullptr) map.pSmallMap->SetVisible(g.smallMap != 0);
  map.RemoveAllNpc();
  map.InitGlobalData();
  for (const SlgSaveStack& s : g.stacks) {
    const int32_t id = fnGetStringId(s.name.c_str());
    if (map.FindPropRecord(id) == nullptr) {
      LogSkipped("bag object", s.name, "not in prop.txt");
      continue;
    }
    // Once an add is refused (a full bag, a stack of 99) every later one of the stack would be.
    for (int32_t n = 0; n < s.count && map.AddObjectToBag(id) != 0; ++n) {
    }
    map.SetObjectMark(id, s.mark);
  }
  map.nMoney = Clamp(g.money, 0, kMoneyLimit);
  for (const SlgSaveMember& m : g.members) {
    // The members were checked to be seven different rows of npc_base.txt and the roster was
    // emptied: only a failed allocation leaves one unbuilt (the header's one exception).
    const int32_t index = map.AddNpc(fnGetStringId(m.alias.c_str()));
    if (index < 0 || index >= kMainNpcCount) return false;
    if (map.GetNpc(index) == nullptr) {
      fnGameLog("LoadGame Error: load main_npc error");
      return false;
    }
    ApplyMember(map, index, m, skills);
  }
  return true;
}
