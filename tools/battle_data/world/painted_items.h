// The world maker's painted item pictures and flashes (a description whose [look] says "painted"):
// an item is a thing of its kind (a herb, a blade, a bottle, ...) shaded and outlined on a dark
// bevelled tile of the flat picture's size; a flash is a glow of light with sparks, of the flat
// burst's size, frame count and hot spot.
#pragma once

#include <cstdint>
#include <string>

#include "tools/image/written_file.h"

namespace battle_world {

enum class ItemKind {
  kOre,
  kDagger,
  kArmour,
  kGloves,
  kSword,
  kCape,
  kBelt,
  kBoots,
  kSandals,
  kHerb,
  kPills,
  kPotion,
  kAmulet,
  kCharm
};

// The kind of a look line's word ("herb", "sword", ...); false when it names none.
bool ItemKindOf(const std::string& word, ItemKind* kind);
// The kind an item of prop type `type` is drawn as without a look line: 0 ore, 1 a dagger, 2 armour,
// 3 gloves, 4 a sword, 5 a cape, 6 a belt, 7 boots, 8 sandals, 9 a bottle, 10 a charm (the accessory
// worn for its effect in combat). Other things of a type (an amulet worn at the neck) take a look line.
ItemKind ItemKindOfType(int32_t type);

// An item's picture, `size` square, opaque, its hot spot (0, 0); `accent` (RGB565) tints the
// thing's cloth, stone or liquid.
image_writers::WrittenFile PaintedItem(ItemKind kind, int32_t size, uint16_t accent);

// A flash of `colour`: `frames` frames of a size x size square, a glow that swells and fades with
// sparks flying out, its hot spot the middle.
image_writers::WrittenFile PaintedFlash(uint16_t size, int32_t frames, uint16_t colour);

}  // namespace battle_world
