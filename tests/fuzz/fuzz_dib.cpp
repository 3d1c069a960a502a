// DIB files: the packed bitmap read by Load8BitDib and ReadDibFile, and its pixels copied onto a
// surface plain and with a colour key.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/base/dib.h"
#include "engine/base/engine_memory.h"
#include "engine/base/engine_utilities.h"
#include "engine/display/transparent_blit.h"
#include "platform/gfx/surface.h"
#include "tests/fuzz/fuzz_support.h"

// Writes the input as a bitmap file, reads it through both loaders, and copies the pixels of the
// second result onto a 64 by 48 surface twice with different settings.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vivfuzz::Prepare();
    const std::string path = vivfuzz::WriteInput("IMAGE.BMP", data, size);
    EngineFree(ReadDibFile(path.c_str()));
    uint32_t width = 0, height = 0, length = 0;
    void* dib = Load8BitDib(path.c_str(), &width, &height, &length);
    if (dib == nullptr) return 0;
    const uint8_t* bits = GetDibBits(static_cast<const void*>(dib), length);
    std::unique_ptr<plat::Surface> surface = plat::Surface::Create(64, 48);
    if (bits != nullptr && surface) {
        const uint64_t bytes = GetDibBitsBytes(dib, length);
        // The offsets -3 here and -7 below start the image outside the surface, so both copies
        // have to clip.
        TransparentBlit(bits, bytes, -3, 5, width, height, width, surface.get(), false, false, 0, 0,
                        0);
        TransparentBlit(bits, bytes, 10, -7, width, height, width / 2 + 1, surface.get(), true,
                        true, 0, 255, 255);
    }
    // Freed after the copies because bits was obtained from this block.
    EngineFree(dib);
    return 0;
}
