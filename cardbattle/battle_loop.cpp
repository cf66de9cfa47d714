// The battle's entry, set-up and teardown, the frame loop with its state table, the command icons,
// the command wait, the log and the fighter sets.
#include "cardbattle/battle_loop.h"

#include <cstdio>
#include <cstring>

#include "cardbattle/battle_draw.h"
#include "cardbattle/battle_rules.h"
#include "cardbattle/battle_screens.h"
#include "cardbattle/battle_state.h"
#include "cardbattle/battle_view_draw.h"
#include "cardbattle/card_lists.h"
#include "cardbattle/card_party.h"
#include "cardbattle/card_tables.h"
#include "cardbattle/gains.h"
#include "engine/common/agf.h"
#include "engine/image/agf_file.h"
#include "engine/raster/raster.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/sound/cd_audio.h"
#include "engine/sound/sound_channels.h"
#include "engine/startup/debug_output.h"
#include "engine/startup/file_checks.h"
#include "engine/startup/system_init.h"
#include "engine/text/text.h"
#include "game/map_defaults.h"
#include "platform/dialog.h"
#include "platform/files.h"

using namespace battle_draw;

// Carries a card battle from its entry to its teardown. fnStartCardBattle draws an enemy from the
// encounter group, has fnSetupCardBattle load the pictures and reset the state, and then loops
// until bBattleOver is set. In each frame fnCardBattleStep runs the handler for nBattleState, and
// fnDrawBattleCommands draws the icons afterwards, so a click on one chooses the state that the
// next frame handles. The pictures are shared through gBattleImages, and fnEndCardBattle releases
// them and brings the earlier music back.
BattleImages gBattleImages;

namespace {

// Track and repeat setting from before the battle. fnSetupCardBattle stores them and
// fnEndCardBattle plays them again, so the end must not be called without a set-up before it.
int32_t gRememberedMusic = -1;
int32_t gRememberedRepeat = 0;
DrawingBattleView gDrawingView;

// In the order of the icons. The same index becomes the battle state when an icon is clicked, so
// labels, icons and the first six states must keep one order.
const char* const kCommandLabels[6] = {
    "$BLACK$【卡片或徒手攻击】$WHITE$", "$BLACK$【使用咒文】$WHITE$",     "$BLACK$【呼叫同伴支援】$WHITE$",
    "$BLACK$【使用道具、药品】$WHITE$", "$BLACK$【呼叫同伴接替】$WHITE$", "$BLACK$【逃跑】$WHITE$",
};

// Steps to a frame only when the open succeeded; a failure is not reported to the caller.
void OpenDecoded(const char* name, AgfAnim* anim, int32_t keepMapped) {
  if (fnAgfOpen(name, anim, keepMapped) > 0) fnAgfNextFrame(anim, 1);
}

void LoadGroupQuietly(const char* name, ImageGroup* group) {
  // A picture of the party that is missing simply draws nothing (no box).
  if (fnIsFileReadable(name)) fnLoadImageGroup(name, group);
}

void OpenPartyPictures() {
  char name[64];
  for (int32_t m = 0; m < kMembers; ++m) {
    // File numbers start at 1: member 0 has FACE001.AGG and PANEL001.AGF.
    std::snprintf(name, sizeof name, "CMT\\FACE%03d.AGG", m + 1);
    LoadGroupQuietly(name, &gBattleImages.faces[m]);
    std::snprintf(name, sizeof name, "CMT\\PANEL%03d.AGF", m + 1);
    OpenDecoded(name, &gBattleImages.panels[m], 0);
  }
  OpenDecoded("CMT\\ITEMBACK.AGF", &gBattleImages.itemBack, 0);
  for (int32_t k = 0; k < 3; ++k) {
    std::snprintf(name, sizeof name, "CMT\\EQUIP%d.AGF", k);
    OpenDecoded(name, &gBattleImages.equip[k], 0);
  }
}

// Also runs after a set-up that stopped at the icons, so it reaches pictures that were not opened
// for this battle.
void CloseAll() {
  BattleImages& g = gBattleImages;
  for (AgfAnim* a : {&g.background, &g.operate, &g.selecard, &g.selecurs, &g.icoCard, &g.freehand, &g.icoCol,
                     &g.itemBack, &g.equip[0], &g.equip[1], &g.equip[2]}) {
    fnAgfClose(a);
  }
  for (AgfAnim& a : g.panels) fnAgfClose(&a);
  for (ImageGroup* grp : {&g.status, &g.icons, &g.cards}) fnFreeImageGroup(grp);
  for (ImageGroup& grp : g.faces) fnFreeImageGroup(&grp);
  fnFreeFighter(kPlayerSide);
  fnFreeFighter(kEnemySide);
}

constexpr const char* kIconGroup = "CMT\\ICON.AGG";
constexpr int32_t kCommandIcons = 6;

// Every command has its icon, and so its click area (an image of the group that could not be
// opened has no size, and no area).
bool CommandIconsReady(ImageGroup& icons) {
  for (int32_t i = 0; i < kCommandIcons; ++i) {
    const AgfAnim* icon = Image(icons, i);
    if (icon == nullptr || W(*icon) <= 0 || H(*icon) <= 0) return false;
  }
  return true;
}

// Whether the group loader has shown its box for the file: one it cannot open or map (or one larger
// than it opens), or an empty one.
bool LoaderToldIt(const char* name) {
  plat::MappedFile file;
  // Opens the file again because the loader's 0 does not tell its failures apart. The answer keeps
  // the set-up from showing a second box for the same file.
  return !file.Open(name, kAgfFileLimit) || file.size() == 0;
}

// The states that draw the overlay after their handler.
bool WithOverlay(int32_t state) {
  // The last test is a range, so a state numbered between kStateMoment and kStateSpellEffect gets
  // the overlay without being named here.
  return state == kStateCommand || state == kStateChooseCards || state == kStateChooseCard ||
         (state >= kStateMoment && state <= kStateSpellEffect);
}

}  // namespace

