// The view that draws nothing, and the slot the battle loop installs its own into.
#include "cardbattle/battle_view.h"

void BattleView::CardSlide(bool, bool) {}
void BattleView::PlayerBlow(int32_t, const std::function<void()>& atFirstThird) { atFirstThird(); }
void BattleView::EnemyBlow(bool, const std::function<void()>& atEnd) { atEnd(); }
void BattleView::MagAnimation(int32_t) {}
void BattleView::EnemyDeath() {}
void BattleView::ReloadPlayerFighter(int32_t) {}

namespace {
BattleView gSilentView;
BattleView* gInstalledView = nullptr;
}  // namespace

BattleView& fnBattleView() { return gInstalledView ? *gInstalledView : gSilentView; }

void fnSetBattleView(BattleView* view) { gInstalledView = view; }
