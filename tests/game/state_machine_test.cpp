// The start-up and the state machine in this process (each run in a child of the test), over the
// demo data with system.ini, movies and scripts of the test's own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/system_keys.h"
#include "game_world.h"

namespace game_test {
namespace {

using ::testing::ElementsAre;

constexpr int kQuitCode = 18;
constexpr int kFailed = 1;

// No movie, the debug outputs off.
constexpr const char* kPlainIni = R"(
调试 = "OFF"
LOGO1_MOVIE = "OFF"
LOGO2_MOVIE = "OFF"
LOGO3_MOVIE = "OFF"
GAME_LOGO = "OFF"
GAME_WIN = "OFF"
)";

std::string ExitAt(uint64_t ms) { return ClickAt(ms, kExitButton); }
std::string NewGameAt(uint64_t ms) { return ClickAt(ms, kNewGameButton); }
// A press of Enter, which ends a waiting box.
std::string KeyAt(uint64_t ms) { return "at " + std::to_string(ms) + " key press 0x1C\n"; }
// Esc opens the RPG menu, its settings page's exit goes back to the title, and the title's exit.
// Esc, the RPG menu's settings tab, its exit: back at the title.
std::string BackToTitleAt(uint64_t ms) {
  return EscapeAt(ms) + ClickAt(ms + 500, kSettingsTab) + ClickAt(ms + 1000, kSettingsExitButton);
}
std::string LeaveGameAt(uint64_t ms) { return BackToTitleAt(ms) + ExitAt(ms + 2000); }

class StateMachineTest : public GameWorld {
 protected:
  // The program's debug log of the run (system.ini names it main.log).
  std::string MainLog() {
    std::ifstream in(data.Path("main.log"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// What becomes of the demo's menu_gb.ini.
enum class MenuFile { kAsItIs, kEmpty, kFolder, kCutBeforeTheTitleMenu, kCrOnly, kTitleMenuAValue };

struct StartUpFailure {
  const char* name;
  const char* removed;  // a file taken away, or null
  bool refuseDisplay;
  MenuFile menu;
};

void PrintTo(const StartUpFailure& f, std::ostream* os) { *os << f.name; }

class StartUpFailureTest : public GameWorld, public ::testing::WithParamInterface<StartUpFailure> {
 protected:
  void DamageMenuFile(MenuFile how) {
    const std::string path = data.Path("menu_gb.ini");
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    in.close();
    switch (how) {
      case MenuFile::kAsItIs: return;
      case MenuFile::kEmpty: text.clear(); break;
      case MenuFile::kFolder:
        std::filesystem::remove(path);
        std::filesystem::create_directory(path);
        return;
      case MenuFile::kCutBeforeTheTitleMenu: {
        const size_t title = text.find("MAIN_MENU<CONTAINER>");
        ASSERT_NE(title, std::string::npos);
        text.resize(title);
        break;
      }
      case MenuFile::kTitleMenuAValue: {
        // The title menu's container, its line and its block, becomes a value of that name.
        const std::string line = "MAIN_MENU<CONTAINER>\n";
        const std::string header = "[MAIN_MENU]\n";
        const size_t title = text.find(line);
        ASSERT_NE(title, std::string::npos);
        ASSERT_EQ(text.compare(title + line.size(), header.size(), header), 0);
        const size_t end = text.find(header, title + line.size() + header.size());
        ASSERT_NE(end, std::string::npos);
        text.replace(title, end + header.size() - title, "MAIN_MENU<VALUE>1\n");
        break;
      }
      case MenuFile::kCrOnly: {
        std::string cr;
        for (char c : text) {
          if (c != '\r') cr += c == '\n' ? '\r' : c;
        }
        text = cr;
        break;
      }
    }
    data.Write("menu_gb.ini", text);
  }
};

TEST_P(StartUpFailureTest, EndsWithTheBoxAndCodeOne) {
  SystemIni(kPlainIni);
  if (GetParam().removed) std::filesystem::remove(data.Path(GetParam().removed));
  if (GetParam().refuseDisplay) RefuseDisplay();
  DamageMenuFile(GetParam().menu);
  // A start-up that went on past the failure is ended by closing the window, well after the exit
  // click would have found no menu.
  EXPECT_EQ(Run(ExitAt(1000) + "at 20000 close\n"), kFailed);
  EXPECT_THAT(Entries("box"), ElementsAre("box ERROR: System init error!"));
  EXPECT_TRUE(Entries("new game").empty());
  EXPECT_TRUE(Entries("event").empty()) << "no menu showed";
}

INSTANTIATE_TEST_SUITE_P(
    Each, StartUpFailureTest,
    ::testing::Values(StartUpFailure{"NoSystemIni", "system.ini", false, MenuFile::kAsItIs},
                      StartUpFailure{"NoObjectIni", "object.ini", false, MenuFile::kAsItIs},
                      StartUpFailure{"DisplayRefused", nullptr, true, MenuFile::kAsItIs},
                      StartUpFailure{"NoMenuFile", "menu_gb.ini", false, MenuFile::kAsItIs},
                      StartUpFailure{"EmptyMenuFile", nullptr, false, MenuFile::kEmpty},
                      StartUpFailure{"MenuFileIsAFolder", nullptr, false, MenuFile::kFolder},
                      StartUpFailure{"MenuFileCutBeforeTheTitleMenu", nullptr, false, MenuFile::kCutBeforeTheTitleMenu},
                      StartUpFailure{"MenuFileWithCrLineEndsOnly", nullptr, false, MenuFile::kCrOnly},
                      StartUpFailure{"TitleMenuIsAValue", nullptr, false, MenuFile::kTitleMenuAValue}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StateMachineTest, DebugOutputNeedsTheDebugSwitchWhateverTheOtherTwoSay) {
  SystemIni(R"(
调试 = "OFF"
调试输出到屏幕 = "ON"
调试输出到文件 = "ON"
调试输出文件名 = "main.log"
)");
  EXPECT_EQ(Run(ExitAt(1000)), kQuitCode);
  EXPECT_THAT(Entries("debug"), ElementsAre("debug main=0/0/0 script=0/0/0"));

  SystemIni(R"(
调试 = "ON"
调试输出到屏幕 = "OFF"
调试输出到文件 = "ON"
调试输出文件名 = "main.log"
脚本调试输出文件名 = "script.log"
)");
  EXPECT_EQ(Run(ExitAt(1000)), kQuitCode);
  EXPECT_THAT(Entries("debug"), ElementsAre("debug main=1/0/1 main.log script=1/0/1 script.log"));
}

TEST_F(StateMachineTest, LogoMoviesPlayInTheirOrderWhenSwitchedOnWithAFile) {
  SystemIni(R"(
LOGO1_MOVIE = "ON"
LOGO1_MOVIE_FILE = "one.avi"
LOGO2_MOVIE = "ON"
LOGO3_MOVIE = "OFF"
LOGO3_MOVIE_FILE = "three.avi"
GAME_LOGO = "ON"
GAME_LOGO_FILE = "game.avi"
)");
  Movie("one.avi", 200, 0, 0);
  Movie("three.avi", 0, 200, 0);
  Movie("game.avi", 0, 0, 200);
  EXPECT_EQ(Run(ExitAt(3000)), kQuitCode);
  EXPECT_THAT(Entries("movie"), ElementsAre("movie 200,0,0", "movie 0,0,200"));
  EXPECT_EQ(Entries("event MAIN_MENU 0").size(), 1u);
}

TEST_F(StateMachineTest, WithEveryLogoOffTheMainMenuIsTheFirstThingShown) {
  SystemIni(kPlainIni);
  Movie("one.avi", 200, 0, 0);
  EXPECT_EQ(Run(ExitAt(1000)), kQuitCode);
  EXPECT_TRUE(Entries("movie").empty());
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], "display");
  EXPECT_EQ(log[1], "event MAIN_MENU 0");
}

TEST_F(StateMachineTest, ANewGameStartsFromInitMacWithTheLeaderAloneAndFullVolumes) {
  SystemIni(kPlainIni);
  Macro("Init.MAC", "proc 0\n  ret\n");
  EXPECT_EQ(Run(NewGameAt(1000) + LeaveGameAt(4000)), kQuitCode);
  EXPECT_THAT(Entries("snapshot"), ElementsAre("snapshot macro=Init.MAC/Init.MAC vars=0 music=100 voice=100 "
                                               "knobs=110/110 roster=[0] new games=2 v5=0"));
  // The title menu shows at start and again after the settings page's exit, with its music; the
  // music stops when it hides for the new game.
  EXPECT_EQ(Entries("event MAIN_MENU 0").size(), 2u);
  EXPECT_THAT(Entries("music channel"),
              ElementsAre("music channel playing", "music channel empty", "music channel playing"));
}

TEST_F(StateMachineTest, TheScriptStartRunsEachFileItSwitchesTo) {
  SystemIni(kPlainIni);
  Macro("Init.MAC", "proc 0\n  set 5, 1\n  file \"Two.MAC\"\n");
  Macro("Two.MAC", "proc 0\n  add 5, 2\n  file_only \"Three.MAC\"\n");
  Macro("Three.MAC", "proc 0\n  add 5, 4\n  ret\n");
  EXPECT_EQ(Run(NewGameAt(1000) + LeaveGameAt(4000)), kQuitCode);
  // Variable 5 holds 1 + 2 + 4: the three files ran in turn; 0x33 left the previous name.
  EXPECT_THAT(Entries("snapshot"), ElementsAre("snapshot macro=Three.MAC/Init.MAC vars=1 music=100 voice=100 "
                                               "knobs=110/110 roster=[0] new games=2 v5=7"));
}

TEST_F(StateMachineTest, ASecondNewGameStartsFromClearedVariables) {
  SystemIni(kPlainIni);
  Macro("Init.MAC", "proc 0\n  add 5, 1\n  ret\n");
  EXPECT_EQ(Run(NewGameAt(1000) + BackToTitleAt(3000) + NewGameAt(6000) + LeaveGameAt(9000)), kQuitCode);
  // Variable 5 is 1 in both games: the second started from 0, not from the first game's 1. The
  // library's new games: the main menu's once at start, then one for each game.
  const std::string state = "macro=Init.MAC/Init.MAC vars=1 music=100 voice=100 knobs=110/110 roster=[0] ";
  EXPECT_THAT(Entries("snapshot"),
              ElementsAre("snapshot " + state + "new games=2 v5=1", "snapshot " + state + "new games=3 v5=1"));
}

TEST_F(StateMachineTest, ANewGameForgetsTheMusicOfTheGameBefore) {
  SystemIni(kPlainIni);
  Macro("Init.MAC", "proc 0\n  music \"town\", 1\n  ret\n");
  EXPECT_EQ(Run(NewGameAt(1000) + BackToTitleAt(3000) + NewGameAt(6000) + LeaveGameAt(9000)), kQuitCode);
  // The title menu stopped the town music; the second game's script finds no music playing by
  // name, so it starts the town music again.
  EXPECT_THAT(Entries("music now"),
              ElementsAre("music now music\\town.wav playing", "music now music\\town.wav playing"));
}

TEST_F(StateMachineTest, AFailedLoadChangesNothingAndTheMainMenuShowsAgain) {
  SystemIni(R"(
调试 = "ON"
调试输出到文件 = "ON"
调试输出文件名 = "main.log"
)");
  LoadWithNewGame(2);
  // The player is told in the waiting box of "Load Game Error!" (16 bytes), which a key ends.
  WatchForMessageBox(16);
  EXPECT_EQ(Run(NewGameAt(1000) + KeyAt(3000) + ShotAt(3500, "after_load.bmp") + ExitAt(4000)), kQuitCode);
  EXPECT_EQ(Entries("box on screen").size(), 1u);
  EXPECT_FALSE(MessageBoxOnShot(ReadShotPixels(Shot("after_load.bmp")), 16));
  // The load found no save: no game ran (no script start, so no snapshot and no macro read), and
  // the title menu showed at start and again after the failed load.
  EXPECT_TRUE(Entries("snapshot").empty());
  EXPECT_EQ(Entries("event MAIN_MENU 0").size(), 2u);
  const std::string text = MainLog();
  EXPECT_NE(text.find("Load Game --Open file false!"), std::string::npos) << text;
  EXPECT_EQ(text.find("Macro Read Err!"), std::string::npos) << text;
}

TEST_F(StateMachineTest, AFailedBattleNewGameRefusesTheGameAndTheMainMenuShowsAgain) {
  SystemIni(R"(
调试 = "ON"
调试输出到文件 = "ON"
调试输出文件名 = "main.log"
)");
  Macro("Init.MAC", "proc 0\n  ret\n");
  RefuseNewGame();
  // Were the game played, the second part would leave it through the RPG menu.
  WatchForMessageBox(19);
  EXPECT_EQ(Run(NewGameAt(1000) + KeyAt(3000) + ShotAt(3500, "after_new_game.bmp") + ExitAt(4000) + LeaveGameAt(6000)),
            kQuitCode);
  // The library could not build its party: the player was told in the waiting box of "slg new
  // game false!" (19 bytes) until a key; no game ran (no snapshot), the title menu showed at start
  // and again after the refusal, and the debug log says why.
  EXPECT_EQ(Entries("box on screen").size(), 1u);
  EXPECT_FALSE(MessageBoxOnShot(ReadShotPixels(Shot("after_new_game.bmp")), 19));
  EXPECT_TRUE(Entries("snapshot").empty());
  EXPECT_EQ(Entries("event MAIN_MENU 0").size(), 2u);
  EXPECT_EQ(Entries("new game").size(), 2u);  // the title's and the refused game's
  const std::string text = MainLog();
  EXPECT_NE(text.find("slg new game false!"), std::string::npos) << text;
}

TEST_F(StateMachineTest, TheEndingPlaysOncePerWonGame) {
  SystemIni(R"(
GAME_WIN = "ON"
GAME_WIN_FILE = "won.avi"
)");
  Movie("won.avi", 200, 200, 0);
  Macro("Init.MAC", "proc 0\n  won\n");
  EXPECT_EQ(Run(NewGameAt(1000) + NewGameAt(3000) + ExitAt(5000)), kQuitCode);
  EXPECT_THAT(Entries("movie"), ElementsAre("movie 200,200,0", "movie 200,200,0"));
  // At start, and after each ending.
  EXPECT_EQ(Entries("event MAIN_MENU 0").size(), 3u);
}

// The keys are GB2312 bytes: 调试 B5F7 CAD4, 输出 CAE4 B3F6, 到 B5BD, 屏幕 C6C1 C4BB, 文件 CEC4 BCFE,
// 名 C3FB, 脚本 BDC5 B1BE.
TEST(SystemKeys, AreGb2312Bytes) {
  EXPECT_EQ(std::string(kDebugSwitchKey), "\xB5\xF7\xCA\xD4");
  EXPECT_EQ(std::string(system_keys::kDebugToScreen), "\xB5\xF7\xCA\xD4\xCA\xE4\xB3\xF6\xB5\xBD\xC6\xC1\xC4\xBB");
  EXPECT_EQ(std::string(system_keys::kDebugToFile), "\xB5\xF7\xCA\xD4\xCA\xE4\xB3\xF6\xB5\xBD\xCE\xC4\xBC\xFE");
  EXPECT_EQ(std::string(system_keys::kDebugFileName), "\xB5\xF7\xCA\xD4\xCA\xE4\xB3\xF6\xCE\xC4\xBC\xFE\xC3\xFB");
  EXPECT_EQ(std::string(system_keys::kScriptLogFileName),
            "\xBD\xC5\xB1\xBE\xB5\xF7\xCA\xD4\xCA\xE4\xB3\xF6\xCE\xC4\xBC\xFE\xC3\xFB");
}

}  // namespace
}  // namespace game_test
