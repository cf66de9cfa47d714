// The member chooser, the inventory with its medicine and tool lists, the item command and the
// moment.
#include <cstdio>

#include "cardbattle/battle_draw.h"
#include "cardbattle/battle_loop.h"
#include "cardbattle/battle_rules.h"
#include "cardbattle/battle_screens.h"
#include "cardbattle/battle_state.h"
#include "cardbattle/card_lists.h"
#include "cardbattle/card_party.h"
#include "engine/image/agf_file.h"
#include "engine/input/keyboard.h"
#include "engine/raster/raster.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/startup/system_init.h"
#include "engine/text/text.h"
#include "platform/clock.h"

using namespace battle_draw;

namespace {

// Lets the player pick the acting member and use medicines and tools from two paged lists. The
// lists share StoreList, which draws a page and returns the slot clicked; fnInventoryScreen calls
// them each frame, applies a medicine on the spot and ends with the chosen tool. The item command
// passes that result on, while the moment screen opens the same inventory only if a key or button
// is pressed in time. The page starts are shared state, set back to 0 when the inventory opens.
int32_t gMedicineFirst = 0;
int32_t gToolFirst = 0;

struct ListLayout {
  int32_t centre;  // the column's centre x
  int32_t hoverX0, hoverX1;
  // Three x, y pairs each, the corners of the paging arrow.
  int32_t up[6], down[6];
  const char* header;
  int32_t kind;  // of the description line
};
constexpr ListLayout kMedicineLayout = {
    328, 256, 409, {335, 45, 295, 62, 375, 62}, {335, 314, 295, 294, 375, 294}, "$BLACK$【药品】(%2d/%2d)", 4};
constexpr ListLayout kToolLayout = {
    520, 449, 609, {528, 45, 488, 62, 568, 62}, {528, 315, 488, 294, 568, 294}, "$BLACK$【道具】(%2d/%2d)", 5};

// Draws one list page of the store and returns the slot clicked when usable, else -1.
template <typename UsableFn, typename NameFn>
int32_t StoreList(const ListLayout& l, int32_t count, int32_t* first, UsableFn usable, NameFn name) {
  const int32_t* u = l.up;
  const int32_t* d = l.down;
  const bool inUp = MouseInTriangle(u[0], u[1], u[2], u[3], u[4], u[5]);
  const bool inDown = MouseInTriangle(d[0], d[1], d[2], d[3], d[4], d[5]);
  Triangle(u[0], u[1], u[2], u[3], u[4], u[5], inUp ? kSysYellow : kSysWhite);
  Triangle(d[0], d[1], d[2], d[3], d[4], d[5], inDown ? kSysYellow : kSysWhite);
  // TakeLeftClick stands last in both conditions, so a click is used up only when the page really
  // turns.
  if (inUp && *first >= 9 && TakeLeftClick()) *first -= 9;
  if (inDown && *first + 9 < count && TakeLeftClick()) *first += 9;
  char header[64];
  fnFormatBounded(header, sizeof header, l.header, *first, count);
  // Eight pixels for each visible character. A length of 14 gives w = 112 and, around centre 328,
  // a box from 268 to 388.
  const int32_t w = 8 * fnVisibleTextLength(header);
  TintBox(l.centre - w / 2 - 4, 340, l.centre + w / 2 + 4, 362, kSysYellow, kSysBlack);
  Centred16(l.centre, 344, header);
  for (int32_t k = 0; k < 9; ++k) {
    const int32_t slot = *first + k;
    // Relies on the callers having compacted the store: the slots below count are taken as the
    // filled ones.
    if (slot >= count || slot >= kStoreSlots) break;
    const bool over = MouseIn(l.hoverX0, 80 + 23 * k, l.hoverX1, 102 + 23 * k);
    const bool ok = usable(slot);
    char text[96];
    if (over) {
      fnLightenRect(l.hoverX0, 80 + 23 * k, l.hoverX1, 102 + 23 * k, gSysColors[kSysYellow], gFrameBuffer);
      fnFormatBounded(text, sizeof text, ok ? "$GREEN$%s$WHITE$" : "$RED$%s$WHITE$", name(slot));
      fnDescribeEntry(kDescriptionX, 380, l.kind, slot);
    } else {
      fnCopyBounded(text, sizeof text, name(slot));
    }
    Centred16(l.centre, 80 + 23 * k, text);
    // A click on an unusable entry is not taken. On a usable one the rows below are left undrawn
    // for this frame, since the function returns at once.
    if (over && ok && TakeLeftClick()) return slot;
  }
  return -1;
}

}  // namespace

// Returns the member clicked in this frame, or -1; the lasting effect is the change of nActing.
int32_t fnChooseMember() {
  CardParty& p = sCardParty;
  // Indexed by the place in the battle order, not by member number. Each point is the lower right
  // corner of a face.
  static const int32_t kSpots[4][2] = {{100, 150}, {200, 150}, {100, 280}, {200, 280}};
  int32_t chosen = -1;
  for (int32_t e = 0; e < kMembers; ++e) {
    const int32_t m = fnCheckedMember(p.nBattleOrder[e]);
    // An absent member leaves the spot empty; the others do not move up.
    if (m < 0 || !p.bPresent[m]) continue;
    const int32_t x = kSpots[e][0], y = kSpots[e][1];
    const bool over = x - 60 < nMouseX && nMouseX < x && y - 80 < nMouseY && nMouseY < y;
    if (m == p.nActing) {
      fnFillEllipseRing(x - 30, y, 20, 8, gFrameBuffer, 0, 0, kScreenWidth, kScreenHeight, gSysColors[kSysGreen]);
    } else if (over) {
      fnFillEllipseRing(x - 30, y, 20, 8, gFrameBuffer, 0, 0, kScreenWidth, kScreenHeight, gSysColors[kSysYellow]);
    }
    if (AgfAnim* face = Image(gBattleImages.faces[m], 1)) Draw(*face, x - W(*face), y - H(*face));
    if (p.bKnockedOut[m]) {
      const char* text = "$RED$〖昏迷〗$WHITE$";
      const int32_t w = 8 * fnVisibleTextLength(text);
      fnDrawRectClipped(x - 30 - w / 2 - 2, y + 12, x - 30 + w / 2 + 2, y + 32, gSysColors[kSysRed], gFrameBuffer);
      Centred16(x - 30, y + 14, text);
    }
    // The click area is narrower than the hover area: for x = 100 the ring reacts from 41 to 99,
    // the click from 51 to 99. During an equipment drag no click is taken.
    if (!fnEquipmentEntryHeld() && x - 50 < nMouseX && nMouseX < x && over && TakeLeftClick()) {
      p.nActing = m;
      Sound("wav\\WAV001.wav", 0, 2);
      chosen = m;
    }
  }
  return chosen;
}

