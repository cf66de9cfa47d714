/*
 * Turns a table file held in memory into fields and lines by moving one read position over its
 * bytes. Take hands out the next byte and gives -1 at the end without moving. ReadString and
 * ReadNumber let PeekToken skip to the field and classify it, then consume a matching field with
 * its comma, so the next call starts at the next field. The line routines share that position but
 * ignore fields, so the order of calls decides what each one sees.
 */
#include "brevant/engine/tables.h"

#include "platform/files.h"

namespace {

bool IsBlank(int c) { return c == ' ' || c == '\r' || c == '\n' || c == 0x08; }

bool IsNumberStart(int c) {
  return c == '-' || (c >= '0' && c <= '9') || c == 'B' || c == 'b' || c == 'D' || c == 'd' || c == 'H' || c == 'h' ||
         c == 'O' || c == 'o';
}

// The value of c as a digit of base nBase, or -1.
int DigitOf(int c, uint32_t nBase) {
  int digit = -1;
  if (c >= '0' && c <= '9') {
    digit = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    digit = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    digit = c - 'A' + 10;
  }
  // A digit too large for the base ends the number: '8' in base 8 gives -1.
  return digit >= 0 && static_cast<uint32_t>(digit) < nBase ? digit : -1;
}

// Appends c to a buffer of nCapacity bytes holding nStored of them, keeping room for the NUL.
void Store(char* lpBuffer, int32_t nCapacity, int32_t* nStored, int c) {
  if (lpBuffer != nullptr && *nStored < nCapacity - 1) lpBuffer[(*nStored)++] = static_cast<char>(c);
}

void Terminate(char* lpBuffer, int32_t nCapacity, int32_t nStored) {
  if (lpBuffer != nullptr && nCapacity > 0) lpBuffer[nStored] = '\0';
}

}  // namespace

TextTableReader::~TextTableReader() {
  if (bOpen) Close();
}

int32_t TextTableReader::Open(const char* szFileName) {
  if (bOpen) Close();
  if (szFileName == nullptr || !plat::ReadWholeFile(szFileName, &aBytes, kTextTableFileLimit)) {
    aBytes.clear();
    return -1;
  }
  nPos = 0;
  bOpen = 1;
  return 0;
}

int32_t TextTableReader::Close() {
  aBytes.clear();
  aBytes.shrink_to_fit();
  nPos = 0;
  bOpen = 0;
  return 0;
}

int32_t TextTableReader::SafeClose() {
  if (!bOpen) return -1;
  return Close();
}

bool TextTableReader::HasData() const { return bOpen && nPos < aBytes.size(); }

int TextTableReader::Take() {
  if (nPos >= aBytes.size()) return -1;
  return aBytes[nPos++];
}

void TextTableReader::SkipPastComma() {
  for (int c = Take(); c != -1 && c != ','; c = Take()) {
  }
}

int32_t TextTableReader::PeekToken() {
  if (!bOpen) return kTableTokenNone;
  int c = Take();
  // The LF that ends a comment stays in c and is skipped as a blank on the next round, so several
  // comment lines in a row are passed.
  for (;;) {
    if (IsBlank(c)) {
      c = Take();
    } else if (c == ';') {
      while (c != -1 && c != '\n') c = Take();
    } else {
      break;
    }
  }
  // This test must come before StepBack: at the end Take has not advanced, and stepping back would
  // expose the last byte again.
  if (c == -1) return kTableTokenNone;
  StepBack();
  if (c == '"') return kTableTokenString;
  if (c == ',') return kTableTokenEmpty;
  if (IsNumberStart(c)) return kTableTokenNumber;
  return kTableTokenNone;
}

