// The one reader of numbers in text that the menus use: the VALUE and OBJECT lines of tagged text,
// the numbers and colours of widget commands and the slider's "x,y" positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace number_text {

enum class Base { kDecimal, kHex };

struct Reading {
  int32_t value = 0;  // 0 when no digit was read
  size_t end = 0;     // the offset of the first character after the number (0 without digits)
  bool digits = false;
};

// Reads a number at the start of `text`: blanks (space, tab, line feed, vertical tab, form feed,
// carriage return), a sign, for kHex an optional 0x or 0X followed by a hex digit, then the digits
// up to the first other character. Decimal numbers beyond the 32-bit range stop at its ends; a
// hex number beyond 32 bits reads as FFFFFFFF (whatever its sign), a negative one within them as
// its two's complement.
Reading Read(std::string_view text, Base base);

// Read(text, base).value; 0 for a null text.
int32_t ReadDecimal(const char* text);
uint32_t ReadHex(std::string_view text);

}  // namespace number_text
