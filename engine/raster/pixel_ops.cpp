#include "engine/raster/pixel_ops.h"

#include <cstddef>
#include <cstring>

#include "engine/common/agf.h"
#include "engine/common/fills.h"
#include "engine/shell/display.h"

void fnSelectBlendRow() {
  lpfnBlendRow = b555Mode ? fnBlendRow555 : fnBlendRow565;
  bAgfConvertTo555 = b555Mode ? 1 : 0;
  bAgfVectorConvert = bMmx ? 1 : 0;
}

void fnPaletteToPixels(const uint8_t* pal, uint16_t* out) {
  const PixelFormatRecord& f = PixelFormatData;
  for (int i = 0; i < 256; ++i) {
    uint32_t r = pal[3 * i];
    uint32_t g = pal[3 * i + 1];
    uint32_t b = pal[3 * i + 2];
    out[3 * i] = static_cast<uint16_t>(((r >> f.bHalveRed) << f.nRedShift) & f.nRedMask);
    out[3 * i + 1] = static_cast<uint16_t>(((g >> f.bHalveGreen) << f.nGreenShift) & f.nGreenMask);
    out[3 * i + 2] = static_cast<uint16_t>(((b >> f.bHalveBlue) << f.nBlueShift) & f.nBlueMask);
  }
}

void fnTintPixelAt(int32_t x, int32_t y, uint16_t colour, uint16_t* buf, int32_t level) {
  if (x < 0 || x >= kRasterWidth || y < 0 || y >= kRasterHeight) return;
  uint16_t& p = buf[y * kRasterWidth + x];
  p = fnTintPixel(colour, p, level);
}

namespace {

// The channel tables of the tint of `colour` at `level`: for each value a channel's field of a
// pixel can hold, the result's field of that channel, taken from the tint of a pixel whose
// channels all are that value (each field of the result depends only on the same channel of the
// pixel).
struct TintTables {
  uint16_t red[64], green[64], blue[64];
};

void BuildTintTables(uint16_t colour, int32_t level, TintTables* t) {
  const PixelFormatRecord& f = PixelFormatData;
  for (uint32_t v = 0; v < 64; ++v) {
    const int32_t r = static_cast<int32_t>(v << f.bHalveRed), g = static_cast<int32_t>(v << f.bHalveGreen);
    const uint16_t out = fnTintPixel(colour, fnMakePixel(r, g, static_cast<int32_t>(v << f.bHalveBlue)), level);
    t->red[v] = static_cast<uint16_t>(out & f.nRedMask);
    t->green[v] = static_cast<uint16_t>(out & f.nGreenMask);
    t->blue[v] = static_cast<uint16_t>(out & f.nBlueMask);
  }
}

// Blocks at least this large are tinted through a table of every pixel value (built from the
// channel tables, which costs about as much as tinting a block this size), kept for the next
// block of the same tint.
constexpr int64_t kWholeTableFrom = 32768;

struct WholeTable {
  bool built = false;
  TintTables from;   // the channel tables it was built from
  uint16_t mask[3];  // and the layout's masks
  uint16_t out[65536];
};
WholeTable gWholeTable;

bool SameTint(const WholeTable& w, const TintTables& t) {
  const PixelFormatRecord& f = PixelFormatData;
  return w.built && w.mask[0] == f.nRedMask && w.mask[1] == f.nGreenMask && w.mask[2] == f.nBlueMask &&
         std::memcmp(&w.from, &t, sizeof t) == 0;
}

// The table of every pixel value for the tint whose channel tables are `t` (the result of a
// pixel is the OR of its three fields' entries).
const uint16_t* WholeTableFor(const TintTables& t) {
  WholeTable& w = gWholeTable;
  if (SameTint(w, t)) return w.out;
  const PixelFormatRecord& f = PixelFormatData;
  const uint32_t rMask = f.nRedMask, gMask = f.nGreenMask, bMask = f.nBlueMask;
  const uint32_t rShift = f.nRedShift, gShift = f.nGreenShift, bShift = f.nBlueShift;
  for (uint32_t p = 0; p < 65536; ++p) {
    w.out[p] = static_cast<uint16_t>(t.red[(p & rMask) >> rShift] | t.green[(p & gMask) >> gShift] |
                                     t.blue[(p & bMask) >> bShift]);
  }
  w.from = t;
  w.mask[0] = f.nRedMask;
  w.mask[1] = f.nGreenMask;
  w.mask[2] = f.nBlueMask;
  w.built = true;
  return w.out;
}

}  // namespace

void fnTintRows(uint16_t* first, int32_t width, int32_t rows, int32_t stride, uint16_t colour, int32_t level) {
  if (width <= 0 || rows <= 0) return;
  const PixelFormatRecord& f = PixelFormatData;
  // The layout in locals: the loop below stores pixels, which need not be read back from the
  // record each time.
  const uint32_t rMask = f.nRedMask, gMask = f.nGreenMask, bMask = f.nBlueMask;
  const uint32_t rShift = f.nRedShift, gShift = f.nGreenShift, bShift = f.nBlueShift;
  const int64_t pixels = static_cast<int64_t>(width) * rows;
  if ((rMask >> rShift) > 63 || (gMask >> gShift) > 63 || (bMask >> bShift) > 63 || pixels < 64) {
    // A layout wider than 6 bits a channel, or too few pixels to pay for the tables.
    for (int32_t y = 0; y < rows; ++y) {
      uint16_t* row = first + static_cast<ptrdiff_t>(y) * stride;
      for (int32_t i = 0; i < width; ++i) row[i] = fnTintPixel(colour, row[i], level);
    }
    return;
  }
  TintTables t;
  BuildTintTables(colour, level, &t);
  if (pixels >= kWholeTableFrom) {
    const uint16_t* out = WholeTableFor(t);
    for (int32_t y = 0; y < rows; ++y) {
      uint16_t* row = first + static_cast<ptrdiff_t>(y) * stride;
      for (int32_t i = 0; i < width; ++i) row[i] = out[row[i]];
    }
    return;
  }
  for (int32_t y = 0; y < rows; ++y) {
    uint16_t* row = first + static_cast<ptrdiff_t>(y) * stride;
    for (int32_t i = 0; i < width; ++i) {
      const uint32_t p = row[i];
      row[i] = static_cast<uint16_t>(t.red[(p & rMask) >> rShift] | t.green[(p & gMask) >> gShift] |
                                     t.blue[(p & bMask) >> bShift]);
    }
  }
}

void fnDarkenPixel(int32_t x, int32_t y, uint16_t* buf) {
  // The system colour black.
  fnTintPixelAt(x, y, fnMakePixel(0, 0, 0), buf, -30);
}

uint16_t fnBlendPixel(uint16_t a, uint16_t b, int32_t w) {
  const bool is555 = PixelFormatData.bHalveGreen != 0;
  const int32_t red = is555 ? 0x7C00 : 0xF800;
  const int32_t green = is555 ? 0x03E0 : 0x07E0;
  auto field = [&](int32_t m) { return ((((a & m) * w) >> 5) + (((b & m) * (32 - w)) >> 5)) & m; };
  int32_t blue = (((a & 31) * w) >> 5) + (((b & 31) * (32 - w)) >> 5);
  return static_cast<uint16_t>(field(red) | field(green) | (blue & 31));
}
