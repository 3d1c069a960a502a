// TAN sprite-animation files: the whole-file check with every frame read as the players draw
// it, and the single-frame loader for the first indices, the last of its fixed table and
// beyond it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/media/tan_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vivfuzz::Prepare();
    TanImage image;
    if (image.Load(std::vector<uint8_t>(data, data + size))) {
        // A checked file serves every frame whole: stride x height bytes each.
        const uint64_t frameBytes = TanStride(image.Width()) * uint64_t(image.Height());
        volatile uint32_t sum = 0;
        for (uint32_t f = 1; f <= image.FrameCount(); ++f) {
            const uint8_t* frame = image.Frame(f);
            if (frame == nullptr) std::abort();
            sum = sum + frame[0] + frame[frameBytes - 1];
        }
        if (image.Frame(0) != nullptr || image.Frame(image.FrameCount() + 1) != nullptr)
            std::abort();
    }
    const std::string path = vivfuzz::WriteInput("ANIM.TAN", data, size);
    for (uint32_t index : {0u, 1u, 199u, 200u, 250u}) {
        uint32_t width = 0;
        uint32_t height = 0;
        const auto frame = LoadSpriteAnimationFrame(path.c_str(), index, &width, &height);
        if (frame && frame->size() != TanStride(width) * uint64_t{height}) std::abort();
    }
    return 0;
}
