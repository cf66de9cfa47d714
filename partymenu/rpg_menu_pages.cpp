/*
 * Fills the in-game menu's widgets from the records of the battle library. The setters check and
 * store the chosen member, tab, skill list and category, and Refresh reads these to decide which
 * widgets to refill and with what. Records are fetched anew for each refill and not kept here.
 * UseItem and Unequip act on the stored member and depend on the stored tab. Apart from the
 * member's name picture, a change shows only once Refresh is called.
 */
#include "partymenu/rpg_menu_pages.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "menu/menu_codes.h"
#include "partymenu/menu_send.h"
#include "partymenu/slg_bridge.h"
#include "partymenu/smithing.h"

CRpgMenuPages gRpgMenuPages;

namespace {

// Tab t stands for page MM(t + 1), so the smithing tab 5 is MM6. Tabs 3 and 7 have no constant
// because Refresh does nothing of their own for them.
constexpr int32_t kStatusTab = 0;
constexpr int32_t kItemTab = 1;
constexpr int32_t kEquipTab = 2;
constexpr int32_t kSkillTab = 4;
constexpr int32_t kSmithTab = 5;
constexpr int32_t kPetTab = 6;

// The equipment slots: widget name and the member record's field.
struct EquipSlot {
  const char* name;
  // A pointer to member lets ShowMember and Unequip share one table: either applies it to the
  // record it has just fetched.
  char (NpcPropertyStruct::*field)[kBrevantTextBytes];
};
constexpr EquipSlot kEquipSlots[] = {
    {"HEAD", &NpcPropertyStruct::szHead},     {"NECK", &NpcPropertyStruct::szNeck},
    {"BODY", &NpcPropertyStruct::szBody},     {"HAND", &NpcPropertyStruct::szHand},
    {"FINGER", &NpcPropertyStruct::szFinger}, {"SHOES", &NpcPropertyStruct::szShoes},
};

void SetImages(const char* path, const char* image) {
  for (const int32_t cmd : {menu_cmd::kSetNormalImage, menu_cmd::kSetActiveImage, menu_cmd::kSetActionImage})
    fnMenuSend(path, cmd, image);
}

// The image of the item `key` in the three pictures of `path`, or empty pictures when the key
// names no item the library knows.
void ShowItemImage(const char* path, const char* key) {
  ObjectPropertyStruct record{};
  if (key[0] != '\0' && gBrevant.GetObjectProperty(BrevantKey(key), record)) {
    record.szImage[sizeof record.szImage - 1] = '\0';
    SetImages(path, record.szImage);
  } else {
    SetImages(path, "");
  }
}

// Ends each fixed-size text in its last byte, so it can be read as a C string even when the record
// fills the whole array. Call it on a fetched record before using its texts.
void Terminate(NpcPropertyStruct* m) {
  for (char* text : {m->szPet, m->szReadme, m->szHead, m->szNeck, m->szBody, m->szHand, m->szFinger, m->szShoes})
    text[kBrevantTextBytes - 1] = '\0';
}

}  // namespace

// An id outside 0..6 leaves both the stored member and the name picture unchanged.
bool CRpgMenuPages::SelectNpc(int32_t n) {
  if (n < 0 || n > 6) return false;
  npc = n;
  fnMenuSendf("RPG_MENU:=:NPC:=:NPC_NAME:=:NPC_NAME_LABEL", menu_cmd::kSetNormalImage,
              "image\\interface\\npc00%d_name.agf", n);
  return true;
}

bool CRpgMenuPages::SetTab(int32_t t) {
  if (t < 0 || t > 7) return false;
  tab = t;
  return true;
}

bool CRpgMenuPages::SetSkillMode(int32_t m) {
  if (m != 0 && m != 1) return false;
  skillMode = m;
  return true;
}

bool CRpgMenuPages::SetCategory(int32_t c) {
  if (c < 0 || c >= kObjectCategories) return false;
  category = c;
  return true;
}

bool CRpgMenuPages::UseItem(const char* key) {
  // The tab is tested before the key, so on other pages even a null key gives true.
  if (tab != kEquipTab && tab != kPetTab) return true;
  return key != nullptr && gBrevant.UseObject(BrevantKey(key), npc);
}

