/*
 * Compares rectangles only; the origin test comes first because a window filling the display is
 * also centred on it.
 */
#include "sdl/box_owner.h"

namespace plat::detail {

bool BoxOwnedByWindow(bool windowShown, const BoxArea& window, const BoxArea& display) {
  if (!windowShown) return false;
  if (window.x == display.x && window.y == display.y) return true;
  const bool centred =
      window.x == display.x + (display.w - window.w) / 2 && window.y == display.y + (display.h - window.h) / 2;
  return !centred;
}

}  // namespace plat::detail
