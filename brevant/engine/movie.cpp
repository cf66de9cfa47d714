#include "brevant/engine/movie.h"

#include "brevant/engine/engine_state.h"
#include "brevant/engine/input_queue.h"
#include "brevant/engine/lifecycle.h"
#include "brevant/engine/sound.h"
#include "engine/common/movie_streams.h"
#include "engine/common/shell_common.h"
#include "engine/common/wave_out.h"
#include "platform/movie.h"

namespace {

// The movie being played (one at a time).
AviPlayerState gSlgMovie;

// Esc read, or a mouse button held, ends the movie once the keys are cleared and the buttons
// released.
bool SkipAsked() {
  if (fnReadKey() != kAviSkipKey && nMouseButtons == 0) return false;
  fnClearKeys();
  fnWaitButtonsReleased(&nMouseButtons, fnFrameTick);
  return true;
}

void PlayMovie(int32_t x, int32_t y, int32_t w, int32_t h, int32_t* framesShown, int32_t* framesTotal, int32_t skip) {
  AviPlayerState& m = gSlgMovie;
  // A video stream without a frame decoder ends the movie before it starts.
  if (!fnGatherMovieStreams(&m, true, framesTotal)) return;
  fnStartMovieSound(m, g_hMainWnd);
  const MoviePass pass{fnFrameTick, SkipAsked};
  for (int32_t i = 0; i < m.nStreams; ++i) {
    if (!fnPlayMovieStream(m, i, lpDDSPrimary, x, y, w, h, framesShown, skip, pass)) return;
  }
}

}  // namespace

int32_t fnPlayAvi(const char* file, int32_t x, int32_t y, int32_t w, int32_t h, int32_t* framesShown,
                  int32_t* framesTotal, int32_t skip) {
  fnReleaseSound();
  int32_t shown = 0;
  int32_t total = 0;
  // A file that cannot be opened shows nothing: the player then waits for a key.
  gSlgMovie.pFile = file ? plat::OpenMovie(file) : nullptr;
  if (gSlgMovie.pFile) PlayMovie(x, y, w, h, &shown, &total, skip);
  if (framesShown) *framesShown = shown;
  if (framesTotal) *framesTotal = total;
  if (shown == 0) fnWaitKey();
  fnWaveOutStop();
  fnCloseMovieStreams(&gSlgMovie);
  return fnInitDirectSound();
}
