// FFmpeg comes into the process when a movie is first read, not when the layer starts: a program
// that draws and reads no movie never maps its libraries. This program links nothing of FFmpeg
// itself (its fixture is an uncompressed movie from the AVI writer).
#include <fstream>
#include <string>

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

}  // namespace
