// The held-key tables and the single-key queries, fed scan-code bytes directly.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/keyboard.h"

namespace {

// Feeds scan-code bytes to fnOnScanCode and checks both the counts in sKeyTables and what the
// query functions make of them. A byte below 0x80 presses a key and the same byte with 0x80 added
// releases it; 0xE0 and 0xE1 are prefixes, kept in nPrefix, that change how following bytes are
// taken. Keys after 0xE0 are counted in aE0, the others in aPlain. The tables are global, so SetUp
// clears them, and tests that try several keys in turn call fnClearKeys between them.
class KeyTablesTest : public ::testing::Test {
 protected:
  void SetUp() override { fnClearKeys(); }
  static void Feed(const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes) fnOnScanCode(b);
  }
};

TEST_F(KeyTablesTest, PressCountsUpAndReleaseClears) {
  Feed({0x1E});
  EXPECT_EQ(sKeyTables.aPlain[0x1E], 1);
  EXPECT_EQ(fnGetCharKey(), 'A');
  Feed({0x1E, 0x1E});  // auto-repeat
  EXPECT_EQ(sKeyTables.aPlain[0x1E], 3);
  // 0x9E is 0x1E with 0x80 added. One release ends the key after three presses: the count goes to
  // 0, not to 2.
  Feed({0x9E});
  EXPECT_EQ(sKeyTables.aPlain[0x1E], 0);
  EXPECT_EQ(fnGetCharKey(), 0);
}

// The count stops at 255. If it wrapped as a byte does, the 256th press would make it 0 and a key
// still held would read as released.
TEST_F(KeyTablesTest, AKeyHeldThroughManyRepeatsStaysHeld) {
  for (int i = 0; i < 600; ++i) {
    fnOnScanCode(0x48);
    ASSERT_NE(sKeyTables.aPlain[0x48], 0) << "after " << i + 1 << " presses";
  }
  EXPECT_EQ(sKeyTables.aPlain[0x48], 255);
  EXPECT_TRUE(fnIsUpArrow());
  fnOnScanCode(0xE0);
  // Each round presses the key and then sends the prefix for the next byte, so 0xE0 is still
  // pending when the loop ends.
  for (int i = 0; i < 300; ++i) {
    fnOnScanCode(0x50);
    fnOnScanCode(0xE0);
  }
  EXPECT_EQ(sKeyTables.aE0[0x50], 255);
  fnOnScanCode(0xD0);  // the release of E0 0x50 ends the prefix
  EXPECT_EQ(sKeyTables.aE0[0x50], 0);
  EXPECT_EQ(sKeyTables.nPrefix, 0);
}

TEST_F(KeyTablesTest, ThePrefixE0AppliesToTheNextByteOnly) {
  Feed({0xE0, 0x48});
  EXPECT_EQ(sKeyTables.aE0[0x48], 1);
  EXPECT_EQ(sKeyTables.aPlain[0x48], 0);
  EXPECT_EQ(sKeyTables.nPrefix, 0);
  Feed({0x48});
  EXPECT_EQ(sKeyTables.aPlain[0x48], 1);
  // The release after 0xE0 clears only the aE0 entry; the plain key with the same code stays held.
  Feed({0xE0, 0xC8});
  EXPECT_EQ(sKeyTables.aE0[0x48], 0);
  EXPECT_EQ(sKeyTables.aPlain[0x48], 1);
  // A prefix stays pending until its byte comes.
  Feed({0xE0});
  EXPECT_EQ(sKeyTables.nPrefix, 0xE0);
}

TEST_F(KeyTablesTest, ThePauseSequenceHoldsE0Entry45UntilItsRelease) {
  // After 0xE1 the byte 0x1D is passed over, so its plain entry stays 0; 0x45 then sets the entry
  // and ends the prefix.
  Feed({0xE1, 0x1D, 0x45});
  EXPECT_EQ(sKeyTables.aE0[0x45], 1);
  EXPECT_EQ(sKeyTables.nPrefix, 0);
  EXPECT_EQ(sKeyTables.aPlain[0x1D], 0);
  EXPECT_TRUE(fnAnyKeyDown());
  Feed({0xE1, 0x9D});
  EXPECT_EQ(sKeyTables.nPrefix, 0xE1);  // bytes other than 45 and C5 leave it pending
  Feed({0xC5});
  EXPECT_EQ(sKeyTables.aE0[0x45], 0);
  EXPECT_EQ(sKeyTables.nPrefix, 0);
  EXPECT_FALSE(fnAnyKeyDown());
}

TEST_F(KeyTablesTest, EscSetsTheLatchUntilTheKeysAreCleared) {
  Feed({0x01, 0x81});
  EXPECT_TRUE(fnIsEscLatched());
  EXPECT_EQ(sKeyTables.aPlain[0x01], 0);
  // Esc after the E0 prefix is another key.
  fnClearKeys();
  Feed({0xE0, 0x01});
  EXPECT_FALSE(fnIsEscLatched());
  // Sets up all that fnClearKeys has to undo: the latch, held keys and a pending prefix.
  Feed({0x01, 0x30, 0xE0});
  fnClearKeys();
  EXPECT_FALSE(fnIsEscLatched());
  EXPECT_FALSE(fnAnyKeyDown());
  EXPECT_EQ(sKeyTables.nPrefix, 0);
}

