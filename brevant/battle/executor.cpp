// The action-state executor: one timed step of the acting unit's action each frame.
#include "brevant/battle/slg_map.h"

void LSlgMap::RunAction() {}
