#include "game/map_waits.h"

void fnMapModalLoop() {}
void fnGainedItemsLoop() {}
void fnWaitAnimations() {}
void fnWaitMs(int32_t) {}
