// The menu's input: highlighting under the mouse, clicks run as commands, keys, and the
// overwrite and quit confirmations.
#include <cstdio>
#include <cstring>

#include "engine/base/input_helpers.h"
#include "engine/display/cursors.h"
#include "engine/link/control_program.h"
#include "engine/pages/page_table.h"
#include "engine/session/menu_mode.h"
#include "platform/base/ascii.h"
#include "platform/ui/messages.h"

namespace {

bool Is(const char* name, const char* command)
{
    return plat::EqualsNoCase(name, command);
}

}  // namespace

// The array field goes through a zeroed local buffer before MenuPictureName adds the digit for the
// plain or highlighted form. The picture is painted with redraw off, so it reaches only the page
// surface and the caller has to copy that to the back buffer. False for an index outside the
// page's hotspots, which makes -1 harmless here.
bool TCMenuMode::DrawPicture(int32_t hotspot, bool highlighted)
{
    if (hotspot < 0 || static_cast<size_t>(hotspot) >= m_Page.Hotspots().size()) return false;
    char name[kPageNameSize];
    const char* field = m_Page.Hotspots()[static_cast<size_t>(hotspot)].szName;
    const std::string_view hotspotName = plat::FieldText(field, kPageNameSize);
    char bounded[kPageNameSize] = {};
    std::memcpy(bounded, hotspotName.data(), hotspotName.size());
    MenuPictureName(bounded, highlighted, name);
    return m_Page.DisplayNamedImage(name, nullptr, false, kAllColumns, nullptr, false);
}

void TCMenuMode::OnMouseMove(int32_t x, int32_t y)
{
    if (m_Page.IsDisplayed()) {
        g_bForceMouseMove = 0;
        ActionRecord ignored;
        m_Page.OnMouseMove(x, y, true, ignored);
        // Handling the move can run code that ends the menu. The object is still allocated then,
        // but it must not draw any more.
        if (!Alive()) return;
        const int32_t hot = m_Page.HotHotspot();
        // Pictures are painted only when the hot hotspot changes: the old one goes back to its
        // plain form first, then the new one is highlighted, and one copy shows both. That copy
        // overwrites the cursor in the back buffer, so the cursor's record of being drawn is
        // dropped before DrawCursor runs below.
        if (hot != m_nHotHotspot) {
            bool drawn = false;
            if (m_nHotHotspot >= 0) drawn |= DrawPicture(m_nHotHotspot, false);
            if (hot >= 0) drawn |= DrawPicture(hot, true);
            m_nHotHotspot = hot;
            if (drawn && CopyPageToBackBuffer()) m_Cursor.ForgetDrawn();
        }
    }
    const plat::Point at{x, y};
    DrawCursor(true, &at);
    Present();
}

void TCMenuMode::OnLButtonDown()
{
    ActionRecord ignored;
    m_Page.OnButtonDown(ignored);
}

void TCMenuMode::OnLButtonUp()
{
    // Read before the page handles the release, so the command belongs to the hotspot that was hot
    // when the button came up, even if handling it changes which one is hot.
    const int32_t hotspot = m_Page.HotHotspot();
    ActionRecord record;
    if (!m_Page.OnButtonUp(record) || !Alive()) return;
    if (hotspot < 0 || static_cast<size_t>(hotspot) >= m_Page.Hotspots().size()) return;
    char name[kPageNameSize] = {};
    const std::string_view field =
        plat::FieldText(m_Page.Hotspots()[static_cast<size_t>(hotspot)].szName, kPageNameSize);
    std::memcpy(name, field.data(), field.size());
    RunCommand(name);
}

// Everything is disabled first and the two answers enabled after it; the other order would disable
// them too. While a question is up no other menu command can be clicked. The posted mouse move has
// the hotspots tested again under a mouse that may be standing still.
void TCMenuMode::OnlyYesAndNo()
{
    m_Page.SetAllHotspotsState(0);
    m_Page.SetHotspotState("yes", 1, false);
    m_Page.SetHotspotState("no", 1, false);
    g_dwCursorKind = 0;
    PostMouseMoveMessage();
}

