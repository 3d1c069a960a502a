// The engine end to end, in this process: TCEngineApp on the sample publication with the real
// game library, the headless host and input posted as the host would post it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>

#include "engine/actions/page_jump.h"
#include "engine/actions/popups.h"
#include "engine/app/engine_app.h"
#include "engine/base/engine_ui.h"
#include "engine/display/cursors.h"
#include "engine/display/display_manager.h"
#include "engine/display/palettes.h"
#include "engine/link/control_program.h"
#include "engine/media/avi_movies.h"
#include "engine/media/wave_sounds.h"
#include "engine/pages/page_table.h"
#include "engine/window/main_wnd.h"
#include "interface/control_block.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "platform/base/ascii.h"
#include "platform/base/tick.h"
#include "platform/gfx/host_input.h"
#include "platform/ui/instance_lock.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/support/probe_library/probe_library.h"
#include "tools/make_sample/sample_panorama.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/info_writer.h"

namespace {

const std::vector<uint8_t>& Backdrop(uint32_t page)
{
    static const std::vector<pubwriter::Page> pages = sample::SamplePages();
    return pages.at(page - 1).images.back().pixels;  // the backdrop is the page's last image
}

const pubwriter::Hotspot& HotspotOf(uint32_t page, const char* name)
{
    static const std::vector<pubwriter::Page> pages = sample::SamplePages();
    for (const auto& h : pages.at(page - 1).hotspots) {
        if (h.name == name) return h;
    }
    throw std::runtime_error(name);
}

class EngineAppTest : public SampleRunTest {
protected:
    void SetUp() override
    {
        SampleRunTest::SetUp();
        app.SetLockDirectory(LockDirectory());
    }
    void TearDown() override
    {
        app.ExitInstance();
        SampleRunTest::TearDown();
    }

    void Pump() { plat::RunUntilIdle(); }

    // What the host does for a click: the cursor moves there, then the button goes down and up.
    // A page shown `top` lines down the screen (the main page under the note's strip, the note
    // above it) is clicked there.
    void ClickOn(uint32_t page, const char* hotspot, int32_t top = sample::kLinesFromTop)
    {
        const pubwriter::Hotspot& h = HotspotOf(page, hotspot);
        const int32_t x = (h.left + h.right) / 2;
        const int32_t y = top + (h.top + h.bottom) / 2;
        MoveMouseTo(x, y);
        plat::PostMessage(g_hMainWindow, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                          plat::MakePointParam(x, y));
        plat::PostMessage(g_hMainWindow, plat::WM_LBUTTONUP, 0, plat::MakePointParam(x, y));
        Pump();
    }

    void Key(uint32_t virtualKey)
    {
        plat::PostMessage(g_hMainWindow, plat::WM_KEYDOWN, virtualKey,
                          plat::MakeKeyData(1, 0, false, false, false));
        plat::PostMessage(g_hMainWindow, plat::WM_KEYUP, virtualKey,
                          plat::MakeKeyData(1, 0, false, true, true));
        Pump();
    }

    // The engine's sound output is a silent device the test advances (SoundDevice).
    void UseSilentSound()
    {
        app.SetSoundOpener([](std::unique_ptr<plat::AudioDevice>& out, std::string*) {
            out = std::make_unique<plat::SilentAudioDevice>(sample::kSoundRate);
            return int32_t{plat::kSoundOk};
        });
    }
    static plat::SilentAudioDevice* SoundDevice()
    {
        return static_cast<plat::SilentAudioDevice*>(g_pSoundDevice);
    }
    // The loudest left-channel level of the next `frames` frames.
    static int32_t Listen(uint32_t frames)
    {
        SoundDevice()->TakeOutput();
        SoundDevice()->Advance(frames);
        int32_t peak = 0;
        const std::vector<int16_t>& out = SoundDevice()->Output();
        for (size_t i = 0; i < out.size(); i += 2) peak = std::max(peak, std::abs(int32_t{out[i]}));
        return peak;
    }

    double BookShows(uint32_t page)
    {
        return ShareOfPictureOnScreen(Backdrop(page), sample::kBookWidth, 0, sample::kLinesFromTop);
    }

