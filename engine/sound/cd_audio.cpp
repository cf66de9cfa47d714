#include "engine/sound/cd_audio.h"

void fnPollCdRepeat() {}
