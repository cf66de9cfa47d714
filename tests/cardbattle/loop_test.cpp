// The battle loop headless: set-up and teardown with the music, the guards and right clicks of
// each state, the icons' slide and click, a frame covering the one before, the closing pause and
// the defeat on virtual time.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>

#include "cardbattle/battle_loop.h"
#include "cardbattle/battle_rules.h"
#include "cardbattle/battle_screens.h"
#include "cardbattle/card_tables.h"
#include "cardbattle/gains.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/sound/cd_audio.h"
#include "engine/startup/debug_output.h"
#include "engine/text/sys_colors.h"
#include "game/game_state.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "tests/cardbattle/battle_world.h"
#include "tests/engine/raster/pixel_layout.h"

namespace battle_test {
namespace {

TEST_F(BattleWorld, SetUpPlaysMusic13AndTheEndRestoresTheMusic) {
  Assets();
  fnPlayCdTrack(4, 0);
  fnSetupCardBattle(1, 0, 1);
  EXPECT_EQ(SoundSettings.nCdMusic, 13);
  EXPECT_EQ(SoundSettings.nCdRepeat, 1);
  const CardBattleState& b = sCardBattle;
  EXPECT_EQ(b.nBattleState, -1);
  EXPECT_EQ(b.nFollowUp, -1);
  EXPECT_EQ(b.nCardList, -1);
  EXPECT_EQ(b.nCardIndex, -1);
  EXPECT_EQ(b.enemy.HP, b.enemy.maxHP);
  EXPECT_EQ(b.bSupportAllowed, 1);
  EXPECT_EQ(b.bTakeOverAllowed, 1);
  EXPECT_EQ(b.bSlideIn, 1);
  EXPECT_EQ(gBattleImages.icons.nImageCount, 6);
  EXPECT_EQ(gBattleImages.fighters[kPlayerSide].nImageCount, 7);
  EXPECT_EQ(gBattleImages.fighters[kEnemySide].nImageCount, 5);
  fnEndCardBattle();
  EXPECT_EQ(SoundSettings.nCdMusic, 4);
  EXPECT_EQ(SoundSettings.nCdRepeat, 0);
  EXPECT_EQ(gBattleImages.icons.nImageCount, 0);
}

TEST_F(BattleWorld, AnEscapeEndsTheBattle) {
  Assets();
  // The icons slide in for 10 frames of 50 ms; then the escape icon is clicked.
  Script(IconClick(800, 5));
  fnStartCardBattle(1, 0);
  EXPECT_EQ(std::string(sCardBattle.log[2]).rfind("远处传来诡异的笑声，", 0), 0u);
  EXPECT_EQ(std::string(sCardBattle.log[3]), "阿德逃跑成功了！");
  EXPECT_TRUE(Played("wav\\WAV001.wav", 2));
  EXPECT_EQ(sGameConfig.nBattleLost, 0);
  EXPECT_EQ(gBattleImages.background.nFileSize, 0u);  // released
}

// A member who fell in an earlier battle does not fight first: the set-up takes the first of the
// stepping-in order with HP left, with that member's fighter set (member 1: CMT\FIG002.NPC; the
// leader's set is left empty, so loading it would give no images). Whatever the end, the fallen get
// up with 1 HP.
TEST_F(BattleWorld, AFallenLeaderSitsOutAndGetsUpAfterTheBattle) {
  Assets();
  Put("CMT\\FIG001.NPC", {});
  sCardParty.member[0].HP = 0;
  sCardParty.bKnockedOut[0] = 1;
  fnSetupCardBattle(1, 0, 1);
  EXPECT_EQ(sCardParty.nChosen, 1);
  EXPECT_EQ(sCardParty.nActing, 1);
  EXPECT_EQ(gBattleImages.fighters[kPlayerSide].nImageCount, 7);
  fnEndCardBattle();
  Script(IconClick(800, 5));
  fnStartCardBattle(1, 0);
  EXPECT_EQ(std::string(sCardBattle.log[3]), "琳逃跑成功了！");
  EXPECT_EQ(sCardParty.member[0].HP, 1);
  EXPECT_EQ(sCardParty.bKnockedOut[0], 0);
  EXPECT_EQ(sCardParty.member[1].HP, sCardParty.member[1].maxHP);
  EXPECT_EQ(sGameConfig.nBattleLost, 0);
}

// With nobody to fight the battle is not fought: counted lost at once, no music, no frames; the
// fallen get up rested (full HP), so the next battle is fought.
TEST_F(BattleWorld, ABattleWithNobodyToFightIsLost) {
  Assets();
  gDebugOutput.SetOutput(true, false);
  sCardParty.member[0].HP = sCardParty.member[1].HP = 0;
  const uint32_t start = plat::TickCount();
  fnStartCardBattle(1, 0);
  EXPECT_LT(plat::TickCount() - start, 50u);
  EXPECT_EQ(sGameConfig.nBattleLost, 1);
  EXPECT_EQ(SoundSettings.nCdMusic, -1);
  EXPECT_NE(std::string(gDebugOutput.RecentLine(0)).find("no member present can fight"), std::string::npos)
      << gDebugOutput.RecentLine(0);
  EXPECT_EQ(sCardParty.member[0].HP, sCardParty.member[0].maxHP);
  EXPECT_EQ(sCardParty.member[1].HP, sCardParty.member[1].maxHP);
  EXPECT_GT(sCardParty.member[1].maxHP, 1);
  EXPECT_EQ(fnFirstFitMember(sCardParty), 0);
}

// A command icon group that cannot be read whole is refused before the battle: one box
// "File Can't Open!" with the file's name as caption (the group loader's own for a file it cannot
// open, the set-up's for the rest), the set-up undone (the music of before again, no picture
// loaded), and the battle not fought: back at once, neither won nor lost, with a line in the log.
TEST_F(BattleWorld, ACommandIconGroupThatCannotBeReadRefusesTheBattle) {
  using image_writers::WrittenFile;
  struct Variant {
    const char* what;
    std::function<void(WrittenFile&)> damage;
    bool remove;
  };
  const Variant variants[] = {
      {"missing", nullptr, true},
      {"empty", [](WrittenFile& f) { f.Truncate(0); }, false},
      {"count 0", [](WrittenFile& f) { f.Set("count", 0); }, false},
      {"cut by one byte", [](WrittenFile& f) { f.Truncate(f.bytes.size() - 1); }, false},
      {"first size 0", [](WrittenFile& f) { f.Set("size[0]", 0); }, false},
      {"first size -1", [](WrittenFile& f) { f.Set("size[0]", 0xFFFFFFFFu); }, false},
      {"five icons", [](WrittenFile& f) { f.Set("count", 5); }, false},
      {"an icon that does not open", [](WrittenFile& f) { f.Fill("image[5]", 0); }, false},
  };
  gDebugOutput.SetOutput(true, false);
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.what);
    Assets();
    WrittenFile icons = card_assets::Files().at("CMT\\ICON.AGG");
    if (v.remove) {
      ASSERT_TRUE(plat::RemoveFile("CMT\\ICON.AGG"));
    } else {
      v.damage(icons);
      Put("CMT\\ICON.AGG", icons.bytes);
    }
    fnPlayCdTrack(4, 0);
    const size_t boxes = plat::headless::MessageBoxes().size();
    ASSERT_FALSE(fnSetupCardBattle(1, 0, 1));
    ASSERT_EQ(plat::headless::MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(plat::headless::MessageBoxes().back().text, "File Can't Open!");
    EXPECT_EQ(plat::headless::MessageBoxes().back().caption, "CMT\\ICON.AGG");
    EXPECT_EQ(SoundSettings.nCdMusic, 4);
    EXPECT_EQ(SoundSettings.nCdRepeat, 0);
    EXPECT_EQ(gBattleImages.background.nFileSize, 0u);
    EXPECT_EQ(gBattleImages.icons.nImageCount, 0);
    EXPECT_EQ(gBattleImages.status.nImageCount, 0);
    sCardParty.nCardMoney = 7;
    const uint32_t start = plat::TickCount();
    fnStartCardBattle(1, 0);
    EXPECT_LT(plat::TickCount() - start, 50u);
    EXPECT_EQ(sGameConfig.nBattleLost, 0);
    EXPECT_EQ(sCardParty.nCardMoney, 7);
    EXPECT_EQ(SoundSettings.nCdMusic, 4);
    EXPECT_EQ(std::string(gDebugOutput.RecentLine(0)),
              std::string("card battle: the command icons CMT\\ICON.AGG cannot be read") + kFromProgram);
  }
}

// The battle's end stops sound channel 0 (and no other) after the teardown, and plays the music
// of before again only while CD music is on: switched off, the set-up's music 13 stays the
// current number and the disc is not started.
TEST_F(BattleWorld, TheEndStopsChannel0AndRestoresTheMusicOnlyWhenOn) {
  Assets();
  for (const int32_t on : {1, 0}) {
    SCOPED_TRACE(on);
    SoundSettings.bCdMusicOn = 1;
    fnPlayCdTrack(4, 0);
    SoundSettings.bCdMusicOn = on;
    SoundSettings.wPlaying = 0x7;  // channels 0, 1 and 2 started
    Script(IconClick(800, 5));
    fnStartCardBattle(1, 0);
    ASSERT_EQ(std::string(sCardBattle.log[3]), "阿德逃跑成功了！");
    EXPECT_EQ(SoundSettings.wPlaying & 1, 0);
    EXPECT_EQ(SoundSettings.wPlaying & 4, 4);  // WAV001 of the click, still playing
    EXPECT_EQ(SoundSettings.nCdMusic, on ? 4 : 13);
    EXPECT_EQ(SoundSettings.nCdRepeat, on ? 0 : 1);
  }
  SoundSettings.bCdMusicOn = 1;
}

// Hovering the enemy's idle image in the command wait with hints on: at x 420, y = the mouse's
// y, a box 72 high framed black, max(8 x the name's visible length + 72, 8 x the level numerals'
// + 80) wide. 便便伞 (6 bytes) at level 1 (一百, 4 bytes): 120 from the name; 甲 (2 bytes): 112
// from the numerals.
TEST_F(BattleWorld, TheEnemyHintBoxIsAsWideAsItsLongerLine) {
  Assets();
  struct Case {
    const char* name;
    int32_t width;
  };
  const Case cases[] = {{"便便伞", 120}, {"甲", 112}};
  const card_assets::Place e = card_assets::EnemyPlace();
  const int32_t y = e.y + 30;
  const uint16_t black = gSysColors[kSysBlack];
  const auto at = [](int32_t x, int32_t row) { return gFrameBuffer[row * 800 + x]; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpBattle();
    std::snprintf(sCardBattle.enemy.name, sizeof sCardBattle.enemy.name, "%s", c.name);
    sCardBattle.enemy.level = 1;
    Mouse(e.x + 10, y, 0);
    fnBattleCommandWait();
    const int32_t right = 420 + c.width, below = y + 72;
    // Under the text: the left and right edges, the inside and the outside beside them.
    EXPECT_EQ(at(420, y + 68), black);
    EXPECT_EQ(at(right, y + 68), black);
    EXPECT_NE(at(right - 1, y + 68), black);
    EXPECT_NE(at(right + 1, y + 68), black);
    // The top and bottom rows, and the rows just outside them.
    EXPECT_EQ(at(right - 2, y), black);
    EXPECT_EQ(at(right - 2, below), black);
    EXPECT_NE(at(right - 2, below - 1), black);
    EXPECT_NE(at(right - 2, below + 1), black);
    EXPECT_NE(at(right - 2, y - 1), black);
    fnEndCardBattle();
  }
}

// A hovered command icon's tooltip, with hints on, once the icons are in place: w = the label's
// visible length, left = x + width / 2 - 4 w (kept within 30..(75 - w) x 8), the box framed black
// from (left, 300) to (left + 10 + 8 w, 320).
TEST_F(BattleWorld, TheTooltipBoxStandsOnRows300To320) {
  Assets();
  SetUpBattle();
  sCardBattle.bSlideIn = 0;
  const uint16_t black = gSysColors[kSysBlack];
  const auto at = [](int32_t x, int32_t row) { return gFrameBuffer[row * 800 + x]; };
  // 【卡片或徒手攻击】, 【使用咒文】, 【逃跑】: 9, 6 and 4 characters of two bytes.
  const std::pair<int32_t, int32_t> icons[] = {{0, 18}, {1, 12}, {5, 8}};
  for (const auto& [i, w] : icons) {
    SCOPED_TRACE(i);
    const card_assets::Place p = card_assets::IconPlace(i);
    int32_t left = p.x + p.w / 2 - 4 * w;
    left = std::max(30, std::min(left, (75 - w) * 8));
    std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0x1234);
    Mouse(p.x + 1, p.y - 72 + 1, 0);
    fnDrawBattleCommands();
    const int32_t right = left + 10 + 8 * w;
    for (const int32_t x : {left, left + 1, right - 1, right}) {
      EXPECT_EQ(at(x, 300), black) << x;
      EXPECT_EQ(at(x, 320), black) << x;
      EXPECT_EQ(at(x, 299), 0x1234) << x;
      EXPECT_EQ(at(x, 321), 0x1234) << x;
    }
    EXPECT_EQ(at(left, 310), black);
    EXPECT_EQ(at(right, 310), black);
    EXPECT_EQ(at(left - 1, 310), 0x1234);
    EXPECT_EQ(at(right + 1, 310), 0x1234);
  }
}

