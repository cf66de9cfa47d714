/*
 * Turns a stream of keyboard bytes into two tables of press counts and searches them for held
 * keys. The caller owns the tables and the prefix, which carries the state from one byte to the
 * next, so bytes must be passed in the order they arrive.
 */
#include "engine/common/scan_keys.h"

namespace {

constexpr uint8_t kPrefixE0 = 0xE0;
constexpr uint8_t kPrefixE1 = 0xE1;
constexpr uint8_t kReleaseBit = 0x80;
constexpr uint8_t kScanEsc = 0x01;
constexpr uint8_t kScanPause = 0x45;

struct CharKey {
  uint8_t scan;
  uint8_t character;
};
// Searched in this order.
constexpr CharKey kCharKeys[] = {
    {0x02, '1'}, {0x03, '2'}, {0x04, '3'}, {0x05, '4'}, {0x06, '5'}, {0x07, '6'}, {0x08, '7'},
    {0x09, '8'}, {0x0A, '9'}, {0x0B, '0'}, {0x1E, 'A'}, {0x30, 'B'}, {0x2E, 'C'}, {0x20, 'D'},
    {0x12, 'E'}, {0x21, 'F'}, {0x22, 'G'}, {0x23, 'H'}, {0x17, 'I'}, {0x24, 'J'}, {0x25, 'K'},
    {0x26, 'L'}, {0x32, 'M'}, {0x31, 'N'}, {0x18, 'O'}, {0x19, 'P'}, {0x10, 'Q'}, {0x13, 'R'},
    {0x1F, 'S'}, {0x14, 'T'}, {0x16, 'U'}, {0x2F, 'V'}, {0x11, 'W'}, {0x2D, 'X'}, {0x15, 'Y'},
    {0x2C, 'Z'}, {0x0C, '-'}, {0x0D, '='}, {0x1A, '['}, {0x1B, ']'}, {0x27, ';'}, {0x28, '\''},
    {0x33, ','}, {0x34, '.'}, {0x35, '/'}, {0x37, '*'}, {0x29, '`'}, {0x0E, 8},   {0x2B, '\\'},
};
// Adding or dropping an entry stops the build until this count is changed too.
static_assert(sizeof kCharKeys / sizeof kCharKeys[0] == 49);

// F1..F12.
constexpr uint8_t kFnKeys[] = {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x57, 0x58};

// A press counts up and stays at 255; a release (bit 7) sets the key's count to 0.
void Count(uint8_t* table, uint8_t code) {
  // Both branches index below 128: 0x9E clears entry 0x1E, the 'A' key.
  if (code & kReleaseBit) {
    table[code & 0x7F] = 0;
  } else if (table[code] < 255) {
    ++table[code];
  }
}

// Either table will do, so '/' is also found for the keypad's slash, which sends E0 35.
bool Held(const uint8_t* plain, const uint8_t* e0, uint8_t scan) { return plain[scan] != 0 || e0[scan] != 0; }

}  // namespace

bool fnCountScanCode(uint8_t plain[128], uint8_t e0[128], uint8_t* prefix, uint8_t code) {
  if (*prefix == kPrefixE0) {
    // A prefix covers one code only, so it is cleared at once.
    Count(e0, code);
    *prefix = 0;
    return false;
  }
  if (*prefix == kPrefixE1) {
    // The Pause key: E1 1D 45 on press, E1 9D C5 on release; the bytes between are skipped.
    if (code == kScanPause || code == (kScanPause | kReleaseBit)) {
      // Kept in the e0 table, apart from Num Lock, which sends a plain 0x45.
      Count(e0, code);
      *prefix = 0;
    }
    return false;
  }
  if (code == kPrefixE0 || code == kPrefixE1) {
    *prefix = code;
    return false;
  }
  Count(plain, code);
  // The release, 0x81, gives false; a repeated press gives true again.
  return code == kScanEsc;
}

int32_t fnHeldCharKey(const uint8_t plain[128], const uint8_t e0[128]) {
  // Table order decides between several held keys: '1' wins over 'A'.
  for (const CharKey& c : kCharKeys) {
    if (Held(plain, e0, c.scan)) return c.character;
  }
  return 0;
}

int32_t fnHeldFnKey(const uint8_t plain[128], const uint8_t e0[128]) {
  for (int i = 0; i < 12; ++i) {
    if (Held(plain, e0, kFnKeys[i])) return i + 1;
  }
  return 0;
}
