// The program gorsin end to end on a fresh copy of the demo data, headless, driven by an input
// script: the exit codes, the frames it presented (hashes pinned at chosen frames, after the BMP
// shots written beside the build were looked at) and the message boxes it showed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "program_run.h"
#include "tools/macro_asm/macro_asm.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

constexpr int kQuitCode = 18;

// Hashes of frames whose BMP shots were looked at: the title menu under the mouse (a village under
// the moon, four framed wooden buttons, the last one lit under the golden arrow); the talk box of
// the first script under the mouse (dark blue cloth in a brass frame, blended once over the map
// frame, which is black with no map loaded), and the settings page of the RPG menu (its tab row
// above on the dark boards; the panel of dark flagstones with its sliders and the wooden button).
constexpr uint64_t kTitleMenuHash = 0x8bb6e7a933c12f71;
constexpr uint64_t kFirstScriptHash = 0x6d505a0d71604b73;
constexpr uint64_t kSettingsPageHash = 0x95790bf1a9f6927d;
// The town the first script leads to, after its talk box was clicked: the leader (red shirt) on
// the road, the villagers, the houses, the trees, the pond, the fountain over the well.
constexpr uint64_t kTownHash = 0x82af169d36bbfc30;
// The loading picture of the new game (the fifth of five, a grey dusk over two lines of hills
// with its golden bar full, drawn at random from the generator,
// which the battle library seeds from the media clock as it takes the display; the headless
// clock makes the seed the same in every run).
constexpr uint64_t kLoadingPictureHash = 0x8950a7fd9b5cf86d;
// The title menu on an RGB555 screen (the same picture, looked at too).
constexpr uint64_t kTitleMenu555Hash = 0x9be888789b68af52;

TEST(EndToEnd, TheLogoThenTheMainMenuAndItsExit) {
  DemoCopy data;
  const ProgramRun run = RunHeadless(data, ShotAt(kTitleMs, "title_menu.bmp") + ClickAt(kTitleMs, kExitButton));
  EXPECT_EQ(run.exitCode, kQuitCode) << run.stderrText;
  // The disc is found (no "NO CD_ROM!" box) and nothing is reported.
  EXPECT_EQ(run.stderrText.find("[box]"), std::string::npos) << run.stderrText;
  EXPECT_TRUE(fs::exists(Shot("title_menu.bmp")));
  EXPECT_EQ(HashFrom(run, kTitleMs), kTitleMenuHash);
  // The logo came first: the two black frames of the start-up, then a new picture of its moving
  // bar at each of its frames (20 in two seconds, a few skipped by the clock), before 2.5 s.
  std::set<uint64_t> logo;
  for (const LoggedFrame& f : run.frames) {
    if (f.time < 2500) logo.insert(f.hash);
  }
  EXPECT_GE(logo.size(), 15u);
  EXPECT_EQ(logo.count(kTitleMenuHash), 0u);
}

TEST(EndToEnd, TheTitleMenuOnAnRgb555Screen) {
  DemoCopy data;
  const ProgramRun run =
      RunHeadless(data, ShotAt(kTitleMs, "title_menu_555.bmp") + ClickAt(kTitleMs, kExitButton), true);
  EXPECT_EQ(run.exitCode, kQuitCode) << run.stderrText;
  EXPECT_EQ(HashFrom(run, kTitleMs), kTitleMenu555Hash);
}

