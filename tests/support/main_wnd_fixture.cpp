/*
 * Tests the engine's main window on top of the display fixture, with pages built on the fly and a
 * probe library as the control program. A test creates the window first and then shows pages in
 * it, since ShowPage works through the window. Window state and control program are reset both
 * before and after each test. The fixture owns the open page file, but only borrows the probe
 * state from the loaded library.
 */
#include "tests/support/main_wnd_fixture.h"

#include <fstream>

#include "engine/base/engine_globals.h"
#include "engine/base/info_file.h"
#include "engine/link/control_program.h"
#include "engine/window/idle_tick.h"
#include "engine/window/input_routing.h"
#include "engine/window/view_particles.h"
#include "engine/window/view_scroll.h"
#include "tests/support/probe_library/probe_library.h"

namespace {

void ResetMainWindowState()
{
    g_bAppActive = 1;
    g_bLastActivationSent = 1;
    g_dwStatusBarRedrawDeadline = kNoTick;
    g_bStatusBarRedrawArmed = 0;
    g_MainWndLinks = TCMainWndLinks{};
    g_InputModes = TCInputModes{};
    g_EngineModes = TCEngineModes{};
    g_bComposingFrame = 0;
    g_bPresentPending = 0;
    ResetViewSettings();
    ResetInputRouting();
    ResetIdleTick();
    ResetParticleOverlay();
}

}  // namespace

void MainWndFixture::SetUp()
{
    // The display must exist before the window's own state is set.
    DisplayFixture::SetUp();
    ResetMainWindowState();
    g_ControlProgram.Reset();
    g_PubInfo.buildMode = 1;  // Release: page images come from the page file
}

void MainWndFixture::TearDown()
{
    // The probe state was obtained from the loaded library, so it is reset and its pointer dropped
    // before the control program is reset below.
    if (probe != nullptr) probe->Reset();
    probe = nullptr;
    // The window goes before the page file is closed, because its page was given that file to
    // read, and before the display is released at the end.
    wnd.reset();
    if (pageFile != nullptr) std::fclose(pageFile);
    pageFile = nullptr;
    ResetMainWindowState();
    g_ControlProgram.Reset();
    g_PubInfo.szControlProgram[0] = '\0';
    g_dwBookWidth = 640;
    g_dwBookHeight = 480;
    g_PubInfo.linesFromTop = 0;
    g_PubInfo.buildMode = 0;
    DisplayFixture::TearDown();
}

bool MainWndFixture::CreateWindow(uint32_t bookWidth, uint32_t bookHeight, int32_t linesFromTop)
{
    // Book size and top offset are set before the window is constructed, so that they are in place
    // while it is created.
    g_dwBookWidth = bookWidth;
    g_dwBookHeight = bookHeight;
    g_PubInfo.linesFromTop = linesFromTop;
    wnd = std::make_unique<TCMainWnd>();
    return wnd->CreateFullScreen("main", "main");
}

pubwriter::Page MainWndFixture::ColumnPage(const char* name, uint32_t width, uint32_t height,
                                           uint32_t flags)
{
    pubwriter::Page page;
    page.name = name;
    page.flags = flags;
    page.width = width;
    page.height = height;
    pubwriter::PageImage image;
    image.width = width;
    image.height = height;
    // Widening before the multiplication keeps it from being done in 32 bits where size_t is
    // larger.
    image.pixels.resize(size_t{width} * height);
    // Pixels are stored row by row without padding: at width 640, row 2, column 5 lands at index
    // 1285.
    for (uint32_t r = 0; r < height; ++r) {
        for (uint32_t c = 0; c < width; ++c)
            image.pixels[size_t{r} * width + c] = ColumnPixel(int32_t(c), int32_t(r));
    }
    page.images.push_back(image);
    pubwriter::Ornament ornament;
    ornament.name = "all";
    page.ornaments.push_back(ornament);
    return page;
}

bool MainWndFixture::ShowPage(const pubwriter::Page& page, int32_t x, int32_t y)
{
    std::vector<uint8_t> dyna;
    std::vector<uint8_t> block = pubwriter::BuildPageBlock(page, &dyna);
    // The length is taken before the dyna bytes are appended, so it covers the page block alone.
    // With a block of 1000 bytes and 200 dyna bytes, the file has 1200 bytes but Display gets
    // 1000.
    const uint32_t length = static_cast<uint32_t>(block.size());
    block.insert(block.end(), dyna.begin(), dyna.end());
    const std::string path = temp.path() + "/page" + page.name + ".dat";
    // The temporary stream closes at the end of this statement, so the data is written out before
    // the file is reopened for reading.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size()));
    if (pageFile != nullptr) std::fclose(pageFile);
    // The file stays open after this method returns, until the next page is shown or the test
    // ends.
    pageFile = std::fopen(path.c_str(), "rb");
    if (pageFile == nullptr) return false;
    plat::Surface* surface = nullptr;
    plat::Point start{x, y};
    return wnd->GetPage().Display(pageFile, 0, length, surface, 1, start);
}

ProbeState* MainWndFixture::StartProbe()
{
    // The library's name has to be in place before Load, which takes no argument.
    std::snprintf(g_PubInfo.szControlProgram, sizeof g_PubInfo.szControlProgram, "%s",
                  "PROBEGAME.DLL");
    if (g_ControlProgram.Load() != 1) return nullptr;
    auto getState = g_ControlProgram.Library().FindFunction<ProbeGetStateFn>(kProbeGetStateExport);
    if (getState == nullptr) return nullptr;
    probe = getState();
    probe->Reset();
    g_ControlProgram.Start();
    // Events recorded during Start are discarded, so a test sees only what follows; the rest of
    // the probe's state is kept.
    probe->events.clear();
    return probe;
}
