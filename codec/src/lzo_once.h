// LZO's one-time start-up, shared by the player and the linker.
#pragma once

namespace tresmol {

// Runs lzo_init once; false when the LZO library refuses to start.
bool LzoReady();

}  // namespace tresmol
