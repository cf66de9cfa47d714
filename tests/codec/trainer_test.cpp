// The VQ trainer's exact integer arithmetic: the initial codebook, a small training run worked
// by hand from the rules, the RGB565 conversion and the part file it writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "codec_test_util.h"
#include "vq_trainer.h"

namespace {

using namespace tresmol;

void ExpectUniform(const VqVector& v, int32_t value, int k) {
  for (int i = 0; i < kComponents; ++i) ASSERT_EQ(v.c[i], value) << "codeword " << k;
}

TEST(VqTrainer, InitialCodebook) {
  auto t = std::make_unique<VqTrainer>(16);
  struct Row {
    int k;
    int32_t value;
  };
  for (const Row& r : {Row{0, 0}, Row{63, 63}, Row{64, 8192}, Row{100, 12800}, Row{191, 24448}, Row{192, 24768},
                       Row{200, 24776}, Row{255, 24831}}) {
    ExpectUniform(t->codebook[r.k], r.value, r.k);
  }
  EXPECT_EQ(t->vectorCount, 4u);
}

TEST(VqTrainer, LoadsBlueGreenRedTimes128) {
  auto t = std::make_unique<VqTrainer>(8);
  const uint8_t pixels[8 * 4] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0, 255, 0, 128, 0};
  t->LoadVectors(pixels);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(t->vectors[0].c[i], 128 * (i + 1));
  EXPECT_EQ(t->vectors[1].c[0], 32640);
  EXPECT_EQ(t->vectors[1].c[1], 0);
  EXPECT_EQ(t->vectors[1].c[2], 16384);
}

TEST(VqTrainer, ConvertsComponentsTo565) {
  auto t = std::make_unique<VqTrainer>(16);
  for (int i = 0; i < 12; i += 3) {
    t->codebook[5].c[i] = 32640;                                                    // blue  -> 31
    t->codebook[5].c[i + 1] = 32640;                                                // green -> 63
    t->codebook[5].c[i + 2] = 32640;                                                // red   -> 31
    t->codebook[6].c[i] = t->codebook[6].c[i + 1] = t->codebook[6].c[i + 2] = 128;  // -> 0
  }
  t->ConvertCodebookTo565();
  EXPECT_EQ(codectest::U16At({t->outCodebook, t->outCodebook + 2048}, 8 * 5), 0xFFFF);
  EXPECT_EQ(codectest::U16At({t->outCodebook, t->outCodebook + 2048}, 8 * 6 + 6), 0x0000);
  EXPECT_EQ(t->codebook[5].c[0], 31 * 1024);
  EXPECT_EQ(t->codebook[5].c[1], 63 * 512);
  EXPECT_EQ(t->codebook[5].c[2], 31 * 1024);
  // Codeword 100 starts at 12800: blue 12, green 24, red 12.
  EXPECT_EQ(codectest::U16At({t->outCodebook, t->outCodebook + 2048}, 800), 12 << 11 | 24 << 5 | 12);
}

TEST(VqTrainer, UpdateRules) {
  auto t = std::make_unique<VqTrainer>(16);
  auto uniform = [](int32_t value) {
    VqVector v;
    for (int32_t& c : v.c) c = value;
    return v;
  };
  auto member = [&](int k, int32_t value, const int32_t(&delta)[2]) {
    t->codebook[k] = uniform(value);
    t->count[k] = 1;
    for (int i = 0; i < kComponents; ++i) t->sums[k][i] = uint32_t(value + (i < 2 ? delta[i] : 0));
  };
  // Means at distance 38 (24 and 6 off: 36 + 2) and 39 (24 and 7 off: 36 + 3).
  member(5, 1000, {24, 6});
  member(6, 2000, {24, 7});
  // Three codewords whose farthest members lie 500, 400 and 500 away.
  member(7, 3000, {0, 0});
  member(8, 4000, {0, 0});
  member(9, 5000, {0, 0});
  t->farDistance[7] = 500;
  t->farDistance[8] = 400;
  t->farDistance[9] = 500;
  t->farthest[7] = uniform(111);
  t->farthest[8] = uniform(333);
  t->farthest[9] = uniform(222);

  t->UpdateCodebook();
  EXPECT_EQ(t->used, 5u);
  EXPECT_EQ(t->updated, 1u);
  ExpectUniform(t->codebook[5], 1000, 5);
  EXPECT_EQ(t->codebook[6].c[0], 2024);
  EXPECT_EQ(t->codebook[6].c[1], 2007);
  EXPECT_EQ(t->codebook[6].c[2], 2000);
  // Empty codewords in index order take the farthest member of the widest codeword, the first
  // of equals first; once those are spent, codeword 0's farthest member, which was never set.
  ExpectUniform(t->codebook[0], 111, 0);
  ExpectUniform(t->codebook[1], 222, 1);
  ExpectUniform(t->codebook[2], 333, 2);
  ExpectUniform(t->codebook[3], 0, 3);
  ExpectUniform(t->codebook[10], 0, 10);
  ExpectUniform(t->codebook[7], 3000, 7);
  for (int k = 0; k < kCodewords; ++k) {
    ASSERT_EQ(t->count[k], 0u);
    ASSERT_EQ(t->farDistance[k], 0u);
    ASSERT_EQ(t->sums[k][0], 0u);
  }
}

