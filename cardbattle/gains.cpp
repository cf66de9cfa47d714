#include "cardbattle/gains.h"

GainedItems gGainedItems;

void fnGainItem(int32_t, int32_t, int32_t) {}
