// Reading a key, waiting for a key or a click, and the screenshot key, through the headless back
// end: keys come from the window procedure (input scripts) or straight into the tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/input/keyboard.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "tests/engine/input/headless_world.h"

namespace {

class ReadKeyTest : public ::testing::Test {
 protected:
  void SetUp() override { world_.OpenWindow(); }
  static void Hold(const std::vector<uint8_t>& bytes) {
    fnClearKeys();
    for (uint8_t b : bytes) fnOnScanCode(b);
  }
  test_world::HeadlessWorld world_;
};

struct ReadCase {
  std::vector<uint8_t> bytes;  // fed to fnOnScanCode
  int32_t key;                 // what fnReadKey gives
};

TEST_F(ReadKeyTest, HeldKeysReadInTheirOrder) {
  const ReadCase cases[] = {
      {{}, 0},
      {{0x4D, 0x48}, 38},  // up before right
      {{0x50}, 40},
      {{0x4B}, 37},
      {{0xE0, 0x4D}, 39},  // the grey arrow
      {{0x39, 0x1C}, 32},  // Space before Enter
      {{0xE0, 0x1C}, 13},  // keypad Enter
      {{0x0F, 0x48}, 38},  // an arrow before Tab: no screenshot
      {{0x52}, 45},
      {{0x53}, 46},
      {{0x49}, 33},
      {{0x51}, 34},
      {{0x47}, 36},
      {{0x4F}, 35},
      {{0x52, 0x47}, 45},  // Insert first
      {{0x3B}, 112},
      {{0x42}, 119},  // F8
      {{0x43}, 0},    // F9..F12 give nothing
      {{0x58}, 0},
      {{0x1E}, 'A'},
      {{0x0E}, 8},
      {{0x1E, 0x3C}, 113},  // a function key before a character
      {{0x2A}, 0},          // Shift alone is no key
  };
  for (const ReadCase& c : cases) {
    Hold(c.bytes);
    EXPECT_EQ(fnReadKey(), c.key) << "case of key " << c.key;
    // Keys other than Esc and Tab stay held and are read again.
    EXPECT_EQ(fnReadKey(), c.key);
  }
}

TEST_F(ReadKeyTest, EscIsReadFromTheLatchAndClearsTheKeys) {
  Hold({0x01, 0x1E});
  EXPECT_EQ(fnReadKey(), 27);
  EXPECT_FALSE(fnAnyKeyDown());
  EXPECT_FALSE(fnIsEscLatched());
  EXPECT_EQ(fnReadKey(), 0);
  // The latch is only looked at while a key is held: an Esc already let go waits for the next key
  // and is read in its place (an arrow would still come first).
  Hold({0x01, 0x81});
  EXPECT_EQ(fnReadKey(), 0);
  fnOnScanCode(0x30);
  EXPECT_EQ(fnReadKey(), 27);
}

TEST_F(ReadKeyTest, ScriptedKeysReachTheTablesThroughTheWindowProcedure) {
  world_.Script(
      "at 10 key down 0x1E\n"
      "at 60 key down 0x48 ext\n"
      "at 110 key up 0x48 ext\n"
      "at 160 key up 0x1E\n");
  auto readAt = [](uint32_t ms) {
    while (plat::TickCount() < ms) fnReadKey();
    return fnReadKey();
  };
  EXPECT_EQ(readAt(30), 'A');
  EXPECT_EQ(readAt(80), 38);  // an extended key arrives with its base code
  EXPECT_TRUE(fnIsUpArrow());
  EXPECT_EQ(readAt(130), 'A');
  EXPECT_EQ(readAt(180), 0);
  EXPECT_FALSE(fnAnyKeyDown());
}

TEST_F(ReadKeyTest, WaitKeyEndsOnAScriptedKey) {
  world_.Script("at 300 key press 0x1C\n");
  EXPECT_EQ(fnWaitKey(), 13);
  EXPECT_GE(plat::TickCount(), 300u);
  EXPECT_LT(plat::TickCount(), 320u);
  EXPECT_FALSE(fnAnyKeyDown());
}

TEST_F(ReadKeyTest, WaitKeyEndsOnAClickOnceTheButtonIsReleased) {
  // The button held at the start is let go first and does not end the wait.
  world_.Script(
      "at 0 mouse left down 5 5\n"
      "at 100 mouse left up 5 5\n"
      "at 400 mouse left down 5 5\n"
      "at 700 mouse left up 5 5\n");
  plat::headless::AdvanceClock(1);
  fnPumpMessagesOnly();
  ASSERT_EQ(nMouseButtons, kMouseLeft);
  EXPECT_EQ(fnWaitKey(), 0);
  EXPECT_GE(plat::TickCount(), 700u);
  EXPECT_EQ(nMouseButtons, 0u);
}

// The size fields of a 24-bit BMP file.
struct BmpInfo {
  size_t fileBytes = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t bits = 0;
};
BmpInfo ReadBmpInfo(const std::string& name) {
  std::vector<uint8_t> b;
  BmpInfo info;
  if (!plat::ReadWholeFile(name, &b, plat::kAnySize) || b.size() < 54 || b[0] != 'B' || b[1] != 'M') return info;
  auto u32 = [&](size_t at) { return int32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24); };
  info.fileBytes = b.size();
  info.width = u32(18);
  info.height = u32(22);
  info.bits = b[28] | b[29] << 8;
  return info;
}