TEST_F(BattleWorld, AGroupOutsideTheTableStartsNoBattle) {
  sCardParty.nCardMoney = 7;
  fnStartCardBattle(1, 25);
  fnStartCardBattle(1, -1);
  EXPECT_EQ(SoundSettings.nCdMusic, -1);
  EXPECT_EQ(sCardParty.nCardMoney, 7);
  EXPECT_EQ(sGameConfig.nBattleLost, 0);
}

TEST_F(BattleWorld, GuardsFallBackAtOnce) {
  Assets();
  struct Case {
    int state, chain, support, takeOver;
  };
  const Case cases[] = {{1, 1, 1, 1}, {2, 3, 1, 1}, {2, 4, 1, 1}, {2, 0, 0, 1}, {4, 3, 1, 1}, {4, 0, 1, 0}};
  for (const Case& c : cases) {
    SetUpBattle();
    sCardBattle.nBattleState = c.state;
    sCardBattle.nChainCount = c.chain;
    sCardBattle.bSupportAllowed = c.support;
    sCardBattle.bTakeOverAllowed = c.takeOver;
    fnCardBattleStep();
    EXPECT_EQ(sCardBattle.nBattleState, -1) << c.state << " " << c.chain;
    EXPECT_TRUE(Sounds().empty());
  }
}

