// The party roster and the card party, card and tactical battles, gains, the shop, the save
// prompt, money, items and the script records.
#include <cstring>
#include <string>

#include "engine/startup/debug_output.h"
#include "game/game_state.h"
#include "game/macro/macro_handlers.h"
#include "game/macro/macro_ops.h"
#include "game/macro/macro_vm.h"
#include "macro_world.h"

namespace macro_test {
namespace {

using Calls = std::vector<std::string>;

class MacroPartyTest : public MacroWorld {
 protected:
  void SetUp() override {
    MacroWorld::SetUp();
    gDebugOutput.SetOutput(true, false);
  }
  static std::string LastLog() { return gDebugOutput.RecentLine(0); }
};

TEST_F(MacroPartyTest, RosterInstructions) {
  // Member 0 first (a member other than 0 never takes slot 0), then 4 and 2.
  EXPECT_EQ(Run("proc 0\njoin 3\njoin 0\njoin 4\njoin 2\nleave 4\n"
                "member 1, 10\nmember 2, 11\nmember 3, 12\nmember 0, 13\nmember 1, 1024\n"
                "in_party 2, 20\nin_party 4, 21\nin_party 0, 22\nin_party 2, 1024\nret\n"),
            1);
  EXPECT_EQ(host.Take(), (Calls{"roster_add:3", "roster_add:0", "roster_add:4", "roster_add:2", "roster_remove:4"}));
  EXPECT_EQ(Var(10), 0);
  EXPECT_EQ(Var(11), 2);
  EXPECT_EQ(Var(12), -1);
  EXPECT_EQ(Var(13), -1);
  EXPECT_EQ(LastLog(), "Script Variable Error!     (From program)");
  EXPECT_EQ(Var(20), 1);
  EXPECT_EQ(Var(21), 0);
  EXPECT_EQ(Var(22), 1);  // slot 1 is the leader's
}

// A member joins the stepping-in order once, in the first free entry.
TEST_F(MacroPartyTest, CardPartyMembersJoinTheOrderOnce) {
  EXPECT_EQ(Run("proc 0\ncard_join 2\ncard_join 0\ncard_join 2\ncard_leave 2\ncard_join 4\ncard_join -1\n"
                "card_leave 9\nret\n"),
            1);
  EXPECT_EQ(std::vector<int32_t>(host.present, host.present + 4), (std::vector<int32_t>{1, 0, 0, 0}));
  EXPECT_EQ(std::vector<int32_t>(host.order, host.order + 4), (std::vector<int32_t>{2, 0, -1, -1}));
  host.order[2] = 1;
  host.order[3] = 3;
  EXPECT_EQ(Run("proc 0\ncard_join 1\ncard_join 3\ncard_join 2\nret\n"), 1);
  EXPECT_EQ(std::vector<int32_t>(host.order, host.order + 4), (std::vector<int32_t>{2, 0, 1, 3}));
  EXPECT_EQ(std::vector<int32_t>(host.present, host.present + 4), (std::vector<int32_t>{1, 1, 1, 1}));
}

// Only this battle's defeat ends the run, whatever an earlier one left.
TEST_F(MacroPartyTest, ACardBattleLostEndsTheRunWithThree) {
  host.chosen = 2;
  sGameConfig.nBattleLost = 1;  // an earlier defeat
  sGameConfig.nLossMark1 = sGameConfig.nLossMark2 = 7;
  EXPECT_EQ(Run("proc 0\ncard_battle 4\nset 1, 1\nret\n"), 1);
  EXPECT_EQ(Var(1), 1);
  EXPECT_EQ(sGameConfig.nBattleLost, 0);
  EXPECT_EQ(sGameConfig.nLossMark1, 7);
  EXPECT_EQ(host.Take(), Calls{"card_battle:3,4"});
  host.loseCardBattle = true;
  EXPECT_EQ(Run("proc 0\ncard_battle 24\nset 1, 2\nret\n"), 3);
  EXPECT_EQ(Var(1), 1);
  EXPECT_EQ(sGameConfig.nBattleLost, 1);
  EXPECT_EQ(sGameConfig.nLossMark1, 1);
  EXPECT_EQ(sGameConfig.nLossMark2, 0);
}

TEST_F(MacroPartyTest, TacticalBattleResults) {
  struct Case {
    int32_t scenario;
    int32_t battle;  // what the library gives
    int32_t result;
    bool reachesLibrary;
    bool logged;
  } cases[] = {
      {1, 0, 1, true, false},  // won: the script goes on
      {2, 1, 5, true, false},  // lost
      {3, 3, 5, true, false},  // quit
      {5, 2, 1, true, false},  // a result of 2 is neither lost nor quit: the script goes on
      {4, -1, 1, true, true},  // could not run
      {0, 3, 1, false, true},  // scenario 0 never reaches the library
      {-2, 3, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    sGameFlow.bInGame = 1;
    sGameFlow.bLeaveMap = 0;
    std::strcpy(sGameFlow.szMusicName, "music\\town.wav");
    host.slgBattle = c.battle;
    host.slgResult = 1;  // an earlier battle's result is never taken for this one
    gDebugOutput = CDebugOutput{};
    gDebugOutput.SetOutput(true, false);
    EXPECT_EQ(Run("proc 0\nslg " + std::to_string(c.scenario) + "\nset 1, 1\nret\n"), c.result);
    Calls expected;
    if (c.reachesLibrary) expected.push_back("slg:" + std::to_string(c.scenario));
    if (c.logged) expected.push_back("box:Enter SLG Error!");  // said to the player as well
    EXPECT_EQ(host.Take(), expected);
    EXPECT_EQ(LastLog(), c.logged ? "Enter SLG Error!     (From program)" : "");
    EXPECT_STREQ(sGameFlow.szMusicName, "");
    EXPECT_EQ(sGameFlow.bLeaveMap, c.result == 5 ? 1 : 0);
    EXPECT_EQ(sGameFlow.bInGame, c.result == 5 ? 0 : 1);
    gMacroVars.anVars[1] = 0;
  }
}

TEST_F(MacroPartyTest, GainsWaitByTheMapMode) {
  for (int32_t mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    sGameConfig.nMapMode = mode;
    EXPECT_EQ(Run("proc 0\ngain 7, 0, 500\nret\n"), 1);
    Calls want = {"gain:7,0,500", "show_gained"};
    if (mode == 0) want.push_back("modal");
    if (mode == 1) want.push_back("gained_loop");
    EXPECT_EQ(host.Take(), want);
  }
}

TEST_F(MacroPartyTest, ShopsAndTheSavePrompt) {
  // "是否要储存进度？" in GB2312.
  EXPECT_STREQ(kSavePromptText, "\xCA\xC7\xB7\xF1\xD2\xAA\xB4\xA2\xB4\xE6\xBD\xF8\xB6\xC8\xA3\xBF");
  EXPECT_EQ(Run("proc 0\nshop \"smith\"\nload_shops\nsave_prompt\nret\n"), 1);
  EXPECT_EQ(host.Take(), (Calls{"shop:smith", "load_shops:shop.ini", std::string("confirm:") + kSavePromptText}));
  host.confirm = 1;
  EXPECT_EQ(Run("proc 0\nsave_prompt\nret\n"), 1);
  EXPECT_EQ(host.Take(), (Calls{std::string("confirm:") + kSavePromptText, "slots:1"}));
}

TEST_F(MacroPartyTest, Money) {
  struct Case {
    int32_t before;
    const char* source;
    int32_t after;
    int32_t v5;  // money into v5 afterwards
  } cases[] = {
      {100, "earn 50", 150, 150},      {100, "earn 0", 100, 100},          {100, "earn -5", 100, 100},
      {100, "pay 100", 0, 0},          {100, "pay 101", 100, 100},         {100, "pay -5", 100, 100},
      {70000, "earn 1", 70001, 32767}, {999990, "earn 30", 999999, 32767}, {32767, "pay 0", 32767, 32767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    host.money = c.before;
    EXPECT_EQ(Run("proc 0\n" + std::string(c.source) + "\nmoney 5\nmoney 1024\nret\n"), 1);
    EXPECT_EQ(host.money, c.after);
    EXPECT_EQ(Var(5), c.v5);
  }
}

// Names are lower-cased by the A-Z rule, both bytes of a GB2312 character kept ("剑A" keeps
// 0xBD 0xA3 and becomes "剑a"; the trail byte 0xC1 of "选" is no letter either).
TEST_F(MacroPartyTest, ItemsAreNamedInLowerCase) {
  host.bag["shield"] = 1;
  EXPECT_EQ(Run("proc 0\nget_item \"Sword\"\nhas_item 3, \"SHIELD\"\nhas_item 4, \"Bow\"\nhas_item 1024, \"Sword\"\n"
                "lose_item \"SWORD\"\nget_item \"剑A\"\nret\n"),
            1);
  EXPECT_EQ(host.Take(), (Calls{"add_object:sword,1", "del_object:shield,1", "add_object:shield,1", "del_object:bow,1",
                                "del_object:sword,1",
                                "add_object:\xBD\xA3"
                                "a,1"}));
  EXPECT_EQ(Var(3), 1);
  EXPECT_EQ(Var(4), -1);
  EXPECT_EQ(host.bag, (std::map<std::string, int32_t>{{"shield", 1},
                                                      {"\xBD\xA3"
                                                       "a",
                                                       1}}));
  EXPECT_EQ(LastLog(),
            "Get\xBD\xA3"
            "a");
  char mixed[] = "Ab\xD1\x41Z\xC1";  // a lead byte before 'A', and a lead byte at the end
  fnLowerMacroName(mixed);
  EXPECT_STREQ(mixed, "ab\xD1\x41z\xC1");
}

TEST_F(MacroPartyTest, ScriptRecordsFillTheirFields) {
  EXPECT_EQ(Run("proc 0\nrec13 5, 1, 2\nrec14 6, 3, 4, 5, 6\nrec16 7, 8, 9\nrec17 8, 10\nrec63 9, 11, 12\n"
                "rec13 500, 1, 1\nrec63 -1, 1, 1\nret\n"),
            1);
  auto row = [](int i) { return std::vector<int32_t>(gScriptRecords[i], gScriptRecords[i] + 7); };
  EXPECT_EQ(row(5), (std::vector<int32_t>{0, 1, 2, 0, 0, 0, 0}));
  EXPECT_EQ(row(6), (std::vector<int32_t>{0, 0, 0, 3, 4, 5, 6}));
  EXPECT_EQ(row(7), (std::vector<int32_t>{0, 10, 8, 9, 0, 0, 0}));
  EXPECT_EQ(row(8), (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 10}));
  EXPECT_EQ(row(9), (std::vector<int32_t>{11, 0, 0, 12, 0, 0, 0}));
  gScriptRecords[6][1] = 9;
  EXPECT_EQ(Run("proc 0\nrec14 6, 1, 1, 1, 1\nret\n"), 1);
  EXPECT_EQ(row(6), (std::vector<int32_t>{0, 0, 0, 1, 1, 1, 1}));
}

}  // namespace
}  // namespace macro_test
