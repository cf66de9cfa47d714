#include "tools/maps/demo_map_pictures.h"

#include <algorithm>
#include <cmath>

#include "tools/image/agf_writer.h"
#include "tools/image/paint.h"
#include "tools/maps/map_objects.h"

namespace map_writers {

namespace {

using image_writers::AgfFrame;
using image_writers::MakeFrame;
using paint::Rgb;
using paint::Rgb565;
using paint::Shade565;

constexpr int kQuayFace = 12;  // the height of the quay wall's face above the water
constexpr uint16_t kHarbourWater = 0x2B33;
constexpr uint16_t kPost = 0x6225;

// The harbour's water: a basin on the left (the boat's), one on the right (the second pier's),
// and the open water along the foot; the rest is the paved quay where people walk.
bool IsWater(int x, int y) { return (x < 420 && y >= 470) || (x >= 960 && y >= 300) || y >= 690; }

// The plank landing stage in the left basin, beside the boat.
bool OnLandingStage(int x, int y) { return x >= 130 && x < 185 && y >= 470 && y < 640; }

uint16_t WaterPixel(int x, int y, const std::vector<ObjectSpec>& objects) {
  for (int k = 1; k <= kQuayFace; ++k) {  // the quay wall's face just below its edge
    if (!IsWater(x, y - k)) return Shade565(paint::Stone(x, y * 2, 0x7BCD, 39), 0.45 + 0.02 * k);
  }
  double f = 1.05 - 0.25 * std::min(1.0, std::max(0, y - 300) / 400.0);
  for (int k = 1; k <= 14; ++k) {  // the shadow of the wall on the water
    if (!IsWater(x, y - kQuayFace - k) || !IsWater(x - k, y)) {
      f *= 0.8;
      break;
    }
  }
  if (OnLandingStage(x - 8, y - 6)) f *= 0.7;
  for (const ObjectSpec& o : objects) {  // the objects' shadows
    const int sx = x - 6, sy = y - 6;
    if (sx >= o.x && sx < o.x + o.width && sy >= o.y && sy < o.y + o.height &&
        (o.kind != ObjectKind::kBoat ||
         paint::InEllipse(sx, sy, o.x + o.width / 2.0, o.y + o.height / 2.0, o.width / 2.0, o.height / 2.0))) {
      f *= 0.7;
      break;
    }
  }
  return Shade565(paint::Waves(x, y, kHarbourWater, 41), f);
}

uint16_t HarbourPixel(int x, int y, const std::vector<ObjectSpec>& objects) {
  if (OnLandingStage(x, y)) {
    for (int py = 500; py < 640; py += 50) {
      for (int px : {132, 182}) {
        if (paint::InEllipse(x, y, px, py, 4, 4)) return Shade565(kPost, x < px ? 1.1 : 0.7);
      }
    }
    return Shade565(paint::Wood(x, y, 0x9BE9, 51), x < 133 || x >= 182 ? 0.75 : 1.0);
  }
  if (IsWater(x, y)) return WaterPixel(x, y, objects);
  const double edge = 6 * (paint::Noise(x, 0, 30, 3) - 0.5);
  if (y < 60 + edge) {  // grass above the quay, and the road to the town
    if (x >= 560 + edge && x < 640 - edge) return paint::Earth(x, y, 0xA40A, 23);
    return paint::Grass(x, y, 0x5466, 11);
  }
  for (int d = 1; d <= 6; ++d) {  // the kerb along the water
    if (IsWater(x, y + d) || IsWater(x + d, y) || IsWater(x - d, y)) {
      return Shade565(paint::Stone(x / 2, y, 0x9CB0, 38), d > 4 ? 0.85 : 1.25);
    }
  }
  for (const auto& bollard : {std::pair{250, 455}, std::pair{60, 455}, std::pair{1000, 285}, std::pair{1150, 285},
                              std::pair{500, 675}, std::pair{800, 675}}) {
    if (paint::InEllipse(x, y, bollard.first, bollard.second, 6, 5)) {
      return Shade565(0x4208, x < bollard.first && y < bollard.second ? 1.6 : 1.0);
    }
  }
  const double f = y < 66 + edge ? 0.7 : 1.0;                                   // the shade of the grass's edge
  if (x >= 560 && x < 640) return Shade565(paint::Stone(x, y, 0x7BAC, 36), f);  // the lane from the road
  return Shade565(paint::Stone(x / 2, y / 2, 0x8C2E, 37), f);
}

// The harbour's houses along the top of the quay, either side of the lane.
std::vector<ObjectSpec> HarbourHouses() {
  const uint16_t roofs[3] = {0xAA46, 0x630F, 0x92A6};
  std::vector<ObjectSpec> houses;
  for (int i = 0; i < 6; ++i) {
    const int x = i < 3 ? 20 + 180 * i : 680 + 180 * (i - 3);
    houses.push_back(ObjectSpec{0, x, 62, 150, 100, roofs[i % 3], 0xDE75, ObjectKind::kHouse});
  }
  return houses;
}

// A frame of w x h from a colour function that gives -1 where transparent, with an alpha for the
// drawn pixels and a dark outline round them.
template <typename Pixel>
AgfFrame Figure(uint16_t w, uint16_t h, int alpha, uint16_t outline, const Pixel& pixel) {
  const auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && pixel(x, y) >= 0; };
  return MakeFrame(
      w, h, [&](int x, int y) { return paint::OnOutline(inside, x, y) ? outline : std::max(0, pixel(x, y)); },
      [&](int x, int y) { return inside(x, y) ? alpha : 0; });
}

std::vector<uint8_t> Agf(const std::vector<AgfFrame>& frames) { return image_writers::WriteAgf(frames).bytes; }

// The icons of the toolbar, in a 35 x 35 button: a cog, a note, a folded map, two cards.
bool Icon(int i, int x, int y) {
  const double dx = x - 17, dy = y - 17, r = std::sqrt(dx * dx + dy * dy);
  switch (i) {
    case 0: {
      // The cosine of eight times the angle, from (dx + i dy) to the eighth power: eight teeth.
      double re = dx, im = dy;
      for (int k = 0; k < 3; ++k) {
        const double next = re * re - im * im;
        im = 2 * re * im;
        re = next;
      }
      const double r8 = (dx * dx + dy * dy) * (dx * dx + dy * dy) * (dx * dx + dy * dy) * (dx * dx + dy * dy);
      const double outer = r8 > 0 && re / r8 > 0.2 ? 10 : 7.5;
      return r <= outer && r >= 3.5;
    }
    case 1:
      return paint::InEllipse(x, y, 13, 23, 4, 3) || (x >= 16 && x <= 17 && y >= 9 && y <= 23) ||
             (x >= 16 && x <= 23 && y >= 9 && y <= 11 + (x - 16) / 3);
    case 2: {
      if (x < 8 || x > 26 || y < 10 || y > 25) return false;
      const int fold = (x - 8) / 6;
      return (y - 10) >= (fold % 2 == 0 ? 0 : 1) && (x - 8) % 6 != 0;
    }
    default: return (x >= 9 && x <= 19 && y >= 10 && y <= 25) || (x >= 15 && x <= 25 && y >= 8 && y <= 23);
  }
}

}  // namespace

