// Virtual-key codes of the PC set-1 scan codes, as the original platform gave them for a US layout.
#include <cstdint>

#include "platform/window.h"

namespace plat {

uint32_t VirtualKeyForScanCode(uint8_t scanCode, bool extended) {
  if (extended) {
    switch (scanCode) {
      case 0x1C: return 0x0D;  // keypad Enter
      case 0x1D: return 0x11;  // right Ctrl
      case 0x35: return 0x6F;  // keypad /
      case 0x38: return 0x12;  // right Alt
      case 0x47: return 0x24;  // Home
      case 0x48: return 0x26;  // Up
      case 0x49: return 0x21;  // Page Up
      case 0x4B: return 0x25;  // Left
      case 0x4D: return 0x27;  // Right
      case 0x4F: return 0x23;  // End
      case 0x50: return 0x28;  // Down
      case 0x51: return 0x22;  // Page Down
      case 0x52: return 0x2D;  // Insert
      case 0x53: return 0x2E;  // Delete
      default: return 0;
    }
  }
  static const uint8_t kPlain[0x59] = {
      0,    0x1B, '1',  '2',  '3',  '4',  '5',  '6',  '7',  '8',  '9',  '0',  0xBD, 0xBB, 0x08, 0x09,  // 00
      'Q',  'W',  'E',  'R',  'T',  'Y',  'U',  'I',  'O',  'P',  0xDB, 0xDD, 0x0D, 0x11, 'A',  'S',   // 10
      'D',  'F',  'G',  'H',  'J',  'K',  'L',  0xBA, 0xDE, 0xC0, 0x10, 0xDC, 'Z',  'X',  'C',  'V',   // 20
      'B',  'N',  'M',  0xBC, 0xBE, 0xBF, 0x10, 0x6A, 0x12, 0x20, 0x14, 0x70, 0x71, 0x72, 0x73, 0x74,  // 30
      0x75, 0x76, 0x77, 0x78, 0x79, 0x90, 0x91, 0x24, 0x26, 0x21, 0x6D, 0x25, 0x0C, 0x27, 0x6B, 0x23,  // 40
      0x28, 0x22, 0x2D, 0x2E, 0,    0,    0,    0x7A, 0x7B,                                            // 50
  };
  return scanCode < sizeof(kPlain) ? kPlain[scanCode] : 0;
}

}  // namespace plat
