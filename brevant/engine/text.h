// The battle library's text renderer: GB2312 double-byte characters and single-byte characters
// drawn in software from the four raw bitmap fonts under font\gb\, at 16 or 24 pixels, into
// 800 x 600 16-bit buffers, with inline "~" codes that switch colour, zoom, bold, shadow, outline
// and ghost.
#pragma once

#include <cstdint>

// Reads the four fonts (ASCII24, ASC15, CHINE24, CHINE16, in that order); a file that cannot be
// opened ends the program through fnFatalError ("File %s open error"). Then the attributes are
// reset and the fonts count as loaded. Returns 0.
int32_t fnLoadFonts();
