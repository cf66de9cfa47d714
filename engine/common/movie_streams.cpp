/*
 * Plays an already opened movie from one AviPlayerState. Gathering comes first: it fills in the
 * streams, their decoders and the movie's length, which the sound start and the play loop then
 * only read. The play loop follows the media clock rather than counting frames, so a slow pass
 * skips pictures instead of delaying the rest. Closing goes by nStreams and leaves a state that
 * another movie can be gathered into once pFile is set.
 */
#include "engine/common/movie_streams.h"

#include <algorithm>

#include "engine/common/shell_common.h"
#include "engine/common/wave_out.h"
#include "platform/clock.h"

bool fnGatherMovieStreams(AviPlayerState* p, bool decoderNeeded, int32_t* framesTotal) {
  // Streams past the 25th are ignored, because aInfo and aDecoder have fixed room.
  p->nStreams = std::min(plat::MovieStreamCount(p->pFile), kMaxAviStreams);
  p->nAudioStream = -1;
  for (int32_t i = 0; i < p->nStreams; ++i) {
    plat::MovieStreamInfo& info = p->aInfo[i];
    plat::GetMovieStreamInfo(p->pFile, i, &info);
    const int64_t start = plat::MovieSampleToTime(info, info.start);
    const int64_t end = plat::MovieSampleToTime(info, int64_t{info.start} + info.length);
    // Stream 0 sets both times afresh, since p may still hold an earlier movie's. Streams of
    // 0..4000 ms and 500..6000 ms give 0..6000.
    p->nStartTime = i == 0 ? start : std::min(p->nStartTime, start);
    p->nEndTime = i == 0 ? end : std::max(p->nEndTime, end);
    p->aDecoder[i] = nullptr;
    if (info.kind == plat::MovieStreamKind::kVideo) {
      p->aDecoder[i] = plat::OpenFrameDecoder(p->pFile, i);
      // On this early return nStreams already counts every stream, so fnCloseMovieStreams still
      // reaches the decoders opened so far.
      if (!p->aDecoder[i] && decoderNeeded) return false;
      *framesTotal += static_cast<int32_t>(info.length);
    } else if (info.kind == plat::MovieStreamKind::kAudio && p->nAudioStream < 0) {
      p->nAudioStream = i;
    }
  }
  p->nLength = std::max<int64_t>(p->nEndTime - p->nStartTime, 1);
  return true;
}

void fnStartMovieSound(const AviPlayerState& p, plat::WindowId window) {
  if (p.nAudioStream < 0) return;
  const plat::MovieStreamInfo& audio = p.aInfo[p.nAudioStream];
  // The sample at time 0, or the stream's first when it starts later.
  const int64_t first = std::max<int64_t>(plat::MovieTimeToSample(audio, 0), audio.start);
  fnWaveOutStart(window, p.pFile, p.nAudioStream, first, int64_t{audio.start} + audio.length);
  // Marked after the start call, so the wait does not include the time that call took.
  fnMarkTime();
  fnBusyWaitSinceMark(kAviAudioLeadMs);
}

bool fnPlayMovieStream(const AviPlayerState& p, int32_t i, plat::Surface* primary, int32_t x, int32_t y, int32_t w,
                       int32_t h, int32_t* framesShown, int32_t skip, const MoviePass& pass) {
  const plat::MovieStreamInfo& info = p.aInfo[i];
  // A frame 320 pixels wide is taken 320 ms ahead.
  const int64_t lead = (int64_t{info.frameRight} - info.frameLeft) * kAviFrameLeadMsPerPixel;
  const uint32_t startTick = plat::MediaTime();
  while (static_cast<int64_t>(plat::MediaTime() - startTick) < p.nLength) {
    // The unsigned difference stays right when the 32-bit clock wraps.
    const uint32_t elapsed = plat::MediaTime() - startTick;
    pass.frameTick();
    // The sound's played buffers are filled again, so that a long sound plays to its end.
    if (gWaveOut.bPlaying) fnWaveOutFill();
    if (skip == 1 && pass.skipAsked()) return false;
    if (info.kind != plat::MovieStreamKind::kVideo) return true;
    const int64_t sample = plat::MovieTimeToSample(info, elapsed + lead);
    // The tests run in order: nothing is decoded before the stream's start or without a decoder,
    // and only a picture really drawn is counted.
    if (sample >= info.start && p.aDecoder[i] && plat::DecodeMovieFrame(p.aDecoder[i], sample) &&
        plat::DrawMovieFrame(p.aDecoder[i], primary, x, y, w, h)) {
      ++*framesShown;
    }
    // Asleep until input, a timer tick or the movie's end.
    plat::WaitForMessageUntilMediaTime(startTick + static_cast<uint32_t>(p.nLength));
  }
  return true;
}

void fnCloseMovieStreams(AviPlayerState* p) {
  for (int32_t i = 0; i < p->nStreams; ++i) {
    // The decoders were opened from pFile, so they are closed before the movie.
    plat::CloseFrameDecoder(p->aDecoder[i]);
    p->aDecoder[i] = nullptr;
  }
  plat::CloseMovie(p->pFile);
  p->pFile = nullptr;
  p->nStreams = 0;
  p->nAudioStream = -1;
}
