// The console object: opening, the start (palette, colours, surfaces, cursors, page file, font,
// sounds, first page), showing a main page, closing and destruction, and the hooks by which
// earlier parts of the engine reach it.
#include "engine/console/console.h"

#include <cstring>
#include <new>
#include <vector>

#include "engine/actions/dispatcher.h"
#include "engine/actions/page_jump.h"
#include "engine/base/data_location.h"
#include "engine/base/engine_log.h"
#include "engine/base/input_helpers.h"
#include "engine/base/result_text.h"
#include "engine/console/console_sounds.h"
#include "engine/display/display_manager.h"
#include "engine/display/fades.h"
#include "engine/display/palettes.h"
#include "engine/effects/sim_status_window.h"
#include "engine/effects/text_entry.h"
#include "engine/link/control_program.h"
#include "engine/media/avi_movies.h"
#include "engine/media/sprite_animations.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/session/new_game.h"
#include "engine/session/saved_game_header.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"
#include "interface/event_table.h"
#include "platform/gfx/display.h"
#include "platform/gfx/font.h"
#include "platform/gfx/host_input.h"
#include "platform/gfx/surface.h"
#include "platform/ui/messages.h"

// The open console, or null; the hooks below test it to see whether one is open. It owns the
// object: OpenConsole sets it and DestroyConsole takes it away.
TCConsole* g_pConsole = nullptr;
// The display's palette from before the console opened, saved by OpenConsole and given back by
// CloseConsole.
plat::Palette g_aConsoleSavedPalette{};

namespace {
// Depth of the console's handlers on the stack, and the consoles closed inside them.
int32_t g_nConsoleCallDepth = 0;
// Consoles taken out of g_pConsole while one of their handlers was still on the stack. The last
// ConsoleCallScope to end frees them.
std::vector<std::unique_ptr<TCConsole>> g_RetiredConsoles;
}  // namespace

ConsoleCallScope::ConsoleCallScope()
{
    ++g_nConsoleCallDepth;
}

ConsoleCallScope::~ConsoleCallScope()
{
    // Handlers can nest, for example when a repaint is asked for inside a mouse handler. The inner
    // scope takes the depth from 2 to 1 and frees nothing; the outer one takes it from 1 to 0 and
    // empties the list.
    if (--g_nConsoleCallDepth == 0) g_RetiredConsoles.clear();
}

namespace {

struct RequiredColour {
    uint8_t red, green, blue;
    const char* missing;
};

// The order of the rows matters: FindColours stores the match for row c in m_aColours[c], which is
// read back through the kConsole... colour constants. A new colour needs its row at the same place
// as its constant.
constexpr RequiredColour kRequiredColours[kConsoleColourCount] = {
    {255, 255, 255, "VN4: There is no full-white in the Vivarn 4 palette.  The Engine needs one."},
    {247, 247, 247,
     "VN4: There is no off-white in the Vivarn 4 palette (R = G = B = 247).  The Engine needs "
     "one."},
    {0, 255, 255,
     "VN4: There is no transparent colour (0, 255, 255) in the Vivarn 4 palette.  The Engine "
     "needs one."},
    {206, 206, 206,
     "VN4: There is no grey text-background colour (206, 206, 206) in the Vivarn 4 palette.  The "
     "Engine needs one."},
    {165, 140, 140,
     "VN4: There is no red text-background colour (165, 140, 140) in the Vivarn 4 palette.  The "
     "Engine needs one."},
    {162, 190, 165,
     "VN4: There is no green text-background colour (162, 190, 165) in the Vivarn 4 palette.  The "
     "Engine needs one."},
    {231, 231, 231,
     "VN4: There is no light grey background colour (231, 231, 231) in the Vivarn 4 palette.  The "
     "Engine needs one."},
};

const PageTableMessages kConsolePageTableMessages{
    "VN4: Failed to open the Vivarn 4 pages file %s.",
    "VN4: Failed to read from the Vivarn 4 pages file %s.",
    "VN4: Failed to allocate %lu bytes for the page table.",
    "VN4: Failed to read in the page table from the Vivarn 4 pages file %s.",
    "VN4: Page table entry %lu of the Vivarn 4 pages file %s has no terminated name.",
    "VN4: Page %lu's data lies beyond the end of the Vivarn 4 pages file %s.",
};

// Copies a name cut to size - 1 characters and terminated; a null name gives an empty one. `size`
// must be at least 1, since size - 1 would wrap at 0.
void CopyName(char* out, size_t size, const char* name)
{
    const size_t length = name != nullptr ? strnlen(name, size - 1) : 0;
    std::memcpy(out, name, length);
    out[length] = '\0';
}

}  // namespace

