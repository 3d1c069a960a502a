/*
 * Tests the fade between two full pictures, which blends 8-bit pixels through a colour lookup and
 * presents one frame per weight. The weight belongs to the old picture and falls from 1024 to 0 in
 * each segment; intermediate pictures from an animation file divide the fade into several
 * segments. A hook called for each shown frame records its weight and first pixel, and the tests
 * read the fade from that record. The final test works below that level, on the tables that hold
 * the blended value for each pair of old and new index.
 */
#include "engine/effects/cross_fade.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <vector>

#include "tests/support/main_wnd_fixture.h"
#include "tools/pubwriter/colour_lookup_writer.h"
#include "tools/pubwriter/tan_writer.h"

namespace {

// Index and brightness are the same number here, so expected pixels can be worked out as plain
// greys.
plat::Palette GreyPalette()
{
    plat::Palette p{};
    for (uint32_t i = 0; i < 256; ++i)
        p[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0};
    return p;
}

// Built once and shared, as each of the 262144 entries needs a nearest-colour search. The static
// keeps the data valid for every fade that points to it.
const std::vector<uint8_t>& GreyLookup()
{
    static const std::vector<uint8_t> lookup = pubwriter::BuildColourLookup(GreyPalette());
    return lookup;
}

// Plain values copied out of the context at the time of the call, so later frames cannot change a
// recorded one.
struct Shown {
    int32_t weight;
    uint8_t first;  // destination pixel 0
};
// Global because the hook is a plain function pointer and cannot reach the fixture; SetUp has to
// empty it for each test.
std::vector<Shown> s_shown;

void NoteFrame(const CrossFadeContext& c)
{
    s_shown.push_back({c.weight, c.destination[0]});
}

std::vector<int32_t> Weights()
{
    std::vector<int32_t> w;
    for (const Shown& s : s_shown) w.push_back(s.weight);
    return w;
}

class CrossFadeTest : public MainWndFixture {
protected:
    void SetUp() override
    {
        MainWndFixture::SetUp();
        // The visible area is 368 rows high and starts at row 56 of the back buffer.
        ASSERT_TRUE(CreateWindow(640, 368, 56));
        g_pfnCrossFadeFrameShown = NoteFrame;
        s_shown.clear();
        palette = GreyPalette();
        from.assign(kCrossFadePixels, 0);  // black
        to.assign(kCrossFadePixels, 255);  // white
        UseLog("C:\\FADE.LOG");
    }
    void TearDown() override
    {
        // Unhooked before the window goes, so that later tests do not record through it.
        g_pfnCrossFadeFrameShown = nullptr;
        MainWndFixture::TearDown();
    }
    // Needs one step count per segment, which is one more than there are intermediate frames. With
    // no frames the count is 0 and the frame pointer is not needed.
    bool Fade(std::vector<uint32_t> steps, std::vector<uint32_t> frames = {},
              const char* animation = nullptr)
    {
        return CrossFade(from.data(), to.data(), GreyLookup().data(), nullptr, palette.data(),
                         static_cast<uint32_t>(frames.size()), frames.data(), steps.data(),
                         animation);
    }
    // Every frame is one uniform grey, so the first pixel recorded by the hook speaks for the
    // whole picture.
    void WriteAnimation(uint32_t width, uint32_t height, uint32_t frames, uint8_t grey)
    {
        pubwriter::Tan tan;
        tan.width = width;
        tan.height = height;
        for (uint32_t i = 0; i < frames; ++i) tan.frames.emplace_back(size_t{width} * height, grey);
        ASSERT_TRUE(pubwriter::WriteTan(HostPath("D", "VIVTIME/MIST.TAN"), tan));
    }

    plat::Palette palette;
    std::vector<uint8_t> from;
    std::vector<uint8_t> to;
};

}  // namespace

// A segment of n steps shows n + 1 frames, counting both ends. Four steps lower the weight by 256
// each time, and 0 steps behave like 1.
TEST_F(CrossFadeTest, StepCountsGiveTheirFramesAndWeights)
{
    struct Case {
        uint32_t steps;
        std::vector<int32_t> weights;
    } cases[] = {{0, {1024, 0}}, {1, {1024, 0}}, {4, {1024, 768, 512, 256, 0}}};
    for (const Case& c : cases) {
        s_shown.clear();
        // The present count runs on between cases, so only the difference belongs to this fade.
        const uint64_t before = host.PresentCount();
        ASSERT_TRUE(Fade({c.steps}));
        EXPECT_EQ(Weights(), c.weights) << c.steps;
        EXPECT_EQ(host.PresentCount() - before, c.weights.size());
    }
}

