// The talk box's instructions on the real menu system, read from a menu file with the talk
// boxes' rows.
#include <string>

#include "game/macro/macro_ops.h"
#include "game/macro/macro_vm.h"
#include "macro_world.h"
#include "menu/menu_system.h"
#include "menu_test_support.h"

namespace macro_test {
namespace {

using Calls = std::vector<std::string>;

// Builds the menu source of one talk box: a hidden root and a BODY holding four label rows, four
// button rows and an EFFIGY node with no image. Each row starts shown with the caption "old", so a
// test can tell a row that was hidden or rewritten from one left alone.
std::string TalkBox(int box) {
  std::string rows;
  for (const char* kind : {"TEXT", "QUESTION"}) {
    for (int l = 0; l < 4; ++l) {
      rows += std::string("    ") + kind + std::to_string(l) + " {\n      MENU_TYPE = \"" +
              (kind[0] == 'T' ? "LABEL_TYPE" : "BUTTON_TYPE") +
              "\"\n      MENU_STATE = \"NORMAL_STATE\"\n      CAPTION = \"old\"\n    }\n";
    }
  }
  return "TALK_BOX" + std::to_string(box) +
         " {\n  MENU_TYPE = \"BASE_TYPE\"\n  MENU_STATE = \"UNDISPLAY_STATE\"\n  BODY {\n"
         "    MENU_TYPE = \"BASE_TYPE\"\n    MENU_STATE = \"NORMAL_STATE\"\n" +
         rows + "    EFFIGY {\n      MENU_TYPE = \"BASE_TYPE\"\n      MENU_STATE = \"NORMAL_STATE\"\n    }\n  }\n}\n";
}

class TalkBoxTest : public menu_test::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    WriteMenuFile(TalkBox(0) + TalkBox(1));
    // The reload has to follow the write, as the menus come from the file just written.
    ASSERT_TRUE(menu_test::ReloadProgramMenus());
    ResetScriptState();
    fnSetMacroHost(&host);
  }
  void TearDown() override {
    // The host is a member of the fixture, so it is detached before it is destroyed.
    fnSetMacroHost(nullptr);
    fnFreeMacroVm();
    MenuTest::TearDown();
  }
  int32_t Run(const std::string& source) {
    LoadProgram(source);
    return fnRunMacroProc(0);
  }
  static std::string Row(int box, const char* row) { return "TALK_BOX" + std::to_string(box) + ":=:BODY:=:" + row; }
  static std::string State(const std::string& path) { return Text(NodeAt(gMenuSystem, path), "MENU_STATE"); }
  static std::string Caption(const std::string& path) { return Text(NodeAt(gMenuSystem, path), "CAPTION"); }
  // The eight rows of a box: "S" shown or "-" hidden, text rows first.
  static std::string Shown(int box) {
    std::string s;
    // Characters 0 to 3 are the text rows and 4 to 7 the question rows, so "SS----SS" means TEXT0,
    // TEXT1, QUESTION2 and QUESTION3.
    for (const char* kind : {"TEXT", "QUESTION"})
      for (int l = 0; l < 4; ++l)
        s += State(Row(box, (kind + std::to_string(l)).c_str())) == "NORMAL_STATE" ? "S" : "-";
    return s;
  }

  RecordingHost host;
};

TEST_F(TalkBoxTest, OpeningShowsTheBoxAndHidesItsRows) {
  for (int box : {0, 1}) {
    SCOPED_TRACE(box);
    // Leftovers of an earlier talk, so that the zeros expected below prove a reset by the
    // instruction.
    sTalkState.nLine = 3;
    sTalkState.bQuestionOpen = 1;
    // The operand need not be the box number: 7 opens box 1.
    EXPECT_EQ(Run("proc 0\ntalk " + std::string(box ? "7" : "0") + "\nret\n"), 1);
    EXPECT_EQ(State("TALK_BOX" + std::to_string(box)), "NORMAL_STATE");
    EXPECT_EQ(Shown(box), "--------");
    EXPECT_EQ(sTalkState.nBox, box);
    EXPECT_EQ(sTalkState.nLine, 0);
    EXPECT_EQ(sTalkState.bQuestionOpen, 0);
  }
  EXPECT_EQ(Shown(0), "--------");
}

// "你好" and "是" in GB2312: the captions keep the texts' bytes.
TEST_F(TalkBoxTest, RowsFillInOrderAndTheFifthQuestionTakesRowThree) {
  EXPECT_EQ(Run("proc 0\ntalk 1\ntext 9, 9, \"你好\"\ntext 0, 0, \"second\"\n"
                "question 11, \"是\"\nquestion 12, \"no\"\nquestion 13, \"again\"\nret\n"),
            1);
  EXPECT_EQ(Caption(Row(1, "TEXT0")), "\xC4\xE3\xBA\xC3");
  EXPECT_EQ(Caption(Row(1, "TEXT1")), "second");
  EXPECT_EQ(Caption(Row(1, "QUESTION2")), "\xCA\xC7");
  EXPECT_EQ(Caption(Row(1, "QUESTION3")), "again");  // written over "no"
  EXPECT_EQ(Shown(1), "SS----SS");
  // Answers are stored by row, not by the order of the questions.
  EXPECT_EQ(sTalkState.anAnswer[2], 11);
  EXPECT_EQ(sTalkState.anAnswer[3], 13);
  EXPECT_EQ(sTalkState.nLine, 4);
  EXPECT_EQ(sTalkState.bQuestionOpen, 1);
  EXPECT_EQ(Caption(Row(0, "TEXT0")), "old");
}

TEST_F(TalkBoxTest, AQuestionHidesTheTextRowOfItsLineAndATextRowTheQuestion) {
  EXPECT_EQ(Run("proc 0\ntalk 0\nquestion 5, \"q\"\nret\n"), 1);
  EXPECT_EQ(Shown(0), "----S---");
  // A fifth text row names widgets that do not exist: nothing changes.
  EXPECT_EQ(Run("proc 0\ntalk 0\ntext 0, 0, \"a\"\ntext 0, 0, \"b\"\ntext 0, 0, \"c\"\ntext 0, 0, \"d\"\n"
                "text 0, 0, \"e\"\nret\n"),
            1);
  EXPECT_EQ(Shown(0), "SSSS----");
  EXPECT_EQ(Caption(Row(0, "TEXT3")), "d");
  // The line count still moves on for the text that found no row, where a fifth question leaves it
  // at 4.
  EXPECT_EQ(sTalkState.nLine, 5);
}

TEST_F(TalkBoxTest, ThePortraitGoesToBoxZeroAndTheWaitToTheMap) {
  // Box 1 is the open one, which shows that the portrait does not follow it.
  EXPECT_EQ(Run("proc 0\ntalk 1\nportrait \"hero\"\nwait_talk\nwait_talk5b\nret\n"), 1);
  EXPECT_EQ(Text(NodeAt(gMenuSystem, Row(0, "EFFIGY:=:NOW_IMAGE")), "IMAGE_NAME"), "image\\effigy\\hero.agf");
  // The menu file has no NOW_IMAGE node, so only the portrait instruction can have added the one
  // in box 0.
  EXPECT_EQ(NodeAt(gMenuSystem, Row(1, "EFFIGY:=:NOW_IMAGE")), nullptr);
  EXPECT_EQ(host.Take(), (Calls{"modal", "modal"}));
}

}  // namespace
}  // namespace macro_test
