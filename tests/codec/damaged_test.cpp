// Damaged VAN files: every kind is refused with a result of 0, never read past its bytes; and a
// bounded loop of random corruptions that must never crash (run it under the sanitizers).
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "codec_test_util.h"
#include "hand_van.h"
#include "tresmol/tresmol.h"

namespace {

using codectest::kSmall;
using Bytes = std::vector<uint8_t>;

// Feeds CTresmol broken VAN files, from a hand-made list and from a random generator, and checks
// whether each file opens, how far it plays and what is printed. Damages() pairs each builder with
// its expected outcome, and IsRefused runs once for each entry, by index. Header, WithPacket and
// BlockOfSize assemble files piece by piece, so that one property is wrong while the rest stays
// valid. The fixture gives each test its own folder, so the fixed file names do not collide.
constexpr char kTooSmall[] = "The image is too small to compress.Check your filesize.\n";
constexpr char kNoSplit[] = "Can't split the image to VQItem.Check your filesize.\n";

// How far a damaged file plays: whether it opens, and how many frames GetNextFrame(0) then hands
// out before it returns 0.
struct Damage {
  // Also becomes the test's name once spaces and signs are replaced by underscores, so it must
  // stay unique after that.
  const char* what;
  std::function<Bytes()> make;
  int opens;
  int frames;
  // The exact text printed while the file is opened; an empty string requires silence.
  const char* message;
};

Bytes Header(uint32_t frames, uint16_t w, uint16_t h) {
  Bytes b;
  vanfix::AppendVanHeader(b, frames, w, h);
  return b;
}

// A packet is a zero word, a size word and the data. The claimed size is a parameter of its own so
// that it can disagree with the bytes that follow.
Bytes WithPacket(Bytes file, const Bytes& packed, uint32_t claimedSize) {
  vanfix::AppendU32(file, 0);
  vanfix::AppendU32(file, claimedSize);
  file.insert(file.end(), packed.begin(), packed.end());
  return file;
}

// Cuts or pads the raw block before compression, so the packet stays valid LZO data and only its
// unpacked length is wrong.
Bytes BlockOfSize(size_t size) {
  Bytes block = kSmall.Block(0);
  block.resize(size, 0x11);
  return block;
}

const std::vector<Damage>& Damages() {
  static const std::vector<Damage> cases = {
      {"empty file", [] { return Bytes{}; }, 0, 0, ""},
      {"10 bytes",
       [] {
         Bytes b = kSmall.File(4);
         // Ends the file inside the 16-byte header, after the width and before the height.
         b.resize(10);
         return b;
       },
       0, 0, ""},
      {"bad signature",
       [] {
         Bytes b = kSmall.File(4);
         b[0] = 'W';
         return b;
       },
       0, 0, ""},
      {"width 20", [] { return Header(4, 20, 16); }, 0, 0, ""},
      {"width 0", [] { return Header(4, 0, 16); }, 0, 0, kTooSmall},
      {"height 0", [] { return Header(4, 16, 0); }, 0, 0, kTooSmall},
      {"16 x 12001 does not split", [] { return Header(4, 16, 12001); }, 0, 0, kNoSplit},
      {"65520 x 65535 overflows", [] { return Header(4, 65520, 65535); }, 0, 0, kNoSplit},
      {"header only", [] { return Header(4, 16, 16); }, 1, 0, ""},
      {"frame count 0", [] { return Header(0, 16, 16); }, 1, 0, ""},
      {"packet header cut short",
       [] {
         Bytes b = Header(4, 16, 16);
         vanfix::AppendU32(b, 0);
         return b;
       },
       1, 0, ""},
      {"packet size past the end",
       [] {
         const Bytes packed = vanfix::LzoCompress(kSmall.Block(0));
         // Claims exactly one byte more than the file still holds.
         return WithPacket(Header(4, 16, 16), packed, uint32_t(packed.size() + 1));
       },
       1, 0, ""},
      {"packet size near 4 GiB",
       [] { return WithPacket(Header(4, 16, 16), vanfix::LzoCompress(kSmall.Block(0)), 0xFFFFFFF8u); }, 1, 0, ""},
      {"packet larger than the block",
       [] {
         // The size field is truthful here; the excess shows only when the data unpacks to one
         // byte more than a block.
         const Bytes packed = vanfix::LzoCompress(BlockOfSize(kSmall.BlockBytes() + 1));
         return WithPacket(Header(4, 16, 16), packed, uint32_t(packed.size()));
       },
       1, 0, ""},
      {"packet smaller than the block",
       [] {
         const Bytes packed = vanfix::LzoCompress(BlockOfSize(kSmall.BlockBytes() - 1));
         return WithPacket(Header(4, 16, 16), packed, uint32_t(packed.size()));
       },
       1, 0, ""},
      {"packet not LZO data", [] { return WithPacket(Header(4, 16, 16), Bytes(300, 0xF3), 300); }, 1, 0, ""},
      {"compressed data cut short",
       [] {
         Bytes packed = vanfix::LzoCompress(kSmall.Block(0));
         // The claimed size matches the shortened data, so only the decompression can notice the
         // cut.
         packed.resize(packed.size() - 5);
         return WithPacket(Header(4, 16, 16), packed, uint32_t(packed.size()));
       },
       1, 0, ""},
      {"8 frames, one packet",
       [] {
         Bytes b = kSmall.File(4);
         // Byte 4 is the low byte of the frame count. A packet holds four frames, so four play and
         // the fifth request fails.
         b[4] = 8;
         return b;
       },
       1, 4, ""},
  };
  return cases;
}

// Also the fixture of the plain TEST_F tests below, which have no parameter and must not call
// GetParam().
class DamagedFile : public codectest::InTempFolder, public ::testing::WithParamInterface<size_t> {};

TEST_P(DamagedFile, IsRefused) {
  const Damage& d = Damages()[GetParam()];
  ASSERT_TRUE(vanfix::WriteFileBytes("d.van", d.make()));
  CTresmol player;
  // Captures the opening alone, so the text compared cannot come from playback.
  testing::internal::CaptureStdout();
  const int opened = player.OpenFile("d.van");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), d.message) << d.what;
  ASSERT_EQ(opened, d.opens) << d.what;
  int frames = 0;
  std::vector<unsigned short> buf(16 * 16 * 4);
  // The limit of 16 ends the loop even if the player never ran out of frames.
  while (frames < 16 && player.GetNextFrame(0)) {
    player.PutImage(0, 0, buf.data(), 16, 0);
    ++frames;
  }
  EXPECT_EQ(frames, d.frames) << d.what;
  // Frame 4 is the first of a second packet, which none of the listed files contains.
  EXPECT_EQ(player.GetNoFrame(4), 0) << d.what;
  // A refused or closed object opens a good file afterwards.
  player.CloseFile();
  ASSERT_TRUE(kSmall.Write("good.van", 4));
  EXPECT_EQ(player.OpenFile("good.van"), 1) << d.what;
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFile, ::testing::Range<size_t>(0, Damages().size()),
                         [](const auto& info) { return codectest::TestName(Damages()[info.param].what); });

