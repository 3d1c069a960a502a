// Common ground of the menu and new-game tests: a publication with a game page and the menu's
// pages (every command hotspot, the highlight pictures of exitgame and savegame12, greyedsave,
// quit, overwrite, two credits pages and one help page), MENU.PAL, both menu cursors, the main
// window with the probe library, and menu mode and codes 83 and 84 installed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "interface/control_block.h"
#include "interface/control_results.h"
#include "tests/support/main_wnd_fixture.h"
#include "tests/support/probe_library/probe_library.h"
#include "tools/pubwriter/page_writer.h"

namespace menutest {

inline constexpr int32_t kTop = 56;
inline constexpr uint8_t kGameColour = 5;  // the game page's pixels
inline constexpr uint8_t kMenuKey = 250;   // (0, 255, 255) in MENU.PAL
// Menu page backgrounds and pictures, by colour.
inline constexpr uint8_t kTopColour = 20;
inline constexpr uint8_t kSaveColour = 21;
inline constexpr uint8_t kLoadColour = 22;
inline constexpr uint8_t kCreditsColour = 23;  // + index - 1
inline constexpr uint8_t kHelpColour = 26;
inline constexpr uint8_t kExit0 = 30, kExit1 = 31, kGreyed = 32, kQuit = 33, kOverwrite = 34;
inline constexpr uint8_t kSlot10 = 35, kSlot11 = 36;
inline constexpr uint8_t kArrowColour = 60, kHandColour = 61;

// Where the tests click: the centre of each command hotspot on the screen.
struct Place {
    int32_t x, y;
};
Place PlaceOf(const std::string& hotspot);
// The hotspot of slot n (1..20) on the save and load pages: 200 x 16 from (40, 20 + 20 n).
plat::Rect SlotRect(uint32_t slot);

}  // namespace menutest

class MenuFixture : public MainWndFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the publication (MENU.PAL given or the standard one), opens it and shows the
    // game page.
    void Start(const std::vector<uint8_t>* menuPal = nullptr);
    // The standard MENU.PAL palette.
    static plat::Palette MenuPalette();

    ControlFunctionResult Send(uint32_t code, ControlFunctionBlock* block);
    static ControlFunctionBlock Block();
    // Code 84 with the page name (null allowed), colour and saving-disabled flag.
    ControlFunctionResult OpenMenu(const char* page, const uint8_t* colour = nullptr,
                                   uint32_t savingDisabled = 0);
    void Move(int32_t x, int32_t y);
    void Click(int32_t x, int32_t y);
    void Click(const std::string& hotspot);
    void Key(uint32_t key, bool repeat = false);
    // Runs pending posted messages (synthetic mouse moves).
    void Pump();

    // The menu commands (slot 31) sent so far, as (command, slot).
    std::vector<std::pair<uint32_t, uint32_t>> MenuCommands() const;
    uint8_t ScreenAt(int32_t x, int32_t y);

    plat::Palette gamePalette;
};
