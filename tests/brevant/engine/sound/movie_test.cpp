// The battle library's movie player on movies made by the ffmpeg program: pictures drawn straight
// onto the primary surface in the given rectangle, the sound leading by 750 ms, the library's
// sound device away during the movie and back afterwards, Esc and a mouse button with and without
// skipping, and a missing file that waits for a key.
#include "brevant/engine/movie.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "brevant/engine/engine_state.h"
#include "brevant/engine/input_queue.h"
#include "brevant/engine/sound.h"
#include "engine/common/wave_out_close.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/movie.h"
#include "platform/sound.h"

namespace {

struct Rgb {
  uint8_t r, g, b;
};
const Rgb kColours[] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},     {255, 255, 0},
                        {0, 255, 255}, {255, 0, 255}, {255, 255, 255}, {128, 64, 32}};
constexpr int kFrames = 8;  // 64 x 48 at 10 a second: 800 ms
uint16_t Rgb565(Rgb c) { return static_cast<uint16_t>((c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3); }

// The movie's rectangle, and a point inside it and one outside.
constexpr int kX = 100, kY = 60, kW = 320, kH = 240;
constexpr int kInsideX = 200, kInsideY = 150, kOutsideX = 600, kOutsideY = 450;

// What the 5 ms watching timer saw at one tick.
struct Watch {
  uint64_t time;
  uint16_t inside;
  uint16_t outside;
  int soundDevices;
};
std::vector<Watch> gWatches;

uint16_t PrimaryPixel(const plat::LockedSurface& s, int x, int y) { return s.pixels[y * (s.pitch / 2) + x]; }

void WatchTick(plat::WindowId, uint32_t, uint32_t, uint32_t) {
  Watch w{plat::headless::ElapsedVirtualTime(), 0, 0, plat::headless::SoundDeviceCount()};
  plat::LockedSurface s;
  if (lpDDSPrimary && plat::SurfaceLock(lpDDSPrimary, &s)) {
    w.inside = PrimaryPixel(s, kInsideX, kInsideY);
    w.outside = PrimaryPixel(s, kOutsideX, kOutsideY);
    plat::SurfaceUnlock(lpDDSPrimary);
  }
  gWatches.push_back(w);
}

// The battle window procedure's part in input: scan codes into the key tables, the buttons held.
plat::MsgResult InputProc(plat::WindowId window, uint32_t kind, plat::WordParam wParam, plat::LongParam lParam) {
  const uint8_t scan = static_cast<uint8_t>((lParam >> 16) & 0xFF);
  switch (kind) {
    case plat::kMsgKeyDown: fnOnScanCode(scan); return 0;
    case plat::kMsgKeyUp: fnOnScanCode(static_cast<uint8_t>(scan | 0x80)); return 0;
    case plat::kMsgLButtonDown: nMouseButtons |= 1; return 0;
    case plat::kMsgLButtonUp: nMouseButtons &= ~1u; return 0;
    default: return plat::DefaultWindowProc(window, kind, wParam, lParam);
  }
}

class SlgMovieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::UseBackend(plat::BackendKind::kHeadless);
    plat::headless::ResetMovies();
    plat::headless::ResetSound();
    char pattern[] = "/tmp/gorsin-slg-movie-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    folder_ = made;
    plat::SetDataFolder(folder_);
    setenv("GORSIN_INSTANCE_DIR", folder_.c_str(), 1);
    plat::headless::Reset();
    ASSERT_TRUE(plat::RegisterWindowClass("slg-movie-test", InputProc));
    g_hMainWnd = plat::CreateMainWindow("slg-movie-test", "slg-movie-test", 0, 0, 800, 600);
    ASSERT_NE(g_hMainWnd, 0u);
    lpDD = plat::CreateDisplay();
    ASSERT_TRUE(lpDD);
    ASSERT_TRUE(plat::DisplaySetExclusive(lpDD, g_hMainWnd));
    ASSERT_TRUE(plat::DisplaySetMode(lpDD, 800, 600, 16));
    lpDDSPrimary = plat::DisplayCreateFlipChain(lpDD, true);
    ASSERT_TRUE(lpDDSPrimary);
    bNoDisplay = 0;
    bAppPaused = 0;
    nMouseButtons = 0;
    fnClearKeys();
    ASSERT_EQ(fnInitDirectSound(), 0);
    gWatches.clear();
    ASSERT_TRUE(plat::StartTimer(g_hMainWnd, 1, 5, WatchTick));
  }
  void TearDown() override {
    plat::StopTimer(g_hMainWnd, 1);
    fnReleaseSound();
    plat::ReleaseSurface(lpDDSPrimary);
    lpDDSPrimary = nullptr;
    plat::ReleaseDisplay(lpDD);
    lpDD = nullptr;
    g_hMainWnd = 0;
    plat::headless::ResetMovies();
    plat::headless::ResetSound();
    plat::headless::Reset();
    std::system(("rm -rf '" + folder_ + "'").c_str());
  }

  // Makes AVI\<name> with ffmpeg: the eight colours as uncompressed pictures, with 0.8 s of a tone
  // in 16-bit PCM when `sound`.
  void MakeMovie(const std::string& name, bool sound) {
    const std::string frames = folder_ + "/frames.rgb";
    {
      std::ofstream out(frames, std::ios::binary);
      for (const Rgb& c : kColours) {
        for (int i = 0; i < 64 * 48; ++i)
          out << static_cast<char>(c.r) << static_cast<char>(c.g) << static_cast<char>(c.b);
      }
    }
    std::string command =
        std::string(FFMPEG_PROGRAM) + " -v error -y -f rawvideo -pix_fmt rgb24 -s 64x48 -r 10 -i " + frames;
    if (sound) command += " -f lavfi -i sine=frequency=440:sample_rate=22050:duration=0.8 -c:a pcm_s16le -shortest";
    command += " -c:v rawvideo -pix_fmt bgr24 " + folder_ + "/AVI/" + name;
    ASSERT_EQ(std::system(("mkdir -p '" + folder_ + "/AVI'").c_str()), 0);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  void Script(const std::string& lines) {
    std::string error;
    ASSERT_TRUE(plat::headless::LoadInputScript("gorsin-input 1\n" + lines, &error)) << error;
  }
  // How many of the colours came inside the rectangle, in order.
  size_t ColoursInOrder() const {
    size_t k = 0;
    for (const Watch& w : gWatches) {
      if (k < std::size(kColours) && w.inside == Rgb565(kColours[k])) ++k;
    }
    return k;
  }
  const Watch* FirstPicture() const {
    for (const Watch& w : gWatches) {
      if (w.inside != 0) return &w;
    }
    return nullptr;
  }
  // The library's sound is back: a device, and channels that play.
  void ExpectSoundBack() {
    EXPECT_EQ(bSoundOff, 0);
    EXPECT_NE(lpDS, 0u);
    EXPECT_EQ(plat::headless::SoundDeviceCount(), 1);
    EXPECT_EQ(gWaveOut.hWaveOut, 0u);
    EXPECT_TRUE(gWaveOut.aBuffers.empty());
  }

  std::string folder_;
};

