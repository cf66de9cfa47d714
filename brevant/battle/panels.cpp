// The battle UI panels: groups 0 to 10 built and destroyed. Every picture is an AGF file under
// image\interface\; a panel or button takes its size from its picture, and keeps the size it was
// built with when the picture is missing. A button named N has the pictures N_normal.agf (its
// own), N_action.agf (pressed) and N_active.agf (mouse inside). Children are built at positions
// relative to their panel (AddChild moves them), then the panel is placed.
//
// The groups and the battle map's panel pointers:
//   0 system bar (pSystemBar)        6 animation player, mouse cursor, prompt bar
//   1 status bar (pStatusBar)          (pAnimPlayer, pMouseCursor, pPromptBar)
//   2 item list (pItemList)          7 property bar (pPropertyBar)
//   3 skill list (pSkillList)        8 unit command menu (pCommandMenu)
//   4 small map (pSmallMap)          9 settings bar (pSettingsBar)
//   5 OK/cancel bar (pOkCancelBar)  10 win/lose bar (pWinLoseBar)
#include <string>

#include "brevant/battle/mini_map.h"
#include "brevant/battle/slg_map.h"
#include "brevant/ui/anim_widget.h"
#include "brevant/ui/button.h"
#include "brevant/ui/label.h"
#include "brevant/ui/list_box.h"
#include "brevant/ui/panel.h"
#include "brevant/ui/slider.h"
#include "brevant/ui/text_area.h"

