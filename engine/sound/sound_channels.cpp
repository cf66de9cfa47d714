#include "engine/sound/sound_channels.h"

int32_t fnInitDirectSound() { return 1; }
void fnReleaseSound() {}
