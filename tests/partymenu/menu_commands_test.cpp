// The menu command handler on the program's menus: talk boxes, title and load menus, the RPG
// menu's tabs and member selector, the volume sliders, the slot rows of the save and load menus,
// load requests, and the shop's routing.
#include "partymenu/menu_commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/shell/app_shell.h"
#include "engine/sound/sound_channels.h"
#include "game/game_state.h"
#include "game/macro/macro_ops.h"
#include "menu/config_trees.h"
#include "menu/menu_codes.h"
#include "party_test.h"
#include "partymenu/party_roster.h"
#include "partymenu/rpg_menu_pages.h"
#include "platform/backend.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "tools/tagged_text_writer/tagged_text_writer.h"
#include "tools/tagged_text_writer/tree_source.h"
#include "tools/wav/wav_writer.h"

namespace party_test {
namespace {

// The menu handler works on globals that outlive a test, so the flags, talk state, roster, pages,
// shown member and both volumes are set back before each one.
class MenuCommandsTest : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    sGameFlow = GameFlowFlags{};
    sTalkState = TalkState{};
    gPartyRoster = CPartyRoster{};
    gRpgMenuPages = CRpgMenuPages{};
    gMenuNpc = 0;
    gMusicVolume = gVoiceVolume = 100;
  }
  void TearDown() override {
    // Some tests open the sound and leave buffers in the channels; they are released here so the
    // next test starts without them.
    fnReleaseSound();
    PartyTest::TearDown();
  }
  // Tabs and pages are numbered from 1 here: Tab(3) is "RPG_MENU:=:TABLE:=:MM3" and Page(3) is
  // "RPG_MENU:=:MM3_TABLE". GetTab() counts from 0.
  static std::string Tab(int n) { return "RPG_MENU:=:TABLE:=:MM" + std::to_string(n); }
  static std::string Page(int n) { return "RPG_MENU:=:MM" + std::to_string(n) + "_TABLE"; }
  // A failed ASSERT in a helper leaves only the helper, so the calling test would go on without
  // the file.
  void WriteSave(int slot, const std::string& text) {
    ASSERT_TRUE(plat::MakeFolder("save"));
    WriteFile("save\\rpg_save_" + std::to_string(slot) + ".dat", text);
  }
  // Writes 4410 silent samples. Only the music folder is made, so `name` has to lie in it.
  static void WriteWav(const char* name) {
    wav_writer::WavSpec spec;
    spec.samples.assign(4410, 0);
    const auto file = wav_writer::WriteWav(spec);
    ASSERT_TRUE(plat::MakeFolder("music"));
    ASSERT_TRUE(plat::WriteWholeFile(name, file.bytes.data(), file.bytes.size()));
  }
};

// Both boxes follow the same rules: while a question is open only an answer row closes the box,
// otherwise a click on the box does. Either way bTalkDone is set when it closes.
TEST_F(MenuCommandsTest, TalkBoxesCloseOrAnswer) {
  for (const std::string box : {"TALK_BOX0", "TALK_BOX1"}) {
    SCOPED_TRACE(box);
    sTalkState = TalkState{0, 0, {10, 20, 30, 40}, -1, 1};
    sGameFlow.bTalkDone = 0;
    Send(box, menu_cmd::kShow);
    Event(box, menu_event::kClick);  // a question is open: nothing
    EXPECT_TRUE(Shown(box));
    EXPECT_EQ(sGameFlow.bTalkDone, 0);
    Event(box + ":=:BODY:=:QUESTION2", menu_event::kClick);
    EXPECT_FALSE(Shown(box));
    // The rows count from 0, so QUESTION2 picks the third of the four answers, 30.
    EXPECT_EQ(sTalkState.nLastAnswer, 30);
    EXPECT_EQ(sTalkState.bQuestionOpen, 0);
    EXPECT_EQ(sGameFlow.bTalkDone, 1);
    sGameFlow.bTalkDone = 0;
    Send(box, menu_cmd::kShow);
    Event(box, menu_event::kClick);  // no question: the click closes it
    EXPECT_FALSE(Shown(box));
    EXPECT_EQ(sGameFlow.bTalkDone, 1);
    // The answers end at QUESTION3, so the 30 from the earlier click must still stand.
    Event(box + ":=:BODY:=:QUESTION4", menu_event::kClick);  // no such row
    EXPECT_EQ(sTalkState.nLastAnswer, 30);
  }
}

