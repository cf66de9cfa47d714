// The player's commands by action state (internal to the battle map's command handlers): the
// mouse handlers LSlgMap::OnMouseMove, OnLButtonUp and OnRButtonUp call one handler of the action
// state from a table (commands.cpp), and DoCommand one function per state that has a bar. Each
// group of states keeps its handlers in a file of its own: the bars (system bar, status bar, quit
// confirmation, win and lose conditions, settings) in command_bars.cpp; the unit's selection, its
// walk and its command menu in command_units.cpp; the skill and item lists and targets in
// command_skills_items.cpp; the attack and combined-attack targets in command_attacks.cpp. The
// helpers they share are in command_common.cpp.
//
// Every widget handed a mouse record or shown, hidden or moved here has its rectangle marked dirty
// with the panel layers.
#pragma once

#include <cstdint>
#include <string>

#include "brevant/battle/slg_map.h"
#include "brevant/ui/panel.h"

class LTextArea;
struct PropRecord;

namespace slg_commands {

// A mouse event: the screen point, the record the widgets get, and the cell under the point with
// the unit standing there (onGrid false and no unit off the grid).
struct CommandPoint {
  int32_t x = 0;
  int32_t y = 0;
  MouseRecord record;
  bool onGrid = false;
  int32_t cx = 0;
  int32_t cy = 0;
  SlgUnit* unit = nullptr;
};

using CommandHandler = void (*)(LSlgMap&, const CommandPoint&);

// The handlers of one action state; null where the state does nothing with the event.
struct StateHandlers {
  CommandHandler onMove = nullptr;
  CommandHandler onLeftUp = nullptr;
  CommandHandler onRightUp = nullptr;
};

// Shared helpers (command_common.cpp).
inline constexpr uint8_t kPanelLayers = 0x0F;
MouseRecord Record(int32_t x, int32_t y, bool bHeld);
void Dirty(LSlgMap& m, const LWidget* w);
// The widget gets the record; nothing for a null widget.
void Feed(LSlgMap& m, LWidget* w, const MouseRecord& r);
void Show(LSlgMap& m, LWidget* w, bool bVisible);
void WholeScreen(LSlgMap& m);
// The panel open in an action state: the bars, the status bar, the command menu and the lists;
// null in the other states.
LPanel* OpenPanel(const LSlgMap& m, int32_t nState);
// The cell under a screen point; false when it lies off the grid (or no grid is loaded).
bool CellAt(const LSlgMap& m, int32_t x, int32_t y, int32_t* cx, int32_t* cy);
SlgUnit* UnitOn(LSlgMap& m, int32_t cx, int32_t cy);
// The selected unit's move range: ACT and the ACT bonus of its equipment.
int32_t MoveSteps(const SlgUnit* u);
// The unit becomes the selected one and its move range is shown.
void Select(LSlgMap& m, SlgUnit* u);
// The selected unit's cell and facing, kept for backing out.
void SaveCell(LSlgMap& m);
// The unit command menu beside the selected unit, shown, as at the end of a walk.
void ShowCommandMenu(LSlgMap& m);
// The bag's entry; null for an index outside the bag.
const PropRecord* BagItem(const LSlgMap& m, int32_t nIndex);
// A text wrapped to a text area's width within its margins.
std::string Wrapped(const char* text, const LTextArea* area);
void SetText(LSlgMap& m, LTextArea* area, const std::string& text);

template <typename T>
T* Child(const LPanel* panel, int32_t index) {
  return panel == nullptr ? nullptr : dynamic_cast<T*>(panel->GetChild(index));
}

// The bars: states 1 to 5, and the command menu's hover and clicks (command_bars.cpp).
void FeedOpenBar(LSlgMap& m, const CommandPoint& p);  // 1, 3, 4, 5, 9: the open bar gets the record
void StatusBarMove(LSlgMap& m, const CommandPoint& p);
void StatusBarClick(LSlgMap& m, const CommandPoint& p);
void SystemBarBack(LSlgMap& m, const CommandPoint& p);
void BarBack(LSlgMap& m, const CommandPoint& p);  // 2 to 5: back to the system bar
void DoSystemCommand(LSlgMap& m, int32_t nCommand);
void DoStatusCommand(LSlgMap& m, int32_t nCommand);
void DoQuitCommand(LSlgMap& m, int32_t nCommand);
void DoSettingsCommand(LSlgMap& m, int32_t nCommand);

// The unit: states 6 to 9 (command_units.cpp).
void IdleClick(LSlgMap& m, const CommandPoint& p);
void IdleBack(LSlgMap& m, const CommandPoint& p);
void UnitSelectedClick(LSlgMap& m, const CommandPoint& p);
void UnitSelectedBack(LSlgMap& m, const CommandPoint& p);
void WalkBack(LSlgMap& m, const CommandPoint& p);  // 8, 9: the unit back on its saved cell
void DoUnitCommand(LSlgMap& m, int32_t nCommand);

// The skill and item lists and targets: states 10, 11, 19 and 20 (command_skills_items.cpp).
void SkillListMove(LSlgMap& m, const CommandPoint& p);
void SkillListClick(LSlgMap& m, const CommandPoint& p);
void SkillListBack(LSlgMap& m, const CommandPoint& p);
void SkillTargetMove(LSlgMap& m, const CommandPoint& p);
void SkillTargetClick(LSlgMap& m, const CommandPoint& p);
void SkillTargetBack(LSlgMap& m, const CommandPoint& p);
void ItemListMove(LSlgMap& m, const CommandPoint& p);
void ItemListClick(LSlgMap& m, const CommandPoint& p);
void ItemListBack(LSlgMap& m, const CommandPoint& p);
void ItemTargetMove(LSlgMap& m, const CommandPoint& p);
void ItemTargetClick(LSlgMap& m, const CommandPoint& p);
void ItemTargetBack(LSlgMap& m, const CommandPoint& p);

// The attack and combined-attack targets: states 28, 37 and 38 (command_attacks.cpp).
void AttackTargetClick(LSlgMap& m, const CommandPoint& p);
void CombinedPartnerClick(LSlgMap& m, const CommandPoint& p);
void CombinedTargetClick(LSlgMap& m, const CommandPoint& p);
void TargetBack(LSlgMap& m, const CommandPoint& p);  // 28, 37: back to the command menu
void CombinedTargetBack(LSlgMap& m, const CommandPoint& p);
// The command menu's combined attack: offered only to a unit that has not moved, in a scene with
// the three close-up places, when a partner stands ready.
void OfferCombinedAttack(LSlgMap& m);

}  // namespace slg_commands
