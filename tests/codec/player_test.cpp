// CTresmol on VAN files built by hand: exact pixels at normal and double size, navigation,
// RGB555 output, and copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "codec_test_util.h"
#include "hand_van.h"
#include "tresmol/tresmol.h"

namespace {

using codectest::HandVan;
using codectest::kOddItems;
using codectest::kSmall;
using codectest::kWide;

constexpr uint16_t kGuard = 0xDEAD;

class Player : public codectest::InTempFolder {
 protected:
  void TearDown() override {
    CTresmol().SetProcessor(0, 0);
    InTempFolder::TearDown();
  }

  // Draws the current frame at (x, y) of a guarded buffer and checks every pixel: the frame's
  // own where it lies, the guard value everywhere else.
  static void ExpectFrameAt(CTresmol& player, const HandVan& van, uint32_t frame, long x, long y, long pitch,
                            uint16_t (*map)(uint16_t) = nullptr) {
    const long rows = y + van.height + 2;
    std::vector<unsigned short> buf(size_t(pitch * rows), kGuard);
    EXPECT_EQ(player.PutImage(x, y, buf.data(), pitch, 0), static_cast<int>(van.items));
    for (long r = 0; r < rows; ++r) {
      for (long c = 0; c < pitch; ++c) {
        const bool inside = r >= y && r < y + van.height && c >= x && c < x + van.width;
        uint16_t expected = kGuard;
        if (inside) {
          expected = van.Pixel(frame, size_t(r - y) * van.width + size_t(c - x));
          if (map != nullptr) expected = map(expected);
        }
        ASSERT_EQ(buf[size_t(r * pitch + c)], expected) << "frame " << frame << " row " << r << " column " << c;
      }
    }
  }

