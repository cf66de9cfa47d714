// CBrevant until the battle library is built: set-up, new game, save and load succeed, no battle
// runs (-1), and the party has no money, items or skills.
#include "brevant/brevant.h"

CBrevant::CBrevant() { Init(); }
CBrevant::~CBrevant() = default;

CBrevant& CBrevant::operator=(const CBrevant& other) {
  bInitFlag = other.bInitFlag;
  return *this;
}

bool CBrevant::Init() {
  bInitFlag = false;
  return true;
}

bool CBrevant::SetPointer(plat::WindowId, uintptr_t, plat::Display*, plat::Surface*, plat::Surface*) {
  bInitFlag = true;
  return true;
}

int32_t CBrevant::EnterSlgGame(int32_t) { return -1; }
bool CBrevant::NewGame() { return true; }
bool CBrevant::Load(int32_t) { return true; }
bool CBrevant::Save(int32_t) { return true; }
int32_t CBrevant::GetMoney() { return 0; }
bool CBrevant::SetMoney(int32_t) { return true; }
bool CBrevant::GetNpcProperty(int32_t, NpcPropertyStruct&) { return false; }
bool CBrevant::GetObjectProperty(char* const, ObjectPropertyStruct&) { return false; }
bool CBrevant::GetObjectID(char**, int32_t category) { return category >= 0 && category <= 7; }
int32_t CBrevant::GetTotalObject(int32_t) { return 0; }
bool CBrevant::UseObject(char* const, int32_t) { return false; }
bool CBrevant::UnladeObject(char* const, int32_t) { return false; }
bool CBrevant::AddObject(char* const, int32_t) { return false; }
bool CBrevant::DelObject(char* const, int32_t) { return false; }
bool CBrevant::SortObject() { return true; }
int32_t CBrevant::GetTotalNpcSkill(int32_t) { return 0; }
bool CBrevant::GetSkillID(char**, int32_t) { return false; }
bool CBrevant::GetSkillProperty(char* const, SkillPropertyStruct&, int32_t) { return false; }
