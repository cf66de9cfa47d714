// The loops in which the player watches a script's scene: the talk wait, the scene gain wait, the
// wait for picture animations and the timed wait. Until they are built every wait returns at
// once.
#pragma once

#include <cstdint>

void fnMapModalLoop();
void fnGainedItemsLoop();
void fnWaitAnimations();
void fnWaitMs(int32_t ms);