TEST_F(BattleWorld, RightClicksGoBack) {
  Assets();
  for (int state : {0, 1, 2, 4, 6}) {
    SetUpBattle();
    sCardBattle.bSlideIn = 0;
    sCardBattle.nBattleState = state;
    sCardBattle.nCardList = 3;
    Mouse(700, 10, kMouseRight);
    fnCardBattleStep();
    SCOPED_TRACE(state);
    EXPECT_EQ(sCardBattle.nBattleState, state == 6 ? 0 : -1);
    EXPECT_EQ(sCardBattle.bSlideIn, state == 6 ? 0 : 1);
    EXPECT_TRUE(Played("wav\\WAV008.wav", 1));
    EXPECT_EQ(nMouseButtons, 0u);
  }
}

TEST_F(BattleWorld, TheEquipmentScreenClosesToTheCommand) {
  Assets();
  SetUpBattle();
  sCardBattle.nBattleState = kStateEquip;
  sCardBattle.bSlideIn = 0;
  Script(Click(100, 700, 20, "right"));
  fnCardBattleStep();
  EXPECT_EQ(sCardBattle.nBattleState, -1);
  EXPECT_EQ(sCardBattle.bSlideIn, 1);
  EXPECT_TRUE(Played("wav\\WAV008.wav", 1));
}