TEST_F(CrossFadeTest, FramesAreMixedThroughTheLookupFromTheFirstOn)
{
    // Grey 5 is no six-bit grey: the first frame already shows the lookup's grey 4.
    from.assign(kCrossFadePixels, 5);
    ASSERT_TRUE(Fade({2}));
    ASSERT_EQ(s_shown.size(), 3u);
    // 5 >> 2 is 1, and six-bit 1 widens back to 4. The start of a fade is therefore quantised too
    // and not a plain copy of the old picture.
    EXPECT_EQ(s_shown[0].first, 4);
    EXPECT_EQ(s_shown[1].first, 130);  // (5 + 255) / 2 quantised: 130 >> 2 = 32 -> 130
    EXPECT_EQ(s_shown[2].first, 255);
    // The back buffer shows the destination at the visible area, bottom row last.
    plat::SurfaceLock lock;
    ASSERT_EQ(Back().Lock(&lock), plat::kGfxOk);
    EXPECT_EQ(lock.pixels[56 * lock.pitch], 255);
    // Row 56 + 367 = 423 is the last of the visible area; with the check before it, two opposite
    // corners are covered.
    EXPECT_EQ(lock.pixels[(56 + 367) * lock.pitch + 639], 255);
    EXPECT_EQ(lock.pixels[55 * lock.pitch], 0);  // above the visible area: untouched
    Back().Unlock();
}

TEST_F(CrossFadeTest, IntermediateFramesSplitTheFadeIntoSegments)
{
    WriteAnimation(640, 368, 2, 100);
    // Frame number 1 is the second of the two in the file, counted from 0. The first segment takes
    // 3 steps to reach it, the second 5 steps to leave it.
    ASSERT_TRUE(Fade({3, 5}, {1}, "D:\\VIVTIME\\MIST.TAN"));
    // Fractions are rounded up: 1024 * 2 / 3 = 682.67 gives 683, and 1024 * 4 / 5 = 819.2 gives
    // 820. The two segments show 4 + 6 frames.
    EXPECT_EQ(Weights(), (std::vector<int32_t>{1024, 683, 342, 0, 1024, 820, 615, 410, 205, 0}));
    // The animation frame (grey 100, through the lookup 101) ends segment 0 and starts 1.
    EXPECT_EQ(s_shown[3].first, 101);
    EXPECT_EQ(s_shown[4].first, 101);
    EXPECT_EQ(s_shown[9].first, 255);
}

TEST_F(CrossFadeTest, AWrongFrameSizeOrFrameNumberEndsTheFade)
{
    WriteAnimation(640, 480, 1, 100);
    EXPECT_FALSE(Fade({3, 5}, {0}, "D:\\VIVTIME\\MIST.TAN"));
    // The first segment ends on the animation's picture, so a bad one has to be found before any
    // frame is shown.
    EXPECT_TRUE(s_shown.empty());
    EXPECT_NE(ReadLog().find("Size of frames within xfade intermediate frames sprite animation "
                             "file 'D:\\VIVTIME\\MIST.TAN' are not 640 x 368."),
              std::string::npos);
    // The size is right now, but the file holds only frame 0 and the fade asks for 7.
    WriteAnimation(640, 368, 1, 100);
    EXPECT_FALSE(Fade({3, 5}, {7}, "D:\\VIVTIME\\MIST.TAN"));
    EXPECT_TRUE(s_shown.empty());
}

TEST_F(CrossFadeTest, ALookupFileMustHoldTheWholeTable)
{
    WriteHostFile("D", "VIVDATA/GREY.LUT",
                  std::string(reinterpret_cast<const char*>(GreyLookup().data()), 262144));
    uint32_t steps[] = {1};
    // No table in memory is passed, so the path is what supplies it.
    EXPECT_TRUE(CrossFade(from.data(), to.data(), nullptr, "D:\\VIVDATA\\GREY.LUT", palette.data(),
                          0, nullptr, steps, nullptr));
    EXPECT_EQ(Weights(), (std::vector<int32_t>{1024, 0}));
    // A shorter file, and the data directory itself: refused with a line naming them, before
    // anything is allocated.
    WriteHostFile("D", "VIVDATA/SHORT.LUT", std::string(1000, '\x01'));
    for (const char* path : {"D:\\VIVDATA\\SHORT.LUT", "D:\\VIVDATA\\"}) {
        SCOPED_TRACE(path);
        s_shown.clear();
        EXPECT_FALSE(CrossFade(from.data(), to.data(), nullptr, path, palette.data(), 0, nullptr,
                               steps, nullptr));
        EXPECT_TRUE(s_shown.empty());
        const std::string log = ReadLog();
        // The quotes are part of the search: without them, the directory's path would also match
        // the line logged for the short file.
        EXPECT_NE(log.find(std::string("'") + path + "' is not a file of 262144 bytes"),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("Failed to allocate"), std::string::npos) << log;
    }
}