namespace {

// One of the battle map's 13 panel pointers and the group that builds it, in the map's order of
// the pointers. Exactly one of the three members is set.
struct PanelPointer {
  SlgPanelGroup nGroup;
  LPanel* LSlgMap::*pPanel;
  LAnimWidget* LSlgMap::*pAnim;
  LLabel* LSlgMap::*pLabel;
};

constexpr PanelPointer kPanelPointers[13] = {
    {kPanelSystemBar, &LSlgMap::pSystemBar, nullptr, nullptr},
    {kPanelStatusBar, &LSlgMap::pStatusBar, nullptr, nullptr},
    {kPanelPropertyBar, &LSlgMap::pPropertyBar, nullptr, nullptr},
    {kPanelItemList, &LSlgMap::pItemList, nullptr, nullptr},
    {kPanelSkillList, &LSlgMap::pSkillList, nullptr, nullptr},
    {kPanelSmallMap, &LSlgMap::pSmallMap, nullptr, nullptr},
    {kPanelCommandMenu, &LSlgMap::pCommandMenu, nullptr, nullptr},
    {kPanelOkCancelBar, &LSlgMap::pOkCancelBar, nullptr, nullptr},
    {kPanelWinLoseBar, &LSlgMap::pWinLoseBar, nullptr, nullptr},
    {kPanelSettingsBar, &LSlgMap::pSettingsBar, nullptr, nullptr},
    {kPanelAnimations, nullptr, nullptr, &LSlgMap::pPromptBar},
    {kPanelAnimations, nullptr, &LSlgMap::pAnimPlayer, nullptr},
    {kPanelAnimations, nullptr, &LSlgMap::pMouseCursor, nullptr},
};

constexpr int32_t kLastGroup = kPanelWinLoseBar;

// Deletes the widget of one pointer (a panel deletes its children) and clears the pointer.
void DeletePointer(LSlgMap& map, const PanelPointer& p) {
  LWidget* pWidget = nullptr;
  if (p.pPanel != nullptr) {
    pWidget = map.*p.pPanel;
    map.*p.pPanel = nullptr;
  } else if (p.pAnim != nullptr) {
    pWidget = map.*p.pAnim;
    map.*p.pAnim = nullptr;
  } else {
    pWidget = map.*p.pLabel;
    map.*p.pLabel = nullptr;
  }
  delete pWidget;
}

std::string InterfacePath(const char* szName) { return std::string("image\\interface\\") + szName; }

// A widget's picture from image\interface\, then its size from it.
void LoadFitted(LWidget* pWidget, const char* szName) {
  pWidget->LoadImage(InterfacePath(szName).c_str());
  pWidget->FitToImage();
}

// A button with an empty caption and the picture triple of its name, sized to its own picture.
LButton* MakeButton(int32_t x, int32_t y, int32_t w, int32_t h, const char* szName) {
  auto* pButton = new LButton(x, y, w, h, "");
  const std::string base = InterfacePath(szName);
  pButton->LoadStateImage(0, (base + "_normal.agf").c_str());
  pButton->LoadStateImage(1, (base + "_action.agf").c_str());
  pButton->LoadStateImage(2, (base + "_active.agf").c_str());
  pButton->FitToImage();
  return pButton;
}

LButton* MakeCommandButton(LSlgMap* pMap, int32_t x, int32_t y, int32_t w, int32_t h, const char* szName,
                           int32_t nCommand) {
  LButton* pButton = MakeButton(x, y, w, h, szName);
  pButton->SetListener(new LCommandListener(pMap, nCommand));
  return pButton;
}

LPanel* MakePanel(int32_t w, int32_t h, const char* szPicture) {
  auto* pPanel = new LPanel(0, 0, w, h);
  if (szPicture != nullptr) LoadFitted(pPanel, szPicture);
  return pPanel;
}

LPanel* BuildSystemBar(LSlgMap* pMap) {
  static const char* const kNames[6] = {"slg_endturn", "slg_winlost", "slg_smallmap",
                                        "slg_status",  "slg_system",  "slg_quit"};
  LPanel* pBar = MakePanel(270, 300, "slg_sys_systembar.agf");
  for (int32_t k = 0; k < 6; ++k) pBar->AddChild(MakeCommandButton(pMap, 55, 35 + 40 * k, 150, 30, kNames[k], k));
  pBar->SetCenter(400, 300);
  return pBar;
}

LPanel* BuildStatusBar(LSlgMap* pMap) {
  LPanel* pBar = MakePanel(678, 510, "slg_sys_statusbar.agf");
  pBar->AddChild(new LWidget(0, 0, 100, 100));      // 0 the member's name picture
  auto* pSprite = new LAnimWidget(0, 0, 120, 120);  // 1 the member's sprite
  pSprite->SetLoop(true);
  pSprite->SetUseHotspot(false);
  pBar->AddChild(pSprite);
  pBar->AddChild(new LTextArea(30, 35, 150, 300, 24, 5, 5, 16));   // 2 the status text
  pBar->AddChild(new LTextArea(140, 400, 340, 70, 18, 5, 5, 16));  // 3 the explanation
  auto* pItems = new LListBox(500, 40, 150, 9, 30, 16);            // 4 the wearable items
  pBar->AddChild(pItems);
  auto* pSecond = new LAnimWidget(0, 0, 80, 120);  // 5
  pSecond->SetLoop(true);
  pSecond->SetUseHotspot(false);
  pBar->AddChild(pSecond);
  for (int32_t k = 0; k < 6; ++k) {  // 6-11 the equipped items' pictures
    auto* pPicture = new LWidget(0, 0, 0, 0);
    pPicture->SetListener(new LCommandListener(pMap, 2 + k));
    pBar->AddChild(pPicture);
  }
  auto* pPet = new LListBox(30, 300, 150, 1, 25, 16);  // 12 the pet line
  pPet->SetListener(new LCommandListener(pMap, 8));
  pBar->AddChild(pPet);
  pBar->AddChild(MakeCommandButton(pMap, 250, 17, 0, 0, "left_button", 0));   // 13
  pBar->AddChild(MakeCommandButton(pMap, 420, 17, 0, 0, "right_button", 1));  // 14
  LButton* pDown = MakeButton(651, 293, 0, 0, "down_button");                 // 15
  pDown->SetListener(new LListScrollListener(pItems, 1));
  pBar->AddChild(pDown);
  LButton* pUp = MakeButton(651, 260, 0, 0, "up_button");  // 16
  pUp->SetListener(new LListScrollListener(pItems, 0));
  pBar->AddChild(pUp);
  pBar->SetCenter(400, 300);
  return pBar;
}

// The explanation panel of the item and skill lists, with its text area.
LPanel* BuildExplanation() {
  LPanel* pPanel = MakePanel(403, 109, "slg_attack_explain.agf");
  pPanel->AddChild(new LTextArea(20, 15, 350, 76, 18, 5, 5, 16));
  return pPanel;
}

// The item list (with the picture panel) or the skill list (without it).
LPanel* BuildList(bool bItems) {
  LPanel* pList = MakePanel(0, 0, "slg_attack_listbox.agf");
  auto* pBox = new LListBox(30, 25, bItems ? 175 : 180, 11, 30, 16);
  pList->AddChild(pBox);
  LPanel* pExplanation = BuildExplanation();
  pList->AddChild(pExplanation);
  LPanel* pPicture = nullptr;
  if (bItems) {
    pPicture = MakePanel(0, 0, "slg_attack_image.agf");
    pPicture->AddChild(new LWidget(0, 0, 80, 100));
    pList->AddChild(pPicture);
  }
  // The item list's buttons take their size from their pictures; the skill list's are 20 x 20
  // before fitting.
  const int32_t nSide = bItems ? 0 : 20;
  LButton* pDown = MakeButton(218, 324, nSide, nSide, "down_button");
  pDown->SetListener(new LListScrollListener(pBox, 1));
  pList->AddChild(pDown);
  LButton* pUp = MakeButton(218, 293, nSide, nSide, "up_button");
  pUp->SetListener(new LListScrollListener(pBox, 0));
  pList->AddChild(pUp);
  pList->SetCenter(400, 250);
  pExplanation->SetCenter(400, 510);
  if (pPicture != nullptr) pPicture->SetPos(pList->GetX() - pPicture->GetW(), pList->GetY());
  return pList;
}

LPanel* BuildSmallMap(LSlgMap* pMap) {
  LPanel* pPanel = MakePanel(100, 100, "slg_sys_smallmapbar.agf");
  auto* pMini = new LMiniMap(0, 0, pPanel->GetW(), pPanel->GetH(), pMap);
  pMini->SetListener(new LMiniMapListener(pMap, pMini));
  pPanel->AddChild(pMini);
  auto* pFrame = new LWidget(0, 0, 100, 100);
  pFrame->LoadImage(InterfacePath("slg_sys_smallmapbar.agf").c_str());
  pPanel->AddChild(pFrame);
  pPanel->SetPos(800 - pPanel->GetW(), 600 - pPanel->GetH());
  return pPanel;
}

LPanel* BuildOkCancelBar(LSlgMap* pMap) {
  LPanel* pBar = MakePanel(100, 100, "ok_cancel_background.agf");
  pBar->AddChild(MakeCommandButton(pMap, 26, 23, 20, 20, "ok_button", 0));
  pBar->AddChild(MakeCommandButton(pMap, 108, 23, 20, 20, "cancel_button", 1));
  pBar->SetCenter(400, 300);
  return pBar;
}

LPanel* BuildPropertyBar() {
  LPanel* pBar = MakePanel(320, 200, "slg_sys_propertybar.agf");
  pBar->AddChild(new LTextArea(15, 15, 150, 180, 20, 5, 5, 16));
  pBar->SetPos(10, 390);
  return pBar;
}

LPanel* BuildCommandMenu(LSlgMap* pMap) {
  static const char* const kNames[6] = {"slg_hit", "slg_skill", "slg_prop", "slg_search", "slg_reset", "slg_dblhit"};
  LPanel* pMenu = MakePanel(336, 43, nullptr);
  for (int32_t k = 0; k < 6; ++k) pMenu->AddChild(MakeCommandButton(pMap, 51 * k, 0, 56, 43, kNames[k], k));
  return pMenu;
}

LPanel* BuildSettingsBar(LSlgMap* pMap) {
  static const int32_t kMaximum[3] = {120, 100, 100};
  LPanel* pBar = MakePanel(367, 182, "slg_sys_varsetbar.agf");
  for (int32_t k = 0; k < 3; ++k) {
    auto* pSlider = new LSlider(120, 42 + 40 * k, 200, 20, 0, kMaximum[k], 10);
    auto* pThumb = new LButton(0, 0, 20, 20, "");
    pThumb->LoadStateImage(0, InterfacePath("drag_button_normal.agf").c_str());
    pThumb->FitToImage();
    pSlider->SetThumb(pThumb);
    pSlider->SetListener(new LCommandListener(pMap, k));
    pBar->AddChild(pSlider);
  }
  pBar->SetCenter(400, 300);
  return pBar;
}

LPanel* BuildWinLoseBar() {
  LPanel* pBar = MakePanel(264, 346, "slg_sys_winlostbar.agf");
  pBar->AddChild(new LTextArea(30, 70, 200, 250, 30, 5, 5, 16));
  pBar->SetCenter(400, 300);
  return pBar;
}

}  // namespace

