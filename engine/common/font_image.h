// Reading one raw font file (glyph bitmaps, no header) into its font image: the program's text and
// the battle library's read the same four files the same way.
#pragma once

#include <cstddef>
#include <cstdint>

// Reads the first `bytes` bytes of the font file `name` into `image` (a longer file's rest is not
// read); a shorter file leaves the rest of the image empty (0), and `*got` says how many bytes it
// held. False, with the image unchanged, when the file cannot be opened or read.
bool fnReadFontImage(const char* name, uint8_t* image, size_t bytes, size_t* got);