// Any side but the player's counts as the enemy's. The old set is freed first, so a missing file
// leaves that side without pictures and returns 0. Fighter 7 is read from FIG007.NPC.
int32_t fnLoadFighter(int32_t fighter, int32_t side) {
  if (side != kPlayerSide) side = kEnemySide;
  fnFreeFighter(side);
  char name[64];
  std::snprintf(name, sizeof name, "CMT\\FIG%03d.NPC", fighter);
  if (!fnIsFileReadable(name)) {
    plat::ShowMessageBox(g_hWnd, "File Cant Open!", name, plat::BoxButtons::kOk, plat::BoxIcon::kNone, false);
    return 0;
  }
  // The group reader shows no box for an empty or damaged set: it fails silently.
  return fnLoadImageGroup(name, &gBattleImages.fighters[side]);
}

// The 1 and 0 written here must match the side constants, which fnLoadFighter uses directly as the
// index.
void fnFreeFighter(int32_t side) { fnFreeImageGroup(&gBattleImages.fighters[side == kPlayerSide ? 1 : 0]); }

void fnDarkenBattleArea(uint16_t* buffer) {
  // The shift halves all three colour channels at once, but the lowest bit of one falls into the
  // top of the next; the mask removes those bits. In 565 mode white 0xFFFF becomes 0x7FFF and then
  // 0x7BEF. The 555 layout has its channel borders elsewhere and needs its own mask.
  const uint16_t mask = b555Mode ? 0x3DEF : 0x7BEF;
  // Only the upper 360 rows are darkened; the log, which starts at y = 390, keeps its brightness.
  for (int32_t y = 0; y < 360; ++y) {
    uint16_t* row = buffer + y * kScreenWidth;
    for (int32_t x = 0; x < 640; ++x) row[x] = static_cast<uint16_t>((row[x] >> 1) & mask);
  }
}

void fnDrawBattleLog() {
  // White unless a line's own colour names say otherwise, whatever the text before left.
  fnSetTextColor(0, gSysColors[kSysWhite]);
  for (int32_t k = 0; k < kLogLines; ++k) {
    // An empty line is skipped but keeps its place, as y depends on k alone.
    if (sCardBattle.log[k][0] != '\0') Text16(120, 390 + 18 * k, sCardBattle.log[k]);
  }
}

