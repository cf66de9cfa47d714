// CreateVQ, LinkVQ and CreateVan on images written by the test: console texts, part files,
// numbering, linking, the error paths, and the round trip through CTresmol.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bmp_write.h"
#include "codec_test_util.h"
#include "tresmol/tresmol.h"

namespace {

using codectest::Exists;
using codectest::PartName;
using codectest::ReadBytes;
using codectest::WriteText;
using Rgb = std::function<void(int x, int y, uint8_t* rgb)>;

// Writes small images and a list file, runs the encoder on them and compares its console text,
// part files and dest.van with results worked out here. CreateVQ turns the listed images into
// numbered part files, LinkVQ packs those into dest.van and deletes what it used, and CreateVan
// does both in one call. These calls pass their results on through files in the current folder, so
// the order of steps within a test matters. WriteSequence prepares the input, Captured collects
// the console text, WithoutTraining drops the lines whose number varies with the image, and
// PlayFrame reads frames back through CTresmol.
constexpr uint8_t kFlat[3] = {200, 100, 50};

// Asks colour for every pixel, row by row from y = 0. A failed ASSERT leaves only this helper, so
// the calling test goes on with the failure recorded.
void WriteImage(const std::string& name, int w, int h, const Rgb& colour, const vanfix::BmpOptions& options = {}) {
  std::vector<uint8_t> rgb(3 * size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) colour(x, y, &rgb[3 * (size_t(y) * w + x)]);
  }
  ASSERT_TRUE(vanfix::WriteBmp(name, w, h, rgb.data(), options));
}

void Flat(int, int, uint8_t* rgb) { std::copy(kFlat, kFlat + 3, rgb); }

// Blocks of four well-separated colours, aligned to whole vectors, with a square that moves
// with the frame number.
Rgb Blocks(int frame) {
  // The frame number is captured by value because the returned function outlives this call.
  return [frame](int x, int y, uint8_t* rgb) {
    static const uint8_t colours[4][3] = {{20, 40, 60}, {200, 100, 50}, {90, 220, 140}, {250, 250, 250}};
    int c = (y / 8) % 2 == 0 ? 0 : 2;
    // Every fifth column of four pixels is white: x = 0 to 3, 20 to 23 and so on. The square below
    // is tested last and covers it.
    if (x / 4 % 5 == 0) c = 3;
    // The square is 32 x 24 pixels and moves 8 to the right with each frame. Its left and right
    // edges fall on multiples of 4, so no vector of four pixels mixes two colours.
    if (x >= 8 * frame + 4 && x < 8 * frame + 36 && y >= 4 && y < 28) c = 1;
    std::copy(colours[c], colours[c] + 3, rgb);
  };
}

// The RGB565 pixel the encoder makes of a colour: each channel x 128, then floor(c x 31 / 32640)
// (63 for green).
uint16_t Floor565(const uint8_t* rgb) {
  // 32640 is 255 x 128, so full intensity gives 31, or 63 for green. For kFlat the steps are 24,
  // 24 and 6, which pack to 0xC306.
  const int r5 = rgb[0] * 128 * 31 / 32640;
  const int g6 = rgb[1] * 128 * 63 / 32640;
  const int b5 = rgb[2] * 128 * 31 / 32640;
  return static_cast<uint16_t>(r5 << 11 | g6 << 5 | b5);
}

// The length of the training pass's line "Updated Vectors: N ,Used Vectors: M \n" at `at`, 0 when
// none starts there.
size_t TrainingLineAt(const std::string& out, size_t at) {
  size_t i = at;
  // Moves i on only after a match, so the checks below can be chained in the order of the text.
  const auto literal = [&](const char* text) {
    const size_t n = std::char_traits<char>::length(text);
    if (out.compare(i, n, text) != 0) return false;
    i += n;
    return true;
  };
  // At least one digit is required, so a line without its number does not count as a training
  // line.
  const auto digits = [&] {
    const size_t from = i;
    while (i < out.size() && out[i] >= '0' && out[i] <= '9') ++i;
    return i > from;
  };
  // && evaluates from left to right and stops at the first mismatch; the order of the terms is the
  // order of the text.
  if (literal("Updated Vectors: ") && digits() && literal(" ,Used Vectors: ") && digits() && literal(" \n")) {
    return i - at;
  }
  return 0;
}

