/*
 * Makes the sprite files of a battle: a unit's four animation sets, effects, a chest and hurt
 * glyphs. Units and effects come either as plain test shapes, built by the map writers from specs,
 * or painted frame by frame on a canvas. EntrySpec fixes size, hot spot and frame count for both
 * kinds of unit, so the two have the same layout. Painted entries pass through Group, which wraps
 * each as an AGF image with its hot spot and packs them into one AGG.
 */
#include "tools/battle_data/sprites/battle_sprites.h"

#include <cmath>
#include <utility>

#include "tools/image/agf_writer.h"

namespace battle_sprites {

namespace {

// These tables are indexed by set. Set 0 has eight entries: four facings walking, then the same
// four resting.
constexpr int32_t kEntries[4] = {8, 4, 4, 4};
constexpr int32_t kFrames[4] = {4, 5, 3, 6};
// Element 0 is not read, since set 0 takes its head colour from the unit's look.
constexpr uint16_t kSetHeads[4] = {0, 0xF800, 0xFFFF, 0x041F};

using paint::kPi;

// The painted person's height in an entry.
constexpr double kFigureHeight = 34;
using paint::kInk;

// The pose of frame f of `frames` of a set (resting for the base set's entries 4-7), and the
// tint of a struck frame: red, then white, then none.
paint::Pose PoseOf(int32_t set, bool resting, int32_t f, int32_t frames, const paint::FigureLook& figure,
                   paint::Rgb magic, paint::Rgb* tint, double* tintAmount) {
  // t reaches 1 on the last frame, for poses that play through once; cycle stops one step short,
  // so a loop does not show its first pose twice. With 4 frames t runs 0, 1/3, 2/3, 1 and cycle 0,
  // 0.25, 0.5, 0.75. A single frame gets t = 0.
  const double t = frames > 1 ? static_cast<double>(f) / (frames - 1) : 0.0;
  const double cycle = static_cast<double>(f) / frames;
  *tintAmount = 0;
  // The tint is set only here; on other frames the amount stays 0 and the caller must not use the
  // colour.
  if (set == 2 && f < 2) {
    *tint = f == 0 ? paint::Rgb{255, 60, 40} : paint::Rgb{255, 255, 255};
    *tintAmount = f == 0 ? 0.5 : 0.45;
  }
  switch (set) {
    case 0: return resting ? paint::RestPose(figure, cycle) : paint::WalkPose(figure, cycle);
    case 1: return paint::StrikePose(figure, t);
    case 2: return paint::StruckPose(figure, t);
    default: return paint::CastPose(figure, t, magic);
  }
}

// Entry i takes hot spot i, so hotSpots must be at least as long as entries.
image_writers::WrittenFile Group(const std::vector<std::vector<image_writers::AgfFrame>>& entries,
                                 const std::vector<std::pair<int32_t, int32_t>>& hotSpots) {
  std::vector<std::vector<uint8_t>> images;
  for (size_t i = 0; i < entries.size(); ++i) {
    image_writers::AgfOptions options;
    options.hotX = hotSpots[i].first;
    options.hotY = hotSpots[i].second;
    images.push_back(image_writers::WriteAgf(entries[i], options).bytes);
  }
  return image_writers::WriteAgg(images);
}

}  // namespace

// Within a set each entry is larger and longer than the one before. For a 40 x 50 look, set 2,
// entry 3 is 54 x 57 with its hot spot at (27, 54) and 3 + 3 = 6 frames.
map_writers::NpcSetSpec EntrySpec(const UnitLook& look, int32_t set, int32_t entry) {
  map_writers::NpcSetSpec spec;
  spec.width = static_cast<uint16_t>(look.width + 2 * entry + 4 * set);
  spec.height = static_cast<uint16_t>(look.height + entry + 2 * set);
  spec.hotX = spec.width / 2;
  spec.hotY = spec.height - 1 - set;
  spec.body = look.body;
  spec.head = set == 0 ? look.head : kSetHeads[set];
  spec.stripe = look.stripe;
  spec.frames = kFrames[set] + entry;
  return spec;
}

std::array<image_writers::WrittenFile, 4> WriteUnitSets(const UnitLook& look) {
  std::array<image_writers::WrittenFile, 4> sets;
  for (int32_t s = 0; s < 4; ++s) {
    std::vector<map_writers::NpcSetSpec> entries;
    for (int32_t e = 0; e < kEntries[s]; ++e) entries.push_back(EntrySpec(look, s, e));
    sets[static_cast<size_t>(s)] = map_writers::WriteSpriteSet(entries);
  }
  return sets;
}

std::array<image_writers::WrittenFile, 4> WritePaintedUnitSets(const UnitLook& look, const paint::FigureLook& figure,
                                                               paint::Rgb magic) {
  std::array<image_writers::WrittenFile, 4> sets;
  for (int32_t s = 0; s < 4; ++s) {
    std::vector<std::vector<image_writers::AgfFrame>> entries;
    std::vector<std::pair<int32_t, int32_t>> hotSpots;
    for (int32_t e = 0; e < kEntries[s]; ++e) {
      const map_writers::NpcSetSpec spec = EntrySpec(look, s, e);
      // Entries 4-7 of set 0 repeat facings 0-3. Facings 2 and 3 show the front, 1 and 2 turn to
      // the right.
      const int32_t facing = e % 4;
      const bool front = facing >= 2;
      const int dir = facing == 1 || facing == 2 ? 1 : -1;
      std::vector<image_writers::AgfFrame> frames;
      for (int32_t f = 0; f < spec.frames; ++f) {
        paint::Canvas canvas(spec.width, spec.height);
        paint::Rgb tint;
        double tintAmount = 0;
        const paint::Pose pose = PoseOf(s, s == 0 && e >= 4, f, spec.frames, figure, magic, &tint, &tintAmount);
        paint::DrawFigure(&canvas, spec.hotX + 0.5, spec.hotY + 1.0, kFigureHeight, figure, pose, front, dir);
        paint::Outline(&canvas, kInk);
        if (tintAmount > 0) canvas.Tint(tint, tintAmount);
        frames.push_back(canvas.Frame());
      }
      entries.push_back(frames);
      hotSpots.push_back({spec.hotX, spec.hotY});
    }
    sets[static_cast<size_t>(s)] = Group(entries, hotSpots);
  }
  return sets;
}

std::array<std::string, 4> UnitSetNames(const std::string& image) {
  const std::string stem = "npc\\slg\\" + image;
  return {stem + ".npc", stem + "a.npc", stem + "b.npc", stem + "c.npc"};
}

// Four square entries, each 4 pixels wider and one frame longer than the last: size 32 with 5
// frames gives 32, 36, 40 and 44 pixels and 5, 6, 7 and 8 frames.
image_writers::WrittenFile WriteEffectSet(uint16_t size, int32_t frames, uint16_t colour) {
  std::vector<map_writers::NpcSetSpec> entries;
  for (int32_t f = 0; f < 4; ++f) {
    map_writers::NpcSetSpec spec;
    spec.width = static_cast<uint16_t>(size + 4 * f);
    spec.height = spec.width;
    spec.hotX = spec.width / 2;
    spec.hotY = spec.height - 1;
    spec.body = colour;
    spec.head = colour;
    spec.stripe = 0xFFFF;
    spec.frames = frames + f;
    entries.push_back(spec);
  }
  return map_writers::WriteSpriteSet(entries);
}

// Keeps the sizes, frame counts and hot spots of WriteEffectSet, so either can stand in for the
// other.
image_writers::WrittenFile WritePaintedEffectSet(uint16_t size, int32_t frames, uint16_t colour, bool slash) {
  const paint::Rgb edge = paint::FromRgb565(colour);
  std::vector<std::vector<image_writers::AgfFrame>> entries;
  std::vector<std::pair<int32_t, int32_t>> hotSpots;
  for (int32_t facing = 0; facing < 4; ++facing) {
    const int32_t w = size + 4 * facing;
    const int32_t count = frames + facing;
    const double cx = w / 2.0, cy = w - 1 - w * 0.45;
    std::vector<image_writers::AgfFrame> list;
    for (int32_t f = 0; f < count; ++f) {
      const double t = count > 1 ? static_cast<double>(f) / (count - 1) : 0.0;
      paint::Canvas canvas(w, w);
      if (slash) {
        // An arc from the upper side to the lower one of the facing, its head sweeping on, its tail
        // fading; the side by facing (0 and 3 to the left, 1 and 2 to the right).
        const int dir = facing == 1 || facing == 2 ? 1 : -1;
        const double radius = w * 0.4;
        // The head's angle runs from -2.2 to 1.4 radians over the animation, and 40 dabs trail up
        // to 1.6 radians behind it.
        const double head = -2.2 + 3.6 * t;
        for (int32_t k = 0; k < 40; ++k) {
          const double a = head - 1.6 * k / 40.0;
          // Nothing is drawn before the starting angle, so the arc grows out of one point: at t =
          // 0 only the first dab appears.
          if (a < -2.2) break;
          // The first factor thins the tail; the second dims the whole arc near the end, leaving a
          // fifth of its strength on the last frame.
          const double fade = (1 - k / 40.0) * (t < 0.85 ? 1.0 : (1 - t) / 0.15 + 0.2);
          const double x = cx + dir * radius * std::sin(a + kPi / 2), y = cy - radius * std::cos(a + kPi / 2) * 0.8;
          // The narrow white core must follow the wide coloured glow, or the glow would cover it.
          paint::Glow(&canvas, x, y, w * 0.09 * (1 - k / 60.0), edge, 0.9 * fade);
          paint::Glow(&canvas, x, y, w * 0.04, paint::Rgb{255, 255, 255}, fade);
        }
      } else {
        // Eight sparks on a flattened ring that turns 2.4 radians while it widens and fades. For w
        // = 40 the radius grows from 7.2 to 16 pixels.
        for (int32_t k = 0; k < 8; ++k) {
          const double a = 2 * kPi * k / 8 + t * 2.4;
          const double r = w * (0.18 + 0.22 * t);
          const double x = cx + r * std::cos(a), y = cy + r * std::sin(a) * 0.55;
          paint::Glow(&canvas, x, y, w * 0.12, edge, 0.85 * (1 - 0.6 * t));
          paint::Glow(&canvas, x, y, w * 0.04, paint::Rgb{255, 255, 240}, 1 - 0.5 * t);
        }
      }
      list.push_back(canvas.Frame());
    }
    entries.push_back(list);
    hotSpots.push_back({w / 2, w - 1});
  }
  return Group(entries, hotSpots);
}

image_writers::WrittenFile WritePaintedChest(uint16_t size, int32_t frames) {
  std::vector<std::vector<image_writers::AgfFrame>> entries;
  std::vector<std::pair<int32_t, int32_t>> hotSpots;
  const paint::Rgb iron{70, 72, 80};
  for (int32_t facing = 0; facing < 4; ++facing) {
    const int32_t w = size + 4 * facing;
    paint::Canvas canvas(w, w);
    // For w = 32 the chest spans columns 4 to 27 and rows 12 to 30, with the lid's seam at row 18.
    const int32_t left = w / 8, right = w - 1 - w / 8, top = w * 3 / 8, lid = w * 9 / 16, bottom = w - 2;
    for (int32_t y = top; y <= bottom; ++y) {
      for (int32_t x = left; x <= right; ++x) {
        paint::Rgb wood = paint::FromRgb565(paint::Wood(x, y, paint::Rgb565(150, 96, 50), 31));
        // The lid darkens from its top edge towards the seam; the max keeps the divisor above zero
        // at tiny sizes.
        if (y < lid) wood = paint::Shade(wood, 1.15 - 0.3 * (y - top) / std::max(1, lid - top));
        // Two bands, three pixels wide, a quarter in from each side: columns 8-10 and 21-23 for w
        // = 32.
        const bool band = std::abs(x - left - (right - left) / 4) < 2 || std::abs(x - right + (right - left) / 4) < 2;
        // The seam is tested first, so it runs unbroken across the bands.
        const paint::Rgb c = y == lid ? paint::Shade(wood, 0.4) : band ? paint::Shade(iron, y < lid ? 1.3 : 1.0) : wood;
        canvas.Put(x, y, c);
      }
    }
    paint::Ball(&canvas, w / 2.0, lid + 1.5, 2.2, 2.6, paint::Rgb{230, 190, 70});
    paint::Outline(&canvas, kInk);
    // The chest does not move: one picture is repeated for every frame.
    std::vector<image_writers::AgfFrame> list(static_cast<size_t>(frames + facing), canvas.Frame());
    entries.push_back(list);
    hotSpots.push_back({w / 2, w - 1});
  }
  return Group(entries, hotSpots);
}

image_writers::WrittenFile WriteHurtAgg(const std::vector<Glyph>& glyphs) {
  std::vector<std::vector<uint8_t>> images;
  for (const Glyph& g : glyphs) {
    std::vector<image_writers::AgfFrame> frames;
    for (int32_t f = 0; f < g.frames; ++f) {
      // Odd frames gain the bits of 0x18E3, which makes the glyph flicker: 0x0841 becomes 0x18E3.
      // A colour that already has those bits, such as 0xFFFF, does not change.
      const uint16_t colour = (f % 2) ? static_cast<uint16_t>(g.colour | 0x18E3) : g.colour;
      auto ink = [&](int x, int y) {
        // Ink is read row by row, and pixels past its end count as 0, so a short list leaves the
        // rest of the glyph empty.
        const size_t i = static_cast<size_t>(y) * g.width + static_cast<size_t>(x);
        return i < g.ink.size() ? g.ink[i] : 0;
      };
      // Ink 2 gets colour 0 but the same 31 as ink 1 from the second function; other values get 0
      // from both.
      frames.push_back(image_writers::MakeFrame(
          g.width, g.height, [&](int x, int y) { return ink(x, y) == 1 ? colour : 0; },
          [&](int x, int y) { return ink(x, y) == 1 || ink(x, y) == 2 ? 31 : 0; }));
    }
    images.push_back(image_writers::WriteAgf(frames).bytes);
  }
  return image_writers::WriteAgg(images);
}

std::vector<Glyph> TestGlyphs() {
  std::vector<Glyph> glyphs;
  // Twenty glyphs of different sizes, from 14 x 6 to 33 x 25, with frame counts cycling through 1
  // to 4. Each is a filled rectangle inside an empty border one pixel wide.
  for (int g = 0; g < 20; ++g) {
    Glyph glyph;
    glyph.width = static_cast<uint16_t>(14 + g);
    glyph.height = static_cast<uint16_t>(6 + g);
    glyph.frames = 1 + g % 4;
    // The largest product, 0x0841 * 20 = 0xA514, still fits in 16 bits, so all twenty colours
    // differ.
    glyph.colour = static_cast<uint16_t>(0x0841 * (g + 1));
    for (int y = 0; y < glyph.height; ++y) {
      for (int x = 0; x < glyph.width; ++x) {
        glyph.ink.push_back(x > 0 && y > 0 && x < glyph.width - 1 && y < glyph.height - 1 ? 1 : 0);
      }
    }
    glyphs.push_back(glyph);
  }
  return glyphs;
}

}  // namespace battle_sprites
