// The card battle's screens: the handlers of the states that show something and wait for the
// player (their rules are in battle_rules.h), the card party screens (card lists and picker,
// party panel, member chooser, inventory, equipment, description line), the victory, level-up
// and defeat panels, the closing pause, the status corner and the gained-items panel.
//
// fnDrawGainedItems and fnClearGainedItems (gains.h) are what the map's waiting loops use.
#pragma once

#include <cstdint>

// States of the machine (called once a frame by fnCardBattleStep).
void fnBattleCommandWait();   // -1
void fnChooseCards();         // 0
void fnChooseSpell();         // 1
void fnCompanionSupport();    // 2
void fnUseItemCommand();      // 3
void fnCompanionTakeOver();   // 4
void fnChooseCardInList();    // 6
void fnMomentScreen();        // 8
void fnBattleVictory();       // 13
void fnBattleDefeat();        // 14
void fnEquipCommand();        // 15
void fnBattleClosingPause();  // 17

// The gained-items panel, when its ready flag is set.
void fnDrawGainedItems();
// The acting member's status corner.
void fnDrawMemberStatus(int32_t member);

// The card list view of the change-face tool: attribute 0..11 clicked, -1 none yet, -2 right click.
int32_t fnDrawCardList();
void fnLoadCardImages();
void fnFreeCardImages();
void fnDrawPartyPanel();
// The first present, conscious member under the mouse with the left button down, else -1.
int32_t fnHitPartyPanel();
// The member clicked (made nActing), else -1.
int32_t fnChooseMember();
// where 1 in the battle; moment 1 in the moment. The tool slot chosen, or -1 (closed).
int32_t fnInventoryScreen(int32_t where, int32_t moment);
int32_t fnMedicineList(int32_t where);
int32_t fnToolList(int32_t where, int32_t moment);
// kind 0 acting member's weapon slot, 1 weapon store, 2 member armour, 3 armour store,
// 4 medicine, 5 tool, 6 spell. The entry's line at (x, y) and its description below it as grid
// text of 30 characters a line (kDescriptionRows lines at most), on the area cleared to black from
// (x - 4, y - 2) to the battle area's right edge. The lists place it at x kDescriptionX, right of
// the status corner.
constexpr int32_t kDescriptionX = 120;
constexpr int32_t kDescriptionRows = 4;
void fnDescribeEntry(int32_t x, int32_t y, int32_t kind, int32_t index);
// The equipment screen (a modal loop; -1 when closed) and its lists.
int32_t fnEquipmentScreen();
void fnEquipmentSubScreen(int32_t mode);
// True while the equipment screen holds an entry (the item chooser then ignores clicks);
// fnReleaseEquipmentEntry lets it go.
bool fnEquipmentEntryHeld();
void fnReleaseEquipmentEntry();
