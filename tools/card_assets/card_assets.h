// Writes the card battle's files: backgrounds CMT\FB%03d.AGF, the overlay ITC\Operate.agf, the
// command icons CMT\ICON.AGG (six icons at distinct header positions), the cards CMT\card.agg,
// CMT\STATUS.AGG, CMT\selecard.agf, CMT\SeleCurs.agf, CMT\ICO_CARD.AGF, CMT\FREEHAND.AGF,
// CMT\ico_col.agf, CMT\Light.agf, the spell animations CMT\MAG%03d.agf, the fighter sets
// CMT\FIG%03d.NPC (players 1..4 with seven images, enemies 5..42 with five), the party's
// pictures CMT\FACE%03d.AGG, CMT\PANEL%03d.AGF, CMT\ITEMBACK.AGF, CMT\EQUIP0..2.AGF, and the
// sounds wav\WAV00n.wav, Wav\fig%03d_%1d.wav, Wav\Mag%03d.wav.
//
// Every picture is a flat, distinct colour with a border, so a screenshot shows what was drawn
// where; or, painted (the demo's), the same sizes, hot spots and frame counts hold a landscape, a
// carved wooden frame, bevelled slate panels, cards with their emblems, command icons, glowing
// spells and people in their poses. The file images come back with their named fields
// (tools/image/written_file.h) for tests that damage them.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/image/written_file.h"

namespace card_assets {

using image_writers::WrittenFile;

struct Options {
  std::set<std::string> leaveOut;  // data names not written (as spelt below)
  int32_t blowFrames = 6;          // frames of each blow image
  bool voices = true;              // the fighters' voice files
  // Every background, fighter set and spell animation; else only those the tests meet (the
  // backgrounds of groups 0 and 20, fighters 1..6 and 40, animation 1), which is much quicker.
  bool everything = false;
  bool painted = false;  // painted pictures in place of the flat ones
  // The demo's 24-pixel fonts (ASCII24.FON, CHINE24.FON): the painted bare-hands button carries
  // its label 空手 drawn with them; without a whole ASCII24.FON it has none.
  std::vector<uint8_t> captionFont = {};
  std::vector<uint8_t> captionHanzi = {};
};

// Header positions of the command icons and of the cards (tests click them).
struct Place {
  int32_t x, y, w, h;
};
Place IconPlace(int32_t i);
Place CardPlace(int32_t k);
Place FreehandPlace();
Place PanelPlace(int32_t m);
Place EnemyPlace();
// The card picker's panel (CMT\selecard.agf), round the picker's two columns of cards, its page
// turns and its sorting places.
Place PickerPlace();

// A fighter set: `images` AGF images of `frames` frames each (image 0 of an enemy loops with 2).
// Painted, a player (1..4) strikes, casts and parries in its images, and an enemy stands (0),
// strikes (1), is struck (2), casts (3) and fades away (4).
WrittenFile FighterSet(int32_t fighter, int32_t images, int32_t frames, bool painted = false);
// Every file, by data name.
std::map<std::string, WrittenFile> Files(const Options& options = {});
// Writes them into the platform's data folder (folders made on the way).
bool Write(const Options& options, std::string* error);

}  // namespace card_assets
