// The program's macro host reaches the modules above the game: the party roster, the card party,
// the bridge and the battle library, here not set up (no SetPointer): it holds no money and no
// items, and a scenario below 1 runs no battle. A battle itself runs in the end-to-end runs, where
// the program has set the library up.
#include <cstring>

#include "cardbattle/card_party.h"
#include "engine/shell/app_shell.h"
#include "engine/startup/debug_output.h"
#include "game/macro/macro_host.h"
#include "game/macro/macro_vm.h"
#include "game/save/text_save.h"
#include "gorsin/game_hooks.h"
#include "macro_world.h"
#include "partymenu/party_roster.h"
#include "partymenu/slg_bridge.h"
#include "platform/backend.h"
#include "tests/platform/sound/sound_test_support.h"

namespace macro_test {
namespace {

class ProgramHostTest : public sound_test::HeadlessSound {
 protected:
  void SetUp() override {
    HeadlessSound::SetUp();
    ResetScriptState();
    gPartyRoster = CPartyRoster{};
    fnInitCardParty();
    gDebugOutput.SetOutput(true, false);
    fnInstallGameHooks();
  }
  void TearDown() override {
    fnSetMacroHost(nullptr);
    fnFreeMacroVm();
    gPartyRoster = CPartyRoster{};
    HeadlessSound::TearDown();
  }
};

TEST_F(ProgramHostTest, InstructionsReachTheRealModules) {
  LoadProgram(
      "proc 0\njoin 0\njoin 2\ncard_join 1\nmember 2, 5\nearn 50\nmoney 6\nhas_item 7, \"sword\"\n"
      "slg 0\nset 9, 1\nret\n");
  gMacroVars.anVars[6] = 99;
  // The battle that cannot start is said in the waiting box, which a key ends: the window takes it.
  g_hWnd = 0;
  ASSERT_TRUE(fnRegisterWndClass(0));
  ASSERT_TRUE(fnCreateMainWnd(0));
  std::string error;
  ASSERT_TRUE(plat::headless::LoadInputScript(
      "gorsin-input 1\nat " + std::to_string(plat::headless::ElapsedVirtualTime() + 100) + " key press 0x1C\n", &error))
      << error;
  // The clock of the wait moves by the frame ticks' timer.
  ASSERT_TRUE(plat::StartTimer(g_hWnd, 1, 5, [](plat::WindowId, uint32_t, uint32_t, uint32_t) {}));
  const int32_t lastResult = gSlgBridge.GetResult();
  EXPECT_EQ(fnRunMacroProc(0), 1);
  EXPECT_EQ(gPartyRoster.GetMember(1), 0);
  EXPECT_EQ(gPartyRoster.GetMember(2), 2);
  EXPECT_EQ(gMacroVars.anVars[5], 2);
  EXPECT_EQ(sCardParty.bPresent[1], 1);
  EXPECT_EQ(sCardParty.nBattleOrder[0], 1);
  EXPECT_EQ(gMacroVars.anVars[6], 0);             // a library not set up holds no money
  EXPECT_EQ(gMacroVars.anVars[7], -1);            // nor items
  EXPECT_EQ(gSlgBridge.GetResult(), lastResult);  // scenario 0 never reaches the bridge
  // Logged (the box's drawing, without fonts here, logs lines of its own after it).
  bool logged = false;
  for (int32_t i = 0; i < 10; ++i)
    logged = logged || std::strcmp(gDebugOutput.RecentLine(i), "Enter SLG Error!     (From program)") == 0;
  EXPECT_TRUE(logged);
  EXPECT_EQ(gMacroVars.anVars[9], 1);
}

// The text save keeps a slot's two files together by the battle library's file name, which the
// program's hooks give: "save\slgNN.sav", the slot in two digits.
TEST_F(ProgramHostTest, TheTextSaveNamesTheBattleLibrarysFile) {
  EXPECT_EQ(fnBattleSaveName(0), "save\\slg00.sav");
  EXPECT_EQ(fnBattleSaveName(3), "save\\slg03.sav");
  EXPECT_EQ(fnBattleSaveName(12), "save\\slg12.sav");
}

TEST_F(ProgramHostTest, ANewGamesCardPartyIsTheStartingParty) {
  sCardParty.nCardMoney = 500;
  sCardParty.cards[2][0] = CardRecord{2, 3, 3};
  sCardParty.nBattleOrder[0] = 3;
  fnMacroHost().InitCardParty();
  EXPECT_EQ(sCardParty.nCardMoney, 0);
  EXPECT_EQ(sCardParty.cards[2][0].attribute, -1);
  EXPECT_EQ(sCardParty.nBattleOrder[0], -1);
  EXPECT_EQ(sCardParty.member[0].level, 1);
  EXPECT_EQ(sCardParty.member[0].HP, sCardParty.member[0].maxHP);
}

}  // namespace
}  // namespace macro_test
