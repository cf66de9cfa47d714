// CBrevant: the exported class, each member handing over to the battle driver. Party members
// need a completed SetPointer; before it they give false or 0.
#include "brevant/brevant.h"

#include "brevant/driver/party.h"
#include "brevant/driver/save_game.h"

// Gates the driver behind one flag. Construction clears bInitFlag, SetPointer passes its address
// down to be set by a successful set-up, and the party members test it before the driver is
// called. Window, display, party and bag live in the driver's globals, so the object itself
// carries nothing but the flag.
CBrevant::CBrevant() { Init(); }

// Doesn't look at bInitFlag, so the driver's shutdown also runs for an object whose set-up failed
// or was never tried.
CBrevant::~CBrevant() { fnSlgShutdown(); }

CBrevant& CBrevant::operator=(const CBrevant& other) {
  bInitFlag = other.bInitFlag;
  return *this;
}

// Called again after a set-up, it makes the party members answer false or 0 but releases nothing
// in the driver.
bool CBrevant::Init() {
  fnSlgReadDoubleClickTime();
  bInitFlag = false;
  return true;
}

bool CBrevant::SetPointer(plat::WindowId hWnd, uintptr_t hInstance, plat::Display* lpDisplay, plat::Surface* lpPrimary,
                          plat::Surface* lpBack) {
  // The flag goes by address because the driver both reads it, to refuse a second set-up, and sets
  // it on success.
  return fnSlgSetPointer(&bInitFlag, hWnd, hInstance, lpDisplay, lpPrimary, lpBack);
}

// The flag is handed on rather than tested here: the driver treats a false one as fatal instead of
// returning a value for it.
int32_t CBrevant::EnterSlgGame(int32_t lSceneNum) { return fnSlgEnterGame(bInitFlag, lSceneNum); }
bool CBrevant::NewGame() { return bInitFlag && fnSlgNewGame(); }
bool CBrevant::Load(int32_t slot) { return bInitFlag && fnSlgLoadGame(slot); }
bool CBrevant::Save(int32_t slot) { return bInitFlag && fnSlgSaveGame(slot); }
int32_t CBrevant::GetMoney() { return bInitFlag ? fnSlgGetMoney() : 0; }
bool CBrevant::SetMoney(int32_t money) { return bInitFlag && fnSlgSetMoney(money); }
bool CBrevant::GetNpcProperty(int32_t npc, NpcPropertyStruct& property) {
  return bInitFlag && fnSlgGetNpcProperty(npc, property);
}
bool CBrevant::GetObjectProperty(char* const name, ObjectPropertyStruct& property) {
  return bInitFlag && fnSlgGetObjectProperty(name, property);
}
bool CBrevant::GetObjectID(char** names, int32_t category) { return bInitFlag && fnSlgGetObjectID(names, category); }
int32_t CBrevant::GetTotalObject(int32_t category) { return bInitFlag ? fnSlgGetTotalObject(category) : 0; }
bool CBrevant::UseObject(char* const name, int32_t npc) { return bInitFlag && fnSlgUseObject(name, npc); }
bool CBrevant::UnladeObject(char* const name, int32_t npc) { return bInitFlag && fnSlgUnladeObject(name, npc); }
bool CBrevant::AddObject(char* const name, int32_t count) { return bInitFlag && fnSlgAddObject(name, count); }
bool CBrevant::DelObject(char* const name, int32_t count) { return bInitFlag && fnSlgDelObject(name, count); }
bool CBrevant::SortObject() { return bInitFlag && fnSlgSortObject(); }
int32_t CBrevant::GetTotalNpcSkill(int32_t npc) { return bInitFlag ? fnSlgGetTotalNpcSkill(npc) : 0; }
bool CBrevant::GetSkillID(char** names, int32_t npc) { return bInitFlag && fnSlgGetSkillID(names, npc); }
bool CBrevant::GetSkillProperty(char* const name, SkillPropertyStruct& property, int32_t npc) {
  return bInitFlag && fnSlgGetSkillProperty(name, property, npc);
}
