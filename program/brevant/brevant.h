// The battle library's exported interface: the class CBrevant and the three records that cross
// the boundary. The program keeps one CBrevant for the whole run; through it the party's money,
// bag, equipment and skills (which live only in the library) are read and changed. `long` of the
// original interface is 32 bits here (int32_t). Items and skills are named by their key names.
#pragma once

#include <cstdint>

#include "platform/window.h"

#if defined(BREVANT_BUILD)
#define BREVANT_API __attribute__((visibility("default")))
#else
#define BREVANT_API
#endif

// One party member. Texts are NUL-terminated, empty for an empty slot.
struct NpcPropertyStruct {
  int32_t lLevel;
  int32_t lExp;
  int32_t lHp;
  int32_t lMaxHp;
  int32_t lMp;
  int32_t lMaxMp;
  int32_t lAt;        // AT + equipment bonus
  int32_t lDf;        // DF + equipment bonus
  int32_t lMovePoint;  // ACT + equipment bonus
  int32_t lLuck;      // LK + equipment bonus
  char szPet[1024];    // key name of the item in equipment slot 7
  char szReadme[1024];
  char szHead[1024];
  char szNeck[1024];
  char szBody[1024];
  char szHand[1024];   // slot 3, or slot 6 when slot 3 is empty
  char szFinger[1024];
  char szShoes[1024];
};

// One item kind.
struct ObjectPropertyStruct {
  char szName[1024];    // display name
  char szImage[1024];   // "image\prop\<image>.agf"
  char szReadme[1024];
  int32_t lCount;       // held in the bag, 0 when none
  int32_t lBuyPrice;    // 2 x the price
  int32_t lSellPrice;   // the price
  int32_t lAt;
  int32_t lDf;
  bool bHpPercent;
  int32_t lHp;
  bool bMpPercent;
  int32_t lMp;
  int32_t lMovePoint;
  int32_t lLuck;
};

// One skill of one member.
struct SkillPropertyStruct {
  char szName[1024];
  char szReadme[1024];
  int32_t lValue[9];  // the last three are the HP, MP and SP costs
};

// Bag stack selections of GetObjectID and GetTotalObject.
enum ObjectCategory : int32_t {
  kObjectUnsorted = 0,  // sort mark 0, no pet
  kObjectMix = 1,
  kObjectAdorn = 2,
  kObjectDefend = 3,
  kObjectWeapon = 4,
  kObjectMedicine = 5,
  kObjectPet = 6,       // pets, whatever the mark
  kObjectAllButPets = 7,
};

class BREVANT_API CBrevant {
 public:
  CBrevant();
  ~CBrevant();
  CBrevant& operator=(const CBrevant& other);

  bool Init();
  bool SetPointer(plat::WindowId hWnd, void* hInstance, void* directDraw, void* primary, void* back);
  int32_t EnterSlgGame(int32_t lSceneNum);
  bool NewGame();
  bool Load(int32_t slot);
  bool Save(int32_t slot);
  int32_t GetMoney();
  bool SetMoney(int32_t money);
  bool GetNpcProperty(int32_t npc, NpcPropertyStruct& record);
  bool GetObjectProperty(char* const name, ObjectPropertyStruct& record);
  bool GetObjectID(char** names, int32_t category);
  int32_t GetTotalObject(int32_t category);
  bool UseObject(char* const name, int32_t npc);
  bool UnladeObject(char* const name, int32_t npc);
  bool AddObject(char* const name, int32_t count);
  bool DelObject(char* const name, int32_t count);
  bool SortObject();
  int32_t GetTotalNpcSkill(int32_t npc);
  bool GetSkillID(char** names, int32_t npc);
  bool GetSkillProperty(char* const name, SkillPropertyStruct& record, int32_t npc);

  bool bInitFlag;
};
