#include "tools/card_assets/card_paintings.h"

#include <algorithm>
#include <cmath>

#include "tools/image/paint_figures.h"

namespace card_assets {

namespace {

using paint::Canvas;
using paint::Rgb;

using paint::kGold;
using paint::kInk;
using paint::kPi;
constexpr Rgb kParchment{232, 212, 166};

// Slate of `base`: veined, grained, even enough for text.
uint16_t Slate(int x, int y, Rgb base, uint32_t seed) {
  const double vein = paint::Fractal(x + 0.5 * y, y * 1.5, 40, seed);
  return paint::ToRgb565(paint::Shade(base, 0.88 + 0.2 * vein + 0.05 * paint::Hash(x, y, seed + 1)));
}

void SlatePlate(Canvas* c, int x, int y, int w, int h, Rgb base, uint32_t seed) {
  const int rim = std::clamp(std::min(w, h) / 10, 2, 4);
  paint::Bevel(c, x, y, w, h, rim, [&](int px, int py) { return Slate(px, py, base, seed); });
}

// The people of the card battle: the party's four, then the enemies' looks in turn.
paint::FigureLook Person(int32_t fighter) {
  paint::FigureLook look;
  struct Kind {
    paint::Weapon weapon;
    paint::Hair hair;
    Rgb cloth, trim, hair_;
  };
  static const Kind kParty[4] = {
      {paint::Weapon::kSword, paint::Hair::kShort, {56, 88, 168}, {214, 178, 84}, {92, 58, 34}},
      {paint::Weapon::kStaff, paint::Hair::kLong, {176, 52, 58}, {236, 210, 140}, {34, 28, 36}},
      {paint::Weapon::kSword, paint::Hair::kTopknot, {70, 128, 66}, {190, 150, 80}, {40, 30, 24}},
      {paint::Weapon::kStaff, paint::Hair::kLong, {118, 70, 150}, {220, 200, 230}, {150, 90, 50}},
  };
  static const Kind kFoes[5] = {
      {paint::Weapon::kSword, paint::Hair::kTopknot, {90, 74, 58}, {160, 48, 40}, {28, 24, 24}},
      {paint::Weapon::kClaws, paint::Hair::kEars, {200, 106, 40}, {240, 224, 192}, {224, 138, 48}},
      {paint::Weapon::kFork, paint::Hair::kHood, {80, 80, 96}, {150, 140, 110}, {40, 34, 30}},
      {paint::Weapon::kStaff, paint::Hair::kLong, {60, 50, 90}, {200, 80, 200}, {210, 210, 220}},
      {paint::Weapon::kSword, paint::Hair::kShort, {120, 40, 40}, {40, 40, 40}, {60, 40, 20}},
  };
  const bool party = fighter >= 1 && fighter <= 4;
  const Kind& k = party ? kParty[fighter - 1] : kFoes[(fighter - 5 + 40) % 5];
  look.weapon = k.weapon;
  look.style = k.hair;
  // Each enemy of a kind its own tunic.
  look.cloth = party ? k.cloth : paint::Shade(k.cloth, 0.8 + 0.4 * paint::Hash(fighter, 0, 3));
  look.trim = k.trim;
  look.hair = k.hair_;
  look.legs = paint::Shade(look.cloth, 0.5);
  return look;
}

}  // namespace

AgfFrame PaintedBackground(int32_t n, uint16_t w, uint16_t h) {
  struct Light {
    Rgb skyTop, skyLow, mountain, ground;
  };
  static const Light kLights[6] = {
      {{70, 120, 210}, {200, 220, 240}, {96, 104, 120}, {92, 150, 64}},     // day
      {{90, 140, 190}, {190, 214, 220}, {60, 90, 70}, {60, 120, 50}},       // forest
      {{60, 50, 110}, {240, 160, 110}, {90, 70, 90}, {100, 120, 60}},       // dusk
      {{100, 130, 170}, {210, 215, 225}, {110, 110, 122}, {120, 130, 90}},  // high pass
      {{80, 120, 200}, {230, 220, 190}, {120, 90, 70}, {160, 130, 60}},     // autumn
      {{20, 30, 70}, {70, 80, 130}, {40, 44, 70}, {40, 70, 50}},            // night
  };
  const Light& light = kLights[n % 6];
  Canvas c(w, h);
  paint::LandscapeLook look;
  look.skyTop = light.skyTop;
  look.skyLow = light.skyLow;
  look.mountain = light.mountain;
  look.ground = light.ground;
  look.horizon = 0.38 + 0.04 * (n % 3);
  look.seed = static_cast<uint32_t>(n + 1);
  paint::Landscape(&c, look);
  return c.Frame();
}

AgfFrame PaintedOperate() {
  Canvas c(800, 600);
  const uint16_t wood = paint::Rgb565(78, 52, 32);
  c.Fill([&](int x, int y) { return paint::Wood(x, y, wood, 3); });
  // The battle area's carved frame: a gold line, then a dark groove, then the clear area.
  for (int y = 0; y < 372; ++y) {
    for (int x = 0; x < 652; ++x) {
      const int edge = std::min(651 - x, 371 - y);
      if (x < 640 && y < 360) {
        c.Put(x, y, Rgb{}, 0);
      } else if (edge < 2) {
        c.Put(x, y, paint::Shade(c.At(x, y), 0.5));
      } else if (edge < 4) {
        c.Put(x, y, kGold);
      } else if (edge < 7) {
        c.Put(x, y, paint::Shade(c.At(x, y), 1.35));
      }
    }
  }
  // The log box: a sunk, nearly black inset.
  for (int y = 385; y < 470; ++y) {
    for (int x = 110; x < 640; ++x) {
      const int edge = std::min(std::min(x - 110, y - 385), std::min(639 - x, 469 - y));
      const Rgb inside = paint::Shade(Rgb{18, 20, 28}, 0.9 + 0.2 * paint::Fractal(x, y, 20, 5));
      c.Put(x, y, edge == 0 ? paint::Shade(paint::FromRgb565(wood), 0.4) : edge == 1 ? Rgb{8, 8, 10} : inside);
    }
  }
  return c.Frame();
}

std::vector<AgfFrame> PaintedPlate(uint16_t w, uint16_t h, uint16_t colour, int32_t frames, bool hole,
                                   const paint::CaptionFont* font, const std::string& caption) {
  std::vector<AgfFrame> list;
  for (int32_t k = 0; k < frames; ++k) {
    Canvas c(w, h);
    const Rgb base = paint::Shade(paint::FromRgb565(colour), k == 0 ? 1.0 : 1.25);
    if (hole) {
      // A gold-lined rim of four pixels, the inside clear.
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const int edge = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
          if (edge == 0 || edge == 3) c.Put(x, y, kInk);
          if (edge == 1 || edge == 2) c.Put(x, y, paint::Mix(kGold, base, 0.3 + 0.2 * (edge - 1)));
        }
      }
    } else {
      SlatePlate(&c, 0, 0, w, h, base, static_cast<uint32_t>(w + h));
    }
    if (font != nullptr) paint::DrawCaption(&c, *font, caption, 0, 0, w, h, 0, true);
    list.push_back(c.Frame());
  }
  return list;
}

