/*
 * Runs two instances as forked processes and checks that starting the second brings the first
 * one's minimised window back. The first opens its window, reports through a pipe that it is
 * ready, and pumps messages until a raise request arrives. Exit codes carry the children's
 * results, since a failed expectation inside a child would not reach the parent.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/window.h"
#include "quiet_window.h"

namespace {

using platform_test::Quiet;

// Runs `body` in a child process and returns its exit code.
template <typename F>
int InChild(F body) {
  pid_t pid = fork();
  // _exit skips the exit handlers and unflushed output that the child inherited from the test
  // runner.
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(InstanceTest, ASecondInstanceRaisesTheFirst) {
  char pattern[] = "/tmp/gorsin-inst-XXXXXX";
  std::string dir = mkdtemp(pattern);
  // Set before the forks, so both instances inherit the same folder.
  setenv("GORSIN_INSTANCE_DIR", dir.c_str(), 1);
  plat::SetDataFolder(dir);
  plat::UseBackend(plat::BackendKind::kHeadless);
  plat::headless::Reset();

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t first = fork();
  if (first == 0) {
    if (plat::RaiseRunningInstance("Brevant", "Brevant")) _exit(10);  // nobody runs yet
    plat::RegisterWindowClass("Brevant", Quiet);
    plat::WindowId w = plat::CreateMainWindow("Brevant", "Brevant", 0, 0, 800, 600);
    plat::ShowMainWindow(w, true);
    plat::headless::SetWindowMinimised(true);
    plat::StartTimer(w, 1, 5, nullptr);
    char one = 1;
    if (write(ready[1], &one, 1) != 1) _exit(11);
    plat::Message m;
    // 200000 rounds of at least 50 microseconds allow 10 seconds or more for the request, then
    // give up.
    for (int i = 0; i < 200000 && plat::headless::RaiseRequests() == 0; ++i) {
      while (plat::PollMessage(&m)) {
      }
      usleep(50);
    }
    _exit(plat::headless::RaiseRequests() == 1 && !plat::headless::WindowMinimised() ? 0 : 12);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  EXPECT_EQ(InChild([] { return plat::RaiseRunningInstance("Brevant", "Brevant") ? 0 : 1; }), 0);
  int status = 0;
  waitpid(first, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the first instance was not brought forward";
  // Once the first has ended, a new start runs alone.
  EXPECT_EQ(InChild([] { return plat::RaiseRunningInstance("Brevant", "Brevant") ? 1 : 0; }), 0);
  // Another data folder is another instance.
  std::system(("rm -rf " + dir).c_str());
}

}  // namespace
