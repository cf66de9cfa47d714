// The RPG map loop's frames and the map input: the full frame (view step, map, menus, present,
// then the update) and the menu-only frame, the per-frame update (the party's idle animation,
// mouse orders to walk or run, talking to a character within reach, cell events, the steps of
// the leader and the followers), and the reach test.
//
// Cells are 8 x 4 pixels on screen for every input rule: the cell under the mouse is
// (nMapStartX + x / 8, nMapStartY + y / 4).
#pragma once

#include <cstdint>

// The NPC slot last hit by a mouse order (-1 none), its talk PROC, and whether that talk was held.
// A map load drops the pending talk before the next update looks at it.
extern int32_t gTalkTarget;
extern int32_t gTalkProc;
extern uint8_t bTalked;

// No talk pending: target and PROC -1, bTalked 0 (a new game starts so).
void fnClearPendingTalk();

// -1 when a or b is unused or invisible; 1 within 50 pixels, else 0.
int32_t fnNpcWithinReach(int32_t a, int32_t b);
// The per-frame update; always true.
bool fnRpgFrameUpdate();
// One full frame, paced at 50 ms.
void fnRpgMapFullFrame();
// One menu-only frame (the map is neither drawn nor updated), paced at 50 ms.
void fnRpgMapMenuFrame();
// Frames of either kind until bLeaveMap is set.
void fnRunRpgMapLoop();
