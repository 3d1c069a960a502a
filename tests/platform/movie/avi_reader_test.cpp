// Movies written by our writer read back frame for frame and chunk for chunk.

#include <gtest/gtest.h>

#include "platform/movie/avi_file.h"
#include "platform/movie/frame_decoder.h"
#include "tests/platform/movie/movie_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace movietest;
using pubwriter::AviIndex;
using pubwriter::AviVideoCoding;

constexpr int kFrames = 5;
constexpr int kRepeat = 2;  // this frame's chunk is empty
constexpr int kChunks = 8;
constexpr uint32_t kChunkBytes = 120;  // 60 stereo 8-bit samples
constexpr uint32_t kSamplesPerChunk = 60;

// One way of laying out the same movie in a file. The contents read back must not depend on it,
// apart from the compression, the presence of sound and initialFrames, which is used only when
// audio is set.
struct RoundTrip {
    const char* name;
    AviVideoCoding coding;
    AviIndex index;
    bool recLists;
    bool paletteChanges;
    bool audio;
    uint32_t initialFrames;
};
// GoogleTest finds this by argument lookup and prints the name in its messages instead of the
// struct's raw bytes.
void PrintTo(const RoundTrip& c, std::ostream* os)
{
    *os << c.name;
}

class AviRoundTrip : public testing::TestWithParam<RoundTrip> {
protected:
    // Returns null when the file can't be opened. ASSERT macros need a void function, so failures
    // are recorded with EXPECT here and callers must check the pointer before using it.
    std::unique_ptr<plat::AviFile> WriteAndOpen(const pubwriter::AviMovie& movie)
    {
        const std::string path = dir_.file("movie.avi");
        std::string error;
        EXPECT_TRUE(pubwriter::WriteAvi(path, movie, &error)) << error;
        std::unique_ptr<plat::AviFile> file;
        EXPECT_EQ(plat::AviFile::Open(path, file, &error), plat::AviError::None) << error;
        return file;
    }

    // A fixture member outlives the locals of a test body, so an AviFile opened there is closed
    // before the directory goes.
    vivtest::TempDir dir_;
};

TEST_P(AviRoundTrip, ReadsBackFramesAndSound)
{
    const RoundTrip& c = GetParam();
    pubwriter::AviMovie movie = Movie(c.coding, kFrames, kRepeat);
    movie.index = c.index;
    movie.recLists = c.recLists;
    // Palette changes come before frames 0 and 3. They must not be counted as frames: the length
    // below stays at kFrames.
    if (c.paletteChanges) movie.paletteChangesBefore = {0, 3};
    if (c.audio) movie.audio = Sound(kChunks, kChunkBytes, c.initialFrames);
    auto file = WriteAndOpen(movie);
    ASSERT_TRUE(file);

    const plat::AviStream* video = file->VideoStream();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->Info().type, plat::kStreamTypeVideo);
    EXPECT_EQ(video->Info().rate, 15u);
    EXPECT_EQ(video->Info().scale, 1u);
    EXPECT_EQ(video->Length(), static_cast<uint32_t>(kFrames));
    // At 15 frames a second, frame 3 starts at 3 * 1000 / 15 = 200 ms.
    EXPECT_EQ(video->SampleToTime(3), 200);
    ASSERT_TRUE(video->VideoFormat());
    const plat::AviVideoFormat& format = *video->VideoFormat();
    EXPECT_EQ(format.header.width, kWidth);
    EXPECT_EQ(format.header.height, kHeight);
    EXPECT_EQ(format.header.bitCount, 8);
    EXPECT_EQ(format.header.compression,
              c.coding == AviVideoCoding::Rle8 ? plat::kBiRle8 : plat::kBiRgb);
    ASSERT_EQ(format.colours.size(), 256u);
    EXPECT_EQ(format.colours[200].red, 200);
    EXPECT_EQ(format.colours[200].green, 55);

    std::string error;
    auto decoder = plat::CreateFrameDecoder(format, TestPalette(), &error);
    ASSERT_TRUE(decoder) << error;
    // Kept across the loop on purpose: the empty chunk of frame kRepeat must leave the previous
    // picture standing in it.
    std::vector<uint8_t> out(plat::FrameStride(kWidth) * kHeight, 0);
    for (int n = 0; n < kFrames; ++n) {
        uint32_t bytes = 0, samples = 0;
        // With a null buffer, Read reports the size of the chunk; the second call then fetches
        // exactly that many bytes.
        ASSERT_EQ(video->Read(static_cast<uint32_t>(n), 1, nullptr, 0, &bytes, &samples),
                  plat::AviError::None);
        EXPECT_EQ(samples, 1u);
        EXPECT_LE(bytes, video->Info().suggestedBufferSize);
        std::vector<uint8_t> chunk(bytes);
        ASSERT_EQ(video->Read(static_cast<uint32_t>(n), 1, chunk.data(), bytes, &bytes, &samples),
                  plat::AviError::None);
        if (n == kRepeat) {
            EXPECT_EQ(bytes, 0u);
        }
        ASSERT_TRUE(decoder->Decode(chunk, out, &error)) << error;
        // Frame 2 has no data of its own, so picture 1 is expected again.
        EXPECT_EQ(out, Expected(Picture(n == kRepeat ? n - 1 : n))) << "frame " << n;
    }

    const plat::AviStream* audio = file->AudioStream();
    if (!c.audio) {
        EXPECT_EQ(audio, nullptr);
        return;
    }
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->Info().initialFrames, c.initialFrames);
    // 8 chunks of 60 samples are 480, numbered 0 to 479.
    EXPECT_EQ(audio->Length(), kChunks * kSamplesPerChunk);
    EXPECT_EQ(audio->SampleToTime(11025), 1000);
    EXPECT_EQ(audio->FormatBytes().size(), 16u);
    ASSERT_TRUE(audio->AudioFormat());
    EXPECT_EQ(audio->AudioFormat()->formatTag, plat::kWaveFormatPcm);
    EXPECT_EQ(audio->AudioFormat()->channels, 2);
    EXPECT_EQ(audio->AudioFormat()->samplesPerSec, 11025u);
    EXPECT_EQ(audio->AudioFormat()->blockAlign, 2);

    // From a sample inside chunk 1 to that chunk's end.
    std::vector<uint8_t> buffer(kChunkBytes);
    uint32_t bytes = 0, samples = 0;
    ASSERT_EQ(
        audio->Read(70, plat::kAviReadConvenient, buffer.data(), kChunkBytes, &bytes, &samples),
        plat::AviError::None);
    EXPECT_EQ(samples, 50u);
    EXPECT_EQ(bytes, 100u);
    EXPECT_EQ(buffer[0], 16 + 20);
    EXPECT_EQ(buffer[99], 16 + 119);
    // Sample 479 is the last of chunk 7 and starts at its byte 118: 7 * 16 + 118 = 230.
    ASSERT_EQ(audio->Read(kChunks * kSamplesPerChunk - 1, plat::kAviReadConvenient, buffer.data(),
                          kChunkBytes, &bytes, &samples),
              plat::AviError::None);
    EXPECT_EQ(samples, 1u);
    EXPECT_EQ(buffer[0], (kChunks - 1) * 16 + 118);
    // A start equal to the length is already out of range and is an error, not an empty read.
    EXPECT_EQ(audio->Read(kChunks * kSamplesPerChunk, plat::kAviReadConvenient, buffer.data(),
                          kChunkBytes, &bytes, &samples),
              plat::AviError::BadParam);
}

