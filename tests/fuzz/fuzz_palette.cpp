// RIFF palette files (PUB.PAL and every palette of the game library's form).
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "engine/display/palettes.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vivfuzz::Prepare();
    vivfuzz::WriteInput("PUB.PAL", data, size);
    std::FILE* file = std::fopen(vivfuzz::HostPath("PUB.PAL").c_str(), "rb");
    if (file == nullptr) return 0;
    plat::Palette palette{};
    uint64_t length = 0;
    ReadRiffPalette(file, palette, &length);
    std::fclose(file);
    return 0;
}
