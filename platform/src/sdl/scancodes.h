// SDL's key positions as the PC set-1 scan codes the game reads (with the E0 prefix flag).
#pragma once

#include <SDL.h>

#include <cstdint>

namespace plat::detail {

// False for keys that have no set-1 code.
bool Set1FromSdl(SDL_Scancode key, uint8_t* code, bool* extended);

}  // namespace plat::detail
