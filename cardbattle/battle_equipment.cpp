// The equipment screen: the acting member's weapons and armour and the two stores, with drag and
// drop between them. After every completed move the store is compacted again, so the first empty
// store slot still ends its used part (the gains rely on it).
#include <cstring>

#include "cardbattle/battle_draw.h"
#include "cardbattle/battle_loop.h"
#include "cardbattle/battle_screens.h"
#include "cardbattle/battle_state.h"
#include "cardbattle/card_lists.h"
#include "cardbattle/card_party.h"
#include "engine/raster/raster.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/startup/system_init.h"
#include "engine/text/text.h"

using namespace battle_draw;

namespace {

// Runs the equipment screen as a frame loop: a page is drawn, a member may be picked, two columns
// of slots are shown and one entry can be dragged between them. The lists are addressed by a
// Source code and a slot number, which Used and Record turn into the flag and the bytes behind
// them. DrawColumn reports the slot under the mouse, fnEquipmentSubScreen turns press and release
// into a pick-up and a Drop, and both lists touched are compacted afterwards. An entry being
// dragged stays in its slot until the release, so gHeld is only a reference to it.
bool gEquipmentEntryHeld = false;

enum Source : int32_t { kNone = -1, kMemberWeapons = 1, kWeaponStore = 2, kMemberArmour = 3, kArmourStore = 4 };

// Valid only while source is not kNone. The name is a copy for the label at the mouse; the move
// itself works from source and index.
struct Held {
  char name[24];
  int32_t source = kNone;
  int32_t index = -1;
} gHeld;

// First store slot shown on each store page. It moves in steps of 9 and starts at 0 whenever the
// screen is opened.
int32_t gWeaponFirst = 0;
int32_t gArmourFirst = 0;

bool IsWeapon(int32_t list) { return list == kMemberWeapons || list == kWeaponStore; }
bool IsMember(int32_t list) { return list == kMemberWeapons || list == kMemberArmour; }
Store StoreOf(int32_t list) { return IsWeapon(list) ? Store::kWeapon : Store::kArmour; }
// Falls back to member 0 when nActing fails the check, so the slot lookups below get a member
// number they can index with.
int32_t Acting() { return fnCheckedMember(sCardParty.nActing) < 0 ? 0 : sCardParty.nActing; }

// Returns a reference because Swap, Empty and Copy also write the flag through it.
int32_t& Used(int32_t list, int32_t i) {
  CardParty& p = sCardParty;
  if (list == kMemberWeapons) return fnMemberWeaponUsed(p, Acting(), i);
  if (list == kMemberArmour) return fnMemberArmourUsed(p, Acting(), i);
  return fnStoreUsed(p, StoreOf(list), i);
}

void* Record(int32_t list, int32_t i) {
  CardParty& p = sCardParty;
  if (list == kMemberWeapons) return &fnMemberWeapon(p, Acting(), i);
  if (list == kMemberArmour) return &fnMemberArmour(p, Acting(), i);
  return fnStoreRecord(p, StoreOf(list), i);
}

size_t Size(int32_t list) { return IsWeapon(list) ? sizeof(WeaponRecord) : sizeof(ArmourRecord); }
// Reads the record from its first byte as text, so the name must stay the first field of both
// record types.
const char* Name(int32_t list, int32_t i) { return static_cast<const char*>(Record(list, i)); }

// The size is taken from la alone, so both lists must be of the same kind; Drop checks that first.
// The buffer has the size of a weapon record, so an armour record has to fit in it. The used flags
// travel with the bytes, which makes a swap with a free slot a plain move.
void Swap(int32_t la, int32_t a, int32_t lb, int32_t b) {
  const size_t n = Size(la);
  unsigned char tmp[sizeof(WeaponRecord)];
  std::memcpy(tmp, Record(la, a), n);
  std::memcpy(Record(la, a), Record(lb, b), n);
  std::memcpy(Record(lb, b), tmp, n);
  std::swap(Used(la, a), Used(lb, b));
}

void Empty(int32_t list, int32_t i) {
  std::memset(Record(list, i), 0, Size(list));
  Used(list, i) = 0;
}

// Leaves the source slot filled; Drop follows it with Empty so that the entry does not exist
// twice.
void Copy(int32_t from, int32_t i, int32_t to, int32_t j) {
  std::memcpy(Record(to, j), Record(from, i), Size(from));
  Used(to, j) = 1;
}

// Drops the held entry on slot `slot` of `target`; true when something moved.
bool Drop(int32_t target, int32_t slot) {
  const int32_t src = gHeld.source, at = gHeld.index;
  // A weapon cannot land in an armour list or the other way round; the entry then stays where it
  // was.
  if (src == kNone || IsWeapon(src) != IsWeapon(target)) return false;
  if (IsMember(target)) {
    if (src == target) {
      Swap(src, at, target, slot);
      return true;
    }
    int32_t used = 0;
    for (int32_t j = 0; j < kMemberSlots; ++j) used += Used(target, j) ? 1 : 0;
    // With no free slot the entry dropped on goes back to the store slot the new one came from, so
    // nothing is lost.
    if (used == kMemberSlots) {
      Swap(src, at, target, slot);
      return true;
    }
    // Makes room by moving entries up one slot, from the end so that none is overwritten before it
    // is copied. With slots 0 to 2 used and a drop on slot 1, slot 2 goes to 3, then 1 to 2, and
    // the new entry takes 1.
    for (int32_t j = kMemberSlots - 1; j > slot; --j) {
      if (!Used(target, j - 1)) continue;
      std::memcpy(Record(target, j), Record(target, j - 1), Size(target));
      Used(target, j) = 1;
    }
    Copy(src, at, target, slot);
    Empty(src, at);
    return true;
  }
  if (src == target) {
    Swap(src, at, target, slot);
    return true;
  }
  // From a member to the store the slot dropped on does not count: the entry takes the first free
  // one.
  for (int32_t i = 0; i < kStoreSlots; ++i) {
    if (Used(target, i)) continue;
    Copy(src, at, target, i);
    Empty(src, at);
    return true;
  }
  return false;  // a full store takes nothing
}

struct Column {
  int32_t centre;  // header x
  int32_t x0, x1;
};
// The text centre lies 5 left of the middle of the hover range: (250 + 416) / 2 is 333 against
// 328.
constexpr Column kLeft = {328, 250, 416};
constexpr Column kRight = {520, 442, 608};

void Label(const Column& c, int32_t list, int32_t i, int32_t y) {
  char text[96];
  const bool over = MouseIn(c.x0, y - 3, c.x1, y + 19);
  // Red for the entry being dragged wins over green for the one under the mouse.
  const char* colour = gHeld.source == list && gHeld.index == i ? "$RED$" : over ? "$GREEN$" : "$WHITE$";
  fnFormatBounded(text, sizeof text, "%s%s$WHITE$", colour, Name(list, i));
  Centred16(c.centre, y, text);
  if (over)
    fnDescribeEntry(kDescriptionX, 380,
                    list == kMemberWeapons  ? 0
                    : list == kWeaponStore  ? 1
                    : list == kMemberArmour ? 2
                                            : 3,
                    i);
}

// One column: a member's list (slot 0 boxed at the top, slots 1..9 below) or a store page.
// Returns the slot under the mouse, or -1.
int32_t DrawColumn(const Column& c, int32_t list) {
  int32_t under = -1;
  if (IsMember(list)) {
    fnCompactMemberSlots(sCardParty, list == kMemberWeapons ? kListMemberWeapons : kListMemberArmour, Acting());
    Centred16(c.centre, 20, list == kMemberWeapons ? "$BLACK$【武器】" : "$BLACK$【防具】");
    fnDrawRectClipped(c.x0, 40, c.x1, 77, gSysColors[kSysBlack], gFrameBuffer);
    if (Used(list, 0)) Label(c, list, 0, 52);
    // Free slots are reported too, so that they can be dropped on; the pick-up checks Used for
    // itself.
    if (MouseIn(c.x0, 40, c.x1, 77)) under = 0;
    for (int32_t j = 1; j < kMemberSlots; ++j) {
      const int32_t y = 80 + 23 * (j - 1);
      if (Used(list, j)) Label(c, list, j, y + 3);
      if (MouseIn(c.x0, y, c.x1, y + 23)) under = j;
    }
    return under;
  }
  int32_t* first = list == kWeaponStore ? &gWeaponFirst : &gArmourFirst;
  const int32_t count = fnCompactInventory(sCardParty, list == kWeaponStore ? kListWeaponStore : kListArmourStore);
  char header[64];
  fnFormatBounded(header, sizeof header,
                  list == kWeaponStore ? "$BLACK$【武器库】(%2d/%2d)" : "$BLACK$【防具库】(%2d/%2d)", *first, count);
  Centred16(c.centre, 344, header);
  const int32_t cx = c.centre + 7;
  const bool up = MouseInTriangle(cx, 45, cx - 40, 62, cx + 40, 62);
  const bool down = MouseInTriangle(cx, 314, cx - 40, 294, cx + 40, 294);
  Triangle(cx, 45, cx - 40, 62, cx + 40, 62, up ? kSysYellow : kSysWhite);
  Triangle(cx, 314, cx - 40, 294, cx + 40, 294, down ? kSysYellow : kSysWhite);
  // Paging is off during a drag. The arrows are tested before TakeLeftClick, so a click elsewhere
  // is not used up here.
  if (gHeld.source == kNone && (up || down) && TakeLeftClick()) {
    if (up && *first >= 9) *first -= 9;
    // With 20 entries the page start goes 0, 9, 18 and stops, since 18 + 9 is not below 20.
    if (down && *first + 9 < count) *first += 9;
    if (list == kWeaponStore) Sound("wav\\WAV001.wav", 0, 2);
  }
  for (int32_t k = 0; k < 9; ++k) {
    const int32_t i = *first + k;
    if (i >= kStoreSlots) break;
    const int32_t y = 80 + 23 * k;
    if (i < count) Label(c, list, i, y);
    if (MouseIn(c.x0, y, c.x1, y + 22)) under = i;
  }
  return under;
}

}  // namespace