// On success `slot` receives the save-under slot that AnswerConfirmation later uses to take the
// picture off. It can stay -1, and then the whole page is drawn again instead.
bool TCMenuMode::ShowConfirmation(const char* picture, int32_t* slot)
{
    *slot = -1;
    if (!m_Page.DisplayNamedImage(picture, nullptr, true, kAllColumns, slot, false)) return false;
    return true;
}

// A hotspot's name is its command, compared without regard to case. Numbered save and load
// commands are tried last, and a name that matches nothing is ignored.
void TCMenuMode::RunCommand(const char* name)
{
    if (Is(name, "newgame")) {
        g_ControlProgram.OnMenuCommand(kMenuNewGame, 0);
    } else if (Is(name, "jumpload")) {
        ShowPage(m_dwLoadPage);
    } else if (Is(name, "jumpsave")) {
        ShowPage(m_dwSavePage);
    } else if (Is(name, "jumpcredit")) {
        // The index is set only once page 1 is up and the menu still runs, because a non-zero
        // index is what makes "next", "back" and the space key turn pages.
        if (m_dwCreditsPage != 0 && ShowPage(m_dwCreditsPage) && Alive()) m_dwCreditsIndex = 1;
    } else if (Is(name, "jumphelp")) {
        // Our platform has no swapped-buttons setting: the first help page is always menuhelp1.
        if (m_dwHelpPage != 0 && ShowPage(m_dwHelpPage) && Alive()) m_dwHelpIndex = 1;
    } else if (Is(name, "exitgame")) {
        int32_t slot = -1;
        // If the question cannot be shown, the quit goes ahead without one.
        if (!ShowConfirmation("quit", &slot)) {
            g_ControlProgram.OnMenuCommand(kMenuQuit, 0);
            return;
        }
        m_bQuitPending = true;
        m_nQuitSlot = slot;
        OnlyYesAndNo();
    } else if (Is(name, "next")) {
        if (m_dwCreditsIndex != 0 || m_dwHelpIndex != 0) NextPage();
    } else if (Is(name, "back")) {
        BackPage();
    } else if (Is(name, "main")) {
        // "main" works only away from the top page and "done" only on it, so the same Escape call
        // returns to the top in one case and closes the menu in the other.
        if (m_dwCurrentPage != m_dwTopPage) Escape();
    } else if (Is(name, "done")) {
        if (m_dwCurrentPage == m_dwTopPage) Escape();
    } else if (Is(name, "yes")) {
        // The buttons take the same path as the keys, with flags of 0 so that the press does not
        // count as a repeat. It has no effect unless a question is pending.
        OnKeyDown('Y', 0);
    } else if (Is(name, "no")) {
        OnKeyDown('N', 0);
    } else if (const uint32_t slot = MenuSlotOfCommand(name, "savegame"); slot != 0) {
        uint32_t used = 0;
        const char* text = nullptr;
        g_ControlProgram.OnGetSavedGameInfo(slot, &used, &text, 1);
        if (!Alive()) return;
        int32_t picture = -1;
        // An empty slot is saved to at once. So is a used one when the overwrite picture cannot be
        // shown.
        if (used != 0 && ShowConfirmation("overwrite", &picture)) {
            m_bOverwritePending = true;
            m_nOverwriteSlot = picture;
            m_dwOverwriteSlot = slot;
            OnlyYesAndNo();
        } else {
            g_ControlProgram.OnMenuCommand(kMenuSave, slot);
        }
    } else if (const uint32_t load = MenuSlotOfCommand(name, "loadgame"); load != 0) {
        g_ControlProgram.OnMenuCommand(kMenuLoad, load);
        // A game loaded ends the menu; one refused leaves it up, its labels drawn again, so
        // that the slot shows what the library now says of it.
        if (!Alive()) return;
        ShowPage(m_dwCurrentPage);
    }
}

// Both indices must be cleared: DrawSlotLabels draws no labels on a load or save page while either
// is set.
void TCMenuMode::GoToTop()
{
    m_dwCreditsIndex = 0;
    m_dwHelpIndex = 0;
    m_bOverwritePending = false;
    m_bQuitPending = false;
    ShowPage(m_dwTopPage);
}

