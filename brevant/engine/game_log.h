// The battle library's game log: gamelog.txt in the data folder, appended one line at a time
// (the file is opened and closed for every line). Nothing else writes it and nothing reads it.
// Also the record of Game.dat, whose two texts head the log.
#pragma once

#include <cstdint>

constexpr int32_t kGameDatBytes = 126;
constexpr int32_t kGameDatText1Bytes = 51;
constexpr int32_t kGameDatText2Bytes = 75;

// The 126 bytes of Game.dat: a text at offset 0 and one at offset 51, each ending within its field.
struct GameDatRecord {
  char szText1[kGameDatText1Bytes];
  char szText2[kGameDatText2Bytes];
};
static_assert(sizeof(GameDatRecord) == kGameDatBytes);

// The record read by CBrevant::SetPointer.
extern GameDatRecord gGameDatRecord;

// Appends `text` and "\n" to gamelog.txt. 0 when the line was written; non-zero when the file
// could not be opened or written (the line is then lost, and nothing is reported).
int32_t fnGameLog(const char* text);
// Logs the two texts of gGameDatRecord (each cut at the end of its field), then the current UTC
// time as "year-month-day[weekday] hh:mm:ss.milliseconds".
void fnGameLogHeader();
// The current UTC time as the header writes it ("%d-%d-%d[%d] %02d:%02d:%02d.%d").
void fnFormatUtcTime(char* out, int32_t size);
