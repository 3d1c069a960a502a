#pragma once
// Decoders of video frames to 8-bit frames in a given palette: uncompressed 8-bit and RLE8
// are our own, every other codec goes through libavcodec. All share one interface.
//
// The output frame is bottom-up (the first row in memory is the bottom of the picture) with
// rows padded to a multiple of 4 bytes, as the engine's blits expect. It holds the previous
// frame when a frame is decoded: codecs that only describe changes rely on that.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/gfx/palette.h"
#include "platform/movie/avi_file.h"

namespace plat {

// Bytes per row of an 8-bit frame of that width.
inline uint32_t FrameStride(int32_t width)
{
    return (static_cast<uint32_t>(width) + 3u) & ~3u;
}

class FrameDecoder {
public:
    virtual ~FrameDecoder() = default;

    // Decodes one frame into `out` (FrameStride(width) x height bytes, at least). An empty
    // frame means "the previous frame again" and leaves `out` alone. False, with `error`
    // saying why, when the frame cannot be decoded; `out` may then hold part of it.
    virtual bool Decode(std::span<const uint8_t> frame, std::span<uint8_t> out,
                        std::string* error) = 0;
    // The palette the output indices refer to; mappings are rebuilt only when it changes.
    virtual void SetPalette(const Palette& palette) = 0;
    // Forgets the codec's state before decoding starts again from the first frame.
    virtual void Restart() = 0;

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

protected:
    FrameDecoder(int32_t width, int32_t height) : width_(width), height_(height) {}
    // Room for a whole output frame in `out`.
    bool OutputFits(std::span<uint8_t> out, std::string* error) const;

private:
    int32_t width_;
    int32_t height_;
};

// A decoder from the stream's format to 8-bit frames in `palette`; null, with `error` saying
// why, when no decoder handles the format (AviError::NoCompressor) or the codec cannot start.
std::unique_ptr<FrameDecoder> CreateFrameDecoder(const AviVideoFormat& format,
                                                 const Palette& palette, std::string* error);

}  // namespace plat