image_writers::PcxPicture HarbourBackground(int32_t w, int32_t h, const std::vector<ObjectSpec>& objects) {
  image_writers::PcxPicture p;
  p.width = w;
  p.height = h;
  p.planes = 3;
  p.rgb.reserve(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  std::vector<uint16_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) pixels[static_cast<size_t>(y * w + x)] = HarbourPixel(x, y, objects);
  }
  for (const ObjectSpec& house : HarbourHouses()) {
    const std::vector<uint16_t> picture = ObjectPicture(house);
    for (int32_t y = 0; y < house.height; ++y) {
      for (int32_t x = 0; x < house.width; ++x) {
        const uint16_t c = picture[static_cast<size_t>(y * house.width + x)];
        if (c != 0 && house.x + x < w && house.y + y < h)
          pixels[static_cast<size_t>((house.y + y) * w + house.x + x)] = c;
      }
    }
  }
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const Rgb c = paint::FromRgb565(pixels[static_cast<size_t>(y * w + x)]);
      p.rgb.push_back(static_cast<uint8_t>(c.r));
      p.rgb.push_back(static_cast<uint8_t>(c.g));
      p.rgb.push_back(static_cast<uint8_t>(c.b));
    }
  }
  return p;
}

std::vector<uint8_t> MarkerAnimation() {
  std::vector<AgfFrame> frames;
  for (int f = 0; f < 8; ++f) {
    const int top = (f < 4 ? f : 7 - f);  // down and up again
    frames.push_back(Figure(12, 16, 31, Rgb565(70, 40, 0), [&](int x, int y) -> int {
      const int v = y - top;
      const double cx = 5.5;
      if (v < 0 || v > 12) return -1;
      const bool stem = v < 6 && std::abs(x - cx) <= 2;
      const bool head = v >= 6 && std::abs(x - cx) <= 5.5 - (v - 6);
      if (!stem && !head) return -1;
      const double light = 1.25 - 0.45 * x / 11.0 - 0.15 * v / 12.0;
      return Shade565(Rgb565(240, 190, 40), light);
    }));
  }
  return Agf(frames);
}

