// Playing movies: pictures stretched onto the screen in their order and time, Esc, the lookup in
// the current folder and on the CD-ROM drives, and the ends a broken movie takes.
#include <sys/stat.h>

#include <cstdio>

#include "engine/common/wave_out_close.h"
#include "engine/input/keyboard.h"
#include "engine/shell/display.h"
#include "engine/sound/sound_channels.h"
#include "engine/startup/debug_output.h"
#include "movie_world.h"
#include "platform/backend.h"
#include "platform/movie.h"
#include "tools/avi/avi_encode.h"

namespace {

using namespace avi_writer;

const std::vector<Rgb> kColours = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},     {255, 255, 0},
                                   {0, 255, 255}, {255, 0, 255}, {255, 255, 255}, {128, 64, 32}};

// Eight frames of 64 x 48 at 10 a second, one colour each (0.8 s), made by `encoder` (empty:
// uncompressed 24-bit rows), with 0.8 s of 8-bit sound at 8 kHz.
AviSpec EightFrames(const std::string& encoder, bool withSound = true) {
  AviSpec spec;
  VideoSpec v;
  if (encoder.empty()) {
    v = FlatVideo(64, 48, 24, 10, kColours);
  } else {
    std::vector<RgbImage> images;
    for (const Rgb& c : kColours) images.push_back(FlatImage(64, 48, c));
    std::string error;
    EXPECT_TRUE(EncodeVideo(encoder, images, 10, &v, &error)) << error;
  }
  spec.streams.push_back(Video(v));
  if (withSound) spec.streams.push_back(Audio(ConstantPcm(8000, 8, 800, 0xA0)));
  return spec;
}

class MoviePlayTest : public MovieWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(MoviePlayTest, FramesFillTheScreenInOrderAfterTheSoundHasStarted) {
  Put("AVI/LOGO.AVI", EightFrames(GetParam()));
  int32_t shown = -1, total = -1;
  const uint64_t before = plat::headless::ElapsedVirtualTime();
  fnPlayMovieFile("AVI\\LOGO.AVI", 0, 0, 800, 600, &shown, &total, 0);
  EXPECT_EQ(total, 8);
  EXPECT_GT(shown, 0);
  // Every colour came, in order, stretched over the whole screen.
  const bool exact = *GetParam() == '\0';
  uint64_t last = 0;
  for (size_t k = 0; k < kColours.size(); ++k) {
    const Watch* w = nullptr;
    for (const Watch& x : gWatches) {
      uint16_t want = Rgb565(kColours[k]);
      int dr = std::abs((x.centre >> 11) - (want >> 11)), dg = std::abs(((x.centre >> 5) & 63) - ((want >> 5) & 63)),
          db = std::abs((x.centre & 31) - (want & 31));
      if (x.presented > presentedBefore_ && (exact ? x.centre == want : dr <= 3 && dg <= 6 && db <= 3)) {
        w = &x;
        break;
      }
    }
    ASSERT_TRUE(w) << "colour " << k << " never shown";
    EXPECT_GE(w->time, last) << k;
    last = w->time;
  }
  const auto& frame = plat::headless::LastPresentedFrame();
  ASSERT_EQ(frame.size(), 800u * 600u);
  if (exact) {
    EXPECT_EQ(frame[0], Rgb565(kColours[7]));
    EXPECT_EQ(frame[800 * 600 - 1], Rgb565(kColours[7]));
  }
  // The sound led by 750 ms; the movie then ran its 800 ms.
  auto records = plat::headless::WaveOutRecords();
  ASSERT_EQ(records.size(), 1u);
  ASSERT_TRUE(records[0].started);
  const Watch* first = FirstPresented();
  ASSERT_TRUE(first);
  EXPECT_GE(first->time - records[0].firstPlayAt, 750u);
  EXPECT_LE(first->time - records[0].firstPlayAt, 760u);
  EXPECT_EQ(records[0].bytesQueued, 6400u);
  const uint64_t took = plat::headless::ElapsedVirtualTime() - before;
  EXPECT_GE(took, 750u + 800u);
  EXPECT_LE(took, 750u + 800u + 20u);
  // Nothing is left behind.
  EXPECT_EQ(gAviPlayer.nStreams, 0);
  EXPECT_EQ(gAviPlayer.nAudioStream, -1);
  EXPECT_EQ(gAviPlayer.pFile, nullptr);
  EXPECT_EQ(gWaveOut.hWaveOut, 0u);
  EXPECT_FALSE(plat::headless::WaveOutRecords()[0].open);
}

INSTANTIATE_TEST_SUITE_P(Codecs, MoviePlayTest, ::testing::Values("", "cinepak", "msvideo1"),
                         [](const auto& info) { return std::string(*info.param ? info.param : "uncompressed"); });

