/*
 * Fills the caller's screen in dependency order, window before display before surfaces, so
 * whatever was made stays there even when fnSlgSetPointer refuses.
 */
#include "library_setup.h"

#include "brevant/driver/party.h"

bool SetUpLibrary(const char* className, bool* initFlag, HeadlessScreen* screen) {
  screen->window = plat::CreateMainWindow(className, className, 0, 0, 800, 600);
  plat::ShowMainWindow(screen->window, true);
  screen->display = plat::CreateDisplay();
  plat::DisplayCheckInterface(screen->display);
  plat::DisplaySetExclusive(screen->display, screen->window);
  plat::DisplaySetMode(screen->display, 800, 600, 16);
  screen->primary = plat::DisplayCreateFlipChain(screen->display, true);
  // Without a flip chain there is no back buffer to ask for, so both surfaces reach the set-up
  // null.
  screen->back = screen->primary == nullptr ? nullptr : plat::SurfaceBackBuffer(screen->primary);
  return fnSlgSetPointer(initFlag, screen->window, 1, screen->display, screen->primary, screen->back);
}
