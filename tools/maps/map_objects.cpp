#include "tools/maps/map_objects.h"

#include <algorithm>
#include <cmath>

#include "tools/image/paint.h"

namespace map_writers {

namespace {

using paint::Hash;
using paint::Mix565;
using paint::Noise;
using paint::Rgb565;
using paint::Shade565;

constexpr int kClear = -1;  // a transparent pixel, in the drawing functions below

// A drawn colour that the key (0) would hide is moved to the nearest dark one.
uint16_t Solid(uint16_t c) { return c == 0 ? 0x0821 : c; }

// A w x h picture from `pixel` (a colour, or kClear), with a dark outline of `outline` round
// what is drawn.
template <typename Pixel>
std::vector<uint16_t> Draw(int w, int h, uint16_t outline, const Pixel& pixel) {
  std::vector<uint16_t> drawn(static_cast<size_t>(w * h), 0);
  std::vector<bool> opaque(drawn.size(), false);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int c = pixel(x, y);
      if (c == kClear) continue;
      drawn[static_cast<size_t>(y * w + x)] = Solid(static_cast<uint16_t>(c));
      opaque[static_cast<size_t>(y * w + x)] = true;
    }
  }
  const auto inside = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < w && y < h && opaque[static_cast<size_t>(y * w + x)];
  };
  std::vector<uint16_t> out = drawn;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (paint::OnOutline(inside, x, y)) out[static_cast<size_t>(y * w + x)] = Solid(outline);
    }
  }
  return out;
}

uint16_t Dark(uint16_t c) { return Shade565(c, 0.3); }

// A hipped roof of shingles (the top three fifths) over a plastered, timbered wall with two
// windows and a door in the middle.
std::vector<uint16_t> House(const ObjectSpec& o) {
  const int w = o.width, h = o.height;
  const int roofH = h * 3 / 5, ridge = w / 5;
  const uint32_t seed = static_cast<uint32_t>(o.x * 31 + o.y * 17);
  const uint16_t timber = Rgb565(90, 60, 35), door = Rgb565(120, 75, 40);
  return Draw(w, h, Dark(o.colour), [&](int x, int y) -> int {
    if (y < roofH) {
      const int row = y / 3, shift = (row % 2) * 3;
      double f = 1.05 - 0.2 * y / roofH + 0.14 * (Hash((x + shift) / 6, row, seed) - 0.5);
      if (y % 3 == 2)
        f *= 0.72;  // the shadow under each row of shingles
      else if ((x + shift) % 6 == 0)
        f *= 0.85;  // the gap between two shingles
      const double hip = ridge * (1.0 - static_cast<double>(y) / roofH);
      if (x < hip)
        f *= 1.2;  // the hip toward the light
      else if (x > w - 1 - hip)
        f *= 0.7;  // the one away from it
      if (std::abs(x - hip) < 0.8 || std::abs(w - 1 - x - hip) < 0.8) f *= 0.75;
      if (y == 0 && x > ridge && x < w - 1 - ridge) f = 1.3;  // the ridge
      if (y >= roofH - 1) f *= 0.6;                           // the eaves
      return Shade565(o.colour, f);
    }
    const int wy = y - roofH, wallH = h - roofH;
    double f = 0.92 + 0.14 * paint::Fractal(x, y, 5, seed);
    if (wy < 2) f *= 0.62;  // the shadow of the eaves
    const int cx = w / 2;
    if (x >= cx - 5 && x < cx + 5 && y >= h - 13) {  // the door, in its frame
      if (x == cx - 5 || x == cx + 4 || y == h - 13) return Shade565(timber, 0.8);
      if (x == cx + 2 && y == h - 7) return Rgb565(230, 200, 90);  // the latch
      return Shade565(
          door, ((x - cx) % 3 == 0 ? 0.75 : 1.0) * (y < h - 11 ? 0.7 : 1.0) * (0.9 + 0.2 * Noise(x, y * 4, 3, seed)));
    }
    for (int side = 0; side < 2; ++side) {  // a window each side of the door
      const int wx = side == 0 ? w / 4 - 4 : w - w / 4 - 4, wy0 = roofH + 4;
      if (x >= wx && x < wx + 8 && y >= wy0 && y < wy0 + 7) {
        if (x == wx || x == wx + 7 || y == wy0 || y == wy0 + 6 || x == wx + 4 || y == wy0 + 3)
          return Rgb565(200, 180, 140);
        const bool glint = x - wx + (y - wy0) <= 3;
        return glint ? Rgb565(150, 190, 220) : Rgb565(40, 60, 100);
      }
    }
    const bool beam = x < 2 || x >= w - 2 || (x % 24 < 2 && x > 4 && x < w - 4) || wy == wallH - 1 || wy == 2;
    if (beam) return Shade565(timber, f);
    return Shade565(o.border, f);
  });
}

