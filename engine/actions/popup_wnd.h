// A popup window: a popup page drawn into its own off-screen surface and copied into the back
// buffer just outside the main window's visible area. Its hotspots and timed actions are not
// run at once but queued for the main window (popups.h).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/pages/page_action_record.h"
#include "engine/pages/page_records.h"
#include "engine/pages/tc_page.h"
#include "platform/gfx/rect.h"
#include "platform/gfx/surface.h"

class TCPopupWnd final : public TCPageOwner {
public:
    TCPopupWnd();
    ~TCPopupWnd() override;
    TCPopupWnd(const TCPopupWnd&) = delete;
    TCPopupWnd& operator=(const TCPopupWnd&) = delete;

    // Places the popup by the specifier (4 above, 5 below, 6 left of, 7 right of the visible
    // area), makes its surface and displays its page. False after reporting; the caller then
    // destroys the object.
    bool Create(uint32_t pageNumber, FILE* file, uint32_t offset, uint32_t length, uint32_t width,
                uint32_t height, uint32_t flags, uint32_t slot, uint32_t positionSpecifier);
    // Lets go of everything; once created, the slot is emptied and the library told. Destroy
    // runs it.
    void Close();
    // Closes the popup and deletes it. The library may close a popup from inside one of the
    // popup's own handlers (its hotspot, timed-action or highlight event); the close then
    // happens at once and the deletion when the outermost handler returns.
    void Destroy();

    // Copies the page (or, for a hidden hover popup, palette index 0) to the back buffer.
    bool Blit();

    // Mouse input with the point in the popup's own coordinates.
    void OnMouseMove(int32_t x, int32_t y);
    void OnButtonDown();
    void OnButtonUp();
    void OnMouseLeave();
    // From the main window's timer: queues the page's first due timed action; true when one
    // fired.
    bool RunDueTimedAction();
    // Queues a record with this popup as its source for the main window; false when the queue
    // is full (reported).
    bool DispatchAction(ActionRecord& record);

    TCPage& GetPage() { return m_Page; }
    plat::Surface* GetSurface() { return m_pSurface.get(); }
    void GetRect(plat::Rect* rect) const { *rect = m_rcScreen; }
    uint32_t PageNumber() const { return m_dwPageNumber; }
    uint32_t Flags() const { return m_dwFlags; }
    uint32_t Slot() const { return m_dwSlot; }
    bool IsVisible() const { return m_bVisible; }
    bool IsCreated() const { return m_bCreated; }
    const char* PageName() const { return m_szPageName; }

    // TCPageOwner
    plat::Surface* PageSurface() override { return m_pSurface.get(); }
    void ShowPageChange() override;

private:
    // Marks one of the popup's handlers running; the last to end deletes a destroyed popup.
    class HandlerScope;

    void SetVisible(bool visible);
    void QueueFired(bool fired, ActionRecord& record);

    bool m_bCreated = false;
    plat::Rect m_rcScreen{};
    TCPage m_Page;
    std::unique_ptr<plat::Surface> m_pSurface;
    uint32_t m_dwPageNumber = 0;
    uint32_t m_dwFlags = 0;
    uint32_t m_dwSlot = 0;
    bool m_bVisible = true;
    uint32_t m_dwHandlerDepth = 0;
    bool m_bDestroyed = false;
    char m_szPageName[kPageNameSize] = {};
};
