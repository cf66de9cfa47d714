/*
 * Defines the two global records, zeroed at start, and setters that clamp out-of-range view
 * starts.
 */
#include "game/game_state.h"

#include <algorithm>

GameFlowFlags sGameFlow = {};
GameConfig sGameConfig = {};

bool GameConfig::SetMapStartX(int32_t x) {
  nMapStartX = std::clamp(x, 0, 100);
  return true;
}

bool GameConfig::SetMapStartY(int32_t y) {
  nMapStartY = std::clamp(y, 0, 150);
  return true;
}
