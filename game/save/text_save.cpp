#include "game/save/text_save.h"

bool fnLoadGame(int32_t) { return false; }
