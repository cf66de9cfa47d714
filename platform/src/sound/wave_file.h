// Finding the format and the samples of a PCM WAV file (the CD player's track files).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/sound.h"

namespace plat::sound {

struct WaveLayout {
  PcmFormat format;
  uint64_t dataOffset = 0;  // where the samples start in the file
  uint32_t dataBytes = 0;   // whole frames, cut to the bytes really in the file
};

// False when the file is missing, is not a RIFF "WAVE" file, has no "fmt " or "data" chunk, or
// its format is not one the layer plays.
bool ReadWaveLayout(std::string_view name, WaveLayout* layout);
// Reads `count` bytes from `offset` of the file into `bytes`.
bool ReadFileRange(std::string_view name, uint64_t offset, uint32_t count, uint8_t* bytes);

}  // namespace plat::sound