TEST_F(BattleWorld, IconsSlideInAndAClickChoosesTheirState) {
  Assets();
  SetUpBattle();
  const int32_t x = card_assets::IconPlace(0).x;  // 130
  const int32_t want[9] = {65, 97, 113, 121, 125, 127, 128, 129, 129};
  for (int f = 0; f < 9; ++f) {
    fnDrawBattleCommands();
    EXPECT_EQ(sCardBattle.slideX[0], want[f]) << f;
  }
  fnDrawBattleCommands();
  EXPECT_EQ(sCardBattle.bSlideIn, 0);
  EXPECT_EQ(sCardBattle.slideX[0], 0);
  EXPECT_EQ(sCardBattle.slideFrames, 0);
  (void)x;
  for (int i = 0; i < 6; ++i) {
    const card_assets::Place p = card_assets::IconPlace(i);
    sCardBattle.nBattleState = -1;
    sCardBattle.nItemIndex = 5;
    Sounds().clear();
    Mouse(p.x + 1, p.y - 72 + 1, kMouseLeft);
    fnDrawBattleCommands();
    EXPECT_EQ(sCardBattle.nBattleState, i);
    EXPECT_EQ(sCardBattle.nItemIndex, 0);
    EXPECT_EQ(nMouseButtons, 0u);
    EXPECT_TRUE(Played("wav\\WAV002.wav", 1));  // entering
    EXPECT_TRUE(Played("wav\\WAV001.wav", 2));
    EXPECT_EQ(sCardBattle.bSlideIn, i == 4 ? 1 : 0);
    sCardBattle.bSlideIn = 0;
  }
  // Outside state -1 a click does nothing.
  sCardBattle.nBattleState = 7;
  Mouse(card_assets::IconPlace(0).x + 1, card_assets::IconPlace(0).y - 72 + 1, kMouseLeft);
  fnDrawBattleCommands();
  EXPECT_EQ(sCardBattle.nBattleState, 7);
}

