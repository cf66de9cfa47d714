// The battle's two nested state machines by their numbers: the phase (SlgPhase) walks through the
// opening banner, the rounds and the end of the battle, each round giving the player, the allied
// and the enemy side one phase each; the action state (SlgActionState) follows one unit of the
// acting side through its selection, its walk and its action. The numbers are the ones the battle
// map keeps in its fields (nPhase, nActionState), that the event scripts set and the AI waits for.
// They are declared with the units because a unit's drawing asks the map's action state
// (LNPC::GetActionState).
#pragma once

#include <cstdint>

// clang-format off
enum SlgPhase : int32_t {
  kPhaseStart       = 0,   // a full redraw, then the opening banner
  kPhaseOpening     = 1,   // the opening banner, round 1
  kPhaseRoundStart  = 2,   // the end check, then the player phase begins
  kPhasePlayer      = 3,   // the player's input and the executor
  kPhasePlayerEnd   = 4,   // on to the allied phase, or the enemy phase without allies
  kPhaseEnemyStart  = 5,   // the enemy side set to act, its banner
  kPhaseEnemy       = 6,   // the enemy side's AI and the executor
  kPhaseRoundEnd    = 7,   // the end check, the next round
  kPhaseAlliedStart = 8,   // the allied side set to act
  kPhaseAllied      = 9,   // the allied side's AI and the executor
  kPhaseAlliedEnd   = 10,  // on to the enemy phase
  kPhaseFinished    = 11,  // the driver leaves its loop
  kPhaseBattleOver  = 12,  // the win or the loss shown, then finished
};
// clang-format on

// 18, 26, 27, 34 to 36 and 43 to 45 are not used. The executor (LSlgMap::RunAction) carries out
// ready, idle, walking, the skill, item, attack and combined-attack steps and the end of the
// action; the other states wait for the player's input.
// clang-format off
enum SlgActionState : int32_t {
  kActionReady             = 0,
  kActionSystemBar         = 1,
  kActionStatusBar         = 2,
  kActionQuitConfirmation  = 3,
  kActionWinLoseConditions = 4,
  kActionSettings          = 5,
  kActionIdle              = 6,
  kActionUnitSelected      = 7,   // the unit selected with its move range shown
  kActionWalking           = 8,
  kActionCommandMenu       = 9,   // the unit command menu
  kActionSkillList         = 10,
  kActionSkillTarget       = 11,
  // The skill steps.
  kActionSkillCast         = 12,  // the caster's pose ends, the skill's animation plays
  kActionSkillAnimation    = 13,  // the animation ends
  kActionSkillStruck       = 14,  // the struck units' poses end
  kActionSkillHitResults   = 15,  // the struck units show their hit results
  kActionSkillKills        = 16,  // the struck units without HP are killed
  kActionSkillGrowth       = 17,  // the caster grows
  kActionItemList          = 19,
  kActionItemTarget        = 20,
  // The item steps.
  kActionItemUse           = 21,  // the user's pose ends, the item's animation plays
  kActionItemAnimation     = 22,  // the animation ends
  kActionItemStruck        = 23,  // the struck units' poses end
  kActionItemHitResults    = 24,  // the struck units show their hit results
  kActionItemKills         = 25,  // the kills; the item leaves the bag
  kActionAttackTarget      = 28,
  kActionCombinedRunIn     = 29,  // the combined attack's run-in
  // The attack steps.
  kActionAttackBlow        = 30,  // the attacker's pose ends, the target is struck
  kActionAttackStruck      = 31,  // the target's pose ends: a second blow, or its hit result
  kActionAttackKill        = 32,  // the target without HP is killed
  kActionAttackGrowth      = 33,  // the attacker grows
  kActionCombinedPartner   = 37,
  kActionCombinedTarget    = 38,
  // The combined-attack steps.
  kActionCombinedBlow      = 39,  // both attackers' poses end, the target is struck
  kActionCombinedStruck    = 40,  // the target's pose ends, its hit result shows
  kActionCombinedResult    = 41,  // the hit result ends
  kActionCombinedEnd       = 42,  // back from the close-up view
  kActionEnded             = 46,  // the action ended
};
// clang-format on

// One more than the highest action state.
inline constexpr int32_t kActionStateCount = 47;
