// Common ground of the page tests: a page file written by the publication writer, a window
// that owns the page with a surface and a scroll position, the probe game library answering
// the page's events, and the buttons and text styles of an info file.
#pragma once

#include <memory>
#include <vector>

#include "engine/pages/page_table.h"
#include "engine/pages/tc_page.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/probe_library/probe_library.h"
#include "tools/pubwriter/page_writer.h"
#include "tools/pubwriter/publication_writer.h"

// Event slots the pages raise.
inline constexpr uint32_t kSlotHotspot = 5;
inline constexpr uint32_t kSlotTimedAction = 6;
inline constexpr uint32_t kSlotPageLoaded = 7;
inline constexpr uint32_t kSlotPageReady = 8;
inline constexpr uint32_t kSlotCompassHeading = 22;
inline constexpr uint32_t kSlotHotspotHighlight = 33;

class TestPageOwner : public TCPageOwner {
public:
    plat::Surface* PageSurface() override { return surface.get(); }
    plat::Surface* MakePageSurface(uint32_t width, uint32_t height) override;
    void LeavePage() override { ++leaves; }
    void GetScrollPosition(int32_t* x, int32_t* y) const override
    {
        *x = scrollX;
        *y = scrollY;
    }
    void SetScrollPosition(int32_t x, int32_t y) override
    {
        scrollX = x;
        scrollY = y;
    }
    void ShowPageChange() override { ++shows; }

    std::unique_ptr<plat::Surface> surface;
    int32_t scrollX = 0;
    int32_t scrollY = 0;
    int leaves = 0;
    int shows = 0;
};

class PageFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the page file and reads its table.
    void WritePages(const std::vector<pubwriter::Page>& pages);
    void WritePageBytes(const std::vector<uint8_t>& bytes);
    // Shows page n in `page` (owned by `owner` as window `windowId`); a window other than the
    // main one draws on the owner's surface, made here at `surfaceWidth` x `surfaceHeight`.
    bool Show(uint32_t n, int32_t windowId = -1, plat::Point start = {});
    // Loads the probe library; events are answered from probe->answers.
    void LoadProbe();
    // Reads the buttons and the text styles into the engine's globals through an info file.
    void ReadSections(const pubwriter::ButtonsBackgrounds& buttons,
                      const std::vector<pubwriter::TextStyle>& styles);
    // A palette whose entry i is (i, 255 - i, i / 2), so that colours are told apart.
    static plat::Palette TestPalette();

    TCPageTable table;
    TestPageOwner owner;
    TCPage page;
    ProbeState* probe = nullptr;
    int32_t surfaceWidth = 640;
    int32_t surfaceHeight = 480;
    plat::Point lastStart;
};
