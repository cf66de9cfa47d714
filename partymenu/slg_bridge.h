// The game's way to the battle library for what is not a menu page: the program's one CBrevant
// object, a new game in the library, a tactical battle with its kept result, and the money.
#pragma once

#include <cstdint>

#include "program/brevant/brevant.h"

// The program's one battle-library object.
extern CBrevant gBrevant;

class CSlgBridge {
 public:
  // A scenario below 0 is refused (false) without calling the library; otherwise the library's
  // result is kept, and the call succeeds unless that result is -1.
  bool EnterSlgGame(int32_t scenario);
  // 0 won, 1 lost, 3 quit by the player, -1 when the battle did not run.
  int32_t GetResult() const { return nResult; }

  int32_t nResult = 0;
};

extern CSlgBridge gSlgBridge;

// CBrevant::NewGame; its result.
bool fnSlgNewGame();
// CBrevant::GetMoney.
int32_t fnSlgGetMoney();
