// The floating numbers and their shared digit set, which lives outside LNPC's cache (LNPC's
// ReleaseAllImages cannot free it under live blocks).
#include "brevant/units/damage_numbers.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "brevant/engine/images_out.h"
#include "brevant/units/sprite_draw.h"

namespace {

// Builds and draws the floating numbers from one glyph set that all blocks share. LoadDigits reads
// the set for the first block and counts the later ones; Release frees it with the last. Add turns
// a value into glyph indexes and keeps the widest line, which Draw uses to place the block. The
// class has no destructor, so its owner must call Release.
constexpr const char* kDigitFile = "movie\\slg_movie\\hurt.agg";
constexpr int32_t kPlus = 10;
constexpr int32_t kMinus = 11;
constexpr int32_t kFirstLabel = 12;
constexpr int32_t kOverlap = 10;
// The most digits a line shows: the value is clamped to +-999,999,999.
constexpr int64_t kLargestShown = 999999999;

struct DigitSet {
  NpcSpriteSet* lpSet = nullptr;
  int32_t nRefCount = 0;
  int32_t aOffsets[kNpcSetActions] = {};  // glyph g: (26 - its height) / 2
  int32_t nLongestFrames = 0;
};
DigitSet gDigits;

// Gives 0 without a loaded set, so Add still works when the set could not be allocated.
int32_t GlyphWidth(int32_t g) { return gDigits.lpSet != nullptr ? gDigits.lpSet->aActions[g].nWidth : 0; }

}  // namespace

int32_t fnDigitFrameCount() { return gDigits.lpSet != nullptr ? gDigits.nLongestFrames : 0; }

DamageNumbers::DamageNumbers() { LoadDigits(); }

void DamageNumbers::LoadDigits() {
  if (gDigits.lpSet == nullptr) {
    auto* set = new (std::nothrow) NpcSpriteSet;
    // No reference is counted on this path, so the next LoadDigits tries again.
    if (set == nullptr) return;
    set->strFileName = kDigitFile;
    set->nRefCount = 1;
    fnNpcSetReadEntries(set);
    gDigits = DigitSet{};
    gDigits.lpSet = set;
    for (int32_t g = 0; g < kNpcSetActions; ++g) {
      // Centres the glyph in the line: a height of 20 gives an offset of 3.
      gDigits.aOffsets[g] = (kDamageLineHeight - set->aActions[g].nHeight) / 2;
      gDigits.nLongestFrames = std::max(gDigits.nLongestFrames, set->aActions[g].nFrameCount);
    }
  }
  ++gDigits.nRefCount;
}

void DamageNumbers::Release() {
  if (gDigits.nRefCount <= 0 || --gDigits.nRefCount > 0) return;
  if (gDigits.lpSet != nullptr) {
    gDigits.lpSet->FreeFrames();
    delete gDigits.lpSet;
  }
  // Clearing the pointer makes the next LoadDigits read the set anew.
  gDigits = DigitSet{};
}

void DamageNumbers::Clear() {
  nLineCount = 0;
  nWidest = 0;
}

bool DamageNumbers::Add(int32_t nValue, int32_t nKind, int32_t nSign) {
  if (nLineCount >= kDamageLines || nKind < 0 || nKind > 7) return false;
  aValues[nLineCount] = nValue;
  aKinds[nLineCount] = nKind;
  Line& line = aLines[nLineCount];
  // |v| in 64 bits (|INT_MIN| does not fit 32), at most nine digits and the sign in ten slots.
  int64_t magnitude = std::min<int64_t>(nValue < 0 ? -static_cast<int64_t>(nValue) : nValue, kLargestShown);
  int32_t count = 0;
  // Runs at least once, so 0 gets a digit. A value of -120 is stored as 0, 2, 1 and then the sign.
  do {
    line.aGlyphs[count++] = static_cast<int32_t>(magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  // Flag 0 forces a plus sign even on a negative value; otherwise only a value above 0 gets one.
  line.aGlyphs[count++] = (nSign == 0 || nValue > 0) ? kPlus : kMinus;
  line.nGlyphCount = count;
  int32_t width = GlyphWidth(kFirstLabel + nKind);
  // The label counts in full and each further glyph loses the overlap, matching the steps Draw
  // takes.
  for (int32_t i = 0; i < count; ++i) width += GlyphWidth(line.aGlyphs[i]) - kOverlap;
  nWidest = std::max(nWidest, width);
  ++nLineCount;
  return true;
}

void DamageNumbers::Draw(int32_t nSubFrame, int32_t nCenterX, int32_t nBottomY) {
  if (nLineCount == 0 || gDigits.lpSet == nullptr || lpNpcDrawBuffer == nullptr) return;
  // The lines share this left edge, so only the widest is truly centred.
  const int32_t left = nCenterX - nWidest / 2;
  // Near the upper edge the block is pushed down: two lines ending at 40 would start at -12 and
  // start at 0 instead.
  const int32_t top = std::max(0, nBottomY - nLineCount * kDamageLineHeight);
  auto glyph = [&](int32_t g, int32_t* x, int32_t y) {
    const NpcSpriteAction& entry = gDigits.lpSet->aActions[g];
    // Guards the remainder below against a division by zero. Each glyph loops over its own length:
    // sub-frame 7 of 4 frames shows frame 3.
    if (entry.nFrameCount > 0) {
      const AgfFrameView* view = fnNpcSetFrame(gDigits.lpSet, g, nSubFrame % entry.nFrameCount);
      if (view != nullptr) {
        fnImageOut(view, lpNpcDrawBuffer, *x, y + gDigits.aOffsets[g], aNpcDrawClip[0], aNpcDrawClip[1],
                   aNpcDrawClip[2], aNpcDrawClip[3], kNpcDrawWidth, kNpcDrawHeight);
      }
    }
    *x += GlyphWidth(g) - kOverlap;
  };
  for (int32_t i = 0; i < nLineCount; ++i) {
    const Line& line = aLines[i];
    const int32_t y = top + kDamageLineHeight * i;
    int32_t x = left;
    glyph(kFirstLabel + aKinds[i], &x, y);
    // Runs backwards because the sign is stored last and the lowest digit first.
    for (int32_t k = line.nGlyphCount - 1; k >= 0; --k) glyph(line.aGlyphs[k], &x, y);
  }
}
