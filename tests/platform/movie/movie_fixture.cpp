/*
 * Makes the test movies from formulas, so input and expected output come from the same numbers.
 * Picture gives tightly packed rows from the top, Movie hands them to the AVI writer, and Expected
 * rearranges the same picture into the bottom-up, padded layout of a decoded frame. The byte
 * helpers find and change fields in a finished file. No function keeps state between calls.
 */
#include "tests/platform/movie/movie_fixture.h"

#include <cstring>

#include "platform/movie/frame_decoder.h"

namespace movietest {

plat::Palette TestPalette()
{
    // The first component alone makes each entry different; the third wraps, so entry 100 is {100,
    // 155, 188}.
    plat::Palette p{};
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7),
                0};
    return p;
}

plat::Palette ReversedPalette()
{
    const plat::Palette p = TestPalette();
    plat::Palette r{};
    // Index i here has the colour of index 255 - i in TestPalette.
    for (size_t i = 0; i < p.size(); ++i) r[i] = p[p.size() - 1 - i];
    return r;
}

std::vector<uint8_t> Picture(int f)
{
    // The first six columns repeat one value per row, which makes a run; after them neighbours
    // differ by 3. Row 2 of picture 1 is six times 12, then 39, 42 and so on.
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth * kHeight));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels[static_cast<size_t>(y * kWidth + x)] =
                static_cast<uint8_t>(x < 6 ? f * 10 + y : (x * 3 + y * 5 + f * 11) & 0xFF);
    return pixels;
}

std::vector<uint8_t> Expected(const std::vector<uint8_t>& picture, uint8_t (*map)(uint8_t))
{
    const size_t stride = plat::FrameStride(kWidth);
    // Padding bytes stay 0. Row 0 of the picture goes to offset 6 * 16 = 96, the last row.
    std::vector<uint8_t> out(stride * kHeight, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t v = picture[static_cast<size_t>(y * kWidth + x)];
            out[static_cast<size_t>(kHeight - 1 - y) * stride + static_cast<size_t>(x)] =
                map ? map(v) : v;
        }
    return out;
}

pubwriter::AviMovie Movie(pubwriter::AviVideoCoding coding, int frames, int repeatAt)
{
    pubwriter::AviMovie m;
    m.video.width = kWidth;
    m.video.height = kHeight;
    m.video.rate = 15;
    m.video.scale = 1;
    m.video.coding = coding;
    m.video.palette = TestPalette();
    // The default repeatAt of -1 matches no frame, so every picture is then present.
    for (int f = 0; f < frames; ++f)
        m.video.frames.push_back(f == repeatAt ? std::vector<uint8_t>{} : Picture(f));
    return m;
}

pubwriter::AviAudio Sound(int chunks, uint32_t bytes, uint32_t initialFrames)
{
    pubwriter::AviAudio a;
    a.format.channels = 2;
    a.format.samplesPerSec = 11025;
    a.format.bitsPerSample = 8;
    a.initialFrames = initialFrames;
    for (int c = 0; c < chunks; ++c) {
        std::vector<uint8_t> chunk(bytes);
        for (uint32_t i = 0; i < bytes; ++i) chunk[i] = static_cast<uint8_t>(c * 16 + i);
        a.chunks.push_back(chunk);
    }
    return a;
}

// Compares raw bytes, so a tag that happens to occur inside chunk data is found too.
size_t Find(const std::vector<uint8_t>& bytes, const char* tag, size_t from)
{
    const size_t n = std::strlen(tag);
    for (size_t i = from; i + n <= bytes.size(); ++i)
        if (std::memcmp(bytes.data() + i, tag, n) == 0) return i;
    return std::string::npos;
}

// Little-endian on any host: 0x7FFFFFF0 is stored as F0 FF FF 7F. at() throws if the field leaves
// the buffer.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(at + static_cast<size_t>(i)) = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(bytes.at(at + static_cast<size_t>(i))) << (8 * i);
    return v;
}

}  // namespace movietest
