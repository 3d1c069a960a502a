// The console's action verbs: a record's sound, then its verb on the three console pages.
#include <algorithm>
#include <cstring>

#include "engine/base/engine_log.h"
#include "engine/base/engine_ui.h"
#include "engine/base/input_helpers.h"
#include "engine/console/console.h"
#include "engine/console/console_sounds.h"
#include "engine/display/display_manager.h"
#include "engine/session/saved_game_header.h"
#include "engine/window/main_wnd.h"
#include "platform/gfx/surface.h"

namespace {

enum ConsoleVerb : uint32_t {
    kNamedAction = 17,
    kConsolePageJump = 18,
    kNamedAction2 = 19,
    kEmbedPage = 20,
    kCloseEmbeddedPage = 21,
    kFailAction = 22,
    kSetOrnamentGroups = 23,
    kExitConsole = 24,
    kScrollEmbeddedPage = 25,
    kDisplayPanelPage = 26,
    kClosePanelPage = 27,
};

enum ScrollDirection : uint32_t {
    kScrollLeft = 1,
    kScrollRight = 2,
    kScrollUp = 3,
    kScrollDown = 4
};

}  // namespace

bool TCConsole::DispatchAction(ConsoleActionRecord* record, bool fromPlayer)
{
    // 1. Only the player's clicks wait for the application; the console's own records (a
    // rebuild, a zoom embed) run in the background too.
    if (fromPlayer && g_bAppActive == 0) return false;
    // 2.
    m_szLastAction[0] = '\0';
    std::strncat(m_szLastAction, record->szName, sizeof m_szLastAction - 1);
    // 3.
    if (record->sound >= 1 && record->sound <= kConsoleSoundCount) PlayConsoleSound(record->sound);
    // 4.
    switch (record->verb) {
        case kNamedAction:
        case kNamedAction2:
            break;
        case kConsolePageJump: {
            uint32_t page = record->p[0];
            if (g_ConsoleAccess.emailPasswordAccepted == 0 && page == m_dwEmail1)
                page = m_dwEmailPw;
            if (g_ConsoleAccess.synthPasswordAccepted == 0 && page == m_dwSynth1)
                page = m_dwSynthPw;
            if (!LoadPage(page)) {
                PostMainWindowClose();
                return false;
            }
            break;
        }
        case kCloseEmbeddedPage: {
            if (!m_EmbeddedPage.IsShown()) break;
            uint32_t shown = 0;
            m_EmbeddedPage.GetPageNumber(&shown);
            if (record->p[0] == 1 && shown != record->p[1]) break;
            m_EmbeddedPage.Unload();
            m_pEmbeddedSurface.reset();
            ComposeFrame();
            PresentFrame(true);
            PostMouseMoveMessage();
            break;
        }
        case kFailAction:
            return false;
        case kExitConsole:
            return true;
        case kScrollEmbeddedPage:
            if (!ScrollEmbeddedPage(*record)) return false;
            break;
        case kClosePanelPage:
            if (!m_PanelPage.IsShown()) break;
            m_PanelPage.Unload();
            m_pPanelSurface.reset();
            m_rcPanel = plat::Rect{-1, -1, -1, -1};
            m_Context.szHighlight[0] = '\0';
            m_MainPage.PaintOrnaments();
            ComposeFrame();
            PresentFrame(true);
            PostMouseMoveMessage();
            break;
        case kEmbedPage:
        case kSetOrnamentGroups:
        case kDisplayPanelPage:
            // Still to come: embedding a page, switching ornament groups and showing a panel page.
            return false;
        default:
            EngineLog("VN4: 'DispatchAction': unknown action verb %lu.",
                      static_cast<unsigned long>(record->verb));
            return false;
    }
    // 5. Still to come: the after-action step (tech pages' spec panels, the main page's own).
    return true;
}

void TCConsole::ClampEmbeddedScroll()
{
    const int32_t maxX =
        static_cast<int32_t>(m_EmbeddedPage.Width()) - (m_rcVisible.right - m_rcVisible.left);
    const int32_t maxY =
        static_cast<int32_t>(m_EmbeddedPage.Height()) - (m_rcVisible.bottom - m_rcVisible.top);
    if (m_ptScroll.x > maxX) m_ptScroll.x = maxX;
    if (m_ptScroll.x < 0) m_ptScroll.x = 0;
    if (m_ptScroll.y > maxY) m_ptScroll.y = maxY;
    if (m_ptScroll.y < 0) m_ptScroll.y = 0;
}

bool TCConsole::ScrollEmbeddedPage(const ConsoleActionRecord& record)
{
    const int64_t step = record.p[1];
    if (!m_EmbeddedPage.IsShown() || step == 0) return true;
    const int64_t maxX =
        static_cast<int64_t>(m_EmbeddedPage.Width()) - (m_rcVisible.right - m_rcVisible.left);
    const int64_t maxY =
        static_cast<int64_t>(m_EmbeddedPage.Height()) - (m_rcVisible.bottom - m_rcVisible.top);
    // 64-bit: a step near the top of the u32 range must not wrap.
    int64_t x = m_ptScroll.x, y = m_ptScroll.y;
    switch (record.p[0]) {
        case kScrollLeft:
            x = std::max<int64_t>(x - step, 0);
            break;
        case kScrollRight:
            x = std::min<int64_t>(x + step, std::max<int64_t>(maxX, x));
            break;
        case kScrollUp:
            y = std::max<int64_t>(y - step, 0);
            break;
        case kScrollDown:
            y = std::min<int64_t>(y + step, std::max<int64_t>(maxY, y));
            break;
        default:
            return false;
    }
    if (x == m_ptScroll.x && y == m_ptScroll.y) return true;
    m_ptScroll = plat::Point{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    if (m_Context.recompose != 0) {
        ComposeFrame();
    } else {
        RedrawEmbeddedView();
    }
    PresentFrame(true);
    m_bScrollPresented = 1;
    PostMouseMoveMessage();
    return true;
}
