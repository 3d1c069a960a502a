// Movies the player must refuse, each with its report, and nothing left behind.

#include <gtest/gtest.h>

#include <cstring>

#include "tests/engine/media/avi_movie_fixture.h"

namespace {

class AviDamagedTest : public AviMovieFixture {};

// The bytes of a movie with the bitmap header's height replaced.
std::vector<uint8_t> WithFrameHeight(std::vector<uint8_t> bytes, int32_t height)
{
    // The bound keeps the four bytes written at i + 16 inside the buffer. The first match alone is
    // changed, and bytes without a match come back as they were.
    for (size_t i = 0; i + 20 <= bytes.size(); ++i) {
        if (std::memcmp(&bytes[i], "strf", 4) == 0) {
            std::memcpy(&bytes[i + 16], &height, 4);  // id, size, header size, width, height
            break;
        }
    }
    return bytes;
}

TEST_F(AviDamagedTest, DamagedMoviesAreRefusedAtOpeningWithTheirReport)
{
    // Each case spoils one property of a movie that otherwise plays. WAVEFORMATEX has 18 bytes and
    // PCMWAVEFORMAT 16, so 20 fits neither; format tag 1 is PCM, so 2 is not; a skew of 31 frames
    // at 15 a second is 2.07 s, just over the limit; rate 1 over scale 2 is half a frame a second.
    const struct Case {
        const char* name;
        void (*change)(MovieRecipe&);
        const char* logged;
    } cases[] = {
        {"audio format of 20 bytes", [](MovieRecipe& s) { s.formatSize = 20; },
         "Format of audio stream of file 'C:\\MOVIES\\d.avi' is neither WAVEFORMATEX nor "
         "PCMWAVEFORMAT."},
        {"compressed audio", [](MovieRecipe& s) { s.formatTag = 2; },
         "Audio data in file 'C:\\MOVIES\\d.avi' is compressed (i.e. non-PCM)"},
        {"skew over two seconds", [](MovieRecipe& s) { s.skew = 31; },
         "Initial audio skew for AVI file 'C:\\MOVIES\\d.avi' is greater than two seconds."},
        {"below a frame a second", [](MovieRecipe& s) { s.rate = 1, s.scale = 2; },
         "Video frame rate of AVI file 'C:\\MOVIES\\d.avi' is too low for its sound"},
        {"a layout the mixer cannot play", [](MovieRecipe& s) { s.channels = 3; },
         "Failed to create the streaming DirectSound buffer that we need to play the audio from "
         "AVI movie file 'C:\\MOVIES\\d.avi'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log must be empty, or a report from an earlier case could satisfy the search.
        ClearLog();
        MovieRecipe recipe;
        c.change(recipe);
        const std::string path = WriteMovie("d.avi", recipe);
        EXPECT_EQ(Open(path), -1);
        EXPECT_NE(ReadLog().find(c.logged), std::string::npos) << ReadLog();
        EXPECT_EQ(GetAviMovie(0), nullptr);
        EXPECT_TRUE(s_events.empty()) << "a movie that never loaded tells nothing";
        // Without its sound the same file plays.
        const int32_t h = Open(path, -1, 0, 1);
        // Handle 0 again shows that the refused opening did not keep the slot.
        ASSERT_EQ(h, 0);
        EXPECT_EQ(GetAviMovie(0)->HasSound(), 0u);
        DestroyAllAviMovies();
        // The events of this successful opening would otherwise fail the next case's check that
        // nothing was told.
        s_events.clear();
    }
}

TEST_F(AviDamagedTest, FilesTheReaderOrDecoderCannotTakeAreRefused)
{
    WriteHostFile("C", "MOVIES/junk.avi", "RIFF\x04\0\0\0AVI ");
    EXPECT_EQ(Open("C:\\MOVIES\\junk.avi"), -1);
    // The search stops before the reader's own reason, so the test does not depend on its wording.
    EXPECT_NE(ReadLog().find("Failed to open AVI file 'C:\\MOVIES\\junk.avi'.  AVI error: "),
              std::string::npos);

    // A negative height marks a top-down bitmap. It is patched into the finished bytes, so the
    // file's structure stays whole and the refusal comes from the decompressor, not from the
    // reader.
    const std::vector<uint8_t> topDown = WithFrameHeight(BuildAvi(BuildMovie(MovieRecipe{})), -8);
    WriteHostFile("C", "MOVIES/down.avi", std::string(topDown.begin(), topDown.end()));
    EXPECT_EQ(Open("C:\\MOVIES\\down.avi"), -1);
    EXPECT_NE(ReadLog().find("Failed to open decompressor for the video stream of file "
                             "'C:\\MOVIES\\down.avi'."),
              std::string::npos);
}

TEST_F(AviDamagedTest, AnAudioChunkLongerThanTheRingFailsTheFirstPlay)
{
    MovieRecipe recipe;
    recipe.audioChunks = 1;
    recipe.samplesPerChunk = 50000;  // 100000 bytes against a ring of 88200
    const int32_t h = Open(WriteMovie("long.avi", recipe));
    // Opening succeeds even with the oversized chunk; the failure shows when Play has to read it,
    // and Play then returns 0.
    ASSERT_EQ(h, 0);
    EXPECT_EQ(GetAviMovie(0)->Play(1), 0u);
    EXPECT_NE(ReadLog().find("Failed to read audio frame from AVI file 'C:\\MOVIES\\long.avi'.  "
                             "AVI error: Bad size."),
              std::string::npos);
}

}  // namespace