TEST_F(SlgMovieTest, WithSoundThePicturesFollowTheSoundOnThePrimarySurface) {
  MakeMovie("S.AVI", true);
  int32_t shown = -1, total = -1;
  const uint64_t start = plat::headless::ElapsedVirtualTime();
  EXPECT_EQ(fnPlayAvi("AVI\\S.AVI", kX, kY, kW, kH, &shown, &total, 0), 0);
  const uint64_t end = plat::headless::ElapsedVirtualTime();
  EXPECT_EQ(total, kFrames);
  EXPECT_GT(shown, 0);
  EXPECT_EQ(ColoursInOrder(), std::size(kColours));
  // Drawn in the rectangle only, on the primary surface: nothing went through a frame buffer.
  for (const Watch& w : gWatches) EXPECT_EQ(w.outside, 0u);
  EXPECT_EQ(screen_buff, nullptr);
  // The sound played whole through the wave-out device, 750 ms before the first picture; the
  // library's sound device was away meanwhile.
  const auto records = plat::headless::WaveOutRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(records[0].started);
  EXPECT_GT(records[0].bytesQueued, 0u);
  EXPECT_EQ(records[0].bytesPlayed, records[0].bytesQueued);
  const Watch* first = FirstPicture();
  ASSERT_TRUE(first);
  EXPECT_GE(first->time - records[0].firstPlayAt, 750u);
  for (const Watch& w : gWatches) EXPECT_EQ(w.soundDevices, 0) << w.time;
  // 750 ms of lead, then the movie's 800 ms.
  EXPECT_GE(end - start, 1550u);
  EXPECT_LT(end - start, 1650u);
  ExpectSoundBack();
}

TEST_F(SlgMovieTest, WithoutSoundThereIsNoLead) {
  MakeMovie("Q.AVI", false);
  int32_t shown = -1, total = -1;
  const uint64_t start = plat::headless::ElapsedVirtualTime();
  EXPECT_EQ(fnPlayAvi("avi\\q.avi", kX, kY, kW, kH, &shown, &total, 1), 0);
  const uint64_t end = plat::headless::ElapsedVirtualTime();
  EXPECT_EQ(total, kFrames);
  EXPECT_GT(shown, 0);
  EXPECT_EQ(ColoursInOrder(), std::size(kColours));
  EXPECT_TRUE(plat::headless::WaveOutRecords().empty());
  EXPECT_GE(end - start, 800u);
  EXPECT_LT(end - start, 900u);
  ExpectSoundBack();
  // Null counters are allowed.
  EXPECT_EQ(fnPlayAvi("AVI\\Q.AVI", kX, kY, kW, kH, nullptr, nullptr, 0), 0);
}

