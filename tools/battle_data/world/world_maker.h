// The world maker: a whole battle's data folder from one readable description.
//
// A description is one UTF-8 text (texts meant for the game are written as GB2312) cut into
// sections by header lines that start with '[' in the first column. Outside the map grids, lines
// starting with '#' are comments and blank lines are skipped.
//
//   [game]            Game.dat's two texts, one a line (optional; "Brevant" and "world" when
//                     absent).
//   [names]           The first texts of the name list inf\slg\gb\slist.txt, one a line in id
//                     order from 0 (the party npc000 to npc006 first, so their ids are 0 to 6).
//                     Every key name and display text the tables use later gets the next free id.
//   [jobs] [efcs] [prop] [npc_dblhit] [npc_base] [global] [skills] [npc_upg] [npc_file]
//                     Rows of the battle tables under inf\slg\gb\, one a line, cells separated by
//                     commas: a number, {key} (the id of a key name) or "text" (the id of a
//                     display text; a range pattern such as "(1,0)(-1,0)(0,1)(0,-1)" is one). The
//                     cells are those of tools/battle_data/units/battle_data_writer.h. A table
//                     may be split over several sections of its name; a table with no rows is
//                     written empty.
//   [map NAME]        A battle map file NAME (a data name, map\slg\m1.map) and its two pictures:
//                       image m1.bmp          the image name (pictures map\slg\m1.sna, m1a.sna)
//                       second m1             the second name
//                       cell 64 32            cell width and height (2 or more)
//                       grid                  then one line a row up to a blank line: '#'
//                                             terrain, any other character open ground; spaces
//                                             are skipped, so even rows may be indented by one
//                       path 3,36 6,20 6,0    the cells a painted road runs through (optional)
//                     The background shows every cell's diamond (terrain grey rocks, open ground
//                     in two greens), the close-up background a sky over a field (800 x 600).
//   [scenes]          The scenario list inf\slg\gb\slggame.dat: NUMBER,FILE,SECOND a line.
//   [scene FILE]      The scene file inf\slg\gb\FILE of the list, in the lines of
//                     tools/battle_data/scene/scene_writer.h (no, map, win, lost, army, enemy,
//                     frnd, ntry, mycoord, coor, event with if and do, box). Its unit, item and
//                     skill names must be names of the tables.
//   [interface]       The battle interface's pictures (panels, button states, the small map's
//                     frame, the scripts' message boxes) in the lines of the interface picture
//                     maker (tools/battle_data/interface/interface_pictures.h; its list
//                     interface_pictures.txt is one). Optional; see also Options::interfaceList.
//   [look]            How the pictures look (world_pictures.h, Look): "painted" draws them with
//                     texture, shading and outline, "unit" and "item" lines choose a unit's person
//                     and an item's thing. Without it every picture is the flat one below.
//
// Made from the tables and scenes without further words (every picture a flat colour with its
// own border, size and frame count, so a frame shows what was drawn where; painted, the same
// sizes, anchors and frame counts hold people, things, flashes and plates):
//   - each unit image of npc_base (c18) and npc_file (c2): npc\slg\NAME.npc (8 entries: standing
//     and acted by facing) and NAMEa.npc, NAMEb.npc, NAMEc.npc (attack, hurt and cast poses, 4
//     entries by facing), each unit its own colours;
//   - each item of prop: its picture image\prop\IMAGE.agf (c2; a square with the key's first
//     letter), the effect set image\prop\IMAGE.agg of an accessory (type 10), and its animation
//     movie\slg_movie\NAME (c24, a name ending in ".agf") when it has one;
//   - each skill's animation (c16): movie\slg_movie\NAME.agg (4 entries by facing) for a physical
//     skill (c2 not 0), movie\slg_movie\NAME.agf for a magic one;
//   - the floating-number glyphs movie\slg_movie\hurt.agg (digits, plus, minus, the kinds' labels);
//   - the banners movie\slg_movie\slg_fight.agf, slg_player.agf, slg_enemy.agf, slg_win.agf,
//     slg_lost.agf, and the round banner's slg_round.agf and slg_r0.agf .. slg_r9.agf;
//   - each chest's sprite set npc\slg\IMAGE.npc (boxes not hidden; 4 entries by facing).
// No sounds (wav\, music\) are made: the battle plays none then.
// Letters and digits come from the 24-pixel font given in the options (an ASCII24.FON image), or
// from a small built-in one. The font files themselves (font\gb\) are written only when asked.
//
// Any file may be left out by its data name, spelt as above ("movie\slg_movie\hurt.agg",
// "inf\slg\gb\skills.txt"), to test what the battle does without it.
//
// The command tools/battle_data/world/main.cpp ("battle_world DESCRIPTION DATA_FOLDER") writes a
// description's world into a folder; the demo's battle (tools/battle_data/demo/demo_world.txt) is
// one. tools/battle_data/world/skirmish_world.txt is a small world for whole battles played by the
// computer on both sides: a 14 x 40 map (896 x 640 pixels, a few rocks), the party's swordsman
// and mage, an allied villager and three enemies a few cells apart, physical and magic skills and
// a heal, a herb given at the opening banner, the seven loot items in prop.txt; won when no enemy
// is left, lost when no party unit is.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace battle_world {

enum class Fonts {
  kNone,       // no font files
  kSynthetic,  // the four font files of tools/font with every glyph by its synthetic rule
  kEmpty,      // the four font files with every glyph empty
};

struct Options {
  std::set<std::string> leaveOut;  // data names not written
  // The ASCII24.FON image (16 x 24 glyphs) the pictures' letters and digits are drawn with; empty
  // (or not a whole font): the built-in 5 x 7 letters, doubled.
  std::vector<uint8_t> glyphFont;
  // The CHINE24.FON image (24 x 24 GB2312 glyphs): with a whole one the banners read in Chinese
  // and the interface pictures' GB2312 captions are drawn; else the banners are English.
  std::vector<uint8_t> hanziFont;
  Fonts fonts = Fonts::kNone;
  // The interface pictures' list (the lines of an [interface] section) for a description without
  // one: the text of tools/battle_data/interface/interface_pictures.txt gives the panels their
  // pictures. Empty: no interface pictures.
  std::string interfaceList;
};

struct World {
  // Every file by data name ("inf\slg\gb\slist.txt"), the left-out ones already gone.
  std::map<std::string, std::vector<uint8_t>> files;
  // The name list's texts (GB2312) in id order.
  std::vector<std::string> names;

  // The name id of a key name or UTF-8 text of the list; -1 when it holds none.
  int32_t Id(const std::string& utf8) const;
};

// The world of a description. False, with "line N: ..." (the description's line) or the reason
// in `error`, when a section cannot be read, a scene names a unit, item or skill the tables lack,
// or a scene of the list has no [scene] section.
bool Make(std::string_view description, const Options& options, World* world, std::string* error);

// Writes the files into the platform's data folder (plat::SetDataFolder), making their folders.
// False with the failing name in `error`.
bool Put(const World& world, std::string* error);

// Make, then Put.
bool MakeAndPut(std::string_view description, const Options& options, std::string* error);

// The text of a description file (a host path). False with the reason in `error`.
bool ReadDescription(const std::string& path, std::string* text, std::string* error);

}  // namespace battle_world
