// The card battle's files, each a small picture of its own colour, or painted.
#include "tools/card_assets/card_assets.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <utility>

#include "platform/files.h"
#include "tools/card_assets/card_paintings.h"
#include "tools/image/agf_writer.h"
#include "tools/tagged_text_writer/tree_source.h"
#include "tools/wav/wav_writer.h"

namespace card_assets {

namespace {

using image_writers::AgfFrame;
using image_writers::AgfOptions;

// Packs 5-6-5: red and blue run 0 to 31, green 0 to 63. A value beyond its range wraps under the
// mask instead of stopping at the top, so a green of 70 becomes 6.
uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>((r & 31) << 11 | (g & 63) << 5 | (b & 31)); }

// A flat frame of `colour` with a one-pixel darker border; `hole` leaves the inside transparent.
AgfFrame Flat(uint16_t w, uint16_t h, uint16_t colour, int frame = 0, bool hole = false) {
  // Halves all three channels at once. The mask clears bits 15, 10 and 4, where a channel's lowest
  // bit would otherwise land at the top of its neighbour: 0xFFE0 (31, 63, 0) becomes 0x7BE0 (15,
  // 31, 0).
  const uint16_t shade = static_cast<uint16_t>((colour >> 1) & 0x7BEF);
  return image_writers::MakeFrame(
      w, h,
      [&](int x, int y) {
        const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
        // A stripe that moves with the frame number, so that frames differ.
        const bool stripe = (x + 2 * frame) % 8 == 0;
        // Frame 0 is striped at columns 0, 8, 16 and frame 1 at 6, 14, 22. The pattern returns
        // after four frames, so frame 4 equals frame 0.
        return border || stripe ? shade : colour;
      },
      [&](int x, int y) {
        // This second function gives the opacity, 0 for clear and 31 for solid. With `hole` the
        // stripes vanish along with the inside and only the border is left.
        const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
        return hole && !border ? 0 : 31;
      });
}

// One hot spot serves all frames of the file. Pictures with a fixed place on the screen carry its
// corner here; the others pass 0, 0.
WrittenFile Agf(const std::vector<AgfFrame>& frames, int32_t x, int32_t y) {
  AgfOptions o;
  o.hotX = x;
  o.hotY = y;
  return image_writers::WriteAgf(frames, o);
}

WrittenFile Single(uint16_t w, uint16_t h, uint16_t colour, int32_t x, int32_t y, int32_t frames = 1) {
  std::vector<AgfFrame> f;
  for (int k = 0; k < frames; ++k) f.push_back(Flat(w, h, colour, k));
  return Agf(f, x, y);
}

// The images keep the order of the list, so a picture's number in the group is its position there.
WrittenFile Group(const std::vector<WrittenFile>& images) {
  std::vector<std::vector<uint8_t>> bytes;
  for (const WrittenFile& i : images) bytes.push_back(i.bytes);
  return image_writers::WriteAgg(bytes);
}

// The overlay, drawn full-screen after the background every frame: opaque everywhere but the
// 640 x 360 battle area, so that it covers what the frame before left at the right and below, the
// log box included (a darker opaque panel the log lines are written on afresh each frame).
WrittenFile Operate() {
  // The bounds are half open: the box covers columns 110 to 639 and rows 385 to 469, wholly below
  // the 360 rows of the battle area.
  const auto logBox = [](int x, int y) { return x >= 110 && x < 640 && y >= 385 && y < 470; };
  AgfFrame f = image_writers::MakeFrame(
      800, 600, [&](int x, int y) { return logBox(x, y) ? Rgb(2, 4, 6) : Rgb(4 + x / 200, 8, 12); },
      [](int x, int y) { return x < 640 && y < 360 ? 0 : 31; });
  return Agf({f}, 0, 0);
}

WrittenFile Wav() { return wav_writer::WriteWav(wav_writer::ToneSpec(40, 11025)); }

// `format` must hold exactly one int conversion. The result is cut at 63 characters, which the
// short names built here stay well under.
std::string Name(const char* format, int n) {
  char s[64];
  std::snprintf(s, sizeof s, format, n);
  return s;
}

}  // namespace