// Returns false when the command icons are unusable. That is decided before the party and the
// battle state are touched, so only pictures and music have to be undone.
bool fnSetupCardBattle(int32_t fighter, int32_t enemyRow, int32_t background) {
  // Must be read before the battle track starts, or the battle's own music would be remembered.
  gRememberedMusic = SoundSettings.nCdMusic;
  gRememberedRepeat = SoundSettings.nCdRepeat;
  fnPlayCdTrack(13, 1);
  BattleImages& g = gBattleImages;
  char name[64];
  std::snprintf(name, sizeof name, "CMT\\FB%03d.AGF", background);
  OpenDecoded(name, &g.background, 1);
  DrawAtHeader(g.background);
  OpenDecoded("ITC\\Operate.agf", &g.operate, 0);
  Overlay();
  // Shows background and overlay early, while the remaining pictures are still to be loaded.
  fnPresentFrame(gFrameBuffer);
  fnLoadImageGroup("CMT\\STATUS.AGG", &g.status);
  OpenDecoded("CMT\\selecard.agf", &g.selecard, 0);
  OpenDecoded("CMT\\SeleCurs.agf", &g.selecurs, 0);
  // The loader tells a file it cannot open with its box; a damaged group, or one short of the six
  // icons, gets the same box here. Without its commands the battle would be a dead end: it is not
  // fought, and what the set-up began is undone.
  if (fnLoadImageGroup(kIconGroup, &g.icons) == 0 || !CommandIconsReady(g.icons)) {
    if (!LoaderToldIt(kIconGroup)) {
      plat::ShowMessageBox(g_hWnd, "File Can't Open!", kIconGroup, plat::BoxButtons::kOk, plat::BoxIcon::kNone, false);
    }
    fnEndCardBattle();
    return false;
  }
  OpenDecoded("CMT\\ICO_CARD.AGF", &g.icoCard, 0);
  OpenDecoded("CMT\\FREEHAND.AGF", &g.freehand, 0);
  OpenDecoded("CMT\\ico_col.agf", &g.icoCol, 1);
  fnLoadImageGroup("CMT\\card.agg", &g.cards);
  OpenPartyPictures();
  // The chosen member fights when present with HP left; otherwise (fallen, absent, or any number
  // a restored block may hold) the first of the stepping-in order who can, with that member's
  // fighter set.
  const int32_t chosen = fnCheckedMember(sCardParty.nChosen);
  const bool chosenFit = chosen >= 0 && sCardParty.bPresent[chosen] && sCardParty.member[chosen].HP > 0;
  const int32_t fit = fnFirstFitMember(sCardParty);
  if (!chosenFit && fit >= 0) {
    sCardParty.nChosen = fit;
    // Fighter sets are numbered from 1: if member 2 steps in, set 3 is loaded in place of the one
    // the caller asked for.
    fighter = fit + 1;
  } else if (chosen < 0) {
    // Reached only when nobody is fit and the stored number is invalid; 0 at least keeps it usable
    // as an index.
    sCardParty.nChosen = 0;
  }
  sCardParty.nActing = sCardParty.nChosen;
  // A row outside the table becomes row 0, so both table reads below stay in range.
  enemyRow = enemyRow >= 0 && enemyRow < kEnemyRows ? enemyRow : 0;
  fnLoadFighter(fighter, kPlayerSide);
  fnLoadFighter(gEnemyTable[enemyRow].fighter, kEnemySide);
  if (AgfAnim* idle = Image(g.fighters[kEnemySide], 0)) {
    DrawAtHeader(*idle);
    fnAgfNextFrame(idle, 1);
  }
  fnPresentFrame(gFrameBuffer);
  fnResetCardBattleState(&sCardBattle, gEnemyTable[enemyRow]);
  ForgetHovers();
  // The view is registered last, once the pictures are loaded and the state is reset.
  fnSetBattleView(&gDrawingView);
  return true;
}

void fnEndCardBattle() {
  // The view goes before the pictures are closed, in reverse of the set-up order.
  fnSetBattleView(nullptr);
  CloseAll();
  // With music switched off nothing is restarted.
  if (SoundSettings.bCdMusicOn) fnPlayCdTrack(gRememberedMusic, gRememberedRepeat);
}

// Returns when the battle is over. An unknown group or unreadable icons only leave a debug line
// and no battle; a party with nobody fit is marked as defeated.
void fnStartCardBattle(int32_t fighter, int32_t group) {
  if (group < 0 || group >= kEncounterGroupRows) {
    char line[96];
    std::snprintf(line, sizeof line, "card battle: no encounter group %d", group);
    gDebugOutput.Log(line, kFromProgram);
    return;
  }
  if (fnFirstFitMember(sCardParty) < 0) {
    // Nobody to fight: the battle is lost without a blow, and its end stands the fallen up.
    gDebugOutput.Log("card battle: no member present can fight", kFromProgram);
    fnMarkDefeat();
    fnStandUpFallen(sCardParty);
    return;
  }
  const EncounterGroup& g = gEncounterGroups[group];
  // Each group has nine enemy entries, and the remainder gives an index from 0 to 8.
  const int32_t enemy = g.enemy[fnBattleDraw() % 9];
  if (!fnSetupCardBattle(fighter, enemy, g.background)) {
    gDebugOutput.Log("card battle: the command icons CMT\\ICON.AGG cannot be read", kFromProgram);
    return;
  }
  sCardBattle.bBattleOver = 0;
  char line[kLogLineBytes];
  // Needs the set-up to have run, which resets the battle state from the enemy's table row.
  fnFormatBounded(line, sizeof line, "远处传来诡异的笑声，%s出现了！", sCardBattle.enemy.name);
  fnBattleLogAdd(line);
  sCardBattle.nSpellPage = 0;
  while (!sCardBattle.bBattleOver) {
    fnMarkTime();
    fnFrameTick();
    fnCardBattleStep();
    fnDrawBattleCommands();
    fnDrawMemberStatus(sCardParty.nActing);
    fnDrawCursorAndDebug();
    fnPresentFrame(gFrameBuffer);
    fnWaitSinceMark(50);
  }
  fnEndCardBattle();
  fnStopSound(0);
  // Won, lost or fled: the fallen get up for the next battle.
  fnStandUpFallen(sCardParty);
}