AgfFrame PaintedBar(uint16_t w, uint16_t h, uint16_t colour) {
  Canvas c(w, h);
  const Rgb rim = paint::FromRgb565(colour);
  SlatePlate(&c, 0, 0, w, h, paint::Shade(rim, 0.35), 6);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y)) == 1) c.Put(x, y, rim);
    }
  }
  return c.Frame();
}

AgfFrame PaintedPicker(int32_t x, int32_t y, uint16_t w, uint16_t h, const std::vector<PickerArea>& columns,
                       const std::vector<PickerArea>& buttons, const paint::CaptionFont* font) {
  Canvas c(w, h);
  constexpr int kSeeThrough = 24;
  const Rgb slate{40, 44, 54};
  SlatePlate(&c, 0, 0, w, h, slate, 11);
  for (int py = 4; py < h - 4; ++py) {
    for (int px = 4; px < w - 4; ++px) c.Put(px, py, c.At(px, py), kSeeThrough);
  }
  // The columns, sunk: dark inside, shaded along the top and left, lit along the bottom and right.
  for (const PickerArea& b : columns) {
    for (int py = b.y0 - y; py <= b.y1 - y; ++py) {
      for (int px = b.x0 - x; px <= b.x1 - x; ++px) {
        const int left = px - (b.x0 - x), top = py - (b.y0 - y), right = b.x1 - x - px, bottom = b.y1 - y - py;
        const int edge = std::min(std::min(left, top), std::min(right, bottom));
        if (edge == 0)
          c.Put(px, py, std::min(left, top) == 0 ? kInk : paint::Shade(slate, 1.6));
        else
          c.Put(px, py, paint::Shade(slate, edge == 1 ? 0.45 : 0.6), edge == 1 ? paint::kOpaque : kSeeThrough);
      }
    }
  }
  const Rgb olive{92, 100, 44};
  for (const PickerArea& b : buttons) {
    const int bx = b.x0 - x, by = b.y0 - y, bw = b.x1 - b.x0 + 1, bh = b.y1 - b.y0 + 1;
    SlatePlate(&c, bx, by, bw, bh, olive, static_cast<uint32_t>(bw * 7 + bh));
    if (font == nullptr || b.caption.empty()) continue;
    if (bw >= 48) {
      paint::DrawCaption(&c, *font, b.caption, bx, by, bw, bh, 0, true);
      continue;
    }
    // One character under the other, the column centred down the plate.
    std::vector<std::string> characters;
    for (size_t k = 0; k < b.caption.size(); ++k) {
      const bool wide = static_cast<uint8_t>(b.caption[k]) >= 0x81 && k + 1 < b.caption.size();
      characters.push_back(b.caption.substr(k, wide ? 2 : 1));
      k += wide ? 1 : 0;
    }
    constexpr int kLine = 28;
    const int top = by + (bh - kLine * static_cast<int>(characters.size())) / 2;
    for (size_t k = 0; k < characters.size(); ++k) {
      paint::DrawCaption(&c, *font, characters[k], bx + bw / 2 - 17, top + kLine * static_cast<int>(k), 34, kLine, 0,
                         true);
    }
  }
  return c.Frame();
}

