// The card battle's painted pictures (card_assets.h, Options::painted): each the frames of a
// picture of the given size, drawn with the painting routines of tools/image/paint_figures.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/image/agf_writer.h"
#include "tools/image/paint_caption.h"

namespace card_assets {

using image_writers::AgfFrame;

// Background n: a landscape (sky, mountains, a field with a road), its light by n (day, forest,
// dusk, ...).
AgfFrame PaintedBackground(int32_t n, uint16_t w, uint16_t h);
// The overlay: a carved dark wooden frame round the clear 640 x 360 battle area, the log box a dark
// inset (x 110..639, y 385..469) that text stays readable on.
AgfFrame PaintedOperate();
// A bevelled slate plate of `colour` (RGB565); `hole` keeps only a gold-lined rim, the inside clear;
// frame k > 0 is a little brighter; a caption (GB2312) given with its font is drawn centred on
// every frame, outlined.
std::vector<AgfFrame> PaintedPlate(uint16_t w, uint16_t h, uint16_t colour, int32_t frames, bool hole = false,
                                   const paint::CaptionFont* font = nullptr, const std::string& caption = {});
// A selection bar: a dark slate plate rimmed in `colour`, text drawn over it stays readable.
AgfFrame PaintedBar(uint16_t w, uint16_t h, uint16_t colour);
// The card picker's panel, `w` x `h` (its left top corner the screen's (x, y)), behind the two
// columns of cards: a dark slate, a little see-through, with the two columns sunk into it at the
// screen's rectangles `columns`, and raised plates on the screen's rectangles `buttons` (left,
// top, right, bottom, ends included), each with its caption (GB2312; its characters one under the
// other when the plate is narrow) drawn with the font when one is given.
struct PickerArea {
  int32_t x0, y0, x1, y1;
  std::string caption;
};
AgfFrame PaintedPicker(int32_t x, int32_t y, uint16_t w, uint16_t h, const std::vector<PickerArea>& columns,
                       const std::vector<PickerArea>& buttons, const paint::CaptionFont* font);
// The chain light: frame 0 an unlit gem on a plate, frame 1 the gem glowing.
std::vector<AgfFrame> PaintedLight(uint16_t size);
// Command icon i (0 cards, 1 spells, 2 support, 3 items, 4 taking over, 5 escape) on a plate.
AgfFrame PaintedIcon(int32_t i, uint16_t w, uint16_t h);
// Card k: parchment in a coloured frame with its attribute's gem; frame 1 lit.
std::vector<AgfFrame> PaintedCard(int32_t k, uint16_t w, uint16_t h);
// Spell n: `frames` frames of a swirl of light gathering and bursting.
std::vector<AgfFrame> PaintedSpell(int32_t n, uint16_t w, uint16_t h, int32_t frames);
// Image `image` of fighter `fighter`'s set: `count` frames of its person (see FighterSet);
// fighter 5, the enemy 便便伞, a walking umbrella; fighter 6, the enemy 天真饭团, a rice ball.
std::vector<AgfFrame> PaintedFighter(int32_t fighter, int32_t image, uint16_t w, uint16_t h, int32_t count);
// Member m's portrait: head and shoulders on a plate, frame 1 with the eyes shut.
std::vector<AgfFrame> PaintedFace(int32_t m, uint16_t w, uint16_t h, int32_t frames);

}  // namespace card_assets
