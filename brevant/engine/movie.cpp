#include "brevant/engine/movie.h"

#include "brevant/engine/sound.h"

int32_t fnPlayAvi(const char*, int32_t, int32_t, int32_t, int32_t, int32_t* framesShown, int32_t* framesTotal,
                  int32_t) {
  fnReleaseSound();
  if (framesShown) *framesShown = 0;
  if (framesTotal) *framesTotal = 0;
  return fnInitDirectSound();
}
