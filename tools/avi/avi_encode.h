// Coded video and sound for the AVI test writer, made with FFmpeg's own encoders of the codecs
// that movies of the period used (Cinepak, Microsoft Video 1, ADPCM), so that readers are tested
// on real coded streams.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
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
// 24 bits) or "msvideo1" ("CRAM", 16 bits), given the encoder's own `options` (name, value) if any.
// False, with `error` set, when it cannot.
bool EncodeVideo(const std::string& encoder, const std::vector<RgbImage>& frames, uint32_t fps, VideoSpec* out,
                 std::string* error, const std::vector<std::pair<std::string, std::string>>& options = {});

// Options of the Cinepak encoder that make it about twice as quick on pictures of the screen's size
// for much the same look: one strip a frame, no extra passes over the codebooks.
inline const std::vector<std::pair<std::string, std::string>> kQuickCinepak = {
    {"max_strips", "1"}, {"min_strips", "1"}, {"max_extra_cb_iterations", "0"}};

// Encodes 16-bit mono samples at `rate` with "adpcm_ima_wav" or "adpcm_ms" into an audio stream.
bool EncodeAudio(const std::string& encoder, const std::vector<int16_t>& samples, uint32_t rate, AudioSpec* out,
                 std::string* error);

}  // namespace avi_writer
