/*
 * Gives each test a headless backend with an empty temporary data folder, and removes the folder
 * afterwards. SetUp has to run before the other methods, because Put writes below the folder it
 * makes and Primary opens its window on the backend it selects. What a test then presents on the
 * primary surface is read back pixel by pixel with Shown and held against Pack or Near.
 */
#include "movie_test_support.h"

#include <stdlib.h>

#include <cstdlib>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/sound.h"

void MovieTest::SetUp() {
  plat::UseBackend(plat::BackendKind::kHeadless);
  plat::headless::ResetMovies();
  plat::headless::ResetSound();
  plat::headless::Reset();
  // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
  // literal.
  char pattern[] = "/tmp/gorsin-movie-XXXXXX";
  folder_ = mkdtemp(pattern);
  plat::SetDataFolder(folder_);
}

void MovieTest::TearDown() {
  plat::headless::ResetMovies();
  plat::headless::ResetSound();
  // Stays null in tests that never call Primary.
  if (display_) plat::ReleaseDisplay(display_);
  std::string rm = "rm -rf '" + folder_ + "'";
  if (std::system(rm.c_str()) != 0) ADD_FAILURE() << "cannot remove " << folder_;
}

std::string MovieTest::Put(const std::string& name, const avi_writer::WrittenFile& file) {
  EXPECT_TRUE(avi_writer::SaveFile(folder_ + "/" + name, file.bytes)) << name;
  return name;
}

std::string MovieTest::Put(const std::string& name, const avi_writer::AviSpec& spec) {
  return Put(name, avi_writer::WriteAvi(spec));
}

plat::Surface* MovieTest::Primary(bool is555) {
  plat::headless::SetPixelLayout555(is555);
  EXPECT_TRUE(plat::RegisterWindowClass("movie-test", plat::DefaultWindowProc));
  plat::WindowId w = plat::CreateMainWindow("movie-test", "movie-test", 0, 0, 800, 600);
  display_ = plat::CreateDisplay();
  EXPECT_TRUE(display_);
  EXPECT_TRUE(plat::DisplaySetExclusive(display_, w));
  EXPECT_TRUE(plat::DisplaySetMode(display_, 800, 600, 16));
  plat::Surface* s = plat::DisplayCreateFlipChain(display_, true);
  EXPECT_TRUE(s);
  return s;
}

uint16_t MovieTest::Shown(int x, int y) {
  const auto& frame = plat::headless::LastPresentedFrame();
  // Stands for "nothing presented yet", though a real pixel could have the same value.
  if (frame.empty()) return 0xDEAD;
  return frame[static_cast<size_t>(y) * 800 + x];
}

uint16_t Pack(avi_writer::Rgb c, bool is555) {
  if (is555) return static_cast<uint16_t>((c.r >> 3) << 10 | (c.g >> 3) << 5 | c.b >> 3);
  // Pure red (255, 0, 0) gives 0xF800 here and 0x7C00 in the 555 layout.
  return static_cast<uint16_t>((c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3);
}

bool Near(uint16_t a, uint16_t b, bool is555, int tolerance) {
  auto parts = [&](uint16_t p, int* r, int* g, int* bl) {
    *r = is555 ? (p >> 10) & 31 : (p >> 11) & 31;
    *g = is555 ? (p >> 5) & 31 : ((p >> 5) & 63) >> 1;
    *bl = p & 31;
  };
  int r1, g1, b1, r2, g2, b2;
  parts(a, &r1, &g1, &b1);
  parts(b, &r2, &g2, &b2);
  return std::abs(r1 - r2) <= tolerance && std::abs(g1 - g2) <= tolerance && std::abs(b1 - b2) <= tolerance;
}
