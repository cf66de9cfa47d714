// vanplay FILE.van PREFIX [--double] [--555] [--mmx]: plays a VAN file and writes every frame as
// PREFIX0000.bmp, PREFIX0001.bmp, ... (24-bit). --double writes the frames at twice the size,
// --555 decodes to RGB555 (with the vector conversion when --mmx is given too).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bmp_write.h"
#include "tresmol/tresmol.h"

namespace {

// Expands a 5- or 6-bit channel to 8 bits by repeating its top bits.
uint8_t Expand(unsigned value, int bits) {
  return static_cast<uint8_t>(bits == 5 ? (value << 3 | value >> 2) : (value << 2 | value >> 4));
}

int Usage() {
  std::fprintf(stderr, "usage: vanplay FILE.van PREFIX [--double] [--555] [--mmx]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  bool twice = false;
  bool rgb555 = false;
  bool mmx = false;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--double") == 0) {
      twice = true;
    } else if (std::strcmp(argv[i], "--555") == 0) {
      rgb555 = true;
    } else if (std::strcmp(argv[i], "--mmx") == 0) {
      mmx = true;
    } else {
      return Usage();
    }
  }
  // The frame size is in the header: width u16 at offset 8, height u16 at offset 10.
  FILE* f = std::fopen(argv[1], "rb");
  uint8_t header[16];
  const bool haveHeader = f != nullptr && std::fread(header, 1, sizeof header, f) == sizeof header;
  if (f != nullptr) std::fclose(f);
  CTresmol player;
  if (!haveHeader || !player.OpenFile(argv[1])) {
    std::fprintf(stderr, "vanplay: %s is not a VAN file this player accepts\n", argv[1]);
    return 1;
  }
  const int width = header[8] | header[9] << 8;
  const int height = header[10] | header[11] << 8;
  player.SetProcessor(rgb555 ? 1 : 0, mmx ? 1 : 0);

  const int outW = twice ? 2 * width : width;
  const int outH = twice ? 2 * height : height;
  std::vector<unsigned short> frame(size_t(outW) * size_t(outH));
  std::vector<uint8_t> rgb(3 * frame.size());
  int frames = 0;
  while (player.GetNextFrame(0)) {
    if (twice) {
      player.EnlargeImage(frame.data(), outW, 0);
    } else {
      player.PutImage(0, 0, frame.data(), outW, 0);
    }
    for (size_t i = 0; i < frame.size(); ++i) {
      const unsigned p = frame[i];
      const unsigned green = rgb555 ? (p >> 5) & 0x1F : (p >> 5) & 0x3F;
      rgb[3 * i] = Expand(rgb555 ? (p >> 10) & 0x1F : p >> 11, 5);
      rgb[3 * i + 1] = Expand(green, rgb555 ? 5 : 6);
      rgb[3 * i + 2] = Expand(p & 0x1F, 5);
    }
    char number[16];
    std::snprintf(number, sizeof number, "%04d.bmp", frames);
    const std::string path = std::string(argv[2]) + number;
    if (!vanfix::WriteBmp(path, outW, outH, rgb.data())) {
      std::fprintf(stderr, "vanplay: cannot write %s\n", path.c_str());
      return 1;
    }
    ++frames;
  }
  std::printf("vanplay: %d frames of %d x %d written\n", frames, outW, outH);
  return 0;
}
