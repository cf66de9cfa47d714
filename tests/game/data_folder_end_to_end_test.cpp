// The program's data folder as a player meets it: started without GORSIN_DATA (as its desktop
// entry starts it), it plays the current folder when that holds the game's files, else
// $XDG_DATA_HOME/gorsin; where none does, one box names the folders it looked at and how to name
// one, and the program ends with 1 before anything else.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "program_run.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

constexpr int kEndedAtTitle = 18;

class ScratchFolder {
 public:
  ScratchFolder() {
    char pattern[] = "/tmp/gorsin-place-XXXXXX";
    path_ = fs::canonical(mkdtemp(pattern)).string();
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

struct Start {
  std::string current;      // the folder it starts in
  std::string gorsinData;   // empty: unset
  std::string xdgDataHome;  // the user's data folder is <this>/gorsin
};

// Starts gorsin headless as the desktop entry does (no GORSIN_DATA unless given), clicking the
// title's exit when it gets there.
ProgramRun StartIn(const Start& start, const ScratchFolder& scratch) {
  DemoCopy script;  // holds the input script only; never the data folder of these runs
  script.Write("input.txt", "gorsin-input 1\n" + ClickAt(kTitleMs, kExitButton));
  const std::map<std::string, std::string> env = {{"GORSIN_BACKEND", "headless"},
                                                  {"GORSIN_VERBOSE", "1"},
                                                  {"GORSIN_DATA", start.gorsinData},
                                                  {"XDG_DATA_HOME", start.xdgDataHome},
                                                  {"HOME", scratch.Path()},
                                                  {"GORSIN_INSTANCE_DIR", scratch.Path()},
                                                  {"GORSIN_INPUT", script.Path("input.txt")},
                                                  {"GORSIN_TIME_LIMIT", "60000"}};
  return RunProgram(GORSIN_PROGRAM, env, kHungAfterSeconds, 0, {}, start.current);
}

std::string ErrorBoxLine(const std::string& text) { return "[box] ERROR: " + text + "\n"; }

TEST(DataFolderEndToEnd, WithoutGorsinDataTheCurrentFolderThenTheUsersDataFolderIsPlayed) {
  ScratchFolder scratch, xdg;
  DemoCopy current, user;
  fs::create_symlink(user.Folder(), xdg.Path() + "/gorsin");
  // Both hold the game: the current folder is played (the battle library's log is written there).
  ProgramRun run = StartIn({current.Folder(), "", xdg.Path()}, scratch);
  EXPECT_EQ(run.exitCode, kEndedAtTitle) << run.stderrText;
  EXPECT_EQ(run.stderrText.find("[box]"), std::string::npos) << run.stderrText;
  EXPECT_TRUE(fs::exists(current.Path("gamelog.txt")));
  EXPECT_FALSE(fs::exists(user.Path("gamelog.txt")));
  // Started in a folder without the game (the home folder): the user's data folder is played.
  run = StartIn({scratch.Path(), "", xdg.Path()}, scratch);
  EXPECT_EQ(run.exitCode, kEndedAtTitle) << run.stderrText;
  EXPECT_EQ(run.stderrText.find("[box]"), std::string::npos) << run.stderrText;
  EXPECT_TRUE(fs::exists(user.Path("gamelog.txt")));
}

TEST(DataFolderEndToEnd, WhereNoFolderHoldsTheGameOneBoxNamesTheFoldersLookedAt) {
  ScratchFolder scratch, xdg;
  DemoCopy lacking;  // a data folder but for one font: not the game's folder
  fs::remove(lacking.Path("font/gb/CHINE16.FON"));
  const std::string user = xdg.Path() + "/gorsin";
  struct Case {
    const char* what;
    Start start;
    std::string box;
  };
  const Case cases[] = {
      {"nothing named",
       {scratch.Path(), "", xdg.Path()},
       ErrorBoxLine("The game's data was not found. Folders looked at:\n" + scratch.Path() + " (the current folder)\n" +
                    user + " (the user's data folder)\nPut the game's data in " + user +
                    ", start gorsin in the folder that holds it, or name that folder in GORSIN_DATA.")},
      {"a folder lacking a font",
       {lacking.Folder(), "", xdg.Path()},
       ErrorBoxLine("The game's data was not found. Folders looked at:\n" + lacking.Folder() +
                    " (the current folder)\n" + user + " (the user's data folder)\nPut the game's data in " + user +
                    ", start gorsin in the folder that holds it, or name that folder in GORSIN_DATA.")},
      {"GORSIN_DATA naming a folder without the game",
       {lacking.Folder(), scratch.Path(), xdg.Path()},
       ErrorBoxLine(
           "The game's data was not found. Folders looked at:\n" + scratch.Path() +
           " (GORSIN_DATA)\nSet GORSIN_DATA to the folder that holds the game's data, or unset it to play from "
           "the current folder or the user's data folder.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramRun run = StartIn(c.start, scratch);
    EXPECT_EQ(run.exitCode, 1);
    // The one line on stderr is the box; no font is named and nothing else was started.
    EXPECT_EQ(run.stderrText, c.box);
    EXPECT_FALSE(fs::exists(lacking.Path("gamelog.txt")));
  }
}

}  // namespace
}  // namespace game_test
