// The card party block sCardParty: the four members of the card battle, who is present and in
// which order they step in. Until the card battle is built it keeps only the fields the scripts
// change.
#pragma once

#include <cstdint>

struct CardParty {
  int32_t bPresent[4];      // member m belongs to the card party
  int32_t nBattleOrder[4];  // member numbers in stepping-in order, -1 free
  int32_t nChosen;          // the fighting member
};

extern CardParty sCardParty;

// Sets the card party up for a new game (nothing yet).
void fnInitCardParty();
