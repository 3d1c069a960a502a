// RLE8 codes decoded into a frame that holds the previous picture.

#include <gtest/gtest.h>

#include "platform/movie/frame_decoder.h"
#include "tests/platform/movie/movie_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A 4 x 3 frame (rows of 4 bytes, bottom row first) that starts filled with 9.
struct Rle8Case {
    const char* name;
    Bytes codes;
    bool ok;
    Bytes expected;  // when ok
};
void PrintTo(const Rle8Case& c, std::ostream* os)
{
    *os << c.name;
}

// In RunsAndLineEnds, 2,5 and 2,6 fill the bottom row with 5 5 6 6, 0,0 goes up a row, 4,7 fills
// it, and 1,1 with 3,2 gives 1 2 2 2 before 0,1 ends the picture. In MoveKeepsPreviousPixels,
// 0,2,1,1 moves one right and one up, so the run 2,3 lands at bytes 5 and 6 and the 9s around it
// stay. The refused cases step just outside the 4 x 3 frame or end in the middle of a code.
const Rle8Case kRle8Cases[] = {
    {"RunsAndLineEnds",
     {2, 5, 2, 6, 0, 0, 4, 7, 0, 0, 1, 1, 3, 2, 0, 1},
     true,
     {5, 5, 6, 6, 7, 7, 7, 7, 1, 2, 2, 2}},
    {"OddLiteralIsPadded",
     {0, 3, 1, 2, 3, 0, 1, 4, 0, 1},
     true,
     {1, 2, 3, 4, 9, 9, 9, 9, 9, 9, 9, 9}},
    {"MoveKeepsPreviousPixels",
     {0, 2, 1, 1, 2, 3, 0, 1},
     true,
     {9, 9, 9, 9, 9, 3, 3, 9, 9, 9, 9, 9}},
    {"EndOfDataWithoutEndCode", {4, 1}, true, {1, 1, 1, 1, 9, 9, 9, 9, 9, 9, 9, 9}},
    {"RunPastRowEnd", {5, 1}, false, {}},
    {"LiteralPastRowEnd", {1, 0, 0, 4, 1, 2, 3, 4}, false, {}},
    {"LiteralCutShort", {0, 4, 1, 2}, false, {}},
    {"MovePastRowEnd", {0, 2, 5, 0}, false, {}},
    {"MoveCutShort", {0, 2, 1}, false, {}},
    {"RunAboveTopRow", {0, 0, 0, 0, 0, 0, 1, 1}, false, {}},
    {"MoveAboveTopRow", {0, 2, 0, 3, 1, 1}, false, {}},
};

class Rle8Frames : public testing::TestWithParam<Rle8Case> {};

// Checks the whole buffer after a good frame, so pixels the codes skip must keep their old value.
TEST_P(Rle8Frames, DecodeIntoThePreviousFrame)
{
    const Rle8Case& c = GetParam();
    plat::AviVideoFormat format;
    format.header.width = 4;
    format.header.height = 3;
    format.header.bitCount = 8;
    format.header.compression = plat::kBiRle8;
    std::string error;
    auto decoder = plat::CreateFrameDecoder(format, movietest::TestPalette(), &error);
    ASSERT_TRUE(decoder) << error;
    // 4 bytes by 3 rows; 9 stands for the previous picture and occurs in no case's codes.
    Bytes out(12, 9);
    EXPECT_EQ(decoder->Decode(c.codes, out, &error), c.ok) << error;
    if (c.ok) {
        EXPECT_EQ(out, c.expected);
    } else {
        // After a refusal only the message is checked; what the buffer then holds is left open.
        EXPECT_NE(error.find("RLE8"), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Rle8Frames, testing::ValuesIn(kRle8Cases),
                         [](const testing::TestParamInfo<Rle8Case>& info) {
                             return info.param.name;
                         });

}  // namespace
