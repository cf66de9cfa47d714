// The battle's drawing view: the animations the rules ask for, drawn in frames of their own (blows
// and spells step their images every 100 ms without the 50 ms pacing; the card slide and the
// enemy's death run in 50 ms frames), with the voices and spell sounds at their frames.
#pragma once

#include "cardbattle/battle_view.h"

class DrawingBattleView final : public BattleView {
 public:
  void CardSlide(bool enemyCard, bool playerCard) override;
  void PlayerBlow(int32_t a, const std::function<void()>& atFirstThird) override;
  void EnemyBlow(bool attributeBlow, const std::function<void()>& atEnd) override;
  void MagAnimation(int32_t n) override;
  void EnemyDeath() override;
  void ReloadPlayerFighter(int32_t m) override;
};
