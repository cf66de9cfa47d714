// The battle driver: set-up and shutdown of the run-long objects, one battle's frame loop, the
// loading screen and the routing of the player's input.
#include "brevant/driver/slg_driver.h"

#include <cstdio>
#include <new>

#include "brevant/battle/scene_loader.h"
#include "brevant/battle/slg_map.h"
#include "brevant/driver/battle_pass.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/game_log.h"
#include "brevant/engine/images_agf.h"
#include "brevant/engine/input_queue.h"
#include "brevant/engine/lifecycle.h"
#include "brevant/engine/name_list.h"
#include "brevant/engine/services.h"
#include "brevant/engine/tables.h"
#include "brevant/engine/utilities.h"
#include "brevant/units/slg_states.h"
#include "engine/common/agf.h"
#include "engine/common/shell_common.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/random.h"

LSlgMap* g_pSlgMap = nullptr;
plat::WindowProc g_pfnRpgWndProc = nullptr;
uint32_t g_nDoubleClickTime = 500;
int32_t g_nSlgLastMouseX = 0;
int32_t g_nSlgLastMouseY = 0;

namespace {

SlgPassHook gPassHook = nullptr;

constexpr int32_t kLoadingPictures = 5;
constexpr int32_t kLoadingFades = 32;
constexpr uint32_t kLoadingFadeMs = 20;
// The panel groups in the order they are built.
constexpr SlgPanelGroup kPanelGroupOrder[] = {kPanelStatusBar,   kPanelItemList,   kPanelSkillList,   kPanelSmallMap,
                                              kPanelOkCancelBar, kPanelAnimations, kPanelPropertyBar, kPanelCommandMenu,
                                              kPanelSettingsBar, kPanelWinLoseBar, kPanelSystemBar};

void LogNumber(const char* format, int32_t n) {
  char line[64];
  std::snprintf(line, sizeof line, format, n);
  fnGameLog(line);
}

constexpr const char* kSkillsTable = "inf\\slg\\gb\\skills.txt";

// skills.txt is read row by row whenever a unit learns a skill, so nothing else reads it at the
// start: a table that cannot be read or holds no row would let every battle be fought without
// skills. It is refused with a box naming it, as Game.dat is, and a log line.
bool SkillTableReadable() {
  TextTableReader skills;
  const bool opened = skills.Open(kSkillsTable) == 0;
  const bool rows = opened && skills.CountLines() > 0;
  skills.SafeClose();
  if (rows) return true;
  fnSlgFileBox(g_hMainWnd, opened ? "read" : "open", kSkillsTable);
  fnGameLog("Read inf\\slg\\gb\\skills.txt error in fnSlgInit");
  return false;
}

}  // namespace

void fnSlgFileBox(plat::WindowId owner, const char* what, const char* file) {
  char text[160];
  std::snprintf(text, sizeof text, "Cannot %s \"%s\" file.", what, file);
  plat::ShowMessageBox(owner, text, "Message", plat::BoxButtons::kOk, plat::BoxIcon::kNone, false);
}

void fnSlgSetPassHook(SlgPassHook hook) { gPassHook = hook; }

bool fnSlgInit() {
  if (!fnLoadNameList()) {
    fnGameLog("String list init false");
    return false;
  }
  fnGameLog("String list init aucceed");
  delete[] screen_buff;
  screen_buff = new (std::nothrow) uint16_t[kSlgScreenPixels]();
  if (screen_buff == nullptr) {
    fnGameLog("screen_buff==NULL error");
    return false;
  }
  delete g_pSlgMapLoader;
  g_pSlgMapLoader = new (std::nothrow) slgMapLoader();
  if (g_pSlgMapLoader == nullptr) return false;
  delete g_pSlgMap;
  g_pSlgMap = new (std::nothrow) LSlgMap();
  if (g_pSlgMap == nullptr) return false;
  // A table that could not be read (its assertion box and log line said which) leaves no battle
  // to play: the start-up fails as it does without the name list.
  if (!g_pSlgMap->bTablesRead || !SkillTableReadable()) {
    fnGameLog("Npc data init false");
    return false;
  }
  for (int32_t group : kPanelGroupOrder) g_pSlgMap->BuildPanelGroup(group);
  return true;
}

bool fnSlgExit() {
  fnFreeNameList();
  delete[] screen_buff;
  screen_buff = nullptr;
  lpCurrentFrame = nullptr;
  delete g_pSlgMapLoader;
  g_pSlgMapLoader = nullptr;
  delete g_pSlgMap;
  g_pSlgMap = nullptr;
  return true;
}