TEST_F(SlgMovieTest, EscEndsTheMovieOnlyWhenSkippingIsAllowed) {
  MakeMovie("E.AVI", true);
  struct Case {
    int32_t skip;
    bool ends;
  } cases[] = {{1, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skip);
    gWatches.clear();
    const uint64_t start = plat::headless::ElapsedVirtualTime();
    // Esc 300 ms into the pictures (after the 750 ms lead).
    Script("at " + std::to_string(start + 750 + 300) + " key press 1\n");
    int32_t shown = -1, total = -1;
    EXPECT_EQ(fnPlayAvi("AVI\\E.AVI", kX, kY, kW, kH, &shown, &total, c.skip), 0);
    const uint64_t took = plat::headless::ElapsedVirtualTime() - start;
    EXPECT_EQ(total, kFrames);  // the whole length, however much was shown
    if (c.ends) {
      EXPECT_GE(took, 1050u);
      EXPECT_LT(took, 1100u);
      EXPECT_LT(ColoursInOrder(), std::size(kColours));
      EXPECT_GT(ColoursInOrder(), 0u);
    } else {
      EXPECT_GE(took, 1550u);
      EXPECT_EQ(ColoursInOrder(), std::size(kColours));
    }
    ExpectSoundBack();
    fnClearKeys();
  }
  // Ended by Esc, the keys were cleared: nothing is left to read.
  Script("at " + std::to_string(plat::headless::ElapsedVirtualTime() + 900) + " key down 1\n");
  EXPECT_EQ(fnPlayAvi("AVI\\E.AVI", kX, kY, kW, kH, nullptr, nullptr, 1), 0);
  EXPECT_EQ(fnIsEscLatched(), 1);
}

TEST_F(SlgMovieTest, AHeldButtonEndsTheMovieAfterItsRelease) {
  MakeMovie("B.AVI", false);
  const uint64_t start = plat::headless::ElapsedVirtualTime();
  Script("at " + std::to_string(start + 200) + " mouse left down 10 10\nat " + std::to_string(start + 500) +
         " mouse left up 10 10\n");
  int32_t shown = -1, total = -1;
  EXPECT_EQ(fnPlayAvi("AVI\\B.AVI", kX, kY, kW, kH, &shown, &total, 1), 0);
  const uint64_t took = plat::headless::ElapsedVirtualTime() - start;
  // Ended at the press, returned after the release.
  EXPECT_GE(took, 500u);
  EXPECT_LT(took, 550u);
  EXPECT_EQ(nMouseButtons, 0u);
  EXPECT_LT(ColoursInOrder(), 4u);
  // Not allowed to skip, the button changes nothing.
  gWatches.clear();
  const uint64_t again = plat::headless::ElapsedVirtualTime();
  Script("at " + std::to_string(again + 200) + " mouse left down 10 10\nat " + std::to_string(again + 300) +
         " mouse left up 10 10\n");
  EXPECT_EQ(fnPlayAvi("AVI\\B.AVI", kX, kY, kW, kH, &shown, &total, 0), 0);
  EXPECT_GE(plat::headless::ElapsedVirtualTime() - again, 800u);
  EXPECT_EQ(ColoursInOrder(), std::size(kColours));
}

TEST_F(SlgMovieTest, AMissingFileWaitsForAKeyAndCreatesTheSoundAgain) {
  const uint64_t start = plat::headless::ElapsedVirtualTime();
  Script("at " + std::to_string(start + 400) + " key press 0x39\n");
  int32_t shown = -1, total = -1;
  EXPECT_EQ(fnPlayAvi("AVI\\NONE.AVI", kX, kY, kW, kH, &shown, &total, 1), 0);
  EXPECT_GE(plat::headless::ElapsedVirtualTime() - start, 400u);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(total, 0);
  for (const Watch& w : gWatches) EXPECT_EQ(w.inside, 0u);
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());
  ExpectSoundBack();
  // Without a sound device to create, the result says so.
  Script("at " + std::to_string(plat::headless::ElapsedVirtualTime() + 100) + " key press 0x39\n");
  plat::headless::InjectFault(plat::headless::Fault::kSoundCreate);
  EXPECT_EQ(fnPlayAvi("AVI\\NONE.AVI", kX, kY, kW, kH, &shown, &total, 1), 1);
  EXPECT_EQ(bSoundOff, 1);
  plat::headless::ClearFaults();
}

}  // namespace
