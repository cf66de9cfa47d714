// What the units' drawing (sprites.cpp), their animation (unit_actions.cpp) and the floating
// numbers (damage_numbers.cpp) share: the target buffer and clip rectangle of the current unit
// draw, the reading of a set's entries and the decoding of its frames, and the digit set's longest
// animation.
#pragma once

#include <cstdint>

#include "brevant/units/sprite_set.h"
#include "engine/common/agf.h"

// The buffer (800 x 600) and the clip rectangle (left, top, right, bottom) LNPC::DrawNpc stored
// for its frame draws and the floating numbers.
extern uint16_t* lpNpcDrawBuffer;
extern int32_t aNpcDrawClip[4];
inline constexpr int32_t kNpcDrawWidth = 800;
inline constexpr int32_t kNpcDrawHeight = 600;

// Opens the set's AGG file and fills, for each of its first 32 images, the width, height and
// frame count of the image's header. An image that does not parse keeps an empty entry (draws
// nothing, ends its pose at once). False when the file cannot be opened; the set then remembers
// the failure and its file is not opened again.
bool fnNpcSetReadEntries(NpcSpriteSet* set);
// Frame `frame` of action `group`, decoding the action on first use (its frame count and anchor
// then come from the image's header); null when the set, action or frame does not exist.
const AgfFrameView* fnNpcSetFrame(NpcSpriteSet* set, int32_t group, int32_t frame);

// The longest frame count of the digit set's images; 0 when no set is loaded.
int32_t fnDigitFrameCount();