std::vector<AgfFrame> PaintedLight(uint16_t size) {
  std::vector<AgfFrame> list;
  for (int32_t lit = 0; lit < 2; ++lit) {
    Canvas c(size, size);
    SlatePlate(&c, 0, 0, size, size, Rgb{60, 56, 52}, 9);
    const double mid = size / 2.0;
    if (lit) paint::Glow(&c, mid, mid, size * 0.5, Rgb{255, 230, 120}, 0.9);
    paint::Ball(&c, mid, mid, size * 0.25, size * 0.25, lit ? Rgb{255, 220, 90} : Rgb{90, 80, 50});
    list.push_back(c.Frame());
  }
  return list;
}

AgfFrame PaintedIcon(int32_t i, uint16_t w, uint16_t h) {
  static const Rgb kPlates[6] = {{110, 70, 40}, {60, 50, 120}, {40, 90, 110},
                                 {50, 100, 50}, {100, 90, 40}, {110, 50, 50}};
  Canvas c(w, h);
  SlatePlate(&c, 0, 0, w, h, kPlates[i % 6], 4);
  Canvas mark(w, h);
  const double cx = w / 2.0, cy = h / 2.0;
  switch (i % 6) {
    case 0:  // two cards fanned
      paint::Polygon(&mark, {{cx - 14, cy - 10}, {cx - 2, cy - 13}, {cx + 2, cy + 11}, {cx - 10, cy + 13}}, kParchment);
      paint::Polygon(&mark, {{cx - 2, cy - 13}, {cx + 12, cy - 11}, {cx + 10, cy + 13}, {cx - 4, cy + 11}}, kParchment);
      paint::Ball(&mark, cx + 4, cy, 4, 5, Rgb{200, 40, 40});
      break;
    case 1:  // a flame of magic
      paint::Glow(&mark, cx, cy, 14, Rgb{255, 160, 60}, 0.8);
      paint::Polygon(&mark,
                     {{cx - 8, cy + 10}, {cx + 8, cy + 10}, {cx + 3, cy - 2}, {cx + 1, cy - 14}, {cx - 4, cy - 4}},
                     Rgb{250, 140, 40});
      paint::Ball(&mark, cx, cy + 5, 4, 5, Rgb{255, 236, 140});
      break;
    case 2:  // a shield
      paint::Polygon(&mark,
                     {{cx - 10, cy - 12}, {cx + 10, cy - 12}, {cx + 10, cy + 2}, {cx, cy + 14}, {cx - 10, cy + 2}},
                     Rgb{70, 110, 200});
      paint::Limb(&mark, cx, cy - 10, cx, cy + 10, 1.5, 1.5, kGold);
      paint::Limb(&mark, cx - 8, cy - 3, cx + 8, cy - 3, 1.5, 1.5, kGold);
      break;
    case 3:  // a bottle
      paint::Ball(&mark, cx, cy + 4, 9, 9, Rgb{80, 200, 110});
      paint::Limb(&mark, cx, cy - 4, cx, cy - 11, 3.5, 3.5, Rgb{150, 220, 170});
      paint::Limb(&mark, cx, cy - 12, cx, cy - 14, 3, 3, Rgb{130, 90, 50});
      break;
    case 4:  // two arrows trading places
      paint::Limb(&mark, cx - 12, cy - 5, cx + 8, cy - 5, 2, 2, kParchment);
      paint::Polygon(&mark, {{cx + 8, cy - 11}, {cx + 15, cy - 5}, {cx + 8, cy + 1}}, kParchment);
      paint::Limb(&mark, cx + 12, cy + 6, cx - 8, cy + 6, 2, 2, kGold);
      paint::Polygon(&mark, {{cx - 8, cy}, {cx - 15, cy + 6}, {cx - 8, cy + 12}}, kGold);
      break;
    default:  // a running boot
      paint::Limb(&mark, cx - 2, cy - 12, cx - 2, cy + 6, 5, 5.5, Rgb{140, 90, 50});
      paint::Limb(&mark, cx - 4, cy + 9, cx + 10, cy + 10, 4.5, 3.5, Rgb{110, 70, 40});
      for (int k = 0; k < 3; ++k)
        paint::Limb(&mark, cx - 16, cy - 6 + 6 * k, cx - 10, cy - 6 + 6 * k, 1, 1, kParchment);
      break;
  }
  paint::Outline(&mark, kInk);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (mark.Alpha(x, y) > 0) c.Blend(x, y, mark.At(x, y), mark.Alpha(x, y) / 31.0);
    }
  }
  return c.Frame();
}