TEST_F(MovieWorld, EachPictureIsTakenAheadOfTheClockByTheFrameWidthInMilliseconds) {
  // Without sound: no lead, so the first picture comes at once.
  Put("m.avi", EightFrames("", false));
  int32_t shown = 0, total = 0;
  fnPlayAvi("m.avi", 0, 0, 800, 600, &shown, &total, 0);
  const Watch* c0 = FirstShowing(Rgb565(kColours[0]));
  const Watch* c1 = FirstShowing(Rgb565(kColours[1]));
  const Watch* c2 = FirstShowing(Rgb565(kColours[2]));
  const Watch* c7 = FirstShowing(Rgb565(kColours[7]));
  ASSERT_TRUE(c0 && c1 && c2 && c7);
  // Frame k is due at 100 k ms; it shows 64 ms early (the frame is 64 pixels wide).
  EXPECT_NEAR(static_cast<double>(c1->time - c0->time), 100 - 64, 6);
  EXPECT_NEAR(static_cast<double>(c2->time - c0->time), 200 - 64, 6);
  EXPECT_NEAR(static_cast<double>(c7->time - c0->time), 700 - 64, 6);
  EXPECT_EQ(plat::headless::WaveOutRecords().size(), 0u);
}

struct EscCase {
  const char* name;
  int32_t skip;
  bool cutShort;
};

class MovieEscTest : public MovieWorld, public ::testing::WithParamInterface<EscCase> {};

TEST_P(MovieEscTest, EscEndsTheMovieOnlyWhenSkippingIsAllowed) {
  Put("m.avi", EightFrames(""));
  // Esc goes down 300 ms into the pictures (after the 750 ms lead) and stays down.
  Script("at 1050 key down 1\n");
  int32_t shown = 0, total = 0;
  fnPlayMovieFile("m.avi", 0, 0, 800, 600, &shown, &total, GetParam().skip);
  const uint64_t took = plat::headless::ElapsedVirtualTime();
  EXPECT_EQ(total, 8);  // cut short or not
  EXPECT_GT(shown, 0);
  if (GetParam().cutShort) {
    EXPECT_LE(took, 1050u + 50u);
    EXPECT_FALSE(fnIsEscLatched());
    EXPECT_EQ(sKeyTables.aPlain[1], 0);
    EXPECT_FALSE(FirstShowing(Rgb565(kColours[7])));
  } else {
    EXPECT_GE(took, 750u + 800u);
    EXPECT_TRUE(FirstShowing(Rgb565(kColours[7])));
    EXPECT_TRUE(fnIsEscLatched());  // nobody read it
  }
}

