/*
 * Keeps two replaceable callbacks through which the engine reaches the game. Both start as
 * defaults and a null hook restores them, so the run functions call without a null check.
 */
#include "engine/startup/startup_hooks.h"

namespace {

void NoGameDefaults() {}
bool NoDebugView(int32_t*, int32_t*) { return false; }

GameDefaultsHook gGameDefaults = NoGameDefaults;
CursorDebugHook gCursorDebug = NoDebugView;

}  // namespace

void SetGameDefaultsHook(GameDefaultsHook hook) { gGameDefaults = hook ? hook : NoGameDefaults; }
void SetCursorDebugHook(CursorDebugHook hook) { gCursorDebug = hook ? hook : NoDebugView; }

void fnRunGameDefaultsHook() { gGameDefaults(); }
bool fnRunCursorDebugHook(int32_t* mapStartX, int32_t* mapStartY) { return gCursorDebug(mapStartX, mapStartY); }