std::vector<AgfFrame> PaintedCard(int32_t k, uint16_t w, uint16_t h) {
  static const Rgb kGems[6] = {{220, 60, 50},  {60, 120, 230}, {70, 180, 80},
                               {230, 200, 60}, {170, 80, 210}, {230, 230, 240}};
  std::vector<AgfFrame> list;
  for (int32_t lit = 0; lit < 2; ++lit) {
    Canvas c(w, h);
    const Rgb gem = kGems[k % 6];
    const Rgb frame = paint::Shade(paint::Mix(gem, Rgb{60, 40, 30}, 0.5), lit ? 1.3 : 1.0);
    paint::Bevel(&c, 0, 0, w, h, 2, [&](int, int) { return paint::ToRgb565(frame); });
    for (int y = 4; y < h - 4; ++y) {
      for (int x = 4; x < w - 4; ++x) {
        const Rgb paper =
            paint::Shade(kParchment, (0.86 + 0.16 * paint::Fractal(x, y, 10, 19 + k)) * (lit ? 1.1 : 1.0));
        c.Put(x, y, paper);
      }
    }
    if (lit) paint::Glow(&c, w / 2.0, h / 2.0, w * 0.45, Rgb{255, 250, 210}, 0.5);
    paint::Ball(&c, w / 2.0, h / 2.0, w * 0.22, w * 0.26, gem);
    // The card's count of pips by its place: k / 6 + 1.
    for (int32_t pip = 0; pip <= k / 6; ++pip) paint::Ball(&c, 9 + 6 * pip, 9, 2, 2, paint::Shade(gem, 0.8));
    list.push_back(c.Frame());
  }
  return list;
}