TEST_F(MenuCommandsTest, TitleMenuFlags) {
  bActive = 1;
  ASSERT_EQ(fnInitDirectSound(), 1);
  // The file has to be there before the menu is shown, since showing MAIN_MENU is what starts its
  // looped music.
  WriteWav("music\\menu.wav");
  Send("MAIN_MENU", menu_cmd::kShow);
  ASSERT_NE(lpSoundChannels.aBuffers[kMusicChannel], 0u);
  EXPECT_TRUE(plat::GetSoundStatus(lpSoundChannels.aBuffers[kMusicChannel]).looping);
  Event("MAIN_MENU:=:NEW_GAME", menu_event::kClick);
  EXPECT_FALSE(Shown("MAIN_MENU"));
  // Leaving the title menu for a new game also frees the music channel, not just stops the sound.
  EXPECT_EQ(lpSoundChannels.aBuffers[kMusicChannel], 0u);
  EXPECT_EQ(sGameFlow.bInGame, 1);
  Send("MAIN_MENU", menu_cmd::kShow);
  Event("MAIN_MENU:=:LOAD_GAME", menu_event::kClick);
  EXPECT_FALSE(Shown("MAIN_MENU"));
  EXPECT_TRUE(Shown("MAIN_LOAD_MENU"));
  EXPECT_EQ(sGameFlow.bMenuOnly, 1);
  // Set by hand so that the EXIT click below has a flag to clear. MAIN_MENU is hidden by now; its
  // events still reach the handler, as they are sent by name.
  sGameFlow.bRunning = 1;
  Event("MAIN_MENU:=:ABOUT_GAME", menu_event::kClick);  // no address set: a box says so
  Event("MAIN_MENU:=:EXIT", menu_event::kClick);
  EXPECT_EQ(sGameFlow.bRunning, 0);
  Send("LOADING_MENU", menu_cmd::kShow);
  Event("LOADING_MENU", menu_event::kClick);
  EXPECT_FALSE(Shown("LOADING_MENU"));
}

