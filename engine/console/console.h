// The control-computer console: a full-screen mode of the engine with its own page file
// (VIVARN4.DAT), palette (VIVARN4.PAL), cursors, font and sounds. OpenConsole suspends the
// main page and starts the console; CloseConsole destroys it and gives the screen, palette and
// cursor back to the main window.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/console/console_page.h"
#include "engine/console/console_saved_state.h"
#include "engine/display/mode_cursor.h"
#include "engine/pages/page_table.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/palette.h"

inline constexpr const char* kConsolePagesFile = "VIVARN4.DAT";
inline constexpr const char* kConsolePaletteFile = "VIVARN4.PAL";
inline constexpr const char* kConsoleArrowFile = "CURSORS\\VN4ARROW.BMP";
inline constexpr const char* kConsoleHandFile = "CURSORS\\VN4HAND.BMP";
// The face of the console's run-time text.
inline constexpr const char* kConsoleFontFace = "systemfont";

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

// Opens the console's page file and reads its table; false after reporting.
bool OpenConsolePageTable(TCPageTable& pages);
// Page n's size from the console's page table: its header's (0 meaning the screen's).
enum class ConsolePageSizeRead { kRead, kMissing, kUnreadable };
ConsolePageSizeRead ReadConsolePageSize(const TCPageTable& pages, uint32_t page, uint32_t* width,
                                        uint32_t* height, PageHeader* header);
// What is wrong with an embedded page's visible area on the screen.
enum class VisibleAreaFault { kNone, kInvalid, kTooSmall };
VisibleAreaFault CheckVisibleArea(const plat::Rect& area);
// The embed and panel verbs' checks of where a page goes; each false after reporting.
bool VisibleAreaFitsScreen(const plat::Rect& area);
bool EmbeddedPageFillsArea(uint32_t width, uint32_t height, const plat::Rect& area);
bool PanelPageFitsScreen(const char* name, uint32_t x, uint32_t y, uint32_t width, uint32_t height);
// Whether a console could show saved state `s` from `pages`: the main page is a whole screen,
// the embedded page exists and fills its area, the panel page exists and fits on the screen.
// False after reporting the first fault as the page's load or its verb would, naming the page.
bool CanShowConsoleSavedState(const ConsoleSavedState& s, const TCPageTable& pages);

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
    plat::Rect VisibleArea() const { return m_rcVisible; }
    plat::Point ScrollPosition() const { return m_ptScroll; }
    plat::Rect OutlineRect() const { return m_rcOutline; }
    uint32_t LocationMapCovered() const { return m_bLocationMapCovered; }

    // --- Input, frame and clock ----------------------------------------------------------------
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags);
    void OnKeyUp(uint32_t key, uint32_t repeat, uint32_t flags);
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y);
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y);
    // The right button backs out of the console, as it backs out of a page everywhere else.
    void OnRButtonUp();
    // The console's tick, every tick of the main window's timer.
    void OnTimer();
    // Serves the recompose request; never asks for more idle time.
    bool OnIdle(uint32_t count);
    // The cursor forgotten, the frame composed whole and presented.
    void Repaint();
    // The three pages, the outline, the cursor and the clock into the back buffer; no present.
    // Only the part of the screen that changed since the last frame is composed again: what
    // the pages' pixels, their places, the cursor or anything else drawing into the back
    // buffer changed.
    bool ComposeFrame();
    // Only the embedded page's visible area (after a scroll).
    bool RedrawEmbeddedView();
    // show: at `point` (the mouse position when null); else taken away. No present.
    void DrawCursor(bool show, const plat::Point* point);
    void DrawClock(bool force, bool present);
    void UpdateLocationMarkers();

    // --- Action verbs --------------------------------------------------------------------------
    // Runs a record: its sound, then its verb; false for a failed or refused verb. `fromPlayer`
    // records come from a hotspot and are refused while the application is inactive.
    bool DispatchAction(ConsoleActionRecord* record, bool fromPlayer);
    void ClampEmbeddedScroll();
    bool EmbedPage(const ConsoleActionRecord& record);
    bool DisplayPanelPage(const ConsoleActionRecord& record);
    // Verb 23: shows, then hides, the masks' groups on the three pages.
    bool SetOrnamentGroups(const ConsoleActionRecord& record);
    void AfterAction(const ConsoleActionRecord* record);
    // The groups a page of `mode` starts with while it loads: a panel page shows only its
    // unit's group, when the unit is one of its own.
    void SelectPanelGroups(uint32_t mode);
    // A main page was shown (`previous`: the one before): text entry, a map's zoom page.
    void OnPageEntered(const char* page, const char* previous);
    const char* PanelUnitName() const { return m_szPanelUnit; }
    bool ScrollEmbeddedPage(const ConsoleActionRecord& record);
    const char* LastActionName() const { return m_szLastAction; }

    // --- Saved games ---------------------------------------------------------------------------
    // Writes the block's length word and the block at the file's position; false with
    // *error 29 after reporting.
    bool SaveData(FILE* file, uint32_t* error, const char* path);
    // The open console rebuilt from a saved block: palette, colours, main page with its groups
    // and readout, embedded page at its scroll position, panel for its unit. No block (null or
    // size 0) changes nothing; a damaged one is refused with its line.
    bool ReconstituteLoadedData(const uint8_t* block, uint32_t size);
    // While a rebuild runs: the saved probe and readout rows (true); else false, nothing written.
    bool GetSavedSensorSelection(uint32_t* probe, uint32_t* readout) const;
    // The block as the console stands now.
    ConsoleSavedState SavedState() const;

    // --- Typed access texts --------------------------------------------------------------------
    // Starts text entry when `page` is one of the three access pages.
    void StartTextEntry(const char* page);
    void DrawTypedText();
    void CheckPassword();
    const char* TypedText() const { return m_szTyped; }
    // A refused text is answered in its box until the next key.
    bool ShowsRefusal() const { return m_bRefused != 0; }

    // Asks for a composed frame at the next idle.
    void RequestRecompose() { m_Context.recompose = 1; }

