// Our own decoders of 8-bit frames: uncompressed and RLE8. Both carry the movie's palette
// indices over into the output palette through one translation table.

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/movie/colour_map.h"
#include "platform/movie/frame_decoder_impl.h"

namespace plat {

namespace {

// Shared base of the two decoders: it holds the translation from the movie's indices to the output
// palette. Subclasses write pixels through Put for stored bytes and Colour for a single repeated
// index.
class IndexedDecoder : public FrameDecoder {
public:
    IndexedDecoder(const AviVideoFormat& format, const Palette& palette)
        : FrameDecoder(format.header.width, format.header.height), source_(format.colours)
    {
        SetPalette(palette);
    }

    void SetPalette(const Palette& palette) override
    {
        // identity_ is derived from map_, so the two must be updated together and in this order.
        map_ = BuildIndexTranslation(source_, palette);
        identity_ = IsIdentity(map_);
    }
    // Nothing to forget: no state passes from frame to frame except the picture in the caller's
    // buffer.
    void Restart() override {}

protected:
    void Put(uint8_t* dst, const uint8_t* src, size_t count) const
    {
        // A movie already in the output palette needs no look-up per pixel, so its bytes are
        // copied whole.
        if (identity_) {
            std::memcpy(dst, src, count);
            return;
        }
        for (size_t i = 0; i < count; ++i) dst[i] = map_[src[i]];
    }
    uint8_t Colour(uint8_t index) const { return map_[index]; }

private:
    std::vector<RgbQuad> source_;
    IndexTranslation map_{};
    bool identity_ = true;
};

// Rows as stored in the file: bottom-up, padded to 4 bytes like ours.
class Raw8Decoder : public IndexedDecoder {
public:
    using IndexedDecoder::IndexedDecoder;

    bool Decode(std::span<const uint8_t> frame, std::span<uint8_t> out, std::string* error) override
    {
        if (frame.empty()) return true;
        if (!OutputFits(out, error)) return false;
        const size_t stride = FrameStride(Width());
        // Padding counts as part of the stored frame: 5 x 2 pixels have a stride of 8 and need 16
        // bytes. Longer frames are accepted and the rest is ignored.
        const size_t needed = stride * static_cast<size_t>(Height());
        if (frame.size() < needed) {
            if (error)
                *error = "uncompressed frame of " + std::to_string(frame.size()) +
                         " bytes is shorter than the " + std::to_string(needed) + " its size needs";
            return false;
        }
        // Source and output have the same stride and row order, so one offset serves both. Only
        // the visible width is written; padding bytes in the output stay as they were.
        for (int32_t y = 0; y < Height(); ++y)
            Put(out.data() + y * stride, frame.data() + y * stride, static_cast<size_t>(Width()));
        return true;
    }
};

// Run-length codes from the bottom row up. Pixels the codes skip keep the previous frame.
class Rle8Decoder : public IndexedDecoder {
public:
    using IndexedDecoder::IndexedDecoder;

    bool Decode(std::span<const uint8_t> frame, std::span<uint8_t> out, std::string* error) override
    {
        if (frame.empty()) return true;
        if (!OutputFits(out, error)) return false;
        const auto fail = [error](const char* why) {
            if (error) *error = std::string("RLE8 frame: ") + why;
            return false;
        };
        const uint32_t width = static_cast<uint32_t>(Width());
        const uint32_t height = static_cast<uint32_t>(Height());
        const size_t stride = FrameStride(Width());
        const uint8_t* in = frame.data();
        const size_t size = frame.size();
        size_t p = 0;
        uint32_t x = 0, y = 0;
        // Room for `count` pixels at (x, y)?
        const auto fits = [&](uint32_t count) { return y < height && count <= width - x; };
        // p stays at or below size, so size - p cannot wrap. Data that ends without an end code
        // still counts as a complete frame, and a single byte left over is ignored.
        while (size - p >= 2) {
            const uint8_t count = in[p];
            const uint8_t code = in[p + 1];
            p += 2;
            // A pair with a count is a run: 05 07 writes five pixels of translated index 7. A
            // count of 0 makes the second byte an escape code.
            if (count > 0) {
                if (!fits(count)) return fail("a run falls outside the frame");
                std::memset(out.data() + y * stride + x, Colour(code), count);
                x += count;
            } else if (code == 0) {
                // End of row. y may reach the height here without an error, as after the last row;
                // only drawing there fails, through fits.
                x = 0;
                ++y;
            } else if (code == 1) {
                return true;
            } else if (code == 2) {
                if (size - p < 2) return fail("a move is cut short");
                // The move is relative, right and then up the picture, and the pixels passed over
                // keep the previous frame.
                x += in[p];
                y += in[p + 1];
                p += 2;
                if (x > width) return fail("a move passes the end of a row");
            } else {
                // Codes 3 to 255 are the number of literal pixels that follow. Both input and
                // output are checked before anything is copied.
                if (size - p < code) return fail("a literal run is cut short");
                if (!fits(code)) return fail("a literal run falls outside the frame");
                Put(out.data() + y * stride + x, in + p, code);
                x += code;
                // Literals are padded to an even length: 00 03 is followed by three indices and
                // one filler byte, so p moves by 4. The minimum allows for a filler missing at the
                // very end of the data.
                p += std::min<size_t>(code + (code & 1u), size - p);
            }
        }
        return true;
    }
};

}  // namespace

// Takes no error argument: null sends the caller on to libavcodec, which handles RLE4 and the
// other codecs.
std::unique_ptr<FrameDecoder> CreateIndexedDecoder(const AviVideoFormat& format,
                                                   const Palette& palette)
{
    const BitmapInfoHeader& h = format.header;
    // Top-down bitmaps (negative height) exist only uncompressed and in true colour.
    if (h.bitCount != 8 || h.height < 0) return nullptr;
    if (h.compression == kBiRgb) return std::make_unique<Raw8Decoder>(format, palette);
    if (h.compression == kBiRle8) return std::make_unique<Rle8Decoder>(format, palette);
    return nullptr;
}

}  // namespace plat
