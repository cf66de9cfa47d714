// The card lists and the card picker, the spell list, the party panel with the support and
// take-over states, the member chooser and the description line.
#include "cardbattle/battle_screens.h"

#include <cstdio>

#include "cardbattle/battle_draw.h"
#include "cardbattle/battle_loop.h"
#include "cardbattle/battle_rules.h"
#include "cardbattle/battle_state.h"
#include "cardbattle/card_lists.h"
#include "cardbattle/card_party.h"
#include "cardbattle/card_tables.h"
#include "engine/image/agf_file.h"
#include "engine/raster/raster.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/text/text.h"

using namespace battle_draw;

namespace {

// The change-face view has its own images, apart from gBattleImages. They are valid only between
// fnLoadCardImages and fnFreeCardImages.
ImageGroup gChangeFaceCards;
AgfAnim gChangeFaceFrame;
AgfAnim gChangeFaceSelect;

// Leaves the current screen for `state` on a right click, and does nothing without one.
void RightClickBack(int32_t state) {
  if (!TakeRightClick()) return;
  Sound("wav\\WAV008.wav", 0, 1);
  sCardBattle.nBattleState = state;
  // The icons slide in only on the way back to the command; other states do not start the slide.
  if (state == kStateCommand) fnSlideIconsIn(sCardBattle);
}

// The twelve attribute images with their frame and count; the attribute clicked, else -1.
int32_t AttributeImages(ImageGroup& cards, const AgfAnim& frame, int32_t hoverBase) {
  // A click does not end the loop, so the remaining images are still drawn in that frame.
  int32_t clicked = -1;
  for (int32_t k = 0; k < kCardLists; ++k) {
    AgfAnim* image = Image(cards, k);
    if (image == nullptr) continue;
    const int32_t x = X(*image), y = Y(*image);
    const bool over = MouseOverImage(*image, x, y);
    // Each hover area needs a number of its own. With twelve attributes the battle's list takes
    // 300 to 311 and the change-face view 340 to 351; 320 and 330 to 335 are used by the hand, the
    // page areas and the sort buttons.
    HoverSound(hoverBase + k, over);
    fnAgfSeek(image, over ? 1 : 0);
    DrawAtHeader(*image);
    Draw(frame, x - 9, y - 10);
    char text[32];
    std::snprintf(text, sizeof text, "~T1%2d/96~T0", fnCompactCardList(k));
    Text16(x + W(*image) / 2 - 20, y + H(*image) + 12, text);
    if (over && TakeLeftClick()) {
      Sound("wav\\WAV001.wav", 0, 2);
      clicked = k;
    }
  }
  return clicked;
}

// Darkening halves the pixels already in the buffer, so the scene is redrawn first each time;
// without that the picture would fade to black within a few frames.
void DarkenedBattle() {
  BackgroundAndEnemy();
  fnDarkenBattleArea(gFrameBuffer);
}

}  // namespace

// One frame of the attribute choice. An attribute leads to its card list, the free hand straight
// to the round without a card, a right click back to the command.
void fnChooseCards() {
  CardBattleState& b = sCardBattle;
  DarkenedBattle();
  const int32_t k = AttributeImages(gBattleImages.cards, gBattleImages.icoCard, 300);
  if (k >= 0) {
    // pCardList and nCardList must name the same list, because fnCardInPlay checks the number but
    // reads through the pointer. The count comes from compacting, and the page restarts at 0 since
    // the last list may have been longer.
    b.pCardList = sCardParty.cards[k];
    b.nCardList = k;
    b.nCardCount = fnCompactCardList(k);
    b.nCardPage = 0;
    b.nBattleState = kStateChooseCard;
    return;
  }
  AgfAnim& hand = gBattleImages.freehand;
  const bool over = MouseOverImage(hand, X(hand), Y(hand));
  HoverSound(320, over);
  // The frames are the other way round from the attribute images: 0 is the hovered one here.
  fnAgfSeek(&hand, over ? 0 : 1);
  DrawAtHeader(hand);
  if (over && TakeLeftClick()) {
    Sound("wav\\WAV001.wav", 0, 2);
    // With both at -1, fnCardInPlay returns null, which is how a round without a card is told
    // apart.
    b.nCardList = b.nCardIndex = -1;
    b.nBattleState = kStateResolve;
    return;
  }
  RightClickBack(kStateCommand);
}

