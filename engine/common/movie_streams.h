// The movie being played, as the program's and the battle library's movie players both keep it:
// its streams (at most 25) with their frame decoders, the first audio stream, and the movie's
// times. Gathering the streams, starting the sound ahead of the picture, running one stream for
// the movie's length and closing it all are the same in both; what differs is passed in: the
// frame tick each pass runs, how the player asks to end the movie, and whether a video stream
// without a decoder ends the movie.
//
// Built into both deliverables; each keeps its own player state.
#pragma once

#include <cstdint>

#include "platform/display.h"
#include "platform/movie.h"
#include "platform/window.h"

constexpr int32_t kMaxAviStreams = 25;
// The sound starts this long before the first picture.
constexpr uint32_t kAviAudioLeadMs = 750;
// Each pass shows the picture for a time ahead of the clock by the frame's width in pixels, read
// as milliseconds at this many a pixel.
constexpr int64_t kAviFrameLeadMsPerPixel = 1;
// fnReadKey's code for Esc.
constexpr int32_t kAviSkipKey = 27;

struct AviPlayerState {
  plat::Movie* pFile = nullptr;
  int32_t nStreams = 0;
  plat::MovieStreamInfo aInfo[kMaxAviStreams];
  plat::MovieFrameDecoder* aDecoder[kMaxAviStreams] = {};
  int32_t nAudioStream = -1;
  int64_t nStartTime = 0;  // ms: the earliest stream start
  int64_t nEndTime = 0;    // ms: the latest stream end
  int64_t nLength = 0;     // ms, at least 1
};

// Takes the streams of the open movie `p->pFile` (at most 25): their times, a frame decoder for
// each video stream, whose length in frames is added to `*framesTotal`, and the first audio
// stream. The movie's length is the latest end less the earliest start, at least 1 ms. A video
// stream that gets no decoder keeps none and shows nothing; with `decoderNeeded` it ends the
// gathering there instead and the result is false (the movie then shows nothing).
bool fnGatherMovieStreams(AviPlayerState* p, bool decoderNeeded, int32_t* framesTotal);

// With an audio stream: starts it through the wave-out device (notifying `window`) from the
// sample at time 0, or its first when it starts later, to its end, then waits kAviAudioLeadMs
// since a new frame mark.
void fnStartMovieSound(const AviPlayerState& p, plat::WindowId window);

// What one pass of a stream's loop runs besides drawing.
struct MoviePass {
  void (*frameTick)();  // the deliverable's frame tick, run first in every pass
  bool (*skipAsked)();  // asked each pass when skipping is allowed: true ends the movie
};

// Runs stream `i` for the movie's length, one pass a frame tick: the frame tick, a refill of the
// sound's played buffers, with `skip` 1 the skip question, then (for a video stream) the picture
// due, taken ahead of the clock by the frame's width, drawn onto `primary` in (x, y, w, h) and
// counted in `*framesShown`. A stream that is not a video stream ends after its first pass. False
// when the player ended the movie.
bool fnPlayMovieStream(const AviPlayerState& p, int32_t i, plat::Surface* primary, int32_t x, int32_t y, int32_t w,
                       int32_t h, int32_t* framesShown, int32_t skip, const MoviePass& pass);

// Closes every frame decoder and the movie: no streams, no audio stream.
void fnCloseMovieStreams(AviPlayerState* p);
