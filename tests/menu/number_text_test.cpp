// The menus' one number reader, in both bases.
#include "menu/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using number_text::Base;

TEST(NumberText, ReadsBlanksSignPrefixAndDigitsAndSaturatesAtThirtyTwoBits) {
  constexpr Base D = Base::kDecimal;
  constexpr Base H = Base::kHex;
  struct Case {
    const char* text;
    Base base;
    int32_t value;
    size_t end;  // 0 when no digit is read
  } cases[] = {
      {"42", D, 42, 2},
      {" \t\n\v\f\r7,", D, 7, 7},  // the six blanks, then up to the comma
      {"+7", D, 7, 2},
      {"-5x", D, -5, 2},
      {"- 5", D, 0, 0},  // no blank between sign and digits
      {"", D, 0, 0},
      {"abc", D, 0, 0},
      {"\xA0"
       "5",
       D, 0, 0},          // a byte above 127 is no blank
      {"0x10", D, 0, 1},  // decimal stops at the x
      {"007", D, 7, 3},
      {"2147483647", D, INT_MAX, 10},
      {"2147483648", D, INT_MAX, 10},
      {"99999999999999999999999", D, INT_MAX, 23},
      {"-2147483648", D, INT_MIN, 11},
      {"-99999999999", D, INT_MIN, 12},
      {"ff", H, 0xFF, 2},
      {"0XfF", H, 0xFF, 4},
      {"  0x1g", H, 1, 5},
      {"0x", H, 0, 1},  // no digit after the prefix: the 0 is the number
      {"0xg", H, 0, 1},
      {"x1", H, 0, 0},
      {"-0x10", H, -16, 5},
      {"-0xFFFFFFFF", H, 1, 11},  // two's complement
      {"FFFFFFFF", H, -1, 8},
      {"7fffffff", H, INT_MAX, 8},
      {"123456789", H, -1, 9},  // beyond 32 bits: all bits set
      {"-123456789", H, -1, 10},
      {"ffffffffffffffffffff", H, -1, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << (c.base == H ? "\" hex" : "\" decimal"));
    const number_text::Reading r = number_text::Read(c.text, c.base);
    EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(r.end, c.end);
    EXPECT_EQ(r.digits, c.end != 0);
  }
  EXPECT_EQ(number_text::ReadDecimal(nullptr), 0);
  EXPECT_EQ(number_text::ReadDecimal(" -12"), -12);
  EXPECT_EQ(number_text::ReadHex("F800"), 0xF800u);
}

}  // namespace