Place IconPlace(int32_t i) { return {130 + 80 * i, 540, 64, 40}; }
// Six cards to a row, 95 pixels apart, with rows 150 apart: card 7 is column 1 of row 1, at 135,
// 190.
Place CardPlace(int32_t k) { return {40 + 95 * (k % 6), 40 + 150 * (k / 6), 40, 56}; }
Place FreehandPlace() { return {580, 300, 48, 32}; }
Place PanelPlace(int32_t m) {
  static const Place places[4] = {
      {40, 110, 160, 190}, {260, 110, 160, 190}, {460, 100, 150, 110}, {460, 240, 150, 100}};
  // The mask keeps the index within the four entries, so 4 gives the first panel again.
  return places[m & 3];
}
Place EnemyPlace() { return {420, 120, 96, 120}; }
// The panel ends at 596, 344, inside the 640 x 360 battle area. The picker's columns and buttons
// in Make are laid out within these bounds, so they have to move with it.
Place PickerPlace() { return {164, 16, 432, 328}; }

// Builds one group with an AGF for each of the `images` pictures. Fighters 1 to 4 are the players,
// with a smaller figure and a different hot spot from the rest.
WrittenFile FighterSet(int32_t fighter, int32_t images, int32_t frames, bool painted) {
  std::vector<WrittenFile> list;
  const bool player = fighter >= 1 && fighter <= 4;
  for (int32_t i = 0; i < images; ++i) {
    const uint16_t colour = Rgb(8 + 3 * i, (fighter * 5) % 64, 20 + (fighter % 12));
    // The first image of a fighter who is not a player has two frames whatever `frames` says; the
    // other images follow `frames`.
    const int32_t count = !player && i == 0 ? 2 : frames;
    // The 96 x 120 repeats the size in EnemyPlace, whose corner is the hot spot below, so the two
    // must be changed together.
    const uint16_t w = player ? 80 : 96, h = player ? 100 : 120;
    std::vector<AgfFrame> f;
    if (painted) f = PaintedFighter(fighter, i, w, h, count);
    for (int k = 0; !painted && k < count; ++k) f.push_back(Flat(w, h, colour, k));
    const Place e = EnemyPlace();
    list.push_back(player ? Agf(f, 140, 200) : Agf(f, e.x, e.y));
  }
  return Group(list);
}

