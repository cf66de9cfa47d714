#include "engine/movie/movie_player.h"

#include <cstdio>
#include <string>

#include "engine/common/wave_out.h"
#include "engine/input/keyboard.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/sound/sound_channels.h"
#include "engine/startup/debug_output.h"
#include "platform/window.h"

AviPlayerState gAviPlayer;

namespace {

bool MovieExists(const char* path) {
  std::string resolved;
  return plat::ResolveMovieFile(path, &resolved);
}

// An Esc read ends the stream it is read in, once the keys are cleared.
bool EscAsked() {
  if (fnReadKey() != kAviSkipKey) return false;
  fnClearKeys();
  return true;
}

void LogSkipped(const char* refusal, const char* path) {
  char line[kMoviePathBytes + 64];
  std::snprintf(line, sizeof line, "%s %s: skipped", refusal, path);
  gDebugOutput.Log(line, kFromProgram);
}

}  // namespace

void fnPlayMovieFile(const char* file, int32_t x, int32_t y, int32_t w, int32_t h, int32_t* framesShown,
                     int32_t* framesTotal, int32_t skip) {
  // The current folder is the data folder that data names start from.
  char path[kMoviePathBytes];
  int n = std::snprintf(path, sizeof path, "%s", file);
  if (n >= 0 && n < static_cast<int>(sizeof path) && MovieExists(path)) {
    fnPlayAvi(path, x, y, w, h, framesShown, framesTotal, skip);
    return;
  }
  for (char drive = 'A'; drive <= 'Z'; ++drive) {
    if (!plat::IsCdRomDrive(drive)) continue;
    n = std::snprintf(path, sizeof path, "%c:\\%s", drive, file);
    if (n < 0 || n >= static_cast<int>(sizeof path)) continue;  // too long to name: not looked for
    if (MovieExists(path)) {
      fnPlayAvi(path, x, y, w, h, framesShown, framesTotal, skip);
      return;
    }
  }
}

void fnPlayAvi(const char* path, int32_t x, int32_t y, int32_t w, int32_t h, int32_t* framesShown, int32_t* framesTotal,
               int32_t skip) {
  AviPlayerState& p = gAviPlayer;
  fnReleaseSound();
  *framesShown = 0;
  *framesTotal = 0;
  // A movie that cannot be played is skipped, as a missing one is, with its line in the debug log.
  p.pFile = plat::OpenMovie(path);
  const char* refusal = p.pFile == nullptr                     ? "Load Avi File Error!"
                        : plat::MovieStreamCount(p.pFile) == 0 ? "Error!"
                                                               : nullptr;
  if (refusal != nullptr) {
    fnCloseMovieStreams(&p);
    LogSkipped(refusal, path);
    fnInitDirectSound();
    return;
  }
  fnGatherMovieStreams(&p, false, framesTotal);
  fnStartMovieSound(p, g_hWnd);
  // Esc ends only the stream it is pressed in; the next stream plays on.
  const MoviePass pass{[] { fnFrameTick(); }, EscAsked};
  for (int32_t i = 0; i < p.nStreams; ++i) fnPlayMovieStream(p, i, lpDDSPrimary, x, y, w, h, framesShown, skip, pass);

  if (*framesShown == 0) fnWaitKey();
  fnWaveOutStop();
  fnCloseMovieStreams(&p);
  fnInitDirectSound();
}
