/*
 * Runs a battle's main loop on a map, an AI and a script supplied by the caller, with hooks to
 * watch or thin out the drawing. The phase is read after the tick and the script, so the AI steps
 * in the phase they leave.
 */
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
    if (state == kActionReady || state == kActionEnded) script.Run(3);
    if (!hooks.draws || hooks.draws(pass)) {
      map.DrawDirty(screen_buff, nMouseX, nMouseY);
      map.Present(nMouseX, nMouseY);
      if (hooks.afterPresent) hooks.afterPresent(pass);
    }
    fnFrameTick();
    fnSlgPollKey();
    const int32_t phase = map.GetPhase();
    // Leaving here skips the increment, so the result names this very pass.
    if (phase == kPhaseFinished) break;
    if (phase == kPhasePlayer || phase == kPhaseEnemy || phase == kPhaseAllied) ai.Step(phase);
    if (phase == kPhaseRoundEnd) fnSlgResetInput();
    fnSlgFrameWait(30);
  }
  return pass;
}
