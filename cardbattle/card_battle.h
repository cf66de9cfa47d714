// The card battle: fnStartCardBattle runs a whole battle of the fighter (the player side's
// "CMT\FIG%03d.NPC") against an encounter group 0..24 and returns when it is over; a defeat sets
// nBattleLost of sGameConfig. Until the card battle is built no battle runs.
#pragma once

#include <cstdint>

void fnStartCardBattle(int32_t fighter, int32_t group);
