#include "tools/battle_data/interface/interface_pictures.h"

#include <algorithm>
#include <cstdlib>

#include "platform/files.h"
#include "tools/image/agf_writer.h"
#include "tools/image/paint_caption.h"
#include "tools/image/paint_figures.h"
#include "tools/tagged_text_writer/tree_source.h"

namespace interface_pictures {

namespace {

// The right and bottom border of a frame.
constexpr int32_t kFrameEdge = 4;

uint16_t To565(uint32_t rgb) {
  const uint32_t r = (rgb >> 16) & 0xFF;
  const uint32_t g = (rgb >> 8) & 0xFF;
  const uint32_t b = rgb & 0xFF;
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Each channel times num / den, held to 255.
uint32_t Scale(uint32_t rgb, uint32_t num, uint32_t den) {
  uint32_t out = 0;
  for (int shift = 16; shift >= 0; shift -= 8) {
    const uint32_t c = std::min<uint32_t>(255, ((rgb >> shift) & 0xFF) * num / den);
    out |= c << shift;
  }
  return out;
}

// One picture being drawn: RGB565 pixels and alpha.
using Canvas = paint::Canvas;

// A framed box at (x, y, w, h): the colour inside, a lighter outer border of 2 pixels and a dark
// line within it.
void DrawBox(Canvas* c, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rgb) {
  const uint16_t fill = To565(rgb);
  const uint16_t light = To565(Scale(rgb, 5, 2));
  const uint16_t dark = To565(Scale(rgb, 1, 3));
  for (int32_t j = 0; j < h; ++j) {
    for (int32_t i = 0; i < w; ++i) {
      const int32_t edge = std::min(std::min(i, j), std::min(w - 1 - i, h - 1 - j));
      c->Put565(x + i, y + j, edge < 2 ? light : edge == 2 ? dark : fill);
    }
  }
}

// The painted box: a bevelled panel of the colour's slate, veined and grained but even enough for
// text drawn over it; `pressed` sinks it (the bevel turned round), `lit` brightens it and rims it
// in gold.
void DrawPaintedBox(Canvas* c, int32_t w, int32_t h, uint32_t rgb, bool pressed, bool lit, uint32_t seed) {
  const paint::Rgb base = paint::Shade(
      paint::Rgb{static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb & 0xFF)},
      lit       ? 1.3
      : pressed ? 0.8
                : 1.0);
  Canvas panel(w, h);
  const int32_t rim = std::clamp(std::min(w, h) / 10, 2, 4);
  paint::Bevel(&panel, 0, 0, w, h, rim, [&](int x, int y) {
    const double vein = paint::Fractal(x + 0.5 * y, y * 1.5, 40, seed);
    const double grain = paint::Hash(x, y, seed + 1);
    return paint::ToRgb565(paint::Shade(base, 0.88 + 0.2 * vein + 0.05 * grain));
  });
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      paint::Rgb p = panel.At(x, y);
      const int32_t edge = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
      // Sunk: the rim's light and shade trade places.
      if (pressed && edge >= 1 && edge <= rim) p = panel.At(w - 1 - x, h - 1 - y);
      if (lit && edge == 0) p = paint::Rgb{226, 186, 72};
      c->Put(x, y, p);
    }
  }
}

using Font = paint::CaptionFont;
using paint::DrawCaption;

// A sunk groove at (x, y, w, h): dark inside, shaded on its top and left, lit on its bottom and
// right, so a slider's thumb has a track to run along.
void DrawGroove(Canvas* c, const Mark& m) {
  for (int32_t j = 0; j < m.h; ++j) {
    for (int32_t i = 0; i < m.w; ++i) {
      const bool shade = i == 0 || j == 0;
      const bool light = i == m.w - 1 || j == m.h - 1;
      c->Put(m.x + i, m.y + j,
             shade   ? paint::Rgb{12, 10, 8}
             : light ? paint::Rgb{176, 160, 120}
                     : paint::Rgb{40, 34, 26});
    }
  }
}

