#pragma once
// The decoder families behind CreateFrameDecoder.

#include <memory>
#include <string>

#include "platform/movie/frame_decoder.h"

namespace plat {

// Uncompressed 8-bit and RLE8 frames; null when the format is neither.
std::unique_ptr<FrameDecoder> CreateIndexedDecoder(const AviVideoFormat& format,
                                                   const Palette& palette);
// Any codec libavcodec knows by the format's code; null with `error` when it cannot start.
std::unique_ptr<FrameDecoder> CreateCodecDecoder(const AviVideoFormat& format,
                                                 const Palette& palette, std::string* error);

}  // namespace plat