// A round well seen from above and in front: a rim of capstones round dark water, its wall of
// bricks shaded as a cylinder.
std::vector<uint16_t> Well(const ObjectSpec& o) {
  const int w = o.width, h = o.height;
  const double cx = (w - 1) / 2.0, rx = w / 2.0 - 0.5, ry = h * 0.27, topY = ry, bottomY = h - 1 - ry;
  const uint32_t seed = static_cast<uint32_t>(o.x * 31 + o.y * 17);
  return Draw(w, h, Dark(o.colour), [&](int x, int y) -> int {
    const double u = (x - cx) / rx;
    const double light = 1.12 - 0.4 * (u + 1) / 2;
    if (paint::InEllipse(x, y, cx, topY, rx - 3, ry - 2)) {  // the water inside
      const bool glint = paint::InEllipse(x, y, cx - 2, topY - 0.5, 2.5, 0.9);
      return glint ? Mix565(o.border, 0xFFFF, 0.5) : Shade565(o.border, 0.45 + 0.3 * (y - topY + ry) / (2 * ry));
    }
    if (paint::InEllipse(x, y, cx, topY, rx, ry)) {  // the capstones
      const bool joint = (x + (y < topY ? 1 : 0)) % 3 == 0;
      return Shade565(o.colour, (joint ? 0.7 : 1.2) * light);
    }
    const bool body = (y >= topY && y <= bottomY && std::abs(u) <= 1) || paint::InEllipse(x, y, cx, bottomY, rx, ry);
    if (!body) return kClear;
    const int row = y / 3, shift = (row % 2) * 2;
    const bool mortar = y % 3 == 0 || (x + shift) % 5 == 0;
    const double f = mortar ? 0.65 : 0.9 + 0.2 * Hash((x + shift) / 5, row, seed);
    return Shade565(o.colour, f * light * std::sqrt(std::max(0.0, 1 - u * u * 0.8)));
  });
}

// A fountain: the well above in the bottom rows, and over its water a jet standing still (the map
// animation of the jet, when the script adds one, plays over it): a column of water from the top
// row with a crown of foam, and drops falling on both sides.
std::vector<uint16_t> Fountain(const ObjectSpec& o) {
  constexpr int kJet = 16;  // the rows above the well
  const int w = o.width, h = o.height;
  ObjectSpec well = o;
  well.height = static_cast<uint16_t>(std::max(4, h - kJet));
  const std::vector<uint16_t> base = Well(well);
  std::vector<uint16_t> out(static_cast<size_t>(w * h), 0);
  std::copy(base.begin(), base.end(), out.begin() + static_cast<ptrdiff_t>((h - well.height) * w));
  const uint16_t water = Rgb565(110, 170, 230), foam = Rgb565(235, 245, 255);
  const int cx = w / 2, reach = std::min(h, kJet + 6);
  const std::vector<uint16_t> jet = Draw(w, reach, Rgb565(40, 70, 110), [&](int x, int y) -> int {
    if (y >= 1 && (x == cx - 1 || x == cx)) return y < 4 ? foam : water;
    if (y == 1 && std::abs(x - cx + 0.5) < 3.5) return foam;
    for (int side = -1; side <= 1; side += 2) {  // the drops along two arcs
      for (int k = 1; k < 6; ++k) {
        const double t = k / 6.0;
        const int dx = static_cast<int>(std::lround(side * (1.5 + t * 6.5) - 0.5));
        const int dy = static_cast<int>(std::lround(2 + t * t * 13));
        if (x == cx + dx && y == dy) return k % 2 == 0 ? foam : water;
      }
    }
    return kClear;
  });
  for (int y = 0; y < reach; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint16_t c = jet[static_cast<size_t>(y * w + x)];
      if (c != 0) out[static_cast<size_t>(y * w + x)] = c;
    }
  }
  return out;
}

