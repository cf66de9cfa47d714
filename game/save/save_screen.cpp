// The confirm box and the save-slot screen.
#include "game/save/save_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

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
#include "game/rpg_map.h"
#include "game/rpg_npc.h"
#include "game/save/srb_format.h"
#include "game/save/srb_save.h"
#include "game/scene_map.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

// Runs two modal screens that draw into gFrameBuffer and return once the player has answered: a
// yes/no box over the live map, and a three-slot screen that saves or loads SRB files. Each has
// its own frame loop, which ticks, draws and presents, and reads the shared nMouseX, nMouseY and
// nMouseButtons. The buttons are zeroed once a click is used, so the code that runs next does not
// see it again. The slot screen is a state machine: scan the files, choose a slot, slide the
// buttons in, confirm. A save leads back to the scan, a load ends the screen.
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

// The picture's frame as it was last decoded; a missing picture draws nothing.
void DrawDecoded(const AgfAnim& picture, int32_t x, int32_t y) {
  if (picture.lpData == nullptr) return;
  fnAgfDrawFrame(&picture.sView, gFrameBuffer, x, y, kScreenWidth, kScreenHeight);
}

// Seeks on every call, which suits buttons that switch between two frames; a picture that stays on
// one frame is sought once and then drawn with DrawDecoded.
void DrawPicture(AgfAnim& picture, int32_t frame, int32_t x, int32_t y) {
  if (picture.lpData == nullptr) return;
  fnAgfSeek(&picture, frame);
  DrawDecoded(picture, x, y);
}

}  // namespace

// Null brings PlainNumber back, so gChineseNumber can be called without a test.
void fnSetChineseNumberHook(ChineseNumberFn fn) { gChineseNumber = fn ? fn : PlainNumber; }