bool CRpgMenuPages::Unequip(const char* slot) {
  if (slot == nullptr) return false;
  if (tab != kEquipTab && tab != kPetTab) return true;
  // Stays null unless the slot name belongs to the current page: "HEAD" is refused on the pet
  // page, and "PET" on the equipment page.
  char(NpcPropertyStruct::*field)[kBrevantTextBytes] = nullptr;
  if (tab == kPetTab) {
    if (std::strcmp(slot, "PET") == 0) field = &NpcPropertyStruct::szPet;
  } else {
    for (const EquipSlot& e : kEquipSlots)
      if (std::strcmp(slot, e.name) == 0) field = e.field;
  }
  if (field == nullptr) return false;
  NpcPropertyStruct member{};
  if (gBrevant.GetNpcProperty(npc, member)) {
    Terminate(&member);
    gBrevant.UnladeObject(member.*field, npc);
  }
  // True says that the slot name was accepted; it does not report whether the library had the
  // member's record or took the item back.
  return true;
}

// Refresh calls this for the status and equipment tabs only, and the widget paths below rely on
// that. Without a record for the member the widgets keep what they showed.
void CRpgMenuPages::ShowMember() {
  NpcPropertyStruct m{};
  if (!gBrevant.GetNpcProperty(npc, m)) return;
  Terminate(&m);
  const std::string group =
      tab == kStatusTab ? "RPG_MENU:=:MM1_TABLE:=:NPC_PROPERTY:=:" : "RPG_MENU:=:MM3_TABLE:=:NPC_SIMPLE_PROPERTY:=:";
  // Formats with a single %d leave b unused, which printf permits, so one helper serves both "%d"
  // and "%d/%d".
  auto caption = [&](const char* name, const char* format, int32_t a, int32_t b = 0) {
    fnMenuSendf((group + name).c_str(), menu_cmd::kSetCaption, format, a, b);
  };
  if (tab == kStatusTab) {
    caption("LEVEL", "%d", m.lLevel);
    caption("EXP", "%d", m.lExp);
    caption("HP", "%d/%d", m.lHp, m.lMaxHp);
    caption("MP", "%d/%d", m.lMp, m.lMaxMp);
    caption("AT", "%d", m.lAt);
    caption("DF", "%d", m.lDf);
    caption("MOVE_POINT", "%d", m.lMovePoint);
    caption("LUCK", "%d", m.lLuck);
    fnMenuSend("RPG_MENU:=:MM1_TABLE:=:NPC_README", menu_cmd::kSetCaption, m.szReadme);
  } else {
    caption("HP", "HP:%d/%d", m.lHp, m.lMaxHp);
    caption("MP", "MP:%d/%d", m.lMp, m.lMaxMp);
    caption("AT", "AT:%d", m.lAt);
    caption("DF", "DF:%d", m.lDf);
    caption("MOVE_POINT", "ACT:%d", m.lMovePoint);
    caption("LUCK", "LK:%d", m.lLuck);
  }
  for (const EquipSlot& e : kEquipSlots) {
    char path[96];
    // Gives MM1 for the status tab 0 and MM3 for the equipment tab 2; both pages use the same slot
    // names.
    std::snprintf(path, sizeof path, "RPG_MENU:=:MM%d_TABLE:=:NPC_ARM:=:%s", tab + 1, e.name);
    ShowItemImage(path, m.*e.field);
  }
}

// The list is cleared before the names are fetched, so a failure leaves it empty and not filled
// with rows of another category.
bool CRpgMenuPages::FillItems(const char* listPath, int32_t c) {
  fnMenuSend(listPath, menu_cmd::kListClear);
  std::vector<std::string> keys;
  if (!fnGetBagNames(c, &keys)) return false;
  for (const std::string& key : keys) {
    ObjectPropertyStruct record{};
    gBrevant.GetObjectProperty(BrevantKey(key.c_str()), record);
    record.szName[sizeof record.szName - 1] = '\0';
    fnMenuSendf(listPath, menu_cmd::kListAdd, "%sX%d", record.szName, record.lCount);
    // The command names no row, so it is sent directly after the row it belongs to. The key has to
    // go along because the caption holds only the display name and count.
    fnMenuSend(listPath, menu_cmd::kListSetId, key.c_str());
  }
  return true;
}

