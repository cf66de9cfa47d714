// The victory with its panels, the defeat, the closing pause, the status corner and the
// gained-items panel.
#include <cstdio>

#include "cardbattle/battle_draw.h"
#include "cardbattle/battle_loop.h"
#include "cardbattle/battle_rules.h"
#include "cardbattle/battle_screens.h"
#include "cardbattle/battle_state.h"
#include "cardbattle/card_party.h"
#include "cardbattle/card_tables.h"
#include "cardbattle/gains.h"
#include "engine/image/agf_file.h"
#include "engine/input/keyboard.h"
#include "engine/raster/raster.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/text/text.h"
#include "game/map_defaults.h"
#include "platform/clock.h"

using namespace battle_draw;

namespace {

// True while a key or a mouse button is down. The press is only looked at, not used up, so the
// loops here call ClearInput before and after; otherwise the click that closes one panel could
// close the next one too.
bool InputArrived() { return fnAnyKeyDown() || nMouseButtons != 0; }

void ClearInput() {
  fnClearKeys();
  fnWaitMouseRelease();
}

// The box of the victory, level-up, gained-items and defeat panels with its 24-pixel title.
void PanelBox(int32_t frame, const char* title, int32_t titleY) {
  // The box spans x 180 to 480, so 330 is its middle. Half a visible character of the 24-pixel
  // font counts 6 pixels: a title of visible length 12 starts at 330 - 72 = 258.
  DarkBox(180, 60, 480, 280, frame);
  Text24(330 - 6 * fnVisibleTextLength(title), titleY, title);
}

void PanelLines() {
  for (int32_t k = 0; k < gGainedItems.nLines && k < kGainedLines; ++k) {
    if (gGainedItems.lines[k][0] != '\0') Text16(208, 100 + 18 * k, gGainedItems.lines[k]);
  }
}

// Handed to fnGrowMembers as its callback and blocks until input. `level` is the level being left,
// and the row after it is read too, so level + 1 must be a valid row of gLevelTable[m].
void LevelUpPanel(int32_t m, int32_t level) {
  const BattleMember& member = sCardParty.member[m];
  const LevelRecord& now = gLevelTable[m][level];
  const LevelRecord& next = gLevelTable[m][level + 1];
  Sound("wav\\WAV001.wav", 0, 2);
  char title[128];
  fnFormatBounded(title, sizeof title, "$YELLOW$【%s升级了】$WHITE$", member.name);
  while (true) {
    // Marks the start of the frame for fnWaitSinceMark(50) at the loop's end, which paces the
    // panel at 50 ms a frame.
    fnMarkTime();
    fnFrameTick();
    if (InputArrived()) break;
    DrawAtHeader(gBattleImages.background);
    Overlay();
    PanelBox(kSysGreen, title, 66);
    fnDrawRectClipped(181, 61, 479, 279, gSysColors[kSysWhite], gFrameBuffer);
    char line[96];
    fnFormatBounded(line, sizeof line, "〖等  级〗%4d--->$GREEN$%4d$WHITE$", level, level + 1);
    Text16(240, 100, line);
    fnFormatBounded(line, sizeof line, "〖攻击力〗%4d--->$GREEN$%4d$WHITE$", now.attack, next.attack);
    Text16(240, 116, line);
    fnFormatBounded(line, sizeof line, "〖防御力〗%4d--->$GREEN$%4d$WHITE$", now.defence, next.defence);
    Text16(240, 132, line);
    fnFormatBounded(line, sizeof line, "〖体  力〗%4d--->$GREEN$%4d$WHITE$", now.maxHP, next.maxHP);
    Text16(240, 148, line);
    EndFrame(sCardParty.nActing);
    fnWaitSinceMark(50);
  }
  fnClearGainedItems();
  ClearInput();
}

}  // namespace

// Books the spoils before the first frame and holds the picture until input, even when bReady is
// clear and no panel shows. Members grow only after the gains are dismissed and cleared, so the
// level-up panels follow one by one; bBattleOver is set last.
void fnBattleVictory() {
  CardBattleState& b = sCardBattle;
  fnVictorySpoils(b, sCardParty);
  ClearInput();
  while (true) {
    fnFrameTick();
    if (InputArrived()) break;
    DrawAtHeader(gBattleImages.background);
    Overlay();
    if (gGainedItems.bReady) {
      PanelBox(kSysGreen, "$GREEN$【战斗胜利】$WHITE$", 66);
      PanelLines();
    }
    EndFrame(sCardParty.nActing);
  }
  fnClearGainedItems();
  ClearInput();
  fnGrowMembers(b, sCardParty, LevelUpPanel);
  b.bBattleOver = 1;
}

// Shows the defeat for at most 10 seconds, or until input; the enemy's taunt joins the panel after
// 3 seconds.
void fnBattleDefeat() {
  CardBattleState& b = sCardBattle;
  ClearInput();
  const uint32_t start = plat::TickCount();
  char taunt[kLogLineBytes];
  fnFormatBounded(taunt, sizeof taunt,
                  "%s：“哼！就这点道行还想去西天，不自量力！想打赢我，再去练一百亿年吧！哈哈哈。。。”", b.enemy.name);
  while (true) {
    fnFrameTick();
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to 0x00000100
    // gives 0x200, 512 ms.
    const uint32_t elapsed = plat::TickCount() - start;
    if (elapsed >= 10000 || InputArrived()) break;
    BackgroundAndEnemy();
    Overlay();
    PanelBox(kSysRed, "$RED$【全体阵亡】$WHITE$", 80);
    if (elapsed >= 3000) fnDrawGridText16(202, 120, 16, 0, 1, taunt);
    EndFrame(sCardParty.nChosen);
  }
  ClearInput();
  b.bBattleOver = 1;
  fnMarkDefeat();
}

