/*
 * Paints item pictures and flash animations on canvases and packs them as AGF files. A word or a
 * prop type is first mapped to an ItemKind; PaintedItem then has Draw build that shape from balls,
 * limbs and polygons, outlines it and lays it on a bevelled tile. PaintedFlash needs no kind: it
 * paints each frame from its place in time. Nothing is kept between calls, and the shapes are laid
 * out in a 40-unit square that is scaled to the wanted size.
 */
#include "tools/battle_data/world/painted_items.h"

#include <cmath>
#include <vector>

#include "tools/image/agf_writer.h"
#include "tools/image/paint_figures.h"

namespace battle_world {

namespace {

using paint::Ball;
using paint::Canvas;
using paint::Limb;
using paint::Rgb;

using paint::kInk;
using paint::kPi;
constexpr Rgb kSteel{200, 206, 218};
constexpr Rgb kLeather{128, 82, 46};
using paint::kGold;

struct Named {
  const char* word;
  ItemKind kind;
};
// The look words and their kinds, searched from the front by ItemKindOf. A new kind needs an entry
// here to be reachable by word, and a case in Draw.
constexpr Named kKinds[] = {
    {"ore", ItemKind::kOre},       {"dagger", ItemKind::kDagger}, {"armour", ItemKind::kArmour},
    {"gloves", ItemKind::kGloves}, {"sword", ItemKind::kSword},   {"cape", ItemKind::kCape},
    {"belt", ItemKind::kBelt},     {"boots", ItemKind::kBoots},   {"sandals", ItemKind::kSandals},
    {"herb", ItemKind::kHerb},     {"pills", ItemKind::kPills},   {"potion", ItemKind::kPotion},
    {"amulet", ItemKind::kAmulet}, {"charm", ItemKind::kCharm},
};

// A blade from the hilt's end (x0, y0) toward (x1, y1): grip, guard and a tapering edge.
void Blade(Canvas* c, double x0, double y0, double x1, double y1, double s, double gripShare) {
  const double dx = x1 - x0, dy = y1 - y0;
  // The guard sits at gripShare of the whole length. For the dagger, from (10, 31) to (30, 11)
  // with 0.3, that is (16, 25) in layout units.
  const double gx = x0 + dx * gripShare, gy = y0 + dy * gripShare;
  const double length = std::hypot(dx, dy);
  // A unit vector at right angles to the blade, along which the guard reaches 5 units to either
  // side. The two ends must differ, or the length divided by is 0.
  const double px = -dy / length, py = dx / length;
  Limb(c, x0, y0, gx, gy, 1.8 * s, 1.8 * s, kLeather);
  Limb(c, gx - px * 5 * s, gy - py * 5 * s, gx + px * 5 * s, gy + py * 5 * s, 1.8 * s, 1.8 * s, kGold);
  Limb(c, gx, gy, x1, y1, 2.6 * s, 0.8 * s, kSteel);
  // The pommel comes last so that it covers the blunt end of the grip.
  Ball(c, x0, y0, 2.2 * s, 2.2 * s, kGold);
}

// Coordinates run from 0 to 40 with y downward, and `s` is the pixels per unit, so P(20) is the
// middle at any size. Later strokes cover earlier ones, which makes the order within a case
// matter. `accent` colours the part that tells two items of a kind apart.
void Draw(Canvas* c, ItemKind kind, double s, Rgb accent) {
  auto P = [s](double v) { return v * s; };
  switch (kind) {
    case ItemKind::kOre:
      Ball(c, P(17), P(24), P(10), P(8), paint::Shade(accent, 0.9));
      Ball(c, P(25), P(26), P(8), P(7), paint::Shade(accent, 0.75));
      // Glints of metal scattered over the lumps.
      for (int k = 0; k < 6; ++k) {
        // The remainders scatter the glints without a random source, so the picture is the same on
        // each run: k = 1 lands at (14.2, 26), k = 2 at (17.4, 22). A glint stays one pixel
        // however large the item is.
        c->Put(static_cast<int>(P(11 + 3.2 * k)), static_cast<int>(P(19 + (k * 5) % 7 + (k % 2) * 2)),
               Rgb{250, 250, 235});
      }
      break;
    case ItemKind::kDagger: Blade(c, P(10), P(31), P(30), P(11), s, 0.3); break;
    case ItemKind::kSword: Blade(c, P(7), P(34), P(34), P(7), s, 0.22); break;
    case ItemKind::kArmour:
      paint::Polygon(
          c,
          {{P(8), P(10)}, {P(15), P(8)}, {P(20), P(12)}, {P(25), P(8)}, {P(32), P(10)}, {P(30), P(33)}, {P(10), P(33)}},
          paint::Mix(kLeather, accent, 0.3), 0.4, 5);
      // Seams across the chest at heights 17, 22 and 27.
      for (int row = 0; row < 3; ++row)
        Limb(c, P(11), P(17 + 5 * row), P(29), P(17 + 5 * row), P(0.8), P(0.8), paint::Shade(kLeather, 0.6));
      break;
    case ItemKind::kGloves:
      for (int k = 0; k < 2; ++k) {
        // The pair stands at x = 13 and x = 26; the palm, fingers and cuff are all placed from
        // this x.
        const double x = P(13 + 13 * k);
        Limb(c, x, P(32), x, P(20), P(6), P(6.5), paint::Mix(kLeather, accent, 0.25));
        // Three fingers, 4 units apart, each leaning half a unit to the left toward its tip.
        for (int f = 0; f < 3; ++f)
          Limb(c, x - P(4) + P(4) * f, P(18), x - P(4.5) + P(4) * f, P(11), P(2), P(1.8), kLeather);
        Limb(c, x - P(6), P(30), x + P(6), P(30), P(1.5), P(1.5), kGold);
      }
      break;
    case ItemKind::kCape:
      paint::Polygon(c, {{P(14), P(7)}, {P(26), P(7)}, {P(34), P(34)}, {P(20), P(31)}, {P(6), P(34)}}, accent, 0.5, 9);
      Limb(c, P(13), P(8), P(27), P(8), P(2), P(2), kGold);
      break;
    case ItemKind::kBelt:
      for (int k = 0; k < 16; ++k) {
        // The ring is an ellipse of 13 by 8 units in 16 straight pieces. Each piece ends at the
        // angle where the next begins, and the last one ends at a full turn, which closes the
        // ring.
        const double a = kPi * 2 * k / 16, b = kPi * 2 * (k + 1) / 16;
        Limb(c, P(20 + 13 * std::cos(a)), P(21 + 8 * std::sin(a)), P(20 + 13 * std::cos(b)), P(21 + 8 * std::sin(b)),
             P(2.6), P(2.6), paint::Mix(kLeather, accent, 0.3));
      }
      // The buckle is centred on the ring's lowest point, (20, 29), and is drawn after the ring to
      // lie over it.
      paint::Polygon(c, {{P(16), P(25)}, {P(24), P(25)}, {P(24), P(33)}, {P(16), P(33)}}, kGold);
      break;
    case ItemKind::kBoots:
    case ItemKind::kSandals: {
      // Both kinds share the loop and the foot; boots add a shaft before the sole, sandals a strap
      // in the accent colour after it.
      const bool boots = kind == ItemKind::kBoots;
      for (int k = 0; k < 2; ++k) {
        const double x = P(10 + 14 * k);
        if (boots) Limb(c, x + P(2), P(10), x + P(2), P(26), P(4.5), P(5), paint::Mix(kLeather, accent, 0.3));
        Limb(c, x, P(30), x + P(11), P(31), P(4), P(3), boots ? paint::Shade(kLeather, 0.8) : Rgb{196, 170, 110});
        if (!boots) Limb(c, x + P(2), P(27), x + P(8), P(29), P(1.2), P(1.2), accent);
      }
      break;
    }
    case ItemKind::kHerb:
      Limb(c, P(20), P(35), P(20), P(12), P(1.2), P(1), Rgb{90, 140, 60});
      for (int k = 0; k < 5; ++k) {
        // Leaves climb the stem from y = 30 to y = 12, left side first and then alternating. Their
        // reach shrinks from 11 units to 7 and their tips from 4.2 to 2.6, so the plant narrows
        // upward.
        const double y = P(30 - 4.5 * k);
        const int side = k % 2 == 0 ? -1 : 1;
        Limb(c, P(20), y, P(20 + side * (11 - k)), y - P(5), P(1.5), P(4.2 - 0.4 * k), Rgb{80, 170, 70});
      }
      Ball(c, P(20), P(10), P(3), P(3), Rgb{240, 230, 120});
      break;
    case ItemKind::kPills:
      for (int k = 0; k < 3; ++k) Ball(c, P(12 + 8 * k), P(26 - 6 * (k % 2)), P(5), P(5), accent);
      // The flat dish is drawn after the pills and hides their lower edges, so they seem to lie in
      // it.
      Ball(c, P(20), P(32), P(12), P(3), paint::Shade(kLeather, 1.2));
      break;
    case ItemKind::kPotion:
      Ball(c, P(20), P(25), P(10), P(10), paint::Mix(accent, Rgb{255, 255, 255}, 0.15));
      Limb(c, P(20), P(15), P(20), P(9), P(3.5), P(3.5), paint::Mix(accent, Rgb{255, 255, 255}, 0.3));
      Limb(c, P(20), P(8), P(20), P(6), P(3), P(3), kLeather);
      c->Put(static_cast<int>(P(15)), static_cast<int>(P(20)), Rgb{255, 255, 255});
      break;
    case ItemKind::kAmulet:
      for (int k = 0; k < 12; ++k) {
        // The angles run from pi to 2 pi, where the sine is negative, so with y downward this is
        // the upper half of the circle. It ends at (10, 18) and (30, 18), where the two straight
        // cords below take over.
        const double a = kPi * k / 12 + kPi, b = kPi * (k + 1) / 12 + kPi;
        Limb(c, P(20 + 10 * std::cos(a)), P(18 + 10 * std::sin(a)), P(20 + 10 * std::cos(b)), P(18 + 10 * std::sin(b)),
             P(0.9), P(0.9), kGold);
      }
      Limb(c, P(10), P(18), P(20), P(27), P(0.9), P(0.9), kGold);
      Limb(c, P(30), P(18), P(20), P(27), P(0.9), P(0.9), kGold);
      Ball(c, P(20), P(29), P(6), P(6.5), accent);
      break;
    case ItemKind::kCharm:
      paint::Polygon(c, {{P(12), P(6)}, {P(28), P(6)}, {P(28), P(35)}, {P(12), P(35)}}, Rgb{236, 206, 120}, 0.3, 3);
      Limb(c, P(20), P(10), P(20), P(31), P(1.3), P(1.3), Rgb{190, 40, 30});
      Limb(c, P(15), P(16), P(25), P(16), P(1.3), P(1.3), Rgb{190, 40, 30});
      Ball(c, P(20), P(24), P(3.5), P(3.5), accent);
      break;
  }
}

}  // namespace

// The whole word must match, case included; *kind is left alone when none does.
bool ItemKindOf(const std::string& word, ItemKind* kind) {
  for (const Named& n : kKinds) {
    if (word == n.word) {
      *kind = n.kind;
      return true;
    }
  }
  return false;
}

ItemKind ItemKindOfType(int32_t type) {
  constexpr ItemKind kByType[] = {ItemKind::kOre,     ItemKind::kDagger, ItemKind::kArmour, ItemKind::kGloves,
                                  ItemKind::kSword,   ItemKind::kCape,   ItemKind::kBelt,   ItemKind::kBoots,
                                  ItemKind::kSandals, ItemKind::kPotion, ItemKind::kCharm};
  // The table is indexed by the type, so its order is part of the data's meaning. A type outside 0
  // to 10, such as -1 or 11, is drawn as ore rather than read past the table.
  return type >= 0 && type < static_cast<int32_t>(std::size(kByType)) ? kByType[type] : ItemKind::kOre;
}

image_writers::WrittenFile PaintedItem(ItemKind kind, int32_t size, uint16_t accent) {
  // The thing gets a canvas of its own so that Outline follows its silhouette; painted straight
  // onto the tile, it would have no free edge to trace.
  Canvas thing(size, size);
  Draw(&thing, kind, size / 40.0, paint::FromRgb565(accent));
  paint::Outline(&thing, kInk);
  // The tile: dark cloth with a bevel, the thing laid on it.
  Canvas tile(size, size);
  paint::Bevel(&tile, 0, 0, size, size, 2, [](int x, int y) {
    return paint::ToRgb565(paint::Mix(Rgb{46, 40, 44}, Rgb{72, 64, 60}, paint::Fractal(x, y, 8, 41)));
  });
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Pixels the thing does not cover keep the tile's cloth, which is what makes the finished
      // picture opaque.
      if (thing.Alpha(x, y) > 0) tile.Put(x, y, thing.At(x, y));
    }
  }
  return image_writers::WriteAgf({tile.Frame()});
}