TEST_F(BattleWorld, ClosingPauseEndsAfter3000Ms) {
  Assets();
  SetUpBattle();
  const uint32_t start = plat::TickCount();
  fnBattleClosingPause();
  const uint32_t took = plat::TickCount() - start;
  EXPECT_GE(took, 3000u);
  EXPECT_LT(took, 3100u);
  EXPECT_EQ(sCardBattle.bBattleOver, 1);
  // A click ends it at once (once released).
  sCardBattle.bBattleOver = 0;
  Script(Click(500, 10, 10));
  const uint32_t again = plat::TickCount();
  fnBattleClosingPause();
  EXPECT_LT(plat::TickCount() - again, 700u);
}

TEST_F(BattleWorld, DefeatEndsAfter10000MsWithTheLossMarks) {
  Assets();
  SetUpBattle(86);
  sGameConfig.nLossMark1 = 1;
  const uint32_t start = plat::TickCount();
  fnBattleDefeat();
  const uint32_t took = plat::TickCount() - start;
  EXPECT_GE(took, 10000u);
  EXPECT_LT(took, 10100u);
  EXPECT_EQ(sCardBattle.bBattleOver, 1);
  EXPECT_EQ(sGameConfig.nBattleLost, 1);
  EXPECT_EQ(sGameConfig.nLossMark2, 1);
  EXPECT_EQ(sGameConfig.nLossMark1, 0);
}

