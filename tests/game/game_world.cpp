/*
 * Runs the whole program in a forked child on the headless back end and turns what it did into
 * lines of text for a test to read. The parent first prepares data files, expected movie hashes
 * and settings, and the fork gives the child its own copy of gChild. In the child, hooks append
 * lines as displays, new games and menu events happen, and the end of the program writes them to a
 * file and exits. The parent waits, then loads that file into log. Movies and settings therefore
 * have to be in place before Run.
 */
#include "game_world.h"

#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/common/sound_channel_set.h"
#include "engine/shell/app_shell.h"
#include "engine/sound/sound_settings.h"
#include "engine/startup/debug_output.h"
#include "game/game_flow.h"
#include "game/game_state.h"
#include "game/macro/macro_host.h"
#include "game/macro/macro_vm.h"
#include "gorsin/program_hooks.h"
#include "macro_asm.h"
#include "menu/menu_codes.h"
#include "menu/menu_events.h"
#include "menu/menu_system.h"
#include "partymenu/menu_commands.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/random.h"
#include "tools/avi/avi_writer.h"
#include "tools/tagged_text_writer/tagged_text_writer.h"
#include "tools/tagged_text_writer/tree_source.h"

namespace game_test {
namespace {

// The child's side of a run.
struct ChildRecord {
  std::string file;
  std::vector<std::string> lines;
  std::map<uint64_t, std::string> movieFrames;  // frame hash -> "R,G,B"
  bool refuseDisplay = false;
  bool refuseNewGame = false;
  // Negative means no load is requested; slot 0 is a real slot.
  int32_t loadSlot = -1;
  int newGames = 0;
  // Zero turns off the search for a message box in the presented frames.
  size_t boxBytes = 0;
  bool boxSeen = false;
  // Called in the child, after the other lines are gathered. It can add to the record, but
  // ordinary variables it changes are not changed in the parent.
  std::function<void(std::vector<std::string>&)> atEnd;
};
ChildRecord gChild;

// The frames the child presented so far, in memory that the parent shares (the run's progress).
volatile uint64_t* SharedFrameCount() {
  // The page has to be mapped before the fork, or each process would get its own. Run sees to that
  // by zeroing the count first.
  static volatile uint64_t* count = [] {
    void* page = mmap(nullptr, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) std::abort();
    return static_cast<volatile uint64_t*>(page);
  }();
  return count;
}

// The low bits are dropped: 255, 128, 0 gives 31 << 11 | 32 << 5 | 0 = 0xFC00.
uint16_t Rgb565(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Taking the display, the battle library reseeds the generator it shares with the program from
// the media clock; the stand-in does the same, so the run's draws are the program's.
bool RecordDisplay() {
  gChild.lines.push_back("display");
  if (gChild.refuseDisplay) return false;
  plat::SeedRandom(plat::MediaTime());
  return true;
}

bool RecordNewGame() {
  gChild.lines.push_back("new game");
  // A refused new game is counted too, so the snapshot shows attempts.
  ++gChild.newGames;
  return !gChild.refuseNewGame;
}

std::string KnobX(const char* knob) {
  char x[kMenuNumberTextSize] = {};
  gMenuSystem.Command(knob, menu_cmd::kGetX, x);
  return x;
}

void Snapshot() {
  int nonZero = 0;
  for (int16_t v : gMacroVars.anVars) nonZero += v != 0;
  std::string roster;
  for (int32_t slot = 1; slot <= 7; ++slot) {
    const int32_t id = fnMacroHost().RosterMember(slot);
    // The first empty slot ends the list: members 4 and 9 followed by -1 give "4,9".
    if (id < 0) break;
    roster += (roster.empty() ? "" : ",") + std::to_string(id);
  }
  std::ostringstream s;
  s << "snapshot macro=" << gMacroVars.szCurrentFile << "/" << gMacroVars.szPreviousFile << " vars=" << nonZero
    << " music=" << gMusicVolume << " voice=" << gVoiceVolume
    << " knobs=" << KnobX("RPG_MENU:=:MM8_TABLE:=:MUSIC:=:DRAG_OCX") << "/"
    << KnobX("RPG_MENU:=:MM8_TABLE:=:SOUND:=:DRAG_OCX") << " roster=[" << roster << "] new games=" << gChild.newGames
    << " v5=" << gMacroVars.anVars[5];
  gChild.lines.push_back(s.str());
  gChild.lines.push_back(std::string("music now ") + sGameFlow.szMusicName + " " +
                         (lpSoundChannels.aBuffers[kMusicChannel] ? "playing" : "empty"));
}

// The event is recorded before the program handles it, so lines that the handling causes follow
// it. The snapshot comes after the handling and shows its result.
bool RecordCommand(const char* path, int32_t event, const char* param) {
  const std::string p = path ? path : "";
  if (event == menu_event::kShown || event == menu_event::kHidden || event == menu_event::kClick) {
    gChild.lines.push_back("event " + p + " " + std::to_string(event));
  }
  fnOnMenuCommand(path, event, param);
  // The load request is set after the program's own click handling, so that handling cannot
  // overwrite it.
  if (p == "MAIN_MENU:=:NEW_GAME" && event == menu_event::kClick && gChild.loadSlot >= 0) {
    sGameFlow.bLoadRequested = 1;
    sGameFlow.nLoadSlot = gChild.loadSlot;
  }
  if (p == "RPG_MENU" && event == menu_event::kShown) Snapshot();
  if (p == "MAIN_MENU" && (event == menu_event::kShown || event == menu_event::kHidden)) {
    gChild.lines.push_back(std::string("music channel ") +
                           (lpSoundChannels.aBuffers[kMusicChannel] ? "playing" : "empty"));
  }
  return true;
}

std::string LogState(const CDebugOutput& log) {
  std::string s =
      std::to_string(log.bEnabled) + "/" + std::to_string(log.bScreenOutput) + "/" + std::to_string(log.bFileOutput);
  return log.bFileNamed ? s + " " + log.szFileName : s;
}

void WriteRecord() {
  gChild.lines.push_back("debug main=" + LogState(gDebugOutput) + " script=" + LogState(gScriptDebugOutput));
  std::string lastMovie;
  for (uint64_t hash : plat::headless::FrameHashes()) {
    auto it = gChild.movieFrames.find(hash);
    const std::string movie = it == gChild.movieFrames.end() ? "" : it->second;
    // A run of equal movie frames gives one line. Any other frame resets lastMovie, so red, red,
    // menu, red gives two.
    if (!movie.empty() && movie != lastMovie) gChild.lines.push_back("movie " + movie);
    lastMovie = movie;
  }
  for (const auto& box : plat::headless::MessageBoxes()) gChild.lines.push_back("box " + box.caption + ": " + box.text);
  if (gChild.atEnd) gChild.atEnd(gChild.lines);
  std::ofstream out(gChild.file);
  for (const std::string& line : gChild.lines) out << line << "\n";
}

// _exit skips the exit handlers and static destructors inherited from the test process. The record
// is already on disk, since its stream closes when WriteRecord returns.
[[noreturn]] void EndChild(int code) {
  WriteRecord();
  _exit(code);
}

}  // namespace

void GameWorld::SetUp() { ASSERT_EQ(plat::CurrentBackend(), plat::BackendKind::kHeadless); }

void GameWorld::SystemIni(const std::string& source) {
  CPropertyNode root(PropertyNodeType::CONTAINER, "ROOT", 0);
  std::string error, bytes;
  ASSERT_TRUE(tagged_text_writer::ParseTreeSource(source, &root, &error)) << error;
  ASSERT_TRUE(tagged_text_writer::Write(root, {}, &bytes, &error)) << error;
  data.Write("system.ini", bytes);
}

void GameWorld::Movie(const std::string& name, uint8_t r, uint8_t g, uint8_t b) {
  avi_writer::AviSpec spec;
  spec.streams = {avi_writer::Video(avi_writer::FlatVideo(8, 8, 24, 10, {{r, g, b}, {r, g, b}}))};
  ASSERT_TRUE(avi_writer::SaveFile(data.Path(name), avi_writer::WriteAvi(spec).bytes));
  // The 8 x 8 movie is recognised only when its colour fills the whole 800 x 600 frame. Colours
  // that are equal in RGB565, such as red 8 and red 15, share a hash, and the later movie takes
  // the entry.
  const std::vector<uint16_t> frame(800 * 600, Rgb565(r, g, b));
  gChild.movieFrames[plat::headless::HashFrame(frame.data(), frame.size())] =
      std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
}

void GameWorld::Macro(const std::string& name, const std::string& source) {
  macro_asm::Assembly assembly;
  std::string error;
  ASSERT_TRUE(macro_asm::Assemble(source, &assembly, &error)) << error;
  const std::vector<uint8_t>& bytes = assembly.file.bytes;
  data.Write("mac/gb/" + name, std::string(bytes.begin(), bytes.end()));
}

int GameWorld::Run(const std::string& script) {
  gChild.file = data.Path("record.txt");
  gChild.refuseDisplay = refuseDisplay_;
  gChild.refuseNewGame = refuseNewGame_;
  gChild.loadSlot = loadSlot_;
  gChild.boxBytes = boxBytes_;
  gChild.boxSeen = false;
  gChild.atEnd = atEnd_;
  *SharedFrameCount() = 0;
  // Output still buffered here would be copied into the child and could appear twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    plat::SetDataFolder(data.Folder());
    setenv("GORSIN_INSTANCE_DIR", data.Folder().c_str(), 1);
    plat::headless::Reset();
    std::string error;
    if (!plat::headless::LoadInputScript("gorsin-input 1\n" + script, &error)) {
      std::fprintf(stderr, "input script: %s\n", error.c_str());
      // A bad script ends the child before the program starts, so no record is written for it.
      _exit(99);
    }
    plat::headless::RecordFrameHashes(true);
    plat::headless::SetEndHook(EndChild);
    plat::headless::SetFrameHook([](uint64_t frame, uint64_t) {
      *SharedFrameCount() = frame;
      // The first sighting ends the search, so a box that stays up for many frames gives one line.
      // The count above still advances.
      if (gChild.boxBytes == 0 || gChild.boxSeen) return;
      const std::vector<uint16_t>& f = plat::headless::LastPresentedFrame();
      if (f.size() != size_t(800) * 600) return;
      gChild.boxSeen = MessageBoxShown(
          [&f](int x, int y) {
            const uint16_t p = f[size_t(y) * 800 + size_t(x)];
            const uint32_t r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
            // The top bits are repeated in the low ones so that full intensity stays full: 31
            // becomes 248 | 7 = 255.
            return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
          },
          gChild.boxBytes);
      if (gChild.boxSeen) gChild.lines.push_back("box on screen");
    });
    fnInstallProgramHooks();
    // Set after fnInstallProgramHooks, so that it cannot replace the recording hooks.
    SetBattleLibraryHooks(RecordDisplay, RecordNewGame);
    SetMenuCommandHook(RecordCommand);
    // A plain return from WinMain takes the same way out as the end hook, so the record is written
    // in both cases.
    EndChild(WinMain(1, 0, "", 1));
  }
  const int code = WaitForChild(pid, kHungAfterSeconds, 0, [] { return static_cast<uint64_t>(*SharedFrameCount()); });
  log.clear();
  std::ifstream in(gChild.file);
  for (std::string line; std::getline(in, line);) log.push_back(line);
  return code;
}

std::vector<std::string> GameWorld::Entries(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const std::string& line : log) {
    // Only a match at position 0 counts: "music" finds both "music now" and "music channel" lines.
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  }
  return found;
}

}  // namespace game_test