std::vector<AgfFrame> PaintedSpell(int32_t n, uint16_t w, uint16_t h, int32_t frames) {
  const Rgb colour = paint::Mix(Rgb{255, 120 + (n * 37) % 130, 60 + (n * 71) % 190}, Rgb{80, 140, 255}, (n % 4) / 4.0);
  std::vector<AgfFrame> list;
  for (int32_t f = 0; f < frames; ++f) {
    const double t = frames > 1 ? static_cast<double>(f) / (frames - 1) : 0.0;
    Canvas c(w, h);
    const double cx = w / 2.0, cy = h / 2.0;
    // Sparks spiralling in, then a burst that fades.
    const double gather = std::min(1.0, t / 0.6);
    for (int32_t k = 0; k < 9; ++k) {
      const double a = 2 * kPi * k / 9 + gather * 3.0;
      const double r = (1 - gather) * w * 0.42 + w * 0.05;
      paint::Glow(&c, cx + r * std::cos(a), cy + r * std::sin(a) * 0.7, 6, colour, 0.9);
      paint::Glow(&c, cx + r * std::cos(a), cy + r * std::sin(a) * 0.7, 2.5, Rgb{255, 255, 240}, 1);
    }
    if (t > 0.5) {
      const double burst = (t - 0.5) / 0.5;
      paint::Glow(&c, cx, cy, w * (0.15 + 0.35 * burst), colour, 0.95 * (1 - burst * 0.7));
      paint::Glow(&c, cx, cy, w * 0.12 * (1 - burst) + 2, Rgb{255, 255, 250}, 1 - burst);
    }
    list.push_back(c.Frame());
  }
  return list;
}

namespace {

// How a creature without limbs moves in frame k (at t, 0..1) of image `image`: idle it sways;
// striking it tips forward (to the left, toward the party); struck it rocks back, tinted; casting
// it glows; falling it sinks, tips and fades.
struct CreatureMotion {
  double tilt = 0, drop = 0, fade = 1, tint = 0, glow = 0;
};

CreatureMotion CreatureMotionOf(int32_t image, int32_t k, double t) {
  CreatureMotion m;
  switch (image) {
    case 0: m.tilt = 0.08 * std::sin(t * 2 * kPi); break;
    case 2:
      m.tilt = 0.35 * (1 - t);
      m.tint = k == 0 ? 0.5 : 0;
      break;
    case 3: m.glow = 0.3 + 0.5 * t; break;
    case 4:
      m.drop = 0.45 * t;
      m.tilt = 0.5 * t;
      m.fade = 1 - t * 0.9;
      break;
    default: m.tilt = -0.45 * std::sin(t * kPi); break;
  }
  return m;
}

// The ink outline, then the motion's glow, tint and fade, and the finished frame.
AgfFrame FinishedCreature(Canvas* c, const CreatureMotion& m) {
  paint::Outline(c, kInk);
  if (m.glow > 0) c->Tint(Rgb{180, 220, 255}, m.glow * 0.5);
  if (m.tint > 0) c->Tint(Rgb{255, 60, 40}, m.tint);
  if (m.fade < 1) c->Fade(m.fade);
  return c->Frame();
}

// Two eyes at (x, y) and (x + 16, y), looking toward the party on the left.
void CreatureEyes(Canvas* c, double x, double y) {
  for (int e = 0; e < 2; ++e) {
    const double ex = x + 16 * e;
    paint::Ball(c, ex, y, 5.5, 6.5, Rgb{250, 250, 245});
    paint::Ball(c, ex - 2, y + 1, 2.5, 3, Rgb{20, 16, 14});
  }
}

// Fighter 5, 便便伞: a walking umbrella, its brown and cream striped canopy with two eyes, its
// crooked handle on two small feet.
std::vector<AgfFrame> PaintedUmbrella(int32_t image, uint16_t w, uint16_t h, int32_t count) {
  const Rgb brown{120, 74, 36}, cream{236, 214, 168}, wood{90, 56, 30};
  std::vector<AgfFrame> list;
  for (int32_t k = 0; k < count; ++k) {
    const double t = count > 1 ? static_cast<double>(k) / (count - 1) : 0.0;
    const CreatureMotion m = CreatureMotionOf(image, k, t);
    const double tilt = m.tilt;
    Canvas c(w, h);
    const double footY = h - 4.0;
    const double cx = w * 0.6, top = h * (0.18 + m.drop);
    // The canopy's rim centre, swung about the feet by the tilt.
    const double len = footY - top - h * 0.3;
    const double rimX = cx + std::sin(tilt) * len, rimY = footY - std::cos(tilt) * len;
    // The handle from the rim's centre to the ground, a hook at its foot, and two feet.
    paint::Limb(&c, rimX, rimY, cx, footY - 10, 2.6, 2.6, wood);
    paint::Limb(&c, cx, footY - 10, cx + 7, footY - 8, 2.6, 2.4, wood);
    paint::Ball(&c, cx - 7, footY - 2, 6, 3, paint::Shade(brown, 0.7));
    paint::Ball(&c, cx + 9, footY - 2, 6, 3, paint::Shade(brown, 0.7));
    // The canopy: a dome over the rim, its edge scalloped, in eight stripes.
    const double rx = w * 0.42, ry = h * 0.3;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Into the canopy's own frame: turned back by the tilt about the rim's centre.
        const double dx = x - rimX, dy = y - rimY;
        const double u = dx * std::cos(tilt) + dy * std::sin(tilt);
        const double v = -dx * std::sin(tilt) + dy * std::cos(tilt);
        const double a = std::atan2(-v, u);  // 0 at the right, pi at the left
        const double scallop = 4 * std::fabs(std::sin(a * 4));
        if (v > scallop || (u / rx) * (u / rx) + (v / ry) * (v / ry) > 1) continue;
        const int stripe = static_cast<int>(std::floor((a / kPi) * 8));
        const double light = 1.15 - 0.35 * (u / rx + 1) / 2 - 0.2 * (1 + v / ry);
        c.Put(x, y, paint::Shade(stripe % 2 == 0 ? brown : cream, light));
      }
    }
    // The tip and the eyes.
    const double tipX = rimX + std::sin(tilt) * ry, tipY = rimY - std::cos(tilt) * ry;
    paint::Ball(&c, tipX, tipY - 3, 2.5, 4, wood);
    CreatureEyes(&c, rimX - 14, rimY - ry * 0.45);
    list.push_back(FinishedCreature(&c, m));
  }
  return list;
}