int32_t fnSlgPickLoadingPicture(int32_t draw) {
  if (draw == g_nSlgLoadingPick) return (draw + 1) % kLoadingPictures;
  g_nSlgLoadingPick = draw;
  return draw;
}

void fnSlgLoadingScreen(int32_t /*sceneNumber*/) {
  if (screen_buff == nullptr) return;
  for (int32_t i = 0; i < kSlgScreenPixels; ++i) screen_buff[i] = 0;
  fnStirRandom();
  plat::SeedRandom(plat::MediaTime());
  const int32_t shown = fnSlgPickLoadingPicture(plat::Random() % kLoadingPictures);
  char path[64];
  std::snprintf(path, sizeof path, "%s%s%1d%s", "image\\interface\\", "loading", shown, ".agf");
  AgfAnim anim;
  if (fnAgfOpen(path, &anim, 1) == 0) {
    fnAgfClose(&anim);
    char line[128];
    std::snprintf(line, sizeof line, "%s open error,please check", path);
    fnGameLog(line);
    return;
  }
  fnAgfNextFrame(&anim, 0);
  for (int32_t level = 0; level < kLoadingFades; ++level) {
    fnMarkTime();
    fnAgfDrawFrameFaded(&anim.sView, screen_buff, 0, 0, kSlgScreenWidth, kSlgScreenHeight, level);
    fnPresentFrame(screen_buff);
    fnBusyWaitSinceMark(kLoadingFadeMs);
  }
  fnAgfClose(&anim);
}

void fnSlgRoutePlayerInput(SlgInputTarget& target, int32_t x, int32_t y, uint8_t key) {
  if (x != g_nSlgLastMouseX || y != g_nSlgLastMouseY) {
    target.OnMouseMove(x, y);
    g_nSlgLastMouseX = x;
    g_nSlgLastMouseY = y;
  }
  // Oldest first: a press is handled before its release, a press before its double click.
  MouseEvent events[kMouseEventCapacity];
  const int32_t count = fnDrainMouseEvents(events);
  for (int32_t i = 0; i < count; ++i) {
    const MouseEvent& e = events[i];
    switch (e.code) {
      case kMouseLeftDown: target.OnLButtonDown(e.x, e.y); break;
      case kMouseLeftUp: target.OnLButtonUp(e.x, e.y); break;
      case kMouseLeftDouble: target.OnLButtonDblClk(e.x, e.y); break;
      case kMouseRightDown:
      case kMouseRightDouble: target.OnRButtonDown(e.x, e.y); break;
      case kMouseRightUp: target.OnRButtonUp(e.x, e.y); break;
      default: break;  // the middle button
    }
  }
  if (key == 27) target.OnRButtonUp(1, 1);
  if (key != 0) target.OnKey(key);
}

int32_t slg_enter(int32_t index) {
  fnSlgLoadingScreen(index + 1);
  LogNumber("slg begin: %d ", index + 1);
  if (g_pSlgMap == nullptr || g_pSlgMapLoader == nullptr) return kSlgFailed;
  LSlgMap& map = *g_pSlgMap;
  {
    SlgBattle battle(map, *g_pSlgMapLoader, index);
    if (!battle.Ready()) return kSlgFailed;
    SlgPassPolicy policy;
    policy.afterTick = [](LSlgMap& m, int32_t) {
      if (gPassHook != nullptr) gPassHook(&m);
    };
    while (battle.PlayPass(policy)) {
    }
  }
  LogNumber("slg End: %d ", index + 1);
  fnSlgLoadingScreen(index + 1);
  const int32_t result = map.nResult;
  if (result == kSlgWon || result == kSlgLost || result == kSlgUnusedResult || result == kSlgQuit) return result;
  return kSlgFailed;
}

void SlgMapInput::OnMouseMove(int32_t x, int32_t y) { map_.OnMouseMove(x, y); }
void SlgMapInput::OnLButtonDown(int32_t x, int32_t y) { map_.OnLButtonDown(x, y); }
void SlgMapInput::OnLButtonUp(int32_t x, int32_t y) { map_.OnLButtonUp(x, y); }
void SlgMapInput::OnLButtonDblClk(int32_t x, int32_t y) { map_.OnLButtonDblClk(x, y); }
void SlgMapInput::OnRButtonDown(int32_t x, int32_t y) { map_.OnRButtonDown(x, y); }
void SlgMapInput::OnRButtonUp(int32_t x, int32_t y) { map_.OnRButtonUp(x, y); }
void SlgMapInput::OnKey(int32_t key) { map_.OnKey(key); }
