// PCX pictures written by the test writer and read back (both kinds, damaged ones refused), and
// BMP screenshots written and read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/image/bmp.h"
#include "engine/image/pcx.h"
#include "tests/engine/image/image_test_support.h"
#include "tests/engine/raster/pixel_layout.h"
#include "tools/image/pcx_writer.h"

using namespace image_writers;
using namespace test_images;
using namespace test_pixels;

namespace {

// Loads PCX files built in memory and inspects BMP files saved from a screen buffer, running every
// test once in each of two 16-bit pixel layouts. For PCX, WritePcx encodes a picture, some tests
// then damage or lengthen the bytes, and the loaded pixels are compared with values from
// fnMakePixel. Destinations start filled with kUntouched, so a write past the end or during a
// refused load shows up. For BMP, pixels set in the guarded screen go through fnSaveBmp24 and the
// file's bytes are read back. The layout is shared state, so each fixture sets it before expected
// pixels are computed.
constexpr uint16_t kUntouched = 0xBEEF;

PcxPicture PalettePicture(int w, int h) {
  PcxPicture p;
  p.width = w;
  p.height = h;
  p.planes = 1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) p.indices.push_back(static_cast<uint8_t>((x / 3 + y) % 256));
  }
  for (int i = 0; i < 256; ++i) {
    p.palette.push_back(static_cast<uint8_t>(i));
    p.palette.push_back(static_cast<uint8_t>(255 - i));
    p.palette.push_back(static_cast<uint8_t>(i * 3 % 256));
  }
  return p;
}

// Channels are stored together, red, green, blue for each pixel. The last pixel of a 5 x 3
// picture, number 14, is 238, 185, 242; from pixel 16 on the red byte wraps, 272 becoming 16.
PcxPicture RgbPicture(int w, int h) {
  PcxPicture p;
  p.width = w;
  p.height = h;
  p.planes = 3;
  for (int i = 0; i < w * h; ++i) {
    p.rgb.push_back(static_cast<uint8_t>(i * 17));
    p.rgb.push_back(static_cast<uint8_t>(255 - i * 5));
    p.rgb.push_back(static_cast<uint8_t>(i * 3 + 200));
  }
  return p;
}

// Each palette byte divided by 4 before it becomes a pixel.
uint16_t PaletteColour(const PcxPicture& p, int index) {
  // An entry takes three bytes, so entry 7 starts at byte 21. The division leaves each channel in
  // 0..63.
  return fnMakePixel(p.palette[3 * index] / 4, p.palette[3 * index + 1] / 4, p.palette[3 * index + 2] / 4);
}

// The parameter is true for RGB555. TearDown puts RGB565 back, so a test that sets no layout of
// its own is not affected by the one before it.
class Pcx : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { UseLayout(GetParam()); }
  void TearDown() override { UseLayout(false); }
  DataFolder folder;
};

INSTANTIATE_TEST_SUITE_P(Layouts, Pcx, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rgb555" : "Rgb565"; });

}  // namespace

TEST_P(Pcx, PalettePictureFillsExactlyItsPixels) {
  const PcxPicture p = PalettePicture(640, 480);
  ASSERT_TRUE(plat::MakeFolder("map"));
  // Both ways of encoding the runs must decode to the same pixels.
  for (bool across : {false, true}) {
    PcxOptions o;
    o.runsAcrossLines = across;
    // An origin away from 0,0, with a negative ymin, must change neither the size nor where the
    // pixels land.
    o.xmin = 5;
    o.ymin = -3;
    folder.Write("map\\scene.map", WritePcx(p, o).bytes);
    std::vector<uint16_t> dst(307200 + 16, kUntouched);
    // The file was written as map\scene.map; the load also shows that the case of folder and file
    // name does not matter.
    ASSERT_EQ(fnLoadPcx("MAP\\Scene.map", dst.data(), 307200), 0);
    // ASSERT stops at the first wrong pixel instead of printing up to 307200 failures.
    for (int i = 0; i < 307200; ++i) ASSERT_EQ(dst[i], PaletteColour(p, p.indices[i])) << i;
    for (int i = 307200; i < 307216; ++i) EXPECT_EQ(dst[i], kUntouched);
  }
}

