// The loops in which a script waits while the player watches the map: the talk wait (until the
// talk box is closed), the scene gain wait (until a key or a click), the wait for play-once
// picture animations and the timed wait; and the scene wait's toolbar of four hot spots.
//
// The gained-items panel belongs to the card battle, above the game: the program installs its
// drawing and its emptying through fnSetGainedItemsHooks. Without them the panel draws nothing
// and holds nothing.
#pragma once

#include <cstdint>

struct GainedItemsHooks {
  void (*Draw)();   // the panel over the frame
  void (*Clear)();  // empty its lines
};
void fnSetGainedItemsHooks(const GainedItemsHooks& hooks);

void fnMapModalLoop();
void fnGainedItemsLoop();
void fnWaitAnimations();
void fnWaitMs(int32_t ms);
void fnDrawMapToolbar();
// Closes the toolbar's pictures (they are opened by the scene gain wait).
void fnCloseMapToolbar();