bool OpenConsolePageTable(TCPageTable& pages)
{
    return pages.Open(kConsolePagesFile, kConsolePageTableMessages);
}

// A surface of the console's own; none: class 6 and the caller's line with the size and error.
std::unique_ptr<plat::Surface> CreateConsoleSurface(uint32_t width, uint32_t height,
                                                    const char* format)
{
    plat::GfxResult result = plat::kGfxOk;
    std::unique_ptr<plat::Surface> surface =
        plat::Surface::Create(static_cast<int32_t>(width), static_cast<int32_t>(height), &result);
    if (!surface) {
        ReportEngineFailure(6, format, static_cast<unsigned long>(width),
                            static_cast<unsigned long>(height), DirectDrawErrorText(result));
    }
    return surface;
}

// --- The object ------------------------------------------------------------------------------

TCConsole::TCConsole()
{
    // The context holds pointers to members of this object, and its callback captures `this`, so
    // the console must stay at the address where it was built. A copied or moved console would
    // have a context that still refers to the old one.
    m_Context.panelRect = &m_rcPanel;
    m_Context.mainPage = &m_MainPage;
    m_Context.selectGroups = [this](TCConsolePage& page) { SelectPanelGroups(page.Mode()); };
    m_MainPage.SetContext(&m_Context);
    m_EmbeddedPage.SetContext(&m_Context);
    m_PanelPage.SetContext(&m_Context);
    ResetConsoleSoundHandles();
}

TCConsole::~TCConsole()
{
    DestroyAllSpriteAnimations();
    m_Cursor.Release();
    m_pMainSurface.reset();
    m_pEmbeddedSurface.reset();
    m_pPanelSurface.reset();
    m_Pages.Free();
    if (m_hFont != 0) plat::DeleteObject(m_hFont);
    m_hFont = 0;
    // The context's copy of the handle is cleared with the font, so that the pages, which are
    // unloaded last, cannot find a deleted font there.
    m_Context.font = 0;
    FreeConsoleSounds();
    m_PanelPage.Unload();
    m_EmbeddedPage.Unload();
    m_MainPage.Unload();
}

bool TCConsole::LoadPalette()
{
    return ReadPaletteDataFile(kConsolePaletteFile, "Vivarn 4", "Vivarn 4", m_Palette, "VN4: ");
}

// Searches m_Palette for an exact match of each required colour, so the palette must be loaded
// first. The lowest index wins: with white at 5 and at 255, 5 is stored. The first colour that is
// missing ends the start with its own message, and the context then keeps its old indexes.
bool TCConsole::FindColours()
{
    for (uint32_t c = 0; c < kConsoleColourCount; ++c) {
        const RequiredColour& want = kRequiredColours[c];
        bool found = false;
        for (size_t i = 0; i < m_Palette.size() && !found; ++i) {
            const plat::PaletteEntry& e = m_Palette[i];
            if (e.r == want.red && e.g == want.green && e.b == want.blue) {
                m_aColours[c] = static_cast<uint32_t>(i);
                found = true;
            }
        }
        if (!found) {
            ReportEngineFailure(18, "%s", want.missing);
            return false;
        }
    }
    UseColours();
    return true;
}

