/*
 * Draws pictures, movie frames, lines and text for the menus into a 16-bit pixel buffer owned by
 * the caller. SetScreen comes first: it fixes pixel layout, size and buffer, and pictures, movies
 * and lines are refused until then. Pictures and movie frames both come from the image cache and
 * meet in DrawFrameAt, while lines are clipped and then written through Plot. Text goes to the
 * text renderer in the style SetTextStyle stored.
 */
#include "menu/menu_canvas.h"

#include <algorithm>
#include <cstdlib>

#include "engine/text/text.h"

CMenuCanvas gMenuCanvas;

namespace {

uint32_t ColourOfIndex(int32_t index) {
  switch (index) {
    case canvas_colour::kBlack: return 0x000000;
    case canvas_colour::kRed: return 0xFF0000;
    case canvas_colour::kGrey: return 0x7F7F7F;
    case canvas_colour::kBlue: return 0x0000FF;
    case canvas_colour::kGreen: return 0x00FF00;
    case canvas_colour::kCyan: return 0x00FFFF;
    default: return 0xFFFFFF;
  }
}

// Saturates instead of wrapping, so a position of 2147483657 becomes 2147483647 and stays far to
// the right rather than turning negative.
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Cohen-Sutherland region bits against 0..xmax x 0..ymax.
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kAbove = 4;
constexpr int kBelow = 8;

// Zero means inside, edges included. With xmax 799 and ymax 599 the point (-5, 700) gives kLeft |
// kBelow = 9.
int OutCode(double x, double y, double xmax, double ymax) {
  int code = 0;
  if (x < 0) code |= kLeft;
  if (x > xmax) code |= kRight;
  if (y < 0) code |= kAbove;
  if (y > ymax) code |= kBelow;
  return code;
}

// Cuts the segment to 0..xmax x 0..ymax; false when none of it lies inside.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double xmax, double ymax) {
  int c1 = OutCode(x1, y1, xmax, ymax);
  int c2 = OutCode(x2, y2, xmax, ymax);
  // Each round moves one end onto an edge; four rounds per end are enough.
  for (int round = 0; round < 8; ++round) {
    if ((c1 | c2) == 0) return true;
    // Both ends lie beyond the same edge, so nothing between them can be inside.
    if ((c1 & c2) != 0) return false;
    const int out = c1 != 0 ? c1 : c2;
    double x = 0;
    double y = 0;
    // The divisor cannot be zero: the other end lacks this bit, or the shared-bit test would have
    // returned, so the ends differ on this axis. Cutting (-10, 0)-(10, 20) at the left edge gives
    // y = 0 + 20 * 10 / 20 = 10, the point (0, 10).
    if (out & kAbove) {
      x = x1 + (x2 - x1) * (0 - y1) / (y2 - y1);
      y = 0;
    } else if (out & kBelow) {
      x = x1 + (x2 - x1) * (ymax - y1) / (y2 - y1);
      y = ymax;
    } else if (out & kRight) {
      y = y1 + (y2 - y1) * (xmax - x1) / (x2 - x1);
      x = xmax;
    } else {
      y = y1 + (y2 - y1) * (0 - x1) / (x2 - x1);
      x = 0;
    }
    // Equal non-zero codes were rejected above, so this comparison tells reliably which end was
    // cut.
    if (out == c1) {
      x1 = x;
      y1 = y;
      c1 = OutCode(x1, y1, xmax, ymax);
    } else {
      x2 = x;
      y2 = y;
      c2 = OutCode(x2, y2, xmax, ymax);
    }
  }
  // The last round's cut has not been tested yet by the loop.
  return (c1 | c2) == 0;
}

}  // namespace

CMenuCanvas::CMenuCanvas()
    : pixelFormat(canvas_format::kUnset),
      screenMode(canvas_mode::kUnset),
      width(0),
      height(0),
      buffer(nullptr),
      textFont(0),
      textMode(1),
      textFront(0xFFFF),
      textBack(0) {}

// Keeps the pointer without copying, so the buffer must outlive its use here. The stored text
// colours are not converted again when the format changes.
bool CMenuCanvas::SetScreen(int32_t format, int32_t mode, uint16_t* target) {
  if (target == nullptr) return false;
  if (format != canvas_format::kRgb555 && format != canvas_format::kRgb565) return false;
  if (mode != canvas_mode::k800x600 && mode != canvas_mode::k640x480) return false;
  pixelFormat = format;
  screenMode = mode;
  buffer = target;
  width = mode == canvas_mode::k800x600 ? 800 : 640;
  height = mode == canvas_mode::k800x600 ? 600 : 480;
  return true;
}

bool CMenuCanvas::Clear() {
  if (!Ready()) return false;
  std::fill(buffer, buffer + static_cast<size_t>(width) * height, uint16_t{0});
  return true;
}

bool CMenuCanvas::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colourIndex) {
  return DrawLineRgb(x1, y1, x2, y2, ColourOfIndex(colourIndex));
}

void CMenuCanvas::Plot(int32_t x, int32_t y, uint16_t pixel) {
  if (x >= 0 && x < width && y >= 0 && y < height) buffer[static_cast<size_t>(y) * width + x] = pixel;
}

