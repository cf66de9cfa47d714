// Writers of the battle units' pictures: a unit's four sprite sets (NAME.npc with 8 entries,
// NAMEa.npc, NAMEb.npc and NAMEc.npc with 4), an item's effect set (4 entries, one a facing) and
// the floating-number glyphs hurt.agg. Every entry has its own size, anchor, frame count and
// colours, so a drawing shows which set, entry and frame it came from. The files' fields are the
// AGG writer's ("count", "size[i]", "image[i]"), so a test can damage any of them.
//
// The painted sets (the demo's) keep every entry's size, anchor and frame count but draw a person
// in it, outlined: walking and resting by facing, striking, struck and casting; the painted effect
// sets a slash or a ring of sparks, and the painted chest a banded wooden chest.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/image/paint_figures.h"
#include "tools/image/written_file.h"
#include "tools/maps/npc_writer.h"

namespace battle_sprites {

// What a unit looks like: entry e of set s (0 base, 1 a, 2 b, 3 c) is EntrySpec(look, s, e).
struct UnitLook {
  uint16_t width = 24;  // of entry 0 of the base set; each entry is wider and taller
  uint16_t height = 40;
  uint16_t body = 0x7BEF;
  uint16_t head = 0xFE60;
  uint16_t stripe = 0x001F;
};

// Entry e of set s: width + 2e + 4s, height + e + 2s, anchored at the middle of its bottom row
// less s, with (base 4, a 5, b 3, c 6) + e frames; the head colour tells the set (base the look's,
// a red, b white, c blue) and the body is the look's.
map_writers::NpcSetSpec EntrySpec(const UnitLook& look, int32_t set, int32_t entry);
// The four sets in the order base, a, b, c.
std::array<image_writers::WrittenFile, 4> WriteUnitSets(const UnitLook& look);
// The four file names of a unit's sets: "npc\slg\" + image + ".npc", "a.npc", "b.npc", "c.npc".
std::array<std::string, 4> UnitSetNames(const std::string& image);

// The four sets with the entries of EntrySpec(look, s, e), each a person of `figure` drawn over its
// frames: base entries 0-3 walking with facing e (0 up-left, 1 up-right, 2 down-right, 3 down-left:
// the back seen for 0 and 1, the face for 2 and 3), 4-7 resting with facing e - 4; set a striking,
// b struck (flashing red, then white), c casting a ball of `magic` light.
std::array<image_writers::WrittenFile, 4> WritePaintedUnitSets(const UnitLook& look, const paint::FigureLook& figure,
                                                               paint::Rgb magic);

// An effect set of 4 entries (by facing): entry f is (size + 4f) square, anchored at its middle
// bottom, with frames + f frames, in `colour` with a white stripe.
image_writers::WrittenFile WriteEffectSet(uint16_t size, int32_t frames, uint16_t colour);
// The same entries painted: a slash (a bright arc sweeping across by facing, `colour` at its edge)
// or, without `slash`, a ring of sparks of `colour` turning around the anchor.
image_writers::WrittenFile WritePaintedEffectSet(uint16_t size, int32_t frames, uint16_t colour, bool slash);
// The entries of WriteEffectSet(size, frames, ...) each a wooden chest with iron bands and a lock.
image_writers::WrittenFile WritePaintedChest(uint16_t size, int32_t frames);

// One glyph of hurt.agg: `frames` frames of width x height; pixel (x, y) by ink[y * width + x]:
// 1 `colour` (brighter on odd frames), 2 the outline (black), anything else clear.
struct Glyph {
  uint16_t width = 0;
  uint16_t height = 0;
  int32_t frames = 1;
  uint16_t colour = 0xFFFF;
  std::vector<uint8_t> ink;
};
image_writers::WrittenFile WriteHurtAgg(const std::vector<Glyph>& glyphs);
// The test glyph set: 20 glyphs, glyph g filled (a one-pixel clear border) in width 14 + g,
// height 6 + g, 1 + g % 4 frames, colour 0x0841 x (g + 1).
std::vector<Glyph> TestGlyphs();

}  // namespace battle_sprites
