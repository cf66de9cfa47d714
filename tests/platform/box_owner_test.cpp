// Which message boxes the game's window owns: those SDL centres on the window right, and none
// whose owner's position SDL would count twice.
#include "sdl/box_owner.h"

#include <gtest/gtest.h>

namespace {

using plat::detail::BoxArea;
using plat::detail::BoxOwnedByWindow;

TEST(BoxOwner, ABoxIsOwnedOnlyWhereItsOwnersCentreIsNotTheDisplays) {
  const BoxArea screen{0, 0, 1280, 1024};
  const BoxArea right{1920, 0, 1280, 1024};  // a display right of another
  struct Case {
    const char* what;
    bool shown;
    BoxArea window;
    BoxArea display;
    bool owned;
  } cases[] = {
      {"not shown yet, centred", false, {240, 212, 800, 600}, screen, false},
      {"not shown yet, anywhere", false, {17, 33, 800, 600}, screen, false},
      {"shown where it was created, centred", true, {240, 212, 800, 600}, screen, false},
      {"full screen", true, {0, 0, 1280, 1024}, screen, true},
      {"at the origin, windowed", true, {0, 0, 800, 600}, screen, true},
      {"moved by a window manager", true, {100, 50, 800, 600}, screen, true},
      {"centred one row lower", true, {240, 213, 800, 600}, screen, true},
      {"centred on a display not at the origin", true, {2160, 212, 800, 600}, right, false},
      {"at the origin of a display not at the origin", true, {1920, 0, 1280, 1024}, right, true},
  };
  for (const Case& c : cases) EXPECT_EQ(BoxOwnedByWindow(c.shown, c.window, c.display), c.owned) << c.what;
}

}  // namespace
