// The keyboard as the game polls it. The window procedure feeds every key press and release, as
// its PC set-1 scan-code byte (bit 7 set for a release), into two tables of held keys: the plain
// one and one for codes that followed the prefix byte 0xE0. The game then asks about single keys,
// reads the held keys as a virtual-key code or a character (fnReadKey), or waits for a key or a
// click (fnWaitKey). The Tab key saves the top-left 640 x 480 of the frame as Cap%03d.BMP, with
// the next number whose file does not exist yet.
#pragma once

#include <cstdint>

struct KeyStateTables {
  // Held counts by scan code: a press adds 1 (auto-repeat counts up, staying at 255), a release
  // sets 0.
  uint8_t aPlain[128];
  // The same for codes after 0xE0; entry 0x45 also counts the Pause key's 0xE1 sequence.
  uint8_t aE0[128];
  uint16_t nEscLatch;  // 1 once Esc (scan code 1) was pressed, until fnClearKeys
  uint8_t nPrefix;     // 0, 0xE0 or 0xE1: the prefix byte waiting for its code
};
extern KeyStateTables sKeyTables;

// The number the next screenshot starts looking from; it stays for the whole run.
extern int32_t nScreenshotCounter;

// Records one scan-code byte.
void fnOnScanCode(uint8_t code);
// Clears both tables, the Esc latch and the pending prefix.
void fnClearKeys();

// True while the key is held in the plain or the E0 table (Space and Tab: the plain table only).
bool fnIsUpArrow();
bool fnIsDownArrow();
bool fnIsLeftArrow();
bool fnIsRightArrow();
bool fnIsSpaceKey();
bool fnIsEnterKey();
bool fnIsInsertKey();
bool fnIsDeleteKey();
bool fnIsHomeKey();
bool fnIsEndKey();
bool fnIsPageUpKey();
bool fnIsPageDownKey();
bool fnIsTabKey();

bool fnIsEscLatched();
// The ASCII code (upper-case letters, digits, punctuation, 8 for Backspace) of the first key of
// the character table held in either table, else 0.
int32_t fnGetCharKey();
// 1..12 for the first function key F1..F12 held in either table, else 0.
int32_t fnGetFnKey();
// True when any scan code 0..88 is held in either table.
bool fnAnyKeyDown();

// Non-blocking: pumps the messages and returns the held key as a virtual-key code (38 up, 40 down,
// 37 left, 39 right, 32 Space, 13 Enter, 27 Esc, 45 Insert, 46 Delete, 33 Page Up, 34 Page Down,
// 36 Home, 35 End, 112..119 F1..F8), 9 after a screenshot, a character, or 0. Esc and Tab clear the
// keys; any other key is returned again while it is held.
int32_t fnReadKey();
// Waits for a key or a mouse click (first letting go of buttons already held); returns the key, or
// 0 when a click ended the wait, once the button is released.
int32_t fnWaitKey();
