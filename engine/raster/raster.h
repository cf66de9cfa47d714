// Raster primitives on 16-bit buffers 800 pixels wide and 600 rows high: pixels, tinted
// rectangles, the clipped line (kept to the 640 x 480 area at the top left), the elliptical ring,
// the point-in-polygon test and the gradient box behind message boxes. The plain line and
// rectangle fills come from engine/common/fills.h.
//
// Nothing is ever written outside the buffer: whatever part of a shape falls outside is cut away.
#pragma once

#include <cstdint>

#include "engine/common/fills.h"

// Sets buf[y x 800 + x] when (x, y) lies inside the buffer.
void fnPutPixel(int32_t x, int32_t y, uint16_t colour, uint16_t* buf);
// fnTintPixelAt with the system black and level -30 (darken), or with `colour` and level 30
// (lighten), over columns x0..x1-1 of rows y0..y1-1.
void fnDarkenRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t* buf);
void fnLightenRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour, uint16_t* buf);

// Clips the segment to 0..639 x 0..479: 1 with the clipped ends written, 0 when nothing is left.
int32_t fnClipLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t* ox0, int32_t* oy0, int32_t* ox1,
                   int32_t* oy1);
// The segment, clipped by fnClipLine, one pixel per step along its longer axis.
void fnDrawLineClipped(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour, uint16_t* buf);

// A one-pixel elliptical ring of radii rx, ry around (cx, cy). `buf` holds the area
// left..left+width-1 x top..top+height-1 (width pixels a row); only pixels strictly inside that
// area are set. 0 when the ring lies wholly outside it (or a radius is below 1), else 1.
int32_t fnFillEllipseRing(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint16_t* buf, int32_t left, int32_t top,
                          int32_t width, int32_t height, uint16_t colour);

// `points` holds `count` pairs (x, y) of a convex polygon in either winding. 1 when (x, y) lies
// inside or on an edge, else 0.
int32_t fnPointInConvexPolygon(int32_t x, int32_t y, const int32_t* points, int32_t count);

// The message-box background: a tinted colour pattern over gFrameBuffer with a bevel; `flat` 1
// draws the pattern without the tint ripple.
void fnDrawGradientBox(int32_t x, int32_t y, int32_t w, int32_t h, int32_t flat);