// Works from m_aColours alone, without looking at the palette, so the indexes must already be
// there. Code that changes them must call this again, or the context goes on with the old ones.
void TCConsole::UseColours()
{
    m_Context.transparentIndex = static_cast<uint8_t>(m_aColours[kConsoleTransparent]);
    m_Context.whiteIndex = static_cast<uint8_t>(m_aColours[kConsoleWhite]);
    m_Context.greyIndex = static_cast<uint8_t>(m_aColours[kConsoleGreyText]);
    m_Context.greenIndex = static_cast<uint8_t>(m_aColours[kConsoleGreenText]);
    m_Context.redIndex = static_cast<uint8_t>(m_aColours[kConsoleRedText]);
    m_Context.lightGreyIndex = static_cast<uint8_t>(m_aColours[kConsoleLightGrey]);
}

void TCConsole::ApplyPalette()
{
    // Without a display (tools) the palette in force takes it, as the engine's own writes do.
    plat::Display* display = plat::CurrentDisplay();
    // The comma expression makes both branches yield a result: the palette is written, then kGfxOk
    // stands as the answer. A failure is reported but does not stop the start.
    const plat::GfxResult result =
        display != nullptr ? display->SetPaletteEntries(0, plat::kPaletteSize, m_Palette.data())
                           : (WriteDisplayPalette(m_Palette, false), plat::kGfxOk);
    if (plat::GfxFailed(result)) {
        ReportEngineFailure(20,
                            "VN4: Failed to set entries in the DirectDraw palette.  DD error = %s",
                            DirectDrawErrorText(result));
    }
}

// Starts a console, either afresh (null block) or from saved-game data. The steps depend on their
// order: colours need the palette, page numbers need the open page table, and the first page needs
// the main surface. It returns false at the first step that fails and leaves what was made so far
// to its caller, which closes the console.
bool TCConsole::Go(const uint8_t* block, uint32_t size)
{
    // 1.
    m_bTextEntry = 0;
    m_MainPage.SetMode(kConsoleMainPage);
    m_EmbeddedPage.SetMode(kConsoleEmbeddedPage);
    m_PanelPage.SetMode(kConsolePanelPage);
    // 2.
    if (block != nullptr && size != kConsoleSavedBlockSize) {
        // A saved block of the wrong size is refused before the screen is touched or anything is
        // allocated. With a null block the size is not looked at.
        ReportEngineFailure(7, "VN4: Invalid saved-game data specified to 'Go' member function.");
        return false;
    }
    // 3.
    if (block == nullptr) {
        // The screen goes black before the new palette is applied; otherwise the old picture would
        // show for a moment in the console's colours.
        FadeToColour(0, 0, 0, false, 0, plat::kPaletteSize, 100);
        FillBackbuffer(0);
        PresentFrame(false);
        if (!LoadPalette()) return false;
        ApplyPalette();
        if (!FindColours()) return false;
    }
    // 4.
    m_pMainSurface = CreateConsoleSurface(
        kConsoleScreenWidth, kConsoleScreenHeight,
        "VN4: Failed to allocate DirectDraw surface of size %lu x %lu in system memory.  DD "
        "error = %s");
    if (!m_pMainSurface) return false;
    // 5. to 7. The hand's size serves both images; each is copied clipped to it.
    if (!m_Cursor.Load(kConsoleArrowFile, kConsoleHandFile)) return false;
    // 8.
    if (!OpenConsolePageTable(m_Pages)) return false;
    // 9. The face falls back to the platform's own; only a font that cannot be made at all
    // leaves the device contexts' default.
    plat::LogFont request;
    request.height = 18;
    request.weight = plat::kFwNormal;
    request.charSet = 1;
    request.outPrecision = 6;
    request.quality = 2;
    std::strncpy(request.faceName, kConsoleFontFace, sizeof request.faceName - 1);
    m_hFont = plat::CreateFontIndirect(request);
    if (m_hFont == 0) EngineLog("VN4: Failed to create logical font for writing run-time text.");
    m_Context.font = m_hFont;
    // 10.
    m_dwEmail1 = m_Pages.FindByName("email1");
    // These numbers are looked up once, while the table is open. FindByName gives 0 for a name
    // that is not there, as the test of `first` below relies on.
    m_dwEmailPw = m_Pages.FindByName("emailpw");
    m_dwSynth1 = m_Pages.FindByName("synth1");
    m_dwSynthPw = m_Pages.FindByName("synthpw");
    // 11.
    LoadConsoleSounds(-1);
    LoadConsoleLoops(-1);
    // 12.
    if (block != nullptr) return ReconstituteLoadedData(block, size);
    // A logged-in user starts at the menu, others at the initial page. If the table lacks the name
    // that was asked for, page 1 is loaded.
    uint32_t first = m_Pages.FindByName(g_ConsoleAccess.loggedIn == 1 ? "menuscreen" : "initial");
    if (first == 0) first = 1;
    return LoadPage(first);
}

