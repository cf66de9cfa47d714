// The plain host: the engine's messages and fatal path, the game's maps, overlays and saves.
#include "game/macro/macro_host.h"

#include "engine/image/image_group.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/startup/messages.h"
#include "engine/startup/system_init.h"
#include "game/map_overlays.h"
#include "game/map_waits.h"
#include "game/rpg_map.h"
#include "game/rpg_npc.h"
#include "game/scene_map.h"

void MacroHost::ShowMessageBox(const char* text) { fnShowMessageBox(text, 1); }
void MacroHost::ReportMessage(const char* text) { fnReportMessage(text, 0); }
void MacroHost::FatalError(const char* text) { fnFatalError(text); }

int32_t MacroHost::LoadScenePositions(const char* name) { return fnLoadScenePositions(name); }
void MacroHost::LoadScene(const char* name) { fnLoadScene(name); }
void MacroHost::FreeScene() { fnFreeScene(); }
int32_t MacroHost::LoadRpgMap(const char* name) { return fnLoadRpgMap(name); }
void MacroHost::ClearMapAnims() { gMapAnims.Clear(); }

// The view moves first so that the frame is drawn at the new position, and the cursor goes last so
// that it lies on top of the map. Only a present of exactly 1 shows the result; with any other
// value the picture stays in gFrameBuffer for a later present.
void MacroHost::RedrawMap(int32_t present) {
  fnUpdateMapView();
  fnDrawRpgMapFrame(gFrameBuffer);
  fnDrawCursorAndDebug();
  if (present == 1) fnPresentFrame(gFrameBuffer);
}

void MacroHost::WaitCameraPan() { fnWaitCameraPan(); }
// Read from gRpgMap at each call, so a size kept from before LoadRpgMap may no longer fit the
// current map.
int32_t MacroHost::MapWidth() { return gRpgMap.nWidth; }
int32_t MacroHost::MapHeight() { return gRpgMap.nHeight; }

bool MacroHost::LoadNpcSprites(int32_t slot, int32_t set) { return fnLoadNpcSprites(slot, set); }
uint32_t MacroHost::FindPath(int32_t slot, int32_t x, int32_t y) { return fnFindPath(slot, x, y); }
void MacroHost::WaitNpcMoves() { fnWaitNpcMoves(); }
void MacroHost::ResetNpcTable() { fnResetNpcTable(); }
// A slot outside 0..kNpcSpriteGroupCount - 1 counts as having no images, which keeps a bad number
// from indexing past the table; -1 gives 0.
int32_t MacroHost::NpcImageCount(int32_t slot) {
  return slot >= 0 && slot < kNpcSpriteGroupCount ? gNpcSpriteGroups[slot].nImageCount : 0;
}

void MacroHost::WaitMs(int32_t ms) { fnWaitMs(ms); }
void MacroHost::MapModalLoop() { fnMapModalLoop(); }
void MacroHost::GainedItemsLoop() { fnGainedItemsLoop(); }
void MacroHost::WaitAnimations() { fnWaitAnimations(); }
// The interval and the name change places on the way to fnStartItcAnim.
void MacroHost::StartItcAnim(int32_t slot, int32_t interval, const char* name) { fnStartItcAnim(slot, name, interval); }
void MacroHost::AddNpcMarker(const char* path, int32_t npc) { gNpcMarkers.Add(path, npc); }
void MacroHost::RemoveNpcMarker(int32_t npc) { gNpcMarkers.Remove(npc); }
void MacroHost::AddMapAnim(const char* path, int32_t fps, int32_t x, int32_t y, int32_t kind, int32_t play) {
  gMapAnims.Add(path, fps, x, y, kind, play);
}
void MacroHost::RemoveMapAnim(const char* path) { gMapAnims.Remove(path); }

// The saves sit above the interpreter (they store its state): the program's host reaches them.
uint8_t MacroHost::ConfirmBox(const char*) { return 0; }
// Returns at once whatever the mode, so a caller on the plain host never waits here for the
// player.
uint8_t MacroHost::SaveSlotScreen(int32_t) { return 0; }
bool MacroHost::RestoreMagicDoor() { return false; }

namespace {
MacroHost gPlainHost;
// Starts at the plain host, so fnMacroHost has an object to return before any host is installed.
MacroHost* gHost = &gPlainHost;
}  // namespace

MacroHost& fnMacroHost() { return *gHost; }
// Only the pointer is kept: an installed host must stay alive until another host or null replaces
// it.
void fnSetMacroHost(MacroHost* host) { gHost = host ? host : &gPlainHost; }