// The entry's labels and grooves over its picture.
void DrawMarks(Canvas* c, const Font& font, const Entry& e, int32_t shift, bool painted) {
  for (const Mark& m : e.marks) {
    if (m.groove) {
      DrawGroove(c, m);
    } else {
      DrawCaption(c, font, m.caption, m.x, m.y, m.w, m.h, shift, painted);
    }
  }
}

image_writers::WrittenFile Single(const Canvas& c) { return image_writers::WriteAgf({c.Frame()}); }

// A box's caption: at the top of a tall panel (its children fill the rest), else centred.
void BoxPicture(const Entry& e, const Font& font, bool painted, std::vector<Picture>* out) {
  Canvas c(e.width, e.height);
  if (painted) {
    // A panel's texts are drawn over it: its slate a shade deeper than a button's.
    DrawPaintedBox(&c, e.width, e.height, Scale(e.rgb, 4, 5), false, false,
                   static_cast<uint32_t>(e.width * 7 + e.height));
  } else {
    DrawBox(&c, 0, 0, e.width, e.height, e.rgb);
  }
  const bool top = e.height > 100 && e.width < 800;
  DrawCaption(&c, font, e.caption, 0, top ? 4 : 0, e.width, top ? 32 : e.height, 0, painted);
  DrawMarks(&c, font, e, 0, painted);
  out->push_back({e.name, Single(c)});
}

void ButtonPictures(const Entry& e, const Font& font, bool painted, std::vector<Picture>* out) {
  struct State {
    const char* suffix;
    uint32_t num, den;
    int32_t shift;
  };
  static const State kStates[3] = {{"_normal.agf", 1, 1, 0}, {"_action.agf", 2, 3, 1}, {"_active.agf", 3, 2, 0}};
  for (const State& s : kStates) {
    Canvas c(e.width, e.height);
    if (painted) {
      DrawPaintedBox(&c, e.width, e.height, e.rgb, s.shift != 0, s.num > s.den,
                     static_cast<uint32_t>(e.width + e.height));
    } else {
      DrawBox(&c, 0, 0, e.width, e.height, Scale(e.rgb, s.num, s.den));
    }
    DrawCaption(&c, font, e.caption, 0, 0, e.width, e.height, s.shift, painted);
    DrawMarks(&c, font, e, s.shift, painted);
    out->push_back({e.name + s.suffix, Single(c)});
  }
}

void FramePicture(const Entry& e, const Font& font, bool painted, std::vector<Picture>* out) {
  Canvas c(e.width, e.height);
  if (painted) {
    DrawPaintedBox(&c, e.width, e.height, e.rgb, false, false, 5);
  } else {
    DrawBox(&c, 0, 0, e.width, e.height, e.rgb);
  }
  for (int32_t y = e.top; y < e.height - kFrameEdge; ++y) {
    for (int32_t x = e.left; x < e.width - kFrameEdge; ++x) c.Put565(x, y, 0, 0);
  }
  DrawCaption(&c, font, e.caption, 0, 0, e.left, e.top, 0, painted);
  DrawMarks(&c, font, e, 0, painted);
  out->push_back({e.name, Single(c)});
}

bool ReadNumber(const std::string& word, int32_t low, int32_t high, int32_t* out) {
  if (word.empty() || word.size() > 5 || word.find_first_not_of("0123456789") != std::string::npos) return false;
  *out = std::atoi(word.c_str());
  return *out >= low && *out <= high;
}

bool ReadColour(const std::string& word, uint32_t* out) {
  if (word.size() != 7 || word[0] != '#' || word.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
    return false;
  }
  *out = static_cast<uint32_t>(std::strtoul(word.c_str() + 1, nullptr, 16));
  return true;
}

}  // namespace