// Four grey vectors of four pixels each: grey levels 1, 2, 4 and 100, so components 128, 256,
// 512 and 12800. Worked by hand:
// pass 0: the first three go to codeword 63 (value 63; distances 3168, 27936, 151200), the last
//   to codeword 100 (distance 0). Codeword 63 moves to the mean 896 / 3 = 298 (distance 41412);
//   codeword 100 stays. The first empty codeword, 0, takes codeword 63's farthest member (512);
//   every later one takes codeword 0's, which was never set (0). Updated 1, used 2.
// pass 1: 128 -> codeword 1 (a zero, 12288; codeword 63 is at 21672), 256 -> 63 (1320),
//   512 -> 0, 12800 -> 100. Codeword 1 moves to 128, codeword 63 to 256. Codeword 2 takes
//   codeword 1's farthest member (128), codeword 3 codeword 63's (256), the rest 0.
//   Updated 2, used 4.
// pass 2 on: 128 -> 1, 256 -> 3, 512 -> 0, 12800 -> 100, nothing moves (updated 0, used 4);
//   training ends after pass 9.
class HandWorkedTraining : public codectest::InTempFolder {
 protected:
  void SetUp() override {
    InTempFolder::SetUp();
    const uint8_t grey[4] = {1, 2, 4, 100};
    for (int p = 0; p < 16; ++p) {
      for (int ch = 0; ch < 3; ++ch) pixels_[4 * p + ch] = grey[p / 4];
      pixels_[4 * p + 3] = 0;
    }
    trainer_ = std::make_unique<VqTrainer>(16);
    trainer_->InitCodebook();
    trainer_->LoadVectors(pixels_);
  }
  uint8_t pixels_[64];
  std::unique_ptr<VqTrainer> trainer_;
};

TEST_F(HandWorkedTraining, PassCountsAndFinalCodebook) {
  testing::internal::CaptureStdout();
  trainer_->Train();
  std::string expected =
      "Updated Vectors: 1 ,Used Vectors: 2 \n"
      "Updated Vectors: 2 ,Used Vectors: 4 \n";
  for (int pass = 2; pass < 10; ++pass) expected += "Updated Vectors: 0 ,Used Vectors: 4 \n";
  EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);

  for (int k = 0; k < kCodewords; ++k) {
    const int32_t value = k == 0 ? 512 : k == 1 ? 128 : k == 3 ? 256 : k == 100 ? 12800 : 0;
    ExpectUniform(trainer_->codebook[k], value, k);
  }
}

TEST_F(HandWorkedTraining, FirstPassStepByStep) {
  trainer_->PrepareSearch();
  for (const VqVector& v : trainer_->vectors) trainer_->AddVector(v);
  EXPECT_EQ(trainer_->count[63], 3u);
  EXPECT_EQ(trainer_->count[100], 1u);
  EXPECT_EQ(trainer_->sums[63][0], 896u);
  EXPECT_EQ(trainer_->farDistance[63], 151200u);
  EXPECT_EQ(trainer_->farDistance[100], 0u);
  ExpectUniform(trainer_->farthest[63], 512, 63);

  trainer_->UpdateCodebook();
  EXPECT_EQ(trainer_->updated, 1u);
  EXPECT_EQ(trainer_->used, 2u);
  ExpectUniform(trainer_->codebook[0], 512, 0);
  ExpectUniform(trainer_->codebook[63], 298, 63);
  ExpectUniform(trainer_->codebook[100], 12800, 100);
  ExpectUniform(trainer_->codebook[1], 0, 1);
  ExpectUniform(trainer_->codebook[255], 0, 255);
  EXPECT_EQ(trainer_->count[63], 0u);
  EXPECT_EQ(trainer_->sums[63][0], 0u);
}

TEST_F(HandWorkedTraining, PartFile) {
  testing::internal::CaptureStdout();
  trainer_->Train();
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(trainer_->WriteVq("tp000000.vq"));
  // Codewords 0, 1 and 3 are too dark for RGB565 and become 0; codeword 100 becomes blue 12,
  // green 24, red 12. The three dark vectors map to codeword 0, the first zero.
  std::vector<uint8_t> expected(2048 + 4, 0);
  for (int t = 0; t < 4; ++t) {
    expected[800 + 2 * t] = 0x0C;
    expected[801 + 2 * t] = 0x63;
  }
  expected[2048 + 3] = 100;
  EXPECT_EQ(codectest::ReadBytes("tp000000.vq"), expected);
  EXPECT_FALSE(codectest::Exists("tp000000.vq.tmp"));
}

}  // namespace