// The layouts vary coding, kind of index, record lists, palette changes and sound together. The
// name becomes part of the test's name, so it has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AviRoundTrip,
    testing::Values(
        RoundTrip{"RawIndexed", AviVideoCoding::Raw8, AviIndex::FromMovi, false, false, true, 2},
        RoundTrip{"Rle8Indexed", AviVideoCoding::Rle8, AviIndex::FromMovi, false, false, false, 0},
        RoundTrip{"RawScanned", AviVideoCoding::Raw8, AviIndex::None, false, false, true, 1},
        RoundTrip{"Rle8ScannedRecPalette", AviVideoCoding::Rle8, AviIndex::None, true, true, true,
                  3},
        RoundTrip{"RawIndexFromFileStartRecPalette", AviVideoCoding::Raw8, AviIndex::FromFileStart,
                  true, true, true, 0}),
    [](const testing::TestParamInfo<RoundTrip>& info) { return info.param.name; });

// Borrows WriteAndOpen and the directory for tests that take no parameter. They are declared with
// TEST_F and must not call GetParam, which has no value there.
class AviReader : public AviRoundTrip {};

TEST_F(AviReader, SizeQueryAndTooSmallBufferLeaveTheBufferAlone)
{
    auto file = WriteAndOpen(Movie(AviVideoCoding::Raw8, 1));
    ASSERT_TRUE(file);
    const plat::AviStream* video = file->VideoStream();
    const uint32_t frameBytes = plat::FrameStride(kWidth) * kHeight;
    std::vector<uint8_t> buffer(frameBytes, 0x5A);
    // samples starts at 7 so that the zero expected after the refused read must have been stored
    // by it.
    uint32_t bytes = 0, samples = 7;
    // One byte short of a frame: the call fails as a whole instead of delivering part of the
    // frame.
    EXPECT_EQ(video->Read(0, 1, buffer.data(), frameBytes - 1, &bytes, &samples),
              plat::AviError::BufferTooSmall);
    EXPECT_EQ(bytes, frameBytes);  // the size needed
    EXPECT_EQ(samples, 0u);
    EXPECT_EQ(buffer, std::vector<uint8_t>(frameBytes, 0x5A));
    EXPECT_EQ(video->Read(0, 1, buffer.data(), frameBytes, &bytes, &samples), plat::AviError::None);
    EXPECT_EQ(bytes, frameBytes);
}

