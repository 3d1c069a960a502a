// The wave file walk: chunks in either order with their padding, the RIFF body's end, data
// that claims more than the file holds.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/media/wave_file.h"
#include "platform/base/writer.h"
#include "tools/pubwriter/wav_writer.h"

namespace {

struct Chunk {
    Chunk(std::string i, std::vector<uint8_t> b, std::optional<uint32_t> stated = std::nullopt)
        : id(std::move(i)), body(std::move(b)), statedSize(stated)
    {
    }
    std::string id;
    std::vector<uint8_t> body;
    std::optional<uint32_t> statedSize;  // the size field, when it lies
};

// "RIFF", the body's size (or `riffSize`), "WAVE" and the chunks, each padded to even.
std::vector<uint8_t> Riff(const std::vector<Chunk>& chunks,
                          std::optional<uint32_t> riffSize = std::nullopt)
{
    plat::ByteWriter w;
    w.WriteBytes("RIFF", 4);
    w.WriteU32(0);
    w.WriteBytes("WAVE", 4);
    for (const Chunk& c : chunks) {
        w.WriteBytes(c.id.data(), 4);
        w.WriteU32(c.statedSize.value_or(static_cast<uint32_t>(c.body.size())));
        w.WriteBytes(c.body.data(), c.body.size());
        if (c.body.size() & 1) w.WriteU8(0);
    }
    w.PatchU32(4, riffSize.value_or(static_cast<uint32_t>(w.Position() - 8)));
    return w.Take();
}

std::vector<uint8_t> Format(uint16_t channels, uint16_t bits, uint32_t size = 16)
{
    pubwriter::PcmFormat f;
    f.channels = channels;
    f.bitsPerSample = bits;
    f.samplesPerSec = 22050;
    plat::ByteWriter w;
    pubwriter::WritePcmFormat(w, f, size);
    return w.Take();
}

struct Parsed {
    bool ok = false;
    uint32_t dataSize = 0;
    plat::WaveFormat format;
    const uint8_t* data = nullptr;
};

Parsed Parse(const std::vector<uint8_t>& image)
{
    Parsed p;
    p.ok = ParseWaveFile(image, p.dataSize, p.format, p.data);
    return p;
}

}  // namespace

TEST(WaveFileTest, FindsBothChunksInEitherOrderPastPaddedOthers)
{
    const std::vector<uint8_t> samples = {1, 2, 3, 4, 5, 6};
    const std::vector<uint8_t> image =
        Riff({{"LIST", {9, 9, 9}}, {"data", samples}, {"junk", {}}, {"fmt ", Format(2, 8)}});
    const Parsed p = Parse(image);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.dataSize, 6u);
    ASSERT_NE(p.data, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(p.data, p.data + p.dataSize), samples);
    EXPECT_EQ(p.format.channels, 2);
    EXPECT_EQ(p.format.bitsPerSample, 8);
    EXPECT_EQ(p.format.blockAlign, 2);
    EXPECT_EQ(p.format.samplesPerSec, 22050u);

    // An 18-byte format with its extra-size word reads the same and leaves the image alone.
    const std::vector<uint8_t> extended = Riff({{"fmt ", Format(1, 16, 18)}, {"data", samples}});
    const std::vector<uint8_t> before = extended;
    const Parsed q = Parse(extended);
    ASSERT_TRUE(q.ok);
    EXPECT_EQ(q.format.bitsPerSample, 16);
    EXPECT_EQ(extended, before);
}

TEST(WaveFileTest, DataClaimingMoreThanTheFileHoldsGivesWholeFramesOfWhatIsThere)
{
    // 16-bit stereo (4 bytes a frame): 10 bytes there, 4000 claimed, the last chunk of the file.
    std::vector<uint8_t> image =
        Riff({{"fmt ", Format(2, 16)}, {"data", std::vector<uint8_t>(10, 7), 4000}});
    const Parsed p = Parse(image);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.dataSize, 8u);
    EXPECT_EQ(p.data, image.data() + 44);

    // The same with the data first: the format comes after the cut chunk, which the walk
    // cannot reach, so the file is refused.
    EXPECT_FALSE(
        Parse(Riff({{"data", std::vector<uint8_t>(10, 7), 4000}, {"fmt ", Format(2, 16)}})).ok);
}

TEST(WaveFileTest, TheWalkEndsAtTheEndOfTheRiffBody)
{
    const std::vector<uint8_t> samples(8, 1);
    // The declared body holds the format only: the data chunk after it is not part of the file.
    EXPECT_FALSE(Parse(Riff({{"fmt ", Format(1, 8)}, {"data", samples}}, 4 + 24)).ok);
    // A body that claims more than the image is walked only as far as the image goes.
    const Parsed p = Parse(Riff({{"fmt ", Format(1, 8)}, {"data", samples}}, 100000));
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.dataSize, 8u);
    // A body of 4 bytes is "WAVE" alone: nothing to find, but no wrap-around either.
    EXPECT_FALSE(Parse(Riff({{"fmt ", Format(1, 8)}, {"data", samples}}, 4)).ok);
}

TEST(WaveFileTest, ImagesCutShortAreRefusedWithoutReadingPastThem)
{
    const std::vector<uint8_t> whole = Riff({{"fmt ", Format(1, 16)}, {"data", {1, 2, 3, 4}}});
    // Every prefix that stops before the data chunk's header is complete fails; heap copies of
    // the exact length let the sanitizer see any read past the end.
    for (size_t length = 0; length < 44; ++length) {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(length));
        cut.shrink_to_fit();
        EXPECT_FALSE(Parse(cut).ok) << length;
    }
    EXPECT_TRUE(Parse(whole).ok);
}