// Holds the empty battlefield for 3 seconds, cut short by input, before the battle is reported
// over.
void fnBattleClosingPause() {
  ClearInput();
  const uint32_t start = plat::TickCount();
  while (true) {
    fnFrameTick();
    if (plat::TickCount() - start >= 3000 || InputArrived()) break;
    DrawAtHeader(gBattleImages.background);
    Overlay();
    EndFrame(sCardParty.nActing);
  }
  ClearInput();
  sCardBattle.bBattleOver = 1;
}

// Draws once and returns; unlike the victory loop it neither waits nor clears the gains, which is
// left to the caller.
void fnDrawGainedItems() {
  if (!gGainedItems.bReady) return;
  PanelBox(kSysGreen, "$GREEN$【获得物品】$WHITE$", 66);
  PanelLines();
}

void fnDrawMemberStatus(int32_t k) {
  CardParty& p = sCardParty;
  if (fnCheckedMember(k) < 0) return;
  const BattleMember& m = p.member[k];
  fnSetTextColor(0, gSysColors[kSysWhite]);
  if (AgfAnim* face = Image(gBattleImages.faces[k], 1)) {
    fnAgfNextFrame(face, 1);
    // Anchors the portrait by its lower right corner at (100, 450), so pictures of different sizes
    // line up.
    Draw(*face, 100 - W(*face), 450 - H(*face));
  }
  fnFillRect(25, 381, 28, 466, gSysColors[kSysWhite], gFrameBuffer);
  int32_t height = 0;
  uint16_t colour = gSysColors[kSysRed];
  // The bar is 85 pixels high. HP beyond the maximum plus its bonus turns it green on a scale of
  // 999: 500 HP gives 42 pixels. Otherwise it is red and relative to maxHP: 60 of 200 gives 25. HP
  // between the maximum and the bonus limit overshoots and is cut to 85. A maxHP of 0 skips the
  // division.
  if (m.HP > m.maxHP + p.growth[k].maxHpBonus) {
    height = m.HP * 85 / 999;
    colour = gSysColors[kSysGreen];
  } else if (m.maxHP > 0) {
    height = m.HP * 85 / m.maxHP;
  }
  if (height < 0) height = 0;
  if (height > 85) height = 85;
  fnFillRect(25, 465 - height, 28, 466, colour, gFrameBuffer);
  char text[96];
  std::snprintf(text, sizeof text, "%4d/%-4d", m.HP, m.maxHP);
  Text16(35, 450, text);
  fnDrawRectClipped(23, 380, 28, 466, gSysColors[kSysYellow], gFrameBuffer);
  const bool over = gHintsOn && MouseIn(60, 370, 100, 450);
  HoverSound(400, over);
  if (!over) return;
  fnFillRect(120, 380, 320, 460, gSysColors[kSysYellow], gFrameBuffer);
  fnDrawRectClipped(120, 380, 320, 460, gSysColors[kSysBlack], gFrameBuffer);
  fnSetTextColor(0, gSysColors[kSysBlack]);
  fnFormatBounded(text, sizeof text, "%-6s〖属性〗%-2s", m.name, fnAttributeName(m.attribute));
  fnDrawText16(126, 385, text, 1, gFrameBuffer);
  const WeaponRecord* w = fnWeaponInHand(p, k);
  const ArmourRecord* a = fnArmourWorn(p, k);
  if (w)
    fnFormatBounded(text, sizeof text, "〖武器〗%-16s", w->name);
  else
    fnCopyBounded(text, sizeof text, "〖武器〗无");
  fnDrawText16(126, 405, text, 1, gFrameBuffer);
  if (a)
    fnFormatBounded(text, sizeof text, "〖防具〗%-16s", a->name);
  else
    fnCopyBounded(text, sizeof text, "〖防具〗无");
  fnDrawText16(126, 425, text, 1, gFrameBuffer);
  // These figures belong to the fighting member, while the lines above describe member k.
  const BattleMember& chosen = p.member[fnFightingMember(p)];
  const WeaponRecord* cw = fnWeaponInHand(p, fnFightingMember(p));
  if (cw)
    fnFormatBounded(text, sizeof text, "〖攻〗%-4d(+%-d)〖防〗%-4d", chosen.attack, cw->attack, chosen.defence);
  else
    fnFormatBounded(text, sizeof text, "〖攻〗%-4d(+0)〖防〗%-4d", chosen.attack, chosen.defence);
  fnDrawText16(126, 445, text, 1, gFrameBuffer);
  fnSetTextColor(0, gSysColors[kSysWhite]);
}

// The equipment screen runs its own loop inside this one step, so the return to the command
// follows only once it is closed.
void fnEquipCommand() {
  fnEquipmentScreen();
  fnBackToCommand(sCardBattle);
}
