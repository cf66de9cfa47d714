// The return point "MAP\MagicDoor.map" that instruction 0x65 restores: a script-state image (only
// its current macro name is used), the leader's record and a view-state image (its scene offset,
// scene switch and three return names are used). 2720 bytes, little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kMagicDoorBytes = 2176 + 100 + 444;
// The largest return-point file read (it is written kMagicDoorBytes long).
constexpr size_t kMagicDoorFileLimit = 64 * 1024;

// False, with nothing changed, when the file cannot be read, is shorter than 2720 bytes, holds a
// name without its terminating zero or a leader record whose index words are out of range.
bool fnRestoreMagicDoor();
// The same on bytes in memory (the fuzz target's door).
bool fnRestoreMagicDoorFrom(const uint8_t* bytes, size_t size);
