// Plain sprites and block copies on 16-bit buffers 800 pixels wide and 600 rows high.
//
// A Sprite16 lives in a block of u16 words: the width, the height, then width x height pixels,
// rows top first (allocate 2 + w x h words and view them as a Sprite16). The keyed drawers skip
// pixels of value 0. Everything is cut to the buffer: nothing is drawn or read outside it.
#pragma once

#include <cstdint>

struct Sprite16 {
  uint16_t nWidth;
  uint16_t nHeight;
  // width x height pixels follow
};
static_assert(sizeof(Sprite16) == 4, "a Sprite16 is two u16 words before its pixels");

inline uint16_t* fnSpritePixels(Sprite16* sprite) { return reinterpret_cast<uint16_t*>(sprite) + 2; }
inline const uint16_t* fnSpritePixels(const Sprite16* sprite) { return reinterpret_cast<const uint16_t*>(sprite) + 2; }

void fnDrawSpriteOpaque(int32_t x, int32_t y, const Sprite16* sprite, uint16_t* buf);
void fnDrawSpriteKeyed(int32_t x, int32_t y, const Sprite16* sprite, uint16_t* buf);
void fnDrawSpriteKeyedClipped(int32_t x, int32_t y, const Sprite16* sprite, uint16_t* buf);
// Sets the sprite's size to w x h and copies the w x h block at (x, y) of buf into it (pixels
// outside the buffer come out 0). Nothing when w or h is below 1 or w, h exceed 65535.
void fnGrabBlock(int32_t x, int32_t y, int32_t w, int32_t h, Sprite16* sprite, const uint16_t* buf);
// Copies h rows of w packed pixels to (x, y) of buf. Nothing when w or h is below 1.
void fnCopyBlock(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* pixels, uint16_t* buf);
// Copies the w x h rectangle at (sx, sy) of a srcW x srcH source to (dx, dy) of a dstW x dstH
// destination: only the part inside both buffers, each pixel keeping its place.
void fnCopyRectClipped(int32_t srcW, int32_t srcH, int32_t dstW, int32_t dstH, const uint16_t* src, uint16_t* dst,
                       int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w, int32_t h);
