// Runs a piece of a test that might never return in a child process ended by an alarm, so that a
// loop that hangs fails its test instead of the whole run.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace game_tests {

// The exit code of `body` run in a child process (its result; the child leaves with _exit, so no
// test state of the child comes back), or 128 + the signal that ended it: 128 + SIGALRM when it
// was still running after `seconds` of wall time.
inline int RunWithAlarm(const std::function<int()>& body, unsigned seconds = 10) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGALRM, SIG_DFL);
    alarm(seconds);
    const int code = body();
    std::fflush(nullptr);
    _exit(code);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline constexpr int kAlarmRang = 128 + SIGALRM;

}  // namespace game_tests
