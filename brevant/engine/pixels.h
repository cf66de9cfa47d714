// The battle library's own 16-bit raster primitives: the 0..255 pixel composer, the line with one
// pixel per column, the keyed block copy, the half-and-half and grey rectangles, the ground
// shadow of a unit sprite, and the glyph blits and stretches of the text renderer.
//
// Buffers are 800 pixels wide and 600 rows high unless a size is passed. A source pixel of 0 is
// transparent wherever a routine is keyed. The pixel layout is the screen's (bPixel565). Every
// routine keeps to its buffer: whatever part of a shape falls outside it is cut away (the
// original's block copy, rectangles and shadow did not clip; ours do, and in-range output is
// unchanged).
//
// The routines the library shares with the program (fnTintPixel, fnSplitPixel, fnDrawHVLine,
// fnFillRect, fnDrawRectClipped, the row blends, fnAgfMakeAlphaMask) come from engine/common.
#pragma once

#include <cstdint>

struct AgfFrameView;

// r, g, b in 0..255, composed in the screen's layout. (The program's fnMakePixel takes 0..63.)
uint16_t fnMakePixelRGB(int32_t r, int32_t g, int32_t b);

// A straight line through fnDrawHVLine; any other line one pixel per column from the left end up
// to but not including the right end, pixels outside the 800 x 600 buffer skipped.
void fnDrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour, uint16_t* buf);

// Copies the w x h block `src` (w pixels a row) to (x, y) of the 800 x 600 buffer `dst`, skipping
// source pixels of 0.
void fnBlitKeyed(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* src, uint16_t* dst);

// Columns x0..x1-1 of rows y0..y1-1: each pixel mixed half and half with `colour`.
void fnBlendRectHalf(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour, uint16_t* buf);
// Columns x0..x1-1 of rows y0..y1-1 turned grey.
void fnGreyRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t* buf);

// The ground shadow of a frame drawn at (x, y) into a buffer of bufW x bufH pixels: the frame's
// mask squashed to a third of its height over the bottom third of the image box, sheared one
// column right per row upwards; buffer pixels under a mask value of 15 or more are halved. The
// scale values only gate the drawing (nothing when either is negative).
void fnDrawShadowScaled(const AgfFrameView* view, uint16_t* buf, int32_t x, int32_t y, int32_t scaleX, int32_t scaleY,
                        int32_t bufW, int32_t bufH);
void fnDrawShadow(const AgfFrameView* view, uint16_t* buf, int32_t x, int32_t y, int32_t bufW, int32_t bufH);

// Glyph cells of w x h pixels (w a row) to (x, y) of an 800 x 600 buffer, every pixel outside it
// skipped. Keyed forms skip cell pixels of 0; blend forms write fnTintPixel(cell, buffer, level).
// Nothing calls fnBlitGlyph or fnBlitGlyphKeyed; they stay as part of what the library offers.
void fnBlitGlyph(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* cell, uint16_t* buf);
void fnBlitGlyphKeyed(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* cell, uint16_t* buf);
void fnBlitGlyphBlend(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* cell, uint16_t* buf, int32_t level);
void fnBlitGlyphKeyedBlend(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* cell, uint16_t* buf,
                           int32_t level);
// fnTintPixel(cell pixel, buffer pixel, level): the blend of one text pixel.
uint16_t fnBlendTextPixel(uint16_t cell, uint16_t pixel, int32_t level);

// The same with the w x h cell stretched to W x H (nearest neighbour) at (x, y) of a buffer of
// bufW x bufH pixels, cut to that size.
void fnStretchGlyph(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* cell, int32_t outW, int32_t outH,
                    uint16_t* buf, int32_t bufW, int32_t bufH);
void fnStretchGlyphKeyed(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* cell, int32_t outW, int32_t outH,
                         uint16_t* buf, int32_t bufW, int32_t bufH);
void fnStretchGlyphBlend(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* cell, int32_t outW, int32_t outH,
                         uint16_t* buf, int32_t bufW, int32_t bufH, int32_t level);
void fnStretchGlyphKeyedBlend(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* cell, int32_t outW,
                              int32_t outH, uint16_t* buf, int32_t bufW, int32_t bufH, int32_t level);
