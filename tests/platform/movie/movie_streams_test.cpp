// Opening movies: their streams as the headers describe them, times and samples, damaged files
// and the CD-ROM drives.
#include <sys/stat.h>

#include "movie_test_support.h"
#include "platform/files.h"

namespace {

using namespace avi_writer;

// The movie most tests here start from: eight frames of 64 by 48 at 10 a second, and 800 ms of
// 8-bit sound at 8000 Hz. Tests change the spec before it is written, or damage the written bytes
// afterwards, then check what opening and reading report. Put stores the file in the test's data
// folder, and the name it returns is what OpenMovie takes.
AviSpec VideoAndSound() {
  AviSpec spec;
  VideoSpec v = FlatVideo(64, 48, 24, 10, std::vector<Rgb>(8, Rgb{10, 20, 30}));
  spec.streams.push_back(Video(v));
  spec.streams.push_back(Audio(ConstantPcm(8000, 8, 800, 0x90)));
  return spec;
}

TEST_F(MovieTest, StreamsAreDescribedAsTheirHeadersSay) {
  AviSpec spec = VideoAndSound();
  // The edges are left, top, right and bottom, all different so that a swapped pair is noticed.
  spec.streams[0].video.frame = Rect16{4, 2, 36, 30};
  spec.streams[0].video.start = 3;
  plat::Movie* m = plat::OpenMovie(Put("avi/Logo.avi", spec));
  ASSERT_TRUE(m);
  ASSERT_EQ(plat::MovieStreamCount(m), 2);
  plat::MovieStreamInfo v, a;
  ASSERT_TRUE(plat::GetMovieStreamInfo(m, 0, &v));
  ASSERT_TRUE(plat::GetMovieStreamInfo(m, 1, &a));
  // Stream 2 does not exist. The checks on a below still expect stream 1's values, so the refused
  // call must leave them alone.
  EXPECT_FALSE(plat::GetMovieStreamInfo(m, 2, &a));
  EXPECT_EQ(v.kind, plat::MovieStreamKind::kVideo);
  EXPECT_EQ(v.scale, 1u);
  EXPECT_EQ(v.rate, 10u);
  EXPECT_EQ(v.start, 3u);
  EXPECT_EQ(v.length, 8u);
  EXPECT_EQ(v.sampleSize, 0u);
  EXPECT_EQ(v.frameLeft, 4);
  EXPECT_EQ(v.frameTop, 2);
  EXPECT_EQ(v.frameRight, 36);
  EXPECT_EQ(v.frameBottom, 30);
  EXPECT_EQ(a.kind, plat::MovieStreamKind::kAudio);
  // Only the quotient is fixed, as a header may scale both numbers by the same factor.
  EXPECT_EQ(a.rate / a.scale, 8000u);
  // 8000 samples a second for 800 ms is 6400, counted in samples of one byte.
  EXPECT_EQ(a.length, 6400u);
  EXPECT_EQ(a.sampleSize, 1u);
  plat::CloseMovie(m);
}

TEST_F(MovieTest, AnEmptyFrameRectangleReadsAsThePicturesSize) {
  AviSpec spec = VideoAndSound();
  spec.streams[0].video.frame = Rect16{0, 0, 0, 0};
  plat::Movie* m = plat::OpenMovie(Put("a.avi", spec));
  ASSERT_TRUE(m);
  plat::MovieStreamInfo v;
  ASSERT_TRUE(plat::GetMovieStreamInfo(m, 0, &v));
  EXPECT_EQ(v.frameRight - v.frameLeft, 64);
  EXPECT_EQ(v.frameBottom - v.frameTop, 48);
  plat::CloseMovie(m);
}

// At 15 a second, 66 ms gives 990 / 1000 = 0 and 67 ms gives 1005 / 1000 = 1. Sample 1 starts at
// 1000 / 15 = 66 ms, so converting there and back can land one sample lower.
TEST_F(MovieTest, SamplesAndTimesFollowTheRateAndTruncate) {
  plat::MovieStreamInfo fifteen;
  fifteen.scale = 1;
  fifteen.rate = 15;
  struct Case {
    int64_t ms, sample;
  } toSample[] = {{0, 0}, {66, 0}, {67, 1}, {1000, 15}, {1999, 29}};
  for (const Case& c : toSample) EXPECT_EQ(plat::MovieTimeToSample(fifteen, c.ms), c.sample) << c.ms;
  EXPECT_EQ(plat::MovieSampleToTime(fifteen, 1), 66);
  EXPECT_EQ(plat::MovieSampleToTime(fifteen, 15), 1000);
  // NTSC-like rates and huge positions do not overflow.
  plat::MovieStreamInfo ntsc;
  ntsc.scale = 1001;
  ntsc.rate = 30000;
  EXPECT_EQ(plat::MovieSampleToTime(ntsc, 30), 1001);
  EXPECT_EQ(plat::MovieTimeToSample(ntsc, 1001), 30);
  // The factor 1000 / 30000 is reduced to 1 / 30 here, which keeps the expected value's own
  // product small.
  EXPECT_EQ(plat::MovieSampleToTime(ntsc, int64_t{1} << 40), (int64_t{1} << 40) * 1001 / 30);
}

TEST_F(MovieTest, MissingAndDamagedFilesDoNotOpen) {
  EXPECT_EQ(plat::OpenMovie("none.avi"), nullptr);
  EXPECT_EQ(plat::OpenMovie("../outside.avi"), nullptr);
  const WrittenFile good = WriteAvi(VideoAndSound());
  // Each entry spoils one thing in a sound file, by byte position or by the field names the writer
  // recorded.
  struct Damage {
    const char* what;
    void (*apply)(WrittenFile*);
  } damages[] = {
      {"not RIFF", [](WrittenFile* f) { f->bytes[0] = 'X'; }},
      {"not AVI", [](WrittenFile* f) { f->bytes[8] = 'W'; }},
      {"cut in the header list", [](WrittenFile* f) { f->Truncate(f->At("strh[1].type").offset); }},
      {"header list larger than the file", [](WrittenFile* f) { f->Set("hdrl_size", 0x7FFFFFF0u); }},
      {"stream list larger than its header list", [](WrittenFile* f) { f->Set("strl[0].size", 0x10000u); }},
      {"zero rate", [](WrittenFile* f) { f->Set("strh[0].rate", 0); }},
      {"zero scale", [](WrittenFile* f) { f->Set("strh[1].scale", 0); }},
      {"only twelve bytes", [](WrittenFile* f) { f->Truncate(12); }},
      {"empty", [](WrittenFile* f) { f->Truncate(0); }},
  };
  for (const Damage& d : damages) {
    // A fresh copy each time, so that damages do not add up and a failure points to one cause.
    WrittenFile f = good;
    d.apply(&f);
    EXPECT_EQ(plat::OpenMovie(Put("bad.avi", f)), nullptr) << d.what;
  }
}

// No streams is a valid movie with a count of 0, unlike a damaged file, which gives null.
TEST_F(MovieTest, AFileWithoutStreamsOpensWithNone) {
  plat::Movie* m = plat::OpenMovie(Put("empty.avi", AviSpec{}));
  ASSERT_TRUE(m);
  EXPECT_EQ(plat::MovieStreamCount(m), 0);
  plat::CloseMovie(m);
}

// Only the data is overwritten; the headers stay whole, so the movie opens. The decoder may be
// refused or may open and fail on each frame, and the sound may give 0 or -1.
TEST_F(MovieTest, DamagedDataOpensButDecodesNothingWithoutCrashing) {
  WrittenFile f = WriteAvi(VideoAndSound());
  f.Fill("movi", 0xFF);
  plat::Movie* m = plat::OpenMovie(Put("junk.avi", f));
  ASSERT_TRUE(m);
  plat::MovieFrameDecoder* d = plat::OpenFrameDecoder(m, 0);
  if (d) {
    for (int s = 0; s < 8; ++s) EXPECT_FALSE(plat::DecodeMovieFrame(d, s));
    plat::CloseFrameDecoder(d);
  }
  uint8_t buf[256];
  EXPECT_LE(plat::ReadMovieAudio(m, 1, 0, 256, buf, sizeof buf), 0);
  plat::CloseMovie(m);
}

TEST_F(MovieTest, CdRomDrivesAreTheGivenFoldersFromD) {
  EXPECT_FALSE(plat::IsCdRomDrive('D'));
  std::string disc = folder_ + "/disc";
  ASSERT_EQ(mkdir(disc.c_str(), 0755), 0);
  ASSERT_EQ(mkdir((disc + "/AVI").c_str(), 0755), 0);
  Put("disc/AVI/END.AVI", VideoAndSound());
  // Letters follow the list's order: D is a folder that was never made and E is the disc. D still
  // counts as a drive, but no file resolves on it.
  plat::SetCdRomRoots({folder_ + "/nothing", disc});
  EXPECT_FALSE(plat::IsCdRomDrive('C'));
  EXPECT_TRUE(plat::IsCdRomDrive('D'));
  EXPECT_TRUE(plat::IsCdRomDrive('e'));
  EXPECT_FALSE(plat::IsCdRomDrive('F'));
  std::string path;
  EXPECT_FALSE(plat::ResolveMovieFile("D:\\avi\\end.avi", &path));
  // The name's case differs from the disc's, and the path comes back in the spelling found on
  // disk.
  ASSERT_TRUE(plat::ResolveMovieFile("E:\\avi\\end.avi", &path));
  EXPECT_EQ(path, disc + "/AVI/END.AVI");
  EXPECT_FALSE(plat::ResolveMovieFile("F:\\avi\\end.avi", &path));
  // This would lead back to the very file that exists, so the refusal is due to the step above the
  // drive's root.
  EXPECT_FALSE(plat::ResolveMovieFile("E:\\..\\disc\\AVI\\END.AVI", &path));
  // The data folder is untouched by a look on a drive, and data names still resolve there.
  EXPECT_EQ(plat::DataFolder(), folder_);
  EXPECT_TRUE(plat::ResolveMovieFile("disc\\avi\\END.avi", &path));
  plat::Movie* m = plat::OpenMovie("e:\\AVI\\END.AVI");
  ASSERT_TRUE(m);
  EXPECT_EQ(plat::MovieStreamCount(m), 2);
  plat::CloseMovie(m);
  // The roots outlive the movie, so they are cleared to leave no drives for a later test in the
  // same process.
  plat::SetCdRomRoots({});
  EXPECT_FALSE(plat::IsCdRomDrive('E'));
}

}  // namespace
