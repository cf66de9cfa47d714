// Test writer for PCX pictures: 8-bit pictures with a 256-colour palette, and 24-bit pictures of
// three planes a line, run-length encoded. Every field it writes is named in the result, for
// tests that damage it: "manufacturer", "version", "encoding", "bits", "xmin", "ymin", "xmax",
// "ymax", "planes", "bytes_per_line", "data", and for 8-bit pictures "palette_marker", "palette".
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/image/written_file.h"

namespace image_writers {

struct PcxPicture {
  int32_t width = 0;
  int32_t height = 0;
  int planes = 1;                // 1: indices and palette; 3: rgb
  std::vector<uint8_t> indices;  // width x height palette indices
  std::vector<uint8_t> palette;  // 256 x (r, g, b), 0..255
  std::vector<uint8_t> rgb;      // width x height x (r, g, b)
};

struct PcxOptions {
  int16_t xmin = 0;
  int16_t ymin = 0;
  // Runs go on across line ends (the 8-bit reader reads the picture as one run of pixels).
  bool runsAcrossLines = false;
  // The run-length data as given, instead of the encoded picture.
  std::optional<std::vector<uint8_t>> data;
};

// Run-length encodes bytes: runs of 2 to 63 equal bytes, and bytes of 0xC0 and above as runs of 1.
std::vector<uint8_t> EncodePcxRuns(const std::vector<uint8_t>& bytes);

WrittenFile WritePcx(const PcxPicture& picture, const PcxOptions& options = {});

}  // namespace image_writers