namespace {

// Builds the whole set in memory, keyed by data name. Without `everything`, the numbered
// backgrounds, spells and fighters shrink to the few listed at each loop; the other pictures are
// made regardless.
std::map<std::string, WrittenFile> Make(const Options& options) {
  std::map<std::string, WrittenFile> out;
  const auto wanted = [&](int n, std::initializer_list<int> few) {
    return options.everything || std::find(few.begin(), few.end(), n) != few.end();
  };
  const bool painted = options.painted;
  // A picture of `frames` frames: painted plates or flat boxes.
  const auto plate = [&](uint16_t w, uint16_t h, uint16_t colour, int32_t x, int32_t y, int32_t frames = 1) {
    return painted ? Agf(PaintedPlate(w, h, colour, frames), x, y) : Single(w, h, colour, x, y, frames);
  };
  for (int n = 0; n <= 17; ++n) {
    if (!wanted(n, {1, 17})) continue;
    out[Name("CMT\\FB%03d.AGF", n)] =
        painted ? Agf({PaintedBackground(n, 640, 360)}, 0, 0) : Single(640, 360, Rgb(2 + n, 20 + n, 10), 0, 0);
  }
  out["ITC\\Operate.agf"] = painted ? Agf({PaintedOperate()}, 0, 0) : Operate();
  out["CMT\\STATUS.AGG"] = Group({plate(8, 8, Rgb(31, 31, 0), 0, 0)});
  const paint::CaptionFont captionFont{options.captionFont, options.captionHanzi};
  // The card picker's panel, behind its two columns of cards, with the plates of its page turns
  // and its four sorting places where the picker tests the mouse.
  const Place picker = PickerPlace();
  const auto pw = static_cast<uint16_t>(picker.w), ph = static_cast<uint16_t>(picker.h);
  if (painted) {
    // The captions are UTF-8 in this source and are handed to the painter as GB2312 bytes.
    const auto gb = [](const char* utf8) {
      std::string text;
      tagged_text_writer::Utf8ToGb2312(utf8, &text);
      return text;
    };
    // Each area is left, top, right, bottom in screen coordinates, not offsets in the panel: 590
    // would lie outside its width of 432. PaintedPicker therefore also gets the panel's corner.
    const std::vector<PickerArea> columns = {{204, 56, 373, 337, {}}, {394, 22, 561, 303, {}}};
    // The first two captions say previous page and next page; the other four sort by attack or
    // defence, with the arrow for the direction.
    const std::vector<PickerArea> buttons = {{172, 27, 378, 54, gb("↑ 上一页")}, {382, 306, 588, 333, gb("下一页 ↓")},
                                             {170, 60, 200, 193, gb("攻↓")},     {170, 197, 200, 330, gb("攻↑")},
                                             {564, 28, 590, 163, gb("防↓")},     {564, 167, 590, 300, gb("防↑")}};
    out["CMT\\selecard.agf"] =
        Agf({PaintedPicker(picker.x, picker.y, pw, ph, columns, buttons, &captionFont)}, picker.x, picker.y);
  } else {
    out["CMT\\selecard.agf"] = Agf({Flat(pw, ph, Rgb(20, 40, 4), 0, true)}, picker.x, picker.y);
  }
  out["CMT\\SeleCurs.agf"] =
      painted ? Agf({PaintedBar(180, 24, Rgb(4, 40, 20))}, 230, 20) : Single(180, 24, Rgb(4, 40, 20), 230, 20);
  std::vector<WrittenFile> icons;
  for (int i = 0; i < 6; ++i) {
    const Place p = IconPlace(i);
    const auto w = static_cast<uint16_t>(p.w), h = static_cast<uint16_t>(p.h);
    icons.push_back(painted ? Agf({PaintedIcon(i, w, h)}, p.x, p.y)
                            : Single(w, h, Rgb(6 * i, 50 - 6 * i, 31 - 5 * i), p.x, p.y));
  }
  out["CMT\\ICON.AGG"] = Group(icons);
  // The frame is larger than a 40 x 56 card by 18 and 20 pixels, and the flat one is only a
  // border, so what lies under it stays visible.
  out["CMT\\ICO_CARD.AGF"] = Agf(painted ? PaintedPlate(58, 76, Rgb(31, 50, 0), 1, true)
                                         : std::vector<AgfFrame>{Flat(58, 76, Rgb(31, 50, 0), 0, true)},
                                 0, 0);
  const Place h = FreehandPlace();
  // The caption reads "bare hands"; only the painted picture shows it.
  std::string bareHands;
  tagged_text_writer::Utf8ToGb2312("空手", &bareHands);
  out["CMT\\FREEHAND.AGF"] =
      painted ? Agf(PaintedPlate(static_cast<uint16_t>(h.w), static_cast<uint16_t>(h.h), Rgb(14, 28, 14), 2, false,
                                 &captionFont, bareHands),
                    h.x, h.y)
              : Single(static_cast<uint16_t>(h.w), static_cast<uint16_t>(h.h), Rgb(14, 28, 14), h.x, h.y, 2);  // grey
  // At 68 x 44 this is four pixels larger each way than an icon of 64 x 40. Its two flat frames
  // differ in green, 63 against 40.
  out["CMT\\ico_col.agf"] =
      Agf(painted ? PaintedPlate(68, 44, Rgb(31, 63, 0), 2, true)
                  : std::vector<AgfFrame>{Flat(68, 44, Rgb(31, 63, 0), 0, true), Flat(68, 44, Rgb(31, 40, 0), 1, true)},
          0, 0);
  std::vector<WrittenFile> cards;
  for (int k = 0; k < 12; ++k) {
    const Place p = CardPlace(k);
    const auto w = static_cast<uint16_t>(p.w), ch = static_cast<uint16_t>(p.h);
    cards.push_back(painted ? Agf(PaintedCard(k, w, ch), p.x, p.y)
                            : Single(w, ch, Rgb(2 * k + 4, 5 * k + 3, 31 - 2 * k), p.x, p.y, 2));
  }
  out["CMT\\card.agg"] = Group(cards);
  out["CMT\\Light.agf"] =
      painted ? Agf(PaintedLight(40), 0, 0) : Agf({Flat(40, 40, Rgb(6, 6, 6)), Flat(40, 40, Rgb(31, 63, 10), 1)}, 0, 0);
  for (int n = 1; n <= 35; ++n) {
    if (!wanted(n, {1})) continue;
    std::vector<AgfFrame> f;
    if (painted) f = PaintedSpell(n, 120, 90, 20);
    // Green wraps from spell 32 on: spell 35 asks for 70 and gets 6, the same as spell 3, but
    // their blues of 14 and 30 still tell them apart.
    for (int k = 0; !painted && k < 20; ++k) f.push_back(Flat(120, 90, Rgb(31, 2 * n, 31 - n / 2), k));
    out[Name("CMT\\MAG%03d.agf", n)] = Agf(f, 0, 0);
  }
  for (int fighter = 1; fighter <= 42; ++fighter) {
    if (!wanted(fighter, {1, 2, 3, 4, 5, 6, 40})) continue;
    // Players get seven images and the others five.
    out[Name("CMT\\FIG%03d.NPC", fighter)] = FighterSet(fighter, fighter <= 4 ? 7 : 5, options.blowFrames, painted);
  }
  for (int m = 0; m < 4; ++m) {
    const uint16_t colour = Rgb(10 + 5 * m, 30, 31 - 6 * m);
    // `m` counts from 0 for colours and places while the file names count from 1, so FACE001 and
    // PANEL001 belong to m = 0. The small plate comes first in the group and the two-frame face
    // second.
    out[Name("CMT\\FACE%03d.AGG", m + 1)] = Group(
        {plate(8, 8, colour, 0, 0), painted ? Agf(PaintedFace(m, 56, 64, 2), 0, 0) : Single(56, 64, colour, 0, 0, 2)});
    const Place p = PanelPlace(m);
    out[Name("CMT\\PANEL%03d.AGF", m + 1)] =
        plate(static_cast<uint16_t>(p.w), static_cast<uint16_t>(p.h), Rgb(4, 12 + 8 * m, 20), p.x, p.y);
  }
  out["CMT\\ITEMBACK.AGF"] = plate(600, 340, Rgb(12, 24, 8), 20, 20);
  for (int k = 0; k < 3; ++k) out[Name("CMT\\EQUIP%d.AGF", k)] = plate(600, 320, Rgb(8 + 4 * k, 16, 16), 20, 20);
  for (int n : {1, 2, 6, 7, 8}) out[Name("wav\\WAV%03d.wav", n)] = Wav();
  if (options.voices) {
    for (int m = 1; m <= 4; ++m) {
      // Gives names such as Wav\fig001_1.wav, seven for each of the four players, all with the
      // same tone.
      for (int a = 1; a <= 7; ++a) out[Name("Wav\\fig%03d_", m) + std::to_string(a) + ".wav"] = Wav();
    }
    for (int n = 1; n <= 35; ++n) out[Name("Wav\\Mag%03d.wav", n)] = Wav();
  }
  return out;
}

}  // namespace

