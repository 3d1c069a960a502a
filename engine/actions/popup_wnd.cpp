/*
 * Runs the life of one popup: Create places it, makes its surface and displays its page, and
 * Destroy closes it and deletes the object. Input handlers and the timer pass events to the page,
 * and an action that fires is stamped with the popup's slot and queued rather than run. Such an
 * event may close the popup while its handler is still running, so the handlers hold a
 * HandlerScope and check m_bCreated before going on.
 */
#include "engine/actions/popup_wnd.h"

#include <cstdio>

#include "engine/actions/dispatcher.h"
#include "engine/actions/popups.h"
#include "engine/base/engine_log.h"
#include "engine/base/input_helpers.h"
#include "engine/base/result_text.h"
#include "engine/display/cursors.h"
#include "engine/display/display_manager.h"
#include "engine/link/control_program.h"
#include "engine/media/avi_movies.h"
#include "engine/media/sprite_animations.h"
#include "engine/window/main_wnd.h"

// Counts nested handlers so that the object outlives the outermost one. It must be the first local
// of a handler: locals are destroyed in reverse order, so the deletion then comes last.
class TCPopupWnd::HandlerScope {
public:
    explicit HandlerScope(TCPopupWnd* popup) : m_pPopup(popup) { ++popup->m_dwHandlerDepth; }
    ~HandlerScope()
    {
        if (--m_pPopup->m_dwHandlerDepth == 0 && m_pPopup->m_bDestroyed) delete m_pPopup;
    }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    TCPopupWnd* m_pPopup;
};

TCPopupWnd::TCPopupWnd() = default;

TCPopupWnd::~TCPopupWnd() = default;

// m_bCreated is set as the last step. After an earlier failure Close therefore skips the media,
// the cursor and the library notice, and just frees what was made.
bool TCPopupWnd::Create(uint32_t pageNumber, FILE* file, uint32_t offset, uint32_t length,
                        uint32_t width, uint32_t height, uint32_t flags, uint32_t slot,
                        uint32_t positionSpecifier)
{
    m_dwPageNumber = pageNumber;
    m_dwFlags = flags;
    m_dwSlot = slot;
    plat::Rect visible = g_pMainWnd != nullptr ? g_pMainWnd->GetVisibleArea() : plat::Rect{};
    if (!PlacePopupRect(positionSpecifier, visible, width, height, &m_rcScreen)) {
        ReportEngineFailure(
            18,
            "Popup position specifier %lu is disallowed when using an Engine that "
            "uses DirectDraw for screen output.  The popup window is not being "
            "created.  Note that under DirectDraw, publication windows cannot overlap.",
            static_cast<unsigned long>(positionSpecifier));
        return false;
    }
    if (!PopupRectFitsScreen(m_rcScreen)) {
        ReportEngineFailure(18,
                            "The visible area of a popup window exceeds the bounds of the screen.  "
                            "Cannot create the popup.  Check the size of all popups, and how they "
                            "are positioned.  Note that no page/window can be overlapped with "
                            "another when using a DirectDraw-enabled Engine.");
        return false;
    }
    m_pSurface = CreateSystemMemorySurface(width, height);
    if (m_pSurface == nullptr) return false;
    m_Page.SetOwner(this, static_cast<int32_t>(slot));
    // A hover popup starts hidden and appears when the mouse first moves over it.
    m_bVisible = (flags & kPageHoverPopup) == 0;
    plat::Surface* surface = m_pSurface.get();
    plat::Point start{0, 0};
    if (!m_Page.Display(file, offset, length, surface, pageNumber, start)) return false;
    m_Page.GetPageName(m_szPageName);
    m_bCreated = true;
    return true;
}

void TCPopupWnd::Close()
{
    // Media drawing into this window go first: they may still hold its surface.
    // Its animations go untidied (the window is going), then its movies.
    if (m_bCreated) {
        DestroySpriteAnimationsOfWindow(static_cast<int32_t>(m_dwSlot), 0);
        DestroyAviMoviesOfWindow(static_cast<int32_t>(m_dwSlot));
    }
    m_pSurface.reset();
    if (m_bCreated) {
        // Cleared before the calls below, so that code they run finds the popup already closed.
        // The slot is emptied before the cursor clip is updated, which keeps this popup out of the
        // new clip, and the library is told after both.
        m_bCreated = false;
        ForgetPopupSlot(m_dwSlot, this);
        UpdateCursorClip();
        // The mouse was over this popup: the clip has put the cursor back on what remains,
        // which must now set its shape and highlight without waiting for the mouse to move.
        if (g_nMouseWindow == static_cast<int32_t>(m_dwSlot)) PostMouseMoveMessage();
        g_ControlProgram.OnPopupClosed(m_dwSlot);
    }
    m_Page.Unload();
}