TEST_P(Pcx, ARunRepeatsThePaletteEntry) {
  PcxPicture p = PalettePicture(6, 1);
  // Bytes 21 to 23 are palette entry 7, the one the run below repeats; divided by 4 they give 50,
  // 25, 10.
  p.palette[21] = 200;
  p.palette[22] = 100;
  p.palette[23] = 40;
  PcxOptions o;
  // A byte with its two top bits set is a run: 0xC5 repeats the next byte, 7, five times. 0x03
  // stands for itself, which makes the six pixels of the line.
  o.data = std::vector<uint8_t>{0xC5, 0x07, 0x03};
  folder.Write("run.pcx", WritePcx(p, o).bytes);
  std::vector<uint16_t> dst(6, kUntouched);
  ASSERT_EQ(fnLoadPcx("run.pcx", dst.data(), 6), 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(dst[i], fnMakePixel(50, 25, 10));
  EXPECT_EQ(dst[5], PaletteColour(p, 3));
}

TEST_P(Pcx, RgbPictureTakesEachPixelFromTheThreePlanesOfItsLine) {
  // The odd width matters: each plane's line is padded from 5 to 6 bytes, and a padding byte taken
  // as a pixel would shift everything after it.
  const PcxPicture p = RgbPicture(5, 3);
  folder.Write("rgb.pcx", WritePcx(p).bytes);
  std::vector<uint16_t> dst(15 + 4, kUntouched);
  ASSERT_EQ(fnLoadPcx("rgb.pcx", dst.data(), 15), 0);
  for (int i = 0; i < 15; ++i)
    EXPECT_EQ(dst[i], fnMakePixel(p.rgb[3 * i] / 4, p.rgb[3 * i + 1] / 4, p.rgb[3 * i + 2] / 4)) << i;
  EXPECT_EQ(dst[15], kUntouched);
  // A run going past the end of its line loses the excess: the next line starts afresh.
  PcxOptions o;
  o.data = std::vector<uint8_t>{10, 20, 30, 40, 0xC4, 80, 1, 2, 3, 4, 5, 6};
  folder.Write("cut.pcx", WritePcx(RgbPicture(2, 2), o).bytes);
  ASSERT_EQ(fnLoadPcx("cut.pcx", dst.data(), 4), 0);
  EXPECT_EQ(dst[0], fnMakePixel(10 / 4, 30 / 4, 80 / 4));
  EXPECT_EQ(dst[1], fnMakePixel(20 / 4, 40 / 4, 80 / 4));
  EXPECT_EQ(dst[2], fnMakePixel(1 / 4, 3 / 4, 5 / 4));
  EXPECT_EQ(dst[3], fnMakePixel(2 / 4, 4 / 4, 6 / 4));
}

// Each damaged picture is refused with its message on the message line (without fonts, as here, a
// box "Message" with the text) and leaves the destination untouched.
TEST_P(Pcx, DamagedPicturesAreRefusedWithTheirMessageWithoutTouchingTheDestination) {
  constexpr const char* kHeader = "PCX Header check error";
  constexpr const char* kFormat = "PCX format not support";
  constexpr const char* kPalette = "Palete check error";
  // `palette` picks the 1-plane or the 3-plane picture, both 4 x 3, and `damage` changes its
  // written bytes. A capacity of 12 is exactly enough, so those cases fail for the damage alone.
  struct Case {
    const char* what;
    bool palette;
    std::function<void(WrittenFile&)> damage;
    size_t capacity;
    const char* message;
  };
  // Corners are read as signed 16-bit numbers: 0xFFFE is -2 and 0x8000 is -32768. With xmax 30000
  // the run data is far too short as well, yet the format message is expected, so the size has to
  // be judged before the data is decoded.
  const Case cases[] = {
      {"manufacturer", true, [](WrittenFile& f) { f.Set("manufacturer", 11); }, 12, kHeader},
      {"encoding", true, [](WrittenFile& f) { f.Set("encoding", 0); }, 12, kFormat},
      {"bits", false, [](WrittenFile& f) { f.Set("bits", 4); }, 12, kFormat},
      {"palette marker", true, [](WrittenFile& f) { f.Set("palette_marker", 11); }, 12, kPalette},
      {"two planes", true, [](WrittenFile& f) { f.Set("planes", 2); }, 12, kFormat},
      {"four planes", false, [](WrittenFile& f) { f.Set("planes", 4); }, 12, kFormat},
      {"xmax below xmin", true, [](WrittenFile& f) { f.Set("xmax", 0xFFFE); }, 12, kHeader},
      {"ymax below ymin", false, [](WrittenFile& f) { f.Set("ymax", 0x8000); }, 12, kHeader},
      {"larger than the destination", true, [](WrittenFile&) {}, 11, kFormat},
      {"larger than the destination", false, [](WrittenFile& f) { f.Set("xmax", 30000); }, 12, kFormat},
      {"header cut short", false, [](WrittenFile& f) { f.Truncate(100); }, 12, kHeader},
      {"palette cut short", true, [](WrittenFile& f) { f.Truncate(f.bytes.size() - 10); }, 12, kPalette},
      {"run data cut short", true,
       [](WrittenFile& f) {
         // The last 769 bytes, the marker and 768 palette bytes, are put back after the cut.
         // Without them the palette check would fail and the short run data would not be what is
         // tested.
         std::vector<uint8_t> tail(f.bytes.end() - 769, f.bytes.end());
         f.bytes.resize(f.At("data").offset + 3);
         f.bytes.insert(f.bytes.end(), tail.begin(), tail.end());
       },
       12, kHeader},
      {"run data cut short", false, [](WrittenFile& f) { f.Truncate(f.bytes.size() - 1); }, 12, kHeader},
  };
  // Held by reference, so boxes shown by later loads appear in it.
  const auto& boxes = plat::headless::MessageBoxes();
  // Checks the return value, the whole destination and that exactly one box was added. The ASSERT
  // on the count leaves only this lambda, before back() could be called on an empty list, and the
  // remaining cases still run.
  auto refused = [&](const char* name, size_t capacity, const std::string& message) {
    std::vector<uint16_t> dst(16, kUntouched);
    const size_t before = boxes.size();
    EXPECT_EQ(fnLoadPcx(name, dst.data(), capacity), -2);
    EXPECT_EQ(dst, std::vector<uint16_t>(16, kUntouched));
    ASSERT_EQ(boxes.size(), before + 1);
    EXPECT_EQ(boxes.back().text, message);
    EXPECT_EQ(boxes.back().caption, "Message");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The picture is written anew for each case, so one damage never adds to another.
    WrittenFile f = c.palette ? WritePcx(PalettePicture(4, 3)) : WritePcx(RgbPicture(4, 3));
    c.damage(f);
    folder.Write("bad.pcx", f.bytes);
    refused("bad.pcx", c.capacity, c.message);
  }
  // A run byte at the end of the data, without the value it repeats.
  PcxOptions dangling;
  // 0xC3 asks for three copies of a byte that is not there. In the 1-plane file the palette marker
  // comes next and must not be taken as that byte.
  dangling.data = std::vector<uint8_t>{10, 20, 0xC3};
  for (const PcxPicture& p : {PalettePicture(3, 1), RgbPicture(1, 1)}) {
    SCOPED_TRACE(p.planes);
    folder.Write("dangling.pcx", WritePcx(p, dangling).bytes);
    refused("dangling.pcx", 16, kHeader);
  }
  refused("map\\missing.pcx", 16, "File map\\missing.pcx open error");
}

// A picture that must have one size is refused with the format message when its corners, read
// signed, give another; one whose origin is negative has the size its corners give.
TEST_P(Pcx, APictureOfOneSize) {
  PcxOptions o;
  // A 5 x 3 picture from -3,-2 ends at 1,0: 1 - (-3) + 1 = 5 and 0 - (-2) + 1 = 3.
  o.xmin = -3;
  o.ymin = -2;
  const PcxPicture p = RgbPicture(5, 3);
  folder.Write("sized.pcx", WritePcx(p, o).bytes);
  std::vector<uint16_t> dst(15, kUntouched);
  const auto& boxes = plat::headless::MessageBoxes();
  // 3 x 5 has the same 15 pixels as the picture, so comparing only the pixel count would let it
  // through; the other two are wrong in one direction each.
  for (auto [w, h] : std::vector<std::pair<int32_t, int32_t>>{{3, 5}, {5, 2}, {4, 3}}) {
    const size_t before = boxes.size();
    EXPECT_EQ(fnLoadPcxOfSize("sized.pcx", dst.data(), w, h), -2) << w << "x" << h;
    ASSERT_EQ(boxes.size(), before + 1);
    EXPECT_EQ(boxes.back().text, "PCX format not support");
  }
  EXPECT_EQ(dst, std::vector<uint16_t>(15, kUntouched));
  ASSERT_EQ(fnLoadPcxOfSize("sized.pcx", dst.data(), 5, 3), 0);
  EXPECT_EQ(dst[14], fnMakePixel(p.rgb[42] / 4, p.rgb[43] / 4, p.rgb[44] / 4));
}

// A file longer than its header describes is refused before it is read: the header's pictures
// take at most the 128-byte header, two bytes for every byte of every plane's line (the width
// rounded up to even), and for one plane the marker and 768 palette bytes. A file of exactly that
// length reads as the same picture; one byte more, or 1 GiB, is refused with the header message.
TEST_P(Pcx, AFileLongerThanItsHeaderDescribesIsRefusedUnread) {
  struct Case {
    const char* what;
    PcxPicture picture;
    size_t longest;  // worked from the rule above
  };
  // For 5 x 2 the line is 6 bytes: 128 + 24 + 769 = 921. For the 5 x 3 picture of three planes:
  // 128 + 2 * 6 * 3 * 3 = 236. The factor 2 is the worst case of the encoding, a run byte before
  // every single value.
  const Case cases[] = {
      {"palette 4 x 3", PalettePicture(4, 3), 128 + 2 * 4 * 3 + 1 + 768},
      {"palette 5 x 2", PalettePicture(5, 2), 128 + 2 * 6 * 2 + 1 + 768},
      {"rgb 5 x 3", RgbPicture(5, 3), 128 + 2 * 6 * 3 * 3},
  };
  const auto& boxes = plat::headless::MessageBoxes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WrittenFile f = WritePcx(c.picture);
    const size_t pixels = static_cast<size_t>(c.picture.width * c.picture.height);
    folder.Write("plain.pcx", f.bytes);
    std::vector<uint16_t> plain(pixels, kUntouched);
    ASSERT_EQ(fnLoadPcx("plain.pcx", plain.data(), pixels), 0);
    // Filler after the run-length data (before the palette of a 1-plane picture): never decoded.
    const size_t tail = c.picture.planes == 1 ? 769 : 0;
    for (const size_t size : {c.longest, c.longest + 1, size_t{1} << 30}) {
      SCOPED_TRACE(size);
      // Makes sure the resize below lengthens the file and never cuts its run data.
      ASSERT_LE(f.bytes.size(), size);
      std::vector<uint8_t> head(f.bytes.begin(), f.bytes.end() - static_cast<std::ptrdiff_t>(tail));
      const std::vector<uint8_t> palette(f.bytes.end() - static_cast<std::ptrdiff_t>(tail), f.bytes.end());
      folder.Write("long.pcx", head);
      const std::string path = folder.path() + "/long.pcx";
      // The new bytes read as zero. The palette is appended after them because it has to be the
      // last 769 bytes of the file.
      std::filesystem::resize_file(path, size - tail);
      {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out.write(reinterpret_cast<const char*>(palette.data()), static_cast<std::streamsize>(palette.size()));
      }
      ASSERT_EQ(std::filesystem::file_size(path), size);
      std::vector<uint16_t> dst(pixels, kUntouched);
      const size_t shown = boxes.size();
      if (size == c.longest) {
        EXPECT_EQ(fnLoadPcx("long.pcx", dst.data(), pixels), 0);
        EXPECT_EQ(dst, plain);
        EXPECT_EQ(boxes.size(), shown);
      } else {
        EXPECT_EQ(fnLoadPcx("long.pcx", dst.data(), pixels), -2);
        EXPECT_EQ(dst, std::vector<uint16_t>(pixels, kUntouched));
        ASSERT_EQ(boxes.size(), shown + 1);
        EXPECT_EQ(boxes.back().text, "PCX Header check error");
      }
    }
  }
}

