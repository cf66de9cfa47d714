// Drawing and input helpers of the battle's screens.
#include "cardbattle/battle_draw.h"

#include <cstring>
#include <map>

#include "cardbattle/battle_loop.h"
#include "cardbattle/battle_screens.h"
#include "cardbattle/battle_state.h"
#include "cardbattle/card_party.h"
#include "engine/image/agf_file.h"
#include "engine/raster/raster.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/sound/sound_channels.h"
#include "engine/startup/system_init.h"
#include "engine/text/text.h"

namespace battle_draw {

namespace {
// Gives the battle's screens their common drawing and input steps, working on the shared frame
// buffer and mouse state. A screen draws its background, images and boxes in painting order, asks
// the mouse helpers what was hit, and closes the frame with EndFrame, which presents the buffer.
// Two things last between frames: the sound hook and the hover state of each hot spot.
BattleSoundHook gSoundHook = nullptr;
std::map<int32_t, bool> gInside;
constexpr int32_t kAreaWidth = 640;
constexpr int32_t kAreaHeight = 360;
// Static because it takes 460,800 bytes (640 x 360 x 2), a lot for a stack.
uint16_t gKeptArea[kAreaWidth * kAreaHeight];
}  // namespace

}  // namespace battle_draw

void fnSetBattleSoundHook(BattleSoundHook hook) { battle_draw::gSoundHook = hook; }

namespace battle_draw {

int32_t X(const AgfAnim& a) { return fnAgfHotSpotX(&a); }
int32_t Y(const AgfAnim& a) { return fnAgfHotSpotY(&a); }
int32_t W(const AgfAnim& a) { return a.sView.nWidth; }
int32_t H(const AgfAnim& a) { return a.sView.nHeight; }

AgfAnim* Image(ImageGroup& g, int32_t i) {
  return i >= 0 && i < g.nImageCount && g.lpImages != nullptr ? &g.lpImages[i] : nullptr;
}

void Draw(const AgfAnim& a, int32_t x, int32_t y) {
  // An image without pixel runs or width draws nothing, so callers need not check for it first.
  if (a.sView.lpRuns == nullptr || a.sView.nWidth == 0) return;
  fnAgfDrawFrame(&a.sView, gFrameBuffer, x, y, kScreenWidth, kScreenHeight);
}

void DrawAtHeader(const AgfAnim& a) { Draw(a, X(a), Y(a)); }

bool MouseIn(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  return x0 < nMouseX && nMouseX < x1 && y0 < nMouseY && nMouseY < y1;
}

bool MouseOverImage(const AgfAnim& a, int32_t x, int32_t y) {
  // The left and top edges count here, unlike in MouseIn: an image 5 wide at x = 10 is hit from 10
  // to 14, while MouseIn(10, ..., 15, ...) starts at 11.
  return W(a) > 0 && x <= nMouseX && nMouseX < x + W(a) && y <= nMouseY && nMouseY < y + H(a);
}

bool TakeLeftClick() {
  if (!(nMouseButtons & kMouseLeft)) return false;
  // Clears all buttons, so one click is taken once and a right click pending in the same frame is
  // dropped with it.
  nMouseButtons = 0;
  return true;
}

bool TakeRightClick() {
  if (!(nMouseButtons & kMouseRight)) return false;
  nMouseButtons = 0;
  return true;
}

void Sound(const char* file, int32_t loop, int32_t channel) {
  // The hook is told of the sound in addition to playing it, and before.
  if (gSoundHook) gSoundHook(file, loop, channel);
  fnPlaySound(file, loop, channel);
}

void HoverSound(int32_t id, bool inside) {
  // An unseen id starts as false. Call this on frames outside the spot too, or it never rearms:
  // false, true, true, false, true plays on the second and fifth calls.
  bool& was = gInside[id];
  if (inside && !was) Sound("wav\\WAV002.wav", 0, 1);
  was = inside;
}

// Ids are reused between screens, so a spot left as inside would silence the first entry on the
// next screen.
void ForgetHovers() { gInside.clear(); }

void TintBox(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t tint, int32_t frame) {
  fnLightenRect(x0, y0, x1, y1, gSysColors[tint], gFrameBuffer);
  fnDrawRectClipped(x0, y0, x1, y1, gSysColors[frame], gFrameBuffer);
}

void DarkBox(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t frame) {
  fnDarkenRect(x0, y0, x1, y1, gFrameBuffer);
  fnDrawRectClipped(x0, y0, x1, y1, gSysColors[frame], gFrameBuffer);
}

// Half of 8 pixels for each visible byte: 10 of them start 40 pixels left of x.
void Centred16(int32_t x, int32_t y, const char* text) { Text16(x - 4 * fnVisibleTextLength(text), y, text); }
void Text16(int32_t x, int32_t y, const char* text) { fnTextOut16(x, y, text, gFrameBuffer); }
void Text24(int32_t x, int32_t y, const char* text) { fnTextOut24(x, y, text, gFrameBuffer); }

void Triangle(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
  const uint16_t c = gSysColors[colour];
  fnDrawLineClipped(x0, y0, x1, y1, c, gFrameBuffer);
  fnDrawLineClipped(x1, y1, x2, y2, c, gFrameBuffer);
  fnDrawLineClipped(x2, y2, x0, y0, c, gFrameBuffer);
}

bool MouseInTriangle(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int32_t points[6] = {x0, y0, x1, y1, x2, y2};
  return fnPointInConvexPolygon(nMouseX, nMouseY, points, 3) != 0;
}

void BackgroundAndEnemy() {
  DrawAtHeader(gBattleImages.background);
  if (AgfAnim* idle = Image(gBattleImages.fighters[kEnemySide], 0)) {
    // Each call moves the idle animation on, so calling this twice in one frame would double its
    // speed.
    fnAgfNextFrame(idle, 1);
    DrawAtHeader(*idle);
  }
}

void Overlay() { Draw(gBattleImages.operate, 0, 0); }

void OverlayOutsideBattleArea() {
  // Saves the battle area, draws the whole overlay, then puts the area back. Rows are copied one
  // by one because the buffer's rows are kScreenWidth long and the saved ones 640.
  for (int32_t y = 0; y < kAreaHeight; ++y)
    std::memcpy(gKeptArea + y * kAreaWidth, gFrameBuffer + y * kScreenWidth, kAreaWidth * sizeof(uint16_t));
  Overlay();
  for (int32_t y = 0; y < kAreaHeight; ++y)
    std::memcpy(gFrameBuffer + y * kScreenWidth, gKeptArea + y * kAreaWidth, kAreaWidth * sizeof(uint16_t));
}

void EndFrame(int32_t member, bool log) {
  fnDrawMemberStatus(member);
  if (log) fnDrawBattleLog();
  // Drawn last so that the cursor lies over the status and the log.
  fnDrawCursorAndDebug();
  fnPresentFrame(gFrameBuffer);
}

}  // namespace battle_draw
