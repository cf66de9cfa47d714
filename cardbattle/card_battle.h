// What the program and the map loops take from the card battle: the battle itself, the starting
// party of a new game, the gains of the script's gain instruction, and the gained-items panel
// the waiting loops draw and clear.
//   fnStartCardBattle(fighter, group)  runs a whole battle (fighter = nChosen + 1, the player
//                                      side's CMT\FIG%03d.NPC; group 0..24) and returns when it is
//                                      over; a defeat sets nBattleLost of sGameConfig. A fallen
//                                      nChosen gives way to the first of nBattleOrder with HP
//                                      left (and that member's fighter set); with nobody able to
//                                      fight the battle is lost unfought. A battle whose command
//                                      icons cannot be read is refused with a box, unfought and
//                                      not lost. At the end every fallen member is up again with 1 HP.
//   fnInitCardParty()                  cardbattle/card_party.h
//   fnGainItem(category, id, count)    cardbattle/gains.h
//   fnDrawGainedItems()                draws the panel while gGainedItems.bReady is set
//   fnClearGainedItems()               empties it
#pragma once

#include <cstdint>

#include "cardbattle/card_party.h"
#include "cardbattle/gains.h"

void fnStartCardBattle(int32_t fighter, int32_t group);
void fnDrawGainedItems();
