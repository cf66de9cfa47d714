/*
 * Draws run-coded AGF frames into 16-bit buffers, cut to a rectangle or brightened by a colour,
 * and widens RGB555 pixels to RGB565 in place. Both drawing functions turn the position into a
 * walk over the frame's runs and leave the mixing of pixels to a row blend. That blend comes from
 * the shared pointer lpfnBlendRow, which must already suit the buffer's pixel layout when a frame
 * is drawn.
 */
#include "brevant/engine/images_out.h"

#include <algorithm>

#include "brevant/engine/game_log.h"
#include "engine/common/agf.h"
#include "engine/common/blend_lanes.h"
#include "engine/common/blend_row.h"

namespace {

// Image pixel plus colour, each channel saturated at its maximum.
template <uint32_t kRed, uint32_t kGreen>
inline uint16_t AddSaturated(uint16_t p, uint16_t c) {
  constexpr uint32_t kBlue = 0x001F;
  // Each channel is added where it stands, in 32 bits, so a carry lands above its mask and the
  // minimum catches it: red 0xF800 + 0x0800 = 0x10000 is cut to 0xF800, and green 0x07E0 + 0x0020
  // = 0x0800 to 0x07E0.
  const uint32_t r = std::min<uint32_t>((p & kRed) + (c & kRed), kRed);
  const uint32_t g = std::min<uint32_t>((p & kGreen) + (c & kGreen), kGreen);
  const uint32_t b = std::min<uint32_t>((p & kBlue) + (c & kBlue), kBlue);
  return static_cast<uint16_t>(r | g | b);
}

template <uint32_t kRed, uint32_t kGreen>
void DrawAdded(const AgfFrameView* image, uint16_t* buf, int32_t x, int32_t y, int32_t bufW, int32_t bufH,
               uint16_t colour) {
  const BlendRowFunc blend = lpfnBlendRow;
  blend_lanes::WalkRuns(image, buf, x, y, bufW, bufH, 0,
                        [blend, colour](uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n) {
                          // Low-alpha pieces are blended without the colour. From 11 up the old
                          // buffer pixel is not read at all: the brightened image pixel replaces
                          // it.
                          if (alpha < 11) {
                            blend(dst, src, alpha, n);
                            return;
                          }
                          for (int32_t i = 0; i < n; ++i) dst[i] = AddSaturated<kRed, kGreen>(src[i], colour);
                        });
}

}  // namespace

void fnImageOut(const AgfFrameView* image, uint16_t* buf, int32_t x, int32_t y, int32_t left, int32_t top,
                int32_t right, int32_t bottom, int32_t bufW, int32_t bufH) {
  if (image == nullptr || buf == nullptr) {
    fnGameLog("Error 图像输出函数发现空的图像指针(LPestImage)");
    return;
  }
  if (image->lpRuns == nullptr || image->lpPixels == nullptr || image->nRunCount < 2) return;
  // Held in 64 bits so that differences such as right - x cannot overflow. A frame 100 wide at x =
  // 750, with left 0, right 780 and bufW 800, shows columns 0 to min(100, 30, 50) - 1 = 29.
  const int64_t w = image->nWidth;
  const int64_t h = image->nHeight;
  // The visible window in frame coordinates: the clip rectangle (right and bottom excluded) and
  // the buffer, whichever is smaller.
  const blend_lanes::Window win = {
      std::max<int64_t>({0, static_cast<int64_t>(left) - x, -static_cast<int64_t>(x)}),
      std::min<int64_t>({w, static_cast<int64_t>(right) - x, static_cast<int64_t>(bufW) - x}),
      std::max<int64_t>({0, static_cast<int64_t>(top) - y, -static_cast<int64_t>(y)}),
      std::min<int64_t>({h, static_cast<int64_t>(bottom) - y, static_cast<int64_t>(bufH) - y})};
  if (win.c1 - win.c0 < 1 || win.r1 - win.r0 < 1) return;
  // The window is worked out again from the buffer alone and compared. In the example above, right
  // = 800 would give 50 both ways, so the clip rectangle would add nothing.
  const bool wholeBuffer = win.c0 == std::max<int64_t>(0, -static_cast<int64_t>(x)) &&
                           win.c1 == std::min<int64_t>(w, static_cast<int64_t>(bufW) - x) &&
                           win.r0 == std::max<int64_t>(0, -static_cast<int64_t>(y)) &&
                           win.r1 == std::min<int64_t>(h, static_cast<int64_t>(bufH) - y);
  if (wholeBuffer) {
    // The clip rectangle cuts nothing the buffer does not: the shared drawing (the same pixels).
    fnAgfDrawFrame(image, buf, x, y, bufW, bufH);
    return;
  }
  const uint16_t* runs = image->lpRuns;
  // Points at the last word, not past it, so a step of the walk that starts before runsEnd still
  // has a second word to read. The check for at least 2 words above keeps this from falling before
  // or onto the start.
  const uint16_t* const runsEnd = runs + (image->nRunCount - 1);
  // The blend of the screen's layout inlined into the walk where the row blend is one of them
  // (the same pixels as through the pointer).
  if (lpfnBlendRow == fnBlendRow565) {
    blend_lanes::WalkRunsFrom(image, buf, x, y, bufW, win, 0, runs, runsEnd, 0, 0, blend_lanes::BlendRun<false, false>);
  } else if (lpfnBlendRow == fnBlendRow555) {
    blend_lanes::WalkRunsFrom(image, buf, x, y, bufW, win, 0, runs, runsEnd, 0, 0, blend_lanes::BlendRun<true, false>);
  } else {
    // Any other row blend is called through the pointer, so a newly installed one still draws
    // correctly here.
    blend_lanes::WalkRunsFrom(image, buf, x, y, bufW, win, 0, runs, runsEnd, 0, 0, lpfnBlendRow);
  }
}

void fnImageOutAddColor(const AgfFrameView* image, uint16_t* buf, int32_t x, int32_t y, int32_t bufW, int32_t bufH,
                        uint16_t colour, int32_t layout) {
  if (image == nullptr || buf == nullptr) return;
  // The sense is the reverse of bPixel565: 0 means RGB565 here, so that flag must not be passed on
  // unchanged.
  if (layout == 0) {
    DrawAdded<0xF800, 0x07E0>(image, buf, x, y, bufW, bufH, colour);
  } else {
    DrawAdded<0x7C00, 0x03E0>(image, buf, x, y, bufW, bufH, colour);
  }
}

// Red and green move up one bit and blue stays. The new lowest green bit is 0, so white 0x7FFF
// becomes 0xFFDF, not 0xFFFF. Run it once per buffer: a second pass would shift the channels
// again. A count of 0 or less changes nothing.
void fnConvert555To565(uint16_t* pixels, int32_t count) {
  if (pixels == nullptr) return;
  for (int32_t i = 0; i < count; ++i)
    pixels[i] = static_cast<uint16_t>(((pixels[i] & 0xFFE0u) * 2) | (pixels[i] & 31u));
}
