// Wave files: the RIFF walk to their format and data chunks, and the sample data found.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/media/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> image(data, size);
    uint32_t dataSize = 0;
    plat::WaveFormat format{};
    const uint8_t* samples = nullptr;
    if (!ParseWaveFile(image, dataSize, format, samples)) return 0;
    // What was found lies inside the file.
    if (samples < data || samples > data + size || dataSize > size_t(data + size - samples))
        std::abort();
    volatile uint32_t sum = 0;
    for (uint32_t i = 0; i < dataSize; ++i) sum = sum + samples[i];
    return 0;
}
