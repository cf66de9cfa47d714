// Coded video and sound for the AVI test writer, made with FFmpeg's own encoders of the codecs
// that movies of the period used (Cinepak, Microsoft Video 1, ADPCM), so that readers are tested
// on real coded streams.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/avi/avi_writer.h"

namespace avi_writer {

// A picture, rows top-down.
struct RgbImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<Rgb> pixels;
};
RgbImage FlatImage(int32_t width, int32_t height, Rgb colour);

// Encodes `frames` at `fps` frames a second with the encoder "cinepak" (four characters "cvid",
// 24 bits) or "msvideo1" ("CRAM", 16 bits). False, with `error` set, when it cannot.
bool EncodeVideo(const std::string& encoder, const std::vector<RgbImage>& frames, uint32_t fps, VideoSpec* out,
                 std::string* error);

// Encodes 16-bit mono samples at `rate` with "adpcm_ima_wav" or "adpcm_ms" into an audio stream.
bool EncodeAudio(const std::string& encoder, const std::vector<int16_t>& samples, uint32_t rate, AudioSpec* out,
                 std::string* error);

}  // namespace avi_writer
