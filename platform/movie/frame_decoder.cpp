// Choosing a decoder for a video format.

#include "platform/movie/frame_decoder.h"

#include "platform/movie/frame_decoder_impl.h"

namespace plat {

bool FrameDecoder::OutputFits(std::span<uint8_t> out, std::string* error) const
{
    // Multiplied in 64 bits so that a large size cannot wrap. A 321 x 200 frame has a stride of
    // 324 and needs 64800 bytes. The height must be positive here.
    const uint64_t needed =
        static_cast<uint64_t>(FrameStride(width_)) * static_cast<uint64_t>(height_);
    if (out.size() >= needed) return true;
    if (error)
        *error = "output buffer of " + std::to_string(out.size()) +
                 " bytes cannot hold a frame of " + std::to_string(needed);
    return false;
}

std::unique_ptr<FrameDecoder> CreateFrameDecoder(const AviVideoFormat& format,
                                                 const Palette& palette, std::string* error)
{
    // A negative height passes this test and is refused by the two factories below.
    if (format.header.width <= 0 || format.header.height == 0) {
        if (error)
            *error = "frame size " + std::to_string(format.header.width) + " x " +
                     std::to_string(format.header.height) + " cannot be decoded";
        return nullptr;
    }
    // Null here means only that the format is not ours, so no error is set and libavcodec is tried
    // next.
    if (auto own = CreateIndexedDecoder(format, palette)) return own;
    return CreateCodecDecoder(format, palette, error);
}

}  // namespace plat
