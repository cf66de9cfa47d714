// The info panels' word wrap: lines cut as soon as their column count passes the limit, the
// crossing character kept on the line, every line ending in "\n".
#include "brevant/engine/word_wrap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WordWrap, Table) {
  const std::string a30(30, 'a');
  const std::string gb11 = "\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1";
  const struct {
    std::string text;
    int32_t size;
    int32_t width;
    std::string result;
  } cases[] = {
      // Width 160 at size 16: a limit of 20 columns.
      {a30, 16, 160, std::string(21, 'a') + "\n" + std::string(9, 'a') + "\n"},
      {std::string(21, 'a'), 16, 160, std::string(21, 'a') + "\n"},
      {std::string(20, 'a'), 16, 160, std::string(20, 'a') + "\n"},
      // Eleven pairs reach 22 columns: cut after 22 bytes, nothing left.
      {gb11 + gb11.substr(0, 4), 16, 160, gb11 + "\n" + gb11.substr(0, 4) + "\n"},
      // A pair crossing the limit from 19 columns stays on its line (21 bytes).
      {std::string(19, 'a') + "\xB0\xA1" + "b", 16, 160, std::string(19, 'a') + "\xB0\xA1" + "\nb\n"},
      // The line feed counts one column and cuts nothing.
      {"ab\ncd", 16, 32, "ab\ncd\n"},
      {"", 16, 160, ""},
      // Width under the size: a limit of 0, one character a line.
      {"ab\xB0\xA1", 16, 10, "a\nb\n\xB0\xA1\n"},
      // A lead byte at the very end is one character; the walk stops at the end.
      {"abc\xB0", 16, 16, "abc\n\xB0\n"},
      {"\xB0", 16, 160, "\xB0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string out = "old";
    fnSlgWrapText(c.text.c_str(), c.size, c.width, &out);
    EXPECT_EQ(out, c.result);
  }
}

// The text ends in a lone lead byte right at the end of its allocation: the walk must not read
// the byte after the NUL (the sanitizer build shows such a read).
TEST(WordWrap, LoneLeadByteAtTheEndOfTheAllocation) {
  char* text = new char[3]{'a', '\xB0', 0};
  std::string out;
  fnSlgWrapText(text, 16, 160, &out);
  EXPECT_EQ(out, "a\xB0\n");
  delete[] text;
}

}  // namespace