// Fighter 6, 天真饭团: a rice ball, a white rounded triangle of grains wrapped at its foot in a band
// of dark seaweed, with two eyes, rosy cheeks and two small feet.
std::vector<AgfFrame> PaintedRiceBall(int32_t image, uint16_t w, uint16_t h, int32_t count) {
  const Rgb rice{246, 244, 234}, seaweed{34, 52, 40}, cheek{240, 150, 150}, foot{200, 190, 170};
  std::vector<AgfFrame> list;
  for (int32_t k = 0; k < count; ++k) {
    const double t = count > 1 ? static_cast<double>(k) / (count - 1) : 0.0;
    const CreatureMotion m = CreatureMotionOf(image, k, t);
    Canvas c(w, h);
    const double footY = h - 4.0;
    const double cx = w * 0.6;
    // The ball's size and its centre of turning: the middle of its foot.
    const double half = w * 0.36, tall = h * (0.62 - 0.3 * m.drop);
    const double baseX = cx, baseY = footY - 6;
    paint::Ball(&c, cx - 9, footY - 2, 6, 3, foot);
    paint::Ball(&c, cx + 9, footY - 2, 6, 3, foot);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Into the ball's own frame: u across, v up from the foot, turned back by the tilt.
        const double dx = x - baseX, dy = y - baseY;
        const double u = dx * std::cos(m.tilt) + dy * std::sin(m.tilt);
        const double v = dx * std::sin(m.tilt) - dy * std::cos(m.tilt);
        if (v < 0 || v > tall) continue;
        // A triangle narrowing upward, its corners rounded: the width at height v, less at the
        // rounded foot corners and the rounded top.
        const double rise = v / tall;
        double width = half * (1 - 0.78 * rise);
        if (rise > 0.8) width *= std::sqrt(std::max(0.0, 1 - (rise - 0.8) / 0.2 * 0.9));
        if (rise < 0.12) width -= half * 0.18 * (1 - rise / 0.12) * (1 - rise / 0.12);
        if (std::fabs(u) > width) continue;
        const bool band = rise < 0.3 && std::fabs(u) < half * 0.34;
        const double light = 1.08 - 0.25 * (u / half + 1) / 2 - 0.1 * (1 - rise);
        Rgb colour = band ? seaweed : rice;
        // A few grains: a faint speckle on the rice.
        if (!band && ((x * 7 + y * 13) % 23 == 0)) colour = paint::Shade(rice, 0.9);
        c.Put(x, y, paint::Shade(colour, light));
      }
    }
    // The face, upright in the ball's frame: eyes above the band, cheeks beside them.
    const double faceV = tall * 0.48;
    const double fx = baseX + std::sin(m.tilt) * faceV, fy = baseY - std::cos(m.tilt) * faceV;
    CreatureEyes(&c, fx - 14, fy);
    paint::Ball(&c, fx - 22, fy + 10, 4, 2.5, cheek);
    paint::Ball(&c, fx + 12, fy + 10, 4, 2.5, cheek);
    list.push_back(FinishedCreature(&c, m));
  }
  return list;
}

}  // namespace

