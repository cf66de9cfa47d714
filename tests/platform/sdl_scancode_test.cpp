/*
 * Takes a table of SDL keys through two lookups in a row, SDL scan code to set-1 code and extended
 * flag, then that pair to a virtual key, without opening a window or queueing events.
 */
#include <gtest/gtest.h>

#include "platform/window.h"
#include "sdl/scancodes.h"

TEST(SdlScanCodeTest, KeysMapToSet1WithTheExtendedPrefix) {
  struct Case {
    SDL_Scancode key;
    uint8_t code;
    // Separates keys that share a code: 0x48 is the up arrow with it and keypad 8 without.
    bool extended;
    // May repeat between rows: both 0x1C keys, Return and keypad Enter, give 0x0D.
    uint32_t vk;
  } cases[] = {
      {SDL_SCANCODE_ESCAPE, 0x01, false, 0x1B},  {SDL_SCANCODE_RETURN, 0x1C, false, 0x0D},
      {SDL_SCANCODE_SPACE, 0x39, false, 0x20},   {SDL_SCANCODE_TAB, 0x0F, false, 0x09},
      {SDL_SCANCODE_A, 0x1E, false, 'A'},        {SDL_SCANCODE_Z, 0x2C, false, 'Z'},
      {SDL_SCANCODE_1, 0x02, false, '1'},        {SDL_SCANCODE_F1, 0x3B, false, 0x70},
      {SDL_SCANCODE_F12, 0x58, false, 0x7B},     {SDL_SCANCODE_LSHIFT, 0x2A, false, 0x10},
      {SDL_SCANCODE_UP, 0x48, true, 0x26},       {SDL_SCANCODE_DOWN, 0x50, true, 0x28},
      {SDL_SCANCODE_LEFT, 0x4B, true, 0x25},     {SDL_SCANCODE_RIGHT, 0x4D, true, 0x27},
      {SDL_SCANCODE_INSERT, 0x52, true, 0x2D},   {SDL_SCANCODE_DELETE, 0x53, true, 0x2E},
      {SDL_SCANCODE_HOME, 0x47, true, 0x24},     {SDL_SCANCODE_END, 0x4F, true, 0x23},
      {SDL_SCANCODE_PAGEUP, 0x49, true, 0x21},   {SDL_SCANCODE_PAGEDOWN, 0x51, true, 0x22},
      {SDL_SCANCODE_KP_ENTER, 0x1C, true, 0x0D}, {SDL_SCANCODE_RCTRL, 0x1D, true, 0x11},
      {SDL_SCANCODE_RALT, 0x38, true, 0x12},     {SDL_SCANCODE_KP_8, 0x48, false, 0x26},
  };
  for (const Case& c : cases) {
    uint8_t code = 0;
    bool ext = false;
    // A key without a mapping ends the whole test here, so the later rows go unchecked.
    ASSERT_TRUE(plat::detail::Set1FromSdl(c.key, &code, &ext)) << SDL_GetScancodeName(c.key);
    EXPECT_EQ(code, c.code) << SDL_GetScancodeName(c.key);
    EXPECT_EQ(ext, c.extended) << SDL_GetScancodeName(c.key);
    // Fed with the translated pair, not the table's, so a wrong code can fail here too.
    EXPECT_EQ(plat::VirtualKeyForScanCode(code, ext), c.vk) << SDL_GetScancodeName(c.key);
  }
  uint8_t code;
  bool ext;
  // Only the result is checked; the outputs start unset and are not read.
  EXPECT_FALSE(plat::detail::Set1FromSdl(SDL_SCANCODE_AUDIOPLAY, &code, &ext));
}