namespace {

// Low byte first: 0x36, 0, 0, 0 is 54. The top byte is widened before the shift, as a value of
// 0x80 or more would not fit a signed int. The caller must have at + 3 inside the vector.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

class Bmp : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { UseLayout(GetParam()); }
  void TearDown() override { UseLayout(false); }
  std::vector<uint8_t> Read(const char* name) {
    std::vector<uint8_t> b;
    EXPECT_TRUE(plat::ReadWholeFile(name, &b, plat::kAnySize)) << name;
    return b;
  }
  DataFolder folder;
  GuardedScreen s;
};

INSTANTIATE_TEST_SUITE_P(Layouts, Bmp, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rgb555" : "Rgb565"; });

}  // namespace

TEST_P(Bmp, ScreenshotHeadersRowsAndColours) {
  const bool is555 = GetParam();
  // The rectangle 5..14 x 7..9: row 7 white, row 8 the middle grey, row 9 each pixel its own.
  for (int x = 5; x < 15; ++x) {
    s.at(x, 7) = is555 ? 0x7FFF : 0xFFFF;
    // Both values are half intensity: 16 of 31 in every channel of RGB555, and 16, 32, 16 in
    // RGB565, whose green has 6 bits.
    s.at(x, 8) = is555 ? 0x4210 : 0x8410;
    s.at(x, 9) = static_cast<uint16_t>(x);  // blue x of 31
  }
  // Right and bottom are exclusive: 15 - 5 = 10 columns and 10 - 7 = 3 rows.
  ASSERT_EQ(fnSaveBmp24("Cap000.BMP", 5, 7, 15, 10, s.buf()), 0);
  const auto b = Read("Cap000.BMP");
  // Rows of 10 pixels take 30 bytes and 2 of padding.
  ASSERT_EQ(b.size(), 54u + 32 * 3);
  // A 14-byte file header, with the file size at 2 and the start of the pixels at 10, is followed
  // by a 40-byte header from 14, so pixels start at 54.
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(U32(b, 2), 54u + 32 * 3);
  EXPECT_EQ(U32(b, 6), 0u);
  EXPECT_EQ(U32(b, 10), 54u);
  EXPECT_EQ(U32(b, 14), 40u);
  EXPECT_EQ(U32(b, 18), 10u);
  EXPECT_EQ(U32(b, 22), 3u);
  EXPECT_EQ(U16(b, 26), 1);
  EXPECT_EQ(U16(b, 28), 24);
  EXPECT_EQ(U32(b, 30), 0u);
  EXPECT_EQ(U32(b, 34), 32u * 3);
  EXPECT_EQ(U32(b, 38), 2834u);
  EXPECT_EQ(U32(b, 42), 2834u);
  EXPECT_EQ(U32(b, 46), 0u);
  EXPECT_EQ(U32(b, 50), 0u);
  // Bottom row first, blue, green, red.
  for (int x = 0; x < 10; ++x) {
    const size_t row9 = 54 + 3 * x, row8 = 54 + 32 + 3 * x, row7 = 54 + 64 + 3 * x;
    // Integer division at each step sets the result: blue 5 gives 500 / 31 = 16, then 16 * 255 /
    // 100 = 40. Grey 16 of 31 gives 51 and then 130; green 32 of 63 gives 50 and then 127.
    EXPECT_EQ(b[row9], (5 + x) * 100 / 31 * 255 / 100);
    EXPECT_EQ(b[row9 + 1], 0);
    EXPECT_EQ(b[row9 + 2], 0);
    EXPECT_EQ(b[row8], 130);
    EXPECT_EQ(b[row8 + 1], is555 ? 130 : 127);
    EXPECT_EQ(b[row8 + 2], 130);
    EXPECT_EQ(b[row7], 255);
    EXPECT_EQ(b[row7 + 1], 255);
    EXPECT_EQ(b[row7 + 2], 255);
  }
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(b[54 + 32 * row + 30], 0);
    EXPECT_EQ(b[54 + 32 * row + 31], 0);
  }
}

