#include "movie_world.h"

#include <stdlib.h>

#include "engine/common/wave_out_close.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/sound/sound_channels.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/movie.h"
#include "platform/sound.h"

std::vector<Watch> gWatches;

namespace {

void WatchTick(plat::WindowId, uint32_t, uint32_t, uint32_t) {
  ++TickCounters.nTimer1;
  Watch w;
  w.time = plat::headless::ElapsedVirtualTime();
  w.presented = plat::headless::PresentedFrameCount();
  plat::LockedSurface s;
  if (lpDDSPrimary && plat::SurfaceLock(lpDDSPrimary, &s)) {
    w.centre = s.pixels[300 * (s.pitch / 2) + 400];
    plat::SurfaceUnlock(lpDDSPrimary);
  }
  w.soundDevices = plat::headless::SoundDeviceCount();
  w.waveBuffers = gWaveOut.aBuffers.size();
  gWatches.push_back(w);
}

}  // namespace

void MovieWorld::SetUp() {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  plat::UseBackend(plat::BackendKind::kHeadless);
  plat::headless::ResetMovies();
  plat::headless::ResetSound();
  char pattern[] = "/tmp/gorsin-movie-XXXXXX";
  folder_ = mkdtemp(pattern);
  plat::SetDataFolder(folder_);
  setenv("GORSIN_INSTANCE_DIR", folder_.c_str(), 1);
  plat::headless::Reset();
  ASSERT_TRUE(fnRegisterWndClass(0));
  ASSERT_TRUE(fnCreateMainWnd(0));
  ASSERT_TRUE(fnInitDirectDraw(nullptr));
  ASSERT_TRUE(StorePixelFormatData());
  ASSERT_EQ(fnInitDirectSound(), 1);
  TickCounters = TickCounterSet{};
  gWatches.clear();
  ASSERT_TRUE(plat::StartTimer(g_hWnd, 1, 5, WatchTick));
  presentedBefore_ = plat::headless::PresentedFrameCount();
}

void MovieWorld::TearDown() {
  plat::StopTimer(g_hWnd, 1);
  fnReleaseSound();
  fnReleaseDirectDraw();
  plat::headless::ResetMovies();
  plat::headless::ResetSound();
  std::string rm = "rm -rf '" + folder_ + "'";
  if (std::system(rm.c_str()) != 0) ADD_FAILURE() << "cannot remove " << folder_;
}

std::string MovieWorld::PutBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
  EXPECT_TRUE(avi_writer::SaveFile(name[0] == '/' ? name : folder_ + "/" + name, bytes)) << name;
  return name;
}

std::string MovieWorld::Put(const std::string& name, const avi_writer::AviSpec& spec) {
  return PutBytes(name, avi_writer::WriteAvi(spec).bytes);
}

void MovieWorld::Script(const std::string& lines) {
  std::string error;
  ASSERT_TRUE(plat::headless::LoadInputScript("gorsin-input 1\n" + lines, &error)) << error;
}

const Watch* MovieWorld::FirstShowing(uint16_t colour) const {
  for (const Watch& w : gWatches) {
    if (w.presented > presentedBefore_ && w.centre == colour) return &w;
  }
  return nullptr;
}

const Watch* MovieWorld::FirstPresented() const {
  for (const Watch& w : gWatches) {
    if (w.presented > presentedBefore_) return &w;
  }
  return nullptr;
}

uint16_t Rgb565(avi_writer::Rgb c) { return static_cast<uint16_t>((c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3); }
