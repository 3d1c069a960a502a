/*
 * Builds the surroundings of the console tests on the mapped drive D and in the engine's globals,
 * and clears the globals again afterwards. StartConsole shows the menu publication, writes the
 * console's files and only then installs the console; opening it is left to the test. The page
 * fixture goes another way: it starts the publication without the console's files and loads single
 * pages through a page table onto a surface of its own. Both empty the probe's events and the log
 * last, so a test sees only what it caused.
 */
#include "tests/engine/console/console_fixture.h"

#include <cstdio>

#include "engine/actions/page_jump.h"
#include "engine/base/engine_log.h"
#include "engine/base/info_file.h"
#include "engine/console/console_sounds.h"
#include "engine/display/display_manager.h"
#include "engine/session/new_game.h"
#include "engine/session/saved_game_file.h"
#include "engine/session/saved_game_header.h"
#include "platform/files/paths.h"
#include "tests/support/page_builders.h"
#include "tests/support/probe_library/probe_library.h"
#include "tools/pubwriter/bmp_writer.h"
#include "tools/pubwriter/palette_writer.h"

namespace contest {

namespace {

// The position is the index SoundFile takes, unchecked, so the 14 names here and the 7 loops below
// must cover kConsoleSoundCount and kConsoleLoopCount.
const char* const kSoundNames[] = {"Synth7",   "MousClk5", "TekBip41", "Synth10",  "Blip9",
                                   "Stab3",    "blip20",   "Synth8",   "TekBip12", "TekBip23",
                                   "TekBip77", "TekBip59", "TekBip7",  "TekBip70"};
const char* const kLoopNames[] = {"airhiss", "cfan", "hum", "power", "water", "wind", "rain"};

void WriteCursor(const std::string& path, uint32_t size, uint8_t colour)
{
    pubwriter::Bmp8 bmp;
    bmp.width = size;
    bmp.height = size;
    bmp.pixels.assign(size_t{size} * size, colour);
    pubwriter::WriteBmp8(path, bmp);
}

}  // namespace

pubwriter::Ornament Image(const std::string& name, uint32_t image, int32_t x, int32_t y,
                          uint32_t flags)
{
    pubwriter::Ornament o;
    o.name = name;
    o.image = image;
    o.x = x;
    o.y = y;
    o.flags = flags;
    return o;
}

pubwriter::Page SolidPage(const std::string& name, uint8_t colour, uint32_t width, uint32_t height)
{
    pubwriter::Page page;
    page.name = name;
    page.width = width;
    page.height = height;
    // A zero size stays zero in the page itself, while its image falls back to 640 x 480; a width
    // of 0 and a height of 100 give a 640 x 100 image.
    page.images.push_back(
        vivtest::SolidImage(width == 0 ? 640 : width, height == 0 ? 480 : height, colour));
    page.ornaments.push_back(Image("bg", 0, 0, 0));
    return page;
}

std::string SoundFile(uint32_t index)
{
    return std::string("D:\\VIVTIME\\vn4sound\\") + kSoundNames[index] + ".wav";
}

std::string LoopFile(uint32_t index)
{
    return std::string("D:\\VIVTIME\\vn4sound\\loops\\") + kLoopNames[index] + ".wav";
}

}  // namespace contest

using namespace contest;

void ConsoleFixture::SetUp()
{
    MenuFixture::SetUp();
    kit = std::make_unique<WaveSoundKit>();
    g_ConsoleAccess = ConsoleAccessState{};
    g_nConsoleWelcomeSound = -1;
}

void ConsoleFixture::TearDown()
{
    // The console goes first, while its hooks, the sound kit and the main window are still there.
    // The globals cleared next outlive the fixture and would carry over into later tests.
    DestroyConsole();
    g_ScreenWindows.consoleOpen = nullptr;
    g_MainWndLinks.closeConsole = nullptr;
    g_NewGameHooks.destroyConsole = nullptr;
    g_SavedGameHooks = TCSavedGameHooks{};
    g_ConsoleAccess = ConsoleAccessState{};
    kit.reset();
    g_nConsoleWelcomeSound = -1;
    MenuFixture::TearDown();
}

plat::Palette ConsoleFixture::ConsolePalette()
{
    return StandardConsolePalette();
}

void ConsoleFixture::WriteConsolePages(const std::vector<pubwriter::Page>& pages)
{
    // A failed assertion leaves only this method; the caller runs on unless it checks for the
    // failure.
    ASSERT_TRUE(pubwriter::WritePageFile(HostPath("D", "VIVDATA/VIVARN4.DAT"), pages));
}