void fnEquipmentSubScreen(int32_t mode) {
  const int32_t leftList = mode == 2 ? kArmourStore : kMemberWeapons;
  const int32_t rightList = mode == 0 ? kMemberArmour : mode == 1 ? kWeaponStore : kMemberArmour;
  const int32_t underLeft = DrawColumn(kLeft, leftList);
  const int32_t underRight = DrawColumn(kRight, rightList);
  const bool down = (nMouseButtons & kMouseLeft) != 0;
  // Tests the button's level, not the moment of the press: a button already down picks up the
  // first used slot the mouse reaches.
  if (down && gHeld.source == kNone) {
    const int32_t list = underLeft >= 0 ? leftList : underRight >= 0 ? rightList : kNone;
    const int32_t i = underLeft >= 0 ? underLeft : underRight;
    if (list != kNone && Used(list, i)) {
      gHeld.source = list;
      gHeld.index = i;
      fnCopyBounded(gHeld.name, sizeof gHeld.name, Name(list, i));
      // Makes fnChooseMember ignore clicks. A change of member in mid-drag would make source and
      // index point into another member's list.
      gEquipmentEntryHeld = true;
    }
  } else if (!down && gHeld.source != kNone) {
    const int32_t list = underLeft >= 0 ? leftList : underRight >= 0 ? rightList : kNone;
    const int32_t i = underLeft >= 0 ? underLeft : underRight;
    if (list != kNone && Drop(list, i)) {
      if (list == kMemberWeapons || list == kWeaponStore) Sound("wav\\WAV006.wav", 0, 3);
      if (list == kMemberArmour) Sound("wav\\WAV007.wav", 0, 3);
      // Must run before gHeld.source is reset below. A move inside one list compacts that list
      // twice.
      for (int32_t l : {gHeld.source, list}) {
        if (IsMember(l)) {
          fnCompactMemberSlots(sCardParty, l == kMemberWeapons ? kListMemberWeapons : kListMemberArmour, Acting());
        } else {
          fnCompactInventory(sCardParty, l == kWeaponStore ? kListWeaponStore : kListArmourStore);
        }
      }
    }
    // The drag ends whether or not something moved; a release outside the columns leaves the entry
    // in its old slot.
    gHeld.source = kNone;
    gHeld.index = -1;
    gEquipmentEntryHeld = false;
  }
  if (gHeld.source != kNone) {
    char text[48];
    fnFormatBounded(text, sizeof text, "$MAGENTA$%s$WHITE$", gHeld.name);
    Centred16(nMouseX, nMouseY - 8, text);
  }
}