// 关于游戏 opens the page system.ini names as ABOUT_PAGE, the file written by the project's writer
// and read by the game's reader: a web address whole (the comment rule alone would give "https:",
// which the opener refuses), a page of the data folder by its full path. A page that cannot be
// opened is told in a box captioned 关于游戏 and nothing is opened: a name the opener refuses
// (another scheme, no such file), no page named at all.
TEST_F(MenuCommandsTest, AboutGameOpensTheNamedPageOrSaysWhyNot) {
  WriteFile("about.html", "<p>about</p>");
  // The test folder's path may go through symbolic links, so the expected page path is built from
  // the resolved one. realpath allocates the text, and the caller frees it.
  char* real = realpath(folder.c_str(), nullptr);
  ASSERT_NE(real, nullptr);
  const std::string dataFolder = real;
  std::free(real);
  struct Case {
    const char* source;  // system.ini as a tree source
    std::string opened;  // what the opener gets; empty: nothing
    std::string box;     // the box's text (UTF-8); empty: none
  } cases[] = {
      {"ABOUT_PAGE = \"https://example.com/gorsin/about?lang=zh\"", "https://example.com/gorsin/about?lang=zh", ""},
      {"LOGO1_MOVIE = \"OFF\"\nABOUT_PAGE = \"http://example.com//x\"", "http://example.com//x", ""},
      {"ABOUT_PAGE = \"about.html\"", dataFolder + "/about.html", ""},
      {"ABOUT_PAGE = \"javascript:alert(1)\"", "",
       "无法打开关于游戏的网页“javascript:alert(1)”：只能打开 http 或 https 网址，或游戏数据文件夹里的文件。"},
      {"ABOUT_PAGE = \"missing.html\"", "",
       "无法打开关于游戏的网页“missing.html”：只能打开 http 或 https 网址，或游戏数据文件夹里的文件。"},
      {"LOGO1_MOVIE = \"OFF\"", "", "system.ini 没有指定关于游戏的网页（ABOUT_PAGE）。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    CPropertyNode tree(PropertyNodeType::CONTAINER, Gb("系统信息").c_str(), 0);
    std::string error;
    ASSERT_TRUE(tagged_text_writer::ParseTreeSource(c.source, &tree, &error)) << error;
    ASSERT_TRUE(tagged_text_writer::WriteFile("system.ini", tree, {}, &error, {"ABOUT_PAGE"})) << error;
    ASSERT_TRUE(gSystemIni.LoadFile("system.ini"));
    plat::headless::ForgetOpenedPages();
    // The list of boxes grows over the cases, so each case compares with the count before its
    // click; the opened pages are forgotten instead.
    const size_t boxes = plat::headless::MessageBoxes().size();
    Event("MAIN_MENU:=:ABOUT_GAME", menu_event::kClick);
    const std::vector<std::string> opened = plat::headless::OpenedPages();
    // Whole lists are compared, so a page opened twice fails as well as a wrong one.
    EXPECT_EQ(opened, c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened});
    const auto& shown = plat::headless::MessageBoxes();
    ASSERT_EQ(shown.size(), boxes + (c.box.empty() ? 0 : 1));
    if (!c.box.empty()) {
      EXPECT_EQ(shown.back().text, Gb(c.box));
      EXPECT_EQ(shown.back().caption, Gb("关于游戏"));
    }
  }
  // gSystemIni is a global; without this the last case's settings would reach the next test.
  gSystemIni.Clear();
}

// Pressing a tab shows its page alone and marks the tab. The member selector stays for tab 3 and
// goes for tab 4, and closing the menu takes the member's picture with it.
TEST_F(MenuCommandsTest, TabsShowTheirPagesAndTheSelector) {
  // The party needs a member before the menu is shown, or the selector would have no one to show.
  ASSERT_TRUE(gPartyRoster.Add(0));
  Send("RPG_MENU", menu_cmd::kShow);
  EXPECT_EQ(sGameFlow.bMenuOnly, 1);
  EXPECT_EQ(gMenuNpc, 0);
  EXPECT_EQ(State(Tab(1)), "ACTION_STATE");
  // All eight pages are checked, so a page left open beside the right one is found too.
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(Shown(Page(n)), n == 1) << n;
  EXPECT_TRUE(Shown("RPG_MENU:=:NPC"));
  EXPECT_TRUE(Shown("RPG_MENU:=:NPC:=:NPC0_EFFIGY"));
  EXPECT_EQ(Image("RPG_MENU:=:NPC:=:NPC_NAME:=:NPC_NAME_LABEL"), "image\\interface\\npc000_name.agf");
  EXPECT_EQ(State("RPG_MENU:=:MM5_TABLE:=:UNIQUE"), "ACTION_STATE");
  Send(Tab(3), menu_cmd::kPress);
  // The third tab is index 2.
  EXPECT_EQ(gRpgMenuPages.GetTab(), 2);
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(Shown(Page(n)), n == 3) << n;
    EXPECT_EQ(State(Tab(n)), n == 3 ? "ACTION_STATE" : "NORMAL_STATE") << n;
  }
  EXPECT_TRUE(Shown("RPG_MENU:=:NPC"));
  Send(Tab(4), menu_cmd::kPress);
  EXPECT_FALSE(Shown(Page(3)));
  EXPECT_FALSE(Shown("RPG_MENU:=:NPC"));
  EXPECT_TRUE(Shown(Page(4)));
  Event("RPG_MENU", menu_event::kRightClick);
  EXPECT_FALSE(Shown("RPG_MENU"));
  EXPECT_EQ(sGameFlow.bMenuOnly, 0);
  EXPECT_FALSE(Shown("RPG_MENU:=:NPC:=:NPC0_EFFIGY"));
}

