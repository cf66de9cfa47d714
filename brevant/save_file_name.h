// The name of the battle library's save file of a slot, "save\slgNN.sav" (the slot in two
// digits). The library writes and reads that file; the program names it when it keeps a slot's
// battle save and text save together, so both take the name from here.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

inline std::string fnSlgSavePath(int32_t slot) {
  char path[32];
  std::snprintf(path, sizeof path, "save\\slg%02d.sav", slot);
  return path;
}
