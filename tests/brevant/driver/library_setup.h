// The battle library set up as the program sets it up, on the headless back end: the main window
// of a registered class, shown, and an exclusive 800 x 600 x 16 display with its flip chain,
// handed to fnSlgSetPointer.
#pragma once

#include "platform/display.h"
#include "platform/window.h"

struct HeadlessScreen {
  plat::WindowId window = 0;
  plat::Display* display = nullptr;
  plat::Surface* primary = nullptr;
  plat::Surface* back = nullptr;
};

// Makes the window of `className` (registered by the caller with the program's procedure), the
// display and its surfaces into *screen, then runs the library's set-up with *initFlag over them;
// its result (it refuses a window, display or surface that could not be made).
bool SetUpLibrary(const char* className, bool* initFlag, HeadlessScreen* screen);
