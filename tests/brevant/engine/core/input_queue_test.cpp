// The battle's key tables, fnReadKey, fnWaitKey, the Tab screenshot and the mouse-event queue.
#include "brevant/engine/input_queue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "brevant/engine/engine_state.h"
#include "brevant/engine/lifecycle.h"
#include "brevant/engine/services.h"
#include "core_world.h"
#include "platform/backend.h"
#include "platform/files.h"

namespace {

// Every test gets a fresh world with no keys held, no buttons down and an empty mouse queue.
class InputQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetCoreWorld(); }
  void TearDown() override {
    // delete[] accepts null, so tests that allocate no screen need no branch. Clearing the pointer
    // keeps the next tear-down from freeing the same buffer again.
    delete[] screen_buff;
    screen_buff = nullptr;
  }
};

// Feeds raw keyboard bytes in order. E0 and E1 are prefixes for what follows, and a set high bit
// marks a release, so 0xC8 lets go of 0x48.
void Feed(std::initializer_list<uint8_t> bytes) {
  for (uint8_t b : bytes) fnOnScanCode(b);
}

// The queries answer 0 for held and 1 for not held, the reverse of a usual boolean. Both the
// keypad and the grey arrow satisfy the same arrow query, while space and tab count only without
// the E0 prefix.
TEST_F(InputQueueTest, ScanCodesReachTheirTablesAndTheTestsAnswerZeroWhileHeld) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int32_t (*query)();
    int32_t want;
  };
  // In the grey-up rows E0 48 sets the entry and E0 C8 clears it, as C8 is 48 with the high bit.
  // Two presses need just one release, because an entry is a flag and not a count.
  const Case cases[] = {
      {"nothing held", {}, fnIsUpArrow, 1},
      {"keypad up", {0x48}, fnIsUpArrow, 0},
      {"grey up", {0xE0, 0x48}, fnIsUpArrow, 0},
      {"grey up released", {0xE0, 0x48, 0xE0, 0xC8}, fnIsUpArrow, 1},
      {"down", {0x50}, fnIsDownArrow, 0},
      {"left", {0x4B}, fnIsLeftArrow, 0},
      {"right", {0xE0, 0x4D}, fnIsRightArrow, 0},
      {"insert", {0x52}, fnIsInsertKey, 0},
      {"delete", {0xE0, 0x53}, fnIsDeleteKey, 0},
      {"home", {0x47}, fnIsHomeKey, 0},
      {"end", {0x4F}, fnIsEndKey, 0},
      {"page up", {0x49}, fnIsPageUpKey, 0},
      {"page down", {0x51}, fnIsPageDownKey, 0},
      {"keypad enter", {0xE0, 0x1C}, fnIsEnterKey, 0},
      {"space", {0x39}, fnIsSpaceKey, 0},
      {"space after E0 is not space", {0xE0, 0x39}, fnIsSpaceKey, 1},
      {"tab", {0x0F}, fnIsTabKey, 0},
      {"tab after E0 is not tab", {0xE0, 0x0F}, fnIsTabKey, 1},
      {"any key: code 88 counts", {0x58}, fnAnyKeyDown, 0},
      {"any key: code 89 does not", {0x59}, fnAnyKeyDown, 1},
      {"pressed twice, released once", {0x48, 0x48, 0xC8}, fnIsUpArrow, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The tables outlast a row, so without this a key held by one row would answer for the next.
    fnClearKeys();
    for (uint8_t b : c.bytes) fnOnScanCode(b);
    EXPECT_EQ(c.query(), c.want);
  }
}

// Pause arrives as E1 1D 45 and is released by E1 9D C5. The middle byte must neither end the
// prefix nor register as a key of its own; the last byte sets or clears entry 45 of the E0 table.
TEST_F(InputQueueTest, ThePauseKeyHoldsE0Entry45UntilItsReleaseSequence) {
  Feed({0xE1, 0x1D});
  EXPECT_EQ(sKeyTables.nPrefix, 0xE1);  // 1D leaves the prefix waiting
  EXPECT_EQ(sKeyTables.aPlain[0x1D], 0);
  Feed({0x45});
  EXPECT_EQ(sKeyTables.aE0[0x45], 1);
  EXPECT_EQ(sKeyTables.nPrefix, 0);
  EXPECT_EQ(fnAnyKeyDown(), 0);
  // The release's first two bytes change nothing yet; the entry goes only with C5.
  Feed({0xE1, 0x9D});
  EXPECT_EQ(sKeyTables.aE0[0x45], 1);
  Feed({0xC5});
  EXPECT_EQ(sKeyTables.aE0[0x45], 0);
  EXPECT_EQ(sKeyTables.nPrefix, 0);
  EXPECT_EQ(fnAnyKeyDown(), 1);
}

