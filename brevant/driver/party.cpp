// CBrevant's members: set-up, the battle entry, the new game and the party queries.
#include "brevant/driver/party.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "brevant/battle/slg_map.h"
#include "brevant/driver/slg_driver.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/game_log.h"
#include "brevant/engine/lifecycle.h"
#include "brevant/engine/name_list.h"
#include "brevant/engine/services.h"
#include "brevant/engine/sound.h"
#include "brevant/engine/text.h"
#include "brevant/engine/utilities.h"
#include "brevant/ui/panel.h"
#include "brevant/units/equip_rule.h"
#include "engine/common/pixel_math.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/random.h"

namespace {

// Carries out the exported calls on the engine's global state. fnSlgSetPointer stores the window
// and surfaces and brings the engine up step by step; fnSlgEnterGame then borrows the window's
// message procedure for the length of one battle. The remaining calls read or change the roster
// and bag of g_pSlgMap and answer false or 0 while it is null. Slots are resolved through Member
// and most key names through IdOf, and texts leave through CopyText, which expects buffers of
// kBrevantTextBytes.
constexpr int32_t kCategoryCount = 8;
constexpr int32_t kPetType = 10;
constexpr int32_t kUsableType = 9;

// Copies a text cut to 1023 bytes with its NUL.
void CopyText(char* out, const char* text) {
  // A null text is copied as the empty one, so the caller's buffer ends up terminated in every
  // case.
  if (text == nullptr) text = "";
  size_t n = std::strlen(text);
  if (n > static_cast<size_t>(kBrevantTextBytes - 1)) n = kBrevantTextBytes - 1;
  std::memcpy(out, text, n);
  out[n] = '\0';
}

// The key name of the item a slot holds; the empty text for an empty slot.
const char* SlotKey(const NpcUnit& unit, int32_t slot) {
  // The slot isn't checked here; callers must pass a valid index of aEquip.
  const PropRecord* prop = unit.aEquip[slot].pProp;
  return prop == nullptr ? "" : fnGetNameText(prop->nName);
}

// The party member in a roster slot 0..6; null for another slot, an empty one or no battle map.
NpcUnit* Member(int32_t npc) {
  // Callers rely on this test: once Member has given a unit, they use g_pSlgMap without checking
  // it again.
  if (g_pSlgMap == nullptr || npc < 0 || npc >= kMainNpcCount) return nullptr;
  return g_pSlgMap->GetNpc(npc);
}

// The id of a key name; -1 for a null name or a name the list does not hold.
int32_t IdOf(const char* name) { return name == nullptr ? -1 : fnGetStringId(name); }

// Game.dat read whole into gGameDatRecord; false (after its box) when it is missing or short.
bool ReadGameDat(plat::WindowId owner) {
  FILE* file = plat::OpenStream("Game.dat", "rb");
  if (!file) {
    fnSlgFileBox(owner, "open", "Game.dat");
    return false;
  }
  // Read into a local first, so a short file leaves gGameDatRecord as it was. A longer file
  // passes, its extra bytes unread.
  GameDatRecord record;
  size_t got = std::fread(&record, 1, sizeof record, file);
  std::fclose(file);
  if (got != sizeof record) {
    fnSlgFileBox(owner, "read", "Game.dat");
    return false;
  }
  gGameDatRecord = record;
  return true;
}

// The log line has to come first, since fnFatalError ends the process. The noreturn mark lets
// callers go on without a return after it.
[[noreturn]] void Fatal(const char* text) {
  fnGameLog(text);
  fnFatalError(text);
}

}  // namespace

void fnSlgReadDoubleClickTime() { g_nDoubleClickTime = plat::DoubleClickTime(); }