// A leafy crown over a trunk, lit from the top left.
std::vector<uint16_t> Tree(const ObjectSpec& o) {
  const int w = o.width, h = o.height;
  const double cx = (w - 1) / 2.0, cy = h * 0.36, rx = w / 2.0 - 0.5, ry = h * 0.36;
  const uint32_t seed = static_cast<uint32_t>(o.x * 31 + o.y * 17);
  return Draw(w, h, Dark(o.colour), [&](int x, int y) -> int {
    const double d = paint::EllipseDepth(x, y, cx, cy, rx, ry) + (Noise(x, y, 4, seed) - 0.5) * 0.5;
    if (d > 0) {
      const double l = ((cx - x) / rx + (cy - y) / ry) * 0.25 + 0.5;
      double f = (0.6 + 0.6 * l) * (0.8 + 0.35 * Noise(x, y, 3, seed + 5));
      if (Hash(x, y, seed + 9) > 0.9) f *= 1.2;
      return Shade565(o.colour, f);
    }
    const int trunkTop = static_cast<int>(h * 0.55);
    const int spread = y >= h - 3 ? 1 + (y - (h - 3)) / 2 : 0;
    if (y >= trunkTop && x >= w / 2 - 2 - spread && x < w / 2 + 2 + spread) {
      const double f = (x < w / 2 - 1    ? 1.2
                        : x >= w / 2 + 1 ? 0.7
                                         : 1.0) *
                       (0.85 + 0.3 * Noise(x * 3, y * 0.5, 2, seed));
      return Shade565(o.border, f);
    }
    return kClear;
  });
}

// A rowing boat from above: a pointed hull, its gunwale, planks along it and benches across.
std::vector<uint16_t> Boat(const ObjectSpec& o) {
  const int w = o.width, h = o.height;
  const double cy = (h - 1) / 2.0;
  const uint32_t seed = static_cast<uint32_t>(o.x * 31 + o.y * 17);
  return Draw(w, h, Dark(o.colour), [&](int x, int y) -> int {
    const double half = (h / 2.0 - 1) * std::sqrt(std::sin(M_PI * (x + 0.5) / w));
    const double off = std::abs(y - cy);
    if (off > half) return kClear;
    if (off > half - 3) return Shade565(o.colour, y < cy ? 1.25 : 0.8);  // the gunwale
    const int bench = x % 40;
    if (bench >= 18 && bench < 24 && x > 20 && x < w - 20)
      return Shade565(o.border, bench == 18 || bench == 23 ? 0.7 : 1.2);
    double f = 1.0 - 0.3 * off / half;  // the hull's floor is deepest along its keel
    if (y < cy) f *= 0.85;              // in the shade of the near side
    return Shade565(paint::Wood(x, y, o.border, seed), f);
  });
}

