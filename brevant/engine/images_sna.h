// SNA images: the packed 16-bit pictures of the battle maps.
//
// An SNA file (little-endian): "Q&MSNA", the marker 0x1A, the version 1, the width and height in
// pixels (u32 each, 1 to 500000) at 8 and 12, 8 bytes not read, the pixel layout (u16 at 24:
// 0 RGB555, 1 RGB565), the bits per pixel (u16 at 26: 16), 8 bytes not read, the compression
// (u32 at 36: 2, LZO1X), the packed length n (u32 at 40), then n bytes of LZO1X data holding
// width x height pixels, rows from the top.
#pragma once

#include <cstdint>

constexpr int32_t kSnaHeaderBytes = 40;
constexpr uint32_t kSnaMaxSide = 500000;
// The largest picture the reader unpacks, in bytes (64 Mi pixels). The format allows 500000 x
// 500000; anything near that cannot be a battle map and is refused as an allocation failure.
constexpr uint64_t kSnaMaxPixelBytes = uint64_t{128} << 20;

// The codes of fnLoadSnaFile.
enum SnaResult : int32_t {
  kSnaOk = 0,
  kSnaNotFound = 2,     // "File %s is not find!"
  kSnaCannotOpen = 3,   // "SNA File %s can't open!"
  kSnaReadError = 4,    // "SNA File %s read error!"
  kSnaNotSna = 5,       // " Not SNA File!", " SNA Version Unsupport!(Now 0x01)"
  kSnaUnsupported = 8,  // pixel bits, compression or size
  kSnaCloseError = 10,  // "SNA File Close Error!"
  kSnaNoMemory = 11,    // nothing logged
};

// Loads the SNA file `name` (a data name): 0 with the picture in *pixels (width x height pixels
// in the screen's layout, converted when the file's layout differs; the caller frees it with
// delete[]) and its size in *width and *height. Otherwise a code above, its text in the game log,
// and the three out arguments untouched: the whole stream is unpacked, and must give exactly
// width x height pixels (else code 4, read error), before any of them is set.
int32_t fnLoadSnaFile(const char* name, uint16_t** pixels, int32_t* width, int32_t* height);
