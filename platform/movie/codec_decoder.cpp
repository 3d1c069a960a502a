// Frames of every other codec, decoded by libavcodec (one thread, so frames come out in
// order, one per packet) and mapped from the codec's pixels to the nearest palette index.

#include <algorithm>
#include <cstring>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/pixdesc.h>
}

#include "platform/movie/colour_map.h"
#include "platform/movie/frame_decoder_impl.h"

namespace plat {

namespace {

// The format codes of AVI files and the codecs they stand for; compared without case.
// libavformat has the full table, but we link only libavcodec.
struct CodecTag {
    // Lower case for letters: CodecOf folds only the file's code, so an entry with a capital here
    // would not match.
    uint32_t code;
    AVCodecID id;
};
constexpr CodecTag kCodecTags[] = {
    {2, AV_CODEC_ID_MSRLE},  // RLE4
    {MakeFourCC('m', 's', 'v', 'c'), AV_CODEC_ID_MSVIDEO1},
    {MakeFourCC('c', 'r', 'a', 'm'), AV_CODEC_ID_MSVIDEO1},
    {MakeFourCC('w', 'h', 'a', 'm'), AV_CODEC_ID_MSVIDEO1},
    {MakeFourCC('c', 'v', 'i', 'd'), AV_CODEC_ID_CINEPAK},
    {MakeFourCC('i', 'v', '3', '1'), AV_CODEC_ID_INDEO3},
    {MakeFourCC('i', 'v', '3', '2'), AV_CODEC_ID_INDEO3},
    {MakeFourCC('i', 'v', '4', '1'), AV_CODEC_ID_INDEO4},
    {MakeFourCC('i', 'v', '5', '0'), AV_CODEC_ID_INDEO5},
    {MakeFourCC('u', 'l', 't', 'i'), AV_CODEC_ID_ULTI},
    {MakeFourCC('t', 's', 'c', 'c'), AV_CODEC_ID_TSCC},
    {MakeFourCC('m', 'j', 'p', 'g'), AV_CODEC_ID_MJPEG},
    {MakeFourCC('x', 'v', 'i', 'd'), AV_CODEC_ID_MPEG4},
    {MakeFourCC('d', 'i', 'v', 'x'), AV_CODEC_ID_MPEG4},
    {MakeFourCC('d', 'x', '5', '0'), AV_CODEC_ID_MPEG4},
    {MakeFourCC('f', 'm', 'p', '4'), AV_CODEC_ID_MPEG4},
    {MakeFourCC('m', 'p', '4', '2'), AV_CODEC_ID_MSMPEG4V2},
    {MakeFourCC('m', 'p', '4', '3'), AV_CODEC_ID_MSMPEG4V3},
    {MakeFourCC('d', 'i', 'v', '3'), AV_CODEC_ID_MSMPEG4V3},
    {MakeFourCC('h', '2', '6', '4'), AV_CODEC_ID_H264},
    {MakeFourCC('x', '2', '6', '4'), AV_CODEC_ID_H264},
    {MakeFourCC('a', 'v', 'c', '1'), AV_CODEC_ID_H264},
};

// Folds A-Z to a-z byte by byte, lowest byte first, because files spell the same code either way:
// 'C' (0x43) becomes 'c' (0x63), so "CVID" finds "cvid". Digits and small numeric codes such as 2
// pass unchanged. A code outside the table gives AV_CODEC_ID_NONE, which CreateCodecDecoder turns
// into an error.
AVCodecID CodecOf(uint32_t code)
{
    uint32_t lower = 0;
    for (int i = 0; i < 4; ++i) {
        uint32_t c = (code >> (8 * i)) & 0xFF;
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        lower |= c << (8 * i);
    }
    for (const CodecTag& tag : kCodecTags)
        if (tag.code == lower) return tag.id;
    return AV_CODEC_ID_NONE;
}

std::string AvErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    // av_strerror writes a generic text even for a code it does not know, so its result needs no
    // check.
    av_strerror(code, text, sizeof text);
    return text;
}

uint8_t Clamp(int v)
{
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

// Built in two steps: the constructor stores the colours and palette, then Start must succeed
// before Decode is called. Decode copies a frame into packet_, hands it to context_, and passes
// each picture received in frame_ to Convert, which writes palette indices. The object owns the
// three libavcodec pointers.
class CodecDecoder : public FrameDecoder {
public:
    CodecDecoder(const AviVideoFormat& format, const Palette& palette)
        : FrameDecoder(format.header.width, format.header.height),
          code_(format.header.compression),
          sourceColours_(format.colours)
    {
        SetPalette(palette);
    }

    ~CodecDecoder() override
    {
        // These calls accept pointers that are still null, so a decoder whose Start failed halfway
        // is released the same way. Freeing the context also frees the extradata that Start
        // attached.
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&context_);
    }

    bool Start(const AviVideoFormat& format, AVCodecID id, std::string* error)
    {
        const AVCodec* codec = avcodec_find_decoder(id);
        context_ = codec ? avcodec_alloc_context3(codec) : nullptr;
        packet_ = av_packet_alloc();
        frame_ = av_frame_alloc();
        if (!codec) return Fail(error, "no decoder for codec '" + FourCCText(code_) + "'");
        if (!context_ || !packet_ || !frame_)
            return Fail(error, "out of memory starting the decoder");
        // Some of these codecs, Microsoft Video 1 for one, carry no picture size in their data, so
        // the size, code and bit depth must be set before avcodec_open2.
        context_->width = Width();
        context_->height = Height();
        context_->codec_tag = code_;
        context_->bits_per_coded_sample = format.header.bitCount;
        context_->thread_count = 1;
        // Asks the codec not to hold frames back, since the caller wants the picture of the packet
        // it has just given.
        context_->flags |= AV_CODEC_FLAG_LOW_DELAY;
        if (!format.extra.empty()) {
            // libavcodec may read past the end of the data, so the block has zeroed padding behind
            // it. It must come from av_malloc's family because the context frees it;
            // extradata_size leaves the padding out.
            context_->extradata = static_cast<uint8_t*>(
                av_mallocz(format.extra.size() + AV_INPUT_BUFFER_PADDING_SIZE));
            if (!context_->extradata) return Fail(error, "out of memory starting the decoder");
            std::memcpy(context_->extradata, format.extra.data(), format.extra.size());
            context_->extradata_size = static_cast<int>(format.extra.size());
        }
        const int r = avcodec_open2(context_, codec, nullptr);
        if (r < 0)
            return Fail(error,
                        "codec '" + FourCCText(code_) + "' failed to start: " + AvErrorText(r));
        return true;
    }

    bool Decode(std::span<const uint8_t> frame, std::span<uint8_t> out, std::string* error) override
    {
        // Returns before sendPalette_ is touched, so the colour table still goes with the first
        // frame that has data.
        if (frame.empty()) return true;
        if (!OutputFits(out, error)) return false;
        // Packet sizes are int, and av_new_packet adds the padding on top, so the sum must stay
        // within INT32_MAX.
        if (frame.size() > INT32_MAX - AV_INPUT_BUFFER_PADDING_SIZE)
            return Fail(error, "frame too large");
        if (av_new_packet(packet_, static_cast<int>(frame.size())) < 0)
            return Fail(error, "out of memory");
        std::memcpy(packet_->data, frame.data(), frame.size());
        if (sendPalette_ && !sourceColours_.empty()) {
            // Codecs of 8-bit pictures take the file's colour table with their first frame.
            uint8_t* side = av_packet_new_side_data(packet_, AV_PKT_DATA_PALETTE, AVPALETTE_SIZE);
            if (side) {
                uint32_t argb[256] = {};
                for (size_t i = 0; i < sourceColours_.size(); ++i) {
                    const RgbQuad& c = sourceColours_[i];
                    // Packed as alpha, red, green, blue from the top byte down: red 0x12, green
                    // 0x34, blue 0x56 gives 0xFF123456.
                    argb[i] = 0xFF000000u | uint32_t{c.red} << 16 | uint32_t{c.green} << 8 | c.blue;
                }
                std::memcpy(side, argb, sizeof argb);
            }
        }
        sendPalette_ = false;
        int r = avcodec_send_packet(context_, packet_);
        // The codec keeps its own reference to what it needs. Releasing ours before the result is
        // checked leaves packet_ empty for the next frame on both paths.
        av_packet_unref(packet_);
        if (r < 0)
            return Fail(error,
                        "codec '" + FourCCText(code_) + "' failed on a frame: " + AvErrorText(r));
        // Takes out every picture that is ready; if there are several, the last one stays in the
        // output. EAGAIN ends the loop normally and means the codec wants another packet.
        while ((r = avcodec_receive_frame(context_, frame_)) == 0) {
            if (!Convert(out, error)) {
                av_frame_unref(frame_);
                return false;
            }
            av_frame_unref(frame_);
        }
        if (r != AVERROR(EAGAIN) && r != AVERROR_EOF)
            return Fail(error,
                        "codec '" + FourCCText(code_) + "' failed on a frame: " + AvErrorText(r));
        // A codec that holds frames back shows the previous frame until it gives one out.
        return true;
    }

    void SetPalette(const Palette& palette) override
    {
        // The player hands the palette over at every start; the look-ups outlive that.
        if (palette == palette_) return;
        palette_ = palette;
        // Only marks both mappings as stale; the next frame that needs one rebuilds it. Without
        // this, frames would still be mapped to the old palette's indices.
        rgbBuilt_ = false;
        framePaletteKnown_ = false;
    }

    void Restart() override
    {
        // Drops the reference pictures and any held-back frames, so the first frame does not build
        // on the end of the last showing. The colour table is then due again.
        if (context_) avcodec_flush_buffers(context_);
        sendPalette_ = true;
    }

private:
    static bool Fail(std::string* error, const std::string& why)
    {
        if (error) *error = why;
        return false;
    }

    // Builds the table on first use after a palette change. That takes 32768 nearest-colour
    // searches, which a stream of 8-bit palette pictures avoids because Convert returns before
    // calling this.
    const Rgb15Lookup& Rgb()
    {
        if (!rgbBuilt_) {
            rgb_.Build(palette_);
            rgbBuilt_ = true;
        }
        return rgb_;
    }

    // Writes every pixel the codec gave, top row of the picture last in memory.
    template <typename PixelToIndex>
    void Rows(std::span<uint8_t> out, int width, int height, PixelToIndex index)
    {
        // Rows are spaced by the output's width, not the codec's. With a height of 240, picture
        // row 0 goes to memory row 239.
        const size_t stride = FrameStride(Width());
        for (int y = 0; y < height; ++y) {
            uint8_t* row = out.data() + static_cast<size_t>(Height() - 1 - y) * stride;
            for (int x = 0; x < width; ++x) row[x] = index(x, y);
        }
    }

    // Picks a conversion by pixel format and writes the picture through Rows. Palette pictures are
    // matched at full 8-bit colour; the other formats go through the 5-bit look-up.
    bool Convert(std::span<uint8_t> out, std::string* error)
    {
        const AVFrame& f = *frame_;
        // The codec may report a size other than the header's. Only the common part is written, so
        // the output is not overrun, and pixels outside it keep the previous frame.
        const int width = std::min(f.width, Width());
        const int height = std::min(f.height, Height());
        if (width <= 0 || height <= 0) return true;
        const auto format = static_cast<AVPixelFormat>(f.format);
        const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(format);
        if (!d) return Fail(error, "codec gave frames in an unknown pixel format");
        const auto at = [&f](int plane, int x, int y, int step) {
            // linesize can exceed the row's width and can be negative for pictures stored
            // bottom-up, hence the signed arithmetic. x and y count samples of the given plane, so
            // callers scale them for reduced chroma.
            return f.data[plane] + static_cast<ptrdiff_t>(y) * f.linesize[plane] +
                   static_cast<ptrdiff_t>(x) * step;
        };

        if (format == AV_PIX_FMT_PAL8) {
            if (!f.data[1]) return Fail(error, "codec gave 8-bit frames without their colours");
            // The colours may change in mid-stream, so each frame's table is compared with the one
            // paletteMap_ was built from. The 256 searches run only when it differs or the output
            // palette has changed.
            if (!framePaletteKnown_ ||
                std::memcmp(framePalette_, f.data[1], sizeof framePalette_) != 0) {
                std::memcpy(framePalette_, f.data[1], sizeof framePalette_);
                for (int i = 0; i < 256; ++i) {
                    const uint32_t c = framePalette_[i];
                    paletteMap_[i] =
                        NearestPaletteIndex(palette_, static_cast<uint8_t>(c >> 16),
                                            static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c));
                }
                framePaletteKnown_ = true;
            }
            Rows(out, width, height, [&](int x, int y) { return paletteMap_[*at(0, x, y, 1)]; });
            return true;
        }
        const Rgb15Lookup& rgb = Rgb();
        if (format == AV_PIX_FMT_GRAY8) {
            Rows(out, width, height, [&](int x, int y) {
                const uint8_t v = *at(0, x, y, 1);
                return rgb.Map(v, v, v);
            });
            return true;
        }
        if (format == AV_PIX_FMT_RGB555LE || format == AV_PIX_FMT_RGB565LE) {
            const bool g6 = format == AV_PIX_FMT_RGB565LE;
            Rows(out, width, height, [&](int x, int y) {
                const uint8_t* p = at(0, x, y, 2);
                const uint32_t v = p[0] | uint32_t{p[1]} << 8;
                // In 565, 0xF800 gives r = 31, shifted to 248. The low bits may stay zero, because
                // Map drops the lower three bits of each channel anyway.
                const uint32_t r = g6 ? v >> 11 : (v >> 10) & 31,
                               g = g6 ? (v >> 5) & 63 : (v >> 5) & 31, b = v & 31;
                return rgb.Map(static_cast<uint8_t>(r << 3),
                               static_cast<uint8_t>(g6 ? g << 2 : g << 3),
                               static_cast<uint8_t>(b << 3));
            });
            return true;
        }
        // From here the descriptor decides instead of a list of formats. A fourth component, such
        // as alpha, is not looked at.
        const bool eightBit = d->nb_components >= 3 && d->comp[0].depth == 8 &&
                              d->comp[1].depth == 8 && d->comp[2].depth == 8 &&
                              !(d->flags & (AV_PIX_FMT_FLAG_BE | AV_PIX_FMT_FLAG_BITSTREAM));
        if (eightBit && (d->flags & AV_PIX_FMT_FLAG_RGB) && !(d->flags & AV_PIX_FMT_FLAG_PLANAR)) {
            const int step = d->comp[0].step;
            // Components 0, 1 and 2 are red, green and blue whatever their order in memory: BGR24
            // has offsets 2, 1, 0 and a step of 3.
            const int ro = d->comp[0].offset, go = d->comp[1].offset, bo = d->comp[2].offset;
            Rows(out, width, height, [&](int x, int y) {
                const uint8_t* p = at(0, x, y, step);
                return rgb.Map(p[ro], p[go], p[bo]);
            });
            return true;
        }
        if (eightBit && !(d->flags & AV_PIX_FMT_FLAG_RGB) && (d->flags & AV_PIX_FMT_FLAG_PLANAR)) {
            // In yuv420p both shifts are 1, so pixel (5, 3) takes chroma sample (2, 1).
            const int sw = d->log2_chroma_w, sh = d->log2_chroma_h;
            // Full range has luma 0 to 255, otherwise 16 to 235. The YUVJ formats imply full range
            // even when color_range does not say so.
            const bool full = f.color_range == AVCOL_RANGE_JPEG || format == AV_PIX_FMT_YUVJ420P ||
                              format == AV_PIX_FMT_YUVJ422P || format == AV_PIX_FMT_YUVJ444P;
            const int up = d->comp[1].plane, vp = d->comp[2].plane;
            Rows(out, width, height, [&](int x, int y) {
                const int luma = *at(d->comp[0].plane, x, y, 1);
                const int u = *at(up, x >> sw, y >> sh, 1) - 128;
                const int v = *at(vp, x >> sw, y >> sh, 1) - 128;
                // ITU-R BT.601 in 8.8 fixed point.
                const int c = full ? luma * 256 : (luma - 16) * 298;
                const int kr = full ? 359 : 409, kgu = full ? 88 : 100, kgv = full ? 183 : 208,
                          kb = full ? 454 : 516;
                // Adding 128 rounds before the shift. In limited range, luma 81, U 90, V 240 gives
                // c = 19370, u = -38, v = 112 and results of 255, 0 and -1; Clamp makes the last
                // 0.
                return rgb.Map(Clamp((c + kr * v + 128) >> 8),
                               Clamp((c - kgu * u - kgv * v + 128) >> 8),
                               Clamp((c + kb * u + 128) >> 8));
            });
            return true;
        }
        return Fail(error, std::string("codec gave frames in pixel format ") + d->name +
                               ", which is not supported");
    }

