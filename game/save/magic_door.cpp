#include "game/save/magic_door.h"

bool fnRestoreMagicDoor() { return false; }
