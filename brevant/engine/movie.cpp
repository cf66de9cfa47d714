#include "brevant/engine/movie.h"

#include <algorithm>

#include "brevant/engine/engine_state.h"
#include "brevant/engine/input_queue.h"
#include "brevant/engine/lifecycle.h"
#include "brevant/engine/sound.h"
#include "engine/common/shell_common.h"
#include "engine/common/wave_out.h"
#include "platform/clock.h"
#include "platform/movie.h"
#include "platform/window.h"

namespace {

constexpr int32_t kMaxAviStreams = 25;
// The sound starts this long before the first picture.
constexpr uint32_t kAviAudioLeadMs = 750;
// fnReadKey's code for Esc.
constexpr int32_t kAviSkipKey = 27;

// The movie being played (one at a time).
struct SlgMovie {
  plat::Movie* pFile = nullptr;
  int32_t nStreams = 0;
  plat::MovieStreamInfo aInfo[kMaxAviStreams];
  plat::MovieFrameDecoder* aDecoder[kMaxAviStreams] = {};
  int32_t nAudioStream = -1;
  int64_t nStartTime = 0;  // ms: the earliest stream start
  int64_t nEndTime = 0;    // ms: the latest stream end
  int64_t nLength = 0;     // ms, at least 1
};
SlgMovie gSlgMovie;

// Takes the streams (at most 25), the movie's times and the video streams' frame count. False when
// a video stream has no frame decoder: the movie then shows nothing.
bool GatherStreams(int32_t* framesTotal) {
  SlgMovie& m = gSlgMovie;
  m.nStreams = std::min(plat::MovieStreamCount(m.pFile), kMaxAviStreams);
  m.nAudioStream = -1;
  for (int32_t i = 0; i < m.nStreams; ++i) {
    plat::MovieStreamInfo& info = m.aInfo[i];
    plat::GetMovieStreamInfo(m.pFile, i, &info);
    const int64_t start = plat::MovieSampleToTime(info, info.start);
    const int64_t end = plat::MovieSampleToTime(info, int64_t{info.start} + info.length);
    m.nStartTime = i == 0 ? start : std::min(m.nStartTime, start);
    m.nEndTime = i == 0 ? end : std::max(m.nEndTime, end);
    m.aDecoder[i] = nullptr;
    if (info.kind == plat::MovieStreamKind::kVideo) {
      m.aDecoder[i] = plat::OpenFrameDecoder(m.pFile, i);
      if (!m.aDecoder[i]) return false;
      *framesTotal += static_cast<int32_t>(info.length);
    } else if (info.kind == plat::MovieStreamKind::kAudio && m.nAudioStream < 0) {
      m.nAudioStream = i;
    }
  }
  m.nLength = std::max<int64_t>(m.nEndTime - m.nStartTime, 1);
  return true;
}

void CloseMovie() {
  SlgMovie& m = gSlgMovie;
  for (int32_t i = 0; i < m.nStreams; ++i) {
    plat::CloseFrameDecoder(m.aDecoder[i]);
    m.aDecoder[i] = nullptr;
  }
  plat::CloseMovie(m.pFile);
  m.pFile = nullptr;
  m.nStreams = 0;
  m.nAudioStream = -1;
}

// With skipping allowed: Esc read, or a mouse button held, ends the movie once the keys are
// cleared and the buttons released.
bool SkipAsked(int32_t skip) {
  if (skip != 1) return false;
  if (fnReadKey() != kAviSkipKey && nMouseButtons == 0) return false;
  fnClearKeys();
  fnWaitButtonsReleased(&nMouseButtons, fnFrameTick);
  return true;
}

// Runs stream `i` for the movie's length, one pass a frame tick, drawing the picture due onto the
// primary surface. False when the player ended the movie.
bool PlayStream(int32_t i, int32_t x, int32_t y, int32_t w, int32_t h, int32_t* framesShown, int32_t skip) {
  const SlgMovie& m = gSlgMovie;
  const plat::MovieStreamInfo& info = m.aInfo[i];
  // The picture is taken ahead of the clock by the frame's width in pixels, read as milliseconds.
  const int64_t lead = int64_t{info.frameRight} - info.frameLeft;
  const uint32_t startTick = plat::MediaTime();
  while (static_cast<int64_t>(plat::MediaTime() - startTick) < m.nLength) {
    const uint32_t elapsed = plat::MediaTime() - startTick;
    fnFrameTick();
    // The played buffers of the sound are filled again, so that a long sound plays to its end.
    if (gWaveOut.bPlaying) fnWaveOutFill();
    if (SkipAsked(skip)) return false;
    if (info.kind != plat::MovieStreamKind::kVideo) return true;
    const int64_t sample = plat::MovieTimeToSample(info, elapsed + lead);
    if (sample >= info.start && plat::DecodeMovieFrame(m.aDecoder[i], sample) &&
        plat::DrawMovieFrame(m.aDecoder[i], lpDDSPrimary, x, y, w, h)) {
      ++*framesShown;
    }
    // Asleep until input, a timer tick or the movie's end.
    plat::WaitForMessageUntilMediaTime(startTick + static_cast<uint32_t>(m.nLength));
  }
  return true;
}

void PlayMovie(int32_t x, int32_t y, int32_t w, int32_t h, int32_t* framesShown, int32_t* framesTotal, int32_t skip) {
  SlgMovie& m = gSlgMovie;
  if (!GatherStreams(framesTotal)) return;
  if (m.nAudioStream >= 0) {
    const plat::MovieStreamInfo& audio = m.aInfo[m.nAudioStream];
    // The sample at time 0, or the stream's first when it starts later.
    const int64_t first = std::max<int64_t>(plat::MovieTimeToSample(audio, 0), audio.start);
    fnWaveOutStart(g_hMainWnd, m.pFile, m.nAudioStream, first, int64_t{audio.start} + audio.length);
    fnMarkTime();
    fnBusyWaitSinceMark(kAviAudioLeadMs);
  }
  for (int32_t i = 0; i < m.nStreams; ++i) {
    if (!PlayStream(i, x, y, w, h, framesShown, skip)) return;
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
  CloseMovie();
  return fnInitDirectSound();
}