// Esc is remembered apart from the held keys: its release byte 0x81 leaves the latch set, so a
// short tap between two looks at the keyboard is not lost.
TEST_F(InputQueueTest, EscLatchesUntilTheKeysAreCleared) {
  EXPECT_EQ(fnIsEscLatched(), 1);
  Feed({0x01});
  EXPECT_EQ(fnIsEscLatched(), 0);
  Feed({0x81});
  EXPECT_EQ(fnIsEscLatched(), 0);
  fnClearKeys();
  EXPECT_EQ(fnIsEscLatched(), 1);
}

// In each row with several keys the expected key is fed last, so a reader that returned the
// earliest press would fail.
TEST_F(InputQueueTest, ReadKeyGivesTheFirstHeldKeyInItsOrder) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int32_t want;
  };
  // The wanted numbers match the Windows virtual-key codes (38 for up, 112 for F1), except the
  // backslash, which gives its character code.
  const Case cases[] = {
      {"nothing", {}, 0},
      {"up before everything", {0x1E, 0x39, 0x50, 0x48}, 38},
      {"down before left", {0x4B, 0x50}, 40},
      {"left before right", {0x4D, 0x4B}, 37},
      {"right", {0x4D}, 39},
      {"space before enter", {0x1C, 0x39}, 32},
      {"enter before esc", {0x01, 0x1C}, 13},
      {"esc before tab", {0x0F, 0x01}, 27},
      {"tab with an arrow gives the arrow", {0x0F, 0x48}, 38},
      {"insert before delete", {0x53, 0x52}, 45},
      {"delete", {0x53}, 46},
      {"page up before page down", {0x51, 0x49}, 33},
      {"page down", {0x51}, 34},
      {"home before end", {0x4F, 0x47}, 36},
      {"end before F1", {0x3B, 0x4F}, 35},
      {"F1", {0x3B}, 112},
      {"F10", {0x44}, 121},
      {"F11", {0x57}, 122},
      {"F12", {0x58}, 123},
      {"F1 before a letter", {0x1E, 0x3B}, 112},
      {"A", {0x1E}, 'A'},
      {"digits before letters", {0x1E, 0x0B}, '0'},
      {"backspace", {0x0E}, 8},
      {"backslash", {0x2B}, '\\'},
      {"a key outside every table", {0x1D}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fnClearKeys();
    for (uint8_t b : c.bytes) fnOnScanCode(b);
    EXPECT_EQ(fnReadKey(), c.want);
  }
  // Each row that holds Tab also holds a key earlier in the order, so the Tab branch, which saves
  // a screenshot, must not have run.
  EXPECT_FALSE(plat::FileExists("CAP000.BMP"));
}

// A letter is read from the held table, so it comes again until its release. Reading Esc takes its
// latch, so the second read gives 0 although no release byte was fed.
TEST_F(InputQueueTest, HeldKeysComeAgainButEscIsTakenOnce) {
  Feed({0x1E});
  EXPECT_EQ(fnReadKey(), 'A');
  EXPECT_EQ(fnReadKey(), 'A');
  fnClearKeys();
  Feed({0x01});
  EXPECT_EQ(fnReadKey(), 27);
  EXPECT_EQ(fnReadKey(), 0);
  EXPECT_EQ(fnIsEscLatched(), 1);
}

TEST_F(InputQueueTest, TheEleventhMouseEventIsDroppedAndTheQueueDrainsOldestFirst) {
  // Events 0 to 9 fill the queue. Event 10 has a different code, so if it replaced an entry the
  // code check below would show it.
  for (int i = 0; i < 11; ++i) fnPushMouseEvent(i, 100 + i, i < 10 ? kMouseLeftDown : kMouseRightUp);
  EXPECT_EQ(MouseEventQueue.nCount, 10);
  MouseEvent events[kMouseEventCapacity];
  ASSERT_EQ(fnDrainMouseEvents(events), 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(events[i].x, i);
    EXPECT_EQ(events[i].y, 100 + i);
    EXPECT_EQ(events[i].code, kMouseLeftDown);
  }
  EXPECT_EQ(MouseEventQueue.nCount, 0);
  // A push after the drain must land at the front again and be the only event returned.
  fnPushMouseEvent(1, 2, kMouseLeftDouble);
  ASSERT_EQ(fnDrainMouseEvents(events), 1);
  EXPECT_EQ(events[0].code, kMouseLeftDouble);
}

