/*
 * Defines the shared settings: music and effects on, no music chosen, both volumes full.
 */
#include "engine/sound/sound_settings.h"

SoundSettingsRecord SoundSettings = {1, 1, 0, -1, 0, 0};
int32_t gMusicVolume = 100;
int32_t gVoiceVolume = 100;
