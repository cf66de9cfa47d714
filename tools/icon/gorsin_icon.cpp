// gorsin_icon OUTPUT.png: paints the program's icon, 128 x 128 RGBA, for the desktop entry: a
// golden sun behind a dark ridge under a dusk sky, on a rounded square with a dark rim, the
// corners transparent (their edge smoothed). The file is written whole or not at all.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/image/paint.h"
#include "tools/image/png_writer.h"
#include "tools/van/bmp_write.h"

namespace {

constexpr int kSize = 128;
constexpr double kCorner = 22;  // the rounded square's corner radius
constexpr double kRim = 4;      // its dark rim's width

// How far (x, y) lies inside the rounded square (negative outside), in pixels.
double InsideSquare(double x, double y) {
  const double half = kSize / 2.0, inner = half - kCorner;
  const double dx = std::max(std::fabs(x - half) - inner, 0.0), dy = std::max(std::fabs(y - half) - inner, 0.0);
  const double outside = std::sqrt(dx * dx + dy * dy);
  if (outside > 0) return kCorner - outside;
  return kCorner + std::min(inner - std::fabs(x - half), inner - std::fabs(y - half));
}

paint::Rgb Scene(double x, double y) {
  const paint::Rgb top{28, 36, 92}, glow{236, 142, 62}, sun{255, 214, 96}, ridgeLight{58, 44, 52},
      ridgeDark{22, 18, 30};
  const double ridge = 84 + 7 * std::sin(x * 0.07) + 4 * std::sin(x * 0.19 + 1);
  if (y > ridge) return paint::Mix(ridgeLight, ridgeDark, std::min(1.0, (y - ridge) / (kSize - ridge)));
  paint::Rgb c = paint::Mix(top, glow, std::min(1.0, y / ridge));
  const double d = std::hypot(x - 64, y - 74);
  if (d < 26) return paint::Mix(sun, paint::Rgb{255, 244, 190}, std::max(0.0, 1 - d / 26) * 0.6);
  if (d < 44) c = paint::Mix(c, sun, 0.45 * (44 - d) / 18);  // the glow round the sun
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gorsin_icon OUTPUT.png\n");
    return 2;
  }
  std::vector<uint8_t> rgba(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double px = x + 0.5, py = y + 0.5, inside = InsideSquare(px, py);
      paint::Rgb c = Scene(px, py);
      if (inside < kRim) c = paint::Mix(paint::Rgb{14, 12, 24}, c, std::max(0.0, inside - kRim + 1));
      uint8_t* p = &rgba[(y * kSize + x) * 4];
      p[0] = static_cast<uint8_t>(c.r);
      p[1] = static_cast<uint8_t>(c.g);
      p[2] = static_cast<uint8_t>(c.b);
      p[3] = static_cast<uint8_t>(std::lround(255 * std::clamp(inside + 0.5, 0.0, 1.0)));
    }
  }
  if (!vanfix::WriteFileBytes(argv[1], image_writers::WritePng(kSize, kSize, rgba))) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
