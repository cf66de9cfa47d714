/*
 * Tints rectangles, draws lines and elliptical rings, and tests points against polygons, all in
 * whole numbers. Rectangles are cut to the 800 x 600 buffer and passed on as rows, while a line is
 * first clipped to the smaller 640 x 480 area, end by end, and then stepped pixel by pixel. The
 * ring writes into a buffer with its own origin and row width.
 */
#include "engine/raster/raster.h"

#include <algorithm>
#include <cstdlib>

#include "engine/raster/pixel_ops.h"

namespace {

constexpr int32_t kClipRight = 639;
constexpr int32_t kClipBottom = 479;

void TintRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour, uint16_t* buf, int32_t level) {
  // Clipping comes before the start address is formed; x1 and y1 are exclusive, so they may equal
  // the buffer's width and height.
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, kRasterWidth);
  y1 = std::min(y1, kRasterHeight);
  if (x1 <= x0 || y1 <= y0) return;
  fnTintRows(buf + y0 * kRasterWidth + x0, x1 - x0, y1 - y0, kRasterWidth, colour, level);
}

// 64-bit, since the products in the crossing formulas can exceed 32 bits.
struct End {
  int64_t x;
  int64_t y;
};

// Where the line E-O crosses x = e, and y = e (products first, then a division toward zero).
int64_t YAtX(End e, End o, int64_t at) { return e.y - (o.y - e.y) * (e.x - at) / (o.x - e.x); }
// Needs o.y != e.y, as YAtX needs o.x != e.x; ClipEnd rules out the equal cases before each call.
int64_t XAtY(End e, End o, int64_t at) { return e.x - (o.x - e.x) * (e.y - at) / (o.y - e.y); }

bool InsideX(int64_t x) { return x >= 0 && x <= kClipRight; }

// Moves end e of the segment e-o onto the clip rectangle; false when the segment misses it.
bool ClipEnd(End e, End o, End* out) {
  End n = e;
  if (InsideX(e.x)) {
    if (e.y < 0) {
      if (o.y < 0) return false;
      n = {XAtY(e, o, 0), 0};
    } else if (e.y > kClipBottom) {
      if (o.y > kClipBottom) return false;
      n = {XAtY(e, o, kClipBottom), kClipBottom};
    } else {
      *out = e;
      return true;
    }
  } else {
    const bool left = e.x < 0;
    if (left ? o.x < 0 : o.x > kClipRight) return false;
    const int64_t edge = left ? 0 : kClipRight;
    n = {edge, YAtX(e, o, edge)};
    const bool horizontal = o.y == e.y;
    if (n.y < 0) {
      // An end level with or below the top that is already above it at the side edge only moves
      // further away, so nothing is left. The horizontal test also keeps XAtY from dividing by
      // zero.
      if (e.y >= 0 || horizontal) return false;
      n = {XAtY(e, o, 0), 0};
    } else if (n.y > kClipBottom) {
      if (e.y <= kClipBottom || horizontal) return false;
      n = {XAtY(e, o, kClipBottom), kClipBottom};
    }
  }
  // The crossing with the top or bottom may lie beside the rectangle: the segment then passes a
  // corner.
  if (!InsideX(n.x)) return false;
  *out = n;
  return true;
}

int Sign(int64_t v) { return (v > 0) - (v < 0); }

}  // namespace

void fnPutPixel(int32_t x, int32_t y, uint16_t colour, uint16_t* buf) {
  if (x >= 0 && x < kRasterWidth && y >= 0 && y < kRasterHeight) buf[y * kRasterWidth + x] = colour;
}

void fnDarkenRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t* buf) {
  TintRect(x0, y0, x1, y1, fnMakePixel(0, 0, 0), buf, -30);
}

void fnLightenRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour, uint16_t* buf) {
  TintRect(x0, y0, x1, y1, colour, buf, 30);
}

int32_t fnClipLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t* ox0, int32_t* oy0, int32_t* ox1,
                   int32_t* oy1) {
  const End a{x0, y0};
  const End b{x1, y1};
  End ca, cb;
  // Both ends must pass, as one alone proves nothing: for (-10,-10) to (5,-5) the first end gives
  // (20,0), and only the second call finds the miss. Each call uses the unclipped other end, so
  // rounding does not add up. The outputs are written only on success.
  if (!ClipEnd(a, b, &ca) || !ClipEnd(b, a, &cb)) return 0;
  *ox0 = static_cast<int32_t>(ca.x);
  *oy0 = static_cast<int32_t>(ca.y);
  *ox1 = static_cast<int32_t>(cb.x);
  *oy1 = static_cast<int32_t>(cb.y);
  return 1;
}

