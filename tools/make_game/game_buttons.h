// The game's buttons: the sample's, then one for each cursor kind its hotspots show, all
// clicked on release as a hotspot without a button is.
#pragma once

#include <cstdint>

#include "tools/pubwriter/publication_writer.h"

namespace gamepub {

// The button whose cursor kind is `kind` (CursorKind); 0, the plain button, for another.
uint32_t ButtonOfKind(uint32_t kind);

// The publication's buttons and backgrounds, the game's among them.
pubwriter::ButtonsBackgrounds GameButtons();

}  // namespace gamepub