bool fnSlgSetPointer(bool* pInitFlag, plat::WindowId hWnd, uintptr_t hInstance, plat::Display* lpDisplay,
                     plat::Surface* lpPrimary, plat::Surface* lpBack) {
  if (*pInitFlag || hWnd == 0 || hInstance == 0 || !lpDisplay || !lpPrimary || !lpBack) return false;
  // Comes before any global is changed, so a missing Game.dat leaves the engine state untouched.
  // The window is passed along because g_hMainWnd isn't set yet.
  if (!ReadGameDat(hWnd)) return false;
  fnGameLogHeader();
  // The set-up calls below take no window or surface arguments, so these globals must be filled
  // before them.
  g_hMainWnd = hWnd;
  g_hInstance = hInstance;
  lpDD = lpDisplay;
  lpDDSPrimary = lpPrimary;
  lpDDSBack = lpBack;
  bNoDisplay = 0;
  fnGameLog("DDraw init aucceed");
  // This call, the timers and the fonts report success as 0, unlike the bool steps around them.
  if (fnInitGraphics() != 0) return false;
  fnGameLog("Graphics init aucceed");
  if (fnCreateTimers() != 0) return false;
  fnInitTintTables();
  if (fnLoadFonts() != 0) return false;
  fnGameLog("Text init aucceed");
  fnStirRandom();
  // The generator is the program's as well (one platform library): from here on its draws, the
  // program's and the library's, follow this seed.
  plat::SeedRandom(plat::MediaTime());
  // Keeps the program's own window procedure, which fnSlgEnterGame puts back after each battle;
  // without it there would be nothing to restore, hence the failure on null.
  g_pfnRpgWndProc = plat::GetWindowProc(hWnd);
  if (g_pfnRpgWndProc == nullptr) {
    fnGameLog("GetWindowLong(::g_hMainWnd,GWL_WNDPROC) error");
    return false;
  }
  // The last step before the flag is set, so a true flag means every step above succeeded.
  if (!fnSlgInit()) return false;
  *pInitFlag = true;
  return true;
}

void fnSlgShutdown() {
  fnSlgExit();
  fnRunExitCallbacks();
  fnGameLog("Clean all ...");
  fnGameLog("End");
}

int32_t fnSlgEnterGame(bool bInitFlag, int32_t lSceneNum) {
  // The sound comes first, as it always did; only a path that ends the process leaves it behind.
  fnInitDirectSound();
  if (lSceneNum < 1) fnAssert("lSceneNum>=1", __FILE__, __LINE__, nullptr);
  // Without a completed set-up, g_hMainWnd and g_pfnRpgWndProc needn't hold anything the swap
  // below could use.
  if (!bInitFlag) Fatal("EnterSlgGame error : bInitFlag is false");
  // From here until the procedure is put back, the window's messages go to the battle.
  if (plat::SetWindowProc(g_hMainWnd, fnSlgWinProc) == nullptr) {
    Fatal("EnterSlgGame error: setWindowLong to slg winproc error ");
  }
  // The battle's pass loops for as long as bAppPaused is set, so a pause left over from before
  // would hold up the first pass.
  bAppPaused = 0;
  // The interface counts scenes from 1, the loader's list from 0: scene 1 is index 0. The whole
  // battle runs inside this call.
  const int32_t result = slg_enter(lSceneNum - 1);
  // Done whatever the result was, so the program gets its messages again before it sees the return
  // value.
  if (plat::SetWindowProc(g_hMainWnd, g_pfnRpgWndProc) == nullptr) {
    Fatal("EnterSlgGame error: setWindowLong to rpg winproc error ");
  }
  fnReleaseSound();
  return result;
}

