/*
 * Writes a PCX picture into memory: a 128-byte header, run-length coded lines and, for one plane,
 * a closing palette of 256 colours. WritePcx gathers plain lines and EncodePcxRuns packs them,
 * unless the options bring finished data. Fields are appended in file order, so the order of the
 * calls is the layout.
 */
#include "tools/image/pcx_writer.h"

namespace image_writers {

std::vector<uint8_t> EncodePcxRuns(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> out;
  size_t i = 0;
  while (i < bytes.size()) {
    // A count has six bits, so a run stops at 63.
    size_t n = 1;
    while (i + n < bytes.size() && n < 63 && bytes[i + n] == bytes[i]) ++n;
    // A byte of 0xC0 or more would read as a count, so even a single one gets a count first: C5
    // becomes C1 C5, while 05 stays 05.
    if (n > 1 || bytes[i] >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | n));
    out.push_back(bytes[i]);
    i += n;
  }
  return out;
}

WrittenFile WritePcx(const PcxPicture& picture, const PcxOptions& options) {
  WrittenFile out;
  const int32_t w = picture.width;
  const int32_t h = picture.height;
  out.PutU8("manufacturer", 10);
  out.PutU8("version", 5);
  out.PutU8("encoding", 1);
  out.PutU8("bits", 8);
  out.PutU16("xmin", static_cast<uint16_t>(options.xmin));
  out.PutU16("ymin", static_cast<uint16_t>(options.ymin));
  out.PutU16("xmax", static_cast<uint16_t>(options.xmin + w - 1));
  out.PutU16("ymax", static_cast<uint16_t>(options.ymin + h - 1));
  out.PutU16(72);
  out.PutU16(72);
  out.bytes.resize(65, 0);  // the 16-colour palette and a reserved byte
  out.PutU8("planes", static_cast<uint8_t>(picture.planes));
  out.PutU16("bytes_per_line", static_cast<uint16_t>(w));
  out.PutU16(1);
  out.bytes.resize(128, 0);

  std::vector<uint8_t> data;
  if (options.data) {
    data = *options.data;
  } else {
    // The lines one after another: a palette line, or the red, green and blue planes of a line.
    std::vector<std::vector<uint8_t>> lines;
    for (int32_t y = 0; y < h; ++y) {
      std::vector<uint8_t> line;
      if (picture.planes == 3) {
        for (int c = 0; c < 3; ++c) {
          for (int32_t x = 0; x < w; ++x) line.push_back(picture.rgb.at((static_cast<size_t>(y) * w + x) * 3 + c));
        }
      } else {
        for (int32_t x = 0; x < w; ++x) line.push_back(picture.indices.at(static_cast<size_t>(y) * w + x));
      }
      lines.push_back(line);
    }
    if (options.runsAcrossLines) {
      std::vector<uint8_t> all;
      for (auto& l : lines) all.insert(all.end(), l.begin(), l.end());
      data = EncodePcxRuns(all);
    } else {
      // Coded one by one, no run crosses from a line into the next.
      for (auto& l : lines) {
        auto e = EncodePcxRuns(l);
        data.insert(data.end(), e.begin(), e.end());
      }
    }
  }
  out.Add("data", out.bytes.size(), data.size());
  out.bytes.insert(out.bytes.end(), data.begin(), data.end());
  if (picture.planes == 1) {
    out.PutU8("palette_marker", 12);
    out.Add("palette", out.bytes.size(), 768);
    std::vector<uint8_t> pal = picture.palette;
    // A short palette is filled up with zeros, a longer one cut.
    pal.resize(768, 0);
    out.bytes.insert(out.bytes.end(), pal.begin(), pal.end());
  }
  return out;
}

}  // namespace image_writers
