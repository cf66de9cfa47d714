// PCX pictures (the scene maps' backgrounds) read into 16-bit screen pixels: 8-bit pictures with
// a 256-colour palette at the end of the file, and 24-bit pictures of three 8-bit planes a line.
#pragma once

#include <cstddef>
#include <cstdint>

// Reads the PCX file into dst (width x height pixels, rows of width pixels). dst holds dstPixels
// pixels; a larger picture is refused. 0 on success; -2 on failure, with the reason on the message
// line, and then no pixel of dst has been written.
int32_t fnLoadPcx(const char* file, uint16_t* dst, size_t dstPixels);