int32_t fnMedicineList(int32_t where) {
  CardParty& p = sCardParty;
  // Compacting first gives StoreList its count and the gapless run of slots it reads.
  const int32_t count = fnCompactInventory(kListMedicineStore);
  return StoreList(
      kMedicineLayout, count, &gMedicineFirst, [&](int32_t s) { return fnMedicineUsable(p.medicineStore[s], where); },
      [&](int32_t s) { return p.medicineStore[s].name; });
}

int32_t fnToolList(int32_t where, int32_t moment) {
  CardParty& p = sCardParty;
  const int32_t count = fnCompactInventory(kListToolStore);
  return StoreList(
      kToolLayout, count, &gToolFirst, [&](int32_t s) { return fnToolUsable(p.toolStore[s], where, moment); },
      [&](int32_t s) { return p.toolStore[s].name; });
}

// Returns the tool slot chosen, or -1 after a right click. Using a medicine does not end the
// screen, so several can be used in one visit.
int32_t fnInventoryScreen(int32_t where, int32_t moment) {
  CardBattleState& b = sCardBattle;
  CardParty& p = sCardParty;
  gMedicineFirst = gToolFirst = 0;
  ForgetHovers();
  for (;;) {
    fnMarkTime();
    fnFrameTick();
    if (TakeRightClick()) {
      Sound("wav\\WAV008.wav", 0, 1);
      // Clears the drag flag on the way out, since fnChooseMember refuses clicks while it is set.
      fnReleaseEquipmentEntry();
      return -1;
    }
    Draw(gBattleImages.itemBack, 20, 20);
    fnChooseMember();
    const int32_t medicine = fnMedicineList(where);
    if (medicine >= 0) fnUseMedicineInBattle(b, p, medicine);
    const int32_t tool = fnToolList(where, moment);
    if (tool >= 0) {
      if (fnToolChosen(b, p, tool, moment) == 1) {
        // Change face: the card list view picks the new attribute; a right click keeps the tool.
        fnLoadCardImages();
        // -1 means no choice yet and keeps the loop going. A value from 0 up is passed to
        // fnChangeFace; another negative one ends the choice without it. The tool slot is returned
        // in both cases.
        int32_t k = -1;
        while (k == -1) {
          fnMarkTime();
          fnFrameTick();
          BackgroundAndEnemy();
          k = fnDrawCardList();
          EndFrame(p.nActing);
          fnWaitSinceMark(30);
        }
        fnFreeCardImages();
        if (k >= 0) fnChangeFace(b, p, tool, k);
      }
      return tool;
    }
    fnDrawMemberStatus(p.nActing);
    fnDrawCursorAndDebug();
    fnPresentFrame(gFrameBuffer);
    fnWaitSinceMark(30);
  }
}

// A right click in the inventory reaches fnItemChosen as -1.
void fnUseItemCommand() { fnItemChosen(sCardBattle, fnInventoryScreen(1, 0)); }

void fnMomentScreen() {
  CardBattleState& b = sCardBattle;
  CardParty& p = sCardParty;
  AgfAnim light;
  fnAgfOpen("CMT\\Light.agf", &light, 0);
  fnAgfNextFrame(&light, 1);
  // Drops keys and buttons still down from before, which would otherwise count as an answer in the
  // first frame.
  fnClearKeys();
  fnWaitMouseRelease();
  fnBattleLogAdd("$GREEN$瞬间的场合$WHITE$出现了！");
  const uint32_t start = plat::TickCount();
  bool input = false;
  for (;;) {
    fnFrameTick();
    // The unsigned difference stays right even when the tick counter wraps around between the two
    // readings.
    const uint32_t elapsed = plat::TickCount() - start;
    if (elapsed >= 1500) break;
    if (fnAnyKeyDown() || nMouseButtons != 0) {
      input = true;
      break;
    }
    BackgroundAndEnemy();
    Overlay();
    // Each lamp lights once its time has passed: at 1000 the first two show frame 1 and the third
    // still frame 0.
    const uint32_t lamps[3] = {450, 900, 1350};
    for (int32_t k = 0; k < 3; ++k) {
      fnAgfSeek(&light, elapsed > lamps[k] ? 1 : 0);
      Draw(light, 230 + 60 * k, 320);
    }
    EndFrame(p.nChosen);
  }
  fnAgfClose(&light);
  if (input) {
    // The press that answered the moment must not also act as a click in the inventory.
    nMouseButtons = 0;
    fnClearKeys();
    fnInventoryScreen(1, 1);
  }
  // Runs whether the time ran out or the inventory was opened, whatever was chosen there.
  fnMomentEnds(b, p);
}