std::vector<AgfFrame> PaintedFighter(int32_t fighter, int32_t image, uint16_t w, uint16_t h, int32_t count) {
  if (fighter == 5) return PaintedUmbrella(image, w, h, count);
  if (fighter == 6) return PaintedRiceBall(image, w, h, count);
  const bool party = fighter >= 1 && fighter <= 4;
  const paint::FigureLook look = Person(fighter);
  const Rgb magic = paint::Mix(look.trim, Rgb{255, 255, 255}, 0.4);
  // A player faces right toward the enemy, an enemy left; each stands back from the side it faces.
  const int dir = party ? 1 : -1;
  const double footX = party ? w * 0.36 : w * 0.64;
  const double height = h * (party ? 0.82 : 0.78);
  std::vector<AgfFrame> list;
  for (int32_t k = 0; k < count; ++k) {
    const double t = count > 1 ? static_cast<double>(k) / (count - 1) : 0.0;
    paint::Pose pose;
    double fade = 1, tint = 0;
    if (party) {
      // Blows 0, 1, 3 and 6 strike, 2 and 4 cast, 5 dashes in.
      if (image == 2 || image == 4) {
        pose = paint::CastPose(look, t, image == 2 ? magic : Rgb{120, 200, 255});
      } else if (image == 5) {
        pose = paint::WalkPose(look, t);
        pose.lean = 0.06;
      } else {
        pose = paint::StrikePose(look, t);
      }
    } else {
      switch (image) {
        case 0:
          pose = paint::RestPose(look, t / 2);
          pose.crouch = 0.05;
          break;
        case 2:
          pose = paint::StruckPose(look, t);
          tint = k == 0 ? 0.5 : 0;
          break;
        case 3: pose = paint::CastPose(look, t, magic); break;
        case 4:
          pose = paint::StruckPose(look, 1);
          pose.crouch = 0.3 + 0.5 * t;
          fade = 1 - t * 0.9;
          break;
        default: pose = paint::StrikePose(look, t); break;
      }
    }
    Canvas c(w, h);
    paint::DrawFigure(&c, footX, h - 2.0, height, look, pose, true, dir);
    paint::Outline(&c, kInk);
    if (tint > 0) c.Tint(Rgb{255, 60, 40}, tint);
    if (fade < 1) c.Fade(fade);
    list.push_back(c.Frame());
  }
  return list;
}

std::vector<AgfFrame> PaintedFace(int32_t m, uint16_t w, uint16_t h, int32_t frames) {
  const paint::FigureLook look = Person(m + 1);
  std::vector<AgfFrame> list;
  for (int32_t k = 0; k < frames; ++k) {
    Canvas c(w, h);
    SlatePlate(&c, 0, 0, w, h, paint::Shade(look.cloth, 0.55), 8);
    Canvas person(w, h);
    paint::Pose pose = paint::RestPose(look, 0);
    pose.crouch = 0;
    pose.eyesShut = k == 1;
    const double height = h * 2.3;
    paint::DrawFigure(&person, w * 0.47, h * 0.42 + 0.875 * height, height, look, pose, true, 1);
    paint::Outline(&person, kInk);
    for (int y = 3; y < h - 3; ++y) {
      for (int x = 3; x < w - 3; ++x) {
        if (person.Alpha(x, y) > 0) c.Put(x, y, person.At(x, y));
      }
    }
    list.push_back(c.Frame());
  }
  return list;
}

}  // namespace card_assets
