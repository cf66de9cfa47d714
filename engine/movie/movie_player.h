// The AVI movie player: logo movies, the ending movie and the scripts' cut-scenes. A movie plays
// in its own loop, drawn straight onto the primary surface in a given rectangle, with its sound
// through the wave-out device, until its time has passed or (when allowed) the player presses
// Esc. The program's sound device is released for the movie and created again afterwards.
#pragma once

#include <cstdint>

#include "engine/common/movie_streams.h"

// The longest movie path a lookup builds (a longer one is not looked for).
constexpr int32_t kMoviePathBytes = 260;

extern AviPlayerState gAviPlayer;

// Starts loading the libraries movies are decoded with, for a program that will play one soon (the
// logo movies at start-up), and returns at once: the load then takes place on another core, where
// the machine has one, while the program goes on.
void fnPrepareMoviePlayback();

// Looks for `file` in the current folder, then on each CD-ROM drive (A to Z), and plays the first
// copy found with fnPlayAvi. Does nothing, the counts untouched, when there is none.
void fnPlayMovieFile(const char* file, int32_t x, int32_t y, int32_t w, int32_t h, int32_t* framesShown,
                     int32_t* framesTotal, int32_t skip);
// Plays the AVI file `path` in the screen rectangle (x, y, w, h). framesShown gets the number of
// frames drawn, framesTotal the summed length in frames of the video streams; with skip 1, Esc
// ends the movie. A file that cannot be opened, or has no streams, is skipped as a missing one is
// (the counts 0, the sound device created again), with "Load Avi File Error!" or "Error!" and the
// path in the debug log. So is a movie none of whose video streams decodes its first frame (no
// video stream, no codec for it, FFmpeg missing, a damaged first frame), with "Load Avi File
// Error!": it would only show black and wait for a key. When FFmpeg is missing the player is told
// once (fnTellIfMediaOff).
void fnPlayAvi(const char* path, int32_t x, int32_t y, int32_t w, int32_t h, int32_t* framesShown, int32_t* framesTotal,
               int32_t skip);
