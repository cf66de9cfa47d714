/*
 * Gives the scan-code handler an empty body that ignores its byte.
 */
#include "engine/input/keyboard.h"

void fnOnScanCode(uint8_t) {}