// One frame of picking a card from the chosen list, 24 cards a page in two columns of 12. A picked
// card goes to the resolve state, a right click back to the attributes.
void fnChooseCardInList() {
  CardBattleState& b = sCardBattle;
  DarkenedBattle();
  if (TakeRightClick()) {
    Sound("wav\\WAV008.wav", 0, 1);
    b.nBattleState = kStateChooseCards;
    return;
  }
  // A list number out of range falls back to list 0, so the tables and images below are indexed
  // within bounds.
  const int32_t list = b.nCardList >= 0 && b.nCardList < kCardLists ? b.nCardList : 0;
  if (AgfAnim* image = Image(gBattleImages.cards, list)) Draw(*image, 53, 66);
  Draw(gBattleImages.icoCard, 44, 56);
  Text16(58, 182, "~T1相生属性~T0");
  const int32_t gen = fnAttributeGenerates(list), ov = fnAttributeOvercomes(list);
  if (gen >= 0)
    Text16(66, 204, fnAttributeName(gen));
  else
    Text16(82, 204, "无");
  Text16(58, 226, "~T1相克属性~T0");
  if (ov >= 0)
    Text16(66, 248, fnAttributeName(ov));
  else
    Text16(82, 248, "无");
  DrawAtHeader(gBattleImages.selecard);
  // Sorted before any row is read, so the index stored on a click means the order on the screen. A
  // sort button pressed below shows its effect in the next frame.
  fnSortCardList(list);
  const CardRecord* cards = sCardParty.cards[list];
  const int32_t page = b.nCardPage;
  for (int32_t column = 0; column < 2; ++column) {
    for (int32_t i = 0; i < 12; ++i) {
      // Page 1, column 1, row 3 gives 24 + 12 + 3 = 39.
      const int32_t index = page * 24 + column * 12 + i;
      // Leaves only the current column; when the cards ran out in the first, the second stops at
      // its first row.
      if (index >= b.nCardCount || index >= kCardSlots) break;
      // The right column sits 34 pixels higher. Its last row ends at 26 + 253 + 21 = 300, just
      // where the area for the next page begins, while the left one starts at 60, below the area
      // for the previous page.
      const int32_t y = column == 0 ? 60 + 23 * i : 26 + 23 * i;
      const int32_t x0 = column == 0 ? 208 : 398, x1 = column == 0 ? 370 : 560;
      const int32_t rowEnd = column == 0 ? y + 20 : y + 21;
      const bool over = MouseIn(x0, y, x1, rowEnd);
      if (over) fnFillRect(x0, y, x1, rowEnd, gSysColors[kSysYellow], gFrameBuffer);
      // The hovered row's text is black on its yellow fill, the others white.
      char text[64];
      const char* ink = over ? "$BLACK$" : "";
      const char* plain = over ? "$WHITE$" : "";
      // A mystery card hides its values until it is played; only question marks are shown.
      if (cards[index].attribute == kMysteryAttribute) {
        fnFormatBounded(text, sizeof text, "%s攻：？ 防：？%s", ink, plain);
      } else {
        fnFormatBounded(text, sizeof text, "%s攻：%d 防：%d%s", ink, cards[index].attack, cards[index].defence, plain);
      }
      Text16(column == 0 ? 240 : 428, column == 0 ? y + 3 : y + 4, text);
      if (over && TakeLeftClick()) {
        b.nCardIndex = index;
        b.nBattleState = kStateResolve;
        return;
      }
    }
  }
  const bool back = page > 0 && MouseIn(170, 30, 380, 60);
  // With 30 cards, page 0 offers the next page (24 < 30) and page 1 does not (48 is not below 30).
  const bool on = (page + 1) * 24 < b.nCardCount && MouseIn(380, 300, 590, 330);
  HoverSound(330, back);
  HoverSound(331, on);
  if (back && TakeLeftClick()) --b.nCardPage;
  if (on && TakeLeftClick()) ++b.nCardPage;
  struct SortButton {
    int32_t x0, y0, x1, y1;
    int32_t* mode;
    int32_t value;
  };
  // Two buttons on the left edge set the attack order, two on the right the defence order; each
  // writes its value through the pointer to the mode it controls.
  const SortButton buttons[4] = {{170, 60, 200, 195, &b.sortAttackDesc, 0},
                                 {170, 195, 200, 330, &b.sortAttackDesc, 1},
                                 {560, 30, 590, 165, &b.sortDefenceDesc, 0},
                                 {560, 165, 590, 300, &b.sortDefenceDesc, 1}};
  for (int32_t k = 0; k < 4; ++k) {
    const SortButton& s = buttons[k];
    const bool over = MouseIn(s.x0, s.y0, s.x1, s.y1);
    HoverSound(332 + k, over);
    if (over && TakeLeftClick()) *s.mode = s.value;
  }
}