int32_t TextTableReader::ReadString(char* lpBuffer, int32_t nCapacity) {
  if (!bOpen) return -1;
  // A null buffer turns Store and Terminate into no-ops, yet the field is still scanned to its
  // comma.
  if (nCapacity < 1) lpBuffer = nullptr;
  const int32_t token = PeekToken();
  if (token == kTableTokenEmpty) {
    Take();
    Terminate(lpBuffer, nCapacity, 0);
    return 0;
  }
  if (token != kTableTokenString) return -1;
  Take();  // the opening quote
  int32_t stored = 0;
  bool escaped = false;
  for (int c = Take(); c != -1; c = Take()) {
    if (escaped) {
      escaped = false;
    } else if (c == '\\') {
      escaped = true;
      continue;
    } else if (c == '"') {
      break;
    }
    Store(lpBuffer, nCapacity, &stored, c);
  }
  Terminate(lpBuffer, nCapacity, stored);
  SkipPastComma();
  return stored;
}

int32_t TextTableReader::ReadNumber() {
  if (!bOpen) return -1;
  const int32_t token = PeekToken();
  if (token == kTableTokenEmpty) {
    Take();
    return 0;
  }
  if (token != kTableTokenNumber) return -1;
  bool negative = false;
  uint32_t base = 10;
  uint32_t value = 0;
  const int first = Take();
  switch (first) {
    case '-': negative = true; break;
    // The leading 0 is itself the prefix: "017," gives 15, and "08," gives -1 because 8 is no
    // octal digit.
    case '0':
    case 'O':
    case 'o': base = 8; break;
    case 'B':
    case 'b': base = 2; break;
    case 'D':
    case 'd': break;
    case 'H':
    case 'h': base = 16; break;
    default: value = static_cast<uint32_t>(first - '0'); break;
  }
  int c = Take();
  for (;; c = Take()) {
    // The sign may follow a base letter but not precede it: "H-1F," gives -31, while "-H1F," stops
    // at the H and ends up as 1.
    if (c == '-' && !negative) {
      negative = true;
      continue;
    }
    const int digit = DigitOf(c, base);
    if (digit < 0) break;
    value = value * base + static_cast<uint32_t>(digit);
  }
  // A comma was already taken by the loop; after a space the comma is still ahead and must be
  // skipped, or the next read would see an empty field.
  if (c == ' ') {
    SkipPastComma();
  } else if (c != ',' && c != -1) {
    value = 0xFFFFFFFFu;
    SkipPastComma();
  }
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

int32_t TextTableReader::ReadLine(char* lpBuffer, int32_t nCapacity) {
  if (!bOpen) return -1;
  if (nCapacity < 1) lpBuffer = nullptr;
  int32_t stored = 0;
  bool comment = false;
  for (int c = Take(); c != -1 && c != '\n'; c = Take()) {
    if (c == '\r') continue;
    // Quotes are not tracked here, so a ';' inside a quoted string also cuts the line.
    if (c == ';') comment = true;
    if (!comment) Store(lpBuffer, nCapacity, &stored, c);
  }
  Terminate(lpBuffer, nCapacity, stored);
  // The end of the file gives 0 as well, so a loop over lines needs HasData to stop.
  return 0;
}

int32_t TextTableReader::CountLines() {
  if (!bOpen) return -1;
  int32_t count = 0;
  bool content = false;
  bool comment = false;
  for (int c = Take(); c != -1; c = Take()) {
    if (c == '\n') {
      if (content) ++count;
      content = false;
      comment = false;
    } else if (c == ';') {
      comment = true;
    } else if (!comment && c != ' ' && c != '\r' && c != 0x08) {
      content = true;
    }
  }
  // Counts a last line that has no LF.
  if (content) ++count;
  nPos = 0;
  return count;
}

int32_t TextTableReader::SkipLines(int32_t nCount, int32_t bRewind) {
  if (!bOpen) return -1;
  if (bRewind) nPos = 0;
  if (nCount < 1) return 0;
  // Blank and comment lines count here, unlike in CountLines, and running past the end still
  // returns nCount.
  for (int32_t i = 0; i < nCount; ++i) ReadLine(nullptr, 0);
  return nCount;
}