TEST(EndToEnd, ANewGameItsFirstScriptTheTownTheSettingsPageAndBackToTheTitle) {
  DemoCopy data;
  const uint64_t talk = kTitleMs + 3000, town = talk + 2000, menu = town + 1500, title = menu + 1500;
  const ProgramRun run = RunHeadless(
      data, ClickAt(kTitleMs, kNewGameButton) + ShotAt(talk, "first_script.bmp") + ClickAt(talk, kTalkBox) +
                ShotAt(town, "town.bmp") + EscapeAt(town + 500) + ShotAt(town + 900, "status_page.bmp") +
                ClickAt(town + 1000, kSettingsTab) + ShotAt(menu, "settings_page.bmp") +
                ClickAt(menu, kSettingsExitButton) + ShotAt(title, "title_again.bmp") + ClickAt(title, kExitButton));
  EXPECT_EQ(run.exitCode, kQuitCode) << run.stderrText;
  EXPECT_EQ(run.stderrText.find("[box]"), std::string::npos) << run.stderrText;
  EXPECT_EQ(HashFrom(run, talk), kFirstScriptHash);
  EXPECT_EQ(HashFrom(run, town), kTownHash);
  EXPECT_TRUE(fs::exists(Shot("status_page.bmp")));
  EXPECT_EQ(HashFrom(run, menu), kSettingsPageHash);
  // Back at the title, the mouse where the settings page's exit was.
  EXPECT_TRUE(fs::exists(Shot("title_again.bmp")));
  // The loading picture came between the title menu and the first script: the fade of the first
  // script takes 48 frames at one instant of the clock.
  const LoggedFrame* fade = run.FirstFrameFrom(kTitleMs + 250);
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->hash, kLoadingPictureHash);
  int sameInstant = 0;
  for (const LoggedFrame& f : run.frames) sameInstant += f.time == fade->time;
  EXPECT_GE(sameInstant, 48);
}

// The same start through the window back end, with SDL's offscreen video and dummy sound drivers,
// in real time: the logo, then the main menu until the window is closed (SIGTERM reaches SDL as a
// quit request), which ends the program through the window's destruction with code 1.
TEST(EndToEnd, TheSameStartRunsThroughTheWindowBackEnd) {
  DemoCopy data;
  const ProgramRun run = RunProgram(GORSIN_PROGRAM,
                                    {{"GORSIN_BACKEND", "sdl"},
                                     {"SDL_VIDEODRIVER", "offscreen"},
                                     {"SDL_AUDIODRIVER", "dummy"},
                                     {"GORSIN_WINDOWED", "1"},
                                     {"GORSIN_DATA", data.Folder()},
                                     {"GORSIN_INSTANCE_DIR", data.Folder()}},
                                    30, 3.5);
  EXPECT_EQ(run.exitCode, 1) << run.stderrText;
  EXPECT_EQ(run.stderrText, "");
}

// A first script that jumps to itself (its code the six bytes 08 04 00 00 00 00): the run is ended
// after its budget with the waiting box "MACRO LOOP(Init.MAC)"; the game stands on the box (no
// frame) until a key, then the map loop presents its frames, and the window's closing ends the
// program with 1. Without the budget the game would present no frame after the new game and take
// no close (the run would be killed as hung).
TEST(EndToEnd, AFirstScriptThatJumpsToItselfIsEndedAndTheGameGoesOn) {
  DemoCopy data;
  macro_asm::Assembly loop;
  std::string error;
  ASSERT_TRUE(macro_asm::Assemble("proc 0\nself:\n  goto self\n", &loop, &error)) << error;
  ASSERT_EQ(std::string(loop.file.bytes.begin() + 1036, loop.file.bytes.end()), std::string("\x08\x04\0\0\0\0", 6));
  data.Write("mac/gb/Init.MAC", std::string(loop.file.bytes.begin(), loop.file.bytes.end()));
  const uint64_t key = kTitleMs + 2500, close = key + 2000;
  const ProgramRun run = RunHeadless(data, ClickAt(kTitleMs, kNewGameButton) + "at " + std::to_string(key) +
                                               " key press 0x1C\n" + "at " + std::to_string(close) + " close\n");
  EXPECT_EQ(run.exitCode, 1) << run.stderrText;
  // The box waited for the key: no frame from soon after the new game's click until then.
  const LoggedFrame* before = run.FirstFrameFrom(kTitleMs + 1000);
  ASSERT_NE(before, nullptr);
  EXPECT_GE(before->time, key);
  // Then frames all along: the map loop's, one each 50 ms until the close.
  const LoggedFrame* later = run.FirstFrameFrom(close - 100);
  ASSERT_NE(later, nullptr);
  EXPECT_GE(later->frame - before->frame, 30u);
}