TEST_F(InputQueueTest, WaitKeyIsEndedByAKeyAfterTheButtonsHeldAreLetGo) {
  std::string error;
  // A button held when the wait starts is let go first; only then does the key count.
  ASSERT_TRUE(
      plat::headless::LoadInputScript("gorsin-input 1\n"
                                      "at 5 mouse left down 10 10\n"
                                      "at 40 mouse left up 10 10\n"
                                      "at 100 key down 0x1E\n"
                                      "at 300 key up 0x1E\n",
                                      &error))
      << error;
  // Ticks until the scripted press arrives. The bound of 100 keeps a script that never delivers it
  // from hanging the test.
  for (int i = 0; i < 100 && nMouseButtons == 0; ++i) fnFrameTick();
  ASSERT_NE(nMouseButtons, 0u);
  EXPECT_EQ(fnWaitKey(), 'A');
  // The key goes down at 100, so this shows that neither the press at 5 nor the release at 40
  // ended the wait.
  EXPECT_GE(plat::headless::ElapsedVirtualTime(), 100u);
  EXPECT_EQ(fnAnyKeyDown(), 1);  // cleared
}

// A button ends the wait with 0, which tells it from a key's code. The press at 100 is not enough:
// the elapsed time must reach the release at 400.
TEST_F(InputQueueTest, WaitKeyIsEndedByAButtonOnceItIsReleased) {
  std::string error;
  ASSERT_TRUE(
      plat::headless::LoadInputScript("gorsin-input 1\n"
                                      "at 100 mouse left down 20 30\n"
                                      "at 400 mouse left up 20 30\n",
                                      &error))
      << error;
  EXPECT_EQ(fnWaitKey(), 0);
  EXPECT_GE(plat::headless::ElapsedVirtualTime(), 400u);
  EXPECT_EQ(nMouseButtons, 0u);
}

// The reset blocks until the buttons are up, so a click made before it cannot carry on into what
// follows. The script has to contain the release at 200, or the wait would have nothing to end it.
TEST_F(InputQueueTest, ResetInputClearsKeysWaitsForTheButtonsAndEmptiesTheQueue) {
  std::string error;
  ASSERT_TRUE(
      plat::headless::LoadInputScript("gorsin-input 1\nat 0 mouse left down 1 1\nat 200 mouse left up 1 1\n", &error));
  for (int i = 0; i < 100 && nMouseButtons == 0; ++i) fnFrameTick();
  ASSERT_NE(nMouseButtons, 0u);
  Feed({0x48});
  fnPushMouseEvent(1, 1, kMouseLeftDown);
  EXPECT_EQ(fnSlgResetInput(), 0);
  EXPECT_EQ(nMouseButtons, 0u);
  EXPECT_EQ(fnAnyKeyDown(), 1);
  EXPECT_EQ(MouseEventQueue.nCount, 0);
  EXPECT_GE(plat::headless::ElapsedVirtualTime(), 200u);
}

// The poll stores the key in g_cSlgKey and then clears the tables. With no new press between the
// two polls, the second one stores 0 even though Down was never released.
TEST_F(InputQueueTest, PollKeyKeepsTheFrameKeyAndClearsTheTables) {
  Feed({0x50});
  fnSlgPollKey();
  EXPECT_EQ(g_cSlgKey, 40);
  EXPECT_EQ(fnAnyKeyDown(), 1);
  fnSlgPollKey();
  EXPECT_EQ(g_cSlgKey, 0);
}

// A file that cannot be opened gives an empty vector, so the size checks fail on it without a
// separate test.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

