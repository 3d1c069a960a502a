/*
 * Paints each picture from the index function into one reused RGB555 frame, sends it to the
 * encoder and copies the finished packets out before the next picture is painted.
 */
#include "tests/support/msvideo1_clip.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

std::vector<std::vector<uint8_t>> EncodeMsVideo1Clip(
    int32_t width, int32_t height, uint32_t frames, const plat::Palette& palette,
    const std::function<uint8_t(uint32_t f, int32_t x, int32_t y)>& index)
{
    std::vector<std::vector<uint8_t>> packets;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MSVIDEO1);
    if (!codec) return packets;
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    ctx->width = width;
    ctx->height = height;
    ctx->pix_fmt = AV_PIX_FMT_RGB555LE;
    ctx->time_base = {1, 15};
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    if (avcodec_open2(ctx, codec, nullptr) == 0) {
        frame->format = ctx->pix_fmt;
        frame->width = width;
        frame->height = height;
        av_frame_get_buffer(frame, 0);
        const auto drain = [&] {
            while (avcodec_receive_packet(ctx, packet) == 0) {
                packets.emplace_back(packet->data, packet->data + packet->size);
                av_packet_unref(packet);
            }
        };
        for (uint32_t f = 0; f < frames; ++f) {
            // The encoder may still hold a reference to the last picture's buffer; this gives the
            // frame a buffer of its own again before it is painted over.
            av_frame_make_writable(frame);
            for (int32_t y = 0; y < height; ++y)
                for (int32_t x = 0; x < width; ++x) {
                    const plat::PaletteEntry& c = palette[index(f, x, y)];
                    // Keeps the top five bits of each channel, red highest: (255, 128, 8) gives
                    // 31, 16 and 1, so v is 0x7E01, stored low byte first as 01 7E.
                    const uint16_t v =
                        static_cast<uint16_t>((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
                    uint8_t* p = frame->data[0] + y * frame->linesize[0] + x * 2;
                    p[0] = static_cast<uint8_t>(v);
                    p[1] = static_cast<uint8_t>(v >> 8);
                }
            frame->pts = f;
            avcodec_send_frame(ctx, frame);
            drain();
        }
        // A null frame tells the encoder that no more pictures come, so the drain after it
        // collects packets still held back.
        avcodec_send_frame(ctx, nullptr);
        drain();
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&ctx);
    return packets;
}