// With 0, 2 and 5 in the party, a step goes to the next member present: right from 0 gives 2, not
// 1. At either end the button leaves the choice as it is, with no wrap from 5 to 0.
TEST_F(MenuCommandsTest, TheSelectorWalksThroughThePartyOnly) {
  for (int id : {0, 2, 5}) ASSERT_TRUE(gPartyRoster.Add(id));
  struct Case {
    int from;
    const char* button;
    int to;
  } cases[] = {
      {2, "LEFT_BUTTON", 0},  {0, "LEFT_BUTTON", 0},  {5, "RIGHT_BUTTON", 5},
      {0, "RIGHT_BUTTON", 2}, {2, "RIGHT_BUTTON", 5}, {5, "LEFT_BUTTON", 2},
  };
  Send("RPG_MENU", menu_cmd::kShow);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " " + c.button);
    // Set directly, so no case depends on where the one before it ended.
    gMenuNpc = c.from;
    Event(std::string("RPG_MENU:=:NPC:=:NPC_NAME:=:") + c.button, menu_event::kClick);
    EXPECT_EQ(gMenuNpc, c.to);
    EXPECT_EQ(gRpgMenuPages.GetNpc(), c.to);
    // Goes through all seven pictures: the one of the member left behind must be hidden again.
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(Shown("RPG_MENU:=:NPC:=:NPC" + std::to_string(i) + "_EFFIGY"), i == c.to) << i;
  }
}

// The knob's text is held in 0..100: "150" gives 100 and "-20" gives 0. The loop runs before the
// sound is opened, so the volumes must be kept even with no buffer to set.
TEST_F(MenuCommandsTest, SlidersHoldTheVolumeAndSetAHeldBuffer) {
  struct Case {
    const char* knob;
    int volume;
  } cases[] = {{"150", 100}, {"-20", 0}, {"57", 57}};
  for (const Case& c : cases) {
    Event("RPG_MENU:=:MM8_TABLE:=:MUSIC", menu_event::kDrop, c.knob);
    EXPECT_EQ(gMusicVolume, c.volume) << c.knob;
    Event("RPG_MENU:=:MM8_TABLE:=:SOUND", menu_event::kDrop, c.knob);
    EXPECT_EQ(gVoiceVolume, c.volume) << c.knob;
  }
  ASSERT_EQ(fnInitDirectSound(), 1);
  WriteWav("music\\menu.wav");
  ASSERT_TRUE(fnLoadWavToChannel(lpDS, "music\\menu.wav", kMusicChannel, nullptr));
  // A second buffer, outside the music channel, shows which slider acts on which channel.
  ASSERT_TRUE(fnLoadWavToChannel(lpDS, "music\\menu.wav", 1, nullptr));
  Event("RPG_MENU:=:MM8_TABLE:=:MUSIC", menu_event::kDrop, "57");
  // The value matches 30 units for each step below full volume: (57 - 100) * 30 = -1290.
  EXPECT_EQ(plat::SoundVolume(lpSoundChannels.aBuffers[kMusicChannel]), -1290);
  // The music slider must leave the other channels alone; the SOUND drop below then brings this
  // one to the same value.
  EXPECT_EQ(plat::SoundVolume(lpSoundChannels.aBuffers[1]), 0);
  Event("RPG_MENU:=:MM8_TABLE:=:SOUND", menu_event::kDrop, "57");
  EXPECT_EQ(plat::SoundVolume(lpSoundChannels.aBuffers[1]), -1290);
  // Channel 0 is empty, so the SOUND drop has also met a channel without a buffer.
  EXPECT_EQ(lpSoundChannels.aBuffers[0], 0u);
  // This drop comes from the knob widget inside the slider and carries a position, not a volume,
  // so 57 must stay.
  Event("RPG_MENU:=:MM8_TABLE:=:SOUND:=:DRAG_OCX", menu_event::kDrop, "10,10");
  EXPECT_EQ(gVoiceVolume, 57);
}

