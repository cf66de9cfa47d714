// The movie sound: the first audio stream of a movie played through the wave-out device, its
// samples carried in buffers of 16384 bytes that are filled again as the device finishes them.
// Both the program and the battle library carry it.
#pragma once

#include <cstdint>

#include "engine/common/wave_out_close.h"
#include "platform/movie.h"
#include "platform/window.h"

// The most buffers one movie's sound holds at once. Finished buffers are filled again, so this
// bounds the memory, not the length of the sound.
constexpr int32_t kWaveOutQueueBuffers = 32;

// Opens the device for the stream, queues its samples firstSample..endSample-1 and starts playing.
// False when the range is empty or the device cannot be opened.
bool fnWaveOutStart(plat::WindowId hWnd, plat::Movie* movie, int32_t stream, int64_t firstSample, int64_t endSample);
// Opens the device for the stream with window notification to hWnd and allocates the buffers the
// stream needs (at least 2, at most kWaveOutQueueBuffers). False for a sample size outside
// 1..16384, a format that cannot be read, a device that cannot be opened, or fewer than 2 buffers.
bool fnWaveOutOpen(plat::WindowId hWnd, plat::Movie* movie, int32_t stream);
// Takes back the buffers the device has played, then fills free buffers with the next samples and
// writes them. False on a short read or a failed write.
bool fnWaveOutFill();
// Resets the device (dropping what it still holds), clears the playing flag and closes it.
void fnWaveOutStop();
