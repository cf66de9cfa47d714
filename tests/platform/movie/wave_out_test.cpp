// The wave-out device: blocks played one after another through the mixer, reported done in
// order through the window's queue; pause, reset and close.
#include "movie_test_support.h"
#include "platform/backend.h"
#include "platform/sound.h"

namespace {

// Device and tag of each done message, in the order dispatched. It is global because a window
// procedure is a plain function with no fixture to reach, so SetUp has to empty it between tests.
std::vector<std::pair<plat::WordParam, plat::LongParam>> gDone;

plat::MsgResult RecordingProc(plat::WindowId w, uint32_t kind, plat::WordParam wp, plat::LongParam lp) {
  if (kind == plat::kMsgWaveOutDone) {
    gDone.emplace_back(wp, lp);
    return 0;
  }
  return plat::DefaultWindowProc(w, kind, wp, lp);
}

class WaveOutTest : public MovieTest {
 protected:
  void SetUp() override {
    // Must come first: it selects and resets the backend on which the class and window below are
    // made.
    MovieTest::SetUp();
    gDone.clear();
    ASSERT_TRUE(plat::RegisterWindowClass("wave-test", RecordingProc));
    window_ = plat::CreateMainWindow("wave-test", "wave-test", 0, 0, 800, 600);
    ASSERT_NE(window_, 0u);
  }
  // Done messages reach gDone only when dispatched, so a test pumps before it looks there.
  void Pump() {
    plat::Message m;
    while (plat::PollMessage(&m)) plat::DispatchMessage(m);
  }
  // One block of `frames` frames of 16-bit mono at `level`.
  static std::vector<uint8_t> Level(int16_t level, size_t frames) {
    std::vector<uint8_t> b;
    for (size_t i = 0; i < frames; ++i) {
      // Low byte first: level 1000 (0x03E8) is stored as E8 03.
      b.push_back(static_cast<uint8_t>(level & 0xFF));
      b.push_back(static_cast<uint8_t>((level >> 8) & 0xFF));
    }
    return b;
  }
  plat::WindowId window_ = 0;
};

// At this format 4410 frames last 100 ms and take 8820 bytes.
const plat::PcmFormat kMono16{1, 44100, 16};

TEST_F(WaveOutTest, BlocksPlayInOrderAndAreReportedDoneWithTheirTags) {
  plat::headless::CaptureSoundOutput(true);
  plat::WaveOutDevice dev = plat::OpenWaveOut(kMono16, window_);
  ASSERT_NE(dev, 0u);
  // Three blocks of 100 ms at three levels, queued at once.
  for (int i = 0; i < 3; ++i) {
    auto b = Level(static_cast<int16_t>(1000 * (i + 1)), 4410);
    // The buffer dies at the end of each pass, before the clock has moved, so the levels checked
    // below also show that the device kept its own copy.
    ASSERT_TRUE(plat::WaveOutWrite(dev, b.data(), static_cast<uint32_t>(b.size()), 10 + i));
  }
  EXPECT_EQ(plat::WaveOutPendingBlocks(dev), 3);
  // Ends halfway through the second block: one block is done, and the one being played still
  // counts as pending.
  plat::headless::AdvanceClock(150);
  EXPECT_EQ(plat::WaveOutPendingBlocks(dev), 2);
  Pump();
  ASSERT_EQ(gDone.size(), 1u);
  EXPECT_EQ(gDone[0].first, dev);
  EXPECT_EQ(gDone[0].second, 10);
  // Now at 350 ms, past the 300 ms that the three blocks last.
  plat::headless::AdvanceClock(200);
  EXPECT_EQ(plat::WaveOutPendingBlocks(dev), 0);
  Pump();
  ASSERT_EQ(gDone.size(), 3u);
  EXPECT_EQ(gDone[1].second, 11);
  EXPECT_EQ(gDone[2].second, 12);
  std::vector<int16_t> out = plat::headless::TakeSoundOutput();
  ASSERT_GE(out.size(), 2u * 4410 * 3);
  // Left and right both carry each block's level, the blocks back to back, then silence.
  for (int i = 0; i < 3; ++i) {
    // The output interleaves left and right, hence the factor 2. For i = 1 this is sample 13230,
    // the left one of frame 6615, in the middle of the second block.
    size_t middle = 2 * (4410 * i + 2205);
    EXPECT_EQ(out[middle], 1000 * (i + 1)) << i;
    EXPECT_EQ(out[middle + 1], 1000 * (i + 1)) << i;
  }
  // Five frames past the end of the last block.
  EXPECT_EQ(out[2 * 4410 * 3 + 10], 0);
  auto records = plat::headless::WaveOutRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].bytesQueued, 3u * 8820);
  EXPECT_EQ(records[0].bytesPlayed, 3u * 8820);
  EXPECT_EQ(records[0].blocksDone, 3u);
  EXPECT_TRUE(records[0].started);
  plat::CloseWaveOut(dev);
  EXPECT_FALSE(plat::headless::WaveOutRecords()[0].open);
  // A closed device gives -1, which sets it apart from an open one with nothing queued (0).
  EXPECT_EQ(plat::WaveOutPendingBlocks(dev), -1);
}