// A lookup that is a pipe no one writes to: refused as soon as it is tried, the engine going on.
// Were the open to wait for a writer, the fade would never return; after a minute the test
// writes to it itself, so that a failure ends.
TEST_F(CrossFadeTest, ALookupThatIsAPipeIsRefusedWithoutWaiting)
{
    // mkfifo creates no directories, so a placeholder file makes sure that VIVDATA is there.
    WriteHostFile("D", "VIVDATA/PLACE", "");
    const std::string pipe = HostPath("D", "VIVDATA/PIPE.LUT");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    uint32_t steps[] = {1};
    // Runs on its own thread so that the test can time it. The steps array is declared first and
    // so outlives the future, whose destructor waits for the thread.
    auto fade = std::async(std::launch::async, [this, &steps] {
        return CrossFade(from.data(), to.data(), nullptr, "D:\\VIVDATA\\PIPE.LUT", palette.data(),
                         0, nullptr, steps, nullptr);
    });
    const bool returned = fade.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
    if (!returned) {
        // Opening and closing the write end lets a waiting reader continue and see the end of the
        // data; otherwise get() below would block for good. O_NONBLOCK keeps this open from
        // waiting in turn when nobody reads.
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
    EXPECT_TRUE(returned) << "the fade waits on the pipe";
    EXPECT_FALSE(fade.get());
    EXPECT_NE(ReadLog().find("'D:\\VIVDATA\\PIPE.LUT' is not a file of 262144 bytes"),
              std::string::npos);
}

TEST_F(CrossFadeTest, MissingArgumentsAreRefusedQuietly)
{
    // Two counts, because the calls with one intermediate frame have two segments.
    uint32_t steps[] = {1, 1};
    uint32_t frames[] = {0};
    const uint8_t* lookup = GreyLookup().data();
    EXPECT_FALSE(
        CrossFade(nullptr, to.data(), lookup, nullptr, palette.data(), 0, nullptr, steps, nullptr));
    EXPECT_FALSE(CrossFade(from.data(), nullptr, lookup, nullptr, palette.data(), 0, nullptr, steps,
                           nullptr));
    EXPECT_FALSE(
        CrossFade(from.data(), to.data(), lookup, nullptr, nullptr, 0, nullptr, steps, nullptr));
    EXPECT_FALSE(CrossFade(from.data(), to.data(), lookup, nullptr, palette.data(), 0, nullptr,
                           nullptr, nullptr));
    // Neither a table nor a path to one: at least one of the two is required.
    EXPECT_FALSE(CrossFade(from.data(), to.data(), nullptr, nullptr, palette.data(), 0, nullptr,
                           steps, nullptr));
    // Intermediate frames need both the animation's path and the list of frame numbers; this call
    // lacks the path, the next one the list.
    EXPECT_FALSE(CrossFade(from.data(), to.data(), lookup, nullptr, palette.data(), 1, frames,
                           steps, nullptr));
    EXPECT_FALSE(
        CrossFade(from.data(), to.data(), lookup, nullptr, palette.data(), 1, nullptr, steps, "x"));
    EXPECT_TRUE(s_shown.empty());
    EXPECT_EQ(ReadLog(), "");
}

TEST(CrossFadeTablesTest, OnlyThePairsThatOccurAreComputed)
{
    std::vector<uint8_t> from(kCrossFadePixels), to(kCrossFadePixels), out(kCrossFadePixels);
    for (uint32_t i = 0; i < kCrossFadePixels; ++i) {
        from[i] = static_cast<uint8_t>(i % 10);
        to[i] = static_cast<uint8_t>(200 + (i % 10));  // ten pairs (k, 200 + k)
    }
    const plat::Palette grey = GreyPalette();
    CrossFadeContext c;
    for (uint32_t i = 0; i < 256; ++i) c.palette[i] = {grey[i].r, grey[i].g, grey[i].b};
    c.from = from.data();
    c.to = to.data();
    c.destination = out.data();
    c.colourLookup = GreyLookup().data();
    // Allocated with new[] because FreeCrossFadeTables releases both tables and clears the
    // pointers.
    c.usedPairs = new uint8_t[kUsedPairTableSize];
    c.blend = new uint8_t[kBlendTableSize];
    // A marker byte that shows which entries were never computed.
    std::memset(c.blend, 0xAB, kBlendTableSize);
    // Has to run before the entries are computed, since only marked pairs are filled in and
    // counted.
    MarkUsedPairs(c);
    EXPECT_EQ(ComputeBlendEntries(c, 0), 10u);
    // An entry lies at old index * 256 + new index. 203 comes through the six-bit lookup
    // unchanged: 203 >> 2 = 50, which widens back to 203.
    EXPECT_EQ(c.blend[3 * 256 + 203], 203);   // weight 0: the new picture
    EXPECT_EQ(c.blend[3 * 256 + 204], 0xAB);  // a pair that does not occur keeps its byte
    c.weight = 1024;
    // Takes the weight from the context and also fills the destination, which is why the output
    // can be compared directly afterwards.
    ASSERT_TRUE(BuildCrossFadeBlendTable(c));
    // Weight 1024: the old picture, each grey cut to six bits (0..3 -> 0, 4..7 -> 4, ...).
    for (uint32_t i = 0; i < 40; ++i) EXPECT_EQ(out[i], from[i] / 4 * 4) << i;
    // A large weight cannot overflow the mix or index past the lookup.
    EXPECT_EQ(ComputeBlendEntries(c, INT32_MAX), 10u);
    FreeCrossFadeTables(c);
    EXPECT_EQ(c.usedPairs, nullptr);
    EXPECT_EQ(c.blend, nullptr);
}
