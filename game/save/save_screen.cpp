#include "game/save/save_screen.h"

uint8_t fnConfirmBox(const char*) { return 0; }
uint8_t fnSaveSlotScreen(int32_t) { return 0; }