std::string WithoutTraining(const std::string& out) {
  std::string kept;
  for (size_t i = 0; i < out.size();) {
    // Tried at every position and not only at line starts, so a training line is removed wherever
    // it begins and all other text is kept byte for byte.
    const size_t n = TrainingLineAt(out, i);
    if (n > 0) {
      i += n;
    } else {
      kept += out[i++];
    }
  }
  return kept;
}

int TrainingPasses(const std::string& out) {
  int passes = 0;
  for (size_t i = 0; i < out.size();) {
    const size_t n = TrainingLineAt(out, i);
    passes += n > 0;
    // A match is skipped whole; anything else moves on by one character.
    i += n > 0 ? n : 1;
  }
  return passes;
}

std::string Captured(const std::function<void()>& run) {
  // GoogleTest allows one capture of stdout at a time, so calls to this helper must not be nested.
  testing::internal::CaptureStdout();
  run();
  return testing::internal::GetCapturedStdout();
}

std::string NameList(const std::vector<std::string>& names, const char* eol = "\n") {
  std::string text;
  for (const auto& n : names) text += n + eol;
  return text;
}

// Writes `count` images prefix0.bmp, prefix1.bmp, ... of w x h, frame f coloured by frame(f), and
// the list file `list` naming them.
std::vector<std::string> WriteSequence(const std::string& prefix, int count, int w, int h,
                                       const std::function<Rgb(int)>& frame, const std::string& list = "list.txt") {
  std::vector<std::string> names;
  for (int f = 0; f < count; ++f) {
    // The number in the name is the frame number, and the list keeps that order, which is the
    // order of the frames in the result.
    names.push_back(prefix + std::to_string(f) + ".bmp");
    WriteImage(names.back(), w, h, frame(f));
  }
  WriteText(list, NameList(names));
  return names;
}

// The expected frame, pixel by pixel, straight from a part file's codebook and index bytes.
std::vector<uint16_t> LookUp(const std::vector<std::vector<uint8_t>>& parts) {
  std::vector<uint16_t> frame;
  for (const auto& part : parts) {
    // A part file starts with 256 codewords of 8 bytes, four RGB565 pixels each, which makes 2048
    // bytes. Each byte after them picks the codeword for the next four pixels: index 3 reads bytes
    // 24 to 31.
    for (size_t j = 2048; j < part.size(); ++j) {
      for (int t = 0; t < 4; ++t) frame.push_back(codectest::U16At(part, 8 * part[j] + 2 * t));
    }
  }
  return frame;
}

// Draws the player's current frame, so a successful GetNextFrame or GetNoFrame has to come first.
std::vector<uint16_t> PlayFrame(CTresmol& player, int w, int h) {
  std::vector<uint16_t> frame(size_t(w) * h);
  player.PutImage(0, 0, frame.data(), w, 0);
  return frame;
}

class Encoder : public codectest::InTempFolder {};

TEST_F(Encoder, FlatColourConsoleAndPixels) {
  const std::vector<std::string> names = WriteSequence("flat", 4, 32, 16, [](int) { return Flat; });
  const std::string out = Captured([] { CreateVan("list.txt"); });

  // Per image: the one colour moves codeword 117 in the first pass, nothing moves after, and
  // training ends after the tenth pass.
  std::string training = "Updated Vectors: 1 ,Used Vectors: 1 \n";
  // Nine more lines after the first one make the ten passes.
  for (int pass = 1; pass < 10; ++pass) training += "Updated Vectors: 0 ,Used Vectors: 1 \n";
  std::string expected = "Start building VAN as list.txt specified.\nBuilding...";
  for (const auto& n : names) expected += "Adding bitmap " + n + ".\n" + training;
  expected += "Build completed, writing dest.van.\nMission Accomplished! Dest.van Created.\n";
  EXPECT_EQ(out, expected);

  const std::vector<uint8_t> van = ReadBytes("dest.van");
  // Stops here if the file is shorter than its header, because U32At does not check bounds.
  ASSERT_GE(van.size(), 16u);
  // The letters V, A, N and a space, read as a little-endian number.
  EXPECT_EQ(codectest::U32At(van, 0), 0x204E4156u);
  EXPECT_EQ(codectest::U32At(van, 4), 4u);
  EXPECT_EQ(codectest::U16At(van, 8), 32);
  EXPECT_EQ(codectest::U16At(van, 10), 16);
  EXPECT_EQ(codectest::U32At(van, 12), 0u);
  EXPECT_EQ(codectest::U32At(van, 16), 0u);
  // 16 bytes of file header and 8 of packet header come before the data. Equality shows that
  // nothing follows the first packet.
  EXPECT_EQ(van.size(), 24u + codectest::U32At(van, 20));  // one packet

  CTresmol player("dest.van");
  for (int f = 0; f < 4; ++f) {
    ASSERT_EQ(player.GetNextFrame(0), 1);
    // 0xC306 is kFlat after the conversion described at Floor565, and 512 is 32 x 16 pixels.
    EXPECT_EQ(PlayFrame(player, 32, 16), std::vector<uint16_t>(512, 0xC306)) << f;
  }
  // Each of the four images made one part file, and linking has used them all up.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Exists(PartName(i)));
}