TEST_F(ReadKeyTest, TabSavesTheFrameUnderTheNextFreeNumber) {
  nScreenshotCounter = 0;
  gFrameBuffer[0] = 0xF800;  // top left red
  Hold({0x0F});
  EXPECT_EQ(fnReadKey(), 9);
  EXPECT_FALSE(fnAnyKeyDown());
  Hold({0x0F});
  EXPECT_EQ(fnReadKey(), 9);
  for (const char* name : {"Cap000.BMP", "Cap001.BMP"}) {
    const BmpInfo info = ReadBmpInfo(name);
    EXPECT_EQ(info.fileBytes, 921654u) << name;
    EXPECT_EQ(info.width, 640);
    EXPECT_EQ(info.height, 480);
    EXPECT_EQ(info.bits, 24);
  }
  // The top row is the last in the file: its first pixel is red (blue, green, red bytes).
  std::vector<uint8_t> b;
  ASSERT_TRUE(plat::ReadWholeFile("Cap000.BMP", &b, plat::kAnySize));
  const size_t top = 54 + size_t(479) * 640 * 3;
  EXPECT_EQ(b[top + 2], 255);
  EXPECT_EQ(b[top + 0], 0);
#ifdef GORSIN_IDENTIFY
  const std::string command = std::string(GORSIN_IDENTIFY) + " -format '%w %h' " + world_.path() + "/Cap001.BMP > " +
                              world_.path() + "/size.txt";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::vector<uint8_t> size;
  ASSERT_TRUE(plat::ReadWholeFile("size.txt", &size, plat::kAnySize));
  EXPECT_EQ(std::string(size.begin(), size.end()), "640 480");
#endif
  gFrameBuffer[0] = 0;
}

TEST_F(ReadKeyTest, TabSkipsTheNumbersAlreadyTaken) {
  nScreenshotCounter = 0;
  ASSERT_TRUE(plat::WriteWholeFile("Cap000.BMP", "x", 1));
  ASSERT_TRUE(plat::WriteWholeFile("cap001.bmp", "x", 1));  // names match without regard to case
  Hold({0x0F});
  EXPECT_EQ(fnReadKey(), 9);
  EXPECT_EQ(ReadBmpInfo("Cap002.BMP").fileBytes, 921654u);
  Hold({0x0F});
  EXPECT_EQ(fnReadKey(), 9);
  EXPECT_EQ(ReadBmpInfo("Cap003.BMP").fileBytes, 921654u);
  EXPECT_EQ(ReadBmpInfo("Cap000.BMP").fileBytes, 0u);  // the old files stay as they were
  EXPECT_EQ(nScreenshotCounter, 3);
}

}  // namespace
