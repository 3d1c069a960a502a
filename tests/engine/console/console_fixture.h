// Common ground of the console tests: the menu tests' publication and main window with the
// probe library, plus the console's page file, palette, cursors and sounds, and the console's
// hooks installed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/console/console.h"
#include "platform/gfx/dc.h"
#include "tests/engine/console/console_palette.h"
#include "tests/engine/session/menu_fixture.h"
#include "tests/support/shown_text.h"
#include "tests/support/wave_kit.h"
#include "tools/pubwriter/page_writer.h"

namespace contest {

// Page colours.
inline constexpr uint8_t kInitialColour = 40, kMenuScreenColour = 41, kOtherColour = 42;

// A page of the given size filled by one opaque raw image "bg".
pubwriter::Page SolidPage(const std::string& name, uint8_t colour, uint32_t width = 640,
                          uint32_t height = 480);
// An image ornament.
pubwriter::Ornament Image(const std::string& name, uint32_t image, int32_t x, int32_t y,
                          uint32_t flags = 0);
using vivtest::ShowsText;

// The one-shot and loop sound files, by 0-based index, Windows form under drive D.
std::string SoundFile(uint32_t index);
std::string LoopFile(uint32_t index);

}  // namespace contest

class ConsoleFixture : public MenuFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The standard console palette: distinct entries with the seven colours at 200..206.
    static plat::Palette ConsolePalette();
    // The menu publication shown (its game page), then the console's files: the given pages
    // (default "other", "initial", "menuscreen"), the palette bytes (default the standard one),
    // both cursors, every sound; the console's hooks installed.
    void StartConsole(const std::vector<pubwriter::Page>* pages = nullptr,
                      const std::vector<uint8_t>* palette = nullptr);
    void WriteConsolePages(const std::vector<pubwriter::Page>& pages);
    void WriteConsolePages(const std::vector<uint8_t>& bytes);
    // Slot 18's events so far, as their numbers (0 opened, 1 closed).
    std::vector<uint32_t> ConsoleEvents() const;
    // Whether the game page is shown again (not suspended, its colour on the screen).
    bool MainPageShown();

    std::unique_ptr<WaveSoundKit> kit;
};

// A console page loaded straight from a page file of its own, for the page and item tests.
class ConsolePageFixture : public ConsoleFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes a file of these pages and loads page n into `page` (mode as set) onto `surface`.
    uint32_t LoadInto(TCConsolePage& page, const std::vector<pubwriter::Page>& pages,
                      plat::Surface* surface, uint32_t n = 1);
    uint32_t LoadInto(TCConsolePage& page, const pubwriter::Page& one, plat::Surface* surface)
    {
        return LoadInto(page, std::vector<pubwriter::Page>{one}, surface);
    }
    // The panel colours a console gives its pages (grey 203, red 204, green 205), the panel's
    // place for a drag's cursor clip, and the library taking every value it is sent.
    void UsePanelContext(const plat::Rect* panel);
    // Occurrences of `text` in the log.
    size_t LogCount(const std::string& text) const;

    ConsolePageContext context;
    TCPageTable table;
    std::unique_ptr<plat::Surface> surface;
};
