/*
 * Opens AGF animations, moves them to a chosen frame, and draws or hit-tests the view that was
 * decoded last. Seeking restarts at a block of 8 frames and decodes forward from there, so
 * fnAgfSeek costs at most eight decodes.
 */
#include "engine/image/agf_file.h"

#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "platform/files.h"

int32_t fnAgfOpen(const char* file, AgfAnim* anim, int32_t keepMapped) {
  if (anim->lpData != nullptr) fnAgfClose(anim);
  *anim = AgfAnim{};
  auto* mapping = new plat::MappedFile;
  if (file == nullptr || !mapping->Open(file, kAgfFileLimit)) {
    delete mapping;
    return 0;
  }
  return fnAgfOpenMapping(mapping, keepMapped, anim);
}

void fnAgfSeekBlock(AgfAnim* anim, int32_t block, int32_t k) {
  if (anim->lpData == nullptr || block < 0 || k < 0) return;
  if (static_cast<int64_t>(block) * 8 >= fnAgfFrameCount(anim)) return;
  anim->nBlock = block;
  anim->nFrameInBlock = 0;
  anim->nFramesInBlock = 0;
  anim->nNextFrame = block * 8;
  // Frame 19 is block 2 with k 3: frames 16, 17, 18 and 19 are decoded in turn, and the view ends
  // on the last.
  for (int32_t i = 0; i <= k; ++i) fnAgfNextFrame(anim, 0);
}

void fnAgfSeek(AgfAnim* anim, int32_t n) {
  if (n < 0 || n >= fnAgfFrameCount(anim)) return;
  fnAgfSeekBlock(anim, n / 8, n % 8);
}

void fnAgfDraw(const AgfFrameView* view, uint16_t* buf) {
  fnAgfDrawFrame(view, buf, view->nX, view->nY, kScreenWidth, kScreenHeight);
}

int32_t fnAgfHitTest(const AgfAnim* anim) {
  const AgfFrameView& v = anim->sView;
  const int64_t col = static_cast<int64_t>(nMouseX) - v.nX;
  const int64_t row = static_cast<int64_t>(nMouseY) - v.nY;
  if (v.lpRuns == nullptr || col < 0 || col >= v.nWidth || row < 0 || row >= v.nHeight) return -2;
  const int64_t target = row * v.nWidth + col;
  int64_t pos = 0;
  // Runs cover the rectangle row after row, with the length in the low 11 bits and alpha above. At
  // width 10, row 1 column 3 is target 13; runs of 8 and 7 end at 8 and 15, so the second decides.
  for (int32_t i = 0; i + 1 < v.nRunCount; ++i) {
    pos += v.lpRuns[i] & 0x7FF;
    if (target < pos) return (v.lpRuns[i] >> 11) != 0 ? 0 : -2;
  }
  return -2;
}
