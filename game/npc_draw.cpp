// Drawing a character on the RPG map, with the shadow its own alpha casts.
#include <algorithm>
#include <vector>

#include "engine/common/agf.h"
#include "engine/shell/display.h"
#include "game/game_state.h"
#include "game/rpg_npc.h"

void fnDrawNpcShadow(const AgfFrameView* view, int32_t x, int32_t y) {
  const int32_t w = view->nWidth;
  const int32_t h = view->nHeight;
  if (w <= 0 || h <= 0 || view->lpRuns == nullptr) return;
  static std::vector<uint16_t> mask;
  mask.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  fnAgfMakeAlphaMask(mask.data(), view->lpRuns, view->nRunCount, w * h);
  const uint16_t keep = b555Mode ? 0x3DEF : 0x7BEF;
  const int32_t top = y + 2 * h / 3;
  const int32_t first = std::min(y + h - 1, kScreenHeight - 1);
  // The frame squashed to a third of its height, each second row going up one pixel further
  // right; only the part inside the frame buffer is darkened.
  for (int32_t row = first; row >= top; --row) {
    if (row < 0) break;
    const int32_t src = (row - top) * 3;
    if (src < 0 || src >= h) continue;
    const int32_t shift = (first - row) / 2;
    uint16_t* dst = gFrameBuffer + static_cast<size_t>(row) * kScreenWidth;
    const uint16_t* m = mask.data() + static_cast<size_t>(src) * static_cast<size_t>(w);
    for (int32_t i = 0; i < w; ++i) {
      const int32_t col = x + shift + i;
      if (col >= kScreenWidth) break;
      if (col < 0) continue;
      if (m[i] >= 15) dst[col] = static_cast<uint16_t>((dst[col] >> 1) & keep);
    }
  }
}

void fnDrawNpc(int32_t s, uint16_t* buf) {
  if (s < 0 || s >= kNpcMovingSlots) return;
  const RpgNpc& npc = gRpgNpcTable[s];
  if (!npc.bSlotUsed || !npc.bVisible) return;
  // A move mode, variant or facing that names no image draws nothing.
  const AgfAnim* image = fnNpcModeImage(s);
  if (image == nullptr) return;
  const AgfFrameView& view = image->sView;
  const int32_t x = (npc.nCellX - sGameConfig.nMapStartX) * 8 + 8 - fnAgfHotSpotX(image);
  const int32_t y = (npc.nCellY - sGameConfig.nMapStartY) * 4 + 4 - fnAgfHotSpotY(image);
  if (x >= 792 || y >= 596 || x + view.nWidth < 8 || y + view.nHeight < 4) return;
  fnDrawNpcShadow(&view, x, y - 6);
  fnAgfDrawFrame(&view, buf, x, y, kScreenWidth, kScreenHeight);
}
