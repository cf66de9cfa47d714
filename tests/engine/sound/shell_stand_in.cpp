// Test-only stand-in for the shell's globals the sound module reads, while the program's shell
// cannot yet be linked on its own.
#include "engine/shell/app_shell.h"

plat::WindowId g_hWnd = 0;
int32_t bActive = 1;
TickCounterSet TickCounters = {};
