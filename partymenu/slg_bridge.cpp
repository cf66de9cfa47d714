#include "partymenu/slg_bridge.h"

CBrevant gBrevant;
CSlgBridge gSlgBridge;

bool CSlgBridge::EnterSlgGame(int32_t scenario) {
  if (scenario < 0) return false;
  nResult = gBrevant.EnterSlgGame(scenario);
  return nResult != -1;
}

bool fnSlgNewGame() { return gBrevant.NewGame(); }

int32_t fnSlgGetMoney() { return gBrevant.GetMoney(); }
