// Common ground of the display tests: the engine fixture with the manual clock, the headless
// host, a PUB.PAL of the test's palette and the display set up from it; no window installed.
#pragma once

#include <cstdint>
#include <string>

#include "engine/display/display_manager.h"
#include "platform/gfx/headless_host.h"
#include "platform/gfx/palette.h"
#include "tests/support/engine_fixture.h"

class DisplayFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A palette with a distinct colour in every entry and no (0, 255, 255).
    static plat::Palette TestPalette();
    void WritePubPal(const plat::Palette& palette);
    void WriteDataFile(const std::string& relative, const std::string& bytes) const;

    plat::Display& Screen() { return *GetDisplay(); }
    plat::Surface& Back() { return Screen().BackBuffer(); }

    plat::HeadlessHost host;
};

// Rectangles of the windows that a test says exist (ids -1, -3, 0..19), with hotspot counts.
struct FakeWindows {
    struct Entry {
        bool exists = false;
        plat::Rect rect{};
        uint32_t hotspots = 0;
    };
    Entry main, bar, popups[20];
    // Installs windowRect into g_ScreenWindows, answering from `current`.
    void Install();
    static FakeWindows* current;
};
