// gamelog.txt, one line at a time, and its header.
#include "brevant/engine/game_log.h"

#include <cstdio>
#include <cstring>

#include "platform/clock.h"
#include "platform/files.h"

GameDatRecord gGameDatRecord = {};

int32_t fnGameLog(const char* text) {
  FILE* file = plat::OpenStream("gamelog.txt", "ab");
  if (!file) return -1;
  if (!text) text = "";
  bool written = std::fputs(text, file) >= 0 && std::fputc('\n', file) != EOF;
  int closed = std::fclose(file);
  return written && closed == 0 ? 0 : -1;
}

void fnFormatUtcTime(char* out, int32_t size) {
  if (!out || size <= 0) return;
  plat::UtcTime t = plat::CurrentUtcTime();
  std::snprintf(out, static_cast<size_t>(size), "%d-%d-%d[%d] %02d:%02d:%02d.%d", t.year, t.month, t.day, t.weekday,
                t.hour, t.minute, t.second, t.millisecond);
}

void fnGameLogHeader() {
  // Each text ends at its NUL or at the end of its field, whichever comes first.
  char text1[kGameDatText1Bytes + 1] = {};
  char text2[kGameDatText2Bytes + 1] = {};
  std::memcpy(text1, gGameDatRecord.szText1, kGameDatText1Bytes);
  std::memcpy(text2, gGameDatRecord.szText2, kGameDatText2Bytes);
  fnGameLog(text1);
  fnGameLog(text2);
  char time[96];
  fnFormatUtcTime(time, sizeof time);
  fnGameLog(time);
}