TEST_F(Encoder, FlatColourPartFile) {
  WriteImage("flat.bmp", 32, 16, Flat);
  WriteText("list.txt", "flat.bmp\n");
  const std::string out = Captured([] { CreateVQ("list.txt"); });
  EXPECT_EQ(WithoutTraining(out),
            "Start building VAN as list.txt specified.\nBuilding...Adding bitmap flat.bmp.\n"
            "Build completed, the VQ size is w=32,h=16.\n");
  // Codeword 0 holds the colour (the first codeword emptied in the first pass took it), every
  // other codeword is 0, and all 128 vectors use codeword 0.
  std::vector<uint8_t> expected(2048 + 128, 0);
  // Fills the four pixels of codeword 0 with 0xC306, low byte first. The 128 index bytes after the
  // codebook stay 0 and so point at it.
  for (int t = 0; t < 4; ++t) {
    expected[2 * t] = 0x06;
    expected[2 * t + 1] = 0xC3;
  }
  EXPECT_EQ(ReadBytes(PartName(0)), expected);
  EXPECT_FALSE(Exists(PartName(1)));
}

TEST_F(Encoder, EightFramesInTwoPacketsRoundTrip) {
  // 320 x 240 splits into P = 2 items: eight images make 16 part files and two packets.
  const int w = 320;
  const int h = 240;
  const std::vector<std::string> names = WriteSequence("seq", 8, w, h, Blocks, "seq.txt");
  const std::string built = Captured([] { CreateVQ("seq.txt"); });
  std::string expected = "Start building VAN as seq.txt specified.\nBuilding...";
  for (const auto& n : names) expected += "Adding bitmap " + n + ".\n";
  expected += "Build completed, the VQ size is w=320,h=240.\n";
  EXPECT_EQ(WithoutTraining(built), expected);
  // The exact number of passes depends on the image, so only the minimum of ten for each of the 16
  // part files is required.
  EXPECT_GE(TrainingPasses(built), 16 * 10);

  std::vector<std::vector<uint8_t>> parts;
  for (int n = 0; n < 16; ++n) {
    parts.push_back(ReadBytes(PartName(n)));
    // Each item covers half the picture, 38400 pixels, at one index byte for four pixels: 2048 +
    // 9600 = 11648 bytes.
    ASSERT_EQ(parts.back().size(), 2048u + 38400 / 4) << n;
  }
  EXPECT_FALSE(Exists(PartName(16)));

  // The size has to be passed again because a part file holds only codewords and indices, not
  // width and height.
  EXPECT_EQ(Captured([] { LinkVQ(320, 240); }), "Start linking VQs...\nMission Accomplished! Dest.van Created.\n");
  for (int n = 0; n < 16; ++n) EXPECT_FALSE(Exists(PartName(n)));

  CTresmol player;
  ASSERT_EQ(player.OpenFile("dest.van"), 1);
  EXPECT_EQ(codectest::U32At(ReadBytes("dest.van"), 4), 8u);
  for (int f = 0; f < 8; ++f) {
    ASSERT_EQ(player.GetNextFrame(0), 1);
    const std::vector<uint16_t> frame = PlayFrame(player, w, h);
    // Frame f owns parts 2f and 2f + 1, the upper and the lower half, so frame 3 comes from parts
    // 6 and 7.
    ASSERT_EQ(frame, LookUp({parts[2 * f], parts[2 * f + 1]})) << "frame " << f;
    // Four well-separated colours each get a codeword of their own.
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        uint8_t rgb[3];
        Blocks(f)(x, y, rgb);
        // ASSERT stops at the first wrong pixel instead of reporting up to 76800 of them for each
        // frame.
        ASSERT_EQ(frame[size_t(y) * w + x], Floor565(rgb)) << f << " " << x << " " << y;
      }
    }
  }
  // After the last frame the player reports the end and does not start again.
  EXPECT_EQ(player.GetNextFrame(0), 0);
}