void fnCardBattleStep() {
  CardBattleState& b = sCardBattle;
  CardParty& p = sCardParty;
  // Kept before the switch because handlers change nBattleState. Overlay and log below must go by
  // the state whose picture was drawn, not by the next one.
  const int32_t state = b.nBattleState;
  switch (state) {
    case kStateCommand:
      // Acting may have moved to another member on a screen with the chooser; the command state
      // gives it back to the chosen fighter.
      p.nActing = p.nChosen;
      fnBattleCommandWait();
      break;
    case kStateChooseCards: fnChooseCards(); break;
    case kStateChooseSpell:
      // No spell once a chain has begun: the state falls back to the command choice. Support and
      // take-over below are refused in the same way, from three chain links on or when their flag
      // is not 1.
      if (b.nChainCount != 0)
        b.nBattleState = kStateCommand;
      else
        fnChooseSpell();
      break;
    case kStateSupport:
      if (b.nChainCount >= 3 || b.bSupportAllowed != 1)
        b.nBattleState = kStateCommand;
      else
        fnCompanionSupport();
      break;
    case kStateItem: fnUseItemCommand(); break;
    case kStateTakeOver:
      if (b.nChainCount >= 3 || b.bTakeOverAllowed != 1)
        b.nBattleState = kStateCommand;
      else
        fnCompanionTakeOver();
      break;
    case kStateEscape: fnEscapeAttempt(b, p); break;
    case kStateChooseCard: fnChooseCardInList(); break;
    case kStateResolve: fnResolveRound(b, p); break;
    case kStateMoment: fnMomentScreen(); break;
    case kStatePlayerHits: fnPlayerSideHits(b, p); break;
    case kStateEnemyHits: fnEnemySideHits(b, p); break;
    case kStateToolEffect: fnToolEffect(b, p); break;
    case kStateSpellEffect: fnSpellEffect(b, p); break;
    case kStateVictory: fnBattleVictory(); break;
    case kStateDefeat: fnBattleDefeat(); break;
    case kStateEquip: fnEquipCommand(); break;
    case kStateSettle: fnSettleRound(b, p); break;
    case kStateClosingPause: fnBattleClosingPause(); break;
    // An unknown state number leads back to the command choice instead of leaving the loop stuck.
    default: b.nBattleState = kStateCommand; break;
  }
  if (WithOverlay(state)) Overlay();
  if (state == kStateCommand) fnDrawBattleLog();
}

