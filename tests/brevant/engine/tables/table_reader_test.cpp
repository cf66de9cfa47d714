// The table reader on tables from the table writer: numbers in every form and where the next
// field starts, strings, lines, line counts, tabs, row searches and a closed reader.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "brevant/engine/tables.h"
#include "data_folder.h"
#include "tools/battle_data/tables/table_writer.h"

namespace {

using table_writer::Cell;
using table_writer::Damage;
using table_writer::NumberForm;
using table_writer::Row;
using table_writer::TableOptions;

// Text set as `after` goes between the value and the field's comma: NumberThen(12, " x") is
// written as "12 x,", and NumberThen(0, "x1F") as "0x1F,". That spells fields no plain number cell
// gives.
Cell NumberThen(int32_t value, const std::string& after, NumberForm form = NumberForm::kDecimal) {
  Cell c = table_writer::Number(value, form);
  c.after = after;
  return c;
}

// The tests share one file name and one reader: a test that loops over cases rewrites t.txt and
// opens it again, relying on Open to drop the file opened before.
class TableReaderTest : public InDataFolder {
 protected:
  // Writes the table as t.txt and opens it.
  void Open(const std::vector<Row>& rows, const TableOptions& options = {}) {
    OpenBytes(table_writer::WriteTable(rows, options).bytes);
  }
  void OpenBytes(const std::string& bytes) {
    Put("t.txt", bytes);
    // A fatal assertion returns from this helper only, so after a failed open the calling test
    // still runs on, against a reader with no file.
    ASSERT_EQ(reader_.Open("t.txt"), 0);
  }
  TextTableReader reader_;
};

// The reader is fed the table written from `rows` and `options`. `bytes` only pins how that table
// must begin, so that a change in the writer cannot quietly turn a case into a different one.
struct NumberCase {
  const char* name;
  std::string bytes;  // as the writer spells the case
  std::vector<Row> rows;
  TableOptions options;
  int32_t value;
  int32_t next;  // the number read after it: 77, the field that follows the case's fields
};

// The number cases, each followed by a row holding 77, and where the reader goes on.
std::vector<NumberCase> NumberCases() {
  using table_writer::Number;
  // Reading 77 next shows that the case's field was left just behind its comma. A reader that
  // stopped early or ran too far would give another value here.
  const Row sentinel{{Number(77)}, "", ""};
  auto one = [&](const char* name, const char* bytes, Cell cell, int32_t value, TableOptions options = {}) {
    return NumberCase{name, bytes, {Row{{cell}, "", ""}, sentinel}, options, value, 77};
  };
  TableOptions lf;
  lf.lfEnds = true;
  TableOptions leadingZero;
  // The two numbers are the row and the cell, both from 0. The damage puts a 0 before the digits,
  // which turns the field octal: 12 becomes "012", read as 1 * 8 + 2 = 10, while 8 becomes "08",
  // whose 8 is no octal digit.
  leadingZero.damage = {Damage{Damage::Kind::kLeadingZero, 0, 0}};
  TableOptions noComma = lf;
  noComma.damage = {Damage{Damage::Kind::kMissingComma, 0, 0}};
  // A badly ended number gives -1 but is still read up to its comma, so the caller stays in step
  // with the fields. The sign is applied last, even to that -1: "-1-2," gives -(-1) = 1. A blank
  // ends the digits properly, which is why "12 x," stays 12 and "12x," does not. 4294967297 is
  // 2^32 + 1 and wraps to 1.
  std::vector<NumberCase> cases = {
      one("decimal", "12,", Number(12), 12),
      one("negative", "-12,", Number(-12), -12),
      one("minus among the digits", "1-2,", Number(-12, NumberForm::kMinusInside), -12),
      one("hexadecimal", "H1F,", Number(31, NumberForm::kHexH), 31),
      one("hexadecimal, lower case", "h1f,", Number(31, NumberForm::kHexLowerH), 31),
      one("binary", "B101,", Number(5, NumberForm::kBinaryB), 5),
      one("binary, lower case", "b101,", Number(5, NumberForm::kBinaryLowerB), 5),
      one("octal after 0", "017,", Number(15, NumberForm::kOctalZero), 15),
      one("octal after O", "O17,", Number(15, NumberForm::kOctalO), 15),
      one("octal after o", "o17,", Number(15, NumberForm::kOctalLowerO), 15),
      one("decimal after D", "D9,", Number(9, NumberForm::kDecimalD), 9),
      one("decimal after d", "d9,", Number(9, NumberForm::kDecimalLowerD), 9),
      one("a leading zero makes 8 no digit", "08,", Number(8), -1, leadingZero),
      one("a leading zero reads octal", "012,", Number(12), 10, leadingZero),
      one("a space, then the rest of the field skipped", "12 x,", NumberThen(12, " x"), 12),
      one("a letter ends it badly", "12x,", NumberThen(12, "x"), -1),
      one("a comment ends it badly", "12;c,", NumberThen(12, ";c"), -1),
      one("a C-style hexadecimal", "0x1F,", NumberThen(0, "x1F"), -1),
      one("a second minus ends it badly, the sign applies to -1", "-1-2,", NumberThen(-1, "-2"), 1),
      one("negative hexadecimal", "H-1F,", Number(-31, NumberForm::kHexH), -31),
      one("negative binary", "b-101,", Number(-5, NumberForm::kBinaryLowerB), -5),
      one("zero", "0,", Number(0), 0),
      one("the lowest value", "-2147483648,", Number(INT32_MIN), INT32_MIN),
      one("wraps past 32 bits", "4294967297,", NumberThen(4, "294967297"), 1),
      one("an empty field", ",", table_writer::Empty(), 0),
  };
  // 12 at the end of a line, then 34, on the next: the row loses a field.
  cases.push_back(NumberCase{"no comma at the end of a line",
                             "12\n34,\n",
                             {Row{{Number(12)}, "", ""}, Row{{Number(34)}, "", ""}, sentinel},
                             noComma,
                             -1,
                             77});
  // The line end right after the digit ends the number badly, and the minus turns -1 into 1. The
  // field still runs to the comma on the next line; a reader that stopped at the line end would
  // return 0 for the empty field next, not 77.
  cases.push_back(NumberCase{"-5 at the end of a line, its comma on the next",
                             "-5\n,\n",
                             {Row{{Number(-5)}, "", ""}, Row{{table_writer::Empty()}, "", ""}, sentinel},
                             noComma,
                             1,
                             77});
  // These options keep the default CR LF ends, so here the byte after the digits is a CR. It must
  // end the number as badly as the LF does in the cases above.
  TableOptions crlfNoComma;
  crlfNoComma.damage = noComma.damage;
  cases.push_back(NumberCase{"no comma before a CR LF",
                             "12\r\n34,\r\n",
                             {Row{{Number(12)}, "", ""}, Row{{Number(34)}, "", ""}, sentinel},
                             crlfNoComma,
                             -1,
                             77});
  return cases;
}

// A file larger than any table is not opened (as a missing one is), before a byte of it is read.
TEST_F(TableReaderTest, AFileLargerThanAnyTableIsNotOpened) {
  Put("t.txt", "1,\r\n");
  // The limit itself is still accepted: a file of exactly this size opens, and only a larger one
  // is refused.
  std::filesystem::resize_file(folder_ + "/t.txt", kTextTableFileLimit);
  ASSERT_EQ(reader_.Open("t.txt"), 0);
  reader_.Close();
  // 4 GiB is 2^32 bytes, a size that would become 0 if it were cut to 32 bits and so would pass a
  // limit check. The uint64_t keeps the shift itself from overflowing an int.
  std::filesystem::resize_file(folder_ + "/t.txt", uint64_t{4} << 30);
  EXPECT_EQ(reader_.Open("t.txt"), -1);
}

TEST_F(TableReaderTest, ReadNumberByFormAndWhereTheNextFieldStarts) {
  for (const NumberCase& c : NumberCases()) {
    SCOPED_TRACE(c.name);
    const std::string bytes = table_writer::WriteTable(c.rows, c.options).bytes;
    // The writer spells the case as the table gives it.
    ASSERT_EQ(bytes.substr(0, c.bytes.size()), c.bytes);
    OpenBytes(bytes);
    EXPECT_EQ(reader_.ReadNumber(), c.value);
    EXPECT_EQ(reader_.ReadNumber(), c.next);
    // The end of the file gives the same -1 as a bad number or a true -1, so the return value
    // alone cannot end a loop; HasData tells them apart.
    EXPECT_EQ(reader_.ReadNumber(), -1);  // the end of the file
    EXPECT_FALSE(reader_.HasData());
  }
}

// With the comma and the last line end both left out, the file is just "12". The end of the file
// ends a number properly, unlike a line end in the same place, which gives -1.
TEST_F(TableReaderTest, ANumberAtTheEndOfTheFileStands) {
  OpenBytes(table_writer::WriteTable({Row{{table_writer::Number(12)}, "", ""}},
                                     TableOptions{false, false, {Damage{Damage::Kind::kMissingComma, 0, 0}}})
                .bytes);
  EXPECT_EQ(reader_.ReadNumber(), 12);
  EXPECT_FALSE(reader_.HasData());
}

TEST_F(TableReaderTest, FieldsOfARowFollowEachOther) {
  using table_writer::Number;
  // The reads run from the first row into the second without a call to change lines: the line end
  // before 5 is skipped as a blank. The last cell of the first row is spelled "H-4", its minus
  // after the prefix.
  Open({Row{{Number(1), table_writer::String("name"), table_writer::Empty(), Number(-4, NumberForm::kHexH)}, "", ""},
        Row{{Number(5)}, "row two", "  "}});
  char text[16];
  EXPECT_EQ(reader_.ReadNumber(), 1);
  EXPECT_EQ(reader_.ReadString(text, sizeof text), 4);
  EXPECT_STREQ(text, "name");
  EXPECT_EQ(reader_.ReadNumber(), 0);
  EXPECT_EQ(reader_.ReadNumber(), -4);
  EXPECT_EQ(reader_.ReadNumber(), 5);
}

// Spaces, CR, LF, backspaces and whole comments before a field are skipped before its first byte
// is classed. The prefix letters B, D, H and O start a number in either case; A does not, since
// hexadecimal digits need their H first. Blanks with no field after them class like an empty file.
TEST_F(TableReaderTest, PeekTokenClassesTheNextByteAndLeavesIt) {
  struct Case {
    std::string bytes;
    int32_t token;
  };
  const std::vector<Case> cases = {
      {"\"a\",", kTableTokenString}, {"-1,", kTableTokenNumber},
      {"7,", kTableTokenNumber},     {"B1,", kTableTokenNumber},
      {"b1,", kTableTokenNumber},    {"D1,", kTableTokenNumber},
      {"d1,", kTableTokenNumber},    {"H1,", kTableTokenNumber},
      {"h1,", kTableTokenNumber},    {"O1,", kTableTokenNumber},
      {"o1,", kTableTokenNumber},    {",", kTableTokenEmpty},
      {"x,", kTableTokenNone},       {"A1,", kTableTokenNone},
      {"\t1,", kTableTokenNone},     {"", kTableTokenNone},
      {" \r\n\b ", kTableTokenNone}, {" \r\n\b;a comment; still\n  ;another\n\b5,", kTableTokenNumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    OpenBytes(c.bytes);
    EXPECT_EQ(reader_.PeekToken(), c.token);
    EXPECT_EQ(reader_.PeekToken(), c.token);  // nothing of the field was taken
  }
}

// A tab neither is skipped nor starts a field, so both reads fail without moving. A caller that
// only repeated ReadNumber would stay on the tab for good; ReadLine or SkipLines gets past it.
TEST_F(TableReaderTest, ATabBeforeAFieldIsNoBlank) {
  TableOptions tab;
  tab.damage = {Damage{Damage::Kind::kTabBefore, 0, 0}};
  for (Cell cell : {table_writer::Number(12), table_writer::String("ab")}) {
    Open({Row{{cell}, "", ""}}, tab);
    EXPECT_EQ(reader_.PeekToken(), kTableTokenNone);
    EXPECT_EQ(reader_.ReadNumber(), -1);
    // The marker text shows that a failed read leaves the buffer untouched, where an empty field
    // would have stored the empty text.
    char text[8] = "zz";
    EXPECT_EQ(reader_.ReadString(text, sizeof text), -1);
    EXPECT_STREQ(text, "zz");
    // The tab is still the next byte.
    char line[16];
    EXPECT_EQ(reader_.ReadLine(line, sizeof line), 0);
    EXPECT_EQ(line[0], '\t');
  }
}

TEST_F(TableReaderTest, StringsUnescapeAndSkipToTheirComma) {
  // Between its quotes: a \ " b \ \ c, the five bytes a " b \ c.
  EXPECT_EQ(table_writer::EscapeString("a\"b\\c"), "a\\\"b\\\\c");
  Cell trailing = table_writer::String("ab");
  // This text lies between the closing quote and the comma. Its own quotes must not open a second
  // string: after the closing quote, everything up to the comma is dropped.
  trailing.after = " ignored \"text\" ";
  // The third string is written with two backslashes before its closing quote. A reader that only
  // looked at the byte before a quote would take that quote as escaped and run on into the fourth
  // string. The fourth holds a comma and a semicolon, which end nothing while inside the quotes.
  Open({Row{{table_writer::String("a\"b\\c"), trailing, table_writer::String("ends in \\"),
             table_writer::String("\xB2\xDD\xD2\xA9;,\"")},
            "",
            ""},
        Row{{table_writer::Number(77)}, "", ""}});
  char text[32];
  EXPECT_EQ(reader_.ReadString(text, sizeof text), 5);
  EXPECT_STREQ(text, "a\"b\\c");
  EXPECT_EQ(reader_.ReadString(text, sizeof text), 2);
  EXPECT_STREQ(text, "ab");
  EXPECT_EQ(reader_.ReadString(text, sizeof text), 9);
  EXPECT_STREQ(text, "ends in \\");
  EXPECT_EQ(reader_.ReadString(text, sizeof text), 7);  // GB2312 bytes and ; , " pass through
  EXPECT_STREQ(text, "\xB2\xDD\xD2\xA9;,\"");
  EXPECT_EQ(reader_.ReadNumber(), 77);
}

// A field with nothing before its comma and a field of two quotes give the same result, 0 and the
// empty text, so a caller cannot tell them apart by ReadString.
TEST_F(TableReaderTest, AnEmptyStringFieldStoresTheEmptyText) {
  Open({Row{{table_writer::Empty(), table_writer::String("")}, "", ""}});
  char text[8] = "full";
  EXPECT_EQ(reader_.ReadString(text, sizeof text), 0);
  EXPECT_STREQ(text, "");
  // Filled again, so that the second check cannot pass on the empty text the first read left.
  std::strcpy(text, "full");
  EXPECT_EQ(reader_.ReadString(text, sizeof text), 0);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(reader_.PeekToken(), kTableTokenNone);
}

// The return value counts the bytes stored, not the string's length: with a capacity of 4,
// "abcdefgh" gives 3 bytes and a NUL. The rest of the string is still read off, so the next call
// starts at "ijkl" and not at "defgh".
TEST_F(TableReaderTest, ALongStringIsCutAndTheReaderEndsAfterItsComma) {
  Open({Row{{table_writer::String("abcdefgh"), table_writer::String("ijkl"), table_writer::String("mnop")}, "", ""},
        Row{{table_writer::Number(77)}, "", ""}});
  char text[8];
  std::memset(text, 'X', sizeof text);
  EXPECT_EQ(reader_.ReadString(text, 4), 3);
  EXPECT_STREQ(text, "abc");
  EXPECT_EQ(text[4], 'X');                       // nothing past the capacity
  EXPECT_EQ(reader_.ReadString(nullptr, 0), 0);  // no buffer: read, nothing stored
  EXPECT_EQ(reader_.ReadString(text, 1), 0);     // room for the NUL only
  EXPECT_STREQ(text, "");
  EXPECT_EQ(reader_.ReadNumber(), 77);
}

// A line end does not close a string, so the row holding 77 becomes part of the text. The read
// still counts as a success and returns a length, not -1; only the missing data afterwards shows
// that rows were swallowed.
TEST_F(TableReaderTest, AStringWithoutItsClosingQuoteRunsToTheEnd) {
  TableOptions options;
  options.damage = {Damage{Damage::Kind::kUnterminated, 0, 0}};
  Open({Row{{table_writer::String("ab")}, "", ""}, Row{{table_writer::Number(77)}, "", ""}}, options);
  char text[32];
  // The bytes a b , CR LF 7 7 , CR LF.
  EXPECT_EQ(reader_.ReadString(text, sizeof text), 10);
  EXPECT_STREQ(text, "ab,\r\n77,\r\n");
  EXPECT_FALSE(reader_.HasData());
  EXPECT_EQ(reader_.ReadNumber(), -1);
}

// The first byte decides before anything is taken, so after the -1 the same field can still be
// read as a number.
TEST_F(TableReaderTest, AStringFieldThatIsANumberIsLeft) {
  Open({Row{{table_writer::Number(12)}, "", ""}});
  char text[8];
  EXPECT_EQ(reader_.ReadString(text, sizeof text), -1);
  EXPECT_EQ(reader_.ReadNumber(), 12);
  EXPECT_EQ(reader_.ReadString(text, sizeof text), -1);  // the end of the file
}

TEST_F(TableReaderTest, ReadLineDropsCrAndStoresNothingFromTheComment) {
  // ReadLine gives the raw bytes of the line: the quotes and the backslash of the escaped quote
  // stay, while ReadString would remove them. The escaped quote must not upset the search for the
  // comment's semicolon either; the blank before it is kept.
  Row commented{{table_writer::Number(1), table_writer::String("q\"x")}, "note", ""};
  Open({commented, Row{{}, "only a comment", ""}, Row{{table_writer::Number(123456)}, "", ""},
        Row{{table_writer::Number(9)}, "", ""}},
       TableOptions{false, false, {}});
  char line[32];
  EXPECT_EQ(reader_.ReadLine(line, sizeof line), 0);
  EXPECT_STREQ(line, "1,\"q\\\"x\", ");
  EXPECT_EQ(reader_.ReadLine(line, sizeof line), 0);
  EXPECT_STREQ(line, "");
  std::memset(line, 'X', sizeof line);
  EXPECT_EQ(reader_.ReadLine(line, 4), 0);  // cut, and still ended after the LF
  EXPECT_STREQ(line, "123");
  EXPECT_EQ(line[4], 'X');
  EXPECT_EQ(reader_.ReadLine(nullptr, 0), 0);  // the last line, without LF
  EXPECT_FALSE(reader_.HasData());
  // ReadLine returns 0 at the end of the file as well, so a loop over lines has to stop on HasData
  // and not on this value.
  EXPECT_EQ(reader_.ReadLine(line, sizeof line), 0);  // at the end: the empty line
  EXPECT_STREQ(line, "");
}

// A line counts once if it holds something other than blanks and a comment, however many fields it
// has. In the second case six rows give 2, for the two rows holding 3.
TEST_F(TableReaderTest, CountLinesCountsDataLinesAndRewinds) {
  using table_writer::Number;
  struct Case {
    const char* name;
    std::vector<Row> rows;
    TableOptions options;
    int32_t count;
  };
  const Row data{{Number(3)}, "", ""};
  const std::vector<Case> cases = {
      {"data lines", {data, data, data}, {}, 3},
      {"blank and comment-only lines count for nothing",
       {Row{}, data, Row{{}, "comment, 12,", ""}, Row{{}, "", " \b "}, Row{{}, "x", "  "}, data},
       {},
       2},
      {"a data line with a comment counts once", {Row{{Number(1)}, "a ; second ; comment", ""}}, {}, 1},
      {"a last line without a line end", {data, data}, {false, false, {}}, 2},
      {"LF line ends", {data, Row{}, data}, {true, true, {}}, 2},
      {"a tab counts as content", {Row{{}, "", "\t"}, data}, {}, 2},
      {"an empty table", {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.rows, c.options);
    EXPECT_EQ(reader_.CountLines(), c.count);
    // Back at the start of the file.
    if (c.count > 0 && c.rows[0].cells.size() == 1) {
      EXPECT_EQ(reader_.ReadNumber(), c.rows[0].cells[0].value);
    }
  }
}

// After one line is skipped, two of the three remain to be counted. CountLines then goes back to
// the start of the file, not to where it was called, so the next number is 1 and not 2; a caller
// that needs its old place must skip there again.
TEST_F(TableReaderTest, CountLinesCountsFromWhereTheReaderStands) {
  Open({Row{{table_writer::Number(1)}, "", ""}, Row{{table_writer::Number(2)}, "", ""},
        Row{{table_writer::Number(3)}, "", ""}});
  EXPECT_EQ(reader_.SkipLines(1, 0), 1);
  EXPECT_EQ(reader_.CountLines(), 2);
  EXPECT_EQ(reader_.ReadNumber(), 1);
}

// A nonzero second argument rewinds before skipping: after 3 has been read, SkipLines(1, 1) starts
// over, passes the line of 1 and stands at 2. A negative count moves nothing and gives 0.
TEST_F(TableReaderTest, SkipLinesGoesToTheNextLinesOrRewindsFirst) {
  Open({Row{{table_writer::Number(1)}, "", ""}, Row{{table_writer::Number(2)}, "", ""},
        Row{{table_writer::Number(3)}, "", ""}});
  EXPECT_EQ(reader_.SkipLines(2, 0), 2);
  EXPECT_EQ(reader_.ReadNumber(), 3);
  EXPECT_EQ(reader_.SkipLines(1, 1), 1);
  EXPECT_EQ(reader_.ReadNumber(), 2);
  EXPECT_EQ(reader_.SkipLines(0, 1), 0);  // rewound, nothing skipped
  EXPECT_EQ(reader_.SkipLines(-3, 0), 0);
  EXPECT_EQ(reader_.ReadNumber(), 1);
  // The result is the count asked for, although fewer than ten lines were left, so it does not
  // show whether the lines existed.
  EXPECT_EQ(reader_.SkipLines(10, 0), 10);  // past the end: the reader stands at the end
  EXPECT_FALSE(reader_.HasData());
}

TEST_F(TableReaderTest, ARowSearchFindsItsRowPastDamagedRows) {
  using table_writer::Number;
  TableOptions options;
  // The damage hits row 1 after its second number, row 2 before its key, and row 4 at the closing
  // quote of its string. Reading that string would swallow row 6's key; the search for 6 reads
  // only the key 5 and then skips the line byte by byte, so it reaches 6 and finds 60.
  options.damage = {Damage{Damage::Kind::kMissingComma, 1, 1}, Damage{Damage::Kind::kTabBefore, 2, 0},
                    Damage{Damage::Kind::kUnterminated, 4, 1}};
  const std::vector<Row> rows = {
      Row{{Number(1), Number(10)}, "", ""},
      Row{{Number(2), Number(20)}, "", ""},
      Row{{Number(3), Number(30)}, "", ""},
      Row{{Number(4), Number(40)}, "", ""},
      Row{{Number(5), table_writer::String("x")}, "", ""},
      Row{{Number(6), Number(60)}, "", ""},
  };
  for (int32_t key : {1, 4, 6, 7}) {
    SCOPED_TRACE(key);
    Open(rows, options);
    // -2 means that no row matched. -1 would not do, since a failed ReadNumber returns it.
    int32_t found = -2;
    int steps = 0;
    // The limit turns a reader that no longer moves into a failed test instead of an endless loop.
    // Six rows need at most six rounds; when the limit is hit, steps ends at 101 and the check
    // after the loop fails.
    while (reader_.HasData() && steps++ < 100) {
      if (reader_.ReadNumber() == key) {
        found = reader_.ReadNumber();
        break;
      }
      reader_.SkipLines(1, 0);
    }
    EXPECT_LT(steps, 100);
    // Row 1 lacks its last comma and row 2 starts with a tab (its key reads -1): skipping the rest
    // of each line keeps the search on its rows; a key no row has ends at the end of the file.
    EXPECT_EQ(found, key == 7 ? -2 : key * 10);
  }
}

// A reader that was never opened and one whose Open failed behave alike: reads, counts, skips and
// SafeClose give -1 without needing a file, and HasData is simply false.
TEST_F(TableReaderTest, AClosedReaderGivesMinusOne) {
  TextTableReader reader;
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_FALSE(reader.HasData());
  char text[8];
  EXPECT_EQ(reader.PeekToken(), -1);
  EXPECT_EQ(reader.ReadNumber(), -1);
  EXPECT_EQ(reader.ReadString(text, sizeof text), -1);
  EXPECT_EQ(reader.ReadLine(text, sizeof text), -1);
  EXPECT_EQ(reader.CountLines(), -1);
  EXPECT_EQ(reader.SkipLines(1, 1), -1);
  EXPECT_EQ(reader.SafeClose(), -1);
  EXPECT_EQ(reader.Open("missing.txt"), -1);
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_EQ(reader.ReadNumber(), -1);
}

TEST_F(TableReaderTest, OpenClosesTheFileStillOpen) {
  Put("a.txt", "1,");
  Put("b.txt", "2,");
  TextTableReader reader;
  ASSERT_EQ(reader.Open("a.txt"), 0);
  ASSERT_EQ(reader.Open("b.txt"), 0);
  EXPECT_EQ(reader.ReadNumber(), 2);
  // The old file is closed even though the new one cannot be opened, so a failed Open never leaves
  // the reader on the earlier table's data.
  EXPECT_EQ(reader.Open("missing.txt"), -1);  // the failed open leaves nothing open
  EXPECT_FALSE(reader.IsOpen());
  ASSERT_EQ(reader.Open("A.TXT"), 0);  // data names match without regard to case
  // SafeClose tells whether there was a file to close: 0 the first time, -1 once nothing is open.
  EXPECT_EQ(reader.SafeClose(), 0);
  EXPECT_FALSE(reader.HasData());
  EXPECT_EQ(reader.SafeClose(), -1);
}

// The name exists in the data folder, so a test for existence alone would not refuse it. On POSIX
// systems even opening a folder for reading can succeed, with only the reads failing later; Open
// has to report it at once, as it does a missing file.
TEST_F(TableReaderTest, AFolderIsNoTable) {
  std::filesystem::create_directories(folder_ + "/inf");
  TextTableReader reader;
  EXPECT_EQ(reader.Open("inf"), -1);
}

}  // namespace