// Replaces the main page. The location is looked up before anything is taken down, so an unknown
// page number leaves the current page standing. A failure in Load comes too late for that: the old
// pages are gone by then.
bool TCConsole::LoadPage(uint32_t page)
{
    // 1.
    uint32_t offset = 0, length = 0;
    if (!m_Pages.IsOpen() || !m_Pages.GetLocation(page, &offset, &length)) {
        ReportEngineFailure(7, "VN4: Failed to get offset and length of the data for page %lu.",
                            static_cast<unsigned long>(page));
        return false;
    }
    // 2.
    DestroyAllSpriteAnimations();
    m_bTextEntry = 0;
    m_Context.szHighlight[0] = '\0';
    // 3.
    m_MainPage.Unload();
    m_EmbeddedPage.Unload();
    m_PanelPage.Unload();
    // The embedded page and the panel lose their surfaces along with their content. The main
    // surface stays, as it is handed to Load below for the new page.
    m_pEmbeddedSurface.reset();
    m_pPanelSurface.reset();
    // The context points at this rectangle, so the old panel's place must not outlive the panel.
    m_rcPanel = plat::Rect{-1, -1, -1, -1};
    // 4. The page left behind decides a zoom page's first scroll.
    char previous[sizeof m_szPageName];
    // Saved before CopyName overwrites the name; both buffers have the same size.
    std::memcpy(previous, m_szPageName, sizeof previous);
    if (!m_MainPage.Load(m_Pages.File(), offset, length, m_pMainSurface.get(), page)) {
        // The old page is already unloaded, so its name must go too. The next LoadPage then passes
        // an empty previous name.
        m_szPageName[0] = '\0';
        return false;
    }
    CopyName(m_szPageName, sizeof m_szPageName, m_Pages.GetName(page));
    // 5.
    m_szLastHot[0] = '\0';
    m_rcOutline = plat::Rect{-1, -1, -1, -1};
    m_bLocationMapCovered = 0;
    // 6.
    if (m_bRestoring != 0) return true;
    // 7.
    ShowNewFrame();
    // Not reached during a restore, which returns above without showing a frame or entering the
    // page. It follows ShowNewFrame, so whatever the entry starts begins with the page already on
    // the screen.
    OnPageEntered(m_szPageName, previous);
    return true;
}

void TCConsole::ShowNewFrame()
{
    ComposeFrame();
    PresentFrame(true);
    // Moves still in the queue belong to the old picture and are dropped. One new move is then
    // posted, so that the spot under a resting cursor is evaluated against the new page. In the
    // reverse order the flush would remove the posted move as well.
    FlushMouseMessages();
    PostMouseMoveMessage();
}

// --- Opening and closing -----------------------------------------------------------------------