// A stack of crates: a row of seven on the ground, five on top of them, each with a lit lid, a
// frame of boards and a brace across its face.
std::vector<uint16_t> Crates(const ObjectSpec& o) {
  const int w = o.width, h = o.height;
  const int cw = 30, lid = 8, face = h / 2 - lid;
  const uint32_t seed = static_cast<uint32_t>(o.x * 31 + o.y * 17);
  // The crate at (left, top) covering (x, y): a colour, or kClear.
  const auto crate = [&](int x, int y, int left, int top) -> int {
    const int u = x - left, v = y - top;
    if (u < 0 || u >= cw - 1 || v < 0 || v >= lid + face) return kClear;
    const uint16_t wood = Shade565(o.colour, 0.9 + 0.2 * Hash(left, top, seed));
    if (v < lid) return Shade565(paint::Wood(x, y, wood, seed), 1.25);
    const int fv = v - lid;
    const bool frame = u < 3 || u >= cw - 4 || fv < 3 || fv >= face - 3;
    const bool brace = std::abs(u * (face - 6) - fv * (cw - 5)) < cw;
    const double f = frame ? 0.8 : brace ? 0.92 : 1.0;
    return Shade565(paint::Wood(y * 2, x, wood, seed + 1), f * (u < 3 ? 1.1 : 1.0));
  };
  return Draw(w, h, Dark(o.colour), [&](int x, int y) -> int {
    for (int i = 4; i >= 0; --i) {
      const int c = crate(x, y, 20 + i * cw + (i > 1 ? 4 : 0), lid);
      if (c != kClear) return c;
    }
    for (int i = 0; i < 7; ++i) {
      const int c = crate(x, y, 5 + i * cw, h / 2);
      if (c != kClear) return c;
    }
    return kClear;
  });
}

// A pier from above: planks across two side beams, on posts.
std::vector<uint16_t> Pier(const ObjectSpec& o) {
  const int w = o.width, h = o.height;
  const uint32_t seed = static_cast<uint32_t>(o.x * 31 + o.y * 17);
  return Draw(w, h, Dark(o.colour), [&](int x, int y) -> int {
    for (int post = 20; post < h; post += 60) {
      for (int side = 0; side < 2; ++side) {
        const double px = side == 0 ? 3.5 : w - 4.5;
        if (paint::InEllipse(x, y, px, post, 3.5, 3.5)) return Shade565(o.border, x < px && y < post ? 1.1 : 0.75);
      }
    }
    if (x < 4 || x >= w - 4) return Shade565(o.border, 0.8 + 0.2 * Noise(x * 4, y, 6, seed));
    const uint16_t plank = paint::Wood(x, y, o.colour, seed);
    const bool nail = (x == 6 || x == w - 7) && y % 5 == 2;
    return nail ? Shade565(o.colour, 0.5) : plank;
  });
}

// The tests' object: one colour with a 1-pixel border (0 is transparent).
std::vector<uint16_t> Box(const ObjectSpec& o) {
  std::vector<uint16_t> p;
  for (int32_t y = 0; y < o.height; ++y) {
    for (int32_t x = 0; x < o.width; ++x) {
      const bool edge = x == 0 || y == 0 || x == o.width - 1 || y == o.height - 1;
      p.push_back(edge ? o.border : o.colour);
    }
  }
  return p;
}

}  // namespace

std::vector<uint16_t> ObjectPicture(const ObjectSpec& object) {
  switch (object.kind) {
    case ObjectKind::kHouse: return House(object);
    case ObjectKind::kWell: return Well(object);
    case ObjectKind::kFountain: return Fountain(object);
    case ObjectKind::kTree: return Tree(object);
    case ObjectKind::kBoat: return Boat(object);
    case ObjectKind::kCrates: return Crates(object);
    case ObjectKind::kPier: return Pier(object);
    case ObjectKind::kBox: break;
  }
  return Box(object);
}

uint16_t DefaultSecondColour(const ObjectSpec& object) {
  return object.kind == ObjectKind::kBox ? object.colour : Shade565(object.colour, 0.6);
}

}  // namespace map_writers