void TCMenuMode::Escape()
{
    if (m_dwCurrentPage != m_dwTopPage) {
        GoToTop();
        return;
    }
    // The menu is ended, and the game's screen restored, before the control program hears of the
    // resume. After this call the object is no longer the current menu, so no member is used.
    EndMenuMode(0);
    g_ControlProgram.OnMenuCommand(kMenuResume, 0);
}

// The buffer is larger than a page name may be, so an overlong result is seen as such and treated
// as not found instead of being looked up cut short. Index 2 with "menucred%lu" looks up
// "menucred2".
bool TCMenuMode::ShowNumberedPage(const char* format, uint32_t index)
{
    char name[kPageNameSize + 8];
    std::snprintf(name, sizeof name, format, static_cast<unsigned long>(index));
    const uint32_t page = std::strlen(name) < kPageNameSize ? FindPageByName(name) : 0;
    return page != 0 && ShowPage(page);
}

void TCMenuMode::NextPage()
{
    uint32_t& index = m_dwCreditsIndex != 0 ? m_dwCreditsIndex : m_dwHelpIndex;
    const char* format = m_dwCreditsIndex != 0 ? "menucred%lu" : "menuhelp%lu";
    if (index == 0) return;
    // The end of a series is found by trying: from menucred3 a missing menucred4 leads back to the
    // top page. The index moves only after the new page is shown.
    if (!ShowNumberedPage(format, index + 1)) {
        if (!Alive()) return;
        GoToTop();
        return;
    }
    if (Alive()) ++index;
}

void TCMenuMode::BackPage()
{
    if (m_dwCreditsIndex == 0 && m_dwHelpIndex == 0) return;
    uint32_t& index = m_dwCreditsIndex != 0 ? m_dwCreditsIndex : m_dwHelpIndex;
    const char* format = m_dwCreditsIndex != 0 ? "menucred%lu" : "menuhelp%lu";
    // The first page of a series has none before it, and as it is not the top page, Escape goes
    // there.
    if (index == 1) {
        Escape();
        return;
    }
    if (ShowNumberedPage(format, index - 1) && Alive()) --index;
}

void TCMenuMode::AnswerConfirmation(bool yes)
{
    // The pending state is copied and cleared before any drawing, since DrawSlotLabels calls the
    // control program and the answer itself may end the menu.
    const bool overwrite = m_bOverwritePending;
    const int32_t slot = overwrite ? m_nOverwriteSlot : m_nQuitSlot;
    const uint32_t saveSlot = m_dwOverwriteSlot;
    m_bOverwritePending = false;
    m_bQuitPending = false;
    m_nOverwriteSlot = -1;
    m_nQuitSlot = -1;
    m_Page.SetAllHotspotsState(1);
    m_Page.SetHotspotState("yes", 0, false);
    m_Page.SetHotspotState("no", 0, false);
    if (slot < 0) {
        m_Page.Redraw(m_pSurface.get());
        DrawSlotLabels();
        if (!Alive()) return;
        BlitPage();
        Present();
    } else {
        m_Page.RemoveDisplayedImage(static_cast<uint32_t>(slot), true);
        // Enabling every hotspot must not bring back jumpsave or unused load slots.
        DrawSlotLabels();
        if (!Alive()) return;
    }
    if (yes) {
        g_ControlProgram.OnMenuCommand(overwrite ? kMenuSave : kMenuQuit, overwrite ? saveSlot : 0);
    } else {
        PostMouseMoveMessage();
    }
}

void TCMenuMode::OnKeyDown(uint32_t virtualKey, uint32_t keyFlags)
{
    // Auto-repeat is ignored; otherwise holding Escape on a lower page would go to the top and
    // then close the menu as well.
    if ((keyFlags & plat::KF_REPEAT) != 0) return;
    if (virtualKey == plat::VK_ESCAPE) {
        Escape();
    } else if (virtualKey == plat::VK_SPACE) {
        if (m_dwCreditsIndex != 0 || m_dwHelpIndex != 0) NextPage();
    } else if (virtualKey == 'Y' || virtualKey == 'N') {
        if (m_bOverwritePending || m_bQuitPending) AnswerConfirmation(virtualKey == 'Y');
    }
}
