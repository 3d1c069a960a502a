// TCPage: reading a page's block, checking that it suits its window, drawing it, and the
// plain queries over what was read.
#include "engine/pages/tc_page.h"

#include <cstring>

#include "engine/base/data_location.h"
#include "engine/base/engine_globals.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_settings.h"
#include "engine/base/info_file.h"
#include "engine/base/result_text.h"
#include "engine/display/display_manager.h"
#include "engine/link/control_program.h"
#include "engine/pages/buttons_backgrounds.h"
#include "engine/pages/publication_data.h"
#include "platform/gfx/dc.h"

// Display checks preparePage for null before calling it, so pages can be shown with no hook
// installed.
TCPageObjectHooks g_PageObjectHooks;

namespace {

constexpr uint32_t kSimStatusPageWidth = 640;
constexpr uint32_t kSimStatusPageHeight = 368;
constexpr uint32_t kMenuPageWidth = 640;
constexpr uint32_t kMenuPageHeight = 480;

// Decides in DrawOrnaments whether an image that cannot be painted ends the drawing or is only
// reported.
bool IsReleaseBuild()
{
    return g_PubInfo.buildMode != 0;
}

}  // namespace

TCPage::~TCPage()
{
    Unload();
}

void TCPage::SetOwner(TCPageOwner* owner, int32_t windowId)
{
    m_pOwner = owner;
    m_nWindowId = windowId;
}

uint32_t TCPage::ScreenWidth() const
{
    return static_cast<uint32_t>(kScreenWidth);
}

// Pages in the sim-status and menu windows load without sending the page-loaded and page-ready
// events.
bool TCPage::IsEventWindow() const
{
    return m_nWindowId != kSimStatusWindowId && m_nWindowId != kMenuWindowId;
}

void TCPage::Unload()
{
    Reset();
}

// Returns the page to its unloaded state but keeps the owner and window id, so the same object can
// display another page in the same window. The surface is only forgotten, as it is not owned here.
void TCPage::Reset()
{
    // The block and the saved areas are owned here, so forgetting them frees them; a page
    // handed over to another TCPage is moved there first.
    m_Block.Free();
    ReleaseSaveUnders();
    // HandOverTo does not copy this count; it goes up in both pages there, because each of them is
    // reset.
    ++m_dwDisplayCount;  // Display starts here too
    m_bLoaded = false;
    m_bDisplayed = false;
    m_bDrawn = false;
    m_aOrnaments.clear();
    m_aHotspots.clear();
    m_aTimedActions.clear();
    // -1 stands for no hotspot, since 0 is a valid index.
    m_nHotHotspot = -1;
    m_nPressedHotspot = -1;
    m_dwWidth = m_dwHeight = 0;
    m_bScrollable = false;
    m_dwCompassSector = 0;
    m_pSurface = nullptr;
}

// Moves the loaded page with its records, state and saved areas into another TCPage, and leaves
// this one unloaded. The other page keeps its own owner and window id.
void TCPage::HandOverTo(TCPage& other)
{
    // Without this test the Unload below would destroy the very page being handed over.
    if (&other == this) return;
    other.Unload();
    other.m_Block = std::move(m_Block);
    other.m_bLoaded = m_bLoaded;
    other.m_bDisplayed = m_bDisplayed;
    other.m_bDrawn = m_bDrawn;
    other.m_aOrnaments = std::move(m_aOrnaments);
    other.m_aHotspots = std::move(m_aHotspots);
    other.m_aTimedActions = std::move(m_aTimedActions);
    other.m_nHotHotspot = m_nHotHotspot;
    other.m_nPressedHotspot = m_nPressedHotspot;
    other.m_dwWidth = m_dwWidth;
    other.m_dwHeight = m_dwHeight;
    other.m_bScrollable = m_bScrollable;
    other.m_dwCompassSector = m_dwCompassSector;
    other.m_pSurface = m_pSurface;
    for (uint32_t i = 0; i < kSaveUnderSlots; ++i) {
        other.m_aSaveUnder[i].rect = m_aSaveUnder[i].rect;
        other.m_aSaveUnder[i].colourKey = m_aSaveUnder[i].colourKey;
        other.m_aSaveUnder[i].surface = std::move(m_aSaveUnder[i].surface);
    }
    other.m_dwSaveUnderSlot = m_dwSaveUnderSlot;
    // Everything moved: the reset frees nothing.
    m_Block = TCPageBlock{};
    Reset();
}

