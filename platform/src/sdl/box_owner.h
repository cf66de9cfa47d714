// Whether a message box gets the game's window as its owner, so that it stands on the window's
// centre.
//
// SDL centres an owned box on its owner. On an X server where no window manager frames the
// windows, it adds the owner's position twice (a box over an 800 x 600 window centred on a
// 1280 x 1024 screen lands at (780, 590)); a box without owner is centred on the first display.
// So a box is owned only where SDL's centring on the owner is right or the display's centre is
// not the window's:
//   - no window, or one not shown yet: no owner; the box stands on the display's centre, where
//     the window (created centred) appears;
//   - a window at the display's origin (full screen): owned, the doubled position being 0;
//   - a window still where it was created, centred on the display: no owner, the display's centre
//     being the window's;
//   - a window moved elsewhere (only a window manager moves it, and one that frames the window
//     lets SDL centre right): owned.
#pragma once

namespace plat::detail {

struct BoxArea {
  int x, y, w, h;
};

bool BoxOwnedByWindow(bool windowShown, const BoxArea& window, const BoxArea& display);

}  // namespace plat::detail