TEST_P(Bmp, FullScreenshotSize) {
  // A row of 640 pixels is 1920 bytes, already a multiple of 4, so there is no padding: 54 +
  // 921600 = 921654 bytes.
  ASSERT_EQ(fnSaveBmp24("Cap001.BMP", 0, 0, 640, 480, s.buf()), 0);
  const auto b = Read("Cap001.BMP");
  EXPECT_EQ(b.size(), 54u + 640 * 480 * 3);
  EXPECT_EQ(U32(b, 2), 54u + 640 * 480 * 3);
  EXPECT_EQ(U32(b, 34), 640u * 480 * 3);
}

TEST_P(Bmp, FailuresLeaveNoFile) {
  // No rows: the headers alone.
  ASSERT_EQ(fnSaveBmp24("empty.bmp", 0, 5, 10, 5, s.buf()), 0);
  EXPECT_EQ(Read("empty.bmp").size(), 54u);
  // Unlike a rectangle without rows, one without columns is refused. The next starts at column 700
  // of a 640-wide screen, and the third names a folder that does not exist.
  EXPECT_EQ(fnSaveBmp24("narrow.bmp", 5, 0, 5, 10, s.buf()), -2);
  EXPECT_EQ(fnSaveBmp24("outside.bmp", 700, 0, 900, 10, s.buf()), -2);
  EXPECT_EQ(fnSaveBmp24("nofolder\\shot.bmp", 0, 0, 10, 10, s.buf()), -2);
  EXPECT_FALSE(plat::FileExists("narrow.bmp"));
  EXPECT_FALSE(plat::FileExists("outside.bmp"));
  int files = 0;
  // The one regular file left is empty.bmp, so the refused saves left nothing under another name
  // either.
  for (const auto& e : std::filesystem::directory_iterator(folder.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}
