#pragma once
// SDL key codes to the virtual-key codes the program's key handlers expect.

#include <SDL.h>

#include <cstdint>

namespace plat {

// 0 for a key that has no virtual-key code.
uint32_t VirtualKeyFromSdl(SDL_Keycode key);

}  // namespace plat
