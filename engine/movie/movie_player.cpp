#include "engine/movie/movie_player.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/common/wave_out.h"
#include "engine/input/keyboard.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/sound/sound_channels.h"
#include "engine/startup/debug_output.h"
#include "platform/clock.h"
#include "platform/window.h"

AviPlayerState gAviPlayer;

namespace {

bool MovieExists(const char* path) {
  std::string resolved;
  return plat::ResolveMovieFile(path, &resolved);
}

// Opens the streams (at most 25) and gives each video stream its decoder; gathers the times.
void OpenStreams(int32_t* framesTotal) {
  AviPlayerState& p = gAviPlayer;
  p.nStreams = std::min(plat::MovieStreamCount(p.pFile), kMaxAviStreams);
  p.nAudioStream = -1;
  bool first = true;
  for (int32_t i = 0; i < p.nStreams; ++i) {
    plat::MovieStreamInfo& info = p.aInfo[i];
    plat::GetMovieStreamInfo(p.pFile, i, &info);
    const int64_t start = plat::MovieSampleToTime(info, info.start);
    const int64_t end = plat::MovieSampleToTime(info, int64_t{info.start} + info.length);
    p.nStartTime = first ? start : std::min(p.nStartTime, start);
    p.nEndTime = first ? end : std::max(p.nEndTime, end);
    first = false;
    p.aDecoder[i] = nullptr;
    if (info.kind == plat::MovieStreamKind::kVideo) {
      p.aDecoder[i] = plat::OpenFrameDecoder(p.pFile, i);
      *framesTotal += static_cast<int32_t>(info.length);
    } else if (info.kind == plat::MovieStreamKind::kAudio && p.nAudioStream < 0) {
      p.nAudioStream = i;
    }
  }
}

void CloseStreams() {
  AviPlayerState& p = gAviPlayer;
  for (int32_t i = 0; i < p.nStreams; ++i) {
    plat::CloseFrameDecoder(p.aDecoder[i]);
    p.aDecoder[i] = nullptr;
  }
  plat::CloseMovie(p.pFile);
  p.pFile = nullptr;
  p.nStreams = 0;
  p.nAudioStream = -1;
}

// Runs stream `i` for the movie's length: one pass a frame tick, drawing the picture due.
void PlayStream(int32_t i, int32_t x, int32_t y, int32_t w, int32_t h, int32_t* framesShown, int32_t skip) {
  const AviPlayerState& p = gAviPlayer;
  const plat::MovieStreamInfo& info = p.aInfo[i];
  const int64_t lead = int64_t{info.frameRight - info.frameLeft} * kAviFrameLeadMsPerPixel;
  const uint32_t startTick = plat::MediaTime();
  while (static_cast<int64_t>(plat::MediaTime() - startTick) < p.nLength) {
    const uint32_t elapsed = plat::MediaTime() - startTick;
    fnFrameTick();
    // The sound's played buffers are filled again, so that a long sound plays to its end.
    if (gWaveOut.bPlaying) fnWaveOutFill();
    if (skip == 1 && fnReadKey() == kAviSkipKey) {
      fnClearKeys();
      return;
    }
    if (info.kind != plat::MovieStreamKind::kVideo) return;
    const int64_t sample = plat::MovieTimeToSample(info, elapsed + lead);
    if (sample >= info.start && p.aDecoder[i] && plat::DecodeMovieFrame(p.aDecoder[i], sample) &&
        plat::DrawMovieFrame(p.aDecoder[i], lpDDSPrimary, x, y, w, h)) {
      ++*framesShown;
    }
    // Asleep until input, a timer tick or the movie's end.
    plat::WaitForMessageUntilMediaTime(startTick + static_cast<uint32_t>(p.nLength));
  }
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
    CloseStreams();
    LogSkipped(refusal, path);
    fnInitDirectSound();
    return;
  }
  OpenStreams(framesTotal);
  p.nLength = p.nEndTime - p.nStartTime;
  if (p.nLength == 0) p.nLength = 1;

  if (p.nAudioStream >= 0) {
    const plat::MovieStreamInfo& audio = p.aInfo[p.nAudioStream];
    // The sample at time 0, or the stream's first when it starts later.
    const int64_t first = std::max<int64_t>(plat::MovieTimeToSample(audio, 0), audio.start);
    fnWaveOutStart(g_hWnd, p.pFile, p.nAudioStream, first, int64_t{audio.start} + audio.length);
    fnMarkTime();
    fnBusyWaitSinceMark(kAviAudioLeadMs);
  }

  for (int32_t i = 0; i < p.nStreams; ++i) PlayStream(i, x, y, w, h, framesShown, skip);

  if (*framesShown == 0) fnWaitKey();
  fnWaveOutStop();
  CloseStreams();
  fnInitDirectSound();
}
