// Test writer for the battle library's comma-separated tables: rows of numbers (in any of the
// reader's number forms), quoted strings and empty fields, with comments and blank lines, and
// damage a test asks for by row and field: a missing comma, a tab before a field, a leading zero,
// a string without its closing quote, LF line ends.
//
// Every field is written followed by its ',' (the last of a row too); strings escape '"' and '\'
// with '\'. Rows end with CR LF (LF with lfEnds). The place of every field is named in the
// result: "row[r].field[f]" (the field's bytes without its comma) and "row[r].comma[f]".
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace table_writer {

// How a number is spelt. Negative values of the prefixed forms put the '-' behind the prefix
// ("H-1F"); kMinusInside puts it behind the first digit ("1-2" for -12).
enum class NumberForm {
  kDecimal,        // 12, -12
  kMinusInside,    // 1-2
  kDecimalD,       // D12
  kDecimalLowerD,  // d12
  kBinaryB,        // B1100
  kBinaryLowerB,   // b1100
  kOctalZero,      // 014
  kOctalO,         // O14
  kOctalLowerO,    // o14
  kHexH,           // HC
  kHexLowerH,      // hc
};

struct Cell {
  enum class Kind { kNumber, kString, kEmpty };
  Kind kind = Kind::kEmpty;
  int32_t value = 0;
  NumberForm form = NumberForm::kDecimal;
  std::string text;   // the string's bytes, unescaped
  std::string after;  // bytes written after the value, before the comma (" x" behind a number)
};

Cell Number(int32_t value, NumberForm form = NumberForm::kDecimal);
Cell String(std::string text);
Cell Empty();

struct Row {
  std::vector<Cell> cells;  // none: a blank or comment-only line
  std::string comment;      // written after the fields as " ;" and the text; empty: none
  std::string indent;       // blanks before the first field (spaces, backspaces)
};

struct Damage {
  enum class Kind {
    kMissingComma,  // the field's comma is left out
    kTabBefore,     // a tab stands before the field
    kLeadingZero,   // a '0' stands before the number's first byte
    kUnterminated,  // the string's closing quote is left out
  };
  Kind kind = Kind::kMissingComma;
  size_t row = 0;
  size_t field = 0;
};

struct TableOptions {
  bool lfEnds = false;      // LF alone ends each line
  bool lastLineEnd = true;  // false: the last line has no line end
  std::vector<Damage> damage;
};

struct Span {
  size_t offset = 0;
  size_t size = 0;
};

struct WrittenTable {
  std::string bytes;
  std::map<std::string, Span> fields;
  // The place of a field; aborts the program for a name the writer did not write.
  const Span& At(const std::string& name) const;
};

// The spelling of a number in a form, without its comma ("H-1F", "017").
std::string SpellNumber(int32_t value, NumberForm form);
// The bytes of a string field between its quotes, '"' and '\' escaped.
std::string EscapeString(const std::string& text);

WrittenTable WriteTable(const std::vector<Row>& rows, const TableOptions& options = {});

}  // namespace table_writer
