// The SRB save of a slot 0..2 ("SAV\SAV%03d.SRB", game/save/srb_format.h): the whole game state
// with a thumbnail. The writer writes the file whole or not at all; the reader reads and checks the
// whole file before it changes any record. When script variable 111 is 1 the return point
// "MAP\MagicDoor.map" travels with the save as "MAP\MagicDoor%03d.MAP".
#pragma once

#include <cstdint>

// `thumbnail` holds 284 x 330 pixels (null: a black one). False, with "File Can't Create!" shown
// captioned with the path and any old file intact, when the file cannot be written.
bool fnSaveSrb(int32_t slot, const uint16_t* thumbnail);
// False and nothing changed when the file is missing or is not a whole, sound SRB file of version
// 32; a file that is missing or of another size than an SRB file's shows "File Load Error!"
// captioned with the path.
bool fnLoadSrb(int32_t slot);
