// A console page painted as the console paints it: its own size (0 meaning 640 or 480), the
// transparent colour everywhere, then every image ornament that is not hidden, in record
// order, keyed where its transparent flag says. Hotspots draw nothing: in the console's page
// file their button word is a sound number.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/gfx/surface.h"

// Page `page` (its block at offset and length of the open page file), filled first with
// palette index `fill`. Null with the reason when the block or an image cannot be used.
std::unique_ptr<plat::Surface> PaintConsolePage(std::FILE* file, uint32_t offset, uint32_t length,
                                                uint32_t page, uint8_t fill, std::string* error);
