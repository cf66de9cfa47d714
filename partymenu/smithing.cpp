#include "partymenu/smithing.h"

#include <cstdio>
#include <cstring>

#include "brevant/bag_limits.h"
#include "engine/startup/debug_output.h"
#include "menu/config_trees.h"
#include "menu/menu_codes.h"
#include "partymenu/menu_send.h"
#include "partymenu/slg_bridge.h"

CSmithing gSmithing;

namespace {

constexpr int32_t kLeft = 1;
constexpr int32_t kRight = 2;

const char* ListOf(int32_t side) {
  return side == kLeft ? "RPG_MENU:=:MM6_TABLE:=:LEFT_LIST" : "RPG_MENU:=:MM6_TABLE:=:RIGHT_LIST";
}
const char* ImageOf(int32_t side) {
  return side == kLeft ? "RPG_MENU:=:MM6_TABLE:=:LEFT_IMAGE" : "RPG_MENU:=:MM6_TABLE:=:RIGHT_IMAGE";
}
constexpr const char* kMiddleImage = "RPG_MENU:=:MM6_TABLE:=:MIDDLE_IMAGE";

// The six bonus captions of a side: widget name, label, value and percent flag of the record.
struct Bonus {
  const char* widget;
  const char* label;
  int32_t ObjectPropertyStruct::*value;
  bool ObjectPropertyStruct::*percent;
};
constexpr Bonus kBonuses[] = {
    {"AT", "AT", &ObjectPropertyStruct::lAt, nullptr},
    {"DF", "DF", &ObjectPropertyStruct::lDf, nullptr},
    {"HP", "HP", &ObjectPropertyStruct::lHp, &ObjectPropertyStruct::bHpPercent},
    {"MP", "MP", &ObjectPropertyStruct::lMp, &ObjectPropertyStruct::bMpPercent},
    {"MOVE_POINT", "ACT", &ObjectPropertyStruct::lMovePoint, nullptr},
    {"LUCK", "LK", &ObjectPropertyStruct::lLuck, nullptr},
};

void SetBonuses(int32_t side, const ObjectPropertyStruct* record) {
  const char* group = side == kLeft ? "LEFT_PROPERTY" : "RIGHT_PROPERTY";
  for (const Bonus& b : kBonuses) {
    char path[128];
    std::snprintf(path, sizeof path, "RPG_MENU:=:MM6_TABLE:=:%s:=:%s", group, b.widget);
    if (record == nullptr) {
      fnMenuSend(path, menu_cmd::kSetCaption, "");
      continue;
    }
    const int32_t v = record->*b.value;
    const bool percent = b.percent != nullptr && record->*b.percent;
    fnMenuSendf(path, menu_cmd::kSetCaption, "%s:%s%d%s", b.label, v >= 0 ? "+" : "", v, percent ? "%" : "");
  }
}

bool HeldCount(const char* key, int32_t* count) {
  ObjectPropertyStruct record{};
  if (!gBrevant.GetObjectProperty(BrevantKey(key), record)) return false;
  *count = record.lCount;
  return true;
}

// Taking one unit of each source empties a stack (one unit held of a source, or two of the same
// item used on both sides).
bool FreesAStack(const char* source1, const char* source2) {
  int32_t n1 = 0, n2 = 0;
  if (!HeldCount(source1, &n1) || !HeldCount(source2, &n2)) return false;
  if (std::strcmp(source1, source2) == 0) return n1 <= 2;
  return n1 <= 1 || n2 <= 1;
}

}  // namespace

void CSmithing::ShowItem(int32_t side, const char* key) {
  ObjectPropertyStruct record{};
  if (!gBrevant.GetObjectProperty(BrevantKey(key), record)) return;
  record.szImage[sizeof record.szImage - 1] = '\0';
  fnMenuSend(ImageOf(side), menu_cmd::kSetNormalImage, record.szImage);
  SetBonuses(side, &record);
}

bool CSmithing::ShowLeftItem(const char* key) {
  if (key != nullptr && !picked1) ShowItem(kLeft, key);
  return true;
}

bool CSmithing::ShowRightItem(const char* key) {
  if (key != nullptr && !picked2) ShowItem(kRight, key);
  return true;
}

bool CSmithing::PickLeft(const char* key) { return Pick(kLeft, key); }
bool CSmithing::PickRight(const char* key) { return Pick(kRight, key); }

