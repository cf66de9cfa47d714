#include "partymenu/menu_commands.h"

// No menu of the game answers yet: every event is taken and nothing happens.
bool fnOnMenuCommand(const char*, int32_t, const char*) { return true; }
