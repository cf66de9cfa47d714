// PCX pictures (the scene maps' backgrounds) read into 16-bit screen pixels: 8-bit pictures with
// a 256-colour palette at the end of the file, and 24-bit pictures of three 8-bit planes a line.
#pragma once

#include <cstddef>
#include <cstdint>

// Reads the PCX file into dst (width x height pixels, rows of width pixels). dst holds dstPixels
// pixels; a larger picture is refused. 0 on success; -2 on failure, with the reason on the message
// line, and then no pixel of dst has been written.
int32_t fnLoadPcx(const char* file, uint16_t* dst, size_t dstPixels);
// The same for a picture that must be exactly width x height pixels (the size dst holds): a
// picture of another size (its corners read as the reader reads them, signed) is refused as one
// larger than dst is ("PCX format not support").
int32_t fnLoadPcxOfSize(const char* file, uint16_t* dst, int32_t width, int32_t height);
