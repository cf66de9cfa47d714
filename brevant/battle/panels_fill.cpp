// FillInfoPanel: unit, item, skill, settings and scenario data written into the battle panels.
//   1 the status bar: the member's numbers, the items it may wear, its equipment's pictures, the
//     pet line;
//   2 the item list: the bag's usable items;
//   3 the skill list: the unit's skills;
//   7 the property bar: a unit's numbers (fewer for a unit not of the player side);
//   9 the settings bar: pace, music and effect volume on the sliders;
//  10 the win/lose bar: the current scene's conditions from inf\slg\gb\winlost.txt.
// Kinds 1, 2, 3 and 7 need a unit; every kind needs its panel; other kinds do nothing.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "brevant/battle/slg_map.h"
#include "brevant/engine/name_list.h"
#include "brevant/engine/services.h"
#include "brevant/engine/tables.h"
#include "brevant/ui/list_box.h"
#include "brevant/ui/panel.h"
#include "brevant/ui/slider.h"
#include "brevant/ui/text_area.h"
#include "brevant/units/equip_rule.h"

namespace {

constexpr char kWinLoseFile[] = "inf\\slg\\gb\\winlost.txt";
// The longest line the win/lose bar reads (longer ones are cut).
constexpr int32_t kWinLoseLineBytes = 1024;

// printf-style formatting into a string of whatever length the values need.
std::string Format(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, szFormat, copy);
  va_end(copy);
  std::string out;
  if (n > 0) {
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), szFormat, args);
    out.resize(static_cast<size_t>(n));
  }
  va_end(args);
  return out;
}

const char* Sign(int32_t nBonus) { return nBonus > 0 ? "+" : ""; }

template <typename T>
T* Child(LPanel* pPanel, int32_t index) {
  return pPanel == nullptr ? nullptr : dynamic_cast<T*>(pPanel->GetChild(index));
}

// The explanation text area of the item or skill list (child 1's child 0).
LTextArea* ExplanationText(LPanel* pList) { return Child<LTextArea>(Child<LPanel>(pList, 1), 0); }

bool IsWearableType(int32_t nType) { return (nType >= 1 && nType <= 8) || nType == 10; }

// The status text of kind 1.
std::string StatusText(const NpcUnit& u) {
  const int32_t* b = u.aBonus;
  if (u.nLevel >= u.nMaxLevel) {
    return Format(
        "LEVEL: %d\nEXP:%d\nHP: %d/%d\nMP: %d/%d\nSP: %d/%d\nAT: %d(%s%d)\nDF: %d(%s%d)\nMDF:%d(%s%d)\n"
        "ACT:%d(%s%d)\nMX: %d(%s%d)\nLK: %d(%s%d)\n",
        u.nLevel, u.nExp, u.nHp, u.nMaxHp, u.nMp, u.nMaxMp, u.nSp, 100, u.nAt, Sign(b[kBonusAt]), b[kBonusAt], u.nDf,
        Sign(b[kBonusDf]), b[kBonusDf], u.nMdf, Sign(b[kBonusMdf]), b[kBonusMdf], u.nAct, Sign(b[kBonusAct]),
        b[kBonusAct], u.nMx, Sign(b[kBonusMx]), b[kBonusMx], u.nLk, Sign(b[kBonusLk]), b[kBonusLk]);
  }
  return Format(
      "LEVEL: %d\nEXP:%d/%d\nHP: %d/%d\nMP: %d/%d\nSP: %d/%d\nAT: %d(%s%d)\nDF: %d(%s%d)\nMDF:%d(%s%d)\n"
      "ACT:%d(%s%d)\nMX: %d(%s%d)\nLK: %d(%s%d)\n",
      u.nLevel, u.nExp, u.nNextLevelExp, u.nHp, u.nMaxHp, u.nMp, u.nMaxMp, u.nSp, 100, u.nAt, Sign(b[kBonusAt]),
      b[kBonusAt], u.nDf, Sign(b[kBonusDf]), b[kBonusDf], u.nMdf, Sign(b[kBonusMdf]), b[kBonusMdf], u.nAct,
      Sign(b[kBonusAct]), b[kBonusAct], u.nMx, Sign(b[kBonusMx]), b[kBonusMx], u.nLk, Sign(b[kBonusLk]), b[kBonusLk]);
}