// Copies the block's records into vectors that can change while the page is shown: drawing resizes
// hotspots there, and the ornament list may be reordered. The block itself keeps the values read
// from the file.
bool TCPage::LoadBlock(FILE* file, uint32_t offset, uint32_t length, uint32_t n)
{
    if (!m_Block.Load(file, offset, length, n, g_PubInfo.buildMode)) return false;
    const PageHeader& h = m_Block.Header();
    m_aOrnaments.resize(h.ornamentCount);
    m_aHotspots.resize(h.hotspotCount);
    m_aTimedActions.resize(h.timedActionCount);
    for (uint32_t i = 0; i < h.ornamentCount; ++i) m_Block.GetOrnament(i, m_aOrnaments[i]);
    for (uint32_t i = 0; i < h.hotspotCount; ++i) m_Block.GetHotspot(i, m_aHotspots[i]);
    for (uint32_t i = 0; i < h.timedActionCount; ++i) m_Block.GetTimedAction(i, m_aTimedActions[i]);
    return true;
}

// Rejects a page whose kind or size does not suit the window, and settles m_dwWidth and
// m_dwHeight. For the main window, surface is replaced by the one its owner makes; other windows
// use the surface the caller passed in.
bool TCPage::CheckKindAndSize(plat::Surface*& surface)
{
    const PageHeader& h = m_Block.Header();
    const bool popupPage = (h.flags & kPagePopup) != 0;
    // Window ids from 0 up are popup windows and accept popup pages only.
    const bool popupWindow = m_nWindowId >= 0;
    if (m_nWindowId == kMainWindowId && popupPage) {
        ReportEngineFailure(
            7, "Page %s is a popup page, and cannot be displayed in the main window.", h.szName);
        return false;
    }
    if (popupWindow && !popupPage) {
        ReportEngineFailure(
            7, "Page %s is a primary page, and cannot be displayed in a popup window.", h.szName);
        return false;
    }
    // A stored width or height of 0 means the book's own, each taken separately.
    m_dwWidth = h.width != 0 ? h.width : g_dwBookWidth;
    m_dwHeight = h.height != 0 ? h.height : g_dwBookHeight;
    if (m_nWindowId == kMainWindowId) {
        // The main window's view is as large as the book, so a smaller page could not fill it: in
        // a 640-wide book, a page 600 wide is refused.
        if (m_dwWidth < g_dwBookWidth || m_dwHeight < g_dwBookHeight) {
            ReportEngineFailure(
                7,
                "Width (%lu) and/or height (%lu) of primary page %s smaller than the "
                "publication book size.",
                static_cast<unsigned long>(m_dwWidth), static_cast<unsigned long>(m_dwHeight),
                h.szName);
            return false;
        }
        if (m_pOwner != nullptr) surface = m_pOwner->MakePageSurface(m_dwWidth, m_dwHeight);
    } else if (m_nWindowId == kSimStatusWindowId &&
               (m_dwWidth != kSimStatusPageWidth || m_dwHeight != kSimStatusPageHeight)) {
        ReportEngineFailure(7,
                            "Width and/or height of the Sylvanox sim-status page are not correct.  "
                            "They must be %lu and %lu.",
                            static_cast<unsigned long>(kSimStatusPageWidth),
                            static_cast<unsigned long>(kSimStatusPageHeight));
        return false;
    } else if (m_nWindowId == kMenuWindowId &&
               (m_dwWidth != kMenuPageWidth || m_dwHeight != kMenuPageHeight)) {
        ReportEngineFailure(7,
                            "Width and/or height of a menu page are not correct.  They must be %lu "
                            "and %lu.",
                            static_cast<unsigned long>(kMenuPageWidth),
                            static_cast<unsigned long>(kMenuPageHeight));
        return false;
    }
    // An owner that declines to make a surface, for instance because the page is too large, ends
    // up here as a failure that this method does not report.
    return surface != nullptr;
}

