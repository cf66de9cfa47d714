// The rules of a card battle round as functions over the working state and the card party: each
// draws from plat::Random, writes the battle log, changes the state and the party, and sets the
// next state. Animations go through the installed BattleView (cardbattle/battle_view.h); the
// choosing screens call the click rules below with what the player picked.
//
// "The member" is party.member[nChosen]; indices from a restored block are checked (a member
// outside 0..3 is skipped or taken as member 0; levels are clamped to 1..99).
#pragma once

#include <cstdint>

#include "cardbattle/battle_state.h"
#include "cardbattle/card_records.h"

// The fighting member's number, 0 when nChosen is outside 0..3.
int32_t fnFightingMember(const CardParty& p);
// Icons slide in again (a new command starts).
void fnSlideIconsIn(CardBattleState& b);
// `state` with the icons sliding in.
void fnBackToCommand(CardBattleState& b);

// State 1, a spell picked from the list (store slot): a revive spell waits for the member to wake
// (returns 1: the caller runs the member chooser, then fnReviveWithSpell); any other spell goes to
// state 7 with nFollowUp 12 (returns 0).
int32_t fnSpellChosen(CardBattleState& b, CardParty& p, int32_t slot);
// The revive spell in `slot` wakes member m when present and fallen: 1, else 0 (nothing happens).
int32_t fnReviveWithSpell(CardBattleState& b, CardParty& p, int32_t slot, int32_t m);
// State 2, member k clicked in the party panel: the support with its chance and cost. Nothing when
// k is outside 0..3 or its HP is at or below the cost.
void fnCompanionSupportRule(CardBattleState& b, CardParty& p, int32_t k);
// State 4, member k clicked: takes over when present, conscious and not the fighting member.
void fnCompanionTakeOverRule(CardBattleState& b, CardParty& p, int32_t k);
// State 5.
void fnEscapeAttempt(CardBattleState& b, CardParty& p);
// State 3, the inventory returned a tool slot (or -1, closed).
void fnItemChosen(CardBattleState& b, int32_t toolSlot);

// State 7.
void fnResolveRound(CardBattleState& b, CardParty& p);
// State 8 ends: nActing = nChosen, forceMoment clears, state 16.
void fnMomentEnds(CardBattleState& b, CardParty& p);
// State 16.
void fnSettleRound(CardBattleState& b, CardParty& p);
// State 9.
void fnPlayerSideHits(CardBattleState& b, CardParty& p);
// State 10.
void fnEnemySideHits(CardBattleState& b, CardParty& p);
// States 11 and 12.
void fnToolEffect(CardBattleState& b, CardParty& p);
void fnSpellEffect(CardBattleState& b, CardParty& p);

// Medicine chosen in the battle's inventory, applied to nActing: 1 when it took effect (and was
// consumed), 0 when its condition failed (it stays).
int32_t fnUseMedicineInBattle(CardBattleState& b, CardParty& p, int32_t slot);
// A tool chosen in the inventory (at the command, moment 0, or in the moment, 1): sets its
// effect; in the moment the tool is consumed at once. A change-face tool returns 1 without any
// effect (the caller opens the card list view, then fnChangeFace); else 0.
int32_t fnToolChosen(CardBattleState& b, CardParty& p, int32_t slot, int32_t moment);
// The change-face tool in `slot` turns the card in play into attribute k and is consumed.
void fnChangeFace(CardBattleState& b, CardParty& p, int32_t slot, int32_t k);
// Whether medicine / a tool is offered here (where 0 map, 1 battle; moment for tools in battle).
bool fnMedicineUsable(const MedicineRecord& m, int32_t where);
bool fnToolUsable(const ToolRecord& t, int32_t where, int32_t moment);