// A save starts with a line each for version, date and time. In slot 1, of version 4, seven lines
// of member ids follow, -1 for an empty place. The slots differ in version and line ends, and slot
// 3's file is empty.
TEST_F(MenuCommandsTest, SlotRowsShowTheSavedDateTimeAndParty) {
  WriteSave(0, "3\r\n2026-12-15\r\n9:05\r\n2\n");
  WriteSave(1, "4\n2026-1-2\n10:30\n0\n-1\n3\n-1\n-1\n-1\n-1\n");
  WriteSave(2, "2\n2026-1-3\n11:00\n");
  WriteSave(3, "");
  Send("SAVING_MENU", menu_cmd::kShow);
  EXPECT_EQ(sGameFlow.bMenuOnly, 1);
  EXPECT_EQ(Caption("SAVING_MENU:=:SAVE_0:=:DATE"), "2026-12-15");
  EXPECT_EQ(Caption("SAVING_MENU:=:SAVE_0:=:TIME"), "9:05");
  EXPECT_EQ(Caption("SAVING_MENU:=:SAVE_1:=:DATE"), "2026-1-2");
  EXPECT_EQ(Caption("SAVING_MENU:=:SAVE_1:=:TIME"), "10:30");
  EXPECT_TRUE(Shown("SAVING_MENU:=:SAVE_1:=:NPC0"));
  EXPECT_EQ(Int("SAVING_MENU:=:SAVE_1:=:NPC0", "X"), 141);
  EXPECT_TRUE(Shown("SAVING_MENU:=:SAVE_1:=:NPC3"));
  // Faces are packed without gaps: member 3 is in the third place of the file but is the second
  // one present, so it stands 38 right of the first, 141 + 38 = 179.
  EXPECT_EQ(Int("SAVING_MENU:=:SAVE_1:=:NPC3", "X"), 179);
  for (int slot = 0; slot < 4; ++slot) {
    for (int i = 0; i < 7; ++i) {
      // Only slot 1 shows faces; the "2" after slot 0's time, in a version 3 file, must not be
      // taken for a member.
      const bool face = slot == 1 && (i == 0 || i == 3);
      EXPECT_EQ(Shown("SAVING_MENU:=:SAVE_" + std::to_string(slot) + ":=:NPC" + std::to_string(i)), face);
    }
  }
  EXPECT_EQ(Caption("SAVING_MENU:=:SAVE_2:=:DATE"), "");  // version 2 has no date
  EXPECT_EQ(Caption("SAVING_MENU:=:SAVE_3:=:TIME"), "");
  // Shown again after the files went: the rows are emptied first.
  Send("SAVING_MENU", menu_cmd::kHide);
  EXPECT_EQ(sGameFlow.bMenuOnly, 0);
  RemoveFile("save\\rpg_save_1.dat");
  WriteSave(0, "3" + std::string(1099, '5') + "\n2026-12-16\n8:00\n");  // a first line of 1100 bytes
  Send("SAVING_MENU", menu_cmd::kShow);
  EXPECT_FALSE(Shown("SAVING_MENU:=:SAVE_1:=:NPC0"));
  EXPECT_EQ(Caption("SAVING_MENU:=:SAVE_1:=:DATE"), "");
  // Its first 1023 bytes are a number beyond the range, so no version 3 or 4.
  EXPECT_EQ(Caption("SAVING_MENU:=:SAVE_0:=:DATE"), "");
  // Here the long first line does read as 4, so the date is found only if the reader skips to the
  // real end of that line.
  WriteSave(0, "4" + std::string(1099, ' ') + "\n2026-12-16\n8:00\n5\n");
  // The rows are filled when the menu is shown, so it is closed and opened again to read the new
  // file.
  Send("SAVING_MENU", menu_cmd::kHide);
  Send("SAVING_MENU", menu_cmd::kShow);
  EXPECT_EQ(Caption("SAVING_MENU:=:SAVE_0:=:DATE"), "2026-12-16");  // the long line's rest is passed over
  // The member list breaks off after one id; member 5 is still shown, in the first place.
  EXPECT_EQ(Int("SAVING_MENU:=:SAVE_0:=:NPC5", "X"), 141);
  Event("SAVING_MENU", menu_event::kRightClick);
  EXPECT_FALSE(Shown("SAVING_MENU"));
}