void fnDrawLineClipped(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour, uint16_t* buf) {
  int32_t ax, ay, bx, by;
  if (!fnClipLine(x0, y0, x1, y1, &ax, &ay, &bx, &by)) return;
  // A single point would make n zero in the divisions below.
  if (ax == bx && ay == by) {
    fnPutPixel(ax, ay, colour, buf);
    return;
  }
  // The swap makes n positive, and k runs through n so both ends are drawn. From (0,0) to (3,10),
  // k = 5 gives x = 15 / 10 = 1.
  if (std::abs(by - ay) >= std::abs(bx - ax)) {
    if (ay > by) {
      std::swap(ax, bx);
      std::swap(ay, by);
    }
    const int64_t n = by - ay;
    for (int64_t k = 0; k <= n; ++k) {
      fnPutPixel(static_cast<int32_t>((ax * n + k * (bx - ax)) / n), static_cast<int32_t>(ay + k), colour, buf);
    }
  } else {
    if (ax > bx) {
      std::swap(ax, bx);
      std::swap(ay, by);
    }
    const int64_t n = bx - ax;
    for (int64_t k = 0; k <= n; ++k) {
      fnPutPixel(static_cast<int32_t>(ax + k), static_cast<int32_t>((ay * n + k * (by - ay)) / n), colour, buf);
    }
  }
}

int32_t fnFillEllipseRing(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint16_t* buf, int32_t left, int32_t top,
                          int32_t width, int32_t height, uint16_t colour) {
  if (rx < 1 || ry < 1) return 0;
  if (cx - rx > left + width || cy - ry > top + height || cx + rx < left || cy + ry < top) return 0;
  const int64_t rx2 = static_cast<int64_t>(rx) * rx;
  const int64_t ry2 = static_cast<int64_t>(ry) * ry;
  auto plot = [&](int64_t px, int64_t py) {
    // The first column and row of the area are left out, the last ones are not.
    if (px > left && px < static_cast<int64_t>(left) + width && py > top && py < static_cast<int64_t>(top) + height) {
      buf[(py - top) * width + (px - left)] = colour;
    }
  };
  for (int64_t y = static_cast<int64_t>(cy) - ry; y <= cy; ++y) {
    for (int64_t x = static_cast<int64_t>(cx) - rx; x <= cx; ++x) {
      // d is 1000000 on the exact ellipse, and about 10% either way is kept. The band is relative,
      // so it widens with the radii: along the axis, radius 10 keeps only offset 10 (9 gives
      // 810000), radius 100 keeps 95 to 100.
      const int64_t d = (x - cx) * (x - cx) * 1000000 / rx2 + (y - cy) * (y - cy) * 1000000 / ry2;
      if (d < 900001 || d > 1099999) continue;
      // Only the upper left quarter is scanned; the other three are its mirror images about the
      // centre.
      plot(x, y);
      plot(x, 2 * static_cast<int64_t>(cy) - y);
      plot(2 * static_cast<int64_t>(cx) - x, y);
      plot(2 * static_cast<int64_t>(cx) - x, 2 * static_cast<int64_t>(cy) - y);
    }
  }
  return 1;
}

int32_t fnPointInConvexPolygon(int32_t x, int32_t y, const int32_t* points, int32_t count) {
  if (count <= 1) return 1;
  auto edgeSign = [&](int32_t from, int32_t to) {
    const int64_t ax = points[2 * from], ay = points[2 * from + 1];
    // The cross product's sign tells on which side of the edge the point lies, 0 meaning on its
    // line.
    const int64_t bx = points[2 * to], by = points[2 * to + 1];
    return Sign((bx - x) * (ay - y) - (ax - x) * (by - y));
  };
  // The reference side is that of the closing edge, or, when the point lies on that edge's line,
  // of the first edge that has a side at all (so a point beyond the closing edge's ends is outside).
  int reference = edgeSign(count - 1, 0);
  for (int32_t i = 0; i + 1 < count; ++i) {
    const int s = edgeSign(i, i + 1);
    if (reference == 0) reference = s;
    // Opposite signs mean the point is outside; a zero passes. With two points, everything on the
    // line through them therefore counts as inside.
    if (s * reference < 0) return 0;
  }
  return 1;
}
