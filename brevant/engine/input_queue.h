// The battle's keyboard and mouse events. The battle window procedure feeds every scan-code byte
// into two tables of held keys (plain and after the prefix 0xE0) and every mouse click into a
// queue of up to 10 events; the battle loop, the movie player and the battle UI read them back.
//
// The key tests give 0 while the key is held and 1 otherwise, and the Esc flag is 0 after Esc was
// pressed (the program's tables answer the other way round).
#pragma once

#include <cstdint>

struct KeyStateTables {
  // Held counts by scan code: a press adds 1 (staying at 255), a release sets 0.
  uint8_t aPlain[128];
  // The same after 0xE0; entry 0x45 also holds the Pause key's 0xE1 sequence.
  uint8_t aE0[128];
  uint8_t nPrefix;  // 0, 0xE0 or 0xE1
};
extern KeyStateTables sKeyTables;
// 1 at load and after fnClearKeys; 0 once Esc was pressed.
extern int32_t nEscFlag;
// The mouse buttons held (1 left, 2 right, 4 middle), set and cleared by the battle window
// procedure.
extern uint32_t nMouseButtons;
constexpr uint32_t kSlgMouseLeft = 1;
constexpr uint32_t kSlgMouseRight = 2;
constexpr uint32_t kSlgMouseMiddle = 4;

// A queued click: client coordinates of the message and its code.
struct MouseEvent {
  int32_t x;
  int32_t y;
  int32_t code;
};
enum : int32_t {
  kMouseLeftDown = 10,
  kMouseLeftUp = 11,
  kMouseLeftDouble = 12,
  kMouseRightDown = 20,
  kMouseRightUp = 21,
  kMouseRightDouble = 22,
  kMouseMiddleDown = 30,
  kMouseMiddleUp = 31,
  kMouseMiddleDouble = 32,
};
constexpr int32_t kMouseEventCapacity = 10;
struct MouseEventQueueData {
  MouseEvent aEvents[kMouseEventCapacity];  // oldest first
  int32_t nCount;                           // 0..10
};
extern MouseEventQueueData MouseEventQueue;

// The number the next screenshot name starts looking from.
extern int32_t nScreenshotCounter;

// Records one scan-code byte (bit 7 set for a release).
void fnOnScanCode(uint8_t code);
// Both tables and the prefix to 0, the Esc flag to 1.
void fnClearKeys();

// 0 while the key is held (in the plain or the E0 table; Space and Tab: plain only), else 1.
int32_t fnIsUpArrow();
int32_t fnIsDownArrow();
int32_t fnIsLeftArrow();
int32_t fnIsRightArrow();
int32_t fnIsInsertKey();
int32_t fnIsDeleteKey();
int32_t fnIsHomeKey();
int32_t fnIsEndKey();
int32_t fnIsPageUpKey();
int32_t fnIsPageDownKey();
int32_t fnIsEnterKey();
int32_t fnIsSpaceKey();
int32_t fnIsTabKey();
// 0 after Esc was pressed (until fnClearKeys), else 1.
int32_t fnIsEscLatched();
// 0 when any scan code 0..88 is held in either table, else 1.
int32_t fnAnyKeyDown();
// The character (upper-case letters, digits, punctuation, 8 for Backspace) of the first held key
// of the character table, else 0.
int32_t fnGetCharKey();
// 1..12 for the first held function key F1..F12, else 0.
int32_t fnGetFnKey();

// Non-blocking: pumps the messages and gives the held key's code (38 up, 40 down, 37 left,
// 39 right, 32 Space, 13 Enter, 27 Esc, 45 Insert, 46 Delete, 33 Page Up, 34 Page Down, 36 Home,
// 35 End, 112..123 F1..F12, a character), 9 after a Tab screenshot of screen_buff as CAP%03d.BMP
// (the next number whose file does not exist), or 0 after a frame tick. Esc and Tab clear the
// keys; any other key is given again while it is held.
int32_t fnReadKey();
// Waits for a key or a mouse button (first letting go of buttons already held); gives the key, or
// 0 when a button ended the wait, once the buttons are released.
int32_t fnWaitKey();

// Appends a click; dropped when 10 are queued.
void fnPushMouseEvent(int32_t x, int32_t y, int32_t code);
// Copies the queued events into `out` (room for 10), oldest first, empties the queue and gives
// their number.
int32_t fnDrainMouseEvents(MouseEvent* out);