// Stops at the first member that fails to load and gives false; the cleared roster, the reset
// settings and the members already added stay as they are then.
bool fnSlgNewGame() {
  if (g_pSlgMap == nullptr) return false;
  LSlgMap& map = *g_pSlgMap;
  // The roster is emptied first so that the new members can take the party slots, which the index
  // check below insists on.
  map.RemoveAllNpc();
  g_nSlgPace = 120;
  g_nSlgMusicVolume = 80;
  g_nSlgSoundVolume = 80;
  if (map.pSmallMap != nullptr) map.pSmallMap->SetVisible(true);
  map.InitGlobalData();
  for (int32_t i = 0; i < kMainNpcCount; ++i) {
    char alias[24];
    std::snprintf(alias, sizeof alias, "npc00%d", i);
    const int32_t index = map.AddNpc(fnGetStringId(alias));
    // An index past the party slots counts as a failure too, because Member could never reach that
    // unit.
    if (index < 0 || index >= kMainNpcCount) {
      char line[32];
      std::snprintf(line, sizeof line, "Load npc00%d error", i);
      fnGameLog(line);
      return false;
    }
    if (map.GetNpc(index) == nullptr) return false;
  }
  return true;
}

int32_t fnSlgGetMoney() { return g_pSlgMap == nullptr ? 0 : g_pSlgMap->nMoney; }

// An amount out of range is still a success: -5 stores 0, and anything above kMoneyLimit stores
// the limit.
bool fnSlgSetMoney(int32_t money) {
  if (g_pSlgMap == nullptr) return false;
  g_pSlgMap->nMoney = money < 0 ? 0 : (money > kMoneyLimit ? kMoneyLimit : money);
  return true;
}

bool fnSlgGetNpcProperty(int32_t npc, NpcPropertyStruct& property) {
  const NpcUnit* unit = Member(npc);
  if (unit == nullptr) return false;
  property.lLevel = unit->nLevel;
  property.lExp = unit->nExp;
  property.lHp = unit->nHp;
  property.lMaxHp = unit->nMaxHp;
  property.lMp = unit->nMp;
  property.lMaxMp = unit->nMaxMp;
  // Base and bonus are added in 64 bits before fnClamp32 brings the sum back to 32, so two large
  // values can't overflow. With AT 40 and a bonus of 5, the result is 45.
  property.lAt = fnClamp32(int64_t{unit->nAt} + unit->aBonus[kBonusAt]);
  property.lDf = fnClamp32(int64_t{unit->nDf} + unit->aBonus[kBonusDf]);
  property.lMovePoint = fnClamp32(int64_t{unit->nAct} + unit->aBonus[kBonusAct]);
  property.lLuck = fnClamp32(int64_t{unit->nLk} + unit->aBonus[kBonusLk]);
  CopyText(property.szPet, SlotKey(*unit, 7));
  CopyText(property.szReadme, fnGetNameText(unit->nText3));
  CopyText(property.szHead, SlotKey(*unit, 0));
  CopyText(property.szNeck, SlotKey(*unit, 1));
  CopyText(property.szBody, SlotKey(*unit, 2));
  // With both slots filled only slot 3 is reported; with both empty the text is empty.
  CopyText(property.szHand, SlotKey(*unit, unit->aEquip[3].pProp != nullptr ? 3 : 6));
  CopyText(property.szFinger, SlotKey(*unit, 4));
  CopyText(property.szShoes, SlotKey(*unit, 5));
  return true;
}

bool fnSlgGetObjectProperty(const char* name, ObjectPropertyStruct& property) {
  // The texts are emptied before the first check, so a false return leaves them blank, while the
  // number fields keep what the caller had in them.
  property.szName[0] = '\0';
  property.szImage[0] = '\0';
  property.szReadme[0] = '\0';
  if (g_pSlgMap == nullptr) return false;
  const int32_t id = IdOf(name);
  const PropRecord* prop = id == -1 ? nullptr : g_pSlgMap->FindPropRecord(id);
  if (prop == nullptr) return false;
  // Being known and being held are separate: an item with a record but no stack in the bag still
  // succeeds, with a count of 0.
  const int32_t stack = g_pSlgMap->FindBagStack(id);
  std::string image = std::string("image\\prop\\") + fnGetNameText(prop->nImageName) + ".agf";
  CopyText(property.szName, fnGetNameText(prop->nDisplayName));
  CopyText(property.szImage, image.c_str());
  CopyText(property.szReadme, fnGetNameText(prop->nDescription));
  property.lCount = stack < 0 ? 0 : g_pSlgMap->lpBag[stack].nCount;
  // Doubled in 64 bits, as a price of 1500000000 would give 3000000000, more than an int32_t
  // holds.
  property.lBuyPrice = fnClamp32(2 * int64_t{prop->nPrice});
  property.lSellPrice = prop->nPrice;
  property.lAt = prop->nAt;
  property.lDf = prop->nDf;
  property.bHpPercent = prop->bHpPercent != 0;
  property.lHp = prop->nHp;
  property.bMpPercent = prop->bMpPercent != 0;
  property.lMp = prop->nMp;
  property.lMovePoint = prop->nAct;
  property.lLuck = prop->nLk;
  return true;
}