private:
    bool FindColours();
    // The context's colour indices from the seven found or restored.
    void UseColours();
    // The console palette into the display's; a failure is reported and tolerated.
    void ApplyPalette();
    // The action of a press (or release) offered to the main, embedded and panel page.
    bool FindClickAction(bool press, uint32_t flags, int32_t x, int32_t y,
                         ConsoleActionRecord* out);
    // A hotspot's record: verb 24 closes the console, any other is dispatched.
    void RunAction(ConsoleActionRecord& record);
    // Composes and presents a changed console, with highlight and cursor re-evaluated at once.
    void ShowNewFrame();
    // Page n's size from its header (0 meaning the screen's); false after reporting with the
    // caller's lines for a page outside the table and an unreadable header.
    bool ReadPageSize(uint32_t page, const char* missing, const char* unreadable, uint32_t* width,
                      uint32_t* height, PageHeader* header);
    // Whether the main page shows an image (not its transparent colour) at a screen point.
    bool IsOverMainImage(int32_t x, int32_t y) const;
    // Text entry's share of a key-down.
    void TextEntryKey(uint32_t key);
    // A font of the console's face in which the refusal fits its text box; 0 when none can be
    // made. The caller deletes it.
    plat::GdiObject RefusalFont(plat::DcHandle dc) const;
    // Whether the typed text is the access text of setting n; a missing one matches nothing.
    bool AccessTextMatches(uint32_t n);
    // The panel page gone without a new frame: its surface, rectangle and the highlight.
    void ClosePanel();
    static void ShowGroups(TCConsolePage& page, uint32_t mask, uint32_t show, uint32_t* changed);
    // A detail page (when the page file has it) as the panel at its usual place.
    void ShowDetailPanel(const char* page);
    // The species page's highlight images, by the last action.
    void ShowSpeciesHighlight();
    bool CursorHand() const { return m_Context.cursorKind == kConsoleCursorHand; }
    // One of the clock's two texts (0 the time, 1 the date) as the library answers it now.
    struct ClockReading {
        bool answered = false;
        char text[100] = {};
    };
    static constexpr size_t kClockTexts = 2;
    static ClockReading ReadClock(size_t which);
    // Draws a clock text into its rectangle when it changed (or forced); false when the device
    // context could not be had.
    bool DrawClockReading(size_t which, const ClockReading& reading, bool force, bool present);

    // What the back buffer was last composed from, so that the next frame composes only the
    // part of the screen that changed since: a page's pixels, where the pages lie, what
    // anything else drew over the frame.
    struct ComposedFrom {
        bool known = false;
        uint64_t back = 0;
        uint64_t main = 0;
        uint64_t embedded = 0;
        uint64_t panel = 0;
        bool hasMain = false;
        bool hasEmbedded = false;
        bool hasPanel = false;
        plat::Rect visible{};
        plat::Point scroll{};
        plat::Rect panelRect{};
        plat::Rect outline{};
        uint32_t transparent = 0;
        uint32_t background = 0;
        uint32_t palette = 0;
        plat::GdiObject font = 0;
    };
    // The part of the screen to compose again: the whole screen when the last frame is not
    // known or its colours changed.
    plat::Rect ChangedSinceComposed(const plat::Surface& back) const;
    // Steps 1 to 5 of a frame, the background to the panel, inside `area` only.
    bool ComposeArea(plat::Surface& back, const plat::Rect& area);
    void NoteComposed(const plat::Surface& back);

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
    char m_szPageName[kPageNameSize] = {};
    plat::Rect m_rcOutline{-1, -1, -1, -1};
    char m_szLastHot[kPageNameSize] = {};
    uint32_t m_bLocationMapCovered = 0;
    uint32_t m_bRestoring = 0;
    // Meaningful only while m_bRestoring is set.
    uint32_t m_dwRememberedMask = 0;
    uint32_t m_dwSavedProbeRow = 0;
    uint32_t m_dwSavedReadoutRow = 0;
    plat::GdiObject m_hFont = 0;
    uint32_t m_bTextEntry = 0;
    uint32_t m_dwEmail1 = 0;
    uint32_t m_dwEmailPw = 0;
    uint32_t m_dwSynth1 = 0;
    uint32_t m_dwSynthPw = 0;
    plat::Rect m_rcVisible{0, 0, 0, 0};
    plat::Point m_ptScroll{0, 0};
    uint32_t m_bScrollPresented = 0;
    // The clock texts last drawn, and whether each one's box is on the screen.
    char m_aszLastClock[kClockTexts][100] = {};
    bool m_abClockShown[kClockTexts] = {};
    ComposedFrom m_Composed;
    char m_szLastLocation[kPageNameSize] = {};
    char m_szLastAction[kPageNameSize] = {};
    char m_szTyped[20] = {};
    uint32_t m_bRefused = 0;
    char m_szPanelUnit[kPageNameSize] = {};
    plat::Rect m_rcTextBox{0, 0, 0, 0};
    uint32_t m_dwTextBoxColour = 0;
};