bool OpenConsole(const uint8_t* block, uint32_t size)
{
    // 1.
    if (g_pConsole != nullptr) return true;
    // 2.
    TCConsole* console = new (std::nothrow) TCConsole();
    // Nothing of the main mode has been touched yet, so running out of memory here leaves the
    // engine as it was.
    if (console == nullptr) return false;
    // 3.
    HideSimStatus(false);
    DestroyAllAviMovies();
    DestroyAllSpriteAnimations();
    // 4.
    if (!ReadDisplayPalette(g_aConsoleSavedPalette)) g_aConsoleSavedPalette = plat::Palette{};
    // 5.
    g_bStatusBarRedrawArmed = 0;
    // Cleared together with the armed flag, so that no status bar redraw stays due while the
    // console has the screen.
    g_dwStatusBarRedrawDeadline = kNoTick;
    if (g_pMainWnd != nullptr) g_pMainWnd->SetStatusBarCursorMode(false);
    EndTextEntry(true);
    plat::ClipCursor(nullptr);
    // 6.
    g_ControlProgram.OnConsole(kConsoleOpened);
    // 7.
    SuspendMainPage(true);
    // 8.
    g_pConsole = console;
    // g_pConsole is already set here, because CloseConsole does nothing without it. On failure it
    // undoes the steps above, resuming the main page and restoring the palette; -1 lies outside
    // the fade speeds 0 to 3, so this happens without a fade.
    if (!console->Go(block, size)) {
        CloseConsole(-1);
        return false;
    }
    return true;
}

void DestroyConsole()
{
    std::unique_ptr<TCConsole> console(g_pConsole);
    // The pointer is cleared before the object is destroyed, so a hook that is called from the
    // destructor finds no console. With no handler running, the local unique_ptr frees the object
    // when this function returns.
    g_pConsole = nullptr;
    // A handler of the console still runs: it frees the object on its way out.
    if (console && g_nConsoleCallDepth > 0) g_RetiredConsoles.push_back(std::move(console));
}

// Destroys the console and gives the screen back to the main page. A fadeSpeed of 0 to 3 fades to
// the saved palette and centres the cursor; any other value sets the palette at once. While the
// main window is missing or closing, the console is destroyed and nothing is restored.
void CloseConsole(int32_t fadeSpeed)
{
    // With none open there is nothing to give back.
    if (g_pConsole == nullptr) return;
    // 1.
    DestroyConsole();
    // 2.
    if (g_pMainWnd == nullptr || g_pMainWnd->IsClosing()) return;
    // Ctrl may have gone down or up while the console took the keys, so its state is read afresh.
    g_bCtrlState = (plat::GetAsyncKeyState(plat::VK_CONTROL) & 0x8000) != 0 ? 1 : 0;
    // OpenConsole lifted the clip from the system cursor but left g_rcCursorClip alone, so the
    // main mode's rectangle can be applied again from there.
    ApplyCursorClip();
    // The console drew the whole screen, and the main page repaints only its view: the bands
    // around it are cleared first, as every clear-and-repaint of the main mode does.
    ColourFillSurface(GetBackBuffer(), nullptr, 0);
    if (g_ScreenWindows.blitOverlayWindows != nullptr) g_ScreenWindows.blitOverlayWindows();
    // The saved palette is an override just for the resume, and is lifted before the fade or the
    // final write below.
    SetPaletteOverride(g_aConsoleSavedPalette.data());
    // A resume that fails has closed the engine; the palette and the library's event follow
    // all the same.
    SuspendMainPage(false);
    SetPaletteOverride(nullptr);
    if (fadeSpeed >= 0 && fadeSpeed <= 3) {
        FadeToPalette(g_aConsoleSavedPalette.data(), false, fadeSpeed, 100);
        const plat::Point centre = g_pMainWnd->GetVisibleAreaCentre();
        plat::SetCursorPos(centre.x, centre.y);
        // Moves from before the jump to the centre are dropped, then one is posted for the new
        // position.
        FlushMouseMessages();
        PostMouseMoveMessage();
    }
    // Written after a fade as well, so the display ends with the saved entries whichever way was
    // taken.
    WriteDisplayPalette(g_aConsoleSavedPalette);
    g_ControlProgram.OnConsole(kConsoleClosed);
}

