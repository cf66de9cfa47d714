#include "engine/movie/movie_player.h"

#include <cstdio>
#include <string>

#include "engine/common/wave_out.h"
#include "engine/input/keyboard.h"
#include "engine/movie/media_notice.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/sound/sound_channels.h"
#include "engine/startup/debug_output.h"
#include "platform/movie.h"
#include "platform/window.h"

AviPlayerState gAviPlayer;

namespace {

constexpr char kAviLoadError[] = "Load Avi File Error!";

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

// Leaves the movie unplayed: both counts 0, the refusal and the path in the debug log, the sound
// device created again.
void Skip(AviPlayerState* p, const char* refusal, const char* path, int32_t* framesTotal) {
  *framesTotal = 0;
  fnCloseMovieStreams(p);
  char line[kMoviePathBytes + 64];
  std::snprintf(line, sizeof line, "%s %s: skipped", refusal, path);
  gDebugOutput.Log(line, kFromProgram);
  fnInitDirectSound();
}

// Whether some video stream decodes its first frame: a movie without one would only show black.
bool ShowsAPicture(const AviPlayerState& p) {
  for (int32_t i = 0; i < p.nStreams; ++i) {
    if (p.aDecoder[i] && plat::DecodeMovieFrame(p.aDecoder[i], p.aInfo[i].start)) return true;
  }
  return false;
}

}  // namespace

void fnPrepareMoviePlayback() { plat::PrepareMediaLibraries(); }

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
  const char* refusal = p.pFile == nullptr ? kAviLoadError : plat::MovieStreamCount(p.pFile) == 0 ? "Error!" : nullptr;
  if (refusal != nullptr) {
    Skip(&p, refusal, path, framesTotal);
    return;
  }
  fnGatherMovieStreams(&p, false, framesTotal);
  // One whose pictures cannot be decoded (no FFmpeg, no codec for them, a first frame that does
  // not decode) is skipped the same way, where it would wait for a key on a black screen; when
  // FFmpeg is missing the player is told so, once.
  if (!ShowsAPicture(p)) {
    Skip(&p, kAviLoadError, path, framesTotal);
    fnTellIfMediaOff();
    return;
  }
  fnStartMovieSound(p, g_hWnd);
  // Esc ends only the stream it is pressed in; the next stream plays on.
  const MoviePass pass{[] { fnFrameTick(); }, EscAsked};
  for (int32_t i = 0; i < p.nStreams; ++i) fnPlayMovieStream(p, i, lpDDSPrimary, x, y, w, h, framesShown, skip, pass);

  if (*framesShown == 0) fnWaitKey();
  fnWaveOutStop();
  fnCloseMovieStreams(&p);
  fnInitDirectSound();
}
