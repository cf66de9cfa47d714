// The confirm box and the save-slot screen.
#include "game/save/save_screen.h"

#include <cstdio>

#include "engine/common/agf.h"
#include "engine/image/agf_file.h"
#include "engine/raster/raster.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/startup/system_init.h"
#include "engine/text/sys_colors.h"
#include "engine/text/text.h"
#include "game/game_state.h"
#include "game/rpg_map.h"
#include "game/scene_map.h"

namespace {

const char* PlainNumber(int32_t value) {
  switch (value) {
    case 1: return "一";
    case 2: return "二";
    case 3: return "三";
    default: return "";
  }
}
ChineseNumberFn gChineseNumber = PlainNumber;

void DrawCurrentMap() {
  if (sGameConfig.nMapMode == 1) {
    fnDrawSceneFrame(gFrameBuffer);
  } else {
    fnDrawRpgFrame();
  }
}

void DrawPicture(AgfAnim& picture, int32_t frame, int32_t x, int32_t y) {
  if (picture.lpData == nullptr) return;  // a missing picture draws nothing
  fnAgfSeek(&picture, frame);
  fnAgfDrawFrame(&picture.sView, gFrameBuffer, x, y, kScreenWidth, kScreenHeight);
}

}  // namespace

void fnSetChineseNumberHook(ChineseNumberFn fn) { gChineseNumber = fn ? fn : PlainNumber; }

uint8_t fnConfirmBox(const char* text) {
  char copy[256];
  std::snprintf(copy, sizeof copy, "%s", text ? text : "");
  AgfAnim yes{};
  AgfAnim no{};
  fnAgfOpen("ITC\\SaveYes.agf", &yes, 1);
  fnAgfOpen("ITC\\SaveNo.agf", &no, 1);
  const int32_t length = fnVisibleTextLength(copy);
  const int32_t x = (80 - length) * 4;
  uint8_t answer = 0;
  for (;;) {
    fnMarkTime();
    fnFrameTick();
    DrawCurrentMap();
    fnDarkenRect(x - 30, 200, x + 12 * length, 280, gFrameBuffer);
    fnDrawRectClipped(x - 30, 200, x + 12 * length, 280, gSysColors[kSysYellow], gFrameBuffer);
    fnDrawText24(x, 210, copy, 1, gFrameBuffer);
    const bool rowUnder = nMouseY > 240 && nMouseY < 275;
    const bool overYes = rowUnder && nMouseX > 260 && nMouseX < 295;
    const bool overNo = rowUnder && nMouseX > 345 && nMouseX < 380;
    DrawPicture(yes, overYes ? 1 : 0, 260, 240);
    DrawPicture(no, overNo ? 1 : 0, 345, 240);
    if ((nMouseButtons & kMouseLeft) && (overYes || overNo)) {
      answer = overYes ? 1 : 0;
      break;
    }
    fnDrawCursorAndDebug();
    fnPresentFrame(gFrameBuffer);
    fnWaitSinceMark(50);
  }
  nMouseButtons = 0;
  fnAgfClose(&yes);
  fnAgfClose(&no);
  return answer;
}

uint8_t fnSaveSlotScreen(int32_t) { return 0; }
