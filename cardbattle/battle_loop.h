// The card battle as a modal mode of the program: fnStartCardBattle draws the enemy of an
// encounter group, loads the battle's images, fighter sets and music, and runs the 50 ms frame
// loop (one state-machine step, the command icons, the status corner, the cursor) until the battle
// is over; then it releases everything and plays the remembered music again.
//
// Images are read from the data folder: CMT\FB%03d.AGF (background), ITC\Operate.agf (overlay),
// CMT\STATUS.AGG, CMT\selecard.agf, CMT\SeleCurs.agf, CMT\ICON.AGG (six command icons),
// CMT\ICO_CARD.AGF, CMT\FREEHAND.AGF, CMT\ico_col.agf, CMT\card.agg (a card per attribute), the
// fighter sets CMT\FIG%03d.NPC, and the party's pictures CMT\FACE%03d.AGG (portraits, image 1),
// CMT\PANEL%03d.AGF (party panel), CMT\ITEMBACK.AGF (inventory), CMT\EQUIP0..2.AGF (equipment
// screen) for members 1..4. A missing picture draws nothing.
#pragma once

#include <cstdint>

#include "cardbattle/card_battle.h"
#include "engine/common/agf.h"
#include "engine/image/image_group.h"

struct BattleImages {
  AgfAnim background;
  AgfAnim operate;
  AgfAnim selecard;
  AgfAnim selecurs;
  AgfAnim icoCard;
  AgfAnim freehand;
  AgfAnim icoCol;
  ImageGroup status;
  ImageGroup icons;
  ImageGroup cards;
  ImageGroup fighters[2];  // 0 enemy, 1 player
  ImageGroup faces[4];
  AgfAnim panels[4];
  AgfAnim itemBack;
  AgfAnim equip[3];
};
extern BattleImages gBattleImages;

// Fighter sets: 1 player, 0 enemy.
constexpr int32_t kPlayerSide = 1;
constexpr int32_t kEnemySide = 0;

// fnStartCardBattle (card_battle.h): a group outside 0..24 starts no battle (a line in the debug log).
// False when the six command icons of CMT\ICON.AGG cannot all be read (a missing, empty, damaged or
// short group, or an icon that does not open): the box "File Can't Open!" with the name as caption
// (the group loader's own for a file it cannot open), and the set-up undone as fnEndCardBattle
// does; fnStartCardBattle then fights no battle (a line in the debug log), neither won nor lost.
bool fnSetupCardBattle(int32_t fighter, int32_t enemyRow, int32_t background);
void fnEndCardBattle();
// One state-machine step.
void fnCardBattleStep();
// The command icons, their slide, highlight and tooltip, and in state -1 the click on one.
void fnDrawBattleCommands();
// The non-empty log lines at x 120, y 390 + 18 k.
void fnDrawBattleLog();
// 1 when the fighter set CMT\FIG%03d.NPC loaded; a file that cannot be opened shows the box
// "File Cant Open!" with the name as caption; an empty or damaged one fails silently.
int32_t fnLoadFighter(int32_t fighter, int32_t side);
void fnFreeFighter(int32_t side);
// Halves every pixel of x 0..639, y 0..359 of an 800-wide buffer in the screen's layout.
void fnDarkenBattleArea(uint16_t* buffer);

// Every sound the battle starts, for tests that follow them (null: none).
using BattleSoundHook = void (*)(const char* file, int32_t loop, int32_t channel);
void fnSetBattleSoundHook(BattleSoundHook hook);