void fnBattleCommandWait() {
  CardBattleState& b = sCardBattle;
  b.nFollowUp = -1;
  BackgroundAndEnemy();
  AgfAnim* card = nullptr;
  // The player's cards run from the left edge inwards and the enemy's from the right: for k = 2
  // they stand at x = 200 and 370. No more than three are drawn, even if the count were higher.
  for (int32_t k = 0; k < b.nChainCount && k < 3; ++k) {
    if ((card = Image(gBattleImages.cards, b.chainPlayer[k].attribute)) != nullptr) Draw(*card, 40 + 80 * k, 230);
    Draw(gBattleImages.icoCard, 31 + 80 * k, 220);
    if ((card = Image(gBattleImages.cards, b.chainEnemy[k].attribute)) != nullptr) Draw(*card, 530 - 80 * k, 40);
    Draw(gBattleImages.icoCard, 521 - 80 * k, 30);
  }
  AgfAnim* idle = Image(gBattleImages.fighters[kEnemySide], 0);
  const bool over = idle != nullptr && MouseOverImage(*idle, X(*idle), Y(*idle));
  // Called with false as well, so that the sound logic also learns when the mouse has left. The
  // icons use the numbers from 200 on, apart from this 100.
  if (gHintsOn) HoverSound(100, over);
  if (!over || !gHintsOn) return;
  const EnemyRecord& e = b.enemy;
  // Capped at 99999: level 12 gives 1200, level 1000 would give 100000 and is cut. The result lies
  // in the shared gChineseNumber, so it is copied right after.
  fnFormatChineseNumber(e.level * 100 > 99999 ? 99999 : e.level * 100);
  char level[64];
  fnCopyBounded(level, sizeof level, gChineseNumber);
  const int32_t nameWidth = 8 * fnVisibleTextLength(e.name) + 72;
  const int32_t levelWidth = 8 * fnVisibleTextLength(level) + 80;
  // The wider of the two lines sets the box: a visible name length of 6 gives 120, a level length
  // of 4 gives 112, so w is 120.
  const int32_t w = nameWidth > levelWidth ? nameWidth : levelWidth;
  const int32_t y = nMouseY;
  TintBox(420, y, 420 + w, y + 72, kSysGreen, kSysBlack);
  fnSetTextColor(0, gSysColors[kSysBlack]);
  char text[kLogLineBytes];
  fnFormatBounded(text, sizeof text, "名称：%s ", e.name);
  fnDrawText16(432, y + 6, text, 1, gFrameBuffer);
  fnFormatBounded(text, sizeof text, "属性：%s", fnAttributeName(e.attribute));
  fnDrawText16(432, y + 26, text, 1, gFrameBuffer);
  fnFormatBounded(text, sizeof text, "道行：%s年", level);
  fnDrawText16(432, y + 46, text, 1, gFrameBuffer);
  // Puts the text colour back to white after the black lines of the box.
  fnSetTextColor(0, gSysColors[kSysWhite]);
}

// Runs in every state, but hover, sound and clicks work only in the command state. Outside it the
// icons are just drawn.
void fnDrawBattleCommands() {
  CardBattleState& b = sCardBattle;
  ImageGroup& icons = gBattleImages.icons;
  const bool sliding = b.bSlideIn == 1 && b.slideFrames < 10;
  if (sliding) ++b.slideFrames;
  fnAgfNextFrame(&gBattleImages.icoCol, 1);
  for (int32_t i = 0; i < 6; ++i) {
    AgfAnim* icon = Image(icons, i);
    if (icon == nullptr) continue;
    const int32_t x = X(*icon), y = Y(*icon);
    int32_t drawX = x;
    if (sliding) {
      // Halves the distance to the resting place in each frame: from 640 towards 400 it goes 520,
      // 460, 430.
      b.slideX[i] = (x + b.slideX[i]) / 2;
      drawX = b.slideX[i];
    }
    // Tests the resting place, not drawX, so the click area holds still while the icon slides.
    const bool over = b.nBattleState == kStateCommand && MouseIn(x, y - 72, x + W(*icon), y - 72 + H(*icon));
    if (over) {
      Draw(gBattleImages.icoCol, drawX, y - 76);
      Draw(*icon, drawX, y - 76);
    } else {
      Draw(*icon, drawX, y - 72);
    }
    if (b.nBattleState == kStateCommand) HoverSound(200 + i, over);
    if (over && gHintsOn) {
      const int32_t w = fnVisibleTextLength(kCommandLabels[i]);
      int32_t left = x + W(*icon) / 2 - 4 * w;
      // Keeps the right edge of the box at 610 or less: for w = 20 the limit is 440, and 440 + 10
      // + 160 is 610. The lower limit of 30 is applied last and wins for a very long label.
      if (left > (75 - w) * 8) left = (75 - w) * 8;
      if (left < 30) left = 30;
      TintBox(left, 300, left + 10 + 8 * w, 320, kSysGreen, kSysBlack);
      Text16(left + 5, 304, kCommandLabels[i]);
    }
    if (over && TakeLeftClick()) {
      Sound("wav\\WAV001.wav", 0, 2);
      b.nItemIndex = 0;
      b.nSpellPage = 0;
      b.nBattleState = i;
      // The slide shows from the next frame on, because sliding was worked out before this loop.
      if (i == kStateTakeOver) fnSlideIconsIn(b);
    }
  }
  // After ten frames the icons are drawn at their exact places again, and the cleared values leave
  // the next slide a fresh start.
  if (sliding && b.slideFrames >= 10) {
    b.bSlideIn = 0;
    b.slideFrames = 0;
    for (int32_t& x : b.slideX) x = 0;
  }
}
