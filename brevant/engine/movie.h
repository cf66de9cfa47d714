// The battle library's AVI movie player (the scenario event that plays a movie): drawn straight
// onto the primary surface in a given rectangle, its sound through the wave-out device, until its
// time has passed or (when allowed) the player presses Esc or a mouse button. The library's sound
// device is released for the movie and created again afterwards.
#pragma once

#include <cstdint>

// Plays the AVI file `file` (a data name) in the screen rectangle (x, y, w, h). `framesShown` gets
// the number of frames drawn, `framesTotal` the summed length in frames of the video streams; with
// skip 1, Esc or a held mouse button ends the movie. Returns fnInitDirectSound's result.
int32_t fnPlayAvi(const char* file, int32_t x, int32_t y, int32_t w, int32_t h, int32_t* framesShown,
                  int32_t* framesTotal, int32_t skip);
