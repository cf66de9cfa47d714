/*
 * Checks the loading of FFmpeg's functions at run time into a table of pointers: the compiled
 * library names must fill every entry, and a library that is absent or lacks a function must be
 * named in the failure.
 */
#include "ffmpeg/library.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using plat::ffmpeg::Functions;
using plat::ffmpeg::LibraryNames;

TEST(FfmpegLibrary, TheCompiledVersionsLoadWithEveryFunction) {
  Functions f;
  std::string failure;
  ASSERT_TRUE(plat::ffmpeg::LoadFunctions(plat::ffmpeg::CompiledLibraryNames(), &f, &failure)) << failure;
#define EXPECT_RESOLVED(lib, fn) EXPECT_NE(f.fn, nullptr) << #fn;
  PLAT_FFMPEG_FUNCTIONS(EXPECT_RESOLVED)
#undef EXPECT_RESOLVED
  // The table's functions are FFmpeg's own.
  const AVRational from = {1, 1000}, to = {1, 44100};
  // 2000 ticks of 1/1000 s are 2 s, or 2 * 44100 = 88200 ticks of the second base; a wrong
  // function behind the pointer would hardly give this.
  EXPECT_EQ(f.av_rescale_q(2000, from, to), 88200);
}

TEST(FfmpegLibrary, ALibraryThatCannotBeUsedIsNamed) {
  struct Case {
    const char* what;
    void (*spoil)(LibraryNames*);
    std::string named;    // what the failure begins with
    std::string library;  // the library named alone
  };
  const Case cases[] = {
      {"absent", [](LibraryNames* n) { n->avcodec = "libgorsin-absent-codec.so.1"; },
       "libgorsin-absent-codec.so.1 cannot be loaded", "libgorsin-absent-codec.so.1"},
      // The utilities' library has none of the codec library's functions.
      {"without the functions", [](LibraryNames* n) { n->avformat = n->avutil; },
       plat::ffmpeg::CompiledLibraryNames().avutil + " cannot be used: it has no function av_find_input_format",
       plat::ffmpeg::CompiledLibraryNames().avutil},
  };
  for (const Case& c : cases) {
    // Each case spoils a fresh copy, so one case's wrong name does not carry into the next.
    LibraryNames names = plat::ffmpeg::CompiledLibraryNames();
    c.spoil(&names);
    Functions f;
    std::string failure, library;
    EXPECT_FALSE(plat::ffmpeg::LoadFunctions(names, &f, &failure, &library)) << c.what;
    // Searching back from position 0 can match only at the start, so whatever follows the expected
    // beginning may vary.
    EXPECT_EQ(failure.rfind(c.named, 0), 0u) << c.what << ": " << failure;
    EXPECT_EQ(library, c.library) << c.what;
    EXPECT_EQ(f.avcodec_open2, nullptr) << c.what << ": a table half filled is not given";
  }
}

}  // namespace