void fnLoadCardImages() {
  fnAgfOpen("CMT\\selecard.agf", &gChangeFaceSelect, 0);
  fnLoadImageGroup("CMT\\CARD.AGG", &gChangeFaceCards);
  // The frame picture is stepped once, and only when its file opened.
  if (fnAgfOpen("CMT\\ICO_CARD.AGF", &gChangeFaceFrame, 0) > 0) fnAgfNextFrame(&gChangeFaceFrame, 1);
}

void fnFreeCardImages() {
  fnAgfClose(&gChangeFaceSelect);
  fnAgfClose(&gChangeFaceFrame);
  fnFreeImageGroup(&gChangeFaceCards);
}

int32_t fnDrawCardList() {
  // Unlike DarkenedBattle this does not redraw the scene, so the caller must draw it afresh before
  // each call or it darkens further every frame.
  fnDarkenBattleArea(gFrameBuffer);
  if (TakeRightClick()) {
    Sound("wav\\WAV008.wav", 0, 1);
    return -2;
  }
  const int32_t k = AttributeImages(gChangeFaceCards, gChangeFaceFrame, 340);
  if (k < 0) return -1;
  // Only the count and page change. pCardList, nCardList and nCardIndex are left as they are,
  // because they still name the card in play that fnChangeFace is to alter.
  sCardBattle.nCardCount = fnCompactCardList(k);
  sCardBattle.nCardPage = 0;
  return k;
}

void fnChooseSpell() {
  CardBattleState& b = sCardBattle;
  CardParty& p = sCardParty;
  // Compacting comes first so the spells fill slots 0 to n - 1 without gaps; page and row then
  // give the slot directly.
  const int32_t n = fnCompactInventory(kListSpellStore);
  DarkenedBattle();
  DrawAtHeader(gBattleImages.selecurs);
  Overlay();
  if (TakeRightClick()) {
    Sound("wav\\WAV008.wav", 0, 1);
    fnBackToCommand(b);
    return;
  }
  const bool up = b.nSpellPage > 0;
  // With 20 spells, pages 0 and 1 can go on (9 and 18 are below 20), page 2 cannot.
  const bool down = (b.nSpellPage + 1) * 9 < n;
  if (up) {
    const bool in = MouseInTriangle(308, 48, 265, 64, 351, 64);
    Triangle(308, 48, 265, 64, 351, 64, in ? kSysYellow : kSysWhite);
    // Takes effect in this same frame, as the header and the rows below read nSpellPage again.
    if (in && TakeLeftClick()) --b.nSpellPage;
  }
  if (down) {
    const bool in = MouseInTriangle(312, 315, 272, 299, 352, 299);
    Triangle(312, 315, 272, 299, 352, 299, in ? kSysYellow : kSysWhite);
    if (in && TakeLeftClick()) ++b.nSpellPage;
  }
  TintBox(240, 340, 400, 360, kSysGreen, kSysBlack);
  char header[64];
  fnFormatBounded(header, sizeof header, "$BLACK$【咒文】(%2d/%2d)", b.nSpellPage * 9, n);
  Centred16(320, 344, header);
  for (int32_t k = 0; k < 9; ++k) {
    const int32_t slot = b.nSpellPage * 9 + k;
    if (slot >= n || slot >= kStoreSlots) break;
    const bool over = MouseIn(236, 77 + 23 * k, 389, 100 + 23 * k);
    char name[96];
    if (over) {
      fnLightenRect(235, 82 + 23 * k, 390, 99 + 23 * k, gSysColors[kSysYellow], gFrameBuffer);
      fnFormatBounded(name, sizeof name, "$GREEN$%s$WHITE$", p.spellStore[slot].name);
      fnDescribeEntry(kDescriptionX, 364, 6, slot);
    } else {
      fnCopyBounded(name, sizeof name, p.spellStore[slot].name);
    }
    Centred16(312, 84 + 23 * k, name);
    if (!over || !TakeLeftClick()) continue;
    // 0 means the rule has already set the next state, so nothing more is drawn here.
    if (fnSpellChosen(b, p, slot) == 0) return;
    // A revive spell: the member chooser in frames of its own until a fallen member or a right click.
    for (;;) {
      // This loop runs inside one step of the state machine, so it has to tick, redraw and end its
      // frames itself.
      fnFrameTick();
      DarkenedBattle();
      Overlay();
      const int32_t m = fnChooseMember();
      // A member the spell cannot wake gives 0 and the chooser stays open. A right click leaves
      // without setting a state, so the spell list returns in the next frame.
      if (m >= 0 && fnReviveWithSpell(b, p, slot, m)) break;
      if (TakeRightClick()) {
        Sound("wav\\WAV008.wav", 0, 1);
        break;
      }
      EndFrame(p.nActing);
    }
    return;
  }
}

