/*
 * Sets the engine's globals to a known state for each page test and puts them back afterwards.
 * Page and info files are built in memory, written to the host's D drive and read back through the
 * engine's own readers, so a test covers the file path as well. Show then finds a page in the
 * table that WritePages read and displays it for the test owner; pages must therefore be written
 * first.
 */
#include "tests/support/page_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/base/engine_globals.h"
#include "engine/base/engine_settings.h"
#include "engine/base/info_file.h"
#include "engine/link/control_program.h"
#include "engine/pages/buttons_backgrounds.h"
#include "engine/pages/publication_data.h"
#include "platform/base/tick.h"
#include "platform/gfx/palette.h"
#include "tools/pubwriter/info_writer.h"

namespace {

// Reads four bytes, lowest first; at + 3 must lie inside the vector, as nothing checks it.
uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

}  // namespace

plat::Surface* TestPageOwner::MakePageSurface(uint32_t width, uint32_t height)
{
    // A surface of the right size is reused with its pixels; another size replaces it, and
    // pointers handed out earlier then dangle.
    if (!surface || uint32_t(surface->Width()) != width || uint32_t(surface->Height()) != height) {
        surface = plat::Surface::Create(static_cast<int32_t>(width), static_cast<int32_t>(height));
    }
    return surface.get();
}

plat::Palette PageFixture::TestPalette()
{
    plat::Palette palette{};
    for (int i = 0; i < 256; ++i) {
        palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0};
    }
    return palette;
}

void PageFixture::SetUp()
{
    EngineFixture::SetUp();
    UseLog("C:\\ENGINE.LOG");
    plat::UseManualClock(100000);
    g_PubInfo = PubInfoBlock{};
    g_PubInfo.buildMode = 1;
    g_dwBookWidth = 640;
    g_dwBookHeight = 480;
    g_szControlProgPath[0] = '\0';
    g_ControlProgram.Reset();
    g_EngineModes = {};
    g_PageObjectHooks = {};
    plat::SetPaletteInForce(TestPalette());
    page.SetOwner(&owner, -1);
}

void PageFixture::TearDown()
{
    page.Unload();
    table.Free();
    // The probe's state lives inside the library, so it is reset before the control program lets
    // the library go.
    if (probe != nullptr) probe->Reset();
    g_ControlProgram.Reset();
    g_ButtonsBackgrounds.Free();
    g_PublicationData.Free();
    g_PubInfo = PubInfoBlock{};
    plat::UseRealClock();
    EngineFixture::TearDown();
}

void PageFixture::WritePages(const std::vector<pubwriter::Page>& pages)
{
    WritePageBytes(pubwriter::BuildPageFile(pages));
}

void PageFixture::WritePageBytes(const std::vector<uint8_t>& bytes)
{
    // The old table goes before its file is overwritten. The new file stays open, since Show reads
    // pages through table.File().
    table.Free();
    WriteHostFile("D", "VIVDATA/PAGES.DAT", std::string(bytes.begin(), bytes.end()));
    std::FILE* file = std::fopen(HostPath("D", "VIVDATA/PAGES.DAT").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(table.ReadFrom(file, "D:\\VIVDATA\\PAGES.DAT"));
}

bool PageFixture::Show(uint32_t n, int32_t windowId, plat::Point start)
{
    page.SetOwner(&owner, windowId);
    // Any other window gets a new surface at each call; the main window (-1) passes on the owner's
    // surface as it is, null at first.
    if (windowId != -1) owner.surface = plat::Surface::Create(surfaceWidth, surfaceHeight);
    uint32_t offset = 0, length = 0;
    if (!table.GetLocation(n, &offset, &length)) return false;
    plat::Surface* surface = owner.surface.get();
    const bool shown = page.Display(table.File(), offset, length, surface, n, start);
    lastStart = start;
    return shown;
}

void PageFixture::LoadProbe()
{
    std::snprintf(g_PubInfo.szControlProgram, sizeof g_PubInfo.szControlProgram, "PROBEGAME.DLL");
    // A failed ASSERT leaves only this helper, not the test, and probe then keeps its earlier
    // value.
    ASSERT_EQ(g_ControlProgram.Load(), 1u);
    auto getState = g_ControlProgram.Library().FindFunction<ProbeGetStateFn>(kProbeGetStateExport);
    ASSERT_NE(getState, nullptr);
    probe = getState();
    probe->Reset();
}

void PageFixture::ReadSections(const pubwriter::ButtonsBackgrounds& buttons,
                               const std::vector<pubwriter::TextStyle>& styles)
{
    pubwriter::InfoFile info;
    info.buttonsAndBackgrounds = pubwriter::BuildButtonsBackgrounds(buttons);
    info.pubData = pubwriter::BuildPublicationData({}, styles);
    std::vector<uint8_t> bytes = pubwriter::BuildInfoFile(info);
    WriteHostFile("D", "VIVDATA/KESTAINF.DAT", std::string(bytes.begin(), bytes.end()));
    std::FILE* file = std::fopen(HostPath("D", "VIVDATA/KESTAINF.DAT").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // Each section's position is taken from the bytes just built, so it follows wherever the
    // writer put the section.
    EXPECT_TRUE(
        g_ButtonsBackgrounds.Initialise(file, GetU32(bytes, 44), "D:\\VIVDATA\\KESTAINF.DAT"));
    EXPECT_TRUE(g_PublicationData.Initialise(file, GetU32(bytes, 40), "D:\\VIVDATA\\KESTAINF.DAT"));
    std::fclose(file);
}
