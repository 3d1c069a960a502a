// Clips coded by libavcodec's own Microsoft Video 1 encoder, for the codec decoder's tests and
// the movie benchmark.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gfx/palette.h"

// Codes `frames` pictures of width x height whose pixel (x, y) of picture f has the colour of
// palette[index(f, x, y)], in 5 bits a channel. One packet a frame; none when libavcodec has
// no such encoder.
std::vector<std::vector<uint8_t>> EncodeMsVideo1Clip(
    int32_t width, int32_t height, uint32_t frames, const plat::Palette& palette,
    const std::function<uint8_t(uint32_t f, int32_t x, int32_t y)>& index);