void TCPage::CorrectStartPosition(plat::Point& start)
{
    const PageHeader& h = m_Block.Header();
    // The view's size is the visible area's (the book's), which may be smaller than the screen.
    const int64_t screenW = g_dwBookWidth;
    const int64_t screenH = g_dwBookHeight;
    const bool wrap = (h.flags & kPageWrapAround) != 0;
    // The last start that keeps the view on a page without wrap-around is its width less the
    // view's: 2560 - 640 = 1920, so 2000 is reported and becomes 1920. When page and view are
    // equally wide, any positive start becomes 0, even with wrap-around.
    if (start.x > 0 && (m_dwWidth == screenW || (!wrap && start.x > m_dwWidth - screenW))) {
        ReportEngineFailure(7, "Specified starting X coordinate (%ld) too big for primary page %s.",
                            static_cast<long>(start.x), h.szName);
        start.x = static_cast<int32_t>(m_dwWidth - screenW);
    }
    if (start.y > 0 && start.y > m_dwHeight - screenH) {
        ReportEngineFailure(7, "Specified starting Y coordinate (%ld) too big for primary page %s.",
                            static_cast<long>(start.y), h.szName);
        start.y = static_cast<int32_t>(m_dwHeight - screenH);
    }
    // A position below 0 (a start word taken as signed) is brought onto the page before the
    // view uses it: around a wrap-around page, to its edge otherwise.
    if (wrap && m_dwWidth > screenW) {
        // -100 on a page 2560 wide becomes 2460; a start beyond the right end comes round in the
        // same way.
        start.x = static_cast<int32_t>(((int64_t{start.x} % m_dwWidth) + m_dwWidth) % m_dwWidth);
    } else if (start.x < 0) {
        start.x = 0;
    }
    if (start.y < 0) start.y = 0;
}

// Replaces the current page by the one stored at offset: load, check, place the view, draw, then
// start the timed actions. The old page is gone even if the new one fails. Both surface and start
// may be changed for the caller, start being corrected to a position on the page.
bool TCPage::Display(FILE* file, uint32_t offset, uint32_t length, plat::Surface*& surface,
                     uint32_t n, plat::Point& start)
{
    const bool mainWindow = m_nWindowId == kMainWindowId;
    // Called before Unload, while the old page is still loaded.
    if (mainWindow && m_pOwner != nullptr) m_pOwner->LeavePage();
    Unload();

    if (!LoadBlock(file, offset, length, n)) return false;
    if (!CheckKindAndSize(surface)) {
        Unload();
        return false;
    }
    if (mainWindow) {
        CorrectStartPosition(start);
        // Set before any event is sent or the compass is updated, because coordinate conversions
        // ask the owner for the position.
        if (m_pOwner != nullptr) m_pOwner->SetScrollPosition(start.x, start.y);
    }

    m_nHotHotspot = m_nPressedHotspot = -1;
    // Larger than the visible area, not the screen: a 640 x 480 page in a 640 x 368 book pans.
    m_bScrollable = mainWindow && (m_dwWidth > g_dwBookWidth || m_dwHeight > g_dwBookHeight);
    // Set before the first event, so that a handler can already query the page's name, size and
    // files.
    m_bLoaded = true;
    m_pSurface = surface;

    // Copied: an event may unload this page.
    char name[kPageNameSize];
    std::memcpy(name, m_Block.Header().szName, sizeof name);
    if (IsEventWindow()) g_ControlProgram.OnPageLoaded(name, m_nWindowId);
    // The handler may have unloaded the page, so there is nothing left to draw or to clean up.
    if (!m_bLoaded) return false;
    // Runs after the loaded event and before anything is drawn; a refusal unloads the page and
    // fails the display.
    if (mainWindow && g_PageObjectHooks.preparePage != nullptr &&
        !g_PageObjectHooks.preparePage(*this)) {
        Unload();
        return false;
    }

    surface->ColorFill(nullptr, 0);  // a surface that cannot be filled is drawn on as it is
    if (!DrawContents(surface,
                      "Unknown ornament type %lu encountered when trying to display page %s.")) {
        Unload();
        return false;
    }
    m_bDrawn = true;

    if (IsEventWindow()) g_ControlProgram.OnPageReady(name, m_nWindowId);
    // Checked again because the ready event can also unload the page, and timed actions must not
    // be armed for one that is gone.
    if (!m_bLoaded) return false;
    ArmTimedActions();
    // Comes last, so Redraw and GetViewDirection refuse during both events. It must precede the
    // compass update below, which would otherwise do nothing.
    m_bDisplayed = true;
    if (IsPanoramic()) UpdateViewDirection(true);
    return true;
}