TEST_F(AviReader, LengthIsCutToTheSamplesTheFileHolds)
{
    pubwriter::AviMovie movie = Movie(AviVideoCoding::Raw8, 3);
    movie.audio = Sound(2, 40, 0);
    std::vector<uint8_t> bytes = pubwriter::BuildAvi(movie);
    // Find gives the offset of the chunk's id; adding 8 skips the id and the size. Within the
    // stream header, scale is at 20, rate at 24 and length at 32. The second search starts behind
    // the first match, or it would find the video header again.
    const size_t videoHeader = Find(bytes, "strh");
    const size_t audioHeader = Find(bytes, "strh", videoHeader + 4);
    PutU32(bytes, videoHeader + 8 + 32, 1000);  // length
    PutU32(bytes, audioHeader + 8 + 32, 1000);
    PutU32(bytes, audioHeader + 8 + 20, 0xFFFFFFFF);  // scale and rate as large as they go
    PutU32(bytes, audioHeader + 8 + 24, 0xFFFFFFFF);
    dir_.write("long.avi", std::string(bytes.begin(), bytes.end()));
    std::unique_ptr<plat::AviFile> file;
    std::string error;
    ASSERT_EQ(plat::AviFile::Open(dir_.file("long.avi"), file, &error), plat::AviError::None)
        << error;
    // Info keeps the length as the header states it, while Length is cut to what is there: 3
    // frames, and 2 chunks of 40 bytes at 2 bytes a sample, which is 40 samples.
    EXPECT_EQ(file->VideoStream()->Info().length, 1000u);
    EXPECT_EQ(file->VideoStream()->Length(), 3u);
    EXPECT_EQ(file->AudioStream()->Length(), 40u);
    EXPECT_EQ(file->VideoStream()->Read(3, 1, nullptr, 0, nullptr, nullptr),
              plat::AviError::BadParam);
    // Equal scale and rate make a sample last one second. The product with 1000 does not fit in 32
    // bits, so the time has to be worked out in 64.
    EXPECT_EQ(file->AudioStream()->SampleToTime(0xFFFFFFFF), 0xFFFFFFFFll * 1000);
}

// A last chunk of odd size whose pad byte the file lacks ends the RIFF chunk; the reader stops
// there rather than looking for another chunk past the end.
TEST_F(AviReader, OddLastChunkWithoutItsPadByteOpens)
{
    std::vector<uint8_t> bytes = pubwriter::BuildAvi(Movie(AviVideoCoding::Raw8, 3));
    bytes.insert(bytes.end(), {'J', 'U', 'N', 'K', 1, 0, 0, 0, 0x77});  // one byte, no pad
    // The RIFF size grows by the 8-byte chunk header and the one data byte, so it ends exactly
    // where the file does. Rounding the odd chunk up to an even size would step one byte past
    // that.
    PutU32(bytes, 4, GetU32(bytes, 4) + 9);
    dir_.write("odd.avi", std::string(bytes.begin(), bytes.end()));
    std::unique_ptr<plat::AviFile> file;
    std::string error;
    ASSERT_EQ(plat::AviFile::Open(dir_.file("odd.avi"), file, &error), plat::AviError::None)
        << error;
    EXPECT_EQ(file->VideoStream()->Length(), 3u);
}

TEST_F(AviReader, FramesMapIntoAnotherPaletteAndFollowItsChanges)
{
    auto file = WriteAndOpen(Movie(AviVideoCoding::Rle8, 1));
    ASSERT_TRUE(file);
    const plat::AviStream* video = file->VideoStream();
    std::string error;
    // The decoder turns the file's colours into indices of the palette given here. In the reversed
    // one, the colour of index v is found at 255 - v.
    auto decoder = plat::CreateFrameDecoder(*video->VideoFormat(), ReversedPalette(), &error);
    ASSERT_TRUE(decoder) << error;
    uint32_t bytes = 0;
    std::vector<uint8_t> chunk(video->Info().suggestedBufferSize);
    ASSERT_EQ(video->Read(0, 1, chunk.data(), static_cast<uint32_t>(chunk.size()), &bytes, nullptr),
              plat::AviError::None);
    // The buffer was sized from the header's suggestion; it is cut to the bytes read so that the
    // decoder gets just the chunk.
    chunk.resize(bytes);
    std::vector<uint8_t> out(plat::FrameStride(kWidth) * kHeight, 0);
    ASSERT_TRUE(decoder->Decode(chunk, out, &error)) << error;
    EXPECT_EQ(out, Expected(Picture(0), [](uint8_t v) { return static_cast<uint8_t>(255 - v); }));

    // The same decoder and chunk are used again, so the changed output comes from the new palette
    // alone: with the movie's own palette the indices come out unchanged.
    decoder->SetPalette(TestPalette());
    ASSERT_TRUE(decoder->Decode(chunk, out, &error)) << error;
    EXPECT_EQ(out, Expected(Picture(0)));
}

}  // namespace
