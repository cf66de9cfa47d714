// The debug log: its texts, the ring of ten lines, the log file, the frame rate and the overlay.
#include "engine/startup/debug_output.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/text/text.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/window.h"
#include "startup_world.h"

namespace startup_test {
namespace {

class DebugOutputTest : public StartupWorld {};

TEST_F(DebugOutputTest, LogsMessageAndSourceOrTheMissingPointerTexts) {
  struct Case {
    const char* msg;
    const char* src;
    const char* text;
  } cases[] = {
      {"esc", kFromProgram, "esc     (From program)"},
      {"volume", "", "volume"},
      {"esc", nullptr, "MsgFrom's Pointer is NULL!"},
      {nullptr, "src", "ERROR! Msg's Pointer is NULL!"},
      {nullptr, nullptr, "ERROR! Msg's Pointer is NULL!MsgFrom's Pointer is NULL!"},
  };
  gDebugOutput.SetOutput(true, true);
  std::string lines;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(gDebugOutput.Log(c.msg, c.src));
    EXPECT_STREQ(gDebugOutput.RecentLine(0), c.text);
    lines += std::string(c.text) + "\n";
  }
  EXPECT_EQ(Contents("DebugOutput.txt"), lines);
}

TEST_F(DebugOutputTest, DoesNothingUntilSwitchedOn) {
  EXPECT_FALSE(gDebugOutput.Log("hidden", kFromProgram));
  EXPECT_FALSE(gDebugOutput.LogValue("volume", 3, kFromProgram));
  gDebugOutput.SetFileName("named.txt");
  EXPECT_EQ(gDebugOutput.bFileNamed, 0);
  EXPECT_EQ(gDebugOutput.nRingIndex, 0);
  for (int age = 0; age < 10; ++age) EXPECT_STREQ(gDebugOutput.RecentLine(age), "");
  EXPECT_FALSE(plat::FileExists("DebugOutput.txt"));
}

TEST_F(DebugOutputTest, TheRingKeepsTheLastTenLinesCutTo1023Bytes) {
  gDebugOutput.SetOutput(true, false);
  for (int i = 1; i <= 11; ++i) {
    EXPECT_TRUE(gDebugOutput.Log(("line " + std::to_string(i)).c_str(), ""));
  }
  EXPECT_EQ(gDebugOutput.nRingIndex, 1);
  for (int age = 0; age < 10; ++age) {
    EXPECT_EQ(std::string(gDebugOutput.RecentLine(age)), "line " + std::to_string(11 - age));
  }
  const std::string longLine(2000, 'x');
  gDebugOutput.Log(longLine.c_str(), "");
  EXPECT_EQ(std::strlen(gDebugOutput.RecentLine(0)), 1023u);
  EXPECT_FALSE(plat::FileExists("DebugOutput.txt"));
}

TEST_F(DebugOutputTest, FileOutputWithoutANameAppendsToDebugOutputTxt) {
  Put("DebugOutput.txt", {'o', 'l', 'd', '\n'});
  gDebugOutput.SetOutput(false, true);
  EXPECT_TRUE(gDebugOutput.Log("first", kFromProgram));
  EXPECT_TRUE(gDebugOutput.Log("second", kFromProgram));
  EXPECT_EQ(Contents("DebugOutput.txt"), "old\nfirst     (From program)\nsecond     (From program)\n");
  // Without screen output the ring stays empty; no file is left open between lines.
  EXPECT_STREQ(gDebugOutput.RecentLine(0), "");
  EXPECT_EQ(gDebugOutput.bFileOpen, 0);
  EXPECT_EQ(gDebugOutput.pFile, nullptr);
}

TEST_F(DebugOutputTest, TheFileNameCountsOnlyWithFileOutputOn) {
  gDebugOutput.SetOutput(true, false);
  gDebugOutput.SetFileName("ignored.txt");
  EXPECT_EQ(gDebugOutput.bFileNamed, 0);
  gScriptDebugOutput.SetOutput(false, true);
  gScriptDebugOutput.SetFileName(nullptr);
  EXPECT_EQ(gScriptDebugOutput.bFileNamed, 0);
  gScriptDebugOutput.SetFileName("script.log");
  EXPECT_EQ(gScriptDebugOutput.bFileNamed, 1);
  EXPECT_TRUE(gScriptDebugOutput.Log("call", " (script)"));
  EXPECT_EQ(Contents("script.log"), "call (script)\n");
  EXPECT_FALSE(plat::FileExists("DebugOutput.txt"));
  // A name longer than the field is cut to fit.
  gScriptDebugOutput.SetFileName(std::string(3000, 'n').c_str());
  EXPECT_EQ(std::strlen(gScriptDebugOutput.szFileName), 1023u);
}

TEST_F(DebugOutputTest, AFileThatCannotBeOpenedGivesFalse) {
  gDebugOutput.SetOutput(true, true);
  gDebugOutput.SetFileName("no folder\\debug.txt");
  EXPECT_FALSE(gDebugOutput.Log("lost", kFromProgram));
  EXPECT_STREQ(gDebugOutput.RecentLine(0), "lost     (From program)");
}

TEST_F(DebugOutputTest, LogValueWritesNameColonValue) {
  gDebugOutput.SetOutput(true, false);
  EXPECT_TRUE(gDebugOutput.LogValue("volume", 80, kFromProgram));
  EXPECT_STREQ(gDebugOutput.RecentLine(0), "volume : 80     (From program)");
  EXPECT_TRUE(gDebugOutput.LogValue("x", -5, ""));
  EXPECT_STREQ(gDebugOutput.RecentLine(0), "x : -5");
  EXPECT_FALSE(gDebugOutput.LogValue(nullptr, 1, ""));
  EXPECT_STREQ(gDebugOutput.RecentLine(0), "x : -5");
}

TEST_F(DebugOutputTest, TheFrameRateIsAThousandOverTheMillisecondsSinceTheLastCall) {
  // The headless clock lets a few reads go by between two polls before it moves on by itself.
  auto poll = [] {
    plat::Message m;
    ASSERT_FALSE(plat::PollMessage(&m));
  };
  gDebugOutput.SetOutput(true, false);
  gScriptDebugOutput.SetOutput(true, false);
  poll();
  gDebugOutput.UpdateFps();
  plat::headless::AdvanceClock(50);
  gDebugOutput.UpdateFps();
  EXPECT_EQ(gDebugOutput.nFrameRate, 20);
  poll();
  gDebugOutput.UpdateFps();
  EXPECT_EQ(gDebugOutput.nFrameRate, 1000);
  // The time stamp is shared: the script log measures from the main log's call.
  plat::headless::AdvanceClock(25);
  poll();
  gScriptDebugOutput.UpdateFps();
  EXPECT_EQ(gScriptDebugOutput.nFrameRate, 40);
  // A log that is off keeps its rate.
  CDebugOutput off;
  off.nFrameRate = 7;
  plat::headless::AdvanceClock(10);
  off.UpdateFps();
  EXPECT_EQ(off.nFrameRate, 7);
}

TEST_F(DebugOutputTest, TheOverlayShowsTheRateAndTheLastTenLinesOldestFirst) {
  WriteFonts();
  gDebugOutput.SetOutput(true, false);
  for (int i = 1; i <= 11; ++i) gDebugOutput.Log(("line " + std::to_string(i)).c_str(), "");
  gDebugOutput.nFrameRate = 20;
  const auto want = Drawn([] {
    fnTextOut16(400, 0, "$RED$FPS:20", gFrameBuffer);
    for (int i = 0; i < 10; ++i) {
      fnTextOut16(0, 370 + 18 * i, ("$WHITE$line " + std::to_string(i + 2) + "$NOR$").c_str(), gFrameBuffer);
    }
  });
  gDebugOutput.DrawOverlay();
  EXPECT_TRUE(SamePicture(Frame(), want));
  // The newest line is the bottom one.
  EXPECT_NE(want, Drawn([] { fnTextOut16(400, 0, "$RED$FPS:20", gFrameBuffer); }));
}

// A logged text is shown as it stands: its ~ codes neither act on the line nor change the
// renderer for the game's text drawn after the overlay (a "~P" would wait for a key every frame).
TEST_F(DebugOutputTest, TheOverlayShowsTildeCodesLiterallyAndLeavesTheRendererAsItWas) {
  WriteFonts();
  gDebugOutput.SetOutput(true, false);
  gDebugOutput.Log("a~Z1b", "");
  gDebugOutput.Log("~P~D1~", "");
  gDebugOutput.nFrameRate = 20;
  // Hand-placed: 8 pixels a byte, and a '~' that ends a text is drawn as the character.
  const auto want = Drawn([] {
    fnTextOut16(400, 0, "$RED$FPS:20", gFrameBuffer);
    const int32_t y1 = 370 + 18 * 8, y2 = 370 + 18 * 9;
    fnTextOut16(0, y1, "$WHITE$a", gFrameBuffer);
    fnDrawText16(8, y1, "~", 1, gFrameBuffer);
    fnTextOut16(16, y1, "Z1b$NOR$", gFrameBuffer);
    fnSetTextColor(0, gSysColors[kSysWhite]);
    for (int32_t x : {0, 16, 40}) fnDrawText16(x, y2, "~", 1, gFrameBuffer);
    fnDrawText16(8, y2, "P", 1, gFrameBuffer);
    fnDrawText16(24, y2, "D1", 1, gFrameBuffer);
  });
  const auto plain = Drawn([] { fnDrawText16(100, 100, "text", 1, gFrameBuffer); });
  gDebugOutput.DrawOverlay();
  EXPECT_TRUE(SamePicture(Frame(), want));
  EXPECT_EQ(gTextAttr.bZoom, 0);
  EXPECT_EQ(gTextAttr.bBold, 0);
  // The game's text after the overlay looks as it does without it.
  EXPECT_TRUE(SamePicture(Drawn([] { fnDrawText16(100, 100, "text", 1, gFrameBuffer); }), plain));
}

TEST_F(DebugOutputTest, AnEmptyRingShowsOnlyTheRate) {
  WriteFonts();
  gDebugOutput.SetOutput(true, false);
  gDebugOutput.nFrameRate = 1000;
  const auto want = Drawn([] { fnTextOut16(400, 0, "$RED$FPS:1000", gFrameBuffer); });
  gDebugOutput.DrawOverlay();
  EXPECT_TRUE(SamePicture(Frame(), want));
}

TEST_F(DebugOutputTest, NoOverlayWithoutScreenOutputOrFonts) {
  gDebugOutput.SetOutput(true, true);
  gDebugOutput.Log("a line", "");
  // Before the fonts are loaded the overlay draws nothing and says nothing.
  gDebugOutput.DrawOverlay();
  EXPECT_TRUE(SamePicture(Frame(), Drawn([] {})));
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());
  EXPECT_STREQ(gDebugOutput.RecentLine(0), "a line");
  WriteFonts();
  gDebugOutput.SetOutput(false, true);
  gDebugOutput.DrawOverlay();
  EXPECT_TRUE(SamePicture(Frame(), Drawn([] {})));
}

TEST_F(DebugOutputTest, EveryPresentedFrameCarriesTheOverlay) {
  WriteFonts();
  gDebugOutput.SetOutput(true, false);
  gDebugOutput.Log("shown", "");
  fnPresentFrame(gFrameBuffer);
  const auto& shown = plat::headless::LastPresentedFrame();
  ASSERT_EQ(shown.size(), size_t(kScreenPixels));
  EXPECT_TRUE(SamePicture(shown, Frame()));
  EXPECT_FALSE(SamePicture(shown, Drawn([] {})));
}

}  // namespace
}  // namespace startup_test