// Draws the page again on the given surface without clearing it, sending events or arming timed
// actions. A failure leaves the page loaded.
bool TCPage::Redraw(plat::Surface* surface)
{
    if (!m_bDisplayed || surface == nullptr) return false;
    m_pSurface = surface;
    return DrawContents(surface,
                        "Unknown ornament type %lu encountered when trying to re-render page %s.");
}

// Draws from back to front: background, ornaments, buttons, then text, so each layer covers the
// ones before it.
bool TCPage::DrawContents(plat::Surface* surface, const char* unknownOrnamentMessage)
{
    g_ButtonsBackgrounds.DrawBackground(m_Block.Header().backgroundNumber, surface);
    if (!DrawOrnaments(surface, unknownOrnamentMessage)) return false;
    SizeHotspotsToButtons(surface);
    return DrawText(surface);
}

bool TCPage::DrawOrnaments(plat::Surface* surface, const char* unknownOrnamentMessage)
{
    const char* pageName = m_Block.Header().szName;
    for (size_t i = 0; i < m_aOrnaments.size(); ++i) {
        const OrnamentRecord o = m_aOrnaments[i];  // a fruit hand-over may reorder the list
        if (o.type == kOrnamentEmpty || o.type == kOrnamentNeverDrawn) continue;
        if (o.type != kOrnamentImage) {
            // An unknown type is logged and skipped; it does not fail the page.
            EngineLog(unknownOrnamentMessage, static_cast<unsigned long>(o.type), pageName);
            continue;
        }
        if ((o.flags & kOrnamentInvisible) != 0 || !FaceShows(o)) continue;
        if (!PaintOrnament(o, surface)) {
            ReportEngineFailure(7, "Failed to paint image %lu of page %s.",
                                static_cast<unsigned long>(o.imageNumber), pageName);
            // A release build gives up on the page here, while other builds carry on with the next
            // ornament.
            if (IsReleaseBuild()) return false;
        }
    }
    return true;
}

bool TCPage::PaintOrnament(const OrnamentRecord& ornament, plat::Surface* surface)
{
    uint32_t width = 0, height = 0;
    return PaintImage(&ornament, ornament.imageNumber, {ornament.x, ornament.y}, surface,
                      (ornament.flags & kOrnamentTransparent) != 0, ornament.transparentColour,
                      &width, &height, (ornament.flags & kOrnamentFruit) != 0, false, kAllColumns);
}

// Draws each enabled hotspot's button and takes over the right and bottom edges that come back, so
// the active area matches the picture. The top left corner stays fixed. Disabled hotspots, and
// those with button 0, are neither drawn nor resized.
void TCPage::SizeHotspotsToButtons(plat::Surface* surface)
{
    for (HotspotRecord& h : m_aHotspots) {
        if ((h.flags & kHotspotDisabled) != 0 || h.button == 0) continue;
        plat::Rect rect{h.left, h.top, h.right, h.bottom};
        if (g_ButtonsBackgrounds.DrawButton(h.button, rect, 1, surface)) {
            h.right = rect.right;
            h.bottom = rect.bottom;
        }
    }
}