// Without the slot's file the click changes nothing: the menu stays and the game goes on. With it
// the handler sets the flags and the slot number.
TEST_F(MenuCommandsTest, ALoadNeedsTheSlotsFile) {
  sGameFlow.bInGame = 1;
  Send("MAIN_LOAD_MENU", menu_cmd::kShow);
  Event("MAIN_LOAD_MENU:=:LOAD_2", menu_event::kClick);
  EXPECT_TRUE(Shown("MAIN_LOAD_MENU"));
  EXPECT_EQ(sGameFlow.bLoadRequested, 0);
  EXPECT_EQ(sGameFlow.bInGame, 1);
  // A version line alone is enough here: the request does not depend on the rest of the save.
  WriteSave(2, "4\n");
  Event("MAIN_LOAD_MENU:=:LOAD_2", menu_event::kClick);
  EXPECT_FALSE(Shown("MAIN_LOAD_MENU"));
  EXPECT_EQ(sGameFlow.bLeaveMap, 1);
  EXPECT_EQ(sGameFlow.bInGame, 0);
  EXPECT_EQ(sGameFlow.bLoadRequested, 1);
  EXPECT_EQ(sGameFlow.nLoadSlot, 2);
}

// A right click on the load menu goes back to where the player came from: the RPG menu while
// bInGame is set, the title menu otherwise.
TEST_F(MenuCommandsTest, ARightClickOnTheLoadMenuKeepsTheMenuOnlyFrames) {
  ASSERT_TRUE(gPartyRoster.Add(0));
  sGameFlow.bInGame = 1;
  Send("RPG_MENU", menu_cmd::kShow);
  Event("RPG_MENU:=:MM8_TABLE:=:LOAD", menu_event::kClick);
  EXPECT_FALSE(Shown("RPG_MENU"));
  EXPECT_TRUE(Shown("MAIN_LOAD_MENU"));
  EXPECT_EQ(sGameFlow.bMenuOnly, 1);
  Event("MAIN_LOAD_MENU", menu_event::kRightClick);
  EXPECT_FALSE(Shown("MAIN_LOAD_MENU"));
  EXPECT_TRUE(Shown("RPG_MENU"));
  // Hiding the load menu must not end with this flag cleared, because the RPG menu is on the
  // screen again.
  EXPECT_EQ(sGameFlow.bMenuOnly, 1);
  // Out of a game the title menu comes back.
  Event("RPG_MENU:=:MM8_TABLE:=:EXIT", menu_event::kClick);
  EXPECT_TRUE(Shown("MAIN_MENU"));
  EXPECT_EQ(sGameFlow.bLeaveMap, 1);
  EXPECT_EQ(sGameFlow.bInGame, 0);
  Event("MAIN_MENU:=:LOAD_GAME", menu_event::kClick);
  Event("MAIN_LOAD_MENU", menu_event::kRightClick);
  EXPECT_TRUE(Shown("MAIN_MENU"));
  EXPECT_FALSE(Shown("RPG_MENU"));
  Event("RPG_MENU:=:MM8_TABLE:=:SAVE", menu_event::kClick);
  EXPECT_TRUE(Shown("SAVING_MENU"));
  // Choosing a slot closes the saving menu by itself, with no right click needed.
  Event("SAVING_MENU:=:SAVE_1", menu_event::kClick);
  EXPECT_FALSE(Shown("SAVING_MENU"));
}

}  // namespace
}  // namespace party_test
