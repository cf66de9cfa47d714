// The program's way into the battle library for things that are not menu pages: the one CBrevant
// object of the run (gBrevant), a new game in the library, a tactical battle with its kept
// result, the money, an item's display name, moving the bag into a property tree (the shop parks
// the player's goods there) and a test whether a file can be read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "brevant/brevant.h"
#include "menu/property_tree.h"

// The program's one battle-library object.
extern CBrevant gBrevant;

// Key names are handed to the library, whose interface takes them as char* const; it never
// writes through them.
inline char* BrevantKey(const char* key) { return const_cast<char*>(key); }

// Bag stack selections of CBrevant::GetObjectID and GetTotalObject (by the item's sort mark and
// type): 0 unsorted, 1 mix, 2 adorn, 3 defend, 4 weapon, 5 medicine, 6 pets, 7 all but pets.
constexpr int32_t kObjectPets = 6;
constexpr int32_t kObjectAllButPets = 7;
constexpr int32_t kObjectCategories = 8;

// Result codes of a tactical battle.
enum SlgBattleResult : int32_t { kSlgWon = 0, kSlgLost = 1, kSlgQuit = 3, kSlgNotRun = -1 };

class CSlgBridge {
 public:
  // A scenario below 1 is refused (false, the result -1) without calling the library; otherwise
  // the library's result is kept and the call succeeds unless it is -1.
  bool EnterSlgGame(int32_t scenario);
  // 0 won, 1 lost, 3 quit by the player, -1 when the battle did not run.
  int32_t GetResult() const { return nResult; }

  int32_t nResult = 0;
};

extern CSlgBridge gSlgBridge;

// The battle entry the bridge calls with a scenario: CBrevant::EnterSlgGame of gBrevant unless
// another is installed (a test's, that records the scenarios). Null installs the library's again.
using SlgEnterGame = int32_t (*)(int32_t scenario);
void fnSetSlgEnterGame(SlgEnterGame enter);

// CBrevant::NewGame.
bool fnSlgNewGame();
// CBrevant::GetMoney.
int32_t fnSlgGetMoney();
// The item's display name into `out` (kPropertyTextSize bytes); false, `out` unchanged, when the
// library does not know the item.
bool fnGetObjectName(const char* key, char* out);
// The key names of the bag stacks of a category (GetTotalObject, then GetObjectID into as many
// buffers), in bag order; of a member's skills (GetTotalNpcSkill, GetSkillID). False, with
// "No Memory!" logged, when the buffers cannot be had, or when the library refuses.
bool fnGetBagNames(int32_t category, std::vector<std::string>* names);
bool fnGetSkillNames(int32_t npc, std::vector<std::string>* names);
// Moves every bag stack except pets into `container` as OBJECT nodes (key name, count). Only what
// the tree took leaves the bag. False when the name buffers cannot be had ("No Memory!" logged;
// the bag is untouched) or the container refuses a node.
bool fnInventoryToTree(CPropertyNode* container);
// The data file opens for reading (a folder does not).
bool fnFileReadable(const char* path);
