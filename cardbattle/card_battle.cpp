/*
 * Gives fnStartCardBattle a body that ignores both arguments and returns.
 */
#include "cardbattle/card_battle.h"

void fnStartCardBattle(int32_t, int32_t) {}