// Has two phases: while bSlideIn is 1 the panels move in without figures, afterwards they stand in
// place with their values and the party's money.
void fnDrawPartyPanel() {
  CardBattleState& b = sCardBattle;
  CardParty& p = sCardParty;
  if (b.bSlideIn == 1) {
    // On the first frame the panels are put at their starting edges: member 0 right, 1 bottom, 2
    // left, 3 top.
    if (b.slideFrames == 0) {
      for (int32_t k = 0; k < kMembers; ++k) {
        const AgfAnim& a = gBattleImages.panels[k];
        const int32_t starts[4][2] = {{635, Y(a) - 5}, {X(a), 475}, {5, Y(a) - 5}, {X(a), 5}};
        b.panelX[k] = starts[k][0];
        b.panelY[k] = starts[k][1];
      }
    }
    for (int32_t k = 0; k < kMembers; ++k) {
      const AgfAnim& a = gBattleImages.panels[k];
      if (p.bPresent[k]) Draw(a, b.panelX[k], b.panelY[k]);
      // Halves the remaining way each frame: towards 235, a start of 635 goes to 435, 335, 285.
      // Coming from below, integer division can stop one pixel short; the standing phase draws the
      // exact place.
      b.panelX[k] = (b.panelX[k] + X(a)) / 2;
      b.panelY[k] = (b.panelY[k] + Y(a) - 5) / 2;
    }
    return;
  }
  // Indexed by member, then by value in the order level, HP, attack, defence. Members 0 and 1 use
  // the large font and so have wider line steps than 2 and 3.
  static const int32_t kPlaces[4][4][2] = {
      {{90, 145}, {90, 191}, {90, 237}, {90, 283}},
      {{315, 145}, {315, 191}, {315, 237}, {315, 283}},
      {{505, 116}, {505, 138}, {505, 160}, {505, 182}},
      {{505, 254}, {505, 272}, {505, 290}, {505, 308}},
  };
  // Sent alone to set the text mode for the figures that follow; the matching ~T0 at the end ends
  // it, so a return added in between must send it too.
  Text16(0, 0, "~T1");
  for (int32_t k = 0; k < kMembers; ++k) {
    if (!p.bPresent[k]) continue;
    const AgfAnim& a = gBattleImages.panels[k];
    Draw(a, X(a), Y(a) - 5);
    const BattleMember& m = p.member[k];
    const WeaponRecord* w = fnWeaponInHand(p, k);
    // Attack includes the weapon in hand, defence is the member's own value without armour.
    const int32_t values[4] = {m.level, m.HP, m.attack + (w ? w->attack : 0), m.defence};
    for (int32_t v = 0; v < 4; ++v) {
      // The result lands in the shared gChineseNumber, so it must be drawn before the next number
      // is formatted.
      fnFormatChineseNumber(values[v]);
      if (k < 2)
        Text24(kPlaces[k][v][0], kPlaces[k][v][1], gChineseNumber);
      else
        Text16(kPlaces[k][v][0], kPlaces[k][v][1], gChineseNumber);
    }
  }
  fnFormatChineseNumber(p.nCardMoney);
  char money[80];
  fnFormatBounded(money, sizeof money, "金：%s", gChineseNumber);
  Text24(60, 340, money);
  Text16(0, 0, "~T0");
}

