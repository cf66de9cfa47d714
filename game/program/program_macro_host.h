// The program's macro host: the plain game host, and for the modules above the game the real
// ones (card battle and its party, gains, party roster, shop, tactical-battle bridge and the
// battle library's money and bag). fnInstallProgramMacroHost installs it; the program calls it
// once at start-up where it installs its other hooks.
#pragma once

void fnInstallProgramMacroHost();
