/*
 * Plays a range of a movie's audio stream by passing its samples through a ring of buffers kept in
 * gWaveOut. fnWaveOutStart opens the device, sets the sample range, fills the ring and lets the
 * device run. Each further fnWaveOutFill call first reclaims finished buffers and then queues the
 * samples that follow, so a range larger than the ring needs repeated calls. Stopping resets the
 * device and releases everything.
 */
#include "engine/common/wave_out.h"

#include <algorithm>
#include <new>

namespace {

// The oldest queued buffers that the device reports played become free.
void TakeBackPlayedBuffers() {
  // A negative count leaves the queue as it was, so no buffer is freed for refilling on a failed
  // query.
  const int32_t pending = plat::WaveOutPendingBlocks(gWaveOut.hWaveOut);
  if (pending < 0) return;
  const int32_t count = static_cast<int32_t>(gWaveOut.aBuffers.size());
  while (gWaveOut.nQueued > pending) {
    // Adding count keeps the dividend from going negative when the queue wraps. With 4 buffers,
    // nNextBuffer 1 and nQueued 3, the oldest is (1 - 3 + 4) % 4 = 2, and buffers 2, 3 and 0 are
    // the queued ones.
    int32_t oldest = (gWaveOut.nNextBuffer - gWaveOut.nQueued + count) % count;
    gWaveOut.aBuffers[static_cast<size_t>(oldest)].bQueued = 0;
    --gWaveOut.nQueued;
  }
}

}  // namespace

bool fnWaveOutOpen(plat::WindowId hWnd, plat::Movie* movie, int32_t stream) {
  if (gWaveOut.hWaveOut) fnWaveOutClose();
  plat::MovieStreamInfo info;
  if (!plat::GetMovieStreamInfo(movie, stream, &info)) return false;
  if (info.sampleSize < 1 || info.sampleSize > static_cast<uint32_t>(kWaveOutMaxSampleSize)) return false;
  plat::PcmFormat format;
  // The two sizes must agree because the fill turns sample counts into device bytes with
  // nSampleSize.
  if (!plat::GetMovieAudioFormat(movie, stream, &format) || format.BlockAlign() != info.sampleSize) return false;
  gWaveOut.hWaveOut = plat::OpenWaveOut(format, hWnd);
  // The device may be held by a sound still playing: there is no such other player here, so the
  // second try is the same as the first.
  if (!gWaveOut.hWaveOut) gWaveOut.hWaveOut = plat::OpenWaveOut(format, hWnd);
  if (!gWaveOut.hWaveOut) return false;
  gWaveOut.pMovie = movie;
  gWaveOut.nStream = stream;
  gWaveOut.nSampleSize = static_cast<int32_t>(info.sampleSize);
  // Only the buffers the whole sound would fill, and no more than the queue holds.
  const int64_t bytes = int64_t{info.length} * info.sampleSize;
  // Rounds up to whole buffers: 40000 bytes give 56383 / 16384 = 3. The clamp then raises a short
  // sound to 2 and cuts a long one to 32.
  const int64_t needed = (bytes + kWaveOutBufferBytes - 1) / kWaveOutBufferBytes;
  const int32_t wanted = static_cast<int32_t>(std::clamp<int64_t>(needed, kWaveOutMinBuffers, kWaveOutQueueBuffers));
  while (static_cast<int32_t>(gWaveOut.aBuffers.size()) < wanted) {
    uint8_t* data = new (std::nothrow) uint8_t[kWaveOutBufferBytes];
    if (!data) break;
    gWaveOut.aBuffers.push_back(WaveOutBuffer{data, 0, 0});
  }
  // Running out of memory above is tolerated as long as the minimum was reached; the ring is then
  // just smaller.
  if (static_cast<int32_t>(gWaveOut.aBuffers.size()) < kWaveOutMinBuffers) {
    fnWaveOutClose();
    return false;
  }
  gWaveOut.nQueued = 0;
  gWaveOut.nNextBuffer = 0;
  return true;
}

bool fnWaveOutFill() {
  if (!gWaveOut.hWaveOut || gWaveOut.aBuffers.empty()) return false;
  TakeBackPlayedBuffers();
  const int32_t count = static_cast<int32_t>(gWaveOut.aBuffers.size());
  // Whole samples only, so none is split between buffers: a sample size of 6 gives 2730 samples,
  // or 16380 bytes.
  const int64_t perBuffer = kWaveOutBufferBytes / gWaveOut.nSampleSize;
  while (gWaveOut.nQueued < count && gWaveOut.nNextSample < gWaveOut.nLastSample) {
    WaveOutBuffer& b = gWaveOut.aBuffers[static_cast<size_t>(gWaveOut.nNextBuffer)];
    const int64_t n = std::min(gWaveOut.nLastSample - gWaveOut.nNextSample, perBuffer);
    // A failure here or in the write returns before the ring and nNextSample move, so the next
    // call tries the same samples in the same buffer.
    if (plat::ReadMovieAudio(gWaveOut.pMovie, gWaveOut.nStream, gWaveOut.nNextSample, n, b.lpData,
                             kWaveOutBufferBytes) != n) {
      return false;
    }
    b.dwBytes = static_cast<uint32_t>(n * gWaveOut.nSampleSize);
    if (!plat::WaveOutWrite(gWaveOut.hWaveOut, b.lpData, b.dwBytes, gWaveOut.nNextBuffer)) return false;
    b.bQueued = 1;
    ++gWaveOut.nQueued;
    gWaveOut.nNextBuffer = (gWaveOut.nNextBuffer + 1) % count;
    gWaveOut.nNextSample += n;
  }
  return true;
}

bool fnWaveOutStart(plat::WindowId hWnd, plat::Movie* movie, int32_t stream, int64_t firstSample, int64_t endSample) {
  if (endSample <= firstSample) return false;
  if (!fnWaveOutOpen(hWnd, movie, stream)) return false;
  // The device is held while the first buffers are queued, so sound begins with the ring already
  // filled.
  plat::WaveOutPause(gWaveOut.hWaveOut);
  gWaveOut.nNextSample = firstSample;
  gWaveOut.nLastSample = endSample;
  fnWaveOutFill();
  plat::WaveOutRestart(gWaveOut.hWaveOut);
  gWaveOut.bPlaying = 1;
  return true;
}

void fnWaveOutStop() {
  // The device has to drop its queued buffers before fnWaveOutClose deletes their memory.
  if (gWaveOut.hWaveOut) plat::WaveOutReset(gWaveOut.hWaveOut);
  gWaveOut.bPlaying = 0;
  fnWaveOutClose();
}
