// The menu canvas: the 16-bit drawing layer of the widgets and of the game's pictures and timed
// map animations. It draws into a pixel buffer handed to it (the program's gFrameBuffer): AGF
// images by file name placed at their hot spot (kept in its image cache), AGF animations playing
// in its movie slots, clipped lines in a few fixed colours, and GB2312 text in a chosen style
// (the text renderer always draws into gFrameBuffer).
//
// The canvas is usable once SetScreen has been given a buffer; before that every drawing call
// draws nothing and answers false.
#pragma once

#include <cstdint>

#include "menu/image_cache.h"

namespace canvas_format {
constexpr int32_t kRgb555 = 0;
constexpr int32_t kRgb565 = 1;
constexpr int32_t kUnset = 2;
}  // namespace canvas_format

namespace canvas_mode {
constexpr int32_t k800x600 = 0;
constexpr int32_t k640x480 = 1;
constexpr int32_t kUnset = 2;
}  // namespace canvas_mode

// Colour indices of DrawLine; any other index draws white.
namespace canvas_colour {
constexpr int32_t kBlack = 0;
constexpr int32_t kWhite = 1;
constexpr int32_t kRed = 2;
constexpr int32_t kGrey = 3;
constexpr int32_t kBlue = 4;
constexpr int32_t kGreen = 5;
constexpr int32_t kCyan = 6;
}  // namespace canvas_colour

class CMenuCanvas {
 public:
  CMenuCanvas();
  CMenuCanvas(const CMenuCanvas&) = delete;
  CMenuCanvas& operator=(const CMenuCanvas&) = delete;

  // Format canvas_format 0 or 1, mode canvas_mode 0 (800 x 600) or 1 (640 x 480), a buffer of at
  // least that many pixels (rows of the mode's width). False, with nothing changed, otherwise.
  bool SetScreen(int32_t format, int32_t mode, uint16_t* buffer);
  // Fills the buffer with 0; false while no screen is set.
  bool Clear();

  bool DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colourIndex);
  // Both end points drawn; the part outside the buffer is cut away. False when nothing is left.
  bool DrawLineRgb(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t rgb);

  // The image's current frame with its hot spot on (x, y). False for a null or empty name or an
  // image that cannot be loaded.
  bool DrawImage(int32_t x, int32_t y, const char* name);
  // The same, centred in the w x h box at (x, y).
  bool DrawImageCentred(int32_t x, int32_t y, int32_t w, int32_t h, const char* name);

  // Movie slots (see image_cache.h).
  bool AddMovie(const char* name, int32_t* id, int32_t startFrame, int32_t fps, int32_t loopMode);
  // Advances the slot and draws its frame as DrawImage does; false when nothing was drawn.
  bool DrawMovie(int32_t x, int32_t y, int32_t id);
  bool RemoveMovie(int32_t id);
  bool ControlMovie(int32_t id, int32_t control);

  // font 0: 16 pixels, 1: 24 pixels; mode: the text renderer's background mode (0 opaque, 1
  // transparent); colours RGB888 (the back colour is kept but nothing draws with it).
  bool SetTextStyle(int32_t font, int32_t mode, uint32_t frontRgb, uint32_t backRgb);
  // Draws `text` (GB2312, with the renderer's $NAME$ colour names) at (x, y) in the style.
  bool DrawText(const char* text, int32_t x, int32_t y);

  // RGB888 to the canvas's pixel layout (RGB565 unless the format is RGB555).
  uint16_t ColorToPixel(uint32_t rgb) const;

  CImageCache& Cache() { return cache; }
  int32_t Width() const { return width; }
  int32_t Height() const { return height; }
  uint16_t* Buffer() const { return buffer; }
  int32_t PixelFormat() const { return pixelFormat; }
  int32_t ScreenMode() const { return screenMode; }

 private:
  bool Ready() const { return buffer != nullptr && width > 0 && height > 0; }
  void Plot(int32_t x, int32_t y, uint16_t pixel);
  void DrawFrameAt(const AgfAnim* anim, int64_t x, int64_t y);

  int32_t pixelFormat;
  int32_t screenMode;
  CImageCache cache;
  int32_t width;
  int32_t height;
  uint16_t* buffer;
  int32_t textFont;
  int32_t textMode;
  uint16_t textFront;
  uint16_t textBack;
};

// The program's canvas; start-up gives it gFrameBuffer.
extern CMenuCanvas gMenuCanvas;
