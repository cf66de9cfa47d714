// A battle's scoped set-up and tear-down, and one pass of the battle loop.
#include "brevant/driver/battle_pass.h"

#include "brevant/battle/scene_loader.h"
#include "brevant/battle/slg_ai.h"
#include "brevant/battle/slg_map.h"
#include "brevant/battle/slg_script.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/game_log.h"
#include "brevant/engine/lifecycle.h"
#include "brevant/engine/message_list.h"
#include "brevant/engine/music_effects.h"
#include "brevant/engine/services.h"
#include "brevant/units/slg_states.h"

namespace {

constexpr int32_t kSlgFramePace = 30;

}  // namespace

SlgBattle::SlgBattle(LSlgMap& map, slgMapLoader& loader, int32_t index) : map_(map), input_(map) {
  if (loader.preLoadScenes() == 0) {
    fnGameLog("preLoadScenes() error in slg.");
    return;
  }
  if (!loader.setScene(&map, index)) {
    fnGameLog("setSene error in slg,slg_enter().");
    return;
  }
  ready_ = true;
  ai_ = std::make_unique<SlgAi>(&map);
  // The script hands itself to the map (map.pScript) and takes itself back when it goes.
  script_ = std::make_unique<SlgScript>(&map);
  map.ReloadPartyImages();
  // The message list starts empty with each battle: a line of the last one (a volume set in its
  // settings) is not shown on every later battle's screen.
  gMessageList.Clear();
  g_nSlgLastMouseX = 0;
  g_nSlgLastMouseY = 0;
}

SlgBattle::~SlgBattle() {
  if (!ready_) return;
  map_.DelAllNpc();
  map_.ClearImages();
  fnSlgStopMusic();
  fnSlgStopEffects();
}

bool SlgBattle::PlayPass(const SlgPassPolicy& policy) {
  if (!ready_) return false;
  const int32_t pass = ++passes_;
  while (bAppPaused) fnFrameTick();
  fnSlgFrameStart();
  map_.Tick();
  if (policy.afterTick) policy.afterTick(map_, pass);
  const int32_t state = map_.GetActionState();
  if (state == kActionReady || state == kActionEnded) script_->Run(3);
  if (policy.drawEvery > 0 && pass % policy.drawEvery == 0) {
    map_.DrawDirty(screen_buff, nMouseX, nMouseY);
    map_.Present(nMouseX, nMouseY);
    if (policy.afterPresent) policy.afterPresent(map_, pass);
  }
  fnFrameTick();
  fnSlgPollKey();
  phase_ = map_.GetPhase();
  if (phase_ == kPhaseFinished || (policy.endWhenDecided && phase_ == kPhaseBattleOver)) return false;
  if (phase_ == kPhasePlayer && policy.party == SlgPartyPlayer::kPlayer) {
    fnSlgRoutePlayerInput(input_, nMouseX, nMouseY, g_cSlgKey);
  } else if (phase_ == kPhasePlayer || phase_ == kPhaseEnemy || phase_ == kPhaseAllied) {
    ai_->Step(phase_);
  } else if (phase_ == kPhaseRoundEnd) {
    fnSlgResetInput();
  }
  fnSlgFrameWait(kSlgFramePace);
  return true;
}
