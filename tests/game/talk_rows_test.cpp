// The talk-box rows of the menu command handler: a question row answers, the box closes a talk
// without a question; either ends the talk wait.
#include <gtest/gtest.h>

#include "game/game_state.h"
#include "game/macro/macro_ops.h"
#include "menu/menu_codes.h"
#include "partymenu/menu_commands.h"
#include "platform/backend.h"

namespace {

class TalkRows : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::UseBackend(plat::BackendKind::kHeadless);
    sGameFlow = GameFlowFlags{};
    sTalkState = TalkState{};
    // The answers 11, 22, 33 and 44 all differ, so the recorded value tells which row was clicked;
    // -1 matches none of them.
    for (int i = 0; i < 4; ++i) sTalkState.anAnswer[i] = 11 * (i + 1);
    sTalkState.nLastAnswer = -1;
  }
};

TEST_F(TalkRows, AQuestionRowAnswers) {
  for (int box = 0; box < 2; ++box) {
    for (int n = 0; n < 4; ++n) {
      // Set again for each row, because the click of the round before closed the question and
      // ended the wait.
      sTalkState.bQuestionOpen = 1;
      sGameFlow.bTalkDone = 0;
      const std::string row = "TALK_BOX" + std::to_string(box) + ":=:BODY:=:QUESTION" + std::to_string(n);
      // The hover returns true yet must leave the wait running; the click below ends it.
      EXPECT_TRUE(fnOnMenuCommand(row.c_str(), menu_event::kMouseEnter, ""));
      EXPECT_EQ(sGameFlow.bTalkDone, 0);
      fnOnMenuCommand(row.c_str(), menu_event::kClick, "");
      EXPECT_EQ(sTalkState.nLastAnswer, 11 * (n + 1)) << row;
      EXPECT_EQ(sTalkState.bQuestionOpen, 0);
      EXPECT_EQ(sGameFlow.bTalkDone, 1);
    }
  }
  // Row 4 is past the four answers, so the 44 left by the loop's last click on QUESTION3 must
  // stay.
  fnOnMenuCommand("TALK_BOX0:=:BODY:=:QUESTION4", menu_event::kClick, "");
  EXPECT_EQ(sTalkState.nLastAnswer, 44);
}

TEST_F(TalkRows, TheBoxClosesOnlyWithoutAnOpenQuestion) {
  sTalkState.bQuestionOpen = 1;
  fnOnMenuCommand("TALK_BOX1", menu_event::kClick, "");
  EXPECT_EQ(sGameFlow.bTalkDone, 0);
  sTalkState.bQuestionOpen = 0;
  fnOnMenuCommand("TALK_BOX1", menu_event::kClick, "");
  EXPECT_EQ(sGameFlow.bTalkDone, 1);
  // Cleared so that a click on a third box or on a text row would show if it ended the wait.
  sGameFlow.bTalkDone = 0;
  fnOnMenuCommand("TALK_BOX2", menu_event::kClick, "");
  fnOnMenuCommand("TALK_BOX0:=:BODY:=:TEXT0", menu_event::kClick, "");
  EXPECT_EQ(sGameFlow.bTalkDone, 0);
}

}  // namespace
