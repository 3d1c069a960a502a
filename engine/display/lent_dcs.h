// Device contexts lent to the game library on the surfaces of the engine's windows. A context
// comes back only through the window it was lent for: releasing one through another window
// would redraw the wrong window and leave the right one's context open.
#pragma once

#include "platform/gfx/dc.h"
#include "platform/gfx/surface.h"

// Remembers that dc draws on surface.
void NoteLentDC(plat::DcHandle dc, const plat::Surface* surface);
// True, and forgotten, when dc was lent on surface (not null); false, and kept, otherwise.
bool TakeBackLentDC(plat::DcHandle dc, const plat::Surface* surface);
