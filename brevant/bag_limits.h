// The battle library's bag, as the program's shop and smithing must know it: a stack holds at most
// kBagStackLimit of an item, and the bag holds as many stacks as global.txt's fourth number says,
// kDefaultBagCapacity when it gives none (or one below 1). The interface (brevant.h) does not tell
// the capacity, so the program counts on the default.
#pragma once

#include <cstdint>

inline constexpr int32_t kBagStackLimit = 99;
inline constexpr int32_t kDefaultBagCapacity = 500;
