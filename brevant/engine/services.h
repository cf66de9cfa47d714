// The battle settings that hold for the whole run, and the small services the battle code shares:
// the key of the frame, the frame start and its busy wait, the input reset and the time-stamped
// log line.
#pragma once

#include <cstdint>

constexpr int32_t kSlgMusicNameBytes = 260;

// The pace of the battle's action steps, 0..120 (a step waits until a counter reaches it).
extern int32_t g_nSlgPace;
// Music volume (channel 3) and effect volume (channels 0..2), 0..100.
extern int32_t g_nSlgMusicVolume;
extern int32_t g_nSlgSoundVolume;
// The music channel, 3.
extern int32_t g_nSlgMusicChannel;
// The next effect channel: 0, 1, 2 in turn.
extern int32_t g_nSlgEffectNext;
// The file name of the music that plays (NUL-terminated).
extern char g_szSlgMusicName[kSlgMusicNameBytes];
// The loading picture shown last, 0..4; -1 before the first.
extern int32_t g_nSlgLoadingPick;
// The key of the current frame (fnReadKey's code), 0 for none.
extern uint8_t g_cSlgKey;
// The tick count at the frame start.
extern uint32_t g_dwSlgFrameMark;

// g_cSlgKey = fnReadKey(); a key clears the key tables.
void fnSlgPollKey();
// g_dwSlgFrameMark = the tick count.
void fnSlgFrameStart();
// Spins until `ms` milliseconds have passed since g_dwSlgFrameMark.
void fnSlgFrameWait(uint32_t ms);
// Clears the keys, runs frame ticks until no mouse button is held and empties the mouse-event
// queue; 0.
int32_t fnSlgResetInput();
// Logs "<text> : <year>-<month>-<day>[<weekday>] hh:mm:ss.<milliseconds>" in UTC.
void fnSlgLogTime(const char* text);