bool TCPage::DrawText(plat::Surface* surface)
{
    const PageHeader& h = m_Block.Header();
    // Skips creating a DC for pages without text, so a DC failure cannot affect them.
    if (h.textItemCount == 0) return true;
    plat::DcHandle dc = plat::CreateSurfaceDC(surface);
    if (dc == 0) {
        const uint32_t code =
            surface->IsLost() ? plat::kGfxErrSurfaceLost : plat::kGfxErrInvalidParams;
        ReportEngineFailure(
            20,
            "Failed to create an hDC for an off-screen DD surface, prior to drawing "
            "run-time text.  DD error = %s",
            DirectDrawErrorText(code));
        return false;
    }
    plat::SetBkMode(dc, plat::kTransparent);
    // With left and baseline alignment, an item's x and y give the left end of the line the
    // letters stand on, not the top of the text.
    plat::SetTextAlign(dc, plat::kTaLeft | plat::kTaBaseline);
    plat::GdiObject firstFont = 0;
    bool problem = false;
    for (uint32_t i = 0; i < h.textItemCount; ++i) {
        TextItemRecord item;
        m_Block.GetTextItem(i, item);
        plat::GdiObject font = 0;
        uint32_t colour = 0;
        // An item with a bad style is still drawn, in the font and colour left in the DC: if the
        // second of three items fails, it looks like the first.
        if (!g_PublicationData.GetTextStyle(item.style, &font, &colour)) {
            EngineLog("Failed to get data for text style number %lu, on page %s.",
                      static_cast<unsigned long>(item.style), h.szName);
            problem = true;
        } else {
            plat::SetTextColor(dc, colour);
            plat::GdiObject replaced = plat::SelectObject(dc, font);
            if (replaced == 0) {
                EngineLog(
                    "Failed to select the font for text style number %lu into the destination DC, "
                    "on page %s.",
                    static_cast<unsigned long>(item.style), h.szName);
                problem = true;
            } else if (firstFont == 0) {
                // Only the first replaced font is kept, as it is the DC's original; later
                // selections replace this page's own fonts.
                firstFont = replaced;
            }
        }
        plat::TextOut(dc, item.x, item.y, m_Block.GetText(i));
    }
    // The original font must return before the DC is deleted, so that no shared publication font
    // is still selected in it.
    if (firstFont != 0) plat::SelectObject(dc, firstFont);
    plat::DeleteDC(dc);
    // One report covers all failed items, and the page still counts as drawn.
    if (problem) ReportEngineError(GetEngineMessage(7), 0);
    return true;
}

// --- Queries ---------------------------------------------------------------------------------

const char* TCPage::PageName() const
{
    // The pointer leads into the loaded block, so a caller that needs the name after an unload
    // must copy it, as Display does.
    return m_bLoaded ? m_Block.Header().szName : "";
}

const char* TCPage::GetFileName(uint32_t n) const
{
    return m_bLoaded ? m_Block.GetFileName(n) : nullptr;
}

// Joins the page's file name to the time directory when fromTimeDirectory is exactly 1, otherwise
// to the data directory. A null page fails without a log entry.
bool GetFQPOfPageFile(const TCPage* page, uint32_t index, uint32_t fromTimeDirectory, char* out,
                      size_t outSize)
{
    if (page == nullptr) return false;
    const char* name = page->GetFileName(index);
    const char* dir = fromTimeDirectory == 1 ? g_szTimeDirectory : g_szDataDirectory;
    // An unloaded page gives a null name, so it is caught here along with a path that cannot be
    // joined.
    if (name == nullptr || !JoinPath(dir, name, out, outSize)) {
        EngineLog("'GetFQPOfPageFile': failed to get filename with index %lu from page.",
                  static_cast<unsigned long>(index));
        return false;
    }
    return true;
}

bool TCPage::GetPageName(char* buffer) const
{
    if (!m_bLoaded || buffer == nullptr) return false;
    // Copies the full fixed-size field, so the buffer must hold kPageNameSize bytes however short
    // the name is.
    std::memcpy(buffer, m_Block.Header().szName, kPageNameSize);
    return true;
}

bool TCPage::GetPageNumber(uint32_t* n) const
{
    if (!m_bLoaded) return false;
    *n = m_Block.PageNumber();
    return true;
}

// Gives the size in use, with the book's width or height already in place of a stored 0.
bool TCPage::GetSize(uint32_t* width, uint32_t* height) const
{
    if (!m_bLoaded) return false;
    *width = m_dwWidth;
    *height = m_dwHeight;
    return true;
}

bool TCPage::GetCrossFade(uint32_t n, CrossFadeDefinition* definition) const
{
    return m_bLoaded && m_Block.GetCrossFade(n, *definition);
}

bool TCPage::FindCrossFade(std::string_view name, CrossFadeDefinition* definition) const
{
    if (!m_bLoaded) return false;
    // A negative result means no cross-fade has that name; the definition is then left untouched.
    const int32_t n = m_Block.FindCrossFade(name);
    return n >= 0 && m_Block.GetCrossFade(static_cast<uint32_t>(n), *definition);
}