// An item can fall into several categories. One of type 5 is in 0 and 7 while unmarked, and in 2
// and 7 once marked. Type 10 is in 6 alone, whatever its mark.
bool fnSlgInCategory(int32_t category, int32_t type, int32_t mark) {
  const bool marked = mark != 0;
  switch (category) {
    case 0: return !marked && type != kPetType;
    case 1: return marked && type == 0;
    case 2: return marked && (type == 2 || type == 5);
    case 3: return marked && (type == 1 || type == 3 || type == 6);
    case 4: return marked && (type == 4 || type == 7);
    case 5: return marked && type == kUsableType;
    case 6: return type == kPetType;
    case 7: return type != kPetType;
    default: return false;
  }
}

// The caller sizes names with fnSlgGetTotalObject for the same category, each entry
// kBrevantTextBytes long. Both functions must keep the same test, or the copies would run past the
// array.
bool fnSlgGetObjectID(char** names, int32_t category) {
  if (g_pSlgMap == nullptr || category < 0 || category >= kCategoryCount) return false;
  // A null array is accepted only when there is nothing to copy.
  if (names == nullptr) return fnSlgGetTotalObject(category) == 0;
  int32_t k = 0;
  for (int32_t i = 0; i < g_pSlgMap->nBagCount; ++i) {
    const PropRecord* prop = g_pSlgMap->lpBag[i].pProp;
    if (prop != nullptr && fnSlgInCategory(category, prop->nType, prop->nMark)) {
      // k moves on only for a match, so the names are packed from entry 0 in bag order.
      CopyText(names[k++], fnGetNameText(prop->nName));
    }
  }
  return true;
}

int32_t fnSlgGetTotalObject(int32_t category) {
  if (g_pSlgMap == nullptr || category < 0 || category >= kCategoryCount) return 0;
  int32_t count = 0;
  for (int32_t i = 0; i < g_pSlgMap->nBagCount; ++i) {
    const PropRecord* prop = g_pSlgMap->lpBag[i].pProp;
    // Counts stacks, not pieces: five of one item in a stack add 1.
    if (prop != nullptr && fnSlgInCategory(category, prop->nType, prop->nMark)) ++count;
  }
  return count;
}

bool fnSlgUseObject(const char* name, int32_t npc) {
  const NpcUnit* unit = Member(npc);
  if (unit == nullptr) return false;
  const int32_t id = IdOf(name);
  const int32_t stack = id == -1 ? -1 : g_pSlgMap->FindBagStack(id);
  if (stack < 0) return false;
  const PropRecord& prop = *g_pSlgMap->lpBag[stack].pProp;
  // The two calls signal failure differently: UseObject with -1, EquipFromBag with 0.
  if (prop.nType == kUsableType) return g_pSlgMap->UseObject(id, npc) != -1;
  if (!fnMayEquip(prop, *unit)) return false;
  // The item is given and the slot left as -1; taking off does the reverse, with -1 for the item
  // and the slot given.
  return g_pSlgMap->EquipFromBag(npc, id, -1) != 0;
}