TEST_F(WaveOutTest, EightBitStereoAtAnotherRateIsConverted) {
  plat::headless::CaptureSoundOutput(true);
  plat::WaveOutDevice dev = plat::OpenWaveOut(plat::PcmFormat{2, 11025, 8}, window_);
  ASSERT_NE(dev, 0u);
  std::vector<uint8_t> b;
  for (int i = 0; i < 11025; ++i) {
    // Eight-bit samples are unsigned around 0x80, and one step is worth 256 in 16 bits: 32 * 256 =
    // 8192 and -16 * 256 = -4096.
    b.push_back(0x80 + 0x20);  // left +8192
    b.push_back(0x80 - 0x10);  // right -4096
  }
  ASSERT_TRUE(plat::WaveOutWrite(dev, b.data(), static_cast<uint32_t>(b.size()), 1));
  plat::headless::AdvanceClock(500);
  std::vector<int16_t> out = plat::headless::TakeSoundOutput();
  // Half a second of output is 22050 stereo frames at 44100 Hz, whatever the rate of the source.
  ASSERT_GE(out.size(), 2u * 22050);
  EXPECT_EQ(out[2 * 10000], 8192);
  EXPECT_EQ(out[2 * 10000 + 1], -4096);
  EXPECT_EQ(plat::WaveOutPendingBlocks(dev), 1);  // one second long, half played
  plat::CloseWaveOut(dev);
}

TEST_F(WaveOutTest, PauseHoldsThePlaceAndResetDropsEverything) {
  plat::WaveOutDevice dev = plat::OpenWaveOut(kMono16, window_);
  ASSERT_NE(dev, 0u);
  // Pausing before the first write lets all four blocks queue up without playback starting.
  ASSERT_TRUE(plat::WaveOutPause(dev));
  auto b = Level(500, 4410);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(plat::WaveOutWrite(dev, b.data(), static_cast<uint32_t>(b.size()), i));
  EXPECT_FALSE(plat::headless::WaveOutRecords()[0].started);
  plat::headless::AdvanceClock(1000);
  EXPECT_EQ(plat::WaveOutPendingBlocks(dev), 4);  // paused: nothing played
  uint64_t restartAt = plat::headless::ElapsedVirtualTime();
  ASSERT_TRUE(plat::WaveOutRestart(dev));
  EXPECT_TRUE(plat::headless::WaveOutRecords()[0].started);
  // The first play time is that of the restart, not of the writes a second earlier.
  EXPECT_EQ(plat::headless::WaveOutRecords()[0].firstPlayAt, restartAt);
  // The first block is done and the second is 20 ms in, so the reset below cuts one block short
  // and drops two unplayed.
  plat::headless::AdvanceClock(120);
  EXPECT_EQ(plat::WaveOutPendingBlocks(dev), 3);
  ASSERT_TRUE(plat::WaveOutReset(dev));
  EXPECT_EQ(plat::WaveOutPendingBlocks(dev), 0);
  Pump();
  // The reset reports its three unfinished blocks as done too, so each write gets exactly one
  // message, still in order.
  ASSERT_EQ(gDone.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(gDone[static_cast<size_t>(i)].second, i);
  // After a reset the device plays again without a restart.
  ASSERT_TRUE(plat::WaveOutWrite(dev, b.data(), static_cast<uint32_t>(b.size()), 9));
  plat::headless::AdvanceClock(120);
  EXPECT_EQ(plat::WaveOutPendingBlocks(dev), 0);
  plat::CloseWaveOut(dev);
}

TEST_F(WaveOutTest, RefusedFormatsUnknownDevicesAndNoSound) {
  // Refused in turn for three channels, 12-bit samples and a rate of 50 Hz.
  EXPECT_EQ(plat::OpenWaveOut(plat::PcmFormat{3, 44100, 16}, window_), 0u);
  EXPECT_EQ(plat::OpenWaveOut(plat::PcmFormat{1, 44100, 12}, window_), 0u);
  EXPECT_EQ(plat::OpenWaveOut(plat::PcmFormat{1, 50, 8}, window_), 0u);
  uint8_t byte = 0;
  // No device is open yet, so 77 names none; the close below merely has to return.
  EXPECT_FALSE(plat::WaveOutWrite(77, &byte, 1, 0));
  EXPECT_FALSE(plat::WaveOutPause(77));
  EXPECT_FALSE(plat::WaveOutRestart(77));
  EXPECT_FALSE(plat::WaveOutReset(77));
  plat::CloseWaveOut(77);
  // The fault hits only the next open; the one after it succeeds.
  plat::headless::InjectFault(plat::headless::Fault::kSoundCreate, 1);
  EXPECT_EQ(plat::OpenWaveOut(kMono16, window_), 0u);
  plat::WaveOutDevice dev = plat::OpenWaveOut(kMono16, window_);
  ASSERT_NE(dev, 0u);
  EXPECT_FALSE(plat::WaveOutWrite(dev, &byte, 0, 0));
  plat::CloseWaveOut(dev);
}

}  // namespace
