// The $NAME$ colour layer, the grid text and the visible length of a text with names.
#include <cstring>

#include "engine/shell/display.h"
#include "engine/text/text.h"

namespace {

// The colour-name tables of the three callers differ in a few entries (16-pixel BLUE and 24-pixel
// YELLOW give the dark blue, grid NOR gives black); those are kept as the game's texts expect them.
enum NameColumn { kColumn16 = 0, kColumn24 = 1, kColumnGrid = 2 };

struct ColourName {
  const char* upper;
  const char* lower;
  SysColor colour[3];  // by NameColumn
};

constexpr ColourName kColourNames[] = {
    {"RED", "red", {kSysRed, kSysRed, kSysRed}},
    {"GREEN", "green", {kSysGreen, kSysGreen, kSysGreen}},
    {"BLACK", "black", {kSysBlack, kSysBlack, kSysBlack}},
    {"CYAN", "cyan", {kSysCyan, kSysCyan, kSysCyan}},
    {"WHITE", "white", {kSysWhite, kSysWhite, kSysWhite}},
    {"PINK", "pink", {kSysMagenta, kSysMagenta, kSysMagenta}},
    {"YELLOW", "yellow", {kSysYellow, kSysDarkBlue, kSysYellow}},
    {"BLUE", "blue", {kSysDarkBlue, kSysBlue, kSysBlue}},
    {"NOR", "nor", {kSysWhite, kSysWhite, kSysBlack}},
};

constexpr int32_t kNameBytes = 63;
constexpr int32_t kSegmentBytes = 255;

// Bytes gathered up to a limit; bytes beyond it are dropped.
template <int32_t Limit>
struct ByteRun {
  char bytes[Limit + 1] = {};
  int32_t n = 0;
  void Add(char b) {
    if (n < Limit) bytes[n++] = b;
  }
  const char* Text() {
    bytes[n] = 0;
    return bytes;
  }
  void Clear() { n = 0; }
};

// Slot 0 takes the colour of `name` (all upper or all lower case); an unknown name changes nothing.
void ApplyName(const char* name, NameColumn column) {
  for (const ColourName& c : kColourNames) {
    if (std::strcmp(name, c.upper) == 0 || std::strcmp(name, c.lower) == 0) {
      fnSetTextColor(0, gSysColors[c.colour[column]]);
      return;
    }
  }
}

int32_t Clamp32(int64_t v) { return v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v); }

using DrawFn = void (*)(int32_t, int32_t, const char*, int32_t, uint16_t*);

void DrawColorText(int32_t x, int32_t y, const char* text, int32_t bgMode, NameColumn column, int32_t step,
                   DrawFn draw) {
  if (text == nullptr) return;
  ByteRun<kNameBytes> name;
  ByteRun<kSegmentBytes> pending;
  int64_t drawn = 0;  // pending bytes already drawn
  bool inName = false;
  for (const char* p = text; *p != 0; ++p) {
    if (*p == '$') {
      if (inName) {
        draw(Clamp32(x + step * drawn), y, pending.Text(), bgMode, gFrameBuffer);
        drawn += pending.n;
        ApplyName(name.Text(), column);
        name.Clear();
        pending.Clear();
      }
      inName = !inName;
    } else if (inName) {
      name.Add(*p);
    } else {
      pending.Add(*p);
    }
  }
  draw(Clamp32(x + step * drawn), y, pending.Text(), bgMode, gFrameBuffer);
}

}  // namespace

void fnDrawColorText16(int32_t x, int32_t y, const char* text, int32_t bgMode) {
  DrawColorText(x, y, text, bgMode, kColumn16, 8, fnDrawText16);
}

void fnDrawColorText24(int32_t x, int32_t y, const char* text, int32_t bgMode) {
  DrawColorText(x, y, text, bgMode, kColumn24, 12, fnDrawText24);
}

void fnTextOut16(int32_t x, int32_t y, const char* text, uint16_t*) { fnDrawColorText16(x, y, text, 1); }
void fnTextOut24(int32_t x, int32_t y, const char* text, uint16_t*) { fnDrawColorText24(x, y, text, 1); }

void fnDrawGridText16(int32_t x, int32_t y, int32_t perLine, int32_t, int32_t n, const char* text) {
  fnSetTextColor(0, gSysColors[kSysWhite]);
  // A cell holds at least one byte (a cell of none would never fill).
  const int64_t cellBytes = n < 0 ? 1 : static_cast<int64_t>(n) + 1;
  int64_t column = 0;
  int64_t line = 0;
  ByteRun<kNameBytes> name;
  ByteRun<kSegmentBytes> pending;
  bool inName = false;
  auto drawCell = [&] {
    fnDrawText16(Clamp32(x + 16 * column), Clamp32(y + 16 * line), pending.Text(), 1, gFrameBuffer);
  };
  for (const char* p = text ? text : ""; *p != 0; ++p) {
    if (*p == '$') {
      if (inName) {
        ApplyName(name.Text(), kColumnGrid);
        name.Clear();
        pending.Clear();  // the unfinished cell is dropped
      }
      inName = !inName;
    } else if (inName) {
      name.Add(*p);
    } else {
      pending.Add(*p);
      if (pending.n == cellBytes) {
        drawCell();
        pending.Clear();
        if (++column > static_cast<int64_t>(perLine) - 1) {
          column = 0;
          ++line;
        }
      }
    }
  }
  drawCell();
  fnSetTextColor(0, gSysColors[kSysWhite]);
}

int32_t fnVisibleTextLength(const char* text) {
  int32_t n = 0;
  bool inName = false;
  for (const char* p = text ? text : ""; *p != 0; ++p) {
    if (*p == '$') {
      inName = !inName;
    } else if (!inName && n < INT32_MAX) {
      ++n;
    }
  }
  return n;
}
