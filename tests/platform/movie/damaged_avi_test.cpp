// Damaged movies are refused with a clear error, and nothing is read outside a buffer (the
// sanitizers watch every case).

#include <functional>

#include <gtest/gtest.h>

#include "platform/movie/avi_file.h"
#include "platform/movie/frame_decoder.h"
#include "tests/platform/movie/movie_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace movietest;
using pubwriter::AviVideoCoding;
using Bytes = std::vector<uint8_t>;

// One way to spoil a movie: `shape` edits the description the writer works from, `patch` edits the
// finished bytes. Either may be null, and the test skips a null one.
struct Damage {
    const char* name;
    std::function<void(pubwriter::AviMovie&)> shape;  // before writing
    std::function<void(Bytes&)> patch;                // after writing
    plat::AviError expected;
    const char* detail;  // part of the message
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case by name in its
// reports.
void PrintTo(const Damage& c, std::ostream* os)
{
    *os << c.name;
}

size_t SecondStreamHeader(const Bytes& b)
{
    // Starting 4 bytes past the first tag keeps the search from finding that same tag again.
    return Find(b, "strh", Find(b, "strh") + 4);
}
// Offset of the last 16-byte entry of the index. The chunk's size stands 4 bytes after its tag and
// its entries start at 8, so a size of 48 (three entries) gives idx1 + 8 + 48 - 16 = idx1 + 40.
// The index must be present and hold at least one entry.
size_t LastIndexEntry(const Bytes& b)
{
    const size_t idx1 = Find(b, "idx1");
    return idx1 + 8 + GetU32(b, idx1 + 4) - 16;
}
// Leaves the index out, so that opening has to meet the damaged chunk size while scanning the
// chunks themselves.
void NoIndex(pubwriter::AviMovie& m)
{
    m.index = pubwriter::AviIndex::None;
}

// Offsets follow the RIFF layout: a chunk is a 4-byte tag, a 4-byte little-endian size, then its
// data, so a chunk's size is at tag + 4. "movi" and "hdrl" are list types, which come after the
// list's size, hence the - 4. In `strh` the scale is 20 bytes into the data; in `strf` the header
// size is at tag + 8 and the width at tag + 12. An index entry has its chunk offset at + 8 and its
// size at + 12.
const Damage kDamages[] = {
    {"RiffSizeBelow4", nullptr, [](Bytes& b) { PutU32(b, 4, 2); }, plat::AviError::BadFormat,
     "below 4"},
    {"RiffPastEnd", nullptr, [](Bytes& b) { PutU32(b, 4, GetU32(b, 4) + 2); },
     plat::AviError::BadFormat, "past the end of the file"},
    {"Truncated", nullptr, [](Bytes& b) { b.resize(b.size() - 40); }, plat::AviError::BadFormat,
     "past the end of the file"},
    {"NotAvi", nullptr, [](Bytes& b) { std::copy_n("WAVE", 4, b.begin() + 8); },
     plat::AviError::BadFormat, "not a RIFF AVI"},
    {"MoviListPastEnd", nullptr, [](Bytes& b) { PutU32(b, Find(b, "movi") - 4, 0x7FFFFFF0); },
     plat::AviError::BadFormat, "runs past the end"},
    {"HeaderListPastEnd", nullptr, [](Bytes& b) { PutU32(b, Find(b, "hdrl") - 4, 0xFFFFFFF0); },
     plat::AviError::BadFormat, "runs past the end"},
    {"StreamHeaderPastItsList", nullptr, [](Bytes& b) { PutU32(b, Find(b, "strh") + 4, 0x1000); },
     plat::AviError::BadFormat, "runs past the end"},
    {"StreamHeaderTooShort", nullptr, [](Bytes& b) { PutU32(b, Find(b, "strh") + 4, 20); },
     plat::AviError::BadFormat, "too short"},
    {"AudioFormatOf14Bytes", [](pubwriter::AviMovie& m) { m.audio->formatSize = 14; }, nullptr,
     plat::AviError::BadFormat, "audio format of 14 bytes"},
    {"VideoRateZero", [](pubwriter::AviMovie& m) { m.video.rate = 0; }, nullptr,
     plat::AviError::BadFormat, "rate or scale is 0"},
    {"AudioScaleZero", nullptr, [](Bytes& b) { PutU32(b, SecondStreamHeader(b) + 8 + 20, 0); },
     plat::AviError::BadFormat, "rate or scale is 0"},
    {"BitmapHeaderPastFormat", nullptr, [](Bytes& b) { PutU32(b, Find(b, "strf") + 8, 5000); },
     plat::AviError::BadFormat, "bitmap header size"},
    {"FrameWidthZero", nullptr, [](Bytes& b) { PutU32(b, Find(b, "strf") + 12, 0); },
     plat::AviError::BadFormat, "frame size"},
    {"IndexOffsetOutsideFile", nullptr,
     [](Bytes& b) { PutU32(b, LastIndexEntry(b) + 8, 0x7FFFFFF0); }, plat::AviError::BadFormat,
     "points outside the file"},
    {"IndexSizeOutsideFile", nullptr,
     [](Bytes& b) { PutU32(b, LastIndexEntry(b) + 12, 0xFFFFFFF0); }, plat::AviError::BadFormat,
     "points outside the file"},
    {"IndexMissesItsChunks", nullptr,
     [](Bytes& b) {
         // Moving the first entry's offset by 2 keeps it inside the file but off the start of a
         // chunk, so a range check alone would not catch it.
         const size_t first = Find(b, "idx1") + 8;
         PutU32(b, first + 8, GetU32(b, first + 8) + 2);
     },
     plat::AviError::BadFormat, "does not point at"},
    {"ScannedChunkPastMovi", NoIndex, [](Bytes& b) { PutU32(b, Find(b, "00db") + 4, 0x10000); },
     plat::AviError::BadFormat, "runs past the end of its list"},
};

// Holds no state: each entry of kDamages runs as a test of its own, with a fresh movie and
// directory.
class DamagedAvi : public testing::TestWithParam<Damage> {};

// Writes a small movie with sound, spoils it, and expects Open to return the case's error, leave
// the pointer null and explain itself. The order is fixed: `shape` must run before BuildAvi, while
// `patch` needs the tags and offsets that only the built bytes have.
TEST_P(DamagedAvi, IsRefusedAtOpening)
{
    const Damage& d = GetParam();
    pubwriter::AviMovie movie = Movie(AviVideoCoding::Raw8, 3);
    // The sound has to be there before `shape` runs, since one case reaches through movie.audio.
    movie.audio = Sound(4, 64, 1);
    if (d.shape) d.shape(movie);
    Bytes bytes = pubwriter::BuildAvi(movie);
    if (d.patch) d.patch(bytes);
    vivtest::TempDir dir;
    // Built from a range, because the bytes contain zeros at which a C string would end.
    dir.write("bad.avi", std::string(bytes.begin(), bytes.end()));

    std::unique_ptr<plat::AviFile> file;
    std::string detail;
    EXPECT_EQ(plat::AviFile::Open(dir.file("bad.avi"), file, &detail), d.expected);
    EXPECT_EQ(file, nullptr);
    // Only a part of the message is compared, so the wording around it can change.
    EXPECT_NE(detail.find(d.detail), std::string::npos) << detail;
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedAvi, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) {
                             // GoogleTest requires these names to be unique and made of letters
                             // and digits, which binds the `name` of each new case.
                             return info.param.name;
                         });

