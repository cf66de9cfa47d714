// A movie's sound read as PCM: stored PCM byte for byte, coded sound decoded to 16 bits.
#include <cmath>

#include "movie_test_support.h"
#include "tools/avi/avi_encode.h"

namespace {

using namespace avi_writer;

TEST_F(MovieTest, StoredPcmIsReadAsItIsInAnyPieces) {
  AudioSpec a;
  a.channels = 2;
  a.bitsPerSample = 16;
  a.sampleRate = 11025;
  for (int i = 0; i < 11025 * 4; ++i) a.data.push_back(static_cast<uint8_t>(i * 7 + i / 256));
  a.chunkBytes = 1000;  // chunks that end inside a sample
  AviSpec spec;
  spec.streams.push_back(Video(FlatVideo(8, 8, 24, 10, std::vector<Rgb>(10))));
  spec.streams.push_back(Audio(a));
  plat::Movie* m = plat::OpenMovie(Put("s.avi", spec));
  ASSERT_TRUE(m);
  plat::PcmFormat f;
  EXPECT_FALSE(plat::GetMovieAudioFormat(m, 0, &f));
  ASSERT_TRUE(plat::GetMovieAudioFormat(m, 1, &f));
  EXPECT_EQ(f.channels, 2);
  EXPECT_EQ(f.bitsPerSample, 16);
  EXPECT_EQ(f.sampleRate, 11025u);
  std::vector<uint8_t> got;
  uint8_t buf[16384];
  int64_t at = 0;
  for (int64_t piece : {1, 100, 4096, 3, 16384}) {
    int64_t n = plat::ReadMovieAudio(m, 1, at, piece, buf, sizeof buf);
    ASSERT_EQ(n, std::min<int64_t>(piece, 4096));  // whole samples that fit the buffer
    got.insert(got.end(), buf, buf + n * 4);
    at += n;
  }
  for (;;) {
    int64_t n = plat::ReadMovieAudio(m, 1, at, 4096, buf, sizeof buf);
    ASSERT_GE(n, 0);
    if (n == 0) break;
    got.insert(got.end(), buf, buf + n * 4);
    at += n;
  }
  EXPECT_EQ(at, 11025);
  EXPECT_EQ(got, a.data);
  // Going back reads from there again.
  ASSERT_EQ(plat::ReadMovieAudio(m, 1, 5, 2, buf, sizeof buf), 2);
  EXPECT_EQ(std::vector<uint8_t>(buf, buf + 8), std::vector<uint8_t>(a.data.begin() + 20, a.data.begin() + 28));
  // Skipping ahead too.
  ASSERT_EQ(plat::ReadMovieAudio(m, 1, 11000, 100, buf, sizeof buf), 25);
  EXPECT_EQ(buf[0], a.data[44000]);
  EXPECT_EQ(plat::ReadMovieAudio(m, 1, 20000, 100, buf, sizeof buf), 0);
  EXPECT_EQ(plat::ReadMovieAudio(m, 1, 0, 1, buf, 3), 0);  // no room for one sample
  EXPECT_EQ(plat::ReadMovieAudio(m, 0, 0, 1, buf, sizeof buf), -1);
  plat::CloseMovie(m);
}

TEST_F(MovieTest, CodedSoundReadsAsSixteenBitPcm) {
  std::vector<int16_t> samples(22050);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(i < 11025 ? 8000 : -8000);
  for (const char* encoder : {"adpcm_ima_wav", "adpcm_ms"}) {
    SCOPED_TRACE(encoder);
    AudioSpec a;
    std::string error;
    ASSERT_TRUE(EncodeAudio(encoder, samples, 22050, &a, &error)) << error;
    AviSpec spec;
    spec.streams.push_back(Audio(a));
    plat::Movie* m = plat::OpenMovie(Put("adpcm.avi", spec));
    ASSERT_TRUE(m);
    plat::PcmFormat f;
    ASSERT_TRUE(plat::GetMovieAudioFormat(m, 0, &f));
    EXPECT_EQ(f.bitsPerSample, 16);
    EXPECT_EQ(f.channels, 1);
    EXPECT_EQ(f.sampleRate, 22050u);
    plat::MovieStreamInfo info;
    ASSERT_TRUE(plat::GetMovieStreamInfo(m, 0, &info));
    EXPECT_EQ(info.sampleSize, 2u);
    EXPECT_EQ(info.rate / info.scale, 22050u);
    // The length covers the coded blocks: the samples and the last block's padding.
    EXPECT_GE(info.length, 22050u);
    EXPECT_LE(info.length, 22050u + 2048u);
    std::vector<int16_t> got(info.length + 100);
    int64_t n = plat::ReadMovieAudio(m, 0, 0, static_cast<int64_t>(got.size()), reinterpret_cast<uint8_t*>(got.data()),
                                     got.size() * 2);
    EXPECT_GE(n, 22050);
    // After the coder has settled, the level follows the input.
    EXPECT_NEAR(got[5000], 8000, 800);
    EXPECT_NEAR(got[16000], -8000, 800);
    plat::CloseMovie(m);
  }
}

}  // namespace
