// The battle library's engine state, as it is when the library is loaded.
#include "brevant/engine/engine_state.h"

plat::WindowId g_hMainWnd = 0;
uintptr_t g_hInstance = 0;
plat::Display* lpDD = nullptr;
plat::Surface* lpDDSPrimary = nullptr;
plat::Surface* lpDDSBack = nullptr;

int32_t bNoDisplay = 1;
int32_t bAppPaused = 1;
int32_t bPixel565 = 1;
int32_t bNoMmx = 1;

uint32_t nGameTime = 0;
int32_t nMouseX = 0;
int32_t nMouseY = 0;
SlgTickCounterSet TickCounters = {};

uint16_t* screen_buff = nullptr;
const uint16_t* lpCurrentFrame = nullptr;
