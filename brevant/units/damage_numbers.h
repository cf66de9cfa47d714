// The floating numbers over a unit: up to ten lines of digit glyphs from the shared digit set
// (movie\slg_movie\hurt.agg, loaded once and counted by the blocks using it; it is not one of the
// LNPC cache's sets).
//
// Glyphs 0-9 are the digits, 10 the plus sign, 11 the minus sign, 12-19 the labels of kinds 0-7
// (0 HP, 1 MP, 2 MaxHP, 3 MaxMP). Digits are stored least significant first, then the sign. A line
// is 26 pixels high; neighbouring glyphs overlap by 10 pixels.
#pragma once

#include <cstdint>

inline constexpr int32_t kDamageLines = 10;
inline constexpr int32_t kDamageGlyphs = 10;
inline constexpr int32_t kDamageLineHeight = 26;

class DamageNumbers {
 public:
  // An empty block; LoadDigits.
  DamageNumbers();
  DamageNumbers(const DamageNumbers&) = delete;
  DamageNumbers& operator=(const DamageNumbers&) = delete;

  // The first block creates the shared digit set; every block adds one reference.
  void LoadDigits();
  // Drops this block's reference; the last frees the shared set.
  void Release();
  // Line count 0, widest width 0.
  void Clear();
  // A line of value v, kind 0..7, sign flag s: false for an eleventh line or a kind outside 0..7.
  bool Add(int32_t nValue, int32_t nKind, int32_t nSign);
  // Draws the lines at sub-frame f, centred on x, ending at the bottom y, into the target buffer
  // the unit drawing stored.
  void Draw(int32_t nSubFrame, int32_t nCenterX, int32_t nBottomY);

  int32_t nLineCount = 0;
  int32_t nWidest = 0;
  int32_t aKinds[kDamageLines] = {};
  int32_t aValues[kDamageLines] = {};
  struct Line {
    int32_t aGlyphs[kDamageGlyphs];
    int32_t nGlyphCount;
  };
  Line aLines[kDamageLines] = {};
};
static_assert(sizeof(DamageNumbers) == 528, "DamageNumbers: 132 words of 32 bits");
