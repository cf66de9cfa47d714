// The notice that movies and CD music are off: without FFmpeg (its libraries missing, of another
// version, or lacking a function) no movie shows a picture and the CD's track files are silent.
// The player is told so once a run, in a box that names the library that failed, as soon as the
// game finds out (after reading the disc at start-up, when a CD track is first asked for, or when
// a movie is skipped).
#pragma once

#include <cstdint>

// The box's caption and its text, a printf format whose one %s is the library's name (GB2312).
extern const char kMediaOffCaption[];
extern const char kMediaOffFormat[];

// Shows the box when the platform layer reports a library of FFmpeg that failed and the box has
// not been shown yet in this run. True when it showed it now.
bool fnTellIfMediaOff();
