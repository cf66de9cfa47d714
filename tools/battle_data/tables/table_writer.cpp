/*
 * Renders rows of typed cells as comma-separated text and records where each field and comma
 * landed, so a test can find them by name. WriteTable walks the rows once, spelling numbers
 * through SpellNumber and strings through EscapeString, and applies the requested damage as it
 * goes. Nothing is kept between calls, and misuse ends the program through Refuse instead of
 * returning an error.
 */
#include "table_writer.h"

#include <cstdio>
#include <cstdlib>

namespace table_writer {

namespace {

[[noreturn]] void Refuse(const std::string& what) {
  std::fprintf(stderr, "table_writer: %s\n", what.c_str());
  std::abort();
}

// Digits come out lowest first, so each goes in at the front: 12 in base 2 yields 0, 0, 1, 1 and
// reads 1100. The loop tests at its end so that 0 still gives "0".
std::string Digits(uint32_t magnitude, uint32_t base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  do {
    out.insert(out.begin(), digits[magnitude % base]);
    magnitude /= base;
  } while (magnitude != 0);
  return out;
}

bool Has(const std::vector<Damage>& damage, Damage::Kind kind, size_t row, size_t field) {
  for (const Damage& d : damage) {
    if (d.kind == kind && d.row == row && d.field == field) return true;
  }
  return false;
}

std::string Name(const char* what, size_t row, size_t field) {
  return "row[" + std::to_string(row) + "]." + what + "[" + std::to_string(field) + "]";
}

}  // namespace

Cell Number(int32_t value, NumberForm form) {
  Cell c;
  c.kind = Cell::Kind::kNumber;
  c.value = value;
  c.form = form;
  return c;
}

Cell String(std::string text) {
  Cell c;
  c.kind = Cell::Kind::kString;
  c.text = std::move(text);
  return c;
}

Cell Empty() { return Cell{}; }

const Span& WrittenTable::At(const std::string& name) const {
  auto it = fields.find(name);
  if (it == fields.end()) Refuse("no field " + name);
  return it->second;
}

std::string SpellNumber(int32_t value, NumberForm form) {
  const bool negative = value < 0;
  // Subtracting in unsigned arithmetic keeps the lowest int32_t defined: -2147483648 becomes
  // 2147483648, which a signed negation could not hold.
  const uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  const std::string sign = negative ? "-" : "";
  switch (form) {
    case NumberForm::kDecimal: return sign + Digits(magnitude, 10, true);
    case NumberForm::kMinusInside: {
      std::string d = Digits(magnitude, 10, true);
      // A single digit leaves the minus at the end: -5 is spelt "5-".
      return negative ? d.substr(0, 1) + "-" + d.substr(1) : d;
    }
    case NumberForm::kDecimalD: return "D" + sign + Digits(magnitude, 10, true);
    case NumberForm::kDecimalLowerD: return "d" + sign + Digits(magnitude, 10, true);
    case NumberForm::kBinaryB: return "B" + sign + Digits(magnitude, 2, true);
    case NumberForm::kBinaryLowerB: return "b" + sign + Digits(magnitude, 2, true);
    case NumberForm::kOctalZero: return "0" + sign + Digits(magnitude, 8, true);
    case NumberForm::kOctalO: return "O" + sign + Digits(magnitude, 8, true);
    case NumberForm::kOctalLowerO: return "o" + sign + Digits(magnitude, 8, true);
    case NumberForm::kHexH: return "H" + sign + Digits(magnitude, 16, true);
    case NumberForm::kHexLowerH: return "h" + sign + Digits(magnitude, 16, false);
  }
  Refuse("unknown number form");
}

std::string EscapeString(const std::string& text) {
  std::string out;
  for (char c : text) {
    // The test is made on bytes, so a 0x5C byte inside a multibyte character would be escaped as
    // well.
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

WrittenTable WriteTable(const std::vector<Row>& rows, const TableOptions& options) {
  WrittenTable out;
  std::string& b = out.bytes;
  const std::string lineEnd = options.lfEnds ? "\n" : "\r\n";
  for (size_t r = 0; r < rows.size(); ++r) {
    const Row& row = rows[r];
    // A line end inside a comment would start a new line and turn the rest of the comment into a
    // row.
    if (row.comment.find_first_of("\r\n") != std::string::npos) Refuse("a comment holds a line end");
    b += row.indent;
    for (size_t f = 0; f < row.cells.size(); ++f) {
      const Cell& cell = row.cells[f];
      if (Has(options.damage, Damage::Kind::kTabBefore, r, f)) b += '\t';
      // Taken after the damage tab, so the tab lies outside the field's span, while a damage zero,
      // the quotes and `after` lie inside it. Cells 12 and "a" give 12,"a", with fields at 0 (size
      // 2) and 3 (size 3) and commas at 2 and 6.
      const size_t start = b.size();
      switch (cell.kind) {
        case Cell::Kind::kNumber:
          if (Has(options.damage, Damage::Kind::kLeadingZero, r, f)) b += '0';
          b += SpellNumber(cell.value, cell.form);
          break;
        case Cell::Kind::kString:
          b += '"';
          b += EscapeString(cell.text);
          if (!Has(options.damage, Damage::Kind::kUnterminated, r, f)) b += '"';
          break;
        case Cell::Kind::kEmpty: break;
      }
      b += cell.after;
      out.fields[Name("field", r, f)] = Span{start, b.size() - start};
      // A comma left out gets no entry either, so At aborts when asked for it.
      if (!Has(options.damage, Damage::Kind::kMissingComma, r, f)) {
        out.fields[Name("comma", r, f)] = Span{b.size(), 1};
        b += ',';
      }
    }
    if (!row.comment.empty()) b += (row.cells.empty() ? ";" : " ;") + row.comment;
    if (r + 1 < rows.size() || options.lastLineEnd) b += lineEnd;
  }
  // Damage that matched no cell, or a cell of the wrong kind, would have changed nothing above;
  // refusing it keeps a test from passing on an undamaged table.
  for (const Damage& d : options.damage) {
    if (d.row >= rows.size() || d.field >= rows[d.row].cells.size()) Refuse("damage of a field not written");
    const Cell::Kind kind = rows[d.row].cells[d.field].kind;
    if (d.kind == Damage::Kind::kLeadingZero && kind != Cell::Kind::kNumber) Refuse("a leading zero on no number");
    if (d.kind == Damage::Kind::kUnterminated && kind != Cell::Kind::kString) Refuse("an unterminated non-string");
  }
  return out;
}

}  // namespace table_writer
