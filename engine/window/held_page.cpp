// The held page: a zoom into a hotspot keeps the panorama it left, so that the right button
// can go back to it without reading and drawing it again.
#include <cstdio>

#include "engine/actions/page_history.h"
#include "engine/actions/page_jump.h"
#include "engine/base/engine_globals.h"
#include "engine/base/input_helpers.h"
#include "engine/display/display_manager.h"
#include "engine/link/control_program.h"
#include "engine/objects/game_objects.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"

uint32_t TCMainWnd::HoldCurrentPage()
{
    ReleaseHeldPage();
    auto held = std::make_unique<TCPage>();
    m_Page.HandOverTo(*held);
    m_pHeldPage = std::move(held);
    m_pHeldPageSurface = std::move(m_pPageSurface);
    m_dwPageSurfaceWidth = 0;
    m_dwPageSurfaceHeight = 0;
    g_GameObjects.HoldPageSurfaces();
    g_ControlProgram.OnPageHeld();
    return 1;
}

void TCMainWnd::ReleaseHeldPage()
{
    const bool had = m_pHeldPage != nullptr;
    if (had) {
        m_pHeldPage->Unload();
        m_pHeldPage.reset();
        g_ControlProgram.OnHeldPageReleased();
    }
    m_pHeldPageSurface.reset();
    if (had) g_GameObjects.ReleaseHeldPageSurfaces();
}

bool TCMainWnd::ReturnToHeldPage(uint32_t page, plat::Point position)
{
    if (!m_pHeldPage || !m_pHeldPageSurface) return false;
    std::snprintf(g_szDestinationPageName, sizeof g_szDestinationPageName, "%s",
                  m_pHeldPage->PageName());
    g_ControlProgram.OnLeavePage();
    // Before the close-up's surface goes: its animations and page-bound movies put back what
    // they drew over onto it as they stop.
    ResetLeftPageState(1);
    m_Page.Unload();
    m_pHeldPage->HandOverTo(m_Page);
    m_pHeldPage.reset();
    m_pPageSurface = std::move(m_pHeldPageSurface);
    m_dwPageSurfaceWidth = static_cast<uint32_t>(m_pPageSurface->Width());
    m_dwPageSurfaceHeight = static_cast<uint32_t>(m_pPageSurface->Height());
    m_nScrollX = position.x;
    m_nScrollY = position.y;
    m_nUnclampedScrollY = position.y;
    if (m_dwPageSurfaceWidth > g_dwBookWidth || m_dwPageSurfaceHeight > g_dwBookHeight)
        SwitchPanningOn();
    else
        g_bPanningMode = 0;
    g_GameObjects.RestoreHeldPageSurfaces();

    g_ControlProgram.OnPageJump(m_Page.PageName());
    m_Page.UpdateViewDirection(true);
    ComposeFrame(nullptr);
    PresentFrame(true);
    if (g_dwCurrentPage != 0) g_PageHistory.Push(g_dwCurrentPage);
    g_dwCurrentPage = page;
    if (g_bPanningMode != 0) plat::SetCursorPos(m_nCentreX, m_nCentreY);
    FlushKeyboardMessages();
    FlushMouseMessages();
    PostMouseMoveMessage();
    return true;
}
