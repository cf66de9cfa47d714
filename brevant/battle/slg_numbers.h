// The battle map's numbers by name: the sides (a unit's nSide, the acting side nActSide, the side
// lists sideNpc), the battle's result (nResult, which the driver returns), the panel groups (built
// by BuildPanelGroup and filled by FillInfoPanel of the same number), and the commands the system
// bar's and the unit command menu's buttons send to DoCommand.
#pragma once

#include <cstdint>

// clang-format off
enum SlgSide : int32_t {
  kSideNone   = -1,  // no side acts (between the phases)
  kSideEnemy  = 0,
  kSidePlayer = 1,
  kSideAllied = 2,
  kSideFourth = 3,   // a side that never acts
};

// No battle ends with 2; the driver passes it on as it is, as it does the others.
enum SlgResult : int32_t {
  kSlgWon          = 0,
  kSlgLost         = 1,
  kSlgUnusedResult = 2,
  kSlgQuit         = 3,
};

enum SlgPanelGroup : int32_t {
  kPanelSystemBar   = 0,
  kPanelStatusBar   = 1,
  kPanelItemList    = 2,
  kPanelSkillList   = 3,
  kPanelSmallMap    = 4,
  kPanelOkCancelBar = 5,
  kPanelAnimations  = 6,   // the animation player, the mouse cursor and the prompt bar
  kPanelPropertyBar = 7,
  kPanelCommandMenu = 8,
  kPanelSettingsBar = 9,
  kPanelWinLoseBar  = 10,
};

// The system bar's buttons, top to bottom.
enum SlgSystemCommand : int32_t {
  kSystemEndTurn  = 0,
  kSystemWinLose  = 1,  // the win and lose conditions
  kSystemSmallMap = 2,  // the small map on or off
  kSystemStatus   = 3,
  kSystemSettings = 4,
  kSystemQuit     = 5,
};

// The unit command menu's buttons, left to right (the keys A, S, W, F, R and G).
enum SlgUnitCommand : int32_t {
  kUnitHit      = 0,
  kUnitSkill    = 1,
  kUnitProp     = 2,
  kUnitSearch   = 3,
  kUnitRest     = 4,
  kUnitCombined = 5,  // the combined attack
};
// clang-format on
