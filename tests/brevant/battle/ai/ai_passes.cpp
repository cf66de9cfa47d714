#include "ai_passes.h"

#include "brevant/engine/engine_state.h"
#include "brevant/engine/lifecycle.h"
#include "brevant/engine/services.h"

int32_t PlayAiPasses(LSlgMap& map, SlgAi& ai, SlgScript& script, int32_t bound, const AiPassHooks& hooks) {
  int32_t pass = 1;
  for (; pass <= bound; ++pass) {
    fnSlgFrameStart();
    map.Tick();
    if (hooks.afterTick) hooks.afterTick(pass);
    const int32_t state = map.GetActionState();
    if (state == 0 || state == 46) script.Run(3);
    if (!hooks.draws || hooks.draws(pass)) {
      map.DrawDirty(screen_buff, nMouseX, nMouseY);
      map.Present(nMouseX, nMouseY);
      if (hooks.afterPresent) hooks.afterPresent(pass);
    }
    fnFrameTick();
    fnSlgPollKey();
    const int32_t phase = map.GetPhase();
    if (phase == 11) break;
    if (phase == 3 || phase == 6 || phase == 9) ai.Step(phase);
    if (phase == 7) fnSlgResetInput();
    fnSlgFrameWait(30);
  }
  return pass;
}
