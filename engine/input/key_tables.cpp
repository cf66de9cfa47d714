// The tables of held keys and the single-key queries.
#include <cstring>

#include "engine/input/keyboard.h"

KeyStateTables sKeyTables = {};

namespace {

constexpr uint8_t kPrefixE0 = 0xE0;
constexpr uint8_t kPrefixE1 = 0xE1;
constexpr uint8_t kReleaseBit = 0x80;
constexpr uint8_t kScanEsc = 0x01;
constexpr uint8_t kScanPause = 0x45;
// The last scan code the queries look at.
constexpr int kLastQueriedCode = 88;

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
static_assert(sizeof kCharKeys / sizeof kCharKeys[0] == 49);

// F1..F12.
constexpr uint8_t kFnKeys[] = {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x57, 0x58};

// A press counts up and stays at 255, so a key held through any number of repeats reads as held.
void Press(uint8_t* count) {
  if (*count < 255) ++*count;
}

bool HeldAnywhere(uint8_t scan) { return sKeyTables.aPlain[scan] != 0 || sKeyTables.aE0[scan] != 0; }
bool HeldPlain(uint8_t scan) { return sKeyTables.aPlain[scan] != 0; }

}  // namespace

void fnOnScanCode(uint8_t b) {
  KeyStateTables& k = sKeyTables;
  if (k.nPrefix == kPrefixE0) {
    k.nPrefix = 0;
    if (b & kReleaseBit) {
      k.aE0[b & 0x7F] = 0;
    } else {
      Press(&k.aE0[b]);
    }
    return;
  }
  if (k.nPrefix == kPrefixE1) {
    // The Pause key: E1 1D 45 on press, E1 9D C5 on release; the bytes between are skipped.
    if (b == (kScanPause | kReleaseBit)) {
      k.aE0[kScanPause] = 0;
      k.nPrefix = 0;
    } else if (b == kScanPause) {
      Press(&k.aE0[kScanPause]);
      k.nPrefix = 0;
    }
    return;
  }
  if (b == kPrefixE0 || b == kPrefixE1) {
    k.nPrefix = b;
  } else if (b & kReleaseBit) {
    k.aPlain[b & 0x7F] = 0;
  } else {
    Press(&k.aPlain[b]);
    if (b == kScanEsc) k.nEscLatch = 1;
  }
}

void fnClearKeys() { std::memset(&sKeyTables, 0, sizeof sKeyTables); }

bool fnIsUpArrow() { return HeldAnywhere(0x48); }
bool fnIsDownArrow() { return HeldAnywhere(0x50); }
bool fnIsLeftArrow() { return HeldAnywhere(0x4B); }
bool fnIsRightArrow() { return HeldAnywhere(0x4D); }
bool fnIsSpaceKey() { return HeldPlain(0x39); }
bool fnIsEnterKey() { return HeldAnywhere(0x1C); }
bool fnIsInsertKey() { return HeldAnywhere(0x52); }
bool fnIsDeleteKey() { return HeldAnywhere(0x53); }
bool fnIsHomeKey() { return HeldAnywhere(0x47); }
bool fnIsEndKey() { return HeldAnywhere(0x4F); }
bool fnIsPageUpKey() { return HeldAnywhere(0x49); }
bool fnIsPageDownKey() { return HeldAnywhere(0x51); }
bool fnIsTabKey() { return HeldPlain(0x0F); }

bool fnIsEscLatched() { return sKeyTables.nEscLatch != 0; }

int32_t fnGetCharKey() {
  for (const CharKey& c : kCharKeys) {
    if (HeldAnywhere(c.scan)) return c.character;
  }
  return 0;
}

int32_t fnGetFnKey() {
  for (int i = 0; i < 12; ++i) {
    if (HeldAnywhere(kFnKeys[i])) return i + 1;
  }
  return 0;
}

bool fnAnyKeyDown() {
  for (int i = 0; i <= kLastQueriedCode; ++i) {
    if (sKeyTables.aPlain[i] != 0 || sKeyTables.aE0[i] != 0) return true;
  }
  return false;
}