// Leaves only by a right click on page 0, with -1. Page 0 shows the member's two lists, page 1 the
// weapons with their store, page 2 the armour with its store.
int32_t fnEquipmentScreen() {
  int32_t mode = 0;
  gWeaponFirst = gArmourFirst = 0;
  gHeld = Held{};
  gEquipmentEntryHeld = false;
  for (;;) {
    fnMarkTime();
    fnFrameTick();
    Draw(gBattleImages.equip[mode], 20, 20);
    if (mode == 0) {
      if (MouseIn(241, 23, 427, 339)) {
        fnLightenRect(228, 180 - 48, 244, 180 + 48, gSysColors[kSysYellow], gFrameBuffer);
        fnDrawGridText16(228, 180 - 48, 1, 0, 1, "$BLACK$¤装备武器¤$WHITE$");
        if (TakeLeftClick()) mode = 1;
      } else if (MouseIn(428, 23, 619, 339)) {
        fnLightenRect(420, 180 - 48, 436, 180 + 48, gSysColors[kSysYellow], gFrameBuffer);
        fnDrawGridText16(420, 180 - 48, 1, 0, 1, "$BLACK$¤装备防具¤$WHITE$");
        if (TakeLeftClick()) mode = 2;
      }
      if (TakeRightClick()) {
        Sound("wav\\WAV008.wav", 0, 1);
        gEquipmentEntryHeld = false;
        return -1;
      }
    } else if (TakeRightClick()) {
      // A right click on a store page steps back to page 0; only the next one leaves the screen.
      mode = 0;
    }
    // Comes before the columns, so they already show a newly picked member in this frame.
    fnChooseMember();
    fnEquipmentSubScreen(mode);
    fnDrawMemberStatus(sCardParty.nActing);
    fnWaitSinceMark(50);
    fnDrawCursorAndDebug();
    fnPresentFrame(gFrameBuffer);
  }
}

bool fnEquipmentEntryHeld() { return gEquipmentEntryHeld; }
// Clears the flag alone; gHeld is reset when the equipment screen is next opened.
void fnReleaseEquipmentEntry() { gEquipmentEntryHeld = false; }