void ConsoleFixture::WriteConsolePages(const std::vector<uint8_t>& bytes)
{
    WriteDataFile("VIVARN4.DAT", std::string(bytes.begin(), bytes.end()));
}

void ConsoleFixture::StartConsole(const std::vector<pubwriter::Page>* pages,
                                  const std::vector<uint8_t>* palette)
{
    Start();
    // Fatal assertions inside Start return from Start alone, so without this check the setup would
    // go on after a failed start.
    if (HasFatalFailure()) return;
    // Pages are numbered from 1 in this order, which makes "initial" page 2 and "menuscreen" page
    // 3.
    const std::vector<pubwriter::Page> standard = {SolidPage("other", kOtherColour),
                                                   SolidPage("initial", kInitialColour),
                                                   SolidPage("menuscreen", kMenuScreenColour)};
    WriteConsolePages(pages != nullptr ? *pages : standard);
    const std::vector<uint8_t> pal =
        palette != nullptr ? *palette : pubwriter::BuildRiffPaletteFile(ConsolePalette());
    WriteDataFile("VIVARN4.PAL", std::string(pal.begin(), pal.end()));
    WriteCursor(HostPath("D", "VIVDATA/CURSORS/VN4ARROW.BMP"), 16, 60);
    WriteCursor(HostPath("D", "VIVDATA/CURSORS/VN4HAND.BMP"), 12, 61);
    for (uint32_t i = 0; i < kConsoleSoundCount; ++i)
        ASSERT_FALSE(WaveSoundKit::Write(SoundFile(i), WaveSoundKit::Tone(2000)).empty());
    for (uint32_t i = 0; i < kConsoleLoopCount; ++i)
        ASSERT_FALSE(WaveSoundKit::Write(LoopFile(i), WaveSoundKit::Tone(2000)).empty());
    InstallConsole();
    probe->events.clear();
    ClearLog();
}

std::vector<uint32_t> ConsoleFixture::ConsoleEvents() const
{
    std::vector<uint32_t> out;
    for (const ProbeEvent& e : probe->events)
        if (e.slot == 18) out.push_back(e.number);
    return out;
}

bool ConsoleFixture::MainPageShown()
{
    // The flag and the loaded page do not prove a repaint, so one pixel inside the game page is
    // compared as well.
    return g_bPageSuspended == 0 && wnd->GetPage().IsLoaded() &&
           ScreenAt(320, menutest::kTop + 10) == menutest::kGameColour;
}

// --- Pages straight from a file ------------------------------------------------------------------

void ConsolePageFixture::SetUp()
{
    ConsoleFixture::SetUp();
    Start();
    probe->events.clear();
    ClearLog();
    context.transparentIndex = kTransparent;
    surface = CreateSystemMemorySurface(640, 480);
    g_dwConsoleWorldAlarm = 0;
}

void ConsolePageFixture::TearDown()
{
    // Table and surface were made on top of the base setup, so they go before it is taken down.
    table.Free();
    surface.reset();
    ConsoleFixture::TearDown();
}

uint32_t ConsolePageFixture::LoadInto(TCConsolePage& page,
                                      const std::vector<pubwriter::Page>& pages,
                                      plat::Surface* target, uint32_t n)
{
    // Each call writes the same T.DAT, so the table read from the previous one is freed before the
    // file is replaced.
    table.Free();
    page.SetContext(&context);
    const std::string path = HostPath("D", "VIVDATA/T.DAT");
    EXPECT_TRUE(pubwriter::WritePageFile(path, pages));
    FILE* file = std::fopen(path.c_str(), "rb");
    // A result of 0 can mean that the file did not open, that its table was not read or that page
    // n is not in it; otherwise the result is the page's own.
    if (file == nullptr || !table.ReadFrom(file, path.c_str())) return 0;
    uint32_t offset = 0, length = 0;
    if (!table.GetLocation(n, &offset, &length)) return 0;
    return page.Load(table.File(), offset, length, target, n);
}

void ConsolePageFixture::UsePanelContext(const plat::Rect* panel)
{
    context.whiteIndex = kWhite;
    context.greyIndex = 203;
    context.redIndex = 204;
    context.greenIndex = 205;
    context.lightGreyIndex = 206;
    // Only the pointer is kept, so the caller's rectangle must live as long as the context is
    // used.
    context.panelRect = panel;
    probe->answers[26] = 1;
}

size_t ConsolePageFixture::LogCount(const std::string& text) const
{
    const std::string log = ReadLog();
    size_t count = 0;
    // The search resumes one character after each hit, so overlapping matches count: "aa" occurs
    // twice in "aaa".
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
}
