// Wave files from the writer: the layout the wave reader expects, and damaged format sizes.

#include <gtest/gtest.h>

#include "tests/platform/movie/movie_fixture.h"
#include "tools/pubwriter/wav_writer.h"

namespace {

using movietest::Find;
using movietest::GetU32;

TEST(WavWriter, WritesRiffWaveWithFormatAndOddDataPadded)
{
    pubwriter::Wav wav;
    wav.format.channels = 2;
    wav.format.samplesPerSec = 22050;
    wav.format.bitsPerSample = 16;
    wav.data = {1, 2, 3, 4, 5};
    const std::vector<uint8_t> b = pubwriter::BuildWav(wav);
    ASSERT_EQ(Find(b, "RIFF"), 0u);
    EXPECT_EQ(Find(b, "WAVE"), 8u);
    EXPECT_EQ(GetU32(b, 4), b.size() - 8);
    const size_t fmt = Find(b, "fmt ");
    ASSERT_EQ(fmt, 12u);
    EXPECT_EQ(GetU32(b, fmt + 4), 16u);
    EXPECT_EQ(GetU32(b, fmt + 8), 0x00020001u);  // PCM, 2 channels
    EXPECT_EQ(GetU32(b, fmt + 12), 22050u);
    EXPECT_EQ(GetU32(b, fmt + 16), 88200u);       // average bytes per second
    EXPECT_EQ(GetU32(b, fmt + 20), 0x00100004u);  // block align 4, 16 bits
    const size_t data = Find(b, "data");
    EXPECT_EQ(GetU32(b, data + 4), 5u);
    EXPECT_EQ(b.size(), data + 8 + 6);  // with the pad byte
}

TEST(WavWriter, FormatSizeCutsOrExtendsTheFormat)
{
    for (uint32_t size : {14u, 18u, 20u}) {
        pubwriter::Wav wav;
        wav.formatSize = size;
        const std::vector<uint8_t> b = pubwriter::BuildWav(wav);
        EXPECT_EQ(GetU32(b, Find(b, "fmt ") + 4), size);
        EXPECT_EQ(Find(b, "data"), 12 + 8 + size);
    }
}

}  // namespace
