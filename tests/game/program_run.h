// Runs the program `gorsin` as its own process on a fresh copy of the demo data, with an
// environment of the test's choosing, and reads back what the headless back end recorded.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace game_test {

// One line of the headless frame log: "<frame> <time> <hash>".
struct LoggedFrame {
  uint64_t frame = 0;
  uint64_t time = 0;
  uint64_t hash = 0;
};

struct ProgramRun {
  int exitCode = -1;  // the exit code, or 128 + the signal that ended it, or -1 when it timed out
  std::vector<LoggedFrame> frames;
  std::string stderrText;

  // The first frame presented at or after virtual time `ms`; null when none was.
  const LoggedFrame* FirstFrameFrom(uint64_t ms) const;
};

// A fresh folder holding a copy of the demo data set (removed with the object).
class DemoCopy {
 public:
  DemoCopy();
  ~DemoCopy();
  DemoCopy(const DemoCopy&) = delete;
  DemoCopy& operator=(const DemoCopy&) = delete;

  const std::string& Folder() const { return folder_; }
  // A path inside the copy.
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) const;
  // The first script of a new game, mac\gb\Init.MAC, assembled from the demo's source with `lines`
  // run before it goes on to the town (for a test that starts further on in the story, such as
  // "set 120, 1": the smith's companions have come, and the battle spot fights).
  void StartWith(const std::string& lines) const;

 private:
  std::string folder_;
};

// A run's progress as seen from outside: a count that grows while the run goes on (the frames
// it presented); empty when the run gives none.
using Progress = std::function<uint64_t()>;

// A run is taken for hung when its progress stands still this long in real time: a run of the
// game presents frames all the time (the longest gap, a battle's loading in the sanitizer build on
// a loaded small machine, takes a few seconds), however slow the machine makes the whole run.
inline constexpr double kStalledAfterSeconds = 60;
// The real time after which a run is ended all the same (below ctest's limit of 600 s a test).
inline constexpr double kHungAfterSeconds = 540;

// Waits for the child process `pid`: its exit code, or 128 + the signal that ended it; after
// `wallSeconds`, or when `progress` (if given) has not grown for kStalledAfterSeconds, it is
// killed and the result is -1 (said on stderr). With `termAfterSeconds` > 0 it gets SIGTERM then.
int WaitForChild(int pid, double wallSeconds, double termAfterSeconds = 0, const Progress& progress = {});

// Runs `program` with the environment of this process plus `env`, stdout discarded, stderr kept,
// ended by SIGKILL after `wallSeconds` or when `progress` stands still (as WaitForChild). With
// `termAfterSeconds` > 0 it gets SIGTERM then. With `folder` it starts in that folder.
ProgramRun RunProgram(const std::string& program, const std::map<std::string, std::string>& env, double wallSeconds,
                      double termAfterSeconds = 0, const Progress& progress = {}, const std::string& folder = {});

// The bytes of a file so far (0 when it does not exist): the progress of a run that appends to it.
uint64_t FileBytes(const std::string& path);

// The headless run of gorsin on `data` with the input script `script` (the lines after the
// format line), recording the frame log; the virtual clock is limited to `limitMs`. With `rgb555`
// the screen is RGB555; `env` is added to the program's environment. The run is killed when its
// frame log stops growing for kStalledAfterSeconds, or after `wallSeconds` of real time.
ProgramRun RunHeadless(const DemoCopy& data, const std::string& script, bool rgb555 = false, uint64_t limitMs = 120000,
                       const std::map<std::string, std::string>& env = {}, double wallSeconds = kHungAfterSeconds);

// The same run through the window back end with SDL's offscreen video and dummy sound drivers,
// on the real clock (the script's times are milliseconds after the back end started), ended by
// SIGKILL after `wallSeconds`; no frame log (the script's shots show what was presented).
ProgramRun RunOnSdl(const DemoCopy& data, const std::string& script, double wallSeconds = 60,
                    const std::map<std::string, std::string>& env = {});

// The demo menus' buttons: the main menu's (x 300..499) and the settings page's exit.
struct Button {
  int32_t x, y;
};
inline constexpr Button kNewGameButton{400, 274};
inline constexpr Button kExitButton{400, 484};
inline constexpr Button kSettingsExitButton{400, 394};
// Esc opens the RPG menu on its status page; this tab shows the settings page.
inline constexpr Button kSettingsTab{695, 30};
// The logo movie lasts two seconds and the title menu shows after it, so it is up by 4 s; a click on
// the talk box moves a talk on or closes it.
inline constexpr uint64_t kTitleMs = 4000;
inline constexpr Button kTalkBox{400, 540};
// Input-script lines: a click on a button (the mouse moved there first, the click 200 ms later),
// and a press of Esc.
std::string ClickAt(uint64_t ms, Button at);
std::string EscapeAt(uint64_t ms);
// A press held for 100 ms, so that a map frame sees it.
std::string PressAt(uint64_t ms, Button at);
// A file beside the test's build, and the line that writes the frame presented at `ms` there as a
// BMP (an older copy removed first).
std::string Shot(const std::string& name);
std::string ShotAt(uint64_t ms, const std::string& name);
// The hash of the first frame presented at or after `ms`; 0 when none was.
uint64_t HashFrom(const ProgramRun& run, uint64_t ms);
// A rectangle of the 800 x 600 screen, corners inclusive.
struct ShotRect {
  int x0, y0, x1, y1;
  bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};
// An 800 x 600 24-bit BMP as the back ends write their shots: the pixels top row first,
// 0xRRGGBB; empty when the file is not such a picture.
std::vector<uint32_t> ReadShotPixels(const std::string& path);
// How many pixels of `r` differ between two such pictures, and how many of `r` are not black.
int DifferingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const ShotRect& r);
int LitPixels(const std::vector<uint32_t>& a, const ShotRect& r);
// Whether such a picture shows the centred message box of a text of `textBytes` bytes: 8 x bytes
// + 32 pixels wide around x 320, from y 216, 48 high, with its inner bevel dark grey along the top
// and the left, white along the bottom and the right.
bool MessageBoxOnShot(const std::vector<uint32_t>& a, size_t textBytes);
// The same test on any picture of 800 x 600, given as its pixel at (x, y) in 0xRRGGBB.
bool MessageBoxShown(const std::function<uint32_t(int x, int y)>& rgbAt, size_t textBytes);
// The lines of a text file written with "\r\n" or "\n" ends (a text save).
std::vector<std::string> TextLines(const std::vector<uint8_t>& bytes);

}  // namespace game_test
