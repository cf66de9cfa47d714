// Linked into the test programs of the window back end: before anything starts, SDL is told to
// use its offscreen video driver and its dummy sound driver, so those tests run the same on a
// machine without a display or a sound card (a variable already set by the caller wins).
#include <cstdlib>

namespace {

const bool kOffscreen = [] {
  setenv("GORSIN_BACKEND", "sdl", 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("GORSIN_WINDOWED", "1", 0);
  return true;
}();

}  // namespace