  static std::vector<unsigned short> Frame(CTresmol& player, const HandVan& van) {
    std::vector<unsigned short> buf(size_t(van.width) * van.height);
    player.PutImage(0, 0, buf.data(), van.width, 0);
    return buf;
  }
};

TEST_F(Player, DecodesEveryPixelAcrossItemsAndRows) {
  // 432 x 250 splits into three items of 36000 pixels, each ending 144 pixels into a row.
  ASSERT_TRUE(kOddItems.Write("odd.van", 4));
  CTresmol player;
  ASSERT_EQ(player.OpenFile("odd.van"), 1);
  for (uint32_t f = 0; f < 4; ++f) {
    ASSERT_EQ(player.GetNextFrame(0), 1);
    ExpectFrameAt(player, kOddItems, f, 3, 2, kOddItems.width + 7);
  }
  EXPECT_EQ(player.GetNextFrame(0), 0);
}

TEST_F(Player, DrawsAtAnyPixelOffset) {
  ASSERT_TRUE(kSmall.Write("small.van", 4));
  CTresmol player("small.van");
  ASSERT_EQ(player.GetNextFrame(0), 1);
  // Odd x puts the 8-byte stores at every alignment.
  for (long x : {0L, 1L, 2L, 3L, 5L}) ExpectFrameAt(player, kSmall, 0, x, 1, 40);
}

TEST_F(Player, NavigationWrapAndSeek) {
  ASSERT_TRUE(kSmall.Write("small.van", 12));
  CTresmol player("small.van");
  for (uint32_t f = 0; f < 12; ++f) {
    ASSERT_EQ(player.GetNextFrame(0), 1);
    ASSERT_EQ(Frame(player, kSmall)[5], kSmall.Pixel(f, 5)) << f;
  }
  // At the end: 0 without looping, and the player stays there.
  EXPECT_EQ(player.GetNextFrame(0), 0);
  EXPECT_EQ(player.GetNextFrame(0), 0);
  EXPECT_EQ(player.GetNextFrame(1), 1);
  ExpectFrameAt(player, kSmall, 0, 0, 0, 16);

  EXPECT_EQ(player.GetNoFrame(8), 1);
  ExpectFrameAt(player, kSmall, 8, 0, 0, 16);
  EXPECT_EQ(player.GetNextFrame(0), 1);
  ExpectFrameAt(player, kSmall, 9, 0, 0, 16);
  EXPECT_EQ(player.GetNoFrame(4), 1);
  ExpectFrameAt(player, kSmall, 4, 0, 0, 16);
  EXPECT_EQ(player.GetNoFrame(11), 1);
  ExpectFrameAt(player, kSmall, 11, 0, 0, 16);
  EXPECT_EQ(player.GetNextFrame(0), 0);

  EXPECT_EQ(player.GetNoFrame(12), 0);
  EXPECT_EQ(player.GetNoFrame(-1), 0);
}

TEST_F(Player, DoubleSize) {
  ASSERT_TRUE(kOddItems.Write("odd.van", 4));
  CTresmol player("odd.van");
  ASSERT_EQ(player.GetNoFrame(2), 1);
  const long pitch = 2 * kOddItems.width;
  std::vector<unsigned short> buf(size_t(pitch) * 2 * kOddItems.height + 64, kGuard);
  EXPECT_EQ(player.EnlargeImage(buf.data(), pitch, 0), 3);
  for (long r = 0; r < 2 * kOddItems.height; ++r) {
    for (long c = 0; c < pitch; ++c) {
      const size_t source = size_t(r / 2) * kOddItems.width + size_t(c / 2);
      ASSERT_EQ(buf[size_t(r * pitch + c)], kOddItems.Pixel(2, source)) << r << " " << c;
    }
  }
  for (size_t i = size_t(pitch) * 2 * kOddItems.height; i < buf.size(); ++i) {
    ASSERT_EQ(buf[i], kGuard);
  }
}

TEST_F(Player, DoubleSizeNeedsPitchOfTwiceTheWidth) {
  ASSERT_TRUE(kWide.Write("wide.van", 4));
  CTresmol player("wide.van");
  ASSERT_EQ(player.GetNextFrame(0), 1);
  for (long pitch : {32L, 40L, 66L}) {
    std::vector<unsigned short> buf(size_t(pitch) * 40, kGuard);
    EXPECT_EQ(player.EnlargeImage(buf.data(), pitch, 0), pitch / 2);
    EXPECT_EQ(buf, std::vector<unsigned short>(buf.size(), kGuard)) << pitch;
  }
  // 65 / 2 is the width: the frame is drawn, each row copied with the pitch's 65 pixels.
  std::vector<unsigned short> buf(65 * 32 + 1, kGuard);
  EXPECT_EQ(player.EnlargeImage(buf.data(), 65, 0), 1);
  EXPECT_EQ(buf[65 * 31 + 63], kWide.Pixel(0, 15 * 32 + 31));
  EXPECT_EQ(buf[65 * 32], kGuard);
}

uint16_t To555(uint16_t p) { return static_cast<uint16_t>(((p >> 1) & 0x7FE0) | (p & 0x1F)); }

TEST_F(Player, Rgb555OutputBothWays) {
  ASSERT_TRUE(kOddItems.Write("odd.van", 8));
  for (int mmx : {0, 1}) {
    CTresmol player("odd.van");
    EXPECT_EQ(player.SetProcessor(1, mmx), 1);
    EXPECT_EQ(CTresmol::b555, 1);
    EXPECT_EQ(CTresmol::bMMX, mmx);
    ASSERT_EQ(player.GetNoFrame(5), 1);
    ExpectFrameAt(player, kOddItems, 5, 0, 0, kOddItems.width, To555);
  }
}

TEST_F(Player, Rgb555StartsWithTheNextPacket) {
  ASSERT_TRUE(kSmall.Write("small.van", 8));
  CTresmol player("small.van");
  EXPECT_EQ(player.SetProcessor(0, 0), 0);
  ASSERT_EQ(player.GetNextFrame(0), 1);
  player.SetProcessor(1, 1);
  ASSERT_EQ(player.GetNextFrame(0), 1);
  ExpectFrameAt(player, kSmall, 1, 0, 0, 16);  // same packet: still RGB565
  for (int f = 2; f < 5; ++f) ASSERT_EQ(player.GetNextFrame(0), 1);
  ExpectFrameAt(player, kSmall, 4, 0, 0, 16, To555);
}

// Before its first frame a player draws black, never what its block's memory held before (here
// another player's frames, freed just before); after a packet that fails half-way it draws
// nothing until a packet decodes again.
TEST_F(Player, BlackBeforeTheFirstFrameAndNothingFromAFailedPacket) {
  std::vector<uint8_t> file = kSmall.File(8);
  ASSERT_TRUE(vanfix::WriteFileBytes("small.van", file));
  {
    CTresmol earlier("small.van");
    for (int f = 0; f < 4; ++f) ASSERT_EQ(earlier.GetNextFrame(0), 1);
  }
  CTresmol player("small.van");
  std::vector<unsigned short> buf(16 * 16, kGuard);
  EXPECT_EQ(player.PutImage(0, 0, buf.data(), 16, 0), static_cast<int>(kSmall.items));
  EXPECT_EQ(buf, std::vector<unsigned short>(16 * 16, 0));

  // The second packet claims 5 bytes fewer than it holds: it unpacks part of the way, then fails.
  const size_t second = 16 + 8 + codectest::U32At(file, 20);
  const uint32_t packed = codectest::U32At(file, second + 4);
  for (int i = 0; i < 4; ++i) file[second + 4 + i] = static_cast<uint8_t>((packed - 5) >> (8 * i));
  ASSERT_TRUE(vanfix::WriteFileBytes("cut.van", file));
  CTresmol cut("cut.van");
  for (int f = 0; f < 4; ++f) ASSERT_EQ(cut.GetNextFrame(0), 1);
  ExpectFrameAt(cut, kSmall, 3, 0, 0, 16);
  EXPECT_EQ(cut.GetNextFrame(0), 0);
  std::vector<unsigned short> guarded(16 * 16 * 4, kGuard);
  EXPECT_EQ(cut.PutImage(0, 0, guarded.data(), 16, 0), 0);
  EXPECT_EQ(cut.EnlargeImage(guarded.data(), 32, 0), 0);
  EXPECT_EQ(guarded, std::vector<unsigned short>(16 * 16 * 4, kGuard));
  ASSERT_EQ(cut.GetNoFrame(2), 1);
  ExpectFrameAt(cut, kSmall, 2, 0, 0, 16);
}

TEST_F(Player, OpenCloseAndReopen) {
  ASSERT_TRUE(kSmall.Write("small.van", 4));
  std::vector<uint8_t> bad = kSmall.File(4);
  bad[3] = 'X';
  ASSERT_TRUE(vanfix::WriteFileBytes("bad.van", bad));
  CTresmol player;
  EXPECT_EQ(player.GetNextFrame(1), 0);  // nothing open
  EXPECT_EQ(player.OpenFile("bad.van"), 0);
  EXPECT_EQ(player.OpenFile("missing.van"), 0);
  EXPECT_EQ(player.OpenFile("small.van"), 1);
  EXPECT_EQ(player.OpenFile("small.van"), 0);  // already open
  EXPECT_EQ(player.GetNextFrame(0), 1);
  EXPECT_EQ(player.CloseFile(), 1);
  EXPECT_EQ(player.CloseFile(), 0);
  EXPECT_EQ(player.GetNextFrame(0), 0);
  EXPECT_EQ(player.OpenFile("small.van"), 1);
  EXPECT_EQ(player.GetNextFrame(0), 1);
  ExpectFrameAt(player, kSmall, 0, 0, 0, 16);
}

TEST_F(Player, CopiesAreIndependent) {
  ASSERT_TRUE(kSmall.Write("small.van", 12));
  auto original = std::make_unique<CTresmol>("small.van");
  ASSERT_EQ(original->GetNoFrame(5), 1);
  CTresmol copy(*original);
  ExpectFrameAt(copy, kSmall, 5, 0, 0, 16);
  original.reset();  // the copy keeps its own mapping and block
  ASSERT_EQ(copy.GetNextFrame(0), 1);
  ExpectFrameAt(copy, kSmall, 6, 0, 0, 16);

  CTresmol assigned("small.van");
  ASSERT_EQ(assigned.GetNoFrame(10), 1);
  assigned = copy;
  ExpectFrameAt(assigned, kSmall, 6, 0, 0, 16);
  ASSERT_EQ(assigned.GetNoFrame(9), 1);
  ExpectFrameAt(copy, kSmall, 6, 0, 0, 16);  // moving one does not move the other
  const CTresmol& itself = assigned;         // through a reference: a self-assignment as a caller makes one
  assigned = itself;
  ExpectFrameAt(assigned, kSmall, 9, 0, 0, 16);

  assigned = CTresmol();  // a closed object copies as closed
  EXPECT_EQ(assigned.GetNextFrame(1), 0);
  EXPECT_EQ(assigned.OpenFile("small.van"), 1);
}

}  // namespace