    uint32_t code_;
    std::vector<RgbQuad> sourceColours_;
    AVCodecContext* context_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    // Set at the start and by Restart; cleared once a packet has been built.
    bool sendPalette_ = true;
    Palette palette_{};
    Rgb15Lookup rgb_;
    bool rgbBuilt_ = false;
    // The codec's colours that paletteMap_ was made from; both count only while framePaletteKnown_
    // is set.
    uint32_t framePalette_[256] = {};
    uint8_t paletteMap_[256] = {};
    bool framePaletteKnown_ = false;
};

}  // namespace

std::unique_ptr<FrameDecoder> CreateCodecDecoder(const AviVideoFormat& format,
                                                 const Palette& palette, std::string* error)
{
    const AVCodecID id = CodecOf(format.header.compression);
    // Negative heights mean top-down pictures; Rows and OutputFits both count on a positive
    // height.
    if (id == AV_CODEC_ID_NONE || format.header.height < 0) {
        if (error)
            *error = "no decoder for " + std::to_string(format.header.bitCount) +
                     "-bit frames of format '" + FourCCText(format.header.compression) + "'";
        return nullptr;
    }
    auto decoder = std::make_unique<CodecDecoder>(format, palette);
    if (!decoder->Start(format, id, error)) return nullptr;
    return decoder;
}

}  // namespace plat