void TCPopupWnd::Destroy()
{
    // Stops a second close that arrives while Close is telling the library about the first.
    if (m_bDestroyed) return;
    m_bDestroyed = true;
    Close();
    ForgetPopupSlot(m_dwSlot, this);  // also one that was never shown
    // Inside a handler the depth is at least 1 and the deletion is left to HandlerScope. If a
    // button-down event closes the popup, Close runs here at once, the depth then drops from 1 to
    // 0 and the object is deleted.
    if (m_dwHandlerDepth == 0) delete this;
}

bool TCPopupWnd::Blit()
{
    plat::Surface* back = GetBackBuffer();
    if (back == nullptr || m_pSurface == nullptr) return false;
    bool cursorDrawn = IsCursorDrawn();
    // A cursor drawn in the back buffer is taken out first and put back after the copy, which
    // would otherwise paint over it.
    if (cursorDrawn) UpdateCursor(false, nullptr);
    bool ok = true;
    if (m_bVisible) {
        plat::GfxResult result =
            back->BltFast(m_rcScreen.left, m_rcScreen.top, *m_pSurface, nullptr);
        if (result != plat::kGfxOk) {
            ReportEngineFailure(
                20,
                "Failed to blit popup page's off-screen surface to backbuffer.  Page "
                "name = '%s'.  DD error = %s",
                m_szPageName, DirectDrawErrorText(result));
            if (result == plat::kGfxErrSurfaceLost) {
                if (back->IsLost()) EngineLog("Backbuffer lost");
                if (m_pSurface->IsLost()) EngineLog("Popup window's off-screen surface lost");
            }
            ok = false;
        }
    } else {
        // The popup's place is still painted while it is hidden, so no old picture of it remains
        // there.
        ColourFillSurface(back, &m_rcScreen, 0);
    }
    if (cursorDrawn) UpdateCursor(true, nullptr);
    return ok;
}

void TCPopupWnd::SetVisible(bool visible)
{
    m_bVisible = visible;
    Blit();
    PresentFrame(true);
}

void TCPopupWnd::QueueFired(bool fired, ActionRecord& record)
{
    if (fired) DispatchAction(record);
}

// Each handler below may run an event that closes this popup; it then stops touching it.

void TCPopupWnd::OnMouseMove(int32_t x, int32_t y)
{
    HandlerScope scope(this);
    if ((m_dwFlags & kPageHoverPopup) != 0 && !m_bVisible) SetVisible(true);
    SetMouseWindow(static_cast<int32_t>(m_dwSlot));
    ActionRecord record;
    bool fired = m_Page.OnMouseMove(x, y, true, record);
    // The scope keeps the object itself alive, so this member can still be read, but a closed
    // popup has lost its surface and page. The fired action is dropped with it.
    if (!m_bCreated) return;
    UpdateCursor(true, nullptr);
    PresentFrame(true);
    QueueFired(fired, record);
    if (fired) PostMouseMoveMessage();
}

void TCPopupWnd::OnButtonDown()
{
    HandlerScope scope(this);
    ActionRecord record;
    bool fired = m_Page.OnButtonDown(record);
    if (m_bCreated) QueueFired(fired, record);
}

void TCPopupWnd::OnButtonUp()
{
    HandlerScope scope(this);
    ActionRecord record;
    bool fired = m_Page.OnButtonUp(record);
    if (m_bCreated) QueueFired(fired, record);
}

void TCPopupWnd::OnMouseLeave()
{
    HandlerScope scope(this);
    // Removing the highlight can run an event that closes the popup, so m_bCreated is tested after
    // it and not before.
    m_Page.ClearHotspotHighlight();
    if (m_bCreated && (m_dwFlags & kPageHoverPopup) != 0 && m_bVisible) SetVisible(false);
}

bool TCPopupWnd::RunDueTimedAction()
{
    HandlerScope scope(this);
    ActionRecord record;
    // An action that came due is also dropped if polling closed the popup.
    if (!m_Page.PollTimedActions(record) || !m_bCreated) return false;
    DispatchAction(record);
    return true;
}

bool TCPopupWnd::DispatchAction(ActionRecord& record)
{
    // The slot tells the dispatcher what window's page to use for files, ornaments and a close
    // without a page number. The page number is queued along with the record.
    record.sourceWindow = static_cast<int32_t>(m_dwSlot);
    return QueueDeferredAction(record, m_dwPageNumber);
}

void TCPopupWnd::ShowPageChange()
{
    // Nothing is drawn while the application is inactive or before Create has finished, so a
    // change the page makes while being displayed for the first time is not shown from here.
    if (!g_bAppActive || !m_bCreated) return;
    Blit();
    PresentFrame(true);
}
