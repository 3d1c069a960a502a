// RIFF wave files held whole in memory: finding their format and their sample data.
#pragma once

#include <cstdint>
#include <span>

#include "platform/audio/wave_format.h"

// Finds the format and data chunks of a wave file image: "RIFF" with "WAVE" at byte 8, then
// chunks from byte 12, each padded to an even size, up to the end of the RIFF body (never past
// the image). The walk succeeds as soon as both were seen. A "fmt " chunk shorter than 14
// bytes, or a PCM one without its bits per sample, fails it. A data chunk that claims more
// than there is gives what there is, in whole sample frames. `data` points into `image`.
bool ParseWaveFile(std::span<const uint8_t> image, uint32_t& dataSize, plat::WaveFormat& format,
                   const uint8_t*& data);
