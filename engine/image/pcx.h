// PCX pictures (the scene maps' backgrounds) read into 16-bit screen pixels: 8-bit pictures with
// a 256-colour palette at the end of the file, and 24-bit pictures of three 8-bit planes a line.
#pragma once

#include <cstddef>
#include <cstdint>

// Reads the PCX file into dst (width x height pixels, rows of width pixels). dst holds dstPixels
// pixels; a larger picture is refused, and so is a file longer than fnPcxFileLimit of its header
// ("PCX Header check error"), before it is read. 0 on success; -2 on failure, with the reason on
// the message line, and then no pixel of dst has been written.
int32_t fnLoadPcx(const char* file, uint16_t* dst, size_t dstPixels);
// The same for a picture that must be exactly width x height pixels (the size dst holds): a
// picture of another size (its corners read as the reader reads them, signed) is refused as one
// larger than dst is ("PCX format not support").
int32_t fnLoadPcxOfSize(const char* file, uint16_t* dst, int32_t width, int32_t height);
// The longest file a header of width x height pixels and `planes` planes describes: the 128-byte
// header, every plane's line of the width rounded up to even bytes stored as runs of one byte (two
// bytes each, the longest run-length data that holds no empty run), and for one plane the palette
// marker and the 768 palette bytes.
uint64_t fnPcxFileLimit(int32_t width, int32_t height, int32_t planes);
