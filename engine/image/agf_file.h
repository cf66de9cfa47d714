// The program's AGF animations: opening an AGF file (kept mapped, or copied to the heap),
// seeking to any frame, drawing into the 800 x 600 frame buffer and the pixel hit test under the
// mouse. Decoding, closing and the drawing routines themselves are in engine/common/agf.h.
#pragma once

#include <cstdint>

#include "engine/common/agf.h"

// Opens and parses an AGF file. keepMapped 1 keeps the read-only view (mapped flag), 0 copies the
// file into a heap block and closes it (owns-copy flag). Returns the frame count F, or 0 when the
// file cannot be opened or mapped, is damaged or holds no frame (the record is then closed).
int32_t fnAgfOpen(const char* file, AgfAnim* anim, int32_t keepMapped);
// Makes `block` the current block at its first frame and decodes k + 1 frames: the view then
// shows frame block x 8 + k.
void fnAgfSeekBlock(AgfAnim* anim, int32_t block, int32_t k);
// When 0 <= n < F: the view shows frame n and the next fnAgfNextFrame gives n + 1; else nothing.
void fnAgfSeek(AgfAnim* anim, int32_t n);
// fnAgfDrawFrame at the view's own position into an 800 x 600 buffer.
void fnAgfDraw(const AgfFrameView* view, uint16_t* buf);
// 0 when the mouse (nMouseX, nMouseY) lies inside the view's rectangle on a pixel whose run has a
// non-zero alpha; -2 otherwise.
int32_t fnAgfHitTest(const AgfAnim* anim);