// --- Hooks ---------------------------------------------------------------------------------------

namespace {

bool ConsoleOpen()
{
    return g_pConsole != nullptr;
}

bool EnterConsole()
{
    return OpenConsole(nullptr, 0);
}

void ConsoleMouse(uint32_t message, uint32_t flags, plat::Point point)
{
    if (g_pConsole == nullptr) return;
    // A handler may close the console it belongs to. The scope makes DestroyConsole put the object
    // aside, so the member function that is running can still return through it.
    ConsoleCallScope scope;
    if (message == plat::WM_MOUSEMOVE) {
        g_pConsole->OnMouseMove(flags, point.x, point.y);
    } else if (message == plat::WM_LBUTTONDOWN) {
        g_pConsole->OnLButtonDown(flags, point.x, point.y);
    } else if (message == plat::WM_LBUTTONUP) {
        g_pConsole->OnLButtonUp(flags, point.x, point.y);
    } else if (message == plat::WM_RBUTTONUP) {
        g_pConsole->OnRButtonUp();
    }
}

void ConsoleKey(uint32_t message, uint32_t key, uint32_t repeat, uint32_t flags)
{
    if (g_pConsole == nullptr) return;
    ConsoleCallScope scope;
    if (message == plat::WM_KEYDOWN) {
        g_pConsole->OnKeyDown(key, repeat, flags);
    } else if (message == plat::WM_KEYUP) {
        g_pConsole->OnKeyUp(key, repeat, flags);
    }
}

void ConsoleTimer()
{
    if (g_pConsole == nullptr) return;
    ConsoleCallScope scope;
    g_pConsole->OnTimer();
}

bool ConsoleIdle(uint32_t count)
{
    if (g_pConsole == nullptr) return false;
    ConsoleCallScope scope;
    // The answer is held before the scope ends, so it stays good even if the console is freed at
    // that point.
    return g_pConsole->OnIdle(count);
}

// The menu's repaint, kept to serve the menu open over the console or the main page.
void (*g_pMenuRepaint)(bool clear) = nullptr;

// One repaint for both full-screen modes: the menu over all, else the console.
void RepaintMode(bool clear)
{
    // The menu can lie over the console, so it is asked first. When it is on, the console is not
    // painted, even if no menu repaint was saved.
    if (IsMenuModeOn()) {
        if (g_pMenuRepaint != nullptr) g_pMenuRepaint(clear);
        return;
    }
    if (g_pConsole == nullptr) return;
    ConsoleCallScope scope;
    // With `clear` the whole frame is composed again and presented; otherwise the console's own
    // Repaint decides what to draw.
    if (clear) {
        g_pConsole->ComposeFrame();
        PresentFrame(true);
    } else {
        g_pConsole->Repaint();
    }
}

}  // namespace

// Enters the console's functions in the engine's hook tables. The menu must have set its repaint
// hook before this runs, since that hook is taken over here and called from RepaintMode.
void InstallConsole()
{
    g_ActionServices.enterConsole = EnterConsole;
    g_ScreenWindows.consoleOpen = ConsoleOpen;
    g_MainWndLinks.closeConsole = CloseConsole;
    g_MainWndLinks.consoleTimer = ConsoleTimer;
    g_MainWndLinks.consoleIdle = ConsoleIdle;
    g_InputModes.consoleMouse = ConsoleMouse;
    g_InputModes.consoleKey = ConsoleKey;
    // On a second call the hook already holds RepaintMode. Saving that as the menu's repaint would
    // make RepaintMode call itself without end while the menu is on.
    if (g_ScreenWindows.repaintMode != RepaintMode) g_pMenuRepaint = g_ScreenWindows.repaintMode;
    g_ScreenWindows.repaintMode = RepaintMode;
    // A new game gets DestroyConsole and not CloseConsole, so the console goes without a resume of
    // the main page or a return to the saved palette.
    g_NewGameHooks.destroyConsole = DestroyConsole;
    InstallConsoleSavedGameHooks();
}
