#include "game/save/text_save.h"

bool fnReadSaveLine(FILE* file, char* line) {
  line[0] = '\0';
  if (file == nullptr) return false;
  size_t n = 0;
  bool any = false;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    any = true;
    if (c == '\n') break;
    if (c == '\r') continue;
    if (n < kSaveLineBytes - 1) line[n++] = static_cast<char>(c);
  }
  line[n] = '\0';
  return any;
}

void fnTextSaveName(int32_t slot, char* name, size_t size) { std::snprintf(name, size, "save\\rpg_save_%d.dat", slot); }

bool fnSaveGame(int32_t) { return false; }

bool fnLoadGame(int32_t) { return false; }