// A system-memory surface for the console; none: class 6 and `format` (width, height, error).
std::unique_ptr<plat::Surface> CreateConsoleSurface(uint32_t width, uint32_t height,
                                                    const char* format);
// Keeps `surface` when it has this size, else makes a new one as CreateConsoleSurface does.
bool KeepOrCreateSurface(std::unique_ptr<plat::Surface>& surface, uint32_t width, uint32_t height,
                         const char* format);

// The console while it is open, else null.
extern TCConsole* g_pConsole;
// The main palette saved when the console opened, put back when it closes.
extern plat::Palette g_aConsoleSavedPalette;

// The saved main palette copied out or in; false while the console is closed or for null.
bool GetConsoleSavedPalette(plat::PaletteEntry* out);
bool SetConsoleSavedPalette(const plat::PaletteEntry* entries);

// Opens the console (already open: true); `block` is a saved game's console block or null.
// False when it could not start; it is closed again then.
bool OpenConsole(const uint8_t* block, uint32_t size);
// Closes the console (none open: nothing). Speed 0..3 fades back to the main palette at that
// speed; -1 sets it at once.
void CloseConsole(int32_t fadeSpeed);
// Destroys an open console without anything else of closing (a new game). Inside one of the
// console's own handlers the object is only freed when the outermost one returns.
void DestroyConsole();

// Held around everything that runs inside the console's handlers: a console closed meanwhile
// is freed when the outermost scope ends.
struct ConsoleCallScope {
    ConsoleCallScope();
    ~ConsoleCallScope();
    ConsoleCallScope(const ConsoleCallScope&) = delete;
    ConsoleCallScope& operator=(const ConsoleCallScope&) = delete;
};

// Fills the engine's hooks that open the console, ask whether it is open and close it.
void InstallConsole();
// Fills the saved-game file's hooks by which a save writes the console's block and a load
// checks it and brings the console back.
void InstallConsoleSavedGameHooks();
