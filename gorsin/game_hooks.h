// The program's hooks into the game layer: the macro host that reaches the modules above the
// game (card battle and its party, gains, party roster, shop, tactical-battle bridge and the
// battle library's money and bag), the party roster as the map's characters see it, and the
// gained-items panel of the map's waiting loops. The
// program calls fnInstallGameHooks once at start-up, where it installs its other hooks.
#pragma once

void fnInstallGameHooks();
