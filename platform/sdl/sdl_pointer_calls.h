#pragma once
// The two SDL calls with which the host moves and confines the real pointer. Tests put their
// own in place: SDL's offscreen and dummy drivers warp whatever the mouse rectangle, so only
// a stand-in shows what a real display server does with a warp while the rectangle is set.

#include <SDL.h>

namespace plat {

struct SdlPointerCalls {
    int (*setMouseRect)(SDL_Window* window, const SDL_Rect* rect) = SDL_SetWindowMouseRect;
    void (*warp)(SDL_Window* window, int x, int y) = SDL_WarpMouseInWindow;
};

// The calls in force; null puts SDL's own back.
void SetSdlPointerCalls(const SdlPointerCalls* calls);

}  // namespace plat