TEST_F(Encoder, SevenImagesMakeOnePacket) {
  WriteSequence("s", 7, 16, 16, [](int f) { return Blocks(f % 2); });
  Captured([] { CreateVQ("list.txt"); });
  for (int n = 0; n < 7; ++n) ASSERT_TRUE(Exists(PartName(n)));
  Captured([] { LinkVQ(16, 16); });
  const std::vector<uint8_t> van = ReadBytes("dest.van");
  ASSERT_GE(van.size(), 24u);
  // A packet takes four frames, so images 4 to 6 do not fill a second one and are left out of the
  // count.
  EXPECT_EQ(codectest::U32At(van, 4), 4u);
  EXPECT_EQ(van.size(), 24u + codectest::U32At(van, 20));
  // The three part files of the incomplete packet are gone too.
  for (int n = 0; n < 7; ++n) EXPECT_FALSE(Exists(PartName(n)));
}

TEST_F(Encoder, NumberingContinuesAndCreateVanStartsAtZero) {
  for (const char* n : {"a.bmp", "b.bmp", "c.bmp", "d.bmp"}) WriteImage(n, 16, 16, Blocks(1));
  WriteText("one.txt", "a.bmp\nb.bmp\n");
  WriteText("two.txt", "c.bmp\nd.bmp\n");
  Captured([] { CreateVQ("one.txt"); });
  // The second run finds parts 0 and 1 in the folder and goes on with 2 and 3 instead of writing
  // over them.
  Captured([] { CreateVQ("two.txt"); });
  for (int n = 0; n < 4; ++n) EXPECT_TRUE(Exists(PartName(n)));
  EXPECT_FALSE(Exists(PartName(4)));

  // Old part files 0 .. 9 lie around: CreateVan writes 0 .. 3 over them and links only those.
  for (int n = 4; n < 10; ++n) std::filesystem::copy_file(PartName(0), PartName(n));
  WriteText("four.txt", "a.bmp\nb.bmp\nc.bmp\nd.bmp\n");
  Captured([] { CreateVan("four.txt"); });
  // Had the old parts been linked as well, ten parts would have filled two packets and the count
  // would be 8.
  EXPECT_EQ(codectest::U32At(ReadBytes("dest.van"), 4), 4u);
  for (int n = 0; n < 4; ++n) EXPECT_FALSE(Exists(PartName(n)));
  for (int n = 4; n < 10; ++n) EXPECT_TRUE(Exists(PartName(n)));
}

TEST_F(Encoder, ListEndsAtARepeatAndTakesLongNamesAndCrLf) {
  const std::string longName = "a_rather_long_image_name_of_forty_chars.bmp";
  WriteImage(longName, 16, 16, Blocks(0));
  WriteImage("b.bmp", 16, 16, Blocks(1));
  WriteImage("c.bmp", 16, 16, Blocks(2));
  // b.bmp is listed twice in a row, so reading stops there and c.bmp is never reached, although it
  // exists.
  WriteText("list.txt", NameList({longName, "b.bmp", "b.bmp", "c.bmp"}, "\r\n"));
  const std::string out = Captured([] { CreateVQ("list.txt"); });
  // The names are printed without the carriage return of the list's line ends.
  EXPECT_EQ(WithoutTraining(out), "Start building VAN as list.txt specified.\nBuilding...Adding bitmap " + longName +
                                      ".\nAdding bitmap b.bmp.\n"
                                      "Build completed, the VQ size is w=16,h=16.\n");
  EXPECT_TRUE(Exists(PartName(1)));
  EXPECT_FALSE(Exists(PartName(2)));
}

TEST_F(Encoder, BmpFormsGiveTheSamePartFile) {
  std::map<std::string, std::vector<uint8_t>> parts;
  for (const auto& [name, options] : std::map<std::string, vanfix::BmpOptions>{
           {"plain", {}}, {"topdown", {24, true, 40}}, {"v5", {24, false, 124}}}) {
    WriteImage(name + ".bmp", 32, 16, Blocks(1), options);
    WriteText("list.txt", name + ".bmp\n");
    Captured([] { CreateVQ("list.txt"); });
    parts[name] = ReadBytes(PartName(0));
    // Removed so that the next form is numbered from 0 again; otherwise its part would be number 1
    // and PartName(0) would still hold the earlier one.
    std::filesystem::remove(PartName(0));
  }
  // ReadBytes gives an empty vector for a missing file, so without this check three failed runs
  // would compare as equal.
  ASSERT_EQ(parts["plain"].size(), 2048u + 128);
  EXPECT_EQ(parts["topdown"], parts["plain"]);
  EXPECT_EQ(parts["v5"], parts["plain"]);
}

