// The card battle reached from a script through the program's hooks: the member instruction joins
// members, the battle instruction runs a whole battle with nChosen + 1 as the fighter, and a
// defeat ends the run with 3.
#include "cardbattle/battle_loop.h"
#include "game/game_state.h"
#include "game/macro/macro_vm.h"
#include "platform/files.h"
#include "platform/random.h"
#include "tests/cardbattle/battle_world.h"
#include "tools/macro_asm/macro_asm.h"

namespace battle_test {
namespace {

class FromAScript : public BattleWorld {
 protected:
  void SetUp() override {
    BattleWorld::SetUp();
    Assets();
    fnInitCardParty();  // nobody joined yet
    fnResetMacroVm();
  }
  void TearDown() override {
    fnFreeMacroVm();
    BattleWorld::TearDown();
  }
  int32_t Run(const std::string& source) {
    macro_asm::Assembly a;
    std::string error;
    EXPECT_TRUE(macro_asm::Assemble(source, &a, &error)) << error;
    EXPECT_TRUE(plat::MakeFolder("mac") && plat::MakeFolder("mac\\gb"));
    EXPECT_TRUE(plat::WriteWholeFile("mac\\gb\\T.MAC", a.file.bytes.data(), a.file.bytes.size()));
    EXPECT_EQ(fnLoadMacroFile("T.MAC"), 0);
    return fnRunMacroProc(0);
  }
};

TEST_F(FromAScript, MembersJoinAndTheBattleRuns) {
  Script(IconClick(800, 5));
  EXPECT_EQ(Run("proc 0\ncard_join 1\ncard_join 0\ncard_battle 0\nset 1, 5\nret\n"), 1);
  EXPECT_EQ(sCardParty.bPresent[0], 1);
  EXPECT_EQ(sCardParty.bPresent[1], 1);
  EXPECT_EQ(sCardParty.nBattleOrder[0], 1);
  EXPECT_EQ(sCardParty.nBattleOrder[1], 0);
  EXPECT_EQ(std::string(sCardBattle.log[3]), "阿德逃跑成功了！");
  EXPECT_EQ(gMacroVars.anVars[1], 5);
}

TEST_F(FromAScript, ADefeatEndsTheRun) {
  plat::SeedRandom(7);
  std::string clicks;
  const card_assets::Place hand = card_assets::FreehandPlace();
  for (int round = 0; round < 6; ++round)
    clicks += IconClick(700 + 2500 * round, 0) + Click(1000 + 2500 * round, hand.x + 5, hand.y + 5);
  Script(clicks);
  EXPECT_EQ(Run("proc 0\ncard_join 0\ncard_battle 20\nset 1, 5\nret\n"), 3);
  EXPECT_EQ(gMacroVars.anVars[1], 0);
  EXPECT_EQ(sGameConfig.nBattleLost, 1);
  EXPECT_EQ(sGameConfig.nLossMark1, 1);  // the instruction's marks after the battle's
  EXPECT_EQ(sGameConfig.nLossMark2, 0);
}

}  // namespace
}  // namespace battle_test
