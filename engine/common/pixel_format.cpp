/*
 * Wraps the compiler's bit scans, whose result for 0 is undefined.
 */
#include "engine/common/pixel_format.h"

uint32_t fnLowestSetBit(uint32_t mask) { return mask == 0 ? 0 : static_cast<uint32_t>(__builtin_ctz(mask)); }

uint32_t fnHighestSetBit(uint32_t mask) { return mask == 0 ? 0 : 31u - static_cast<uint32_t>(__builtin_clz(mask)); }
