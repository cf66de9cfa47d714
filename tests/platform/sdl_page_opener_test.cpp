// The page opener on the window back end, where it really starts xdg-open: a stand-in xdg-open
// first on PATH records what it was given and ends as each case tells it, so the test sees what
// the opener got (the address as one argument, no shell between) and what became of it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/backend.h"
#include "platform/dialog.h"

namespace {

namespace fs = std::filesystem;

class PageOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(plat::CurrentBackend(), plat::BackendKind::kSdl);
    char pattern[] = "/tmp/gorsin-opener-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    setenv("PATH", folder_.c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    fs::remove_all(folder_);
  }
  // xdg-open as a shell script of `body`, with $1 written to the file "given" first.
  void Opener(const std::string& body) {
    const std::string path = folder_ + "/xdg-open";
    std::ofstream(path) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << folder_ << "/given'\n" << body << "\n";
    ASSERT_EQ(chmod(path.c_str(), 0755), 0);
  }
  std::string Given() const {
    std::ifstream in(folder_ + "/given");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::string folder_;
  std::string oldPath_;
};

TEST_F(PageOpenerTest, TheOpenerGetsTheAddressAndItsEndIsTold) {
  // Characters a shell would act on reach the opener as they stand.
  const char* address = "https://example.com/a;b$(id)&c=\"d\"";
  struct Case {
    const char* what;
    const char* body;  // empty: no xdg-open at all
    plat::PageOpening result;
    bool given;
  } cases[] = {
      {"an opener that succeeds", "exit 0", plat::PageOpening::kOpened, true},
      {"an opener that fails", "exit 4", plat::PageOpening::kOpenerFailed, true},
      {"no opener on PATH", "", plat::PageOpening::kNoOpener, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(folder_ + "/xdg-open");
    fs::remove(folder_ + "/given");
    if (*c.body) Opener(c.body);
    EXPECT_EQ(plat::TryOpenPage(address), c.result);
    EXPECT_EQ(plat::OpenPage(address), c.result == plat::PageOpening::kOpened);
    EXPECT_EQ(Given(), c.given ? address : "");
  }
  // A refused name never reaches the opener.
  Opener("exit 0");
  fs::remove(folder_ + "/given");
  EXPECT_EQ(plat::TryOpenPage("javascript:alert(1)"), plat::PageOpening::kRefused);
  EXPECT_FALSE(fs::exists(folder_ + "/given"));
}

// An opener that stays (a browser it waits for) is taken to have opened the page once the wait is
// over: the game is not held longer than that.
TEST_F(PageOpenerTest, AnOpenerThatStaysIsNotWaitedForLong) {
  Opener("exec /bin/sleep 6 </dev/null >/dev/null 2>&1");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(plat::TryOpenPage("https://example.com/"), plat::PageOpening::kOpened);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(ms, plat::kOpenerWaitMs);
  EXPECT_LT(ms, plat::kOpenerWaitMs + 3000);
  EXPECT_EQ(Given(), "https://example.com/");
}

}  // namespace