TEST(DamagedAviFile, MissingFileIsAnOpenError)
{
    // Nothing is written to the new directory, so the file asked for cannot exist.
    vivtest::TempDir dir;
    std::unique_ptr<plat::AviFile> file;
    std::string detail;
    EXPECT_EQ(plat::AviFile::Open(dir.file("none.avi"), file, &detail), plat::AviError::FileOpen);
    EXPECT_FALSE(detail.empty());
    EXPECT_STREQ(plat::AviErrorText(plat::AviError::FileOpen), "Failed to open file");
    // A number without a text of its own gets the general one.
    EXPECT_STREQ(plat::AviErrorText(112), "Unrecognised error");
}

// Frames whose decoding fails: a codec that refuses them, a code no decoder knows, bytes
// too few for an uncompressed frame, an output buffer too small.
struct BadFrame {
    const char* name;
    uint32_t compression;
    uint16_t bitCount;
    Bytes frame;
    size_t outputBytes;
    // False when CreateFrameDecoder itself must fail; `frame` and `outputBytes` then go unused.
    bool decoderExists;
    const char* detail;
};
void PrintTo(const BadFrame& c, std::ostream* os)
{
    *os << c.name;
}

// A row of 13 pixels is padded to 16 bytes, so a whole 8-bit frame takes 16 * 7 = 112. The last
// two cases each fall one byte short at 111, one in the frame and the other in the output buffer,
// with the opposite side left at full size.
const BadFrame kBadFrames[] = {
    {"CodecFails",
     plat::MakeFourCC('c', 'v', 'i', 'd'),
     24,
     {1, 2, 3},
     16 * 7,
     true,
     "failed on a frame"},
    {"UnknownCodec", plat::MakeFourCC('A', 'B', 'C', 'D'), 24, {1, 2, 3}, 16 * 7, false, "'ABCD'"},
    {"RawFrameTooShort", plat::kBiRgb, 8, Bytes(16 * 7 - 1, 4), 16 * 7, true, "shorter"},
    {"OutputTooSmall", plat::kBiRgb, 8, Bytes(16 * 7, 4), 16 * 7 - 1, true, "cannot hold"},
};

class BadFrames : public testing::TestWithParam<BadFrame> {};

// Failure is expected at one of two stages: creating the decoder for an unknown code, or decoding
// the frame once a decoder exists. Both must put the reason in `error`.
TEST_P(BadFrames, AreRefusedWithAReason)
{
    const BadFrame& c = GetParam();
    plat::AviVideoFormat format;
    format.header.width = kWidth;
    format.header.height = kHeight;
    format.header.bitCount = c.bitCount;
    format.header.compression = c.compression;
    std::string error;
    auto decoder = plat::CreateFrameDecoder(format, TestPalette(), &error);
    if (!c.decoderExists) {
        EXPECT_EQ(decoder, nullptr);
        EXPECT_NE(error.find(c.detail), std::string::npos) << error;
        return;
    }
    // Stops here on null, as the next steps call through the pointer.
    ASSERT_TRUE(decoder) << error;
    Bytes out(c.outputBytes, 0);
    EXPECT_FALSE(decoder->Decode(c.frame, out, &error));
    EXPECT_NE(error.find(c.detail), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadFrames, testing::ValuesIn(kBadFrames),
                         [](const testing::TestParamInfo<BadFrame>& info) {
                             return info.param.name;
                         });

}  // namespace