uint8_t fnConfirmBox(const char* text) {
  char copy[256];
  std::snprintf(copy, sizeof copy, "%s", text ? text : "");
  AgfAnim yes{};
  AgfAnim no{};
  fnAgfOpen("ITC\\SaveYes.agf", &yes, 1);
  fnAgfOpen("ITC\\SaveNo.agf", &no, 1);
  const int32_t length = fnVisibleTextLength(copy);
  // A length of 20 gives x = 240 and a box from 210 to 480: 30 pixels before the text, then 12 for
  // each unit of length.
  const int32_t x = (80 - length) * 4;
  uint8_t answer = 0;
  // Only a left click on one of the two pictures ends this loop; Esc and the right button do
  // nothing here.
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

namespace {

// What the last scan found for one slot. The default, with nUsed 0, also stands for a file that is
// missing or shorter than a header.
struct Slot {
  SrbHeader header{};
  bool hasThumb = false;
  SrbThumbnail thumb;
};

enum class State { kScan, kChoose, kOpen, kConfirm, kEnd };

// The thumbnail of the moment: 284 x 330 pixels of the map from row 16, around the leader.
SrbThumbnail ThumbnailOfTheMoment() {
  // Redraws the map first, so the thumbnail does not depend on what the buffer held before.
  DrawCurrentMap();
  const RpgNpc& leader = gRpgNpcTable[0];
  // In map mode 0 a cell is 8 pixels wide; otherwise nCellX already counts pixels. Subtracting
  // 142, half the thumbnail's width, puts the leader in the middle: 50 cells from the map's left
  // edge gives 400 - 142 = 258.
  int32_t x0 = sGameConfig.nMapMode == 0 ? (leader.nCellX - sGameConfig.nMapStartX) * 8 - 142
                                         : leader.nCellX - sGameConfig.nMapStartX - 142;
  // Keeps the copied columns within 20..619, as 336 + 284 = 620. A leader 5 cells from the left
  // edge gives -102, which becomes 20, so near the edges the leader is off centre.
  x0 = std::clamp(x0, 20, 336);
  SrbThumbnail t;
  for (int32_t y = 0; y < kSrbThumbHeight; ++y)
    std::memcpy(&t.pixels[static_cast<size_t>(y) * kSrbThumbWidth], &gFrameBuffer[(16 + y) * kScreenWidth + x0],
                kSrbThumbWidth * sizeof(uint16_t));
  return t;
}

// Copies whole rows without clipping, so the caller must keep all 284 x 330 pixels on the screen.
void DrawThumbnail(const SrbThumbnail& t, int32_t x, int32_t y) {
  for (int32_t row = 0; row < kSrbThumbHeight; ++row)
    std::memcpy(&gFrameBuffer[(y + row) * kScreenWidth + x], &t.pixels[static_cast<size_t>(row) * kSrbThumbWidth],
                kSrbThumbWidth * sizeof(uint16_t));
}

// The slot is reset before the read, so an early return leaves it empty, not with its earlier
// contents. A file that holds the header but not the whole thumbnail still counts as used, without
// a picture. The version is not looked at here; fnLoadSrb tests it.
void ScanSlot(int32_t i, Slot* slot) {
  char name[32];
  std::snprintf(name, sizeof name, "Sav\\Sav%03d.SRB", i);
  *slot = Slot{};
  std::vector<uint8_t> bytes;
  // Only the head and the thumbnail are shown: nothing past them is read.
  if (!plat::ReadFileStart(name, &bytes, kSrbThumbAt + kSrbThumbBytes) || bytes.size() < kSrbHeaderBytes) return;
  slot->header = fnSrbHeaderFromBytes(bytes.data());
  // A stored thumbnail of any other size shows none.
  if (slot->header.nUsed != 0 && bytes.size() >= kSrbThumbAt + kSrbThumbBytes)
    slot->hasThumb = fnSrbThumbFromBytes(bytes.data() + kSrbThumbAt, &slot->thumb);
}

void DrawLabels(const Slot* slots) {
  for (int32_t i = 0; i < 3; ++i) {
    char label[64];
    std::snprintf(label, sizeof label, slots[i].header.nUsed ? "进度%2s" : "空的档案%2s", gChineseNumber(i + 1));
    // Centres the label on x = 470, the middle of the slot's 325..615, at 12 pixels for each unit
    // of length: a length of 6 starts at 434.
    fnDrawText24(470 - 6 * fnVisibleTextLength(label), 53 + 115 * i, label, 1, gFrameBuffer);
  }
}

void DrawDate(const SrbHeader& h) {
  const plat::LocalTime t = plat::LocalTimeOf(h.nSaveTime);
  char text[96];
  std::snprintf(text, sizeof text, "%04d年 %d月 %d日 %d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  fnDrawText24(30, 390, text, 1, gFrameBuffer);
}

// Slots are 115 rows apart but 91 high, edges included: slot 1 covers rows 135..225, and rows
// 111..134 above it give -1.
int32_t SlotUnderMouse() {
  for (int32_t i = 0; i < 3; ++i)
    if (nMouseX >= 325 && nMouseX <= 615 && nMouseY >= 20 + 115 * i && nMouseY <= 110 + 115 * i) return i;
  return -1;
}

}  // namespace

uint8_t fnSaveSlotScreen(int32_t mode) {
  AgfAnim sys{};
  AgfAnim yes{};
  AgfAnim no{};
  fnAgfOpen("ITC\\SaveSys.agf", &sys, 1);
  fnAgfOpen("ITC\\SaveYes.agf", &yes, 1);
  fnAgfOpen("ITC\\SaveNo.agf", &no, 1);
  // The full-screen picture is decoded once, while the screen is open; every frame draws it.
  fnAgfSeek(&sys, 0);
  // Must come before the loop, which overwrites gFrameBuffer with the screen itself. Every save
  // made during this visit stores this same picture.
  const SrbThumbnail moment = ThumbnailOfTheMoment();
  Slot slots[3];
  fnStartIntervalTimer(200);
  State state = State::kScan;
  int32_t chosen = 0;
  uint8_t result = 0;

  // The thumbnail is drawn before the full-screen picture, which therefore lies over it. With
  // atRest false neither button lights up while it is still sliding.
  auto drawChosen = [&](int32_t yesY, int32_t noY, bool atRest) {
    std::memset(gFrameBuffer, 0, sizeof gFrameBuffer);
    if (slots[chosen].hasThumb) DrawThumbnail(slots[chosen].thumb, 20, 20);
    DrawDecoded(sys, 0, 0);
    DrawLabels(slots);
    const char* question = mode == 2                    ? "是否要载入档案？"
                           : slots[chosen].header.nUsed ? "是否要覆盖已存在的档案？"
                                                        : "是否要存储新的档案？";
    fnDrawText24(30, 390, question, 1, gFrameBuffer);
    const bool column = atRest && nMouseX >= 306 && nMouseX <= 339;
    DrawPicture(yes, column && nMouseY > yesY && nMouseY < yesY + 35 ? 1 : 0, 305, yesY);
    DrawPicture(no, column && nMouseY > noY && nMouseY < noY + 35 ? 1 : 0, 305, noY);
  };

  while (state != State::kEnd) {
    fnFrameTick();
    switch (state) {
      case State::kScan:
        for (int32_t i = 0; i < 3; ++i) ScanSlot(i, &slots[i]);
        state = State::kChoose;
        break;
      case State::kChoose: {
        std::memset(gFrameBuffer, 0, sizeof gFrameBuffer);
        const int32_t i = SlotUnderMouse();
        if (i >= 0 && slots[i].header.nUsed && slots[i].hasThumb) DrawThumbnail(slots[i].thumb, 20, 20);
        DrawDecoded(sys, 0, 0);
        if (i >= 0) {
          // The buffer is cleared on each pass, so the frame around the slot shows only on passes
          // where the timer has elapsed.
          if (fnIntervalElapsed())
            fnDrawRectClipped(325, 20 + 115 * i, 615, 110 + 115 * i, gSysColors[0], gFrameBuffer);
          if (slots[i].header.nUsed) DrawDate(slots[i].header);
          // Saving accepts any slot, loading only a used one.
          if ((nMouseButtons & kMouseLeft) && (mode == 1 || slots[i].header.nUsed)) {
            nMouseButtons = 0;
            chosen = i;
            state = State::kOpen;
          }
        }
        DrawLabels(slots);
        // Tested after the click, so Esc on the same pass overrides kOpen; a right press that came
        // with an accepted left click has already been cleared.
        if (fnIsEscLatched() || (nMouseButtons & kMouseRight)) {
          nMouseButtons = 0;
          state = State::kEnd;
        }
        fnDrawCursorAndDebug();
        fnPresentFrame(gFrameBuffer);
        break;
      }
      case State::kOpen: {
        fnPlaySound("wav\\WAV002.wav", 0, 1);
        int32_t yesY = 25;
        int32_t noY = 305;
        for (int32_t frame = 0; frame < 10; ++frame) {
          fnMarkTime();
          // The outer loop has already ticked for the first frame.
          if (frame > 0) fnFrameTick();
          // Each frame covers half of the remaining distance. For slot 0, noY goes 305, 190, 133,
          // 104, 90 and stops at 76, since the integer division turns the last step into 0;
          // kConfirm then draws at the exact 75.
          yesY += (115 * chosen + 25 - yesY) / 2;
          noY += (115 * chosen + 75 - noY) / 2;
          drawChosen(yesY, noY, false);
          fnDrawCursorAndDebug();
          fnPresentFrame(gFrameBuffer);
          fnWaitSinceMark(50);
        }
        state = State::kConfirm;
        break;
      }
      case State::kConfirm: {
        const int32_t yesY = 115 * chosen + 25;
        const int32_t noY = 115 * chosen + 75;
        drawChosen(yesY, noY, true);
        // The same bounds as in drawChosen, so the button that is lit is the one a click takes.
        const bool column = nMouseX >= 306 && nMouseX <= 339;
        if ((nMouseButtons & kMouseLeft) && column && nMouseY > yesY && nMouseY < yesY + 35) {
          nMouseButtons = 0;
          if (mode == 1) {
            // The result is not needed: fnSaveSrb reports a failed write itself, and the rescan
            // shows what the file now holds.
            fnSaveSrb(chosen, moment.pixels.data());
            state = State::kScan;
          } else {
            // A failed load ends the screen too, with 0.
            result = fnLoadSrb(chosen) ? 1 : 0;
            state = State::kEnd;
          }
        } else if (((nMouseButtons & kMouseLeft) && column && nMouseY > noY && nMouseY < noY + 35) ||
                   (nMouseButtons & kMouseRight)) {
          nMouseButtons = 0;
          // No rescan is needed, as no file has changed.
          state = State::kChoose;
        }
        fnDrawCursorAndDebug();
        fnPresentFrame(gFrameBuffer);
        break;
      }
      case State::kEnd: break;
    }
  }
  fnClearKeys();
  fnAgfClose(&sys);
  fnAgfClose(&yes);
  fnAgfClose(&no);
  return result;
}