std::vector<uint8_t> FountainAnimation() {
  std::vector<AgfFrame> frames;
  const uint16_t water = Rgb565(110, 170, 230), foam = Rgb565(235, 245, 255);
  // The jet rises over the well's water, which lies a little right of the picture's middle.
  const double cx = 15.5, pool = 15.5;
  for (int f = 0; f < 4; ++f) {
    std::vector<int> colour(24 * 24, -1);
    std::vector<int> alpha(24 * 24, 0);
    const auto put = [&](int x, int y, uint16_t c, int a) {
      if (x < 0 || y < 0 || x >= 24 || y >= 24) return;
      colour[static_cast<size_t>(y * 24 + x)] = c;
      alpha[static_cast<size_t>(y * 24 + x)] = std::max(alpha[static_cast<size_t>(y * 24 + x)], a);
    };
    // The rings spreading on the pool.
    const double ring = 2 + f * 1.2;
    for (int y = 10; y < 24; ++y) {
      for (int x = 0; x < 24; ++x) {
        const double dx = (x + 0.5 - cx) / ring, dy = (y + 0.5 - pool) / (ring * 0.4);
        if (std::abs(std::sqrt(dx * dx + dy * dy) - 1) < 0.25) put(x, y, foam, 18);
      }
    }
    // The jet with its crown of spray, and the drops falling on both sides along two arcs.
    const int top = 1 + f % 2;
    for (int y = top; y < 16; ++y) {
      put(15, y, y < top + 3 ? foam : water, 27);
      put(16, y, paint::Mix565(water, foam, 0.6), 24);
      if (y > 10) put(14, y, water, 16);
    }
    for (int x = 13; x <= 18; ++x) put(x, top + (x == 13 || x == 18 ? 1 : 0), foam, 22);
    for (int side = -1; side <= 1; side += 2) {
      for (int k = 0; k < 6; ++k) {
        const double t = std::fmod(k / 6.0 + f / 24.0, 1.0);
        const int x = static_cast<int>(std::lround(cx - 0.5 + side * (1.5 + t * 6.5)));
        const int y = static_cast<int>(std::lround(top + 1 + t * t * 13));
        put(x, y, k % 2 == 0 ? foam : water, 29);
        put(x, y + 1, water, 20);
      }
    }
    frames.push_back(MakeFrame(
        24, 24, [&](int x, int y) { return std::max(0, colour[static_cast<size_t>(y * 24 + x)]); },
        [&](int x, int y) { return alpha[static_cast<size_t>(y * 24 + x)]; }));
  }
  return Agf(frames);
}

std::vector<uint8_t> ToolbarButton(int i) {
  const uint16_t metals[4] = {Rgb565(150, 120, 70), Rgb565(90, 120, 150), Rgb565(110, 140, 90), Rgb565(150, 90, 80)};
  const auto frame = [&](bool lit) {
    return Figure(35, 35, 31, Rgb565(30, 20, 10), [&](int x, int y) -> int {
      const double dx = x - 17, dy = y - 17, r = std::sqrt(dx * dx + dy * dy);
      if (r > 16.5) return -1;
      const uint16_t base = lit ? paint::Mix565(metals[i], 0xFFE0, 0.35) : metals[i];
      if (r > 14) return Shade565(base, (dx + dy < 0) ? 1.35 : 0.65);  // the bevelled rim
      if (Icon(i, x, y)) return lit ? Rgb565(255, 250, 220) : Rgb565(240, 225, 190);
      const double light = 1.05 - 0.25 * (dx + dy) / 28 + 0.08 * paint::Noise(x, y, 4, 60 + i);
      return Shade565(base, light * 0.8);
    });
  };
  return Agf({frame(true), frame(false)});
}

std::vector<uint8_t> LoadingPlaque() {
  return Agf({MakeFrame(
      120, 40,
      [](int x, int y) {
        const bool inner = x >= 8 && x < 112 && y >= 8 && y < 32;
        if (!inner) return Shade565(paint::Wood(x, y, 0x9BE9, 71), paint::Bevel(x, y, 120, 40, 3));
        // An hourglass on the left, three dots after it.
        const int hx = x - 22, hy = y - 20;
        const bool glass = std::abs(hy) <= 9 && std::abs(hx) <= std::abs(hy) * 0.6 + 1;
        const bool sand = glass && ((hy > 3) || (hy < -4 && hy > -8)) && std::abs(hx) < std::abs(hy) * 0.6;
        for (int d = 0; d < 3; ++d) {
          if (paint::InEllipse(x, y, 50 + 18 * d, 20, 3, 3)) return Rgb565(240, 220, 160);
        }
        if (sand) return Rgb565(230, 190, 90);
        if (glass) return Rgb565(200, 220, 230);
        return Shade565(paint::Paper(x, y, Rgb565(70, 50, 35), 72), paint::Bevel(x - 8, y - 8, 104, 24, 2, false));
      },
      [](int, int) { return 31; })});
}

}  // namespace map_writers
