// The bodies of CBrevant's members: the one-time set-up, a battle run from the program, the new
// game, and the party data that live only in the battle library (money, bag, equipment, skills).
// Every party member needs the battle map that a completed set-up made: without it they give false
// or 0 and change nothing.
#pragma once

#include <cstdint>

#include "brevant/brevant.h"

// The double-click time of the platform into g_nDoubleClickTime.
void fnSlgReadDoubleClickTime();
// The set-up of CBrevant::SetPointer; *pInitFlag is set when it succeeds and refused when set.
bool fnSlgSetPointer(bool* pInitFlag, plat::WindowId hWnd, uintptr_t hInstance, plat::Display* lpDisplay,
                     plat::Surface* lpPrimary, plat::Surface* lpBack);
// The library's end (CBrevant's destructor): the battle shutdown, the exit callbacks, the last log
// lines.
void fnSlgShutdown();
// One battle of scenario lSceneNum (1-based) with the battle window procedure installed; ends the
// process (code 1) without a completed set-up or when the procedure cannot be swapped.
int32_t fnSlgEnterGame(bool bInitFlag, int32_t lSceneNum);

bool fnSlgNewGame();
int32_t fnSlgGetMoney();
bool fnSlgSetMoney(int32_t money);
bool fnSlgGetNpcProperty(int32_t npc, NpcPropertyStruct& property);
bool fnSlgGetObjectProperty(const char* name, ObjectPropertyStruct& property);
// Whether a bag stack of an item of this type and sort mark belongs to the category (0..7).
bool fnSlgInCategory(int32_t category, int32_t type, int32_t mark);
bool fnSlgGetObjectID(char** names, int32_t category);
int32_t fnSlgGetTotalObject(int32_t category);
bool fnSlgUseObject(const char* name, int32_t npc);
bool fnSlgUnladeObject(const char* name, int32_t npc);
bool fnSlgAddObject(const char* name, int32_t count);
bool fnSlgDelObject(const char* name, int32_t count);
bool fnSlgSortObject();
int32_t fnSlgGetTotalNpcSkill(int32_t npc);
bool fnSlgGetSkillID(char** names, int32_t npc);
bool fnSlgGetSkillProperty(const char* name, SkillPropertyStruct& property, int32_t npc);
