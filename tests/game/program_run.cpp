/*
 * Launches a program as a child process, supervises it by polling, and turns what it leaves behind
 * (stderr, frame log, screenshots) into values a test can compare. RunHeadless and RunOnSdl write
 * the input script into a DemoCopy and point the child at that folder through environment
 * variables; both go through RunProgram, which hands the pid to WaitForChild. The script helpers
 * return text to be joined into that input before the run. The pixel helpers share one layout, the
 * 800 x 600 array of ReadShotPixels indexed y * 800 + x.
 */
#include "program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "tools/macro_asm/macro_asm.h"

extern char** environ;

namespace game_test {
namespace fs = std::filesystem;

// Takes the first match in log order, so it relies on times that never go back. The pointer leads
// into frames and is valid only while that vector lives unchanged.
const LoggedFrame* ProgramRun::FirstFrameFrom(uint64_t ms) const {
  for (const LoggedFrame& f : frames) {
    if (f.time >= ms) return &f;
  }
  return nullptr;
}

DemoCopy::DemoCopy() {
  // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
  // literal.
  char pattern[] = "/tmp/gorsin-demo-XXXXXX";
  const char* made = mkdtemp(pattern);
  if (made == nullptr) std::abort();
  folder_ = made;
  fs::copy(GORSIN_DEMO_DATA, folder_, fs::copy_options::recursive);
}

DemoCopy::~DemoCopy() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

void DemoCopy::Write(const std::string& name, const std::string& bytes) const {
  fs::create_directories(fs::path(Path(name)).parent_path());
  // The stream is a temporary, closed at the end of this statement, so the bytes are out before a
  // child is started. An existing file is replaced.
  std::ofstream(Path(name), std::ios::binary) << bytes;
}

void DemoCopy::StartWith(const std::string& lines) const {
  std::ifstream in(GORSIN_DEMO_INIT_SOURCE, std::ios::binary);
  std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The match is exact, leading spaces included; if the demo's script no longer has this line, the
  // abort below stops the test run.
  const size_t at = source.find("  file \"town\"");
  if (at == std::string::npos) std::abort();
  source.insert(at, lines + "\n");
  macro_asm::Assembly assembly;
  std::string error;
  if (!macro_asm::Assemble(source, &assembly, &error)) {
    std::fprintf(stderr, "Init.mas: %s\n", error.c_str());
    std::abort();
  }
  // Each call assembles afresh from the demo's source, so a second call replaces the lines of the
  // first.
  Write("mac/gb/Init.MAC", std::string(assembly.file.bytes.begin(), assembly.file.bytes.end()));
}

std::string ClickAt(uint64_t ms, Button button) {
  const std::string at = std::to_string(button.x) + " " + std::to_string(button.y);
  return "at " + std::to_string(ms) + " mouse move " + at + "\nat " + std::to_string(ms + 200) + " mouse left click " +
         at + "\n";
}

std::string EscapeAt(uint64_t ms) { return "at " + std::to_string(ms) + " key press 0x01\n"; }

// PressAt(1000, b) moves at 1000, presses at 1020 and releases at 1120.
std::string PressAt(uint64_t ms, Button b) {
  const std::string at = std::to_string(b.x) + " " + std::to_string(b.y);
  return "at " + std::to_string(ms) + " mouse move " + at + "\nat " + std::to_string(ms + 20) + " mouse left down " +
         at + "\nat " + std::to_string(ms + 120) + " mouse left up " + at + "\n";
}

std::string Shot(const std::string& name) { return std::string(GAME_TEST_OUTPUT_DIR) + "/" + name; }

std::string ShotAt(uint64_t ms, const std::string& name) {
  // The removal happens while the script is being built, so a leftover picture cannot pass for
  // this run's. Calling this after the run would delete the new shot.
  std::filesystem::remove(Shot(name));
  return "at " + std::to_string(ms) + " shot " + Shot(name) + "\n";
}

uint64_t HashFrom(const ProgramRun& run, uint64_t ms) {
  const LoggedFrame* f = run.FirstFrameFrom(ms);
  return f ? f->hash : 0;
}

// There is one more line than there are '\n' bytes: "a\r\nb\n" gives "a", "b" and "", and empty
// input gives one empty line.
std::vector<std::string> TextLines(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines(1);
  for (uint8_t c : bytes) {
    if (c == '\n')
      lines.emplace_back();
    else if (c != '\r')
      lines.back() += static_cast<char>(c);
  }
  return lines;
}

uint64_t FileBytes(const std::string& path) {
  std::error_code error;
  const uintmax_t bytes = fs::file_size(path, error);
  // A missing file counts as 0, so polling can begin before the child has created its log.
  return error ? 0 : static_cast<uint64_t>(bytes);
}

int WaitForChild(int pid, double wallSeconds, double termAfterSeconds, const Progress& progress) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  // Counting from the start means that a child which never shows any progress is also ended.
  auto lastMove = start;
  uint64_t lastProgress = progress ? progress() : 0;
  bool termSent = false;
  for (;;) {
    int status = 0;
    // Checked before the limits, so a child that has already ended keeps its real result: exit(3)
    // gives 3, death by SIGTERM (15) gives 143.
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const auto now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - start).count();
    if (termAfterSeconds > 0 && !termSent && seconds >= termAfterSeconds) {
      kill(pid, SIGTERM);
      // The signal is sent once; the loop then goes on waiting, and the limits below still apply.
      termSent = true;
    }
    if (progress) {
      if (const uint64_t p = progress(); p != lastProgress) {
        lastProgress = p;
        lastMove = now;
      }
    }
    const bool stalled = progress && std::chrono::duration<double>(now - lastMove).count() >= kStalledAfterSeconds;
    if (stalled || seconds >= wallSeconds) {
      kill(pid, SIGKILL);
      // SIGKILL cannot be caught, so this blocking wait ends, and it reaps the child so that no
      // zombie stays.
      waitpid(pid, &status, 0);
      if (stalled) {
        std::fprintf(stderr, "the run made no progress for %.0f s of real time (after %.0f s): taken for hung\n",
                     kStalledAfterSeconds, seconds);
      } else {
        std::fprintf(stderr, "the run took more than %.0f s of real time: ended\n", wallSeconds);
      }
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

ProgramRun RunProgram(const std::string& program, const std::map<std::string, std::string>& env, double wallSeconds,
                      double termAfterSeconds, const Progress& progress, const std::string& folder) {
  ProgramRun run;
  std::vector<std::string> entries;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string key = entry.substr(0, entry.find('='));
    // Inherited variables that env also sets are dropped, since with two entries of one name the
    // child could see either.
    if (env.count(key) == 0) entries.push_back(entry);
  }
  for (const auto& [key, value] : env) entries.push_back(key + "=" + value);
  std::vector<char*> envp;
  // These pointers lead into the strings of entries, which must not change until the spawn is
  // done.
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  char errPattern[] = "/tmp/gorsin-stderr-XXXXXX";
  const int errFd = mkstemp(errPattern);
  if (errFd < 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // A file takes any amount of stderr, whereas a pipe that nobody reads during the wait could fill
  // up and block the child.
  posix_spawn_file_actions_adddup2(&actions, errFd, 2);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::string path = program;
  char* argv[] = {path.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // When the spawn fails, exitCode keeps its initial -1, the same value as for a timeout.
  if (spawned == 0) run.exitCode = WaitForChild(pid, wallSeconds, termAfterSeconds, progress);
  close(errFd);
  std::ifstream err(errPattern);
  std::stringstream text;
  text << err.rdbuf();
  run.stderrText = text.str();
  unlink(errPattern);
  return run;
}

ProgramRun RunHeadless(const DemoCopy& data, const std::string& script, bool rgb555, uint64_t limitMs,
                       const std::map<std::string, std::string>& env, double wallSeconds) {
  data.Write("input.txt", "gorsin-input 1\n" + script);
  const std::string log = data.Path("frames.log");
  std::map<std::string, std::string> all = {{"GORSIN_BACKEND", "headless"},
                                            {"GORSIN_VERBOSE", "1"},
                                            {"GORSIN_DATA", data.Folder()},
                                            {"GORSIN_INSTANCE_DIR", data.Folder()},
                                            {"GORSIN_INPUT", data.Path("input.txt")},
                                            {"GORSIN_FRAME_LOG", log},
                                            {"GORSIN_TIME_LIMIT", std::to_string(limitMs)},
                                            {"GORSIN_PIXELS", rgb555 ? "555" : "565"}};
  // insert keeps keys that are already present, so env adds variables but does not replace those
  // set above.
  all.insert(env.begin(), env.end());
  ProgramRun run = RunProgram(GORSIN_PROGRAM, all, wallSeconds, 0, [&log] { return FileBytes(log); });
  std::ifstream in(log);
  LoggedFrame f;
  std::string hash;
  // The hash is read as text because it is hexadecimal. A line without all three fields ends the
  // loop.
  while (in >> f.frame >> f.time >> hash) {
    f.hash = std::stoull(hash, nullptr, 16);
    run.frames.push_back(f);
  }
  return run;
}

ProgramRun RunOnSdl(const DemoCopy& data, const std::string& script, double wallSeconds,
                    const std::map<std::string, std::string>& env) {
  data.Write("input.txt", "gorsin-input 1\n" + script);
  std::map<std::string, std::string> all = {{"GORSIN_BACKEND", "sdl"},
                                            {"SDL_VIDEODRIVER", "offscreen"},
                                            {"SDL_AUDIODRIVER", "dummy"},
                                            {"GORSIN_WINDOWED", "1"},
                                            {"GORSIN_DATA", data.Folder()},
                                            {"GORSIN_INSTANCE_DIR", data.Folder()},
                                            {"GORSIN_INPUT", data.Path("input.txt")}};
  all.insert(env.begin(), env.end());
  return RunProgram(GORSIN_PROGRAM, all, wallSeconds);
}

std::vector<uint32_t> ReadShotPixels(const std::string& path) {
  constexpr size_t kW = 800, kH = 600, kRow = kW * 3;
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 54 bytes of headers, then rows of 2400 bytes, a multiple of 4 and so without padding: 1440054
  // bytes in all. The size is tested first, which keeps the indexing after it in range.
  if (b.size() != 54 + kRow * kH || b[0] != 'B' || b[1] != 'M' || b[28] != 24) return {};
  std::vector<uint32_t> pixels(kW * kH);
  for (size_t y = 0; y < kH; ++y) {
    // The file holds the bottom row first, so y = 0 reads its row 599; each pixel is stored blue,
    // green, red.
    const uint8_t* row = &b[54 + (kH - 1 - y) * kRow];
    for (size_t x = 0; x < kW; ++x) {
      pixels[y * kW + x] = uint32_t(row[x * 3 + 2]) << 16 | uint32_t(row[x * 3 + 1]) << 8 | row[x * 3];
    }
  }
  return pixels;
}

// Nothing is bounds-checked: both pictures must be full size, so rule out an empty ReadShotPixels
// result first, and r must lie on the screen.
int DifferingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const ShotRect& r) {
  int differ = 0;
  for (int y = r.y0; y <= r.y1; ++y) {
    for (int x = r.x0; x <= r.x1; ++x) differ += a[size_t(y) * 800 + x] != b[size_t(y) * 800 + x];
  }
  return differ;
}

int LitPixels(const std::vector<uint32_t>& a, const ShotRect& r) {
  int lit = 0;
  for (int y = r.y0; y <= r.y1; ++y) {
    for (int x = r.x0; x <= r.x1; ++x) lit += a[size_t(y) * 800 + x] != 0;
  }
  return lit;
}

bool MessageBoxShown(const std::function<uint32_t(int x, int y)>& rgbAt, size_t textBytes) {
  // For 10 bytes w is 112 and x is 264: the edges tested are rows 218 and 262 over columns 266 to
  // 373, and columns 266 and 374 over rows 218 to 261.
  const int w = 8 * static_cast<int>(textBytes) + 32;
  const int x = 320 - w / 2;
  // Thresholds leave room for 16-bit screens, where a full five-bit channel shifted up gives 0xF8
  // and not 0xFF.
  auto white = [](uint32_t p) { return ((p >> 16) & 0xFF) >= 0xF0 && ((p >> 8) & 0xFF) >= 0xF0 && (p & 0xFF) >= 0xF0; };
  // The dark of the bevel, fnMakePixel(8, 8, 8), is a grey near (33, 33, 33).
  auto dark = [](uint32_t p) { return ((p >> 16) & 0xFF) <= 0x40 && ((p >> 8) & 0xFF) <= 0x40 && (p & 0xFF) <= 0x40; };
  for (int i = 0; i < w - 4; ++i) {
    if (!dark(rgbAt(x + 2 + i, 218)) || !white(rgbAt(x + 2 + i, 262))) return false;
  }
  // Stops at row 261 because the pixel below, at the bottom left, belongs to the white edge.
  for (int i = 0; i < 44; ++i) {
    if (!dark(rgbAt(x + 2, 218 + i)) || !white(rgbAt(x + w - 2, 218 + i))) return false;
  }
  return true;
}

bool MessageBoxOnShot(const std::vector<uint32_t>& a, size_t textBytes) {
  // An unreadable shot arrives here empty and counts as no box, instead of being read out of
  // range.
  if (a.size() != size_t(800) * 600) return false;
  return MessageBoxShown([&a](int x, int y) { return a[size_t(y) * 800 + size_t(x)]; }, textBytes);
}

}  // namespace game_test
