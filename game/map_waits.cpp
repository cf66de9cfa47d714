// The scripts' waiting loops on the maps, and the scene wait's toolbar.
#include "game/map_waits.h"

#include <cstdio>

#include "engine/common/agf.h"
#include "engine/image/agf_file.h"
#include "engine/input/keyboard.h"
#include "engine/raster/raster.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/sound/sound_channels.h"
#include "engine/startup/system_init.h"
#include "engine/text/sys_colors.h"
#include "engine/text/text.h"
#include "game/game_state.h"
#include "game/map_defaults.h"
#include "game/map_overlays.h"
#include "game/rpg_map.h"
#include "game/scene_map.h"
#include "menu/menu_system.h"
#include "platform/clock.h"

namespace {

void NoPanel() {}
GainedItemsHooks gGained = {NoPanel, NoPanel};

// The null test stays although the defaults are set, because an installed struct may leave either
// hook empty.
void DrawGained() {
  if (gGained.Draw) gGained.Draw();
}
void ClearGained() {
  if (gGained.Clear) gGained.Clear();
}

// The talk wait's and the timed wait's frame: the RPG map with its markers under the menus.
void DrawMapFrameWithMenus() {
  // The view moves first, so the map, the markers and the menus of one frame are drawn after the
  // same camera step; each later call paints over the earlier ones.
  fnUpdateMapView();
  fnDrawRpgFrame();
  gNpcMarkers.Draw();
  gMenuSystem.Draw();
  fnDrawCursorAndDebug();
  fnPresentFrame(gFrameBuffer);
}

struct ToolSpot {
  int32_t x, y;      // the hot spot, 35 x 35
  int32_t hx, hy;    // its hint box, 170 x 68
  const char* hint;  // GB2312
};
// The index joins a spot to its picture: spot i is drawn from gToolPictures[i], opened from
// MapTool<i>.agf. Reordering the rows means renumbering the files.
const ToolSpot kToolSpots[4] = {
    {11, 7, 40, 40, "【系统功能。】"},
    {8, 317, 40, 250, "【音乐、音效、提示设置。】"},
    {600, 6, 430, 40, "【全屏观看地图，点击鼠标右键返回。】"},
    {599, 318, 430, 250, "【显示所持有的卡片。】"},
};
AgfAnim gToolPictures[4];
bool gToolPicturesOpen = false;
// The spot under the pointer at the last toolbar drawing, or -1; comparing with it makes the hover
// sound play on entry only.
int32_t gToolHovered = -1;
bool gToolPressed = false;

// The flag is set even when a file is missing, so nothing is tried again until fnCloseMapToolbar
// clears it.
void OpenToolPictures() {
  if (gToolPicturesOpen) return;
  for (int i = 0; i < 4; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "ITC\\MapTool%d.agf", i);
    fnAgfOpen(name, &gToolPictures[i], 1);
  }
  gToolPicturesOpen = true;
  gToolHovered = -1;
  gToolPressed = false;
}

}  // namespace

void fnSetGainedItemsHooks(const GainedItemsHooks& hooks) { gGained = hooks; }

// Runs until bTalkDone is set. The flag is tested straight after the tick and cleared on the way
// out, so the next talk starts with it at 0. Hints are off meanwhile and get their old value back.
// The buttons are zeroed last, so the click that closed the talk is not read again by the caller.
void fnMapModalLoop() {
  fnClearKeys();
  const int32_t hints = gHintsOn;
  gHintsOn = 0;
  for (;;) {
    fnFrameTick();
    if (sGameFlow.bTalkDone) break;
    DrawMapFrameWithMenus();
  }
  sGameFlow.bTalkDone = 0;
  ClearGained();
  fnClearKeys();
  gHintsOn = hints;
  nMouseButtons = 0;
}

void fnGainedItemsLoop() {
  fnClearKeys();
  const int32_t hints = gHintsOn;
  gHintsOn = 0;
  // A button still held from before would end the wait at once, so its release is awaited first,
  // as the old keys are cleared.
  fnWaitMouseRelease();
  OpenToolPictures();
  for (;;) {
    fnFrameTick();
    if (fnReadKey() != 0 || nMouseButtons != 0) break;
    fnSceneCameraStep();
    fnDrawSceneFrame(gFrameBuffer);
    DrawGained();
    fnDrawMapToolbar();
    fnDrawCursorAndDebug();
    fnPresentFrame(gFrameBuffer);
  }
  ClearGained();
  fnClearKeys();
  fnWaitMouseRelease();
  gHintsOn = hints;
}

// Draws at least one frame, at about 50 ms each, with the pictures over whichever map is in use.
void fnWaitAnimations() {
  do {
    fnFrameTick();
    fnMarkTime();
    if (sGameConfig.nMapMode == 1) {
      fnDrawSceneFrame(gFrameBuffer);
    } else {
      fnDrawRpgFrame();
    }
    fnStepItcAnims();
    fnDrawCursorAndDebug();
    fnPresentFrame(gFrameBuffer);
    fnWaitSinceMark(50);
  } while (fnItcAnimsPlaying());
}

void fnWaitMs(int32_t ms) {
  const uint32_t start = plat::TickCount();
  for (;;) {
    fnFrameTick();
    // The frame comes before the time test, so even a wait of 0 shows one. The unsigned difference
    // stays right when the tick count wraps; 100 ms ends at the first test that finds 101 or more.
    DrawMapFrameWithMenus();
    // 0 or less: one frame.
    if (ms <= 0 || plat::TickCount() - start > static_cast<uint32_t>(ms)) break;
  }
}

void fnDrawMapToolbar() {
  int32_t hovered = -1;
  for (int i = 0; i < 4; ++i) {
    const ToolSpot& s = kToolSpots[i];
    // The right and bottom edges are left out: the first spot takes x 11..45 and y 7..41.
    const bool under = nMouseX >= s.x && nMouseX < s.x + 35 && nMouseY >= s.y && nMouseY < s.y + 35;
    if (under) hovered = i;
    AgfAnim& picture = gToolPictures[i];
    if (picture.lpData == nullptr) continue;  // a missing picture draws nothing
    fnAgfSeek(&picture, under ? 0 : 1);
    fnAgfDrawFrame(&picture.sView, gFrameBuffer, s.x, s.y, kScreenWidth, kScreenHeight);
  }
  if (hovered >= 0) {
    const ToolSpot& s = kToolSpots[hovered];
    if (gHintsOn) {
      fnDarkenRect(s.hx, s.hy, s.hx + 170, s.hy + 68, gFrameBuffer);
      fnDrawRectClipped(s.hx, s.hy, s.hx + 170, s.hy + 68, gSysColors[kSysYellow], gFrameBuffer);
      fnDrawText16(s.hx + 5, s.hy + 4, s.hint, 1, gFrameBuffer);
    }
    if (hovered != gToolHovered) fnPlaySound("wav\\WAV002.wav", 0, 1);
    const bool pressed = (nMouseButtons & kMouseLeft) != 0;
    // Only the change from up to down sounds, so a held button is heard once.
    if (pressed && !gToolPressed) fnPlaySound("wav\\WAV001.wav", 0, 2);
    gToolPressed = pressed;
  }
  // Stored outside the test, so leaving all spots gives -1 and coming back to the same spot sounds
  // again.
  gToolHovered = hovered;
}

void fnCloseMapToolbar() {
  for (AgfAnim& picture : gToolPictures) fnAgfClose(&picture);
  gToolPicturesOpen = false;
}
