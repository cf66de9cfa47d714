// Drawing AGF frames into 16-bit buffers: with a clip rectangle, and with an added colour (the
// battle map brightens the unit under the cursor that way); the in-place conversions between the
// two pixel layouts.
#pragma once

#include <cstdint>

#include "engine/common/pixel_convert.h"  // fnConvert565To555(pixels, count), in place

struct AgfFrameView;

// Draws the frame with alpha at (x, y) into a buffer of bufW x bufH pixels, keeping to the clip
// rectangle left..right-1 x top..bottom-1 and to the buffer. Every visible piece of a run goes to
// the row blend with the run's alpha (runs may go on across row ends). A null frame or buffer is
// logged ("Error 图像输出函数发现空的图像指针(LPestImage)") and draws nothing.
void fnImageOut(const AgfFrameView* image, uint16_t* buf, int32_t x, int32_t y, int32_t left, int32_t top,
                int32_t right, int32_t bottom, int32_t bufW, int32_t bufH);

// Draws the frame at (x, y) cut to the buffer: pieces of runs with alpha below 11 are blended,
// those with alpha 11 to 31 written as image pixel plus `colour`, each channel saturated at its
// maximum. layout 0 adds in RGB565, any other value in RGB555.
void fnImageOutAddColor(const AgfFrameView* image, uint16_t* buf, int32_t x, int32_t y, int32_t bufW, int32_t bufH,
                        uint16_t colour, int32_t layout);

// In place: p becomes ((p AND 0xFFE0) x 2) OR (p AND 31).
void fnConvert555To565(uint16_t* pixels, int32_t count);