// `e0Counts` says whether the key also counts when its code comes after 0xE0.
struct QueryCase {
  const char* name;
  bool (*query)();
  uint8_t scan;
  bool e0Counts;
};

TEST_F(KeyTablesTest, EachQueryReadsItsKeyInThePlainAndTheE0Table) {
  const QueryCase cases[] = {
      {"up", fnIsUpArrow, 0x48, true},        {"down", fnIsDownArrow, 0x50, true},
      {"left", fnIsLeftArrow, 0x4B, true},    {"right", fnIsRightArrow, 0x4D, true},
      {"space", fnIsSpaceKey, 0x39, false},   {"enter", fnIsEnterKey, 0x1C, true},
      {"insert", fnIsInsertKey, 0x52, true},  {"delete", fnIsDeleteKey, 0x53, true},
      {"home", fnIsHomeKey, 0x47, true},      {"end", fnIsEndKey, 0x4F, true},
      {"page up", fnIsPageUpKey, 0x49, true}, {"page down", fnIsPageDownKey, 0x51, true},
      {"tab", fnIsTabKey, 0x0F, false},
  };
  for (const QueryCase& c : cases) {
    SCOPED_TRACE(c.name);
    fnClearKeys();
    EXPECT_FALSE(c.query());
    fnOnScanCode(c.scan);
    EXPECT_TRUE(c.query());
    fnOnScanCode(c.scan | 0x80);
    EXPECT_FALSE(c.query());
    // The plain entry was just released, so the answer now depends on the aE0 table alone.
    fnOnScanCode(0xE0);
    fnOnScanCode(c.scan);
    EXPECT_EQ(c.query(), c.e0Counts);
    // Another key does not count.
    fnClearKeys();
    fnOnScanCode(static_cast<uint8_t>(c.scan == 0x1E ? 0x30 : 0x1E));
    EXPECT_FALSE(c.query());
  }
}

TEST_F(KeyTablesTest, CharacterKeysGiveTheirAsciiCodesInTableOrder) {
  const struct {
    uint8_t scan;
    int32_t character;
  } table[] = {
      {0x02, '1'}, {0x0B, '0'}, {0x1E, 'A'}, {0x30, 'B'}, {0x2E, 'C'}, {0x2C, 'Z'},  {0x10, 'Q'},
      {0x0C, '-'}, {0x0D, '='}, {0x1A, '['}, {0x1B, ']'}, {0x27, ';'}, {0x28, '\''}, {0x33, ','},
      {0x34, '.'}, {0x35, '/'}, {0x37, '*'}, {0x29, '`'}, {0x0E, 8},   {0x2B, '\\'},
  };
  int count = 0;
  // Codes from 128 up are releases or prefixes, so 0..127 covers every plain press. The table
  // above is a sample of the 49 that give a character.
  for (uint8_t scan = 0; scan < 128; ++scan) {
    fnClearKeys();
    fnOnScanCode(scan);
    if (fnGetCharKey() != 0) ++count;
  }
  EXPECT_EQ(count, 49);
  for (const auto& t : table) {
    fnClearKeys();
    fnOnScanCode(t.scan);
    EXPECT_EQ(fnGetCharKey(), t.character) << "scan code " << int(t.scan);
  }
  // The first held key of the table wins: digits before letters, B before C, Z before minus.
  fnClearKeys();
  // Pressed in the order C, B, Z, minus, yet B is given: the order of the table decides, not the
  // order of pressing.
  Feed({0x2E, 0x30, 0x2C, 0x0C});
  EXPECT_EQ(fnGetCharKey(), 'B');
  Feed({0x05});
  EXPECT_EQ(fnGetCharKey(), '4');
}

TEST_F(KeyTablesTest, FunctionKeysAndTheRangeOfAnyKey) {
  // The first ten codes are consecutive; F11 and F12 are apart, at 0x57 and 0x58.
  const uint8_t fnScans[] = {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x57, 0x58};
  for (int i = 0; i < 12; ++i) {
    fnClearKeys();
    fnOnScanCode(fnScans[i]);
    EXPECT_EQ(fnGetFnKey(), i + 1);
  }
  fnClearKeys();
  // F12 is pressed first, but the lower number wins.
  Feed({0x58, 0x3C});
  EXPECT_EQ(fnGetFnKey(), 2);
  // Only scan codes 0..88 count as keys.
  fnClearKeys();
  fnOnScanCode(89);
  EXPECT_FALSE(fnAnyKeyDown());
  // 88 is 0x58, the code of F12, and the last one that counts.
  fnOnScanCode(88);
  EXPECT_TRUE(fnAnyKeyDown());
  fnClearKeys();
  Feed({0xE0, 0x5B});  // a key beyond 88 after E0 (the left system key)
  EXPECT_FALSE(fnAnyKeyDown());
}

}  // namespace
