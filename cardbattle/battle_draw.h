// Drawing and input helpers the battle's screens share: images at a place or at their header
// position, boxes, centred text, mouse areas, sounds with the "once on entering" rule, the
// common frame pieces (background, enemy idle, overlay) and one frame's end.
#pragma once

#include <cstdint>

#include "engine/common/agf.h"
#include "engine/image/image_group.h"

namespace battle_draw {

// The image's header position and size of its current frame.
int32_t X(const AgfAnim& a);
int32_t Y(const AgfAnim& a);
int32_t W(const AgfAnim& a);
int32_t H(const AgfAnim& a);
// Image i of a group, or null beyond its count.
AgfAnim* Image(ImageGroup& g, int32_t i);
void Draw(const AgfAnim& a, int32_t x, int32_t y);
void DrawAtHeader(const AgfAnim& a);

// x0 < mouse x < x1 and y0 < mouse y < y1.
bool MouseIn(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
bool MouseOverImage(const AgfAnim& a, int32_t x, int32_t y);
// A left click (the buttons are cleared) / a right click.
bool TakeLeftClick();
bool TakeRightClick();

void Sound(const char* file, int32_t loop, int32_t channel);
// WAV002 on channel 1 the first frame `inside` holds for hot spot `id` (ids per screen).
void HoverSound(int32_t id, bool inside);
void ForgetHovers();

// A box tinted toward colour slot `tint` of the system colours, framed in `frame`.
void TintBox(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t tint, int32_t frame);
void DarkBox(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t frame);
// The colour text centred on x (8 pixels a visible byte).
void Centred16(int32_t x, int32_t y, const char* text);
void Text16(int32_t x, int32_t y, const char* text);
void Text24(int32_t x, int32_t y, const char* text);
void Triangle(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour);
bool MouseInTriangle(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The background, and the enemy's idle image advanced one frame.
void BackgroundAndEnemy();
void Overlay();
// The overlay where it lies outside the 640 x 360 battle area (the log box, the party panels' and
// the icons' row), the battle area kept as it is: for frames that draw no overlay, so that nothing
// of the frame before stays there.
void OverlayOutsideBattleArea();
// The end of one frame of a screen's own loop: status corner of `member`, log, cursor, present.
void EndFrame(int32_t member, bool log = true);

}  // namespace battle_draw