// The name search must skip 000 and 001 and take 002. The old files hold three bytes each, so
// their size shows whether they were overwritten.
TEST_F(InputQueueTest, TabSavesTheScreenUnderTheFirstFreeNameAndClearsTheKeys) {
  screen_buff = new uint16_t[kSlgScreenPixels]();
  // Screenshots of an earlier run stay.
  ASSERT_TRUE(plat::WriteWholeFile("CAP000.BMP", "old", 3));
  ASSERT_TRUE(plat::WriteWholeFile("CAP001.BMP", "old", 3));
  Feed({0x0F});
  EXPECT_EQ(fnReadKey(), 9);
  EXPECT_EQ(fnAnyKeyDown(), 1);
  EXPECT_EQ(ReadFile(World().folder + "/CAP000.BMP").size(), 3u);
  // 54 bytes are the two BMP headers (14 and 40); 800 x 600 x 3 gives 1440000 bytes of pixels. A
  // row of 2400 bytes is a multiple of 4 and needs no padding.
  EXPECT_EQ(ReadFile(World().folder + "/CAP002.BMP").size(), 54u + 800u * 600u * 3u);
  // Tab has to be pressed again because the first screenshot cleared the tables; this keeps a held
  // Tab from saving a file at every read.
  Feed({0x0F});
  EXPECT_EQ(fnReadKey(), 9);
  EXPECT_TRUE(plat::FileExists("CAP003.BMP"));
}

#ifdef CONVERT_PROGRAM
// Built only when the build names a converter. Each corner has its own colour, so a picture
// flipped, mirrored or with red and blue exchanged fails at a corner.
TEST_F(InputQueueTest, ATabScreenshotOpensInImageMagickWithItsSizeAndPixels) {
  screen_buff = new uint16_t[kSlgScreenPixels]();
  // RGB565 pixels whose bytes follow from the writer's shifts: red (p >> 8) & 0xF8, green
  // (p >> 3) & 0xFC, blue (p << 3) & 0xF8.
  screen_buff[0] = 0xFFFF;                                    // top left: 248, 252, 248
  screen_buff[799] = 0xF800;                                  // top right: red 248
  screen_buff[599 * 800] = 0x07E0;                            // bottom left: green 252
  screen_buff[599 * 800 + 799] = 0x001F;                      // bottom right: blue 248
  // The value is 0x8408: red 0x84 & 0xF8 is 128, green 0x1081 & 0xFC is 128, and blue 8 << 3 is
  // 64.
  screen_buff[300 * 800 + 400] = (16 << 11) | (32 << 5) | 8;  // 128, 128, 64
  Feed({0x0F});
  ASSERT_EQ(fnReadKey(), 9);
  const std::string bmp = World().folder + "/CAP000.BMP";
  const std::string ppm = World().folder + "/shot.ppm";
  // Without compression the converter writes a text PPM (P3), whose numbers can be read with >>.
  ASSERT_EQ(std::system((std::string(CONVERT_PROGRAM) + " " + bmp + " -compress none " + ppm).c_str()), 0);
  std::ifstream in(ppm);
  std::string magic;
  int w = 0, h = 0, max = 0;
  ASSERT_TRUE(in >> magic >> w >> h >> max);
  EXPECT_EQ(magic, "P3");
  ASSERT_EQ(w, 800);
  ASSERT_EQ(h, 600);
  std::vector<int> values;
  values.reserve(800 * 600 * 3);
  int v = 0;
  while (in >> v) values.push_back(v);
  ASSERT_EQ(values.size(), 800u * 600u * 3u);
  // Rows run from the top with three values a pixel: (799, 0) starts at 2397 and (0, 1) at 2400.
  auto rgb = [&](int x, int y) {
    size_t i = (static_cast<size_t>(y) * 800 + static_cast<size_t>(x)) * 3;
    return std::vector<int>{values[i], values[i + 1], values[i + 2]};
  };
  EXPECT_EQ(rgb(0, 0), (std::vector<int>{248, 252, 248}));
  EXPECT_EQ(rgb(799, 0), (std::vector<int>{248, 0, 0}));
  EXPECT_EQ(rgb(0, 599), (std::vector<int>{0, 252, 0}));
  EXPECT_EQ(rgb(799, 599), (std::vector<int>{0, 0, 248}));
  EXPECT_EQ(rgb(400, 300), (std::vector<int>{128, 128, 64}));
  // The buffer was value-initialised, so pixels not set above are black.
  EXPECT_EQ(rgb(1, 0), (std::vector<int>{0, 0, 0}));
}
#endif

}  // namespace