bool CSmithing::Pick(int32_t side, const char* key) {
  if (key == nullptr) return false;
  char* own = side == kLeft ? source1 : source2;
  uint8_t& ownPicked = side == kLeft ? picked1 : picked2;
  const char* other = side == kLeft ? source2 : source1;
  const bool otherPicked = (side == kLeft ? picked2 : picked1) != 0;
  int32_t held = 0;
  if (otherPicked && std::strcmp(other, key) == 0 && HeldCount(key, &held) && held == 1) {
    fnMenuSend(ListOf(side), menu_cmd::kRelease, key);
    return false;
  }
  if (ownPicked) fnMenuSend(ListOf(side), menu_cmd::kRelease, own);
  ownPicked = 1;
  std::snprintf(own, kPropertyTextSize, "%s", key);
  ShowItem(side, key);
  if (!otherPicked) return true;
  FindRecipe();
  return true;
}

void CSmithing::FindRecipe() {
  result[0] = '\0';
  CPropertyNode* recipe = nullptr;
  for (int32_t i = 0; gObjectIni.GetChild(i, &recipe); ++i) {
    if (recipe->GetType() != PropertyNodeType::CONTAINER) continue;
    char a[kPropertyTextSize];
    char b[kPropertyTextSize];
    char made[kPropertyTextSize];
    // A container without all three keys is no recipe.
    if (!recipe->GetChildString("SOURCE1", a) || !recipe->GetChildString("SOURCE2", b) ||
        !recipe->GetChildString("SMITHING", made))
      continue;
    const bool straight = std::strcmp(a, source1) == 0 && std::strcmp(b, source2) == 0;
    const bool crossed = std::strcmp(a, source2) == 0 && std::strcmp(b, source1) == 0;
    if (!straight && !crossed) continue;
    std::memcpy(result, made, sizeof result);
    break;
  }
  ObjectPropertyStruct record{};
  if (result[0] != '\0' && gBrevant.GetObjectProperty(result, record)) {
    record.szImage[sizeof record.szImage - 1] = '\0';
    fnMenuSend(kMiddleImage, menu_cmd::kSetNormalImage, record.szImage);
  } else {
    fnMenuSend(kMiddleImage, menu_cmd::kSetNormalImage, "");
  }
}

void fnClearSmithingWidgets() {
  for (const int32_t side : {kLeft, kRight}) {
    fnMenuSend(ImageOf(side), menu_cmd::kSetNormalImage, "");
    SetBonuses(side, nullptr);
  }
  fnMenuSend(kMiddleImage, menu_cmd::kSetNormalImage, "");
}

bool CSmithing::Forge() {
  if (result[0] == '\0') return false;
  int32_t before = 0;
  if (!HeldCount(result, &before) || before >= kBagStackLimit) {
    gDebugOutput.Log("Smithing refused", kFromProgram);
    return false;
  }
  fnMenuSend(ListOf(kLeft), menu_cmd::kRelease, source1);
  fnMenuSend(ListOf(kRight), menu_cmd::kRelease, source2);
  fnClearSmithingWidgets();
  // The result goes in first: a full bag refuses every unit, also one for a stack it holds, so
  // sources taken first could not come back. Only when a source's last unit frees its stack do the
  // sources go first, and then the freed stack takes them back if the result is still refused.
  gBrevant.AddObject(result, 1);
  int32_t after = 0;
  bool made = HeldCount(result, &after) && after > before;
  if (made) {
    gBrevant.DelObject(source1, 1);
    gBrevant.DelObject(source2, 1);
  } else if (FreesAStack(source1, source2)) {
    gBrevant.DelObject(source1, 1);
    gBrevant.DelObject(source2, 1);
    // What the bag holds of the result between the sources going and the result coming (less than
    // before when the result is one of its sources; an item no longer held counts 0).
    int32_t between = 0;
    if (!HeldCount(result, &between)) between = 0;
    gBrevant.AddObject(result, 1);
    made = HeldCount(result, &after) && after > between;
    if (!made) {
      gBrevant.AddObject(source1, 1);
      gBrevant.AddObject(source2, 1);
    }
  }
  if (!made) gDebugOutput.Log("Smithing refused", kFromProgram);
  result[0] = source1[0] = source2[0] = '\0';
  picked1 = picked2 = 0;
  return made;
}

bool CSmithing::Reset(int32_t side) {
  for (const int32_t which : {kLeft, kRight}) {
    if (side != 0 && side != which) continue;
    (which == kLeft ? picked1 : picked2) = 0;
    char* source = which == kLeft ? source1 : source2;
    fnMenuSend(ListOf(which), menu_cmd::kRelease, source);
    fnMenuSend(ImageOf(which), menu_cmd::kSetNormalImage, "");
    SetBonuses(which, nullptr);
    fnMenuSend(kMiddleImage, menu_cmd::kSetNormalImage, "");
    source[0] = result[0] = '\0';
  }
  return true;
}
