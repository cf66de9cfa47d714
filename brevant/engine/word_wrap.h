// The word wrap of the battle's info panels.
#pragma once

#include <cstdint>
#include <string>

// Cuts `text` into lines of (width / fontSize) x 2 half-width columns: a byte with the high bit set
// and the byte after it count 2, any other byte (a line feed too) 1; as soon as a line's count
// exceeds the limit, the line up to and including the character that crossed it is appended to
// `out` with "\n". The rest, when not empty, follows with "\n". `out` is emptied first; an empty
// text gives an empty result. `fontSize` is above 0 (every caller passes 16).
void fnSlgWrapText(const char* text, int32_t fontSize, int32_t width, std::string* out);
