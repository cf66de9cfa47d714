// What the round rules hand to the screen: the animations that play while a rule runs (card
// slides, blows, spells, the enemy's death, the red flash) and the reload of the player's fighter
// set. The rules decide everything (draws, log lines, next state); the view only draws and plays
// sounds. Without a view installed (the tests of the rules) nothing is drawn and every callback
// runs at once. The battle loop installs its drawing view for the length of a battle.
#pragma once

#include <cstdint>
#include <functional>

class BattleView {
 public:
  virtual ~BattleView() = default;
  // Both cards slide to the middle (either may be absent).
  virtual void CardSlide(bool enemyCard, bool playerCard);
  // The member's blow animation a (0 bare hands, 1..5 weapon kind + 1, 6 attribute blow);
  // atFirstThird runs once when the blow reaches its first third.
  virtual void PlayerBlow(int32_t a, const std::function<void()>& atFirstThird);
  // The enemy's blow (image 3 for an attribute blow, else 1); atEnd runs once at its last frame,
  // with the battle area flashed red.
  virtual void EnemyBlow(bool attributeBlow, const std::function<void()>& atEnd);
  // CMT\MAG%03d.agf of animation n (n > 0); a missing file ends the program ("File Open Error!").
  virtual void MagAnimation(int32_t n);
  virtual void EnemyDeath();
  // Releases and reloads the player's fighter set for member m (fighter m + 1).
  virtual void ReloadPlayerFighter(int32_t m);
};

// The view the rules draw through; a view that draws nothing unless one is installed.
BattleView& fnBattleView();
// Installs `view` (null: back to the one that draws nothing).
void fnSetBattleView(BattleView* view);