bool ParseList(std::string_view source, std::vector<Entry>* entries, std::string* error) {
  size_t start = 0;
  int32_t number = 0;
  while (start < source.size()) {
    size_t end = source.find('\n', start);
    if (end == std::string_view::npos) end = source.size();
    std::string line(source.substr(start, end - start));
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos || line[first] == '#') continue;
    // The fields before the caption, then the caption as the rest of the line.
    std::vector<std::string> words;
    size_t pos = first;
    auto fail = [&](const std::string& what) {
      if (error) *error = "line " + std::to_string(number) + ": " + what;
      return false;
    };
    auto next = [&]() {
      const size_t b = line.find_first_not_of(' ', pos);
      if (b == std::string::npos) {
        pos = line.size();
        return std::string();
      }
      size_t e = line.find(' ', b);
      if (e == std::string::npos) e = line.size();
      pos = e;
      return line.substr(b, e - b);
    };
    Entry entry;
    const std::string kind = next();
    if (kind == "label" || kind == "groove") {
      // A mark on the picture of the line before: four numbers, then a label's caption.
      if (entries->empty()) return fail(kind + " before any picture");
      Mark mark;
      mark.groove = kind == "groove";
      const Entry& owner = entries->back();
      if (!ReadNumber(next(), 0, owner.width - 1, &mark.x) || !ReadNumber(next(), 0, owner.height - 1, &mark.y) ||
          !ReadNumber(next(), 1, owner.width - mark.x, &mark.w) ||
          !ReadNumber(next(), 1, owner.height - mark.y, &mark.h)) {
        return fail("a place inside the picture expected");
      }
      if (!mark.groove) {
        const size_t b = line.find_first_not_of(' ', pos);
        if (b == std::string::npos) return fail("no caption");
        std::string caption = line.substr(b);
        while (!caption.empty() && caption.back() == ' ') caption.pop_back();
        if (!tagged_text_writer::Utf8ToGb2312(caption, &mark.caption)) return fail("a caption GB2312 cannot hold");
      }
      entries->back().marks.push_back(mark);
      continue;
    }
    if (kind == "box") {
      entry.kind = Kind::kBox;
    } else if (kind == "button") {
      entry.kind = Kind::kButton;
    } else if (kind == "frame") {
      entry.kind = Kind::kFrame;
    } else {
      return fail("unknown kind \"" + kind + "\"");
    }
    entry.name = next();
    if (entry.name.empty()) return fail("no name");
    if (!ReadNumber(next(), 1, 2047, &entry.width) || !ReadNumber(next(), 1, 2047, &entry.height)) {
      return fail("a size of 1 to 2047 expected");
    }
    if (!ReadColour(next(), &entry.rgb)) return fail("a colour #RRGGBB expected");
    if (entry.kind == Kind::kFrame && (!ReadNumber(next(), 0, entry.width - kFrameEdge, &entry.left) ||
                                       !ReadNumber(next(), 0, entry.height - kFrameEdge, &entry.top))) {
      return fail("the frame's left and top borders within its size expected");
    }
    const size_t b = line.find_first_not_of(' ', pos);
    if (b == std::string::npos) return fail("no caption (\"-\" for none)");
    std::string caption = line.substr(b);
    while (!caption.empty() && caption.back() == ' ') caption.pop_back();
    if (caption == "-") caption.clear();
    if (!tagged_text_writer::Utf8ToGb2312(caption, &entry.caption)) return fail("a caption GB2312 cannot hold");
    entries->push_back(entry);
  }
  return true;
}

std::vector<Picture> MakePictures(const std::vector<Entry>& entries, const std::vector<uint8_t>& fontBytes,
                                  bool painted, const std::vector<uint8_t>& hanziBytes) {
  const Font font{fontBytes, hanziBytes};
  std::vector<Picture> out;
  for (const Entry& e : entries) {
    switch (e.kind) {
      case Kind::kBox: BoxPicture(e, font, painted, &out); break;
      case Kind::kButton: ButtonPictures(e, font, painted, &out); break;
      case Kind::kFrame: FramePicture(e, font, painted, &out); break;
    }
  }
  return out;
}

bool Write(const std::vector<Picture>& pictures, const std::set<std::string>& leaveOut, std::string* error) {
  for (const Picture& p : pictures) {
    if (leaveOut.count(p.name) != 0) continue;
    // The folders on the way, each below the one before.
    for (size_t slash = p.name.find('\\'); slash != std::string::npos; slash = p.name.find('\\', slash + 1)) {
      plat::MakeFolder(p.name.substr(0, slash));
    }
    if (!plat::WriteWholeFile(p.name, p.file.bytes.data(), p.file.bytes.size())) {
      if (error) *error = "cannot write " + p.name;
      return false;
    }
  }
  return true;
}

}  // namespace interface_pictures
