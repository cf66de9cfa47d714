// The mouse record that the window procedure and the message pump fill and the menu framework
// reads (the shell hands it on through its mouse hook, app_shell.h).
#pragma once

#include <cstdint>

struct MenuMouseState {
  int32_t left = 1;   // left button: 1 up, 0 down
  int32_t right = 1;  // right button: 1 up, 0 down
  int32_t x = 0;      // cursor x in screen pixels
  int32_t y = 0;      // cursor y
};

// The one mouse record of the program (kept by the application shell).
extern MenuMouseState sMouseState;
