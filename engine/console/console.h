// The control-computer console: a full-screen mode of the engine with its own page file
// (VIVARN4.DAT), palette (VIVARN4.PAL), cursors, font and sounds. OpenConsole suspends the
// main page and starts the console; CloseConsole destroys it and gives the screen, palette and
// cursor back to the main window.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/console/console_page.h"
#include "engine/display/mode_cursor.h"
#include "engine/pages/page_table.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/palette.h"

inline constexpr const char* kConsolePagesFile = "VIVARN4.DAT";
inline constexpr const char* kConsolePaletteFile = "VIVARN4.PAL";
inline constexpr const char* kConsoleArrowFile = "CURSORS\\VN4ARROW.BMP";
inline constexpr const char* kConsoleHandFile = "CURSORS\\VN4HAND.BMP";
// A console block of a saved game is exactly this long.
inline constexpr uint32_t kConsoleSavedBlockSize = 1152;

// The seven colours the console paints with, in the order they are looked for.
enum ConsoleColour : uint32_t {
    kConsoleWhite,
    kConsoleOffWhite,
    kConsoleTransparent,
    kConsoleGreyText,
    kConsoleRedText,
    kConsoleGreenText,
    kConsoleLightGrey,
    kConsoleColourCount
};

class TCConsole {
public:
    TCConsole();
    ~TCConsole();
    TCConsole(const TCConsole&) = delete;
    TCConsole& operator=(const TCConsole&) = delete;

    // The start; false after reporting (the caller closes the console again).
    bool Go(const uint8_t* block, uint32_t size);
    // Shows page n (1-based) as the main page; false after reporting.
    bool LoadPage(uint32_t page);
    // Reads VIVARN4.PAL into the console palette; false after reporting.
    bool LoadPalette();

    const plat::Palette& Palette() const { return m_Palette; }
    uint32_t ColourIndex(ConsoleColour colour) const { return m_aColours[colour]; }
    TCConsolePage& MainPage() { return m_MainPage; }
    TCConsolePage& EmbeddedPage() { return m_EmbeddedPage; }
    TCConsolePage& PanelPage() { return m_PanelPage; }
    plat::Surface* MainSurface() const { return m_pMainSurface.get(); }
    const TCPageTable& Pages() const { return m_Pages; }
    const TCModeCursor& Cursor() const { return m_Cursor; }
    ConsolePageContext& Context() { return m_Context; }
    const char* PageName() const { return m_szPageName; }
    plat::GdiObject Font() const { return m_hFont; }
    uint32_t TextEntry() const { return m_bTextEntry; }
    // The access pages' numbers; 0 when the page file has none of that name.
    uint32_t Email1Page() const { return m_dwEmail1; }
    uint32_t EmailPasswordPage() const { return m_dwEmailPw; }
    uint32_t Synth1Page() const { return m_dwSynth1; }
    uint32_t SynthPasswordPage() const { return m_dwSynthPw; }
    plat::Rect PanelRect() const { return m_rcPanel; }

private:
    bool FindColours();

    plat::Palette m_Palette{};
    TCConsolePage m_MainPage;
    TCConsolePage m_EmbeddedPage;
    TCConsolePage m_PanelPage;
    std::unique_ptr<plat::Surface> m_pMainSurface;
    std::unique_ptr<plat::Surface> m_pEmbeddedSurface;
    std::unique_ptr<plat::Surface> m_pPanelSurface;
    plat::Rect m_rcPanel{-1, -1, -1, -1};
    TCPageTable m_Pages;
    uint32_t m_aColours[kConsoleColourCount] = {};
    TCModeCursor m_Cursor;
    ConsolePageContext m_Context;
    char m_szPageName[11] = {};
    plat::Rect m_rcOutline{-1, -1, -1, -1};
    char m_szLastHot[kPageNameSize] = {};
    uint32_t m_bLocationMapCovered = 0;
    uint32_t m_bRestoring = 0;
    plat::GdiObject m_hFont = 0;
    uint32_t m_bTextEntry = 0;
    uint32_t m_dwEmail1 = 0;
    uint32_t m_dwEmailPw = 0;
    uint32_t m_dwSynth1 = 0;
    uint32_t m_dwSynthPw = 0;
};

// The console while it is open, else null.
extern TCConsole* g_pConsole;
// The main palette saved when the console opened, put back when it closes.
extern plat::Palette g_aConsoleSavedPalette;

// Opens the console (already open: true); `block` is a saved game's console block or null.
// False when it could not start; it is closed again then.
bool OpenConsole(const uint8_t* block, uint32_t size);
// Closes the console (none open: nothing). Speed 0..3 fades back to the main palette at that
// speed; -1 sets it at once.
void CloseConsole(int32_t fadeSpeed);
// Destroys an open console without anything else of closing (a new game).
void DestroyConsole();

// Fills the engine's hooks that open the console, ask whether it is open and close it.
void InstallConsole();
