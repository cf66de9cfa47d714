// The movie sound's wave-out state and its clean-up, which the program and the battle library
// each carry: the device, the audio stream it plays, and the buffers that carry the stream's
// samples to the device, each refilled once the device has played it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/movie.h"

constexpr int32_t kWaveOutBufferBytes = 16384;
constexpr int32_t kWaveOutMinBuffers = 2;
constexpr int32_t kWaveOutMaxBuffers = 2048;
constexpr int32_t kWaveOutMaxSampleSize = kWaveOutBufferBytes;

struct WaveOutBuffer {
  uint8_t* lpData = nullptr;  // kWaveOutBufferBytes bytes
  uint32_t dwBytes = 0;       // bytes the last fill put in
  int32_t bQueued = 0;        // 1 from the write until the device has played it
};

struct WaveOutState {
  plat::WaveOutDevice hWaveOut = 0;
  plat::Movie* pMovie = nullptr;  // the movie of the audio stream
  int32_t nStream = -1;
  int32_t nSampleSize = 0;  // 1..16384 bytes
  std::vector<WaveOutBuffer> aBuffers;
  int32_t nQueued = 0;      // buffers written and not yet played
  int32_t nNextBuffer = 0;  // the buffer the next fill uses; the queued ones are those before it
  int64_t nNextSample = 0;
  int64_t nLastSample = 0;  // the sample after the last one to play
  int32_t bPlaying = 0;
};
extern WaveOutState gWaveOut;

// Frees every buffer and closes the device; the state is empty again.
void fnWaveOutClose();