INSTANTIATE_TEST_SUITE_P(Skip, MovieEscTest, ::testing::Values(EscCase{"skip", 1, true}, EscCase{"noSkip", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovieWorld, SoundFirstOrNoSoundPlaysThePicturesAllTheSame) {
  AviSpec soundFirst = EightFrames("");
  std::swap(soundFirst.streams[0], soundFirst.streams[1]);
  for (const AviSpec& spec : {soundFirst, EightFrames("", false)}) {
    gWatches.clear();
    presentedBefore_ = plat::headless::PresentedFrameCount();
    Put("m.avi", spec);
    int32_t shown = 0, total = 0;
    fnPlayAvi("m.avi", 0, 0, 800, 600, &shown, &total, 0);
    EXPECT_EQ(total, 8);
    EXPECT_TRUE(FirstShowing(Rgb565(kColours[0])));
    EXPECT_TRUE(FirstShowing(Rgb565(kColours[7])));
  }
}

TEST_F(MovieWorld, TheRectangleIsWhereTheMovieGoes) {
  Put("m.avi", EightFrames("", false));
  int32_t shown = 0, total = 0;
  fnPlayAvi("m.avi", 200, 100, 128, 96, &shown, &total, 0);
  const auto& frame = plat::headless::LastPresentedFrame();
  ASSERT_EQ(frame.size(), 800u * 600u);
  EXPECT_EQ(frame[100 * 800 + 200], Rgb565(kColours[7]));
  EXPECT_EQ(frame[195 * 800 + 327], Rgb565(kColours[7]));
  EXPECT_EQ(frame[99 * 800 + 200], 0);
  EXPECT_EQ(frame[196 * 800 + 327], 0);
  EXPECT_EQ(frame[100 * 800 + 328], 0);
}

TEST_F(MovieWorld, TheCurrentFolderComesFirstThenTheCdRomDrives) {
  std::string cd1 = folder_ + "/cd1", cd2 = folder_ + "/cd2";
  Put(cd2 + "/AVI/END.AVI", EightFrames(""));
  ASSERT_EQ(mkdir(cd1.c_str(), 0755), 0);
  plat::SetCdRomRoots({cd1, cd2});
  auto frames = [](size_t n) {
    AviSpec spec = EightFrames("");
    spec.streams[0].video.frames.resize(n);
    return spec;
  };
  int32_t shown = 0, total = 0;
  // Only on the second drive.
  fnPlayMovieFile("AVI\\END.AVI", 0, 0, 800, 600, &shown, &total, 0);
  EXPECT_EQ(total, 8);
  EXPECT_GT(shown, 0);
  // In the current folder and on the first drive: the current folder's copy.
  Put(cd1 + "/AVI/END.AVI", frames(4));
  Put("avi/end.avi", frames(2));
  fnPlayMovieFile("AVI\\END.AVI", 0, 0, 800, 600, &shown, &total, 0);
  EXPECT_EQ(total, 2);
  // Not in the current folder: the first drive's copy.
  std::remove((folder_ + "/avi/end.avi").c_str());
  fnPlayMovieFile("AVI\\END.AVI", 0, 0, 800, 600, &shown, &total, 0);
  EXPECT_EQ(total, 4);
}

TEST_F(MovieWorld, AMovieFoundNowhereReturnsAtOnceTouchingNothing) {
  plat::SetCdRomRoots({folder_});
  int32_t shown = 1234, total = 5678;
  const uint64_t before = plat::headless::ElapsedVirtualTime();
  fnPlayMovieFile("AVI\\NONE.AVI", 0, 0, 800, 600, &shown, &total, 1);
  EXPECT_EQ(shown, 1234);
  EXPECT_EQ(total, 5678);
  EXPECT_EQ(plat::headless::ElapsedVirtualTime(), before);
  EXPECT_EQ(plat::headless::SoundDeviceCount(), 1);  // never released
  // A name too long for a path is not looked for (nor cut to something else).
  std::string longName(400, 'A');
  fnPlayMovieFile(longName.c_str(), 0, 0, 800, 600, &shown, &total, 1);
  EXPECT_EQ(shown, 1234);
}

TEST_F(MovieWorld, DamagedPicturesAndSoundDoNotCrashThePlayer) {
  WrittenFile f = WriteAvi(EightFrames(""));
  for (size_t i = f.At("movi").offset + 40; i < f.bytes.size(); i += 7) f.bytes[i] ^= 0x5A;
  PutBytes("m.avi", f.bytes);
  Script("at 5000 key press 57\n");
  int32_t shown = 0, total = 0;
  fnPlayAvi("m.avi", 0, 0, 800, 600, &shown, &total, 1);
  EXPECT_EQ(total, 8);
  EXPECT_EQ(gWaveOut.hWaveOut, 0u);
  EXPECT_EQ(plat::headless::SoundDeviceCount(), 1);
}

// A file the player cannot open, or one without streams, is skipped as a missing movie is: the
// call returns with both counts 0, no box, nothing drawn, no time taken, the sound device
// created again, and the refusal with the path in the debug log. So is a movie whose headers read
// but none of whose pictures can be shown, where it would wait for a key on a black screen: its
// pictures in a codec nothing decodes, its only picture stream typed "vads" instead of "vids" (so
// there is none), its first frame cut short.
TEST_F(MovieWorld, AFileThatCannotBePlayedIsSkipped) {
  PutBytes("bad.avi", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'});
  Put("none.avi", AviSpec{});
  AviSpec noCodec = EightFrames("");
  noCodec.streams[0].video.compression = FourCc("ZZZZ");
  noCodec.streams[0].video.handler = FourCc("ZZZZ");
  Put("nocodec.avi", noCodec);
  WrittenFile vads = WriteAvi(EightFrames(""));
  vads.bytes[vads.At("strh[0].type").offset + 1] = 'a';
  PutBytes("vads.avi", vads.bytes);
  AviSpec cut = EightFrames("");
  cut.streams[0].video.frames[0].resize(100);
  Put("cut.avi", cut);
  gDebugOutput.SetOutput(true, false);
  struct Case {
    const char* file;
    const char* line;
  } cases[] = {{"bad.avi", "Load Avi File Error! bad.avi: skipped"},
               {"missing.avi", "Load Avi File Error! missing.avi: skipped"},
               {"none.avi", "Error! none.avi: skipped"},
               {"nocodec.avi", "Load Avi File Error! nocodec.avi: skipped"},
               {"vads.avi", "Load Avi File Error! vads.avi: skipped"},
               {"cut.avi", "Load Avi File Error! cut.avi: skipped"}};
  for (const Case& c : cases) {
    const plat::SoundDevice before = lpDS;
    const uint64_t presented = plat::headless::PresentedFrameCount();
    const uint64_t time = plat::headless::ElapsedVirtualTime();
    int32_t shown = 7, total = 7;
    fnPlayAvi(c.file, 0, 0, 800, 600, &shown, &total, 1);
    EXPECT_EQ(shown, 0) << c.file;
    EXPECT_EQ(total, 0) << c.file;
    EXPECT_EQ(plat::headless::PresentedFrameCount(), presented) << c.file;
    EXPECT_EQ(plat::headless::ElapsedVirtualTime(), time) << c.file;
    EXPECT_EQ(plat::headless::SoundDeviceCount(), 1) << c.file;
    EXPECT_NE(lpDS, before) << c.file;  // released and created again
    EXPECT_EQ(gAviPlayer.pFile, nullptr) << c.file;
    EXPECT_EQ(std::string(gDebugOutput.RecentLine(0)), std::string(c.line) + kFromProgram) << c.file;
    EXPECT_TRUE(plat::headless::MessageBoxes().empty()) << c.file << ": FFmpeg is there, nothing to tell";
  }
}

}  // namespace
