#include "game/save/srb_save.h"

bool fnSaveSrb(int32_t, const uint16_t*) { return false; }
bool fnLoadSrb(int32_t) { return false; }
