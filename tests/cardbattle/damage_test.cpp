// Damaged input: battle files missing or damaged, fighter sets with a bad count, sizes past the
// end, undecodable images or too few images, a card party block with fields out of range, and the
// fatal path of a missing spell animation.
#include <unistd.h>

#include <cstdio>

#include "cardbattle/battle_loop.h"
#include "cardbattle/battle_rules.h"
#include "cardbattle/battle_screens.h"
#include "cardbattle/battle_view.h"
#include "cardbattle/card_tables.h"
#include "engine/shell/app_shell.h"
#include "game/game_state.h"
#include "platform/backend.h"
#include "tests/cardbattle/battle_world.h"
#include "tools/card_party/card_party_builder.h"

namespace battle_test {
namespace {

// Icon 5 is the flee command, so a scripted battle ends by this click instead of having to be
// fought out.
std::string EscapeClick(int64_t at) { return IconClick(at, 5); }

// A file that cannot be opened gives a return of 0 and a message box with the path as its caption,
// unlike a damaged file, which gives 0 and no box.
TEST_F(BattleWorld, AMissingFighterFileShowsItsBox) {
  Assets({.leaveOut = {"CMT\\FIG001.NPC"}});
  EXPECT_EQ(fnLoadFighter(1, kPlayerSide), 0);
  ASSERT_FALSE(plat::headless::MessageBoxes().empty());
  EXPECT_EQ(plat::headless::MessageBoxes().back().text, "File Cant Open!");
  EXPECT_EQ(plat::headless::MessageBoxes().back().caption, "CMT\\FIG001.NPC");
  // The battle still runs, the player side without images.
  Script(EscapeClick(800));
  // This call runs the whole battle, so the script with the flee click has to be loaded before it.
  fnStartCardBattle(1, 0);
  EXPECT_EQ(sCardBattle.bBattleOver, 1);
}

// Each case starts from a good set of seven images and spoils one field. The loader must refuse
// the whole set, leaving an image count of 0 rather than keeping the images before the bad one.
TEST_F(BattleWorld, DamagedFighterSetsFailSilently) {
  Assets();
  struct Case {
    const char* field;
    uint32_t value;
  };
  // No images, far more than the file holds, a first size just below 2^32 (added to an offset in
  // 32 bits it would wrap round to a smaller one), and a last size that runs past the end.
  const Case cases[] = {{"count", 0}, {"count", 0x7FFFFFFF}, {"size[0]", 0xFFFFFFF0u}, {"size[6]", 100000}};
  for (const Case& c : cases) {
    card_assets::WrittenFile f = card_assets::FighterSet(1, 7, 6);
    f.Set(c.field, c.value);
    Put("CMT\\FIG001.NPC", f.bytes);
    // The list of boxes keeps growing over a test, so silence is shown by an unchanged count, not
    // by an empty list.
    const size_t boxes = plat::headless::MessageBoxes().size();
    EXPECT_EQ(fnLoadFighter(1, kPlayerSide), 0) << c.field;
    EXPECT_EQ(plat::headless::MessageBoxes().size(), boxes);
    EXPECT_EQ(gBattleImages.fighters[kPlayerSide].nImageCount, 0);
  }
  // A file of zero bytes opens but has not even a count to read.
  Put("CMT\\FIG001.NPC", {});
  EXPECT_EQ(fnLoadFighter(1, kPlayerSide), 0);
}

TEST_F(BattleWorld, UndecodableImagesAndASixImageSetDrawNothing) {
  Assets();
  // Six images have the indices 0 to 5, so blow 6 below asks for one past the end, while image 0
  // is there but cannot be decoded.
  card_assets::WrittenFile f = card_assets::FighterSet(1, 6, 6);
  f.Fill("image[0]", 0xEE);
  Put("CMT\\FIG001.NPC", f.bytes);
  SetUpBattle();
  EXPECT_EQ(gBattleImages.fighters[kPlayerSide].nImageCount, 6);
  int called = 0;
  fnBattleView().PlayerBlow(6, [&] { ++called; });  // no image 6
  fnBattleView().PlayerBlow(0, [&] { ++called; });  // an image without frames
  // A blow with nothing to draw must still run its callback, so the two calls give 2.
  EXPECT_EQ(called, 2);
}

TEST_F(BattleWorld, MissingPicturesDrawNothing) {
  card_assets::Options o;
  for (const char* name :
       {"CMT\\FB001.AGF", "ITC\\Operate.agf", "CMT\\STATUS.AGG", "CMT\\selecard.agf", "CMT\\SeleCurs.agf",
        "CMT\\ICO_CARD.AGF", "CMT\\FREEHAND.AGF", "CMT\\ico_col.agf", "CMT\\card.agg", "CMT\\FACE001.AGG",
        "CMT\\PANEL001.AGF", "CMT\\ITEMBACK.AGF", "CMT\\EQUIP0.AGF", "CMT\\FIG005.NPC", "wav\\WAV001.wav"}) {
    o.leaveOut.insert(name);
  }
  Assets(o);
  SetUpBattle();
  // Nothing is checked inside the loop: a state passes when its step and both drawing calls return
  // without the pictures.
  for (int state : {-1, 0, 6, 2, 4, 15}) {
    sCardBattle.nBattleState = state;
    Mouse(300, 200, 0);
    if (state == 15) Script(Click(200, 9, 9, "right"));
    fnCardBattleStep();
    fnDrawBattleCommands();
    fnDrawMemberStatus(0);
  }
  Script(EscapeClick(800));
  fnStartCardBattle(1, 0);
  EXPECT_EQ(sCardBattle.bBattleOver, 1);
}

TEST_F(BattleWorld, ABlockWithFieldsOutOfRange) {
  Assets();
  card_party_builder::Block block;
  block.Set("nChosen", 7).Set("nActing", -3).Set("member[0].level", 150).Set("member[0].attribute", 40);
  block.Set("member[1].maxHP", 0).Set("member[1].level", -4).Set("cards[3][0].attribute", 77);
  block.Set("cards[0][0].attribute", 0).Set("cards[0][0].attack", 5).Set("cards[0][0].defence", 5);
  // Of the battle order 9, -5, 1, 77 only the third entry names a member, and that member is
  // marked present here.
  block.Set("bPresent[0]", 1).Set("bPresent[1]", 1).Set("nBattleOrder[0]", 9).Set("nBattleOrder[1]", -5);
  block.Set("nBattleOrder[2]", 1).Set("nBattleOrder[3]", 77).Set("nCardMoney", -50);
  // The weapon goes in first, so that the bad kind lands in a filled slot.
  block.MemberWeapon(0, 0, 3).Set("memberWeapons[0].kind", 99);
  sCardParty = block.Party();
  // Attack bare-handed a few times (a right click closes whatever is open), then flee.
  const card_assets::Place hand = card_assets::FreehandPlace();
  std::string script;
  for (int round = 0; round < 3; ++round) {
    // Rounds start at 800, 4800 and 8800 ms, and the last right click comes at 12300, before the
    // first flee click at 14000.
    const int t = 800 + round * 4000;
    script += IconClick(t, 0);
    script += Click(t + 300, hand.x + 5, hand.y + 5);
    script += Click(t + 3500, 700, 20, "right");
  }
  for (int k = 0; k < 200; ++k) script += EscapeClick(14000 + 700 * k);
  Script(script);
  sGameConfig.bHarder = 7;
  fnStartCardBattle(1, 0);
  EXPECT_EQ(sCardBattle.bBattleOver, 1);
  EXPECT_EQ(sCardParty.nChosen >= 0 && sCardParty.nChosen < 4, true);
}

// Runs in the child process of the death test, where only the exit code and stderr reach the
// parent. _exit skips the exit handlers and does not flush stdio, hence the flush before it.
[[noreturn]] void ReportBoxAndExit(int code) {
  const auto& boxes = plat::headless::MessageBoxes();
  std::fprintf(stderr, "box: %s\n", boxes.empty() ? "" : boxes.back().text.c_str());
  std::fflush(stderr);
  _exit(code);
}

TEST_F(BattleWorld, AMissingSpellAnimationTakesTheFatalPath) {
  Assets({.leaveOut = {"CMT\\MAG001.agf"}});
  SetUpBattle();
  // The spell lies in store slot 0, which nItemIndex names below; with the state set by hand, a
  // single step reaches the animation that was left out.
  sCardParty = card_party_builder::Block(sCardParty).StoreSpell(0, 0).Party();
  sCardBattle.nItemIndex = 0;
  sCardBattle.nBattleState = kStateSpellEffect;
  // In this style the child starts the test program afresh and runs this test up to the statement,
  // instead of going on from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The hook is set inside the statement, so it takes effect in the child alone.
  EXPECT_EXIT(
      {
        plat::headless::SetEndHook(ReportBoxAndExit);
        fnCardBattleStep();
      },
      ::testing::ExitedWithCode(1), "box: File Open Error!");
}

}  // namespace
}  // namespace battle_test
