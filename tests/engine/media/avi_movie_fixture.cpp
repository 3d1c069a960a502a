/*
 * Builds a small running engine for the movie tests, with a page file, a window, a shown page and
 * a sound device that is moved by hand. Movies are made from a recipe with known samples and one
 * flat colour a frame, so that sound and picture can be checked against sample and frame numbers.
 * Step moves the clocks and updates the movies; the events this causes arrive in Callback and are
 * gathered in a static list, which TakeShown and TakeEvents empty.
 */
#include "tests/engine/media/avi_movie_fixture.h"

#include "engine/actions/dispatcher.h"
#include "engine/actions/page_jump.h"
#include "engine/actions/popups.h"
#include "engine/media/time_based_files.h"
#include "engine/media/wave_sounds.h"
#include "engine/pages/page_records.h"
#include "engine/pages/page_table.h"
#include "engine/window/input_routing.h"
#include "platform/base/tick.h"
#include "platform/files/paths.h"

std::vector<MovieEvent> AviMovieFixture::s_events;
std::function<void(const MovieEvent&)> AviMovieFixture::s_onEvent;

void AviMovieFixture::Callback(uint32_t cookie, uint32_t event, uint32_t extra)
{
    const MovieEvent e{cookie, event, extra};
    s_events.push_back(e);
    // The event is stored before the hook runs, so a hook finds it already in the list.
    if (s_onEvent) s_onEvent(e);
}

void AviMovieFixture::SetUp()
{
    MainWndFixture::SetUp();
    UseLog("C:\\engine.log");
    palette = TestPalette();
    device = std::make_unique<plat::SilentAudioDevice>(kRate);
    // The global only borrows the device; the fixture owns it, and TearDown clears the global
    // before it frees the device.
    g_pSoundDevice = device.get();
    s_events.clear();
    s_onEvent = nullptr;
    std::vector<pubwriter::Page> pages = {ColumnPage("ocean", 640, 460),
                                          ColumnPage("reef", 640, 460),
                                          ColumnPage("shell", 200, 20, kPagePopup)};
    // The page file must be on disk before the table opens it, and the table must be open before
    // the jump to a page.
    ASSERT_TRUE(pubwriter::WritePageFile(HostPath("D", "VIVDATA/PAGES.DAT"), pages));
    ASSERT_TRUE(g_PageTable.Open(kPagesFileName));
    ASSERT_TRUE(CreateWindow(640, 460, 0));
    InstallActionLinks();
    ASSERT_TRUE(DoPageJump(1, false, nullptr, false, false));
    ClearLog();
}

void AviMovieFixture::TearDown()
{
    // Destroying movies can send events, and a hook may refer to locals of the test body that has
    // already ended.
    s_onEvent = nullptr;
    DestroyAllAviMovies();
    g_aAviMovies.FreeSetAside();
    CloseAllPopups();
    g_nAviMoviesPlaying = 0;
    g_pSoundDevice = nullptr;
    device.reset();
    // These links are globals; resetting them keeps one test's links from reaching the next.
    g_AviMovieLinks = TCAviMovieLinks{};
    g_TimeBasedLinks = TCTimeBasedLinks{};
    g_ActionServices = TCActionServices{};
    wnd.reset();
    g_PageTable.Free();
    MainWndFixture::TearDown();
}

pubwriter::AviMovie AviMovieFixture::BuildMovie(const MovieRecipe& recipe)
{
    pubwriter::AviMovie movie;
    pubwriter::AviVideo& v = movie.video;
    v.width = recipe.width;
    v.height = recipe.height;
    v.rate = recipe.rate;
    v.scale = recipe.scale;
    v.coding = recipe.rle ? pubwriter::AviVideoCoding::Rle8 : pubwriter::AviVideoCoding::Raw8;
    v.palette = TestPalette();
    for (uint32_t k = 0; k < recipe.frames; ++k) {
        v.frames.emplace_back(
            static_cast<size_t>(recipe.width) * static_cast<size_t>(recipe.height), FrameColour(k));
    }
    if (!recipe.sound) return movie;
    pubwriter::AviAudio a;
    a.format.formatTag = recipe.formatTag;
    a.format.channels = recipe.channels;
    a.format.samplesPerSec = recipe.samplesPerSec;
    a.format.bitsPerSample = recipe.bitsPerSample;
    a.formatSize = recipe.formatSize;
    a.initialFrames = recipe.skew;
    // Counts on across chunks, so the file's n-th sample is Sample(n) however the sound is cut up.
    uint32_t n = 0;
    const uint32_t bytesPerSample = a.format.BlockAlign();
    for (uint32_t c = 0; c < recipe.audioChunks; ++c) {
        std::vector<uint8_t> chunk;
        for (uint32_t i = 0; i < recipe.samplesPerChunk; ++i, ++n) {
            const uint16_t s = static_cast<uint16_t>(Sample(n));
            // Low byte first, then high, repeated for each 16-bit channel: 0x1234 in stereo
            // becomes 34 12 34 12.
            for (uint32_t b = 0; b < bytesPerSample; ++b)
                chunk.push_back(static_cast<uint8_t>(b % 2 == 0 ? s : s >> 8));
        }
        a.chunks.push_back(std::move(chunk));
    }
    movie.audio = std::move(a);
    return movie;
}

std::string AviMovieFixture::WriteMovie(const std::string& name, const pubwriter::AviMovie& movie)
{
    temp.mkdir("C/MOVIES");
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(pubwriter::WriteAvi(HostPath("C", "MOVIES/" + name), movie));
    return "C:\\MOVIES\\" + name;
}

std::string AviMovieFixture::WriteMovie(const std::string& name, const MovieRecipe& recipe)
{
    return WriteMovie(name, BuildMovie(recipe));
}

int32_t AviMovieFixture::Open(const std::string& path, int32_t window, uint32_t looped,
                              uint32_t noAudio, int32_t x, int32_t y)
{
    return CreateAviMovie(path.c_str(), x, y, window, Callback, 0, looped, noAudio, palette.data());
}

uint32_t AviMovieFixture::Step(uint32_t frames, uint32_t ms)
{
    if (frames != 0) {
        device->Advance(frames);
        const std::vector<int16_t> out = device->TakeOutput();
        // The output is interleaved stereo; keeping the left channel gives one entry for each
        // frame advanced.
        for (size_t i = 0; i < out.size(); i += 2) mixed.push_back(out[i]);
    }
    // Both clocks have moved before the single update, so it sees them at the same moment. With
    // zero frames the sound stands still and only the tick count advances.
    plat::AdvanceManualTick(ms);
    return UpdateAllAviMovies();
}

std::vector<uint32_t> AviMovieFixture::TakeShown()
{
    std::vector<uint32_t> shown;
    for (const MovieEvent& e : s_events) {
        if (e.event == kMediaEventFrameShown) shown.push_back(e.extra);
    }
    // Other events stay in their order for TakeEvents, which takes everything: call this first if
    // shown frames should not appear in its list.
    std::erase_if(s_events, [](const MovieEvent& e) { return e.event == kMediaEventFrameShown; });
    return shown;
}

std::vector<uint32_t> AviMovieFixture::TakeEvents()
{
    std::vector<uint32_t> events;
    for (const MovieEvent& e : s_events) events.push_back(e.event);
    s_events.clear();
    return events;
}

std::vector<int16_t> AviMovieFixture::Mixed() const
{
    return mixed;
}

uint8_t AviMovieFixture::MainPixel(int32_t x, int32_t y) const
{
    return wnd->GetPageSurface()->Row(y)[x];
}
