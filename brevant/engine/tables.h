// The comma-separated table reader of the battle library: every data table of the battle
// (npc_base.txt, jobs.txt, skills.txt, prop.txt, ... under inf\slg\gb, and the scenario list
// slggame.dat) is read through TextTableReader, a forward scanner with no knowledge of columns.
//
// The syntax:
// - Blanks between fields: space, CR, LF and backspace (0x08). A tab is not a blank.
// - A comment runs from ';' to the end of the line, wherever a field may begin.
// - A field is a number, a quoted string or nothing, always ended by ','; the last field of a
//   row needs its ',' too. Rows are lines; blank and comment-only lines count for nothing.
// - Numbers: the first byte fixes the base: '-' negative and base 10, '0', 'O' or 'o' base 8,
//   'B' or 'b' base 2, 'D' or 'd' base 10, 'H' or 'h' base 16, '1'-'9' base 10 (a C-style 0x1F
//   reads as -1: write H1F). One '-' may stand anywhere among the digits. The value wraps in
//   unsigned 32-bit arithmetic. A number ended by anything but ',', a space or the end of the
//   file reads as -1 and the reader goes on after the next ',' (possibly on a later line); the
//   sign applies last, so "-5" at the end of a line reads as 1.
// - Strings: between double quotes, '\' escapes the next byte; text between the closing quote
//   and the next ',' is ignored; a string without its closing quote runs to the end of the file.
//
// The file is read whole when it is opened and scanned in memory; every buffer is passed with its
// capacity and holds at most capacity - 1 bytes and a NUL (the rest of the field or line is read
// and dropped). Every operation but Open gives -1 (HasData: false) when no file is open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The largest table file read (the battle's largest tables are some hundred KiB); a larger one
// is refused as a missing one is.
inline constexpr size_t kTextTableFileLimit = size_t{16} << 20;

// The class of the next field (PeekToken).
enum TextTableToken : int32_t {
  kTableTokenString = 0,  // a double quote
  kTableTokenNumber = 1,  // '-', '0'-'9', 'B', 'b', 'D', 'd', 'H', 'h', 'O', 'o'
  kTableTokenEmpty = 3,   // ','
  kTableTokenNone = -1,   // any other byte, the end of the file, or no open file
};

class TextTableReader {
 public:
  TextTableReader() = default;
  ~TextTableReader();
  TextTableReader(const TextTableReader&) = delete;
  TextTableReader& operator=(const TextTableReader&) = delete;

  // Closes a file still open, then reads the data file szFileName whole. 0, or -1 when it
  // cannot be read (nothing is open then).
  int32_t Open(const char* szFileName);
  // Closes the file. 0.
  int32_t Close();
  // Close when a file is open; -1 when none is.
  int32_t SafeClose();
  bool IsOpen() const { return bOpen != 0; }

  // False when no file is open or the reader stands at the end of the file.
  bool HasData() const;
  // Skips blanks and comments and classifies the next byte, leaving it unread.
  int32_t PeekToken();
  // A quoted string field into lpBuffer (may be null) of nCapacity bytes: its length as stored,
  // 0 for an empty field, -1 (nothing consumed beyond blanks and comments) when the field is no
  // string.
  int32_t ReadString(char* lpBuffer, int32_t nCapacity);
  // A number field: its value, 0 for an empty field, -1 when the field is no number.
  int32_t ReadNumber();
  // The rest of the line up to and including its LF into lpBuffer (may be null): CR dropped,
  // nothing stored from the first ';' on. 0.
  int32_t ReadLine(char* lpBuffer, int32_t nCapacity);
  // The number of lines from here to the end that hold a byte other than space, CR and
  // backspace before any ';' (a tab counts); then back to the start of the file.
  int32_t CountLines();
  // Back to the start first when bRewind is set, then nCount lines skipped. nCount (0 below 1).
  int32_t SkipLines(int32_t nCount, int32_t bRewind);
  // The read position, and a return to one taken before (a row read ahead, then its line skipped).
  size_t Tell() const { return nPos; }
  void Seek(size_t nAt) { nPos = nAt < aBytes.size() ? nAt : aBytes.size(); }

 private:
  // The next byte, or -1 at the end of the file.
  int Take();
  void StepBack() { --nPos; }
  void SkipPastComma();

  std::vector<uint8_t> aBytes;  // the whole file
  size_t nPos = 0;              // the read position in aBytes
  int32_t bOpen = 0;
};
