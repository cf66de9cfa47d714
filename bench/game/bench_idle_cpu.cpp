// How much of a processor the program takes while nothing moves on its screen, in the window back
// end: gorsin as its own process under SDL's offscreen video driver (SDL_RENDER_DRIVER as the
// caller sets it, software when unset) and its dummy sound driver, on a copy of the demo data,
// driven by an input script on the real clock to
//   title   the main menu (nothing pressed),
//   town    the town map after a new game, the party standing,
//   battle  the tactical battle's player phase after its opening dialogue, the mouse still,
// and measured for 10 seconds of wall time each (utime + stime of the process in /proc, all its
// threads), as processor seconds per wall second. Beside them, the floor: this program re-run as
// a plain SDL_Delay(5) loop under the same drivers, presenting nothing (the game's timers tick
// every 5 ms, so it wakes at least that often).
//
//   bench_idle_cpu [seconds]      (10 when not given)
//
// A shot is asked for at the start and at the end of each measured span; the program says where
// they are, so that one can look at what was measured.
#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "program_run.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// utime + stime of process `pid` in seconds; negative when it cannot be read.
double ProcessCpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  // After the name: state (3) ... utime is field 14, stime 15.
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::strtoull(field.c_str(), nullptr, 10);
    if (i == 15) stime = std::strtoull(field.c_str(), nullptr, 10);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const std::map<std::string, std::string>& env) {
  std::vector<std::string> entries;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (env.count(entry.substr(0, entry.find('='))) == 0) entries.push_back(entry);
  }
  for (const auto& [key, value] : env) entries.push_back(key + "=" + value);
  std::vector<char*> envp;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> argStore = args;
  argStore.insert(argStore.begin(), program);
  std::vector<char*> argv;
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

std::map<std::string, std::string> WindowEnvironment() {
  const char* render = std::getenv("SDL_RENDER_DRIVER");
  return {{"SDL_VIDEODRIVER", "offscreen"},
          {"SDL_AUDIODRIVER", "dummy"},
          {"SDL_RENDER_DRIVER", render && *render ? render : "software"}};
}

struct Figure {
  double cpu = -1;     // processor seconds
  double wall = 0;     // wall seconds
  bool ended = false;  // the process ended before the span did
};

// Measures `pid` from `fromSeconds` after `started` for `seconds`, then ends it.
Figure Measure(pid_t pid, Clock::time_point started, double fromSeconds, double seconds) {
  Figure f;
  std::this_thread::sleep_until(started + std::chrono::duration<double>(fromSeconds));
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == pid) {
    f.ended = true;
    return f;
  }
  const double cpu0 = ProcessCpuSeconds(pid);
  const auto t0 = Clock::now();
  std::this_thread::sleep_until(t0 + std::chrono::duration<double>(seconds));
  const double cpu1 = ProcessCpuSeconds(pid);
  f.wall = std::chrono::duration<double>(Clock::now() - t0).count();
  f.ended = waitpid(pid, &status, WNOHANG) == pid;
  if (!f.ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  if (cpu0 >= 0 && cpu1 >= 0) f.cpu = cpu1 - cpu0;
  return f;
}

struct Scene {
  const char* name;
  double from;         // seconds after the start when nothing moves any more
  std::string script;  // the input-script lines that lead there
};

std::string At(double seconds, const std::string& event) {
  return "at " + std::to_string(static_cast<uint64_t>(seconds * 1000)) + " " + event + "\n";
}

std::string Click(double seconds, int x, int y) {
  const std::string xy = std::to_string(x) + " " + std::to_string(y);
  return At(seconds, "mouse move " + xy) + At(seconds + 0.2, "mouse left click " + xy);
}

std::string Press(double seconds, int x, int y) {
  const std::string xy = std::to_string(x) + " " + std::to_string(y);
  return At(seconds, "mouse move " + xy) + At(seconds + 0.02, "mouse left down " + xy) +
         At(seconds + 0.12, "mouse left up " + xy);
}

std::vector<Scene> Scenes() {
  // The demo's new game: the button, the opening talk box, the town; the town's battle spot
  // (event cell 80, 50) starts the battle, whose opening dialogue a press closes.
  // The times leave room for a loaded machine (the title comes about 5 s after the start there).
  const std::string newGame = Click(7, 400, 274) + Click(10, 400, 540);
  const std::string battle = newGame + Press(12.5, 644, 202) + Press(22, 400, 500) + At(23, "mouse move 300 300");
  return {{"title", 7, ""}, {"town", 15, newGame + At(13, "mouse move 300 120")}, {"battle", 26, battle}};
}

int Floor(double seconds) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
  const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
  while (SDL_GetTicks64() < end) {
    SDL_PumpEvents();
    SDL_Delay(5);
  }
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--floor") == 0) return Floor(std::atof(argv[2]));
  const double seconds = argc >= 2 ? std::atof(argv[1]) : 10;
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: bench_idle_cpu [seconds]\n");
    return 2;
  }
  const std::map<std::string, std::string> windowEnv = WindowEnvironment();
  std::printf("processor seconds per wall second over %.0f s, SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=%s\n",
              seconds, windowEnv.at("SDL_RENDER_DRIVER").c_str());
  std::printf("%-8s %8s %8s\n", "scene", "cpu/wall", "wall s");

  {
    const auto started = Clock::now();
    const pid_t pid = Spawn("/proc/self/exe", {"--floor", std::to_string(seconds + 5)}, windowEnv);
    if (pid < 0) return 1;
    const Figure f = Measure(pid, started, 1, seconds);
    std::printf("%-8s %8.4f %8.2f\n", "floor", f.cpu / f.wall, f.wall);
  }
  int failures = 0;
  for (const Scene& scene : Scenes()) {
    game_test::DemoCopy data;
    const std::string first = data.Path(std::string(scene.name) + "_start.bmp");
    const std::string last = data.Path(std::string(scene.name) + "_end.bmp");
    const std::string shots = At(scene.from, "shot " + first) + At(scene.from + seconds - 1, "shot " + last);
    data.Write("input.txt", "gorsin-input 1\n" + scene.script + shots);
    std::map<std::string, std::string> env = windowEnv;
    env.insert({{"GORSIN_BACKEND", "sdl"},
                {"GORSIN_WINDOWED", "1"},
                {"GORSIN_DATA", data.Folder()},
                {"GORSIN_INSTANCE_DIR", data.Folder()},
                {"GORSIN_INPUT", data.Path("input.txt")}});
    const auto started = Clock::now();
    const pid_t pid = Spawn(GORSIN_PROGRAM, {}, env);
    if (pid < 0) return 1;
    const Figure f = Measure(pid, started, scene.from, seconds);
    if (f.ended || f.cpu < 0) {
      std::printf("%-8s the program ended before or during the span\n", scene.name);
      ++failures;
      continue;
    }
    std::printf("%-8s %8.4f %8.2f\n", scene.name, f.cpu / f.wall, f.wall);
    // The shots are kept beside this program's working folder for a look.
    for (const std::string& shot : {first, last}) {
      std::ifstream in(shot, std::ios::binary);
      const std::string kept = std::string(scene.name) + (shot == first ? "_start.bmp" : "_end.bmp");
      if (!in) {
        std::printf("         no shot %s\n", kept.c_str());
        continue;
      }
      std::ofstream(kept, std::ios::binary) << in.rdbuf();
    }
  }
  return failures == 0 ? 0 : 1;
}