// One way in which the first or second image is refused, with its outcome. The field parts also
// decides the ending: 0 means the run stops without a closing line, while 1 means that the first
// image was taken and the run completes with it.
struct FirstImageCase {
  const char* what;
  std::function<void()> make;  // writes first.bmp (and second.bmp)
  const char* console;         // after "Start building VAN as list.txt specified.\nBuilding..."
  int parts;                   // part files left
};

class FirstImageRefused : public codectest::InTempFolder, public ::testing::WithParamInterface<FirstImageCase> {};

TEST_P(FirstImageRefused, ConsoleAndFiles) {
  const FirstImageCase& c = GetParam();
  c.make();
  WriteText("list.txt", "first.bmp\nsecond.bmp\n");
  // CreateVQ runs first and its parts are deleted below, so CreateVan meets the same input in the
  // same folder.
  for (bool van : {false, true}) {
    const std::string out = Captured([van] { van ? CreateVan("list.txt") : CreateVQ("list.txt"); });
    EXPECT_EQ(WithoutTraining(out), std::string("Start building VAN as list.txt specified.\nBuilding...") + c.console +
                                        (c.parts > 0 ? (van ? "Build completed, writing dest.van.\n"
                                                              "Mission Accomplished! Dest.van Created.\n"
                                                            : "Build completed, the VQ size is w=16,h=16.\n")
                                                     : ""))
        << c.what << (van ? " (CreateVan)" : " (CreateVQ)");
    if (!van) {
      // Exactly the first c.parts numbers may exist.
      for (int n = 0; n < 2; ++n) EXPECT_EQ(Exists(PartName(n)), n < c.parts) << c.what << n;
      for (int n = 0; n < c.parts; ++n) std::filesystem::remove(PartName(n));
    } else {
      // One part does not fill a packet, yet dest.van is still written and the part is used up.
      EXPECT_EQ(Exists("dest.van"), c.parts > 0) << c.what;
      EXPECT_FALSE(Exists(PartName(0)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstImageRefused,
    ::testing::Values(FirstImageCase{"width 100", [] { WriteImage("first.bmp", 100, 16, Blocks(0)); },
                                     "The specifile first.bmp's width is not 16xN.\n", 0},
                      FirstImageCase{"missing", [] {}, "Can't open the specifile first.bmp.\n", 0},
                      FirstImageCase{"32 bits",
                                     [] {
                                       // An existing file with 32 bits a pixel gets the same
                                       // message as a missing one.
                                       WriteImage("first.bmp", 16, 16, Blocks(0), {32, false, 40});
                                     },
                                     "Can't open the specifile first.bmp.\n", 0},
                      FirstImageCase{"cannot split", [] { WriteImage("first.bmp", 16, 12001, Blocks(0)); },
                                     "Can't split the image to VQItem.Check your filesize.\n", 0},
                      FirstImageCase{"second of another size",
                                     [] {
                                       WriteImage("first.bmp", 16, 16, Blocks(0));
                                       // The first image sets the size for the whole run. A second
                                       // one that differs, or cannot be loaded as in the next
                                       // case, ends the list with the same message.
                                       WriteImage("second.bmp", 32, 16, Blocks(0));
                                     },
                                     "Adding bitmap first.bmp.\nAdding bitmap second.bmp.\n"
                                     "There is a image size error in second.bmp.\n",
                                     1},
                      FirstImageCase{"second missing", [] { WriteImage("first.bmp", 16, 16, Blocks(0)); },
                                     "Adding bitmap first.bmp.\nAdding bitmap second.bmp.\n"
                                     "There is a image size error in second.bmp.\n",
                                     1}),
    [](const auto& info) { return codectest::TestName(info.param.what); });

TEST_F(Encoder, TgaFirstImagePassesTheCheckButIsNotLoaded) {
  // An 18-byte TGA header and 16 x 16 pixels of three bytes. The fields set below are the
  // uncompressed true-colour type, the low bytes of width and height, and the bits per pixel.
  std::vector<uint8_t> tga(18 + 16 * 16 * 3, 0);
  tga[2] = 2;
  tga[12] = 16;
  tga[14] = 16;
  tga[16] = 24;
  ASSERT_TRUE(vanfix::WriteFileBytes("first.tga", tga));
  WriteText("list.txt", "first.tga\n");
  // The size comes from the first check, so the closing line still says 16 x 16 although no image
  // was loaded.
  EXPECT_EQ(Captured([] { CreateVQ("list.txt"); }),
            "Start building VAN as list.txt specified.\nBuilding...Adding bitmap first.tga.\n"
            "There is a image size error in first.tga.\n"
            "Build completed, the VQ size is w=16,h=16.\n");
  EXPECT_FALSE(Exists(PartName(0)));
}

TEST_F(Encoder, ListThatCannotBeOpenedDoesNothing) {
  // The start line appears only after the list has been opened, so a missing list prints nothing
  // at all.
  EXPECT_EQ(Captured([] { CreateVan("missing.txt"); }), "");
  EXPECT_EQ(Captured([] { CreateVQ("missing.txt"); }), "");
  WriteText("empty.txt", "\n");
  // The list opens but names no image: the run stops after the start text, without a closing line.
  EXPECT_EQ(Captured([] { CreateVan("empty.txt"); }), "Start building VAN as empty.txt specified.\nBuilding...");
  EXPECT_FALSE(Exists("dest.van"));
}

TEST_F(Encoder, StopsWhenAPartFileCannotBeWritten) {
  // A folder where part file 1 should go: the second image's part cannot replace it.
  WriteSequence("s", 4, 16, 16, Blocks);
  // A folder under that name blocks the write whatever the user's file permissions are.
  std::filesystem::create_directory(PartName(1));
  const std::string out = Captured([] { CreateVan("list.txt"); });
  EXPECT_EQ(WithoutTraining(out),
            "Start building VAN as list.txt specified.\nBuilding...Adding bitmap s0.bmp.\n"
            "Adding bitmap s1.bmp.\nCan't write tp000001.vq.\n");
  // A failed part ends CreateVan before it links, so part 0 is still there too; only linking
  // deletes parts.
  EXPECT_FALSE(Exists("dest.van"));
  EXPECT_FALSE(Exists(PartName(1) + ".tmp"));
  EXPECT_TRUE(Exists(PartName(0)));
}

// Starts each test with eight part files, one for each 16 x 16 image, enough for two full packets.
class Linking : public codectest::InTempFolder {
 protected:
  void SetUp() override {
    // Must come first: it creates the temporary folder and makes it current, and the images are
    // written there.
    InTempFolder::SetUp();
    WriteSequence("s", 8, 16, 16, [](int f) { return Blocks(f % 3); });
    Captured([] { CreateVQ("list.txt"); });
  }
};

TEST_F(Linking, StopsAtAPartFileOfTheWrongSize) {
  std::vector<uint8_t> shortPart = ReadBytes(PartName(5));
  // Part 5 is the second of the second packet. A full part has 2048 + 64 = 2112 bytes; one byte
  // less is enough to be refused.
  shortPart.pop_back();
  ASSERT_TRUE(vanfix::WriteFileBytes(PartName(5), shortPart));
  EXPECT_EQ(Captured([] { LinkVQ(16, 16); }),
            "Start linking VQs...\nThe part file tp000005.vq has a wrong size.\n"
            "Mission Accomplished! Dest.van Created.\n");
  // Only the first packet was complete when the linking stopped, so the header counts its four
  // frames.
  EXPECT_EQ(codectest::U32At(ReadBytes("dest.van"), 4), 4u);
  // The first packet's parts and the one read after it are used up; the rest stay.
  for (int n = 0; n < 8; ++n) EXPECT_EQ(Exists(PartName(n)), n >= 5) << n;
}

TEST_F(Linking, KeepsThePartFilesWhenDestCannotBeWritten) {
  // A folder named dest.van keeps the finished file from taking its place.
  std::filesystem::create_directory("dest.van");
  EXPECT_EQ(Captured([] { LinkVQ(16, 16); }), "Start linking VQs...\nCan't write dest.van.\n");
  // The parts are still there after the failure, so linking can be repeated without encoding
  // again.
  for (int n = 0; n < 8; ++n) EXPECT_TRUE(Exists(PartName(n))) << n;
  EXPECT_FALSE(Exists("dest.van.tmp"));
}

TEST_F(Linking, RefusesASizeThatDoesNotSplit) {
  EXPECT_EQ(Captured([] { LinkVQ(0, 16); }),
            "Start linking VQs...\nThe image is too small to compress.Check your filesize.\n");
  EXPECT_FALSE(Exists("dest.van"));
  // The size is refused before any part file is used up.
  for (int n = 0; n < 8; ++n) EXPECT_TRUE(Exists(PartName(n))) << n;
}

}  // namespace