void LSlgMap::BuildPanelGroup(int32_t nGroup) {
  if (nGroup < 0 || nGroup > kLastGroup) return;
  // A group built again replaces its widgets instead of losing them.
  DestroyPanelGroup(nGroup);
  switch (nGroup) {
    case kPanelSystemBar: pSystemBar = BuildSystemBar(this); break;
    case kPanelStatusBar: pStatusBar = BuildStatusBar(this); break;
    case kPanelItemList: pItemList = BuildList(true); break;
    case kPanelSkillList: pSkillList = BuildList(false); break;
    case kPanelSmallMap: pSmallMap = BuildSmallMap(this); break;
    case kPanelOkCancelBar: pOkCancelBar = BuildOkCancelBar(this); break;
    case kPanelAnimations: {
      pAnimPlayer = new LAnimWidget(0, 0, 100, 100);
      pAnimPlayer->SetLoop(false);
      pMouseCursor = new LAnimWidget(0, 0, 100, 100);
      pMouseCursor->SetLoop(true);
      pMouseCursor->Load(InterfacePath("mouse.agf").c_str(), 0, 0);
      pMouseCursor->FitToImage();
      pMouseCursor->Play();
      pPromptBar = new LLabel(0, 0, 0, 0, "", 11, 16);
      LoadFitted(pPromptBar, "slg_sys_promptbar.agf");
      pPromptBar->SetCenter(400, 300);
      break;
    }
    case kPanelPropertyBar: pPropertyBar = BuildPropertyBar(); break;
    case kPanelCommandMenu: pCommandMenu = BuildCommandMenu(this); break;
    case kPanelSettingsBar: pSettingsBar = BuildSettingsBar(this); break;
    default: pWinLoseBar = BuildWinLoseBar(); break;  // kPanelWinLoseBar
  }
}

void LSlgMap::DestroyPanelGroup(int32_t nGroup) {
  for (const PanelPointer& p : kPanelPointers) {
    if (p.nGroup == nGroup) DeletePointer(*this, p);
  }
}