image_writers::WrittenFile PaintedFlash(uint16_t size, int32_t frames, uint16_t colour) {
  const Rgb light = paint::FromRgb565(colour);
  const double half = size / 2.0;
  std::vector<image_writers::AgfFrame> list;
  for (int32_t f = 0; f < frames; ++f) {
    // Time runs from 0 at the first frame to 1 at the last: five frames give 0, 0.25, 0.5, 0.75
    // and 1. A single frame takes 0, which avoids dividing by zero.
    const double t = frames > 1 ? static_cast<double>(f) / (frames - 1) : 0.0;
    Canvas c(size, size);
    // The white core rises from nothing, peaks at t = 0.36 and is gone from about t = 0.71 on,
    // where the capped angle stays at pi. The coloured halo meanwhile widens from 0.35 of the half
    // size to all of it and fades from 0.9 to 0.27.
    const double swell = std::sin(kPi * std::min(1.0, t * 1.4));
    paint::Glow(&c, half, half, half * (0.35 + 0.65 * t), light, 0.9 * (1 - 0.7 * t));
    paint::Glow(&c, half, half, half * 0.45 * swell + 1, Rgb{255, 255, 240}, swell);
    for (int k = 0; k < 10; ++k) {
      // Ten sparks a tenth of a turn apart, nudged by 0, 0.3 or 0.6 radians to break the regular
      // star. Angle and hash depend on k alone, so a spark keeps to one ray from frame to frame
      // and only its distance grows with t.
      const double a = 2 * kPi * k / 10 + 0.3 * (k % 3);
      const double r = half * (0.15 + 0.75 * t) * (0.7 + 0.3 * paint::Hash(k, 0, 5));
      paint::Glow(&c, half + r * std::cos(a), half + r * std::sin(a), 2.5 + size / 40.0, Rgb{255, 250, 210},
                  1 - t * 0.8);
    }
    list.push_back(c.Frame());
  }
  image_writers::AgfOptions options;
  // Whole pixels, so an odd size rounds down: 41 puts the hot spot at 20 while the glow is centred
  // on 20.5.
  options.hotX = size / 2;
  options.hotY = size / 2;
  return image_writers::WriteAgf(list, options);
}

}  // namespace battle_world