int32_t fnHitPartyPanel() {
  CardParty& p = sCardParty;
  for (int32_t k = 0; k < kMembers; ++k) {
    // The hit area uses the same Y - 5 as the standing panels, so both must change together.
    // During the slide it is already at the final place.
    const AgfAnim& a = gBattleImages.panels[k];
    if (!p.bPresent[k] || p.bKnockedOut[k] || !MouseOverImage(a, X(a), Y(a) - 5)) continue;
    if (!TakeLeftClick()) return -1;
    Sound("wav\\WAV001.wav", 0, 2);
    return k;
  }
  return -1;
}

void fnCompanionSupport() {
  DarkenedBattle();
  OverlayOutsideBattleArea();  // the sliding panels and icons leave no trail
  fnDrawPartyPanel();
  if (TakeRightClick()) {
    Sound("wav\\WAV008.wav", 0, 1);
    fnBackToCommand(sCardBattle);
    return;
  }
  // A member the rule refuses changes nothing, and the screen simply waits for another click.
  const int32_t k = fnHitPartyPanel();
  if (k >= 0) fnCompanionSupportRule(sCardBattle, sCardParty, k);
}

// The same frame as fnCompanionSupport, with only the rule at the end different.
void fnCompanionTakeOver() {
  DarkenedBattle();
  OverlayOutsideBattleArea();  // the sliding panels and icons leave no trail
  fnDrawPartyPanel();
  if (TakeRightClick()) {
    Sound("wav\\WAV008.wav", 0, 1);
    fnBackToCommand(sCardBattle);
    return;
  }
  const int32_t k = fnHitPartyPanel();
  if (k >= 0) fnCompanionTakeOverRule(sCardBattle, sCardParty, k);
}

// Draws over whatever is at the place given: with y 364 the cleared area reaches from 362 to 364 +
// 20 + 64 + 2 = 450.
void fnDescribeEntry(int32_t x, int32_t y, int32_t kind, int32_t index) {
  CardParty& p = sCardParty;
  const int32_t m = fnCheckedMember(p.nActing) < 0 ? 0 : p.nActing;
  // A bad index falls back to entry 0. The members' own arrays are shorter than the stores, so
  // they get `slot`, checked against their own limit.
  index = index >= 0 && index < kStoreSlots ? index : 0;
  const int32_t slot = index < kMemberSlots ? index : 0;
  char line[kLogLineBytes];
  const char* description = "";
  // At most one of w and a is set, by kind; for kinds 4 to 6 both stay null and the chain below
  // goes on by kind.
  const WeaponRecord* w = kind == 0 ? &fnMemberWeapon(p, m, slot) : kind == 1 ? &p.weaponStore[index] : nullptr;
  const ArmourRecord* a = kind == 2 ? &fnMemberArmour(p, m, slot) : kind == 3 ? &p.armourStore[index] : nullptr;
  if (w != nullptr) {
    fnFormatBounded(line, sizeof line, "$WHITE$武器名称：%-16s 类型：%s 攻：%-3d 耐久度：%3d/%3d ", w->name,
                    fnWeaponKindName(w->kind), w->attack, w->durability, w->maxDurability);
    description = w->description;
  } else if (a != nullptr) {
    fnFormatBounded(line, sizeof line, "$WHITE$防具名称：%-16s 耐久度：%3d/%3d ", a->name, a->durability,
                    a->maxDurability);
    description = a->description;
  } else if (kind == 4) {
    fnFormatBounded(line, sizeof line, "$WHITE$药品名称：%-16s", p.medicineStore[index].name);
    description = p.medicineStore[index].description;
  } else if (kind == 5) {
    fnFormatBounded(line, sizeof line, "$WHITE$道具名称：%-16s", p.toolStore[index].name);
    description = p.toolStore[index].description;
  } else if (kind == 6) {
    fnFormatBounded(line, sizeof line, "$WHITE$咒文名称：%-16s", p.spellStore[index].name);
    description = p.spellStore[index].description;
  } else {
    // An unknown kind returns before the area is cleared and leaves the picture as it was.
    return;
  }
  // A line of its own: what an earlier frame drew there (another entry's line) is cleared first.
  fnFillRect(x - 4, y - 2, 640, y + 20 + 16 * kDescriptionRows + 2, gSysColors[kSysBlack], gFrameBuffer);
  Text16(x, y, line);
  char text[kLogLineBytes];
  // The description goes in as an argument, so a percent sign in it is printed and not read as a
  // format.
  fnFormatBounded(text, sizeof text, "$WHITE$%s", description);
  fnDrawGridText16(x, y + 20, 30, 0, 1, text);
}