TEST_F(DamagedFile, SeekPastABrokenPacketFails) {
  // Twelve frames whose first packet claims more bytes than the file has: seeking to frame 8
  // walks over it and stops.
  Bytes b = kSmall.File(12);
  // The top byte of the first packet's size: 16 bytes of file header, 4 of the zero word, then
  // byte 3 of the size. It raises the claim to about 2 GB.
  b[16 + 4 + 3] = 0x7F;
  ASSERT_TRUE(vanfix::WriteFileBytes("d.van", b));
  CTresmol player("d.van");
  // Frame 8 opens the third packet, so the seek has to pass the broken first one.
  EXPECT_EQ(player.GetNoFrame(8), 0);
  EXPECT_EQ(player.GetNoFrame(0), 0);
}

TEST_F(DamagedFile, RandomCorruptionsNeverCrash) {
  // The fixed seed repeats the same damage on every run with the same standard library, so a crash
  // can be reproduced.
  std::mt19937 rng(7);
  const Bytes base = codectest::kWide.File(8);
  // Gives 0 to n - 1 and needs n of at least 1, because n - 1 would wrap for zero. The loop over
  // the changes therefore stops once the file is empty.
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  const uint16_t widths[] = {0, 16, 20, 32, 48, 64, 4096, 65520};
  int opened = 0;
  for (int round = 0; round < 1500; ++round) {
    Bytes b = base;
    const int changes = 1 + int(pick(4));
    for (int c = 0; c < changes && !b.empty(); ++c) {
      switch (pick(6)) {
        case 0:  // a random byte anywhere
          b[pick(b.size())] = static_cast<uint8_t>(rng());
          break;
        case 1:  // cut the file
          // The extra 1 lets the cut keep the whole file as well as leave nothing.
          b.resize(pick(b.size() + 1));
          break;
        case 2:  // a header field
          if (b.size() >= 16) {
            // One of the two-byte units at 4, 6 and so on up to 14, so the signature is spared.
            const size_t at = 4 + 2 * pick(6);
            b[at] = static_cast<uint8_t>(rng());
            b[at + 1] = static_cast<uint8_t>(rng());
          }
          break;
        case 3:  // a plausible frame size
          if (b.size() >= 12) {
            const uint16_t w = widths[pick(8)];
            const uint16_t h = static_cast<uint16_t>(pick(64));
            b[8] = uint8_t(w), b[9] = uint8_t(w >> 8), b[10] = uint8_t(h), b[11] = uint8_t(h >> 8);
          }
          break;
        case 4:  // a packet's size field
          if (b.size() >= 24) {
            const size_t at = 20 + pick(4);
            b[at] = static_cast<uint8_t>(rng());
          }
          break;
        default:  // bytes inserted inside the compressed data
          b.insert(b.begin() + long(pick(b.size())), 1 + pick(8), static_cast<uint8_t>(rng()));
          break;
      }
    }
    ASSERT_TRUE(vanfix::WriteFileBytes("f.van", b));
    CTresmol player;
    if (!player.OpenFile("f.van")) continue;
    ++opened;
    const uint32_t w = codectest::U16At(b, 8);
    const uint32_t h = codectest::U16At(b, 10);
    // The limit is 262144 pixels, for example 512 x 512.
    if (size_t(w) * h > (1u << 18)) continue;  // accepted, but too large to draw here
    // Room for the enlarged picture, twice as wide and twice as high.
    std::vector<unsigned short> buf(size_t(4) * w * h + 16);
    for (int step = 0; step < 12; ++step) {
      // Every fifth step seeks to a frame from -2 to 13, which reaches before the first and past
      // the last of the base file's eight.
      const int got = step % 5 == 4 ? player.GetNoFrame(long(pick(16)) - 2) : player.GetNextFrame(1);
      if (got) {
        player.PutImage(0, 0, buf.data(), long(w), 0);
        player.EnlargeImage(buf.data(), 2 * long(w), 0);
      }
    }
    // The copy and its source are both destroyed at the end of the round, so a buffer freed twice
    // would show up under the sanitizers.
    CTresmol copy(player);
    copy.GetNextFrame(1);
  }
  // Were nearly all files refused at opening, the playback code would hardly be reached and the
  // loop would prove little.
  EXPECT_GT(opened, 100);
}

}  // namespace
