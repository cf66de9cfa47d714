// The battle library's whole interface: the class CBrevant, exported with all its members, and
// the three records that cross the boundary. The program keeps one CBrevant object for the whole
// run; through it it hands over its window and display once, runs tactical battles, resets the
// battle party for a new game, saves and loads the library's own file, and reads and changes the
// party data that live only in the library: money, bag, equipment and skills.
//
// Party members are roster slots 0..6; items and skills are named by their key names. Every
// `long` of the interface is 32 bits (int32_t).
#pragma once

#include <cstdint>

#include "platform/display.h"
#include "platform/window.h"

#if defined(BREVANT_BUILD)
#define BREVANT_API __attribute__((visibility("default")))
#else
#define BREVANT_API
#endif

constexpr int32_t kBrevantTextBytes = 1024;

struct NpcPropertyStruct {
  int32_t lLevel;
  int32_t lExp;
  int32_t lHp;
  int32_t lMaxHp;
  int32_t lMp;
  int32_t lMaxMp;
  int32_t lAt;                       // AT + equipment bonus
  int32_t lDf;                       // DF + equipment bonus
  int32_t lMovePoint;                // ACT + equipment bonus
  int32_t lLuck;                     // LK + equipment bonus
  char szPet[kBrevantTextBytes];     // equipment slot 7
  char szReadme[kBrevantTextBytes];  // the member's description
  char szHead[kBrevantTextBytes];    // slot 0
  char szNeck[kBrevantTextBytes];    // slot 1
  char szBody[kBrevantTextBytes];    // slot 2
  char szHand[kBrevantTextBytes];    // slot 3, or slot 6 when slot 3 is empty
  char szFinger[kBrevantTextBytes];  // slot 4
  char szShoes[kBrevantTextBytes];   // slot 5
};

struct ObjectPropertyStruct {
  char szName[kBrevantTextBytes];    // display name
  char szImage[kBrevantTextBytes];   // "image\prop\<image>.agf"
  char szReadme[kBrevantTextBytes];  // description
  int32_t lCount;                    // held in the bag
  int32_t lBuyPrice;                 // 2 x the price
  int32_t lSellPrice;                // the price
  int32_t lAt;
  int32_t lDf;
  bool bHpPercent;
  int32_t lHp;
  bool bMpPercent;
  int32_t lMp;
  int32_t lMovePoint;
  int32_t lLuck;
};

struct SkillPropertyStruct {
  char szName[kBrevantTextBytes];
  char szReadme[kBrevantTextBytes];
  int32_t lValue[9];  // the last three: HP, MP and SP costs
};

class BREVANT_API CBrevant {
 public:
  CBrevant();
  ~CBrevant();
  CBrevant& operator=(const CBrevant& other);

  bool Init();
  // One-time set-up with the program's window, instance, display and its two surfaces.
  bool SetPointer(plat::WindowId hWnd, uintptr_t hInstance, plat::Display* lpDD, plat::Surface* lpPrimary,
                  plat::Surface* lpBack);
  // Runs scenario lSceneNum (1-based): 0 won, 1 lost, 3 quit, -1 when it could not run.
  int32_t EnterSlgGame(int32_t lSceneNum);
  bool NewGame();
  bool Load(int32_t slot);
  bool Save(int32_t slot);
  int32_t GetMoney();
  bool SetMoney(int32_t money);  // clamped to 0..999999
  bool GetNpcProperty(int32_t npc, NpcPropertyStruct& property);
  bool GetObjectProperty(char* const name, ObjectPropertyStruct& property);
  bool GetObjectID(char** names, int32_t category);
  int32_t GetTotalObject(int32_t category);
  bool UseObject(char* const name, int32_t npc);
  bool UnladeObject(char* const name, int32_t npc);
  bool AddObject(char* const name, int32_t count);
  bool DelObject(char* const name, int32_t count);
  bool SortObject();
  int32_t GetTotalNpcSkill(int32_t npc);
  bool GetSkillID(char** names, int32_t npc);
  bool GetSkillProperty(char* const name, SkillPropertyStruct& property, int32_t npc);

  bool bInitFlag;  // true after a successful SetPointer
};
