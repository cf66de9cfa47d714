/*
 * Holds the single shared playback state and releases its buffers and device; the sample range and
 * bPlaying keep their values.
 */
#include "engine/common/wave_out_close.h"

WaveOutState gWaveOut;

void fnWaveOutClose() {
  for (WaveOutBuffer& b : gWaveOut.aBuffers) delete[] b.lpData;
  gWaveOut.aBuffers.clear();
  if (gWaveOut.hWaveOut) plat::CloseWaveOut(gWaveOut.hWaveOut);
  gWaveOut.hWaveOut = 0;
  gWaveOut.pMovie = nullptr;
  gWaveOut.nStream = -1;
  gWaveOut.nSampleSize = 0;
  gWaveOut.nQueued = 0;
  gWaveOut.nNextBuffer = 0;
}