// Movies that show nothing are skipped, and the game plays on from a script made for the logo: a
// run without FFmpeg (the headless fault "ffmpeg-load" has the loader ask for libavcodec by a name
// no library has), and one whose logo's only picture stream is typed "vads" (its "vids" at offset
// 108, the 'i' at 109 made 'a'). Both go from the title by NEW GAME to the first script and the
// town (the hashes of the full run above), and end at the title with 18. Without FFmpeg the player
// is told once, in a box naming the library, that movies and music are off (the disc's tracks,
// read at start-up, are silent and the logo is skipped: two reasons, one box); the damaged logo
// alone tells nothing, FFmpeg being there.
TEST(EndToEnd, AMovieThatShowsNothingIsSkippedAndANewGameStarts) {
  // "提示" and "无法载入 FFmpeg 的程序库 " ... "，动画与音乐都已关闭。" in GB2312.
  const std::string boxStart =
      "[box] \xCC\xE1\xCA\xBE: \xCE\xDE\xB7\xA8\xD4\xD8\xC8\xEB FFmpeg \xB5\xC4\xB3\xCC\xD0\xF2\xBF\xE2 ";
  const std::string boxEnd =
      "\xA3\xAC\xB6\xAF\xBB\xAD\xD3\xEB\xD2\xF4\xC0\xD6\xB6\xBC\xD2\xD1\xB9\xD8\xB1\xD5\xA1\xA3\n";
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    bool damageLogo;
    bool told;
  };
  const Case cases[] = {{"without FFmpeg", {{"GORSIN_FAULTS", "ffmpeg-load"}}, false, true},
                        {"a logo without a picture stream", {}, true, false}};
  for (const Case& c : cases) {
    DemoCopy data;
    if (c.damageLogo) {
      std::ifstream in(data.Path("movie/logo1.avi"), std::ios::binary);
      std::string logo{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      ASSERT_EQ(logo.substr(108, 4), "vids") << c.what;
      logo[109] = 'a';
      data.Write("movie/logo1.avi", logo);
    }
    const uint64_t talk = kTitleMs + 3000, town = talk + 2000, menu = town + 1500, title = menu + 1500;
    const ProgramRun run = RunHeadless(data,
                                       ClickAt(kTitleMs, kNewGameButton) + ClickAt(talk, kTalkBox) +
                                           EscapeAt(town + 500) + ClickAt(town + 1000, kSettingsTab) +
                                           ClickAt(menu, kSettingsExitButton) + ClickAt(title, kExitButton),
                                       false, 120000, c.env);
    EXPECT_EQ(run.exitCode, kQuitCode) << c.what << "\n" << run.stderrText;
    // The NEW GAME click reached the game.
    EXPECT_EQ(HashFrom(run, talk), kFirstScriptHash) << c.what;
    EXPECT_EQ(HashFrom(run, town), kTownHash) << c.what;
    // The logo was skipped: no picture of its moving bar, only the black frames of the start-up
    // before the title's (the full logo gives 15 or more before 2.5 s).
    std::set<uint64_t> beforeTitle;
    for (const LoggedFrame& f : run.frames) {
      if (f.time < 2500) beforeTitle.insert(f.hash);
    }
    EXPECT_LE(beforeTitle.size(), 3u) << c.what;
    // The box, once, naming the library; the layer's one line on stderr.
    size_t boxes = 0;
    for (size_t at = run.stderrText.find("[box]"); at != std::string::npos; at = run.stderrText.find("[box]", at + 1))
      ++boxes;
    EXPECT_EQ(boxes, c.told ? 1u : 0u) << c.what << "\n" << run.stderrText;
    const size_t box = run.stderrText.find(boxStart);
    EXPECT_EQ(box != std::string::npos, c.told) << c.what << "\n" << run.stderrText;
    if (c.told && box != std::string::npos) {
      const size_t end = run.stderrText.find('\n', box);
      const std::string library = run.stderrText.substr(box + boxStart.size(), end + 1 - box - boxStart.size());
      EXPECT_EQ(library.rfind("libavcodec.so.", 0), 0u) << library;
      EXPECT_NE(library.find(".absent" + boxEnd), std::string::npos) << library;
    }
    EXPECT_EQ(run.stderrText.find("platform: FFmpeg is not available") != std::string::npos, c.told) << c.what;
  }
}

}  // namespace
}  // namespace game_test