bool fnSlgUnladeObject(const char* name, int32_t npc) {
  const NpcUnit* unit = Member(npc);
  if (unit == nullptr || name == nullptr) return false;
  // Slots are searched in ascending order and the search ends at the first match, so of two equal
  // items worn the one in the lower slot comes off.
  for (int32_t s = 0; s < kEquipSlots; ++s) {
    const PropRecord* prop = unit->aEquip[s].pProp;
    if (prop == nullptr || std::strcmp(fnGetNameText(prop->nName), name) != 0) continue;
    // A full bag refuses the item, which then stays worn.
    return g_pSlgMap->EquipFromBag(npc, -1, s) != 0;
  }
  return false;
}

bool fnSlgAddObject(const char* name, int32_t count) {
  if (g_pSlgMap == nullptr || name == nullptr || count < 1) return false;
  const int32_t id = IdOf(name);
  // A name prop.txt does not hold adds nothing.
  if (id == -1 || g_pSlgMap->FindPropRecord(id) == nullptr) return false;
  int32_t added = 0;
  // Once an add is refused (a full bag or a stack of 99) every later one is refused too.
  while (added < count && g_pSlgMap->AddObjectToBag(id) != 0) ++added;
  // A partial add counts as success: asking for 5 with room for 2 adds 2 and gives true.
  return added > 0;
}

bool fnSlgDelObject(const char* name, int32_t count) {
  if (g_pSlgMap == nullptr || name == nullptr || count < 1) return false;
  const int32_t id = IdOf(name);
  if (id == -1) return false;
  int32_t removed = 0;
  while (removed < count && g_pSlgMap->RemoveObjectFromBag(id) != 0) ++removed;
  // As with adding, one piece removed is enough: asking for 10 of an item held 3 times removes 3
  // and gives true.
  return removed > 0;
}

bool fnSlgSortObject() {
  if (g_pSlgMap == nullptr) return false;
  for (int32_t i = 0; i < g_pSlgMap->nBagCount; ++i) {
    // Bag order doesn't change. The mark is set on the item's record, which moves it out of
    // category 0 and into the one for its type.
    if (g_pSlgMap->lpBag[i].pProp != nullptr) g_pSlgMap->lpBag[i].pProp->nMark = 1;
  }
  return true;
}

int32_t fnSlgGetTotalNpcSkill(int32_t npc) {
  const NpcUnit* unit = Member(npc);
  // 0 stands both for a member without skills and for no member in that slot.
  return unit == nullptr ? 0 : unit->nSkillCount;
}

bool fnSlgGetSkillID(char** names, int32_t npc) {
  const NpcUnit* unit = Member(npc);
  if (unit == nullptr) return false;
  // names needs one buffer per skill, as counted by fnSlgGetTotalNpcSkill; null is accepted only
  // for a member who has none.
  if (unit->nSkillCount > 0 && names == nullptr) return false;
  for (int32_t i = 0; i < unit->nSkillCount; ++i) CopyText(names[i], fnGetNameText(unit->pSkills[i].nName));
  return true;
}

// Finds only skills this member has. On a false return the record is left untouched.
bool fnSlgGetSkillProperty(const char* name, SkillPropertyStruct& property, int32_t npc) {
  const NpcUnit* unit = Member(npc);
  if (unit == nullptr || name == nullptr) return false;
  for (int32_t i = 0; i < unit->nSkillCount; ++i) {
    const SkillRecord& skill = unit->pSkills[i];
    if (std::strcmp(fnGetNameText(skill.nName), name) != 0) continue;
    CopyText(property.szName, fnGetNameText(skill.nDisplayName));
    CopyText(property.szReadme, fnGetNameText(skill.aTexts[0]));
    // The program reads these by position, so the order is part of the interface: entries 3 and 5
    // tell whether the HP and MP values before them are percentages.
    const int32_t values[9] = {skill.nPhysical,  skill.nSupport, skill.nHp,     skill.bHpPercent, skill.nMp,
                               skill.bMpPercent, skill.nHpCost,  skill.nMpCost, skill.nSpCost};
    for (int32_t k = 0; k < 9; ++k) property.lValue[k] = values[k];
    return true;
  }
  return false;
}