    TCEngineApp app;
};

TEST_F(EngineAppTest, RunsTheSamplePublicationFromStartToShutDown)
{
    ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
    Pump();
    StartNewGame();
    EXPECT_TRUE(g_ControlProgram.IsLoaded());
    EXPECT_EQ(g_dwCurrentPage, sample::kHomePage);
    EXPECT_GT(BookShows(sample::kHomePage), 0.9);
    EXPECT_TRUE(boxes.shown.empty());

    // The moon rises 3 seconds after the page is shown: a hidden image appears.
    plat::AdvanceManualTick(3500);
    Pump();
    plat::SurfaceLock lock;
    ASSERT_EQ(GetDisplay()->Primary().Lock(&lock), plat::kGfxOk);
    const uint8_t moonCentre = lock.pixels[static_cast<size_t>(sample::kLinesFromTop + 90 + 24) *
                                               static_cast<size_t>(lock.pitch) +
                                           80 + 24];
    GetDisplay()->Primary().Unlock();
    EXPECT_EQ(moonCentre, 1) << "the moon ornament (white centre) is shown";

    ClickOn(sample::kHomePage, "togarden");
    EXPECT_EQ(g_dwCurrentPage, sample::kGardenPage);
    EXPECT_GT(BookShows(sample::kGardenPage), 0.9);

    ClickOn(sample::kGardenPage, "toocean");
    EXPECT_EQ(g_dwCurrentPage, sample::kOceanPage);
    EXPECT_GT(BookShows(sample::kOceanPage), 0.9);

    // Back through the history: ocean -> garden -> home.
    ClickOn(sample::kOceanPage, "back");
    EXPECT_EQ(g_dwCurrentPage, sample::kGardenPage);
    ClickOn(sample::kGardenPage, "back");
    EXPECT_EQ(g_dwCurrentPage, sample::kHomePage);
    EXPECT_GT(BookShows(sample::kHomePage), 0.85);

    // The popup opens above the visible area.
    ClickOn(sample::kHomePage, "opennote");
    const std::vector<uint8_t>& note = Backdrop(sample::kNotePage);
    EXPECT_GT(ShareOfPictureOnScreen(note, sample::kBookWidth, 0, sample::kNoteTop), 0.85);

    Key(plat::VK_F7);
    EXPECT_TRUE(std::filesystem::exists(temp.file("C/scrn0000.bmp")));

    // Closing the window: the window's destruction, then the exit in order.
    const plat::WindowHandle main = g_hMainWindow;
    plat::PostMessage(main, plat::WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(plat::IsWindow(main));
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(GetDisplay(), nullptr);
    EXPECT_FALSE(g_ControlProgram.IsLoaded());

    const std::string log = ReadLog();
    const size_t language = log.find("engine language: ENGLISH");
    const size_t data = log.find("Data directory = D:\\VIVDATA");
    const size_t time = log.find("Time directory = D:\\VIVTIME");
    const size_t build = log.find("Publication 'Vivarn' is in Release build mode");
    ASSERT_NE(language, std::string::npos) << log;
    ASSERT_NE(data, std::string::npos) << log;
    ASSERT_NE(time, std::string::npos) << log;
    ASSERT_NE(build, std::string::npos) << log;
    EXPECT_LT(language, data);
    EXPECT_LT(data, time);
    EXPECT_LT(time, build);
    // The game library's start-up lines, once the engine has handed it the main window.
    const size_t library = log.find("**** normal version ****");
    ASSERT_NE(library, std::string::npos) << log;
    EXPECT_LT(build, library);
    EXPECT_NE(log.find("\nlanguage: ENGLISH\n", library), std::string::npos) << log;
    // The world's wave machine is there to start.
    EXPECT_EQ(log.find("VivaGame.dll: Unrecognised feature - <fbo1Wave>", library),
              std::string::npos);
    // The fonts the library adds for its texts are in the publication.
    EXPECT_EQ(log.find("AddRemoveFontResource failed", library), std::string::npos) << log;
    // The library measures its world build: a calibration, then the build itself, each line of
    // text followed by a line of its time.
    const auto nextBenchmark = [&log](size_t from) {
        const size_t at = log.find("benchmark: ", from);
        if (at == std::string::npos) return std::make_pair(at, std::string());
        const size_t end = log.find_first_of("\r\n", at);
        return std::make_pair(at, log.substr(at, end - at));
    };
    const std::regex measured("benchmark: \\d+ms");
    const auto calibrating = nextBenchmark(library);
    EXPECT_EQ(calibrating.second, "benchmark: calibrating...") << log;
    EXPECT_TRUE(std::regex_match(nextBenchmark(calibrating.first + 1).second, measured)) << log;
    const size_t initialising = log.find("benchmark: initialising...", calibrating.first);
    ASSERT_NE(initialising, std::string::npos) << log;
    const auto built = nextBenchmark(initialising + 1);
    EXPECT_TRUE(std::regex_match(built.second, measured)) << log;
    // The whole world is built without a failed look-up or a short list.
    const std::string worldBuild = log.substr(initialising, built.first - initialising);
    for (const char* failure : {"iffy site name", "= NULL", "World build:", "Unrecognised",
                                "site not found", "get site ptr failed", "can't find", "duff"}) {
        EXPECT_EQ(worldBuild.find(failure), std::string::npos) << failure << "\n" << worldBuild;
    }
}

// The note's own Close button: the cursor, held on the view once the note has gone, comes to
// the page's top edge and takes the shape of what lies under it there, without a mouse move.
// The sample's page names keep no convention of the game's: "home" breaks it and "Fcloseup"
// names no feature. The library says so in the log and the pages show all the same.
TEST_F(EngineAppTest, PagesOutsideTheGamesNamingAreLoggedAndStillShown)
{
    ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
    Pump();
    StartNewGame();
    ASSERT_EQ(g_dwCurrentPage, sample::kHomePage);
    EXPECT_GT(BookShows(sample::kHomePage), 0.9);
    EXPECT_NE(ReadLog().find("A site (HOME) is FLOUTING the Naming Convention. This is really bad"),
              std::string::npos)
        << ReadLog();

    const uint32_t closeup = FindPageByName(sample::kCloseupPageName);
    ASSERT_NE(closeup, 0u);
    ASSERT_TRUE(DoPageJump(closeup, true, nullptr, false, false));
    Pump();
    EXPECT_EQ(g_dwCurrentPage, closeup);
    EXPECT_GT(BookShows(closeup), 0.85);
    EXPECT_NE(ReadLog().find("VivaGame.dll: Unrecognised feature - <FCLOSEUP>"), std::string::npos)
        << ReadLog();
}

TEST_F(EngineAppTest, AfterTheNoteClosesItselfTheCursorShowsWhatIsUnderItOnThePage)
{
    ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
    Pump();
    StartNewGame();
    ClickOn(sample::kHomePage, "opennote");
    ASSERT_NE(GetPopup(0), nullptr);
    ClickOn(sample::kNotePage, "close", sample::kNoteTop);
    ASSERT_EQ(GetPopup(0), nullptr) << ReadLog();
    const pubwriter::Hotspot& close = HotspotOf(sample::kNotePage, "close");
    const plat::Point edge{(close.left + close.right) / 2, sample::kLinesFromTop};
    EXPECT_EQ(plat::GetCursorPos(), edge);
    EXPECT_EQ(g_dwCursorKind, 0u) << "no hotspot of the home page lies there";
    // The arrow's centre is white; the highlight cursor's is ink.
    EXPECT_EQ(GetDisplay()->Primary().PixelAt(edge.x, edge.y), sample::kWhite);
}

// The sample's effect buttons as the run command's user meets them, with the shipped library:
// the zooms need only the engine, the cross-fade and the movie wait for a library that asks.
TEST_F(EngineAppTest, TheSamplesEffectButtonsWithTheShippedLibrary)
{
    ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
    Pump();
    StartNewGame();
    const auto clickSideButton = [](int32_t top) {
        ClickAtScreen(sample::kSideButtonLeft + 60, sample::kLinesFromTop + top + 20);
    };
    clickSideButton(sample::kFadeButtonTop);
    EXPECT_EQ(g_dwCurrentPage, sample::kGardenPage) << "a plain jump without the library's fade";
    ClickOn(sample::kGardenPage, "tohome");
    ASSERT_EQ(g_dwCurrentPage, sample::kHomePage);

    clickSideButton(sample::kPanoramaButtonTop);
    const uint32_t panorama = FindPageByName(sample::kPanoramaPageName);
    ASSERT_EQ(g_dwCurrentPage, panorama);
    ActionRecord door;
    ASSERT_TRUE(g_pMainWnd->GetPage().GetHotspotAction("door", door));
    g_pMainWnd->RunMainPageAction(door);
    ASSERT_EQ(g_dwCurrentPage, FindPageByName(sample::kCloseupPageName));
    plat::PostMessage(g_hMainWindow, plat::WM_RBUTTONDOWN, plat::MK_RBUTTON,
                      plat::MakePointParam(320, 200));
    Pump();
    EXPECT_EQ(g_dwCurrentPage, panorama) << "the right button zooms back out";

    ASSERT_TRUE(DoPageJump(sample::kOceanPage, false, nullptr, false, false));
    Pump();
    ClickOn(sample::kOceanPage, "movie");
    EXPECT_EQ(g_nAviMoviesPlaying, 0);
    EXPECT_EQ(g_dwCurrentPage, sample::kOceanPage);
}

TEST_F(EngineAppTest, SampleSoundsPlayInTheirSlotsAndStopWithTheirPage)
{
    UseSilentSound();
    ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
    Pump();
    StartNewGame();
    ASSERT_NE(SoundDevice(), nullptr);

    // The home page's chime: a sound of no page, heard at once.
    ClickOn(sample::kHomePage, "chime");
    WaveSound* chime = GetWaveSound(0);
    ASSERT_NE(chime, nullptr);
    EXPECT_TRUE(plat::EqualsNoCase(chime->Path(), "D:\\VIVTIME\\SOUNDS\\CHIME.WAV"));
    EXPECT_EQ(chime->IsPlaying(), 1u);
    EXPECT_EQ(g_aWaveSounds.At(0)->pageOwned, 0u);
    EXPECT_GT(Listen(2205), 1000);

    // It rings on in the garden, whose own loop starts a quarter of a second after it is shown.
    ClickOn(sample::kHomePage, "togarden");
    EXPECT_EQ(GetWaveSound(0), chime);
    plat::AdvanceManualTick(600);
    Pump();
    WaveSound* loop = GetWaveSound(1);
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(plat::EqualsNoCase(loop->Path(), "D:\\VIVTIME\\SOUNDS\\LOOP.WAV"));
    EXPECT_EQ(loop->IsLooped(), 1u);
    EXPECT_EQ(loop->IsPlaying(), 1u);
    EXPECT_EQ(g_aWaveSounds.At(1)->pageOwned, 1u);

    // Once the chime has run out the idle tick after the next timer message frees it; the loop
    // goes round and on.
    Listen(sample::kSoundRate * 3);
    plat::AdvanceManualTick(600);
    Pump();
    EXPECT_EQ(GetWaveSound(0), nullptr);
    EXPECT_GT(Listen(sample::kSoundRate), 1000);

    // Leaving the garden stops its loop.
    ClickOn(sample::kGardenPage, "tohome");
    EXPECT_EQ(GetWaveSound(1), nullptr);
    EXPECT_EQ(Listen(2205), 0);

    // The popup's chime, from a popup's action.
    ClickOn(sample::kHomePage, "opennote");
    ClickOn(sample::kNotePage, "chime", sample::kNoteTop);
    ASSERT_NE(GetWaveSound(0), nullptr);
    EXPECT_EQ(GetWaveSound(0)->IsPlaying(), 1u);
    EXPECT_GT(Listen(2205), 1000);

    plat::PostMessage(g_hMainWindow, plat::WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(GetWaveSound(0), nullptr);
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(g_pSoundDevice, nullptr);
}

// The front buffer's pixel at (x, y).
uint8_t ScreenPixel(int32_t x, int32_t y)
{
    plat::SurfaceLock lock;
    if (GetDisplay()->Primary().Lock(&lock) != plat::kGfxOk) return 0;
    const uint8_t pixel = lock.pixels[static_cast<size_t>(y) * static_cast<size_t>(lock.pitch) + x];
    GetDisplay()->Primary().Unlock();
    return pixel;
}

TEST_F(EngineAppTest, ObjectsLieInTheirDropZonesAndAreListedInTheLog)
{
    ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
    Pump();
    StartNewGame();
    ClickOn(sample::kHomePage, "togarden");
    // The key (40 x 16) stands centred on the bottom of gdrop1: its yellow shaft.
    EXPECT_EQ(ScreenPixel(140, sample::kLinesFromTop + 302), 7);
    ClickOn(sample::kGardenPage, "toocean");
    // The shell lies where the drop-zone names it: its home picture with the white pearl.
    EXPECT_EQ(ScreenPixel(160, sample::kLinesFromTop + 268), 1);

    const std::string log = ReadLog();
    EXPECT_NE(log.find("Enumerating game objects..."), std::string::npos);
    EXPECT_NE(log.find("2\t->\t\"shell\""), std::string::npos);
}

}  // namespace

namespace {

// Start-up's failures and the ones it survives, each on the sample publication with one
// thing changed.
class StartUpFailureTest : public EngineAppTest {
protected:
    void RewriteInfoFile(uint32_t version, uint32_t bookWidth,
                         uint32_t firstPage = sample::kHomePage)
    {
        pubwriter::InfoFile info = sample::SampleInfoFile();
        info.info.version = version;
        info.info.bookWidth = bookWidth;
        info.info.firstPage = firstPage;
        ASSERT_TRUE(pubwriter::WriteInfoFile(DataFile("KESTAINF.DAT"), info));
    }
    // Start-up ended before the main window: nothing of the screen or the library remains.
    void ExpectEndedEarly()
    {
        EXPECT_FALSE(app.InitInstance());
        EXPECT_FALSE(app.FailureReason().empty());
        EXPECT_EQ(app.MainWindow(), nullptr);
        EXPECT_EQ(GetDisplay(), nullptr);
        EXPECT_EQ(app.ExitInstance(), 0);
        EXPECT_FALSE(g_ControlProgram.IsLoaded());
    }
};

// The shipped library asks for the menu on Escape, F5 and F6 by itself; no game runs.
TEST_F(EngineAppTest, EscapeF5AndF6OpenTheMenuThroughTheShippedLibrary)
{
    ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
    Pump();
    static const std::vector<pubwriter::Page> pages = sample::SamplePages();
    auto shows = [](const char* name) {
        for (const pubwriter::Page& p : pages)
            if (p.name == name)
                return ShareOfPictureOnScreen(p.images.back().pixels,
                                              static_cast<int32_t>(p.images.back().width), 0, 0);
        ADD_FAILURE() << name;
        return 0.0;
    };
    Key(plat::VK_ESCAPE);
    ASSERT_TRUE(IsMenuModeOn());
    EXPECT_GT(shows("menutop"), 0.8);
    Key(plat::VK_ESCAPE);
    EXPECT_FALSE(IsMenuModeOn());
    EXPECT_EQ(g_dwCurrentPage, sample::kHomePage);
    EXPECT_GT(BookShows(sample::kHomePage), 0.8);

    Key(0x74);
    ASSERT_TRUE(IsMenuModeOn());
    EXPECT_GT(shows("menusave"), 0.8);
    for (int i = 0; i < 3 && IsMenuModeOn(); ++i) Key(plat::VK_ESCAPE);
    EXPECT_FALSE(IsMenuModeOn());
    Key(0x75);
    ASSERT_TRUE(IsMenuModeOn());
    EXPECT_GT(shows("menuload"), 0.8);
}

// The menu as the shipped library opens it: the load page's slot labels stand inside their
// slots, clear of the frame, in a colour that stands out from the slot; the quit confirmation
// asks its question in words.
TEST_F(EngineAppTest, TheMenusSlotLabelsAndQuitQuestionCanBeRead)
{
    ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
    Pump();
    static const std::vector<pubwriter::Page> pages = sample::SamplePages();
    const auto page = [](const char* name) -> const pubwriter::Page& {
        for (const pubwriter::Page& p : pages)
            if (p.name == name) return p;
        throw std::runtime_error(name);
    };
    const auto hotspot = [](const pubwriter::Page& p, const char* name) {
        for (const pubwriter::Hotspot& h : p.hotspots)
            if (h.name == name) return h;
        throw std::runtime_error(name);
    };
    plat::Palette shown{};
    const auto brightness = [&shown](uint8_t index) {
        const plat::PaletteEntry& e = shown[index];
        return (299 * e.r + 587 * e.g + 114 * e.b) / 1000;
    };
    MoveMouseTo(630, 470);  // the cursor away from the slots and the question
    Key(0x75);
    ASSERT_TRUE(IsMenuModeOn());
    ASSERT_TRUE(GetCurrentPalette(shown.data()));
    const pubwriter::Page& load = page("menuload");
    const std::vector<uint8_t>& backdrop = load.images.back().pixels;
    const plat::Surface& screen = GetDisplay()->Primary();
    const pubwriter::Hotspot slot = hotspot(load, "loadgame1");
    const int32_t middle = (slot.top + slot.bottom) / 2;
    // The slot's frame: the first change of colour left of the hotspot's middle.
    const auto under = [&](int32_t x, int32_t y) { return backdrop[size_t(y) * 640 + size_t(x)]; };
    int32_t frame = (slot.left + slot.right) / 2;
    while (frame > 0 && under(frame - 1, middle) == under(frame, middle)) --frame;
    --frame;
    int32_t label = 0, leftmost = 640, contrast = 0;
    for (int32_t y = slot.top; y <= slot.bottom; ++y) {
        for (int32_t x = frame - 16; x <= slot.right; ++x) {
            const uint8_t pixel = screen.PixelAt(x, y);
            if (pixel == under(x, y)) continue;
            ++label;
            leftmost = std::min(leftmost, x);
            contrast += std::abs(brightness(pixel) - brightness(under(x, y)));
        }
    }
    ASSERT_GT(label, 20) << "the slot shows its label";
    EXPECT_GE(leftmost, frame + 4) << "the label stands clear of the slot's left edge";
    EXPECT_GE(contrast / label, 100) << "the label stands out from its slot";

    for (int i = 0; i < 3 && IsMenuModeOn(); ++i) Key(plat::VK_ESCAPE);
    Key(plat::VK_ESCAPE);
    ASSERT_TRUE(IsMenuModeOn());
    const pubwriter::Page& top = page("menutop");
    const pubwriter::Hotspot quit = hotspot(top, "exitgame");
    ClickAtScreen((quit.left + quit.right) / 2, (quit.top + quit.bottom) / 2);
    MoveMouseTo(630, 470);
    Pump();
    ASSERT_TRUE(IsMenuModeOn()) << "the quit waits for its answer";
    // Above the yes and no buttons the panel holds a line of words: many separate marks in a
    // row, where a bar would make one.
    const pubwriter::Hotspot yes = hotspot(top, "yes");
    const pubwriter::Hotspot no = hotspot(top, "no");
    const uint8_t panel = screen.PixelAt(yes.left - 8, yes.top);
    int32_t mostMarks = 0;
    for (int32_t y = yes.top - 60; y < yes.top - 4; ++y) {
        int32_t marks = 0;
        bool inMark = false;
        for (int32_t x = yes.left; x <= no.right; ++x) {
            const bool ink = screen.PixelAt(x, y) != panel;
            marks += ink && !inMark;
            inMark = ink;
        }
        mostMarks = std::max(mostMarks, marks);
    }
    EXPECT_GE(mostMarks, 6);
    Key('N');
}

TEST_F(StartUpFailureTest, ExitInTheDiscPromptEndsWithoutAnyMessage)
{
    std::filesystem::remove(DataFile("PAGES.DAT"));
    ExpectEndedEarly();
    EXPECT_EQ(prompt.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_NE(app.FailureReason().find("PAGES.DAT"), std::string::npos);
    const std::string log = ReadLog();
    EXPECT_NE(log.find("engine language: ENGLISH"), std::string::npos);
    EXPECT_EQ(log.find("Data directory"), std::string::npos) << log;
}

TEST_F(StartUpFailureTest, InfoFileOfVersion19Ends)
{
    RewriteInfoFile(19, sample::kBookWidth);
    ExpectEndedEarly();
    EXPECT_TRUE(boxes.shown.empty());  // class 3 has no user text
    EXPECT_NE(ReadLog().find("This Engine expects files with version number 20; this publication's "
                             "file are in version 19."),
              std::string::npos);
}

TEST_F(StartUpFailureTest, BookWidthThatIsNoMultipleOfFourEnds)
{
    RewriteInfoFile(20, 638);
    ExpectEndedEarly();
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(StartUpFailureTest, CursorOfAnotherSizeEndsNamingTheFile)
{
    pubwriter::Bmp8 small = sample::SampleCursor(6);
    small = pubwriter::SolidBmp8(16, 16, 10, small.palette);
    ASSERT_TRUE(pubwriter::WriteBmp8(DataFile("CURSORS/FEAT.BMP"), small));
    ExpectEndedEarly();
    EXPECT_NE(
        ReadLog().find(
            "Cursor image file D:\\VIVDATA\\CURSORS\\FEAT.BMP has different width/height to other "
            "cursor image(s) that are already loaded."),
        std::string::npos)
        << ReadLog();
}

// The sound output cannot be opened: no box tells the player to install anything, one line on
// standard error and one in the log (with the result code) say the engine runs silent, and it
// starts on its first page.
class NoSoundDeviceTest : public StartUpFailureTest {
protected:
    void StartWithoutASoundDevice()
    {
        app.SetSoundOpener([](std::unique_ptr<plat::AudioDevice>&, std::string* why) {
            *why = "ALSA: Couldn't open audio device";
            return int32_t{plat::kSoundErrNoDriver};
        });
        testing::internal::CaptureStderr();
        const bool started = app.InitInstance();
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(started) << app.FailureReason();
        Pump();
        EXPECT_EQ(g_dwCurrentPage, sample::kHomePage);
        EXPECT_GT(BookShows(sample::kHomePage), 0.8);
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text;
        EXPECT_EQ(said,
                  "vivarn: no sound device could be opened (ALSA: Couldn't open audio device); "
                  "running silent\n");
        const std::string log = ReadLog();
        const std::string line =
            "No sound device could be opened (ALSA: Couldn't open audio "
            "device); running silent.  DS error = 120";
        EXPECT_NE(log.find(line), std::string::npos) << log;
        EXPECT_EQ(log.find(line), log.rfind(line)) << "said twice: " << log;
        EXPECT_EQ(log.find("DirectSound"), std::string::npos) << log;
    }
};

// SDL's silent output stands in: the chime is made and plays, to nobody.
TEST_F(NoSoundDeviceTest, TheEngineStartsOnTheSilentOutput)
{
    ASSERT_NO_FATAL_FAILURE(StartWithoutASoundDevice());
    EXPECT_NE(g_pSoundDevice, nullptr);
    ClickOn(sample::kHomePage, "chime");
    EXPECT_NE(GetWaveSound(0), nullptr) << ReadLog();
}

// Without the silent output either, every sound is refused quietly.
TEST_F(NoSoundDeviceTest, WithoutTheSilentOutputEitherNoSoundIsMade)
{
    app.SetSilentSoundOpener([](std::unique_ptr<plat::AudioDevice>&, std::string* why) {
        *why = "no dummy driver";
        return int32_t{plat::kSoundErrNoDriver};
    });
    ASSERT_NO_FATAL_FAILURE(StartWithoutASoundDevice());
    EXPECT_EQ(g_pSoundDevice, nullptr);
    ClickOn(sample::kHomePage, "chime");
    EXPECT_EQ(GetWaveSound(0), nullptr);
}

TEST_F(StartUpFailureTest, SecondInstanceHandsOverAndReleasesNothing)
{
    plat::InstanceLock first;
    ASSERT_EQ(first.Acquire("Vivarn", LockDirectory()), plat::InstanceLock::Result::Acquired);
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(app.IsSecondInstance());
    EXPECT_TRUE(first.TakeRaiseRequest());
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_FALSE(std::filesystem::exists(temp.file("pub/ENGINE.LOG")));
}

TEST_F(StartUpFailureTest, SecondStartRestoresAndRaisesTheRunningEngine)
{
    ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
    Pump();
    const plat::WindowHandle main = g_hMainWindow;
    plat::ShowWindow(main, plat::SW_MINIMIZE);
    plat::SetForegroundWindow(0);
    TCEngineApp second;
    second.SetLockDirectory(LockDirectory());
    EXPECT_FALSE(second.InitInstance());
    EXPECT_TRUE(second.IsSecondInstance());
    EXPECT_EQ(second.ExitInstance(), 0);
    plat::AdvanceManualTick(300);
    Pump();
    EXPECT_FALSE(plat::IsMinimized(main));
    EXPECT_EQ(plat::GetForegroundWindow(), main);
}

TEST_F(StartUpFailureTest, FirstPageThatCannotBeShownClosesTheWindow)
{
    // One past the last page of the sample.
    RewriteInfoFile(20, sample::kBookWidth,
                    static_cast<uint32_t>(sample::SamplePages().size()) + 1);
    EXPECT_FALSE(app.InitInstance());
    ASSERT_NE(app.MainWindow(), nullptr);
    EXPECT_FALSE(plat::IsWindow(app.MainWindow()->Handle()));
    EXPECT_NE(GetDisplay(), nullptr);  // the display was set up before the jump
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(GetDisplay(), nullptr);
}

// The probe game library records the events it is sent.
class StartUpWithProbeTest : public StartUpFailureTest {
protected:
    void SetUp() override
    {
        StartUpFailureTest::SetUp();
        pubwriter::InfoFile info = sample::SampleInfoFile();
        info.info.controlProgram = "PROBEGAME.DLL";
        ASSERT_TRUE(pubwriter::WriteInfoFile(DataFile("KESTAINF.DAT"), info));
        // The probe's idle ends; the engine's own idle work runs its course.
        plat::SetIdleStepLimit(0);
    }
    ProbeState* Probe()
    {
        auto get = g_ControlProgram.Library().FindFunction<ProbeGetStateFn>(kProbeGetStateExport);
        return get != nullptr ? get() : nullptr;
    }
    static constexpr uint32_t kOnInit = 0;
    static constexpr uint32_t kOnShutdown = 1;
};

TEST_F(StartUpWithProbeTest, LibraryIsStartedFirstAndShutDownWithTheWindow)
{
    ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
    Pump();
    ProbeState* probe = Probe();
    ASSERT_NE(probe, nullptr);
    ASSERT_FALSE(probe->events.empty());
    EXPECT_EQ(probe->events.front().slot, kOnInit);
    EXPECT_EQ(probe->mainWindow, g_hMainWindow);
    plat::PostMessage(g_hMainWindow, plat::WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(probe->events.back().slot, kOnShutdown);
}

// What the game library would do on the sample's home page, sent as it sends it.
TEST_F(StartUpWithProbeTest, LibraryDisablesTheStarOpensTheNoteAndClosesItFromItsOwnButton)
{
    ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
    Pump();
    ProbeState* probe = Probe();
    ASSERT_NE(probe, nullptr);
    ASSERT_EQ(g_dwCurrentPage, sample::kHomePage);
    auto send = [](uint32_t code, ControlFunctionBlock& b) {
        return plat::SendMessage(g_hMainWindow, kControlFunctionMessage, code,
                                 reinterpret_cast<intptr_t>(&b));
    };
    constexpr uint32_t kOnHotspot = 5;
    constexpr uint32_t kOnPopupClosed = 10;
    auto hotspotEvents = [&](const char* name) {
        size_t n = 0;
        for (const ProbeEvent& e : probe->events) n += e.slot == kOnHotspot && e.text == name;
        return n;
    };

    ControlFunctionBlock b{};
    b.window = kMainWindowId;
    std::strcpy(b.hotspot, "showstar");
    EXPECT_EQ(send(kCfSetHotspotState, b), kCfResultSuccess);
    ClickOn(sample::kHomePage, "showstar");
    EXPECT_EQ(hotspotEvents("showstar"), 0u);

    b = ControlFunctionBlock{};
    std::strcpy(b.page, "note");
    b.handle = 4;  // above the visible area
    EXPECT_EQ(send(kCfDisplayPopup, b), kCfResultSuccess);
    Pump();
    const std::vector<uint8_t>& note = Backdrop(sample::kNotePage);
    EXPECT_GT(ShareOfPictureOnScreen(note, sample::kBookWidth, 0, sample::kNoteTop), 0.85);

    // The library answers the note's Close button by closing the note itself, from inside the
    // popup's own hotspot event, and lets the engine run the button's action too.
    intptr_t closed = -1;
    probe->answers[kOnHotspot] = 1;
    probe->inside = [&](uint32_t slot, EventFunctionTable*) {
        if (slot != kOnHotspot || probe->events.back().text != "close") return;
        ControlFunctionBlock close{};
        close.window = 0;
        closed = send(kCfClosePopupWindow, close);
    };
    probe->events.clear();
    const pubwriter::Hotspot& button = HotspotOf(sample::kNotePage, "close");
    const int32_t x = (button.left + button.right) / 2;
    const int32_t y = sample::kNoteTop + (button.top + button.bottom) / 2;
    plat::NoteCursorMoved(x, y);
    plat::PostMessage(g_hMainWindow, plat::WM_MOUSEMOVE, 0, plat::MakePointParam(x, y));
    plat::PostMessage(g_hMainWindow, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                      plat::MakePointParam(x, y));
    plat::PostMessage(g_hMainWindow, plat::WM_LBUTTONUP, 0, plat::MakePointParam(x, y));
    Pump();
    probe->inside = nullptr;
    EXPECT_EQ(closed, kCfResultSuccess);
    EXPECT_EQ(hotspotEvents("close"), 1u);
    EXPECT_EQ(GetPopup(0), nullptr);
    size_t closedEvents = 0;
    for (const ProbeEvent& e : probe->events) closedEvents += e.slot == kOnPopupClosed;
    EXPECT_EQ(closedEvents, 1u);
    EXPECT_EQ(g_dwCurrentPage, sample::kHomePage);
}

// The sample's "Movie" button, heard by the library, which opens and plays the movie through
// control functions; the movie's frames then reach the screen from the idle tick.
TEST_F(StartUpWithProbeTest, TheOceanPagesMovieButtonPlaysTheSampleMovieThroughTheLibrary)
{
    ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
    Pump();
    ProbeState* probe = Probe();
    ASSERT_NE(probe, nullptr);
    ASSERT_TRUE(DoPageJump(sample::kOceanPage, false, nullptr, false, false));
    Pump();
    static const plat::Palette palette = sample::SamplePalette();
    static std::vector<uint32_t> results;
    static std::vector<uint32_t> shown;
    results.clear();
    shown.clear();
    constexpr uint32_t kHotspotSlot = 5;
    probe->inside = [probe](uint32_t slot, EventFunctionTable*) {
        if (slot != kHotspotSlot || probe->events.back().text != "movie") return;
        ControlFunctionBlock b{};
        b.window = -1;
        b.x = sample::kMovieX;
        b.y = sample::kMovieY;
        b.text = sample::kMovieFileName;
        b.callback = [](uint32_t, uint32_t event, uint32_t frame) {
            if (event == kMediaEventFrameShown) shown.push_back(frame);
        };
        b.pointer = const_cast<plat::PaletteEntry*>(palette.data());
        results.push_back(static_cast<uint32_t>(
            plat::SendMessage(probe->mainWindow, kControlFunctionMessage, kCfOpenAVIMovie,
                              reinterpret_cast<intptr_t>(&b))));
        ControlFunctionBlock play{};
        play.handle = b.handle;
        play.flag1 = 1;
        results.push_back(static_cast<uint32_t>(
            plat::SendMessage(probe->mainWindow, kControlFunctionMessage, kCfPlayAVIMovie,
                              reinterpret_cast<intptr_t>(&play))));
    };
    ClickOn(sample::kOceanPage, "movie");
    ASSERT_EQ(results, (std::vector<uint32_t>{kCfResultSuccess, kCfResultSuccess})) << ReadLog();
    // Half-way through the two seconds the screen shows the frame of that time.
    for (int i = 0; i < 200 && (shown.empty() || shown.back() < 10); ++i) {
        plat::AdvanceManualTick(10);
        plat::PumpOnce();
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_GT(ShareOfPictureOnScreen(sample::SampleMovieFrame(shown.back()), sample::kMovieWidth,
                                     sample::kMovieX, sample::kLinesFromTop + sample::kMovieY),
              0.95);
    probe->inside = nullptr;
}

TEST_F(StartUpWithProbeTest, DisplayFailureClosesTheWindowWithoutEventsToTheUnstartedLibrary)
{
    // Another display holds the screen, so the engine's cannot be made.
    auto other = plat::Display::Create();
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(app.InitInstance());
    ASSERT_NE(app.MainWindow(), nullptr);
    EXPECT_FALSE(plat::IsWindow(app.MainWindow()->Handle()));
    ProbeState* probe = Probe();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->events.empty()) << probe->events.front().slot;
    EXPECT_EQ(app.ExitInstance(), 0);
}

TEST_F(StartUpWithProbeTest, LibrarySoundHearsItsEndBeforeTheShutDownEvent)
{
    UseSilentSound();
    ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
    Pump();
    ProbeState* probe = Probe();
    ASSERT_NE(probe, nullptr);
    // Each notification with the number of library events seen before it.
    static std::vector<std::pair<uint32_t, size_t>> notes;
    static ProbeState* s_probe;
    notes.clear();
    s_probe = probe;
    probe->inside = [](uint32_t slot, EventFunctionTable*) {
        if (slot != 17 || !notes.empty()) return;
        ControlFunctionBlock block{};
        block.text = sample::kChimeFile;
        block.callback = [](uint32_t, uint32_t event, uint32_t) {
            notes.emplace_back(event, s_probe->events.size());
        };
        ASSERT_EQ(plat::SendMessage(g_hMainWindow, WM_APP_CONTROL_FUNCTION, kCfLoadWaveSound,
                                    reinterpret_cast<intptr_t>(&block)),
                  kCfResultSuccess);
        block.flag1 = 1;
        ASSERT_EQ(plat::SendMessage(g_hMainWindow, WM_APP_CONTROL_FUNCTION, kCfPlayWaveSound,
                                    reinterpret_cast<intptr_t>(&block)),
                  kCfResultSuccess);
    };
    plat::PostMessage(g_hMainWindow, plat::WM_MOUSEMOVE, 0, plat::MakePointParam(10, 10));
    Pump();
    probe->inside = nullptr;
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1].first, uint32_t{kMediaEventStarted});
    ASSERT_NE(GetWaveSound(0), nullptr);
    EXPECT_EQ(g_aWaveSounds.At(0)->lockCount, 1u);

    plat::PostMessage(g_hMainWindow, plat::WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(GetWaveSound(0), nullptr);
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[2].first, uint32_t{kMediaEventStopped});
    EXPECT_EQ(notes[3].first, uint32_t{kMediaEventDeleted});
    ASSERT_EQ(probe->events.back().slot, kOnShutdown);
    EXPECT_LT(notes[3].second, probe->events.size()) << "the sound ended before the shut-down";
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(notes.size(), 4u);
}

}  // namespace
