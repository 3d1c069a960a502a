// A clip coded in the test by libavcodec's own Microsoft Video 1 encoder decodes, through
// our AVI file and codec decoder, to the indices of the palette it was drawn in.

#include <gtest/gtest.h>

#include "platform/movie/avi_file.h"
#include "platform/movie/frame_decoder.h"
#include "tests/platform/movie/movie_fixture.h"
#include "tests/support/msvideo1_clip.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kW = 16;
constexpr int kH = 8;
constexpr int kClipFrames = 3;

// 16 colours far apart and exact in 5 bits per channel; the rest of the palette is black.
plat::Palette ClipPalette()
{
    plat::Palette p{};
    for (int i = 0; i < 16; ++i)
        p[static_cast<size_t>(i)] = {static_cast<uint8_t>((i & 3) * 80),
                                     static_cast<uint8_t>(((i >> 2) & 3) * 80), 40, 0};
    return p;
}

// Picture f in 4 x 4 blocks of one colour each, as palette indices, top row first.
uint8_t ClipIndex(int f, int x, int y)
{
    return static_cast<uint8_t>((x / 4 + (y / 4) * 2 + f * 5) & 15);
}

std::vector<uint8_t> ExpectedClipFrame(int f)
{
    std::vector<uint8_t> out(plat::FrameStride(kW) * kH, 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            out[static_cast<size_t>((kH - 1 - y) * kW + x)] = ClipIndex(f, x, y);
    return out;
}

std::vector<std::vector<uint8_t>> EncodeClip()
{
    return EncodeMsVideo1Clip(
        kW, kH, kClipFrames, ClipPalette(),
        [](uint32_t f, int32_t x, int32_t y) { return ClipIndex(static_cast<int>(f), x, y); });
}

TEST(CodecDecoder, MicrosoftVideo1ClipDecodesToPaletteIndices)
{
    const std::vector<std::vector<uint8_t>> packets = EncodeClip();
    ASSERT_EQ(packets.size(), static_cast<size_t>(kClipFrames))
        << "libavcodec has no Microsoft Video 1 encoder";

    pubwriter::AviMovie movie;
    movie.video.width = kW;
    movie.video.height = kH;
    movie.video.coding = pubwriter::AviVideoCoding::Chunks;
    movie.video.compression = plat::MakeFourCC('C', 'R', 'A', 'M');
    movie.video.bitCount = 16;
    movie.video.colours = 0;
    movie.video.frames = packets;
    vivtest::TempDir dir;
    std::string error;
    ASSERT_TRUE(pubwriter::WriteAvi(dir.file("clip.avi"), movie, &error)) << error;
    std::unique_ptr<plat::AviFile> file;
    ASSERT_EQ(plat::AviFile::Open(dir.file("clip.avi"), file, &error), plat::AviError::None)
        << error;
    const plat::AviStream* video = file->VideoStream();
    ASSERT_NE(video, nullptr);
    ASSERT_EQ(video->Length(), static_cast<uint32_t>(kClipFrames));

    auto decoder = plat::CreateFrameDecoder(*video->VideoFormat(), ClipPalette(), &error);
    ASSERT_TRUE(decoder) << error;
    std::vector<uint8_t> out(plat::FrameStride(kW) * kH, 0xEE);
    const auto decode = [&](uint32_t n) {
        uint32_t bytes = 0;
        EXPECT_EQ(video->Read(n, 1, nullptr, 0, &bytes, nullptr), plat::AviError::None);
        std::vector<uint8_t> chunk(bytes);
        EXPECT_EQ(video->Read(n, 1, chunk.data(), bytes, &bytes, nullptr), plat::AviError::None);
        EXPECT_TRUE(decoder->Decode(chunk, out, &error)) << error;
    };
    for (int f = 0; f < kClipFrames; ++f) {
        decode(static_cast<uint32_t>(f));
        EXPECT_EQ(out, ExpectedClipFrame(f)) << "frame " << f;
    }
    // Starting again from the first frame after a restart gives the same pictures.
    decoder->Restart();
    decode(0);
    EXPECT_EQ(out, ExpectedClipFrame(0));
}

}  // namespace
