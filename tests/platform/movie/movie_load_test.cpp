// FFmpeg comes into the process when a movie is first read, not when the layer starts: a program
// that draws and reads no movie never maps its libraries, unless it asks for them ahead
// (PrepareMediaLibraries), which loads them on a thread of their own while the program goes on.
// This program links nothing of FFmpeg itself (its fixture is an uncompressed movie from the AVI
// writer). Each test runs in a process of its own (FFmpeg loads once a process).
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "movie_test_support.h"
#include "platform/display.h"

namespace {

using namespace avi_writer;

bool Mapped(const std::string& library) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find("/" + library) != std::string::npos) return true;
  }
  return false;
}

TEST_F(MovieTest, TheCodecLibraryIsMappedOnlyOnceAMovieIsRead) {
  const Rgb kGreen = {0, 255, 0};
  plat::Surface* primary = Primary();
  ASSERT_TRUE(primary);
  plat::Surface* back = plat::SurfaceBackBuffer(primary);
  plat::LockedSurface s;
  ASSERT_TRUE(plat::SurfaceLock(back, &s));
  static_cast<uint16_t*>(s.pixels)[0] = 0x1234;
  ASSERT_TRUE(plat::SurfaceUnlock(back));
  ASSERT_EQ(plat::SurfaceFlip(primary), plat::FlipResult::kOk);
  ASSERT_EQ(Shown(0, 0), 0x1234);
  // The layer reads a movie's headers itself.
  AviSpec spec;
  spec.streams.push_back(Video(FlatVideo(32, 24, 24, 10, {kGreen, kGreen})));
  plat::Movie* movie = plat::OpenMovie(Put("m.avi", spec));
  ASSERT_TRUE(movie);
  EXPECT_FALSE(Mapped("libavcodec.so"));
  EXPECT_FALSE(Mapped("libavformat.so"));

  plat::MovieFrameDecoder* decoder = plat::OpenFrameDecoder(movie, 0);
  ASSERT_TRUE(decoder);
  EXPECT_TRUE(Mapped("libavcodec.so"));
  EXPECT_TRUE(Mapped("libavformat.so"));
  ASSERT_TRUE(plat::DecodeMovieFrame(decoder, 1));
  ASSERT_TRUE(plat::DrawMovieFrame(decoder, primary, 0, 0, 800, 600));
  EXPECT_EQ(Shown(0, 0), Pack(kGreen, false));
  EXPECT_EQ(Shown(799, 599), Pack(kGreen, false));
  plat::CloseFrameDecoder(decoder);
  plat::CloseMovie(movie);
}

// The thread's load is waited for as an event, with a bound far above its tens of milliseconds.
bool MappedWithin(const std::string& library, std::chrono::seconds bound) {
  const auto end = std::chrono::steady_clock::now() + bound;
  while (!Mapped(library)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class PreparedLoadTest : public MovieTest {
 protected:
  // The first frame of a flat movie of `colour`, opened now, decoded and drawn over the screen
  // `primary`: the pixel shown at its middle, or 0 when any step fails.
  uint16_t FirstFrameShown(plat::Surface* primary, const Rgb& colour) {
    AviSpec spec;
    spec.streams.push_back(Video(FlatVideo(32, 24, 24, 10, {colour, colour})));
    plat::Movie* movie = plat::OpenMovie(Put("m.avi", spec));
    plat::MovieFrameDecoder* decoder = movie ? plat::OpenFrameDecoder(movie, 0) : nullptr;
    const bool drawn =
        decoder && plat::DecodeMovieFrame(decoder, 0) && plat::DrawMovieFrame(decoder, primary, 0, 0, 800, 600);
    plat::CloseFrameDecoder(decoder);
    plat::CloseMovie(movie);
    return drawn ? Shown(400, 300) : 0;
  }
};

TEST_F(PreparedLoadTest, PreparedLibrariesLoadWithoutAMovieAndTheMovieThenPlays) {
  plat::Surface* primary = Primary();
  ASSERT_TRUE(primary);
  EXPECT_FALSE(Mapped("libavformat.so"));
  plat::PrepareMediaLibraries();
  plat::PrepareMediaLibraries();  // once only: a second call starts nothing
  EXPECT_TRUE(MappedWithin("libswscale.so", std::chrono::seconds(60))) << "loaded with no movie read";
  EXPECT_TRUE(Mapped("libavcodec.so"));
  EXPECT_EQ(plat::MediaLibraryFailure(), "");
  const Rgb kRed = {255, 0, 0};
  EXPECT_EQ(FirstFrameShown(primary, kRed), Pack(kRed, false));
}

TEST_F(PreparedLoadTest, AMovieOpenedWhileThePreparedLoadRunsWaitsForIt) {
  plat::Surface* primary = Primary();
  ASSERT_TRUE(primary);
  plat::PrepareMediaLibraries();
  // At once, most likely while the thread is still loading: the reader waits for the same load.
  const Rgb kBlue = {0, 0, 255};
  EXPECT_EQ(FirstFrameShown(primary, kBlue), Pack(kBlue, false));
}

}  // namespace
