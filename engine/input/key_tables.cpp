// The tables of held keys and the single-key queries.
#include <cstring>

#include "engine/common/scan_keys.h"
#include "engine/input/keyboard.h"

// Written by fnOnScanCode and read by the queries below; aPlain and aE0 are both indexed by scan
// code.
KeyStateTables sKeyTables = {};

namespace {

// The last scan code the queries look at.
constexpr int kLastQueriedCode = 88;

// Keys that share a code answer alike: 0x48 is keypad 8 when plain and the up arrow after an E0
// prefix, and either one counts.
bool HeldAnywhere(uint8_t scan) { return sKeyTables.aPlain[scan] != 0 || sKeyTables.aE0[scan] != 0; }
bool HeldPlain(uint8_t scan) { return sKeyTables.aPlain[scan] != 0; }

}  // namespace

void fnOnScanCode(uint8_t b) {
  KeyStateTables& k = sKeyTables;
  // The latch is only set here, not lowered when the key is released, so a short press is still
  // seen by a later fnIsEscLatched; fnClearKeys resets it.
  if (fnCountScanCode(k.aPlain, k.aE0, &k.nPrefix, b)) k.nEscLatch = 1;
}

// Clears nPrefix as well, so a half-received sequence is forgotten along with the held keys.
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

int32_t fnGetCharKey() { return fnHeldCharKey(sKeyTables.aPlain, sKeyTables.aE0); }

int32_t fnGetFnKey() { return fnHeldFnKey(sKeyTables.aPlain, sKeyTables.aE0); }

bool fnAnyKeyDown() {
  // Codes above 88 are ignored, so holding only such a key gives false.
  for (int i = 0; i <= kLastQueriedCode; ++i) {
    if (sKeyTables.aPlain[i] != 0 || sKeyTables.aE0[i] != 0) return true;
  }
  return false;
}