// The property bar's text of kind 7.
std::string PropertyText(const NpcUnit& u, bool bPlayerSide, const char* szJob) {
  const int32_t* b = u.aBonus;
  const char* szName = fnGetNameText(u.nDisplayName);
  if (!bPlayerSide) {
    return Format("%s\nLEVEL: %d\nHP: %d/%d\nMP: %d/%d\nAT: %d(%s%d)\nDF: %d(%s%d)\nMDF:%d(%s%d)\n", szName, u.nLevel,
                  u.nHp, u.nMaxHp, u.nMp, u.nMaxMp, u.nAt, Sign(b[kBonusAt]), b[kBonusAt], u.nDf, Sign(b[kBonusDf]),
                  b[kBonusDf], u.nMdf, Sign(b[kBonusMdf]), b[kBonusMdf]);
  }
  if (u.nLevel >= u.nMaxLevel) {
    return Format(
        "%s(%s)\nLEVEL: %d\nEXP: %d\nHP: %d/%d\nMP: %d/%d\nSP: %d/%d\nAT: %d(%s%d)\nDF: %d(%s%d)\nMDF:%d(%s%d)\n",
        szName, szJob, u.nLevel, u.nExp, u.nHp, u.nMaxHp, u.nMp, u.nMaxMp, u.nSp, 100, u.nAt, Sign(b[kBonusAt]),
        b[kBonusAt], u.nDf, Sign(b[kBonusDf]), b[kBonusDf], u.nMdf, Sign(b[kBonusMdf]), b[kBonusMdf]);
  }
  return Format(
      "%s(%s)\nLEVEL: %d\nEXP: %d/%d\nHP: %d/%d\nMP: %d/%d\nSP: %d/%d\nAT: %d(%s%d)\nDF: %d(%s%d)\nMDF:%d(%s%d)\n",
      szName, szJob, u.nLevel, u.nExp, u.nNextLevelExp, u.nHp, u.nMaxHp, u.nMp, u.nMaxMp, u.nSp, 100, u.nAt,
      Sign(b[kBonusAt]), b[kBonusAt], u.nDf, Sign(b[kBonusDf]), b[kBonusDf], u.nMdf, Sign(b[kBonusMdf]), b[kBonusMdf]);
}

// The equipment pictures of slots 0 to 6: the status bar's child and the picture's centre from
// the bar's top-left corner. Slots 3 and 6 share child 9.
struct EquipPicture {
  int32_t nChild;
  int32_t dx;
  int32_t dy;
};
constexpr EquipPicture kEquipPictures[7] = {{6, 342, 98},   {7, 405, 130},  {8, 338, 188}, {9, 273, 212},
                                            {10, 409, 215}, {11, 338, 313}, {9, 273, 212}};

// The conditions text of scene n from the win/lose file.
std::string WinLoseText(int32_t n) {
  TextTableReader reader;
  if (reader.Open(kWinLoseFile) != 0) {
    return Format("%s\n%s\n%s\n%s\n", "Error:", kWinLoseFile, "no find", "Please Check!!!");
  }
  reader.SkipLines(n * 5 + 1 + (n > 18 ? 1 : 0), 0);
  const int32_t nLines = n == 18 ? 5 : 4;
  std::string text;
  char line[kWinLoseLineBytes];
  for (int32_t k = 0; k < nLines; ++k) {
    reader.ReadLine(line, sizeof line);
    text += line;
    text += "\n";
  }
  reader.Close();
  return text;
}

}  // namespace