// Lists the stored member's skills that suit skillMode. The description is emptied together with
// the list, since it belonged to a row that is now gone.
bool CRpgMenuPages::FillSkills() {
  constexpr const char* kList = "RPG_MENU:=:MM5_TABLE:=:OBJECT_LIST";
  fnMenuSend(kList, menu_cmd::kListClear);
  fnMenuSend("RPG_MENU:=:MM5_TABLE:=:README", menu_cmd::kSetCaption, "");
  std::vector<std::string> keys;
  if (!fnGetSkillNames(npc, &keys)) return false;
  for (const std::string& key : keys) {
    SkillPropertyStruct skill{};
    // A skill the library has no record of for this member is left out without failing the whole
    // list.
    if (!gBrevant.GetSkillProperty(BrevantKey(key.c_str()), skill, npc)) continue;
    // UNIQUE lists the skills of kind 1, MAGIC those of kind 0; other kinds are never listed.
    const int32_t kind = skill.lValue[0];
    if (!((skillMode == 0 && kind == 1) || (skillMode == 1 && kind == 0))) continue;
    skill.szName[sizeof skill.szName - 1] = '\0';
    fnMenuSend(kList, menu_cmd::kListAdd, skill.szName);
    fnMenuSend(kList, menu_cmd::kListSetId, key.c_str());
  }
  return true;
}

bool CRpgMenuPages::Refresh() {
  fnMenuSendf("RPG_MENU:=:NPC:=:MONEY", menu_cmd::kSetCaption, "%d", gBrevant.GetMoney());
  // Runs before the category is checked, so the member part is up to date even when the item list
  // is refused.
  if (tab == kStatusTab || tab == kEquipTab) ShowMember();
  const bool categoryValid = category >= 0 && category < kObjectCategories;
  switch (tab) {
    case kItemTab: {
      if (!categoryValid) return false;
      constexpr const char* kTable = "RPG_MENU:=:MM2_TABLE:=:";
      fnMenuSend("RPG_MENU:=:MM2_TABLE:=:OBJECT_LIST", menu_cmd::kListClear);
      fnMenuSend("RPG_MENU:=:MM2_TABLE:=:OBJECT_IMAGE", menu_cmd::kSetNormalImage, "");
      // Empties the details of the item shown before, whose row may not be in the new list.
      for (const char* name :
           {"OBJECT_AT", "OBJECT_DF", "OBJECT_HP", "OBJECT_MP", "OBJECT_MOVE", "OBJECT_LUCK", "OBJECT_README"})
        fnMenuSend((std::string(kTable) + name).c_str(), menu_cmd::kSetCaption, "");
      return FillItems("RPG_MENU:=:MM2_TABLE:=:OBJECT_LIST", category);
    }
    case kEquipTab:
      if (!categoryValid) return false;
      return FillItems("RPG_MENU:=:MM3_TABLE:=:OBJECT_LIST", category);
    case kSkillTab: return FillSkills();
    case kSmithTab:
      if (!categoryValid) return false;
      fnMenuSend("RPG_MENU:=:MM6_TABLE:=:LEFT_LIST", menu_cmd::kListClear);
      fnMenuSend("RPG_MENU:=:MM6_TABLE:=:RIGHT_LIST", menu_cmd::kListClear);
      fnClearSmithingWidgets();
      // Both sides start with the same category. If the left list fails, the right one is not
      // tried and stays empty from the clearing above.
      return FillItems("RPG_MENU:=:MM6_TABLE:=:LEFT_LIST", category) &&
             FillItems("RPG_MENU:=:MM6_TABLE:=:RIGHT_LIST", category);
    case kPetTab: {
      constexpr const char* kPetImage = "RPG_MENU:=:MM7_TABLE:=:PET_IMAGE";
      constexpr const char* kReadme = "RPG_MENU:=:MM7_TABLE:=:OBJECT_README";
      // The category is fixed here, so this page ignores the stored one and needs no check of it.
      // The result is held back so that the picture and description are renewed even if the list
      // fails.
      const bool filled = FillItems("RPG_MENU:=:MM7_TABLE:=:OBJECT_LIST", kObjectPets);
      // Emptied first, so a member without a known pet does not show the previous member's.
      SetImages(kPetImage, "");
      fnMenuSend(kReadme, menu_cmd::kSetCaption, "");
      NpcPropertyStruct m{};
      ObjectPropertyStruct pet{};
      if (gBrevant.GetNpcProperty(npc, m)) {
        Terminate(&m);
        if (gBrevant.GetObjectProperty(m.szPet, pet)) {
          pet.szImage[sizeof pet.szImage - 1] = pet.szReadme[sizeof pet.szReadme - 1] = '\0';
          SetImages(kPetImage, pet.szImage);
          fnMenuSend(kReadme, menu_cmd::kSetCaption, pet.szReadme);
        }
      }
      return filled;
    }
    // The remaining tabs get only the money caption set above.
    default: return true;
  }
}