// Returns a copy the caller may change. Given fonts go past the store because they are not part of
// its key.
std::map<std::string, WrittenFile> Files(const Options& options) {
  // The pictures are the same for the same options: made once a run (those drawn with given fonts
  // each time).
  static std::map<std::pair<int32_t, bool>, std::map<std::string, WrittenFile>> made;
  std::map<std::string, WrittenFile> out;
  if (!options.captionFont.empty() || !options.captionHanzi.empty()) {
    out = Make(options);
  } else {
    // Multiplying by 8 leaves the low bits free for the flags: five blow frames, painted, without
    // everything, make 44. An option that changes what Make builds must join this key, or a later
    // call gets pictures made for other options.
    auto key = std::make_pair(options.blowFrames * 8 + (options.painted ? 4 : 0) + (options.everything ? 2 : 0),
                              options.voices);
    auto it = made.find(key);
    if (it == made.end()) it = made.emplace(key, Make(options)).first;
    out = it->second;
  }
  // Erasing from the copy keeps the stored set whole for later calls. A name must match the key
  // exactly, backslash and case included; an unknown one is ignored.
  for (const std::string& name : options.leaveOut) out.erase(name);
  return out;
}

// Stops at the first file that fails and names it in `error`, which may be null. Files written
// before it stay on disk.
bool Write(const Options& options, std::string* error) {
  // Plain writes into a fresh folder: a fixture needs no replace-in-place.
  for (const char* folder : {"CMT", "ITC", "wav"}) plat::MakeFolder(folder);
  for (const auto& [name, file] : Files(options)) {
    std::string path;
    std::ofstream out;
    if (plat::ResolveForWrite(name, &path)) out.open(path, std::ios::binary | std::ios::trunc);
    // When the path could not be resolved or opened, writing to the closed stream sets its bad
    // bit, so the check below reports that case too.
    out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
    if (!out.good()) {
      if (error) *error = "cannot write " + name;
      return false;
    }
  }
  return true;
}

}  // namespace card_assets
