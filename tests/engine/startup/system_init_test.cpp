// The engine's start-up with and without a disc, its order, the defaults, the cursor and debug
// overlay, the GB2312 key of the debug switch, and the two file checks.
#include "engine/startup/system_init.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/common/pixel_math.h"
#include "engine/image/agf_file.h"
#include "engine/shell/app_shell.h"
#include "engine/sound/cd_audio.h"
#include "engine/startup/file_checks.h"
#include "engine/text/text.h"
#include "game/game_state.h"
#include "game/map_defaults.h"
#include "menu/config_trees.h"
#include "platform/backend.h"
#include "platform/random.h"
#include "startup_world.h"
#include "tools/image/agf_writer.h"
#include "tools/wav/wav_writer.h"

namespace startup_test {
namespace {

// The cursor's two frames: 4 x 3 pixels, opaque, in these colours.
constexpr uint16_t kCursorFrame0 = 0xF800;
constexpr uint16_t kCursorFrame1 = 0x07E0;

// Adds to the start-up world the files that fnSystemInit looks for, a cursor animation and CD
// tracks. Each test writes just the ones it wants found.
class SystemInitTest : public StartupWorld {
 protected:
  void PutCursor() {
    std::vector<image_writers::AgfFrame> frames;
    for (uint16_t c : {kCursorFrame0, kCursorFrame1}) {
      frames.push_back(image_writers::MakeFrame(
          4, 3, [c](int, int) { return c; }, [](int, int) { return 31; }));
    }
    image_writers::AgfOptions options;
    // A hot spot away from (0, 0) lets the drawing tests notice a cursor that is shifted by it.
    options.hotX = 2;
    options.hotY = 1;
    Put("image/interface/MOUSE.AGF", image_writers::WriteAgf(frames, options).bytes);
  }
  // Numbering starts at 2, so PutTracks(3) writes track02.wav and track03.wav. The track count
  // expected for them is 3, the highest number and not the number of files.
  void PutTracks(int last) {
    for (int t = 2; t <= last; ++t) {
      char name[32];
      std::snprintf(name, sizeof name, "cdaudio/track%02d.wav", t);
      Put(name, wav_writer::WriteWav(wav_writer::ToneSpec(100, 8000)).bytes);
    }
  }
  // The cursor's colour at the mouse position, or kPaper where it is not.
  ::testing::AssertionResult CursorAt(const std::vector<uint16_t>& p, int x, int y, uint16_t colour) {
    // The loops take in a border one pixel wide around the 4 x 3 cursor, which must still be
    // paper, so a cursor that is moved or too large fails as well. Places left of or above the
    // screen are skipped, but the right and bottom edges are not checked: callers must keep x + 4
    // below 800 and y + 3 below 600.
    for (int r = -1; r <= 3; ++r) {
      for (int c = -1; c <= 4; ++c) {
        if (x + c < 0 || y + r < 0) continue;
        const bool inside = r >= 0 && r < 3 && c >= 0 && c < 4;
        if (At(p, x + c, y + r) != (inside ? colour : kPaper)) {
          return ::testing::AssertionFailure() << "at " << x + c << "," << y + r;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
  static void AllEqual(const uint16_t* buf, uint16_t value) {
    int differing = 0;
    // Mismatches are summed first, so a wrong buffer gives one failure and not one for each pixel.
    for (int i = 0; i < kScreenPixels; ++i) differing += buf[i] != value;
    EXPECT_EQ(differing, 0);
  }
};

// The first draw of the C runtime's generator after seeding it with `seed`.
int FirstDraw(uint32_t seed) { return static_cast<int>(((seed * 214013u + 2531011u) >> 16) & 0x7FFF); }

TEST_F(SystemInitTest, TheKeyOfTheDebugSwitchIsGb2312) {
  EXPECT_EQ(std::strlen(kDebugSwitchKey), 4u);
  // Comparing five bytes takes in the closing zero as well as the four bytes of the key.
  EXPECT_EQ(0, std::memcmp(kDebugSwitchKey, "\xB5\xF7\xCA\xD4", 5));  // 调试
}

TEST_F(SystemInitTest, WithoutADiscStartUpShowsNoCdRomAndGoesOn) {
  WriteFonts(false);
  PutCursor();
  // The generator's seed is checked against the second value at the end of the test. The two
  // values differ, so a seed taken from the first would be noticed.
  plat::headless::SetClockOrigin(1000, 12345);
  // Only the difference is checked later, because the list may already hold callbacks.
  const int32_t callbacks = fnExitCallbackCount();
  SoundSettings = SoundSettingsRecord{};
  // A value other than 0 makes the later check for 0 show that start-up cleared the field.
  SoundSettings.wPlaying = 0x5;
  ASSERT_EQ(fnSystemInit(), 0);

  // Tables and colours for the screen's layout, fonts loaded, text colours with slot 0 white.
  EXPECT_EQ(gLightenTable[63][0], 63);
  EXPECT_EQ(gSysColors[kSysDarkBlue], 0x22D6);
  EXPECT_EQ(gTextBgPalette[7].r, 63);
  EXPECT_EQ(gTextAttr.bFontsLoaded, 1);
  EXPECT_EQ(gTextAttr.aColors[0], gSysColors[kSysWhite]);
  EXPECT_EQ(gTextAttr.aColors[1], gSysColors[kSysYellow]);
  EXPECT_EQ(gTextAttr.aColors[2], gSysColors[kSysRed]);
  EXPECT_EQ(gTextAttr.aColors[3], gSysColors[kSysBlack]);
  // The cursor shows its first frame.
  EXPECT_EQ(fnAgfFrameCount(&sCursorAnim), 2);
  EXPECT_EQ(sCursorAnim.sView.nWidth, 4);
  // The box on the window; the screen as it was before start-up.
  ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
  const auto& box = plat::headless::MessageBoxes()[0];
  EXPECT_EQ(box.text, "NO CD_ROM!");
  EXPECT_EQ(box.caption, "ERR");
  EXPECT_EQ(box.owner, g_hWnd);
  EXPECT_EQ(box.buttons, plat::BoxButtons::kOk);
  AllEqual(gFrameBuffer, kPaper);
  AllEqual(gBackupFrameBuffer, kPaper);
  EXPECT_EQ(fnCdIsOpen(), -1);
  // Sound settings, the CD stop at exit, the seed from the multimedia time.
  EXPECT_EQ(SoundSettings.wPlaying, 0);
  EXPECT_EQ(SoundSettings.bCdMusicOn, 1);
  EXPECT_EQ(SoundSettings.nCdTracks, 0);
  EXPECT_EQ(fnExitCallbackCount(), callbacks + 1);
  // For the seed 12345 the sum is 12345 * 214013 + 2531011 = 2644521496. Shifted right by 16 bits
  // that is 40352, and its low 15 bits give 7584.
  EXPECT_EQ(plat::Random(), FirstDraw(12345));
}

TEST_F(SystemInitTest, WithATrackFolderTheTracksAreCountedAndNoBoxShows) {
  WriteFonts(false);
  PutCursor();
  PutTracks(3);
  ASSERT_EQ(fnSystemInit(), 0);
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());
  // Zero means open here; without a disc the same call gives -1.
  EXPECT_EQ(fnCdIsOpen(), 0);
  EXPECT_EQ(SoundSettings.nCdTracks, 3);
  EXPECT_EQ(SoundSettings.bCdMusicOn, 1);
  EXPECT_EQ(fnCdHasTrack(), -1);  // stopped, no track current
}

TEST_F(SystemInitTest, TheDefaults) {
  // Each value set here differs from the default wanted below, so a match shows that
  // fnSetDefaultSettings wrote it.
  sGameConfig.nMapStartX = 9;
  sGameConfig.nMapStartY = 9;
  sGameConfig.bCameraOn = 0;
  sGameConfig.nSceneX = 5;
  sGameConfig.nSceneY = 5;
  sGameConfig.bSceneReady = 0;
  SoundSettings.bCdMusicOn = SoundSettings.bSoundOn = 0;
  SoundSettings.nCdMusic = 3;
  gHintsOn = 0;
  fnSetDefaultSettings();
  // The view of 50 columns and 37 rows agrees with an 800 x 600 screen in cells of 16 pixels: 800
  // / 16 = 50, and 600 / 16 = 37.5 cut to 37.
  const struct {
    const char* name;
    int32_t value;
    int32_t want;
    // clang-format off
  } cases[] = {
      {"cell width", gMapCellWidth, 16},        {"cell height", gMapCellHeight, 16},
      {"scene cell width", gSceneCellWidth, 16}, {"scene cell height", gSceneCellHeight, 16},
      {"map width", gMapWidthCells, 80},         {"map height", gMapHeightCells, 60},
      {"view columns", gMapViewColumns, 50},     {"view rows", gMapViewRows, 37},
      {"map value 1", gMapExtraValue1, 2},       {"map value 2", gMapExtraValue2, 2},
      {"CD music on", SoundSettings.bCdMusicOn, 1}, {"sound on", SoundSettings.bSoundOn, 1},
      {"CD music", SoundSettings.nCdMusic, -1},  {"hints", gHintsOn, 1},
      {"nMapStartX", sGameConfig.nMapStartX, 0}, {"nMapStartY", sGameConfig.nMapStartY, 0},
      {"bCameraOn", sGameConfig.bCameraOn, 1},   {"nSceneX", sGameConfig.nSceneX, 0},
      {"nSceneY", sGameConfig.nSceneY, 0},       {"bSceneReady", sGameConfig.bSceneReady, 1},
      // clang-format on
  };
  for (const auto& c : cases) EXPECT_EQ(c.value, c.want) << c.name;
}

// Set by the exit callback of the order test: what start-up had done when the fonts were missing.
void ReportProgress() {
  // The exit test matches its pattern against the child's stderr, so the report has to go there.
  std::fprintf(stderr, "backup=%d colours=%04x cursor=%d defaults=%d\n", gBackupFrameBuffer[0] == kPaper,
               gSysColors[kSysDarkBlue], fnAgfFrameCount(&sCursorAnim), gMapCellWidth);
}

TEST_F(SystemInitTest, MissingFontsEndStartUpAfterTheColoursAndTheBackupAndBeforeTheCursor) {
  // The fast style forks at the statement under test, so the child starts with the state prepared
  // here.
  GTEST_FLAG_SET(death_test_style, "fast");
  // With the cursor file in place, a frame count of 0 can only mean that start-up ended before
  // loading it.
  PutCursor();
  // An earlier test may have left 16 here; starting from 0 makes "defaults=0" prove that the
  // defaults were not reached.
  gMapCellWidth = 0;
  // The statement runs in a child process, so neither the exit nor the added callback affects the
  // tests that follow.
  EXPECT_EXIT(
      {
        fnAddExitCallback(ReportProgress);
        fnSystemInit();
      },
      ::testing::ExitedWithCode(1), "backup=1 colours=22d6 cursor=0 defaults=0\n");
}

TEST_F(SystemInitTest, WithoutACursorFileNoCursorShows) {
  WriteFonts(false);
  // A missing cursor is no error: start-up still returns 0, whereas missing fonts end the program.
  ASSERT_EQ(fnSystemInit(), 0);
  EXPECT_EQ(fnAgfFrameCount(&sCursorAnim), 0);
  FillFrame(kPaper);
  nMouseX = 100;
  nMouseY = 50;
  // Ticks that are waiting must be used up even when there is no cursor to advance.
  TickCounters.nTimer3Cursor = 4;
  fnDrawCursorAndDebug();
  AllEqual(gFrameBuffer, kPaper);
  EXPECT_EQ(TickCounters.nTimer3Cursor, 0u);
}

TEST_F(SystemInitTest, TheCursorIsDrawnAtTheMouseAndAdvancesOncePerTimerTick) {
  WriteFonts(false);
  PutCursor();
  ASSERT_EQ(fnSystemInit(), 0);
  nMouseX = 100;
  nMouseY = 50;
  // step: timer-3 ticks before the draw, the frame it shows.
  const struct {
    uint32_t ticks;
    uint16_t shown;
  } steps[] = {{0, kCursorFrame0}, {0, kCursorFrame0}, {3, kCursorFrame0},
               {0, kCursorFrame1}, {1, kCursorFrame1}, {0, kCursorFrame0}};
  // A tick shows only on the following draw. Step 2 has ticks but still shows frame 0, and step 3
  // shows frame 1; step 4 ticks again, and step 5 is back at frame 0 because the animation wraps
  // after two frames.
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    // Each draw needs fresh paper, or the cursor of the step before would still be in the buffer.
    FillFrame(kPaper);
    TickCounters.nTimer3Cursor = steps[i].ticks;
    fnDrawCursorAndDebug();
    // The hot spot (2, 1) of the file does not move the cursor: its top left is the mouse.
    EXPECT_TRUE(CursorAt(Frame(), 100, 50, steps[i].shown));
    EXPECT_EQ(TickCounters.nTimer3Cursor, 0u);
  }
}

TEST_F(SystemInitTest, WithTheDebugSwitchOnTheMouseAndTheViewStartAreShownUnderTheCursor) {
  WriteFonts(false);
  PutCursor();
  ASSERT_EQ(fnSystemInit(), 0);
  sGameConfig.nMapStartX = 7;
  sGameConfig.nMapStartY = 12;
  // At (5, 42) the cursor covers rows 42 to 44, inside the 16-pixel text line that starts at row
  // 40, so the drawing order can be seen.
  nMouseX = 5;
  nMouseY = 42;
  const auto cursorOnly = Drawn([] { fnAgfDrawFrame(&sCursorAnim.sView, gFrameBuffer, 5, 42, 800, 600); });
  // The expected picture draws the text first and the cursor last, since the cursor has to lie on
  // top.
  const auto withText = Drawn([] {
    fnSetTextColor(0, gSysColors[kSysWhite]);
    // The mouse position is padded to three digits, 5 as 005 and 42 as 042, while the view start
    // below is printed without padding.
    fnTextOut16(0, 0, "Mouse$RED$(005,042)$NOR$", gFrameBuffer);
    fnTextOut16(0, 40, "sGameConfig.nMapStartX:7", gFrameBuffer);
    fnTextOut16(0, 70, "sGameConfig.nMapStartY:12", gFrameBuffer);
    fnAgfDrawFrame(&sCursorAnim.sView, gFrameBuffer, 5, 42, 800, 600);
  });
  const struct {
    const char* value;  // nullptr: no key
    bool shown;
  } cases[] = {{nullptr, false}, {"OFF", false}, {"on", false}, {"ON", true}};
  // Only the exact value "ON" brings up the text; a missing key, "OFF" and lower-case "on" leave
  // the cursor alone on the paper.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(none)");
    // Clearing the tree drops the key that the previous case added.
    gSystemIni.Clear();
    if (c.value) {
      ASSERT_TRUE(gSystemIni.AddChildString(PropertyNodeType::PROPERTY, kDebugSwitchKey, c.value));
    }
    // Slot 0 starts yellow, so the picture matches only if the overlay sets white itself.
    fnSetTextColor(0, gSysColors[kSysYellow]);
    FillFrame(kPaper);
    fnDrawCursorAndDebug();
    EXPECT_TRUE(SamePicture(Frame(), c.shown ? withText : cursorOnly));
  }
  // The cursor covers the second line.
  EXPECT_EQ(At(withText, 5, 42), kCursorFrame0);
  // Leaving out the two view-start lines must change the picture, which proves that they add
  // visible pixels and are not hidden by the cursor.
  EXPECT_FALSE(SamePicture(withText, Drawn([] {
                             fnSetTextColor(0, gSysColors[kSysWhite]);
                             fnTextOut16(0, 0, "Mouse$RED$(005,042)$NOR$", gFrameBuffer);
                             fnAgfDrawFrame(&sCursorAnim.sView, gFrameBuffer, 5, 42, 800, 600);
                           })));
}

TEST_F(SystemInitTest, FileChecks) {
  // Three arbitrary bytes are enough because the checks pass without a valid image in the file.
  Put("image/interface/MOUSE.AGF", {1, 2, 3});
  const struct {
    const char* path;
    int32_t check;
  } cases[] = {
      {"image\\interface\\MOUSE.AGF", 0},
      {"IMAGE\\Interface\\mouse.agf", 0},
      {"image\\interface\\CURSOR.AGF", -2},
      {"image\\interface", -2},  // a folder is no file
      {"..\\outside.txt", -2},
      {"", -2},
      {nullptr, -2},
  };
  // The first two paths reach the same file, so backslashes and a different letter case must both
  // be accepted.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path ? c.path : "(null)");
    EXPECT_EQ(fnCheckFile(c.path), c.check);
    // The two checks have to agree: readable is 1 exactly where fnCheckFile gives 0.
    EXPECT_EQ(fnIsFileReadable(c.path), c.check == 0);
  }
}

}  // namespace
}  // namespace startup_test