void LSlgMap::FillInfoPanel(int32_t nKind, SlgUnit* pUnit) {
  NpcUnit* pNpc = pUnit == nullptr ? nullptr : pUnit->pNpc;
  switch (nKind) {
    case kPanelStatusBar: {
      if (pNpc == nullptr || pStatusBar == nullptr) return;
      if (auto* pText = Child<LTextArea>(pStatusBar, 2)) pText->SetTextString(StatusText(*pNpc));
      if (auto* pList = Child<LListBox>(pStatusBar, 4)) {
        std::string entries;
        for (int32_t i = 0; i < nBagCount; ++i) {
          const PropRecord* pProp = lpBag[i].pProp;
          if (pProp == nullptr || !IsWearableType(pProp->nType) || !fnMayEquip(*pProp, *pNpc)) continue;
          entries += Format("%-14s%s%d", fnGetNameText(pProp->nDisplayName), "x", lpBag[i].nCount);
          entries += Format("\n%d\n", i);
        }
        pList->SetText(entries);
      }
      for (int32_t slot = 0; slot < 7; ++slot) {
        LWidget* pPicture = pStatusBar->GetChild(kEquipPictures[slot].nChild);
        if (pPicture == nullptr) continue;
        const PropRecord* pProp = pNpc->aEquip[slot].pProp;
        if (pProp == nullptr) {
          pPicture->SetVisible(false);
          continue;
        }
        const std::string path = std::string("image\\prop\\") + fnGetNameText(pProp->nImageName) + ".agf";
        pPicture->LoadImage(path.c_str());
        pPicture->FitToImage();
        pPicture->SetCenter(pStatusBar->GetX() + kEquipPictures[slot].dx, pStatusBar->GetY() + kEquipPictures[slot].dy);
        pPicture->SetVisible(true);
      }
      if (LWidget* pShared = pStatusBar->GetChild(9)) {
        if (pNpc->aEquip[3].pProp != nullptr || pNpc->aEquip[6].pProp != nullptr) pShared->SetVisible(true);
      }
      if (auto* pPet = Child<LListBox>(pStatusBar, 12)) {
        const PropRecord* pProp = pNpc->aEquip[7].pProp;
        if (pProp != nullptr) {
          pPet->SetText(Format("%s%s\n7\n", "宠物:", fnGetNameText(pProp->nDisplayName)));
        } else {
          pPet->SetText(Format("%s\n-1\n", "宠物:"));
        }
      }
      return;
    }
    case kPanelItemList: {
      if (pNpc == nullptr || pItemList == nullptr) return;
      if (auto* pList = Child<LListBox>(pItemList, 0)) {
        std::string entries;
        for (int32_t i = 0; i < nBagCount; ++i) {
          const PropRecord* pProp = lpBag[i].pProp;
          // Column 23 set to 1 lets an item of another type be used in battle.
          if (pProp == nullptr || (pProp->nType != 9 && pProp->aNumbers[3] != 1)) continue;
          entries += Format("%-16s%s%d", fnGetNameText(pProp->nDisplayName), "x", lpBag[i].nCount);
          entries += Format("\n%d\n", i);
        }
        pList->SetText(entries);
      }
      if (LTextArea* pText = ExplanationText(pItemList)) pText->SetText("");
      return;
    }
    case kPanelSkillList: {
      if (pNpc == nullptr || pSkillList == nullptr) return;
      if (auto* pList = Child<LListBox>(pSkillList, 0)) {
        std::string entries;
        for (int32_t i = 0; i < pNpc->nSkillCount && pNpc->pSkills != nullptr; ++i) {
          entries += Format("%s\n%d\n", fnGetNameText(pNpc->pSkills[i].nDisplayName), i);
        }
        pList->SetText(entries);
      }
      if (LTextArea* pText = ExplanationText(pSkillList)) pText->SetText("");
      return;
    }
    case kPanelPropertyBar: {
      if (pNpc == nullptr || pPropertyBar == nullptr) return;
      if (auto* pText = Child<LTextArea>(pPropertyBar, 0)) {
        const JobRecord* pJob = FindJob(pNpc->nJobId);
        const char* szJob = pJob == nullptr ? "" : fnGetNameText(pJob->nDisplayName);
        pText->SetTextString(PropertyText(*pNpc, pUnit->nSide == 1, szJob));
      }
      return;
    }
    case kPanelSettingsBar: {
      if (pSettingsBar == nullptr) return;
      if (auto* pPace = Child<LSlider>(pSettingsBar, 0)) pPace->SetValue(120 - g_nSlgPace);
      if (auto* pMusic = Child<LSlider>(pSettingsBar, 1)) pMusic->SetValue(g_nSlgMusicVolume);
      if (auto* pSound = Child<LSlider>(pSettingsBar, 2)) pSound->SetValue(g_nSlgSoundVolume);
      return;
    }
    case kPanelWinLoseBar: {
      if (pWinLoseBar == nullptr) return;
      if (auto* pText = Child<LTextArea>(pWinLoseBar, 0)) pText->SetTextString(WinLoseText(sceneIndex));
      return;
    }
    default: return;
  }
}