TEST_F(BattleWorld, DarkeningHalvesOnlyTheBattleArea) {
  std::vector<uint16_t> buf(800 * 600, 0xFFFF);
  b555Mode = 0;
  fnDarkenBattleArea(buf.data());
  EXPECT_EQ(buf[0], 0x7BEF);
  EXPECT_EQ(buf[359 * 800 + 639], 0x7BEF);
  EXPECT_EQ(buf[359 * 800 + 640], 0xFFFF);
  EXPECT_EQ(buf[360 * 800], 0xFFFF);
  b555Mode = 1;
  std::fill(buf.begin(), buf.end(), 0x7FFF);
  fnDarkenBattleArea(buf.data());
  EXPECT_EQ(buf[0], 0x3DEF);
  b555Mode = 0;
}

// The demo's background and overlay together cover the whole screen each frame of the command
// wait: nothing of the frame before (the map, older log lines) stays outside the battle area.
TEST_F(BattleWorld, ACommandFrameCoversWhatTheFrameBeforeLeft) {
  Assets();
  SetUpBattle();
  ASSERT_EQ(sCardBattle.nBattleState, -1);
  const auto outside = [](int i) { return i % 800 >= 640 || i / 800 >= 360; };
  const uint16_t marker = 0x1234;
  std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, marker);
  fnBattleLogAdd("first line, longer than the ones after it");
  fnCardBattleStep();
  int left = 0;
  for (int i = 0; i < kScreenPixels; ++i) left += outside(i) && gFrameBuffer[i] == marker;
  EXPECT_EQ(left, 0);
  // Four newer lines push the long one out: the frame drawn over the old one equals a frame
  // drawn on a cleared screen.
  for (const char* t : {"a", "b", "c", "d"}) fnBattleLogAdd(t);
  fnCardBattleStep();
  const std::vector<uint16_t> over(gFrameBuffer, gFrameBuffer + kScreenPixels);
  std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, marker);
  fnCardBattleStep();
  int differ = 0;
  for (int i = 0; i < kScreenPixels; ++i) differ += outside(i) && gFrameBuffer[i] != over[i];
  EXPECT_EQ(differ, 0);
}

TEST_F(BattleWorld, TheStatusCornerBar) {
  Assets();
  SetUpBattle();
  struct Case {
    int hp, maxHp, bonus, height;
    int colour;
  };
  const Case cases[] = {{25, 50, 0, 42, kSysRed}, {60, 50, 5, 60 * 85 / 999, kSysGreen}, {10, 0, 0, 0, kSysRed}};
  for (const Case& c : cases) {
    sCardParty.member[0].HP = c.hp;
    sCardParty.member[0].maxHP = c.maxHp;
    sCardParty.growth[0].maxHpBonus = c.bonus;
    std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0x1234);
    fnDrawMemberStatus(0);
    SCOPED_TRACE(c.hp);
    if (c.height > 0) {
      EXPECT_EQ(gFrameBuffer[(465 - c.height) * 800 + 26], gSysColors[c.colour]);
    }
    EXPECT_EQ(gFrameBuffer[(465 - c.height - 1) * 800 + 26], gSysColors[kSysWhite]);
  }
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

// On an RGB555 screen: the images come decoded in its layout, the darkening keeps its channels
// apart, and a battle runs to its end.
TEST_F(BattleWorld, OnAnRgb555Screen) {
  test_pixels::UseLayout(true);
  fnInitSysColors();
  Assets();
  SetUpBattle();
  std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0x7FFF);
  fnDarkenBattleArea(gFrameBuffer);
  EXPECT_EQ(gFrameBuffer[0], 0x3DEF);
  fnEndCardBattle();
  Script(IconClick(800, 5));
  fnStartCardBattle(1, 0);
  EXPECT_EQ(sCardBattle.bBattleOver, 1);
  // The background's colour (r 3, g 21, b 10; 0x1AAA as stored), decoded for this screen: g 10.
  EXPECT_EQ(gFrameBuffer[10 * 800 + 10], (3 << 10) | (10 << 5) | 10);
  test_pixels::UseLayout(false);
  fnInitSysColors();
}

}  // namespace
}  // namespace battle_test
