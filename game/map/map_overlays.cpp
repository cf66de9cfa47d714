/*
 * Defines the overlay tables and answers requests without touching them: additions and removals
 * report false, a clear reports true, and the waits return without drawing a frame.
 */
#include "game/map/map_overlays.h"

ItcAnim gItcAnims[kItcAnimCount];
CNpcMarkerList gNpcMarkers;
CMapAnimList gMapAnims;

bool CNpcMarkerList::Add(const char*, int32_t) { return false; }
bool CNpcMarkerList::Remove(int32_t) { return false; }
bool CMapAnimList::Add(const char*, int32_t, int32_t, int32_t, int32_t, int32_t) { return false; }
bool CMapAnimList::Remove(const char*) { return false; }
bool CMapAnimList::Clear() { return true; }

void fnStartItcAnim(int32_t, int32_t, const char*) {}
void fnMapModalLoop() {}
void fnGainedItemsLoop() {}
void fnWaitAnimations() {}
void fnWaitMs(int32_t) {}
