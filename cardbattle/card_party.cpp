#include "cardbattle/card_party.h"

CardParty sCardParty = {{0, 0, 0, 0}, {-1, -1, -1, -1}, 0};

void fnInitCardParty() {}
