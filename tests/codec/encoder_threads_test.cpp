// The encoder on one thread and on four: every byte of dest.van and the console are the same.
//
// Four frames are four items, trained side by side on four threads. One frame alone is trained
// with its passes spread over the threads: 160 x 120 frames are one VQItem of 4800 vectors, nine
// full chunks of 512 and a part chunk, so the chunks' statistics are combined at every pass.
// Frame 0 is grey 100 with the first blue of each vector 99 in the top half and 101 in the bottom
// half: both kinds are 1024 from codeword 100 (the nearest), so the first pass has a tie for its
// farthest member across chunks, and the empty codeword 0 must take the first one (99), as one
// thread going in order does. The other frames are noisy tiles, which keep codewords emptying
// and moving for many passes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bmp_write.h"
#include "codec_test_util.h"
#include "tresmol/tresmol.h"
#include "worker_pool.h"

namespace {

uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

// Writes the frames and two lists: all of them ("list.txt") and frame 0 alone ("one.txt").
void WriteFrames(int frames, int w, int h) {
  std::string list;
  for (int f = 0; f < frames; ++f) {
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint32_t tile = Mix(uint32_t((x + 3 * f) / 8) * 7919u + uint32_t(y / 8) * 104729u);
        const uint32_t noise = Mix(uint32_t(x) | uint32_t(y) << 12 | uint32_t(f) << 24);
        uint8_t* out = &rgb[(size_t(y) * w + x) * 3];
        if (f == 0) {
          out[0] = out[1] = out[2] = 100;
          if (x % 4 == 0) out[2] = y < h / 2 ? 99 : 101;  // blue: R, G, B order
          continue;
        }
        for (int ch = 0; ch < 3; ++ch) {
          const int v = int(tile >> (8 * ch) & 0xFF) + int(noise >> (8 * ch) & 0x1F) - 16;
          out[ch] = uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v));
        }
      }
    }
    const std::string name = "f" + std::to_string(f) + ".bmp";
    ASSERT_TRUE(vanfix::WriteBmp(name, w, h, rgb.data()));
    list += name + "\n";
  }
  codectest::WriteText("list.txt", list);
  codectest::WriteText("one.txt", "f0.bmp\n");
}

struct Encoded {
  std::string console;
  std::vector<uint8_t> van;
};

// CreateVan over the list, or for one frame CreateVQ (a packet needs four frames): the bytes of
// dest.van or of the part file, and the console.
Encoded Encode(unsigned threads, const char* listFile) {
  const bool alone = std::string(listFile) == "one.txt";
  tresmol::SetEncoderThreads(threads);
  testing::internal::CaptureStdout();
  if (alone) {
    CreateVQ(listFile);
  } else {
    CreateVan(listFile);
  }
  std::fflush(stdout);
  const char* output = alone ? "tp000000.vq" : "dest.van";
  Encoded run{testing::internal::GetCapturedStdout(), codectest::ReadBytes(output)};
  tresmol::SetEncoderThreads(0);
  std::remove(output);
  return run;
}

class EncoderThreads : public codectest::InTempFolder {};

TEST_F(EncoderThreads, FourThreadsWriteTheBytesOfOne) {
  WriteFrames(4, 160, 120);
  for (const char* listFile : {"list.txt", "one.txt"}) {
    const Encoded one = Encode(1, listFile);
    const Encoded four = Encode(4, listFile);
    const bool alone = std::string(listFile) == "one.txt";
    if (alone) {
      ASSERT_EQ(one.van.size(), 2048u + 4800u);  // the codebook and an index byte per vector
    } else {
      ASSERT_GT(one.van.size(), 16u + 8u);
      EXPECT_EQ(codectest::U32At(one.van, 4), 4u);
    }
    EXPECT_TRUE(one.van == four.van) << "the output of " << listFile << " differs between one and four threads";
    EXPECT_EQ(one.console, four.console) << listFile;
  }
}

TEST(WorkerPool, RunsEveryTaskOnce) {
  for (unsigned threads : {1u, 3u}) {
    tresmol::WorkerPool pool(threads);
    EXPECT_EQ(pool.Threads(), threads);
    for (size_t count : {size_t{0}, size_t{1}, size_t{7}, size_t{100}}) {
      std::vector<int> runs(count, 0);
      pool.Run(count, [&](size_t n) { ++runs[n]; });
      EXPECT_EQ(runs, std::vector<int>(count, 1)) << threads << " threads, " << count << " tasks";
    }
  }
}

}  // namespace
