// A battle played by the AI on every side, pass by pass in the driver's order: the tick, the
// script's run between actions, the frame drawn and presented, the clock and the keys, then the AI
// in phases 3, 6 and 9 and the input reset of phase 7, and the frame wait of 30 ms.
#pragma once

#include <cstdint>
#include <functional>

#include "brevant/battle/slg_ai.h"
#include "brevant/battle/slg_map.h"
#include "brevant/battle/slg_script.h"

struct AiPassHooks {
  std::function<void(int32_t pass)> afterTick;     // after the pass's tick (none: nothing)
  std::function<bool(int32_t pass)> draws;         // whether the pass is drawn (none: every pass)
  std::function<void(int32_t pass)> afterPresent;  // after a drawn pass is presented (none: nothing)
};

// Plays passes 1, 2, ... until the battle's phase 11 or `bound` passes; returns the pass that
// reached phase 11, or bound + 1.
int32_t PlayAiPasses(LSlgMap& map, SlgAi& ai, SlgScript& script, int32_t bound, const AiPassHooks& hooks = {});