bool CMenuCanvas::DrawLineRgb(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t rgb) {
  if (!Ready()) return false;
  // Doubles hold every 32-bit coordinate exactly, and differences between far-apart ends cannot
  // overflow as they would in int32_t.
  double fx1 = x1, fy1 = y1, fx2 = x2, fy2 = y2;
  // A point cut at the right or bottom edge lands on the last column or row.
  if (!ClipSegment(fx1, fy1, fx2, fy2, width - 1, height - 1)) return false;
  // Clipping left both ends at zero or above, so the cast rounds down and stays inside the buffer.
  const int32_t ax = static_cast<int32_t>(fx1), ay = static_cast<int32_t>(fy1);
  const int32_t bx = static_cast<int32_t>(fx2), by = static_cast<int32_t>(fy2);
  const uint16_t pixel = ColorToPixel(rgb);
  // Also takes the line whose ends coincide, which draws one pixel.
  if (ax == bx) {
    for (int32_t y = std::min(ay, by); y <= std::max(ay, by); ++y) Plot(ax, y, pixel);
    return true;
  }
  if (ay == by) {
    for (int32_t x = std::min(ax, bx); x <= std::max(ax, bx); ++x) Plot(x, ay, pixel);
    return true;
  }
  // Bresenham: one pixel per step along the longer axis, the other axis following the error term.
  const int32_t dx = std::abs(bx - ax), dy = std::abs(by - ay);
  const int32_t sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
  int32_t err = dx - dy;
  for (int32_t x = ax, y = ay;;) {
    Plot(x, y, pixel);
    if (x == bx && y == by) break;
    // Both tests use the error from before this step, so x and y may move together. From (0, 0) to
    // (3, 1) err starts at 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
    const int32_t e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
  return true;
}

// The subtraction runs in 64 bits and is clamped only afterwards, so extreme positions cannot wrap
// back onto the screen.
void CMenuCanvas::DrawFrameAt(const AgfAnim* anim, int64_t x, int64_t y) {
  fnAgfDrawFrame(&anim->sView, buffer, Clamp32(x - fnAgfHotSpotX(anim)), Clamp32(y - fnAgfHotSpotY(anim)), width,
                 height);
}

bool CMenuCanvas::DrawImage(int32_t x, int32_t y, const char* name) {
  AgfAnim* anim = nullptr;
  if (!Ready() || name == nullptr || name[0] == 0 || !cache.GetImage(name, &anim)) return false;
  DrawFrameAt(anim, x, y);
  return true;
}

bool CMenuCanvas::DrawImageCentred(int32_t x, int32_t y, int32_t w, int32_t h, const char* name) {
  AgfAnim* anim = nullptr;
  if (!Ready() || name == nullptr || name[0] == 0 || !cache.GetImage(name, &anim)) return false;
  // An image larger than the box gets a negative offset and overhangs both sides: width 140 in a
  // box of 100 starts at x - 20.
  const int64_t left = x + (static_cast<int64_t>(w) - fnAgfImageWidth(anim)) / 2;
  const int64_t top = y + (static_cast<int64_t>(h) - fnAgfImageHeight(anim)) / 2;
  DrawFrameAt(anim, left, top);
  return true;
}

bool CMenuCanvas::AddMovie(const char* name, int32_t* id, int32_t startFrame, int32_t fps, int32_t loopMode) {
  // No screen is needed here, so a movie can be added before SetScreen.
  if (name == nullptr || name[0] == 0) return false;
  return cache.AddMovie(name, id, startFrame, fps, loopMode);
}

bool CMenuCanvas::DrawMovie(int32_t x, int32_t y, int32_t id) {
  AgfAnim* anim = nullptr;
  // Ready is tested first, so a movie does not advance while there is no screen.
  if (!Ready() || !cache.AdvanceMovie(id, &anim)) return false;
  DrawFrameAt(anim, x, y);
  return true;
}

bool CMenuCanvas::RemoveMovie(int32_t id) { return cache.FreeMovie(id); }

bool CMenuCanvas::ControlMovie(int32_t id, int32_t control) { return cache.ControlMovie(id, control); }

bool CMenuCanvas::SetTextStyle(int32_t font, int32_t mode, uint32_t frontRgb, uint32_t backRgb) {
  textFont = font;
  textMode = mode;
  // Converted with the format in force now; before SetScreen that means the RGB565 layout.
  textFront = ColorToPixel(frontRgb);
  textBack = ColorToPixel(backRgb);
  return true;
}

bool CMenuCanvas::DrawText(const char* text, int32_t x, int32_t y) {
  if (text == nullptr) return true;
  fnSetTextColor(0, textFront);
  if (textFont == 0) {
    fnDrawColorText16(x, y, text, textMode);
  } else if (textFont == 1) {
    fnDrawColorText24(x, y, text, textMode);
  }
  // Colour 0 is shared renderer state, so it goes back to white for whoever draws text next. A
  // font other than 0 or 1 draws nothing yet still answers true.
  fnSetTextColor(0, 0xFFFF);
  return true;
}

// Drops the low bits of each channel: 0xFF8040 becomes 0xFC08 in RGB565 and 0x7E08 in RGB555.
uint16_t CMenuCanvas::ColorToPixel(uint32_t rgb) const {
  const uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  if (pixelFormat == canvas_format::kRgb555)
    return static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
  return static_cast<uint16_t>(((r & 0xF8) << 8) | ((g >> 2) << 5) | (b >> 3));
}
