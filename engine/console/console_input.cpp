// The console's input: keys, presses, releases and hovers offered to its three pages, the
// console's tick, the location images of the map pages, and the hooks through which the main
// window hands the console its input, timer, idle and repaint work.
#include <strings.h>
#include <cstring>

#include "engine/console/console.h"
#include "engine/display/display_manager.h"
#include "engine/display/screenshots.h"
#include "engine/link/control_program.h"
#include "engine/media/sprite_animations.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"
#include "platform/base/ascii.h"
#include "platform/base/tick.h"
#include "platform/gfx/host_input.h"
#include "platform/gfx/surface.h"
#include "platform/ui/messages.h"

namespace {

// The location image each hovered item of a map page shows over "31_locmap".
struct LocationImage {
    const char* page;
    // Compared whole and without regard to case. The leading number does not identify an item:
    // "powZ" has both "16_cfan" and "16_term".
    const char* hotspot;
    const char* image;
};

constexpr LocationImage kLocationImages[] = {
    {"atmZ", "0_air", "airloc"},        {"atmZ", "7_air", "airloc"},
    {"atmZ", "1_vent", "ventloc"},      {"atmZ", "8_vent", "ventloc"},
    {"atmZ", "2_fan", "fanloc"},        {"atmZ", "9_fan", "fanloc"},
    {"atmZ", "3_oxy", "oxyloc"},        {"atmZ", "10_oxy", "oxyloc"},
    {"atmZ", "4_sun", "sunloc"},        {"atmZ", "11_sun", "sunloc"},
    {"atmZ", "5_esc", "escloc"},        {"atmZ", "12_esc", "escloc"},
    {"atmZ", "6_bub", "bubloc"},        {"atmZ", "13_bub", "bubloc"},
    {"atmZ", "14_cfan", "cfanloc"},     {"atmZ", "15_cfan", "cfanloc"},
    {"atmZ", "16_airtank", "tankloc"},  {"atmZ", "17_airtank", "tankloc"},
    {"atmZ", "18_airlock", "sealloc"},  {"hydZ", "4_sub", "sumploc"},
    {"hydZ", "20_sub", "sumploc"},      {"hydZ", "13_cond", "condloc"},
    {"hydZ", "29_cond", "condloc"},     {"hydZ", "14_util", "utilloc"},
    {"hydZ", "30_util", "utilloc"},     {"InZ", "4_sub", "sumploc"},
    {"InZ", "20_sub", "sumploc"},       {"InZ", "0_sump", "sumploc"},
    {"InZ", "16_sump", "sumploc"},      {"InZ", "13_cond", "condloc"},
    {"InZ", "29_cond", "condloc"},      {"InZ", "14_util", "utilloc"},
    {"InZ", "30_util", "utilloc"},      {"InZ", "2_osm", "osmloc"},
    {"InZ", "18_osm", "osmloc"},        {"InZ", "5_water", "waterloc"},
    {"InZ", "21_water", "waterloc"},    {"InZ", "9_filter", "filterloc"},
    {"InZ", "25_filter", "filterloc"},  {"InZ", "10_tide", "tideloc"},
    {"InZ", "26_tide", "tideloc"},      {"OutZ", "1_mist", "mistloc"},
    {"OutZ", "17_mist", "mistloc"},     {"OutZ", "2_osm", "osmloc"},
    {"OutZ", "18_osm", "osmloc"},       {"OutZ", "3_uv", "uvloc"},
    {"OutZ", "19_uv", "uvloc"},         {"OutZ", "6_rain", "rainloc"},
    {"OutZ", "22_rain", "rainloc"},     {"OutZ", "7_alg", "algloc"},
    {"OutZ", "23_alg", "algloc"},       {"OutZ", "8_sprink", "sprinkloc"},
    {"OutZ", "24_sprink", "sprinkloc"}, {"OutZ", "11_wave", "wavloc"},
    {"OutZ", "27_wave", "wavloc"},      {"OutZ", "13_cond", "condloc"},
    {"OutZ", "29_cond", "condloc"},     {"OutZ", "14_util", "utilloc"},
    {"OutZ", "30_util", "utilloc"},     {"powZ", "0_cfan", "cfanloc"},
    {"powZ", "16_cfan", "cfanloc"},     {"powZ", "1_wave", "waveloc"},
    {"powZ", "17_wave", "waveloc"},     {"powZ", "2_pod", "podloc"},
    {"powZ", "18_pod", "podloc"},       {"powZ", "3_air", "airloc"},
    {"powZ", "19_air", "airloc"},       {"powZ", "4_mist", "mistloc"},
    {"powZ", "20_mist", "mistloc"},     {"powZ", "5_osm", "osmloc"},
    {"powZ", "21_osm", "osmloc"},       {"powZ", "6_uv", "uvloc"},
    {"powZ", "22_uv", "uvloc"},         {"powZ", "7_fil", "filloc"},
    {"powZ", "23_fil", "filloc"},       {"powZ", "8_wind", "windloc"},
    {"powZ", "24_wind", "windloc"},     {"powZ", "9_water", "waterloc"},
    {"powZ", "25_water", "waterloc"},   {"powZ", "10_rain", "rainloc"},
    {"powZ", "26_rain", "rainloc"},     {"powZ", "11_fan", "fanloc"},
    {"powZ", "27_fan", "fanloc"},       {"powZ", "12_sol", "solarloc"},
    {"powZ", "28_sol", "solarloc"},     {"powZ", "13_alg", "algaeloc"},
    {"powZ", "29_alg", "algaeloc"},     {"powZ", "14_heat", "heatloc"},
    {"powZ", "30_heat", "heatloc"},     {"powZ", "15_tide", "tideloc"},
    {"powZ", "31_tide", "tideloc"},     {"powZ", "16_term", "termloc"},
    {"powZ", "20_reserve", "resloc"},
};

// UpdateLocationMarkers asks this list before it searches the table, so a new map page has to be
// entered in both.
constexpr const char* kMapPages[] = {"atmZ", "hydZ", "InZ", "OutZ", "powZ"};
constexpr const char* kLocationMap = "31_locmap";
// Images are painted whole.
constexpr uint32_t kFullWidth = 0xFFFFFFFF;

bool IsMapPage(const char* page)
{
    for (const char* map : kMapPages)
        if (strcasecmp(map, page) == 0) return true;
    return false;
}

// Returns null for an item without an image, and also for an empty name, when nothing is hovered.
// The text returned is a constant of the table, so it needs no copy or release.
const char* FindLocationImage(const char* page, const char* hotspot)
{
    for (const LocationImage& entry : kLocationImages)
        if (strcasecmp(entry.page, page) == 0 && strcasecmp(entry.hotspot, hotspot) == 0)
            return entry.image;
    return nullptr;
}

bool Inside(const plat::Rect& r, int32_t x, int32_t y)
{
    // Edges included.
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

}  // namespace

bool TCConsole::IsOverMainImage(int32_t x, int32_t y) const
{
    // A full-screen background keeps its window transparent: only its painted pixels count.
    if (m_MainPage.IsOverImage(x, y) == 0 || !m_pMainSurface) return false;
    // The point is checked against the surface itself before a pixel is read from it.
    if (x < 0 || y < 0 || x >= m_pMainSurface->Width() || y >= m_pMainSurface->Height())
        return false;
    // This is the same index that ComposeArea leaves out when it lays the main page over the
    // embedded one, so a point counts as covered exactly where the main page hides what is below.
    return m_pMainSurface->PixelAt(x, y) != m_Context.transparentIndex;
}

// --- Keys ------------------------------------------------------------------------------------

void TCConsole::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags)
{
    // No key is logged: typed access texts and the library's own codes would reach the log.
    if (m_bTextEntry != 0) {
        // While text is being entered, the key goes to the entry alone and the control program
        // does not hear of it.
        TextEntryKey(key);
        return;
    }
    if (m_MainPage.IsShown() && plat::EqualsNoCase(m_szPageName, "menuscreen") &&
        key == plat::VK_RETURN) {
        LoadPage(m_Pages.FindByName("tech"));
        // Loading a page may end with another console, or none, in place; in that case no member
        // may be touched any more. If this one is still there, the Return key goes on to the
        // control program as well.
        if (g_pConsole != this) return;
    }
    // The call demands this output, but nothing here acts on it.
    uint32_t passOn = 0;
    g_ControlProgram.OnKeyDown(key, repeat, flags, &passOn);
}

void TCConsole::OnKeyUp(uint32_t key, uint32_t repeat, uint32_t flags)
{
    // Placed before the text entry test, so a screenshot can be taken while typing.
    if (key == plat::VK_F7) SaveScreenshot();
    if (m_bTextEntry != 0) return;
    uint32_t passOn = 0;
    g_ControlProgram.OnKeyUp(key, repeat, flags, &passOn);
}

// --- Presses, releases, hovers ---------------------------------------------------------------

void TCConsole::RunAction(ConsoleActionRecord& record)
{
    // Closing is handled here and not dispatched. The function returns at once, and its callers do
    // nothing after it either.
    if (record.verb == 24) {
        CloseConsole(-1);
        return;
    }
    DispatchAction(&record, true);
}

// Pages are asked main, embedded, panel. A page that is shown but has no action for the point does
// not stop the search, so it has seen the click even when a later page answers. `out` is
// meaningful only when the result is true.
bool TCConsole::FindClickAction(bool press, uint32_t flags, int32_t x, int32_t y,
                                ConsoleActionRecord* out)
{
    // The pages in order, each in its own coordinates; the first with an action has it.
    const auto click = press ? &TCConsolePage::OnLButtonDown : &TCConsolePage::OnLButtonUp;
    if (m_MainPage.IsShown() && (m_MainPage.*click)(flags, x, y, out) != 0) return true;
    // From screen to page coordinates: with the visible area starting at x 100 and the page
    // scrolled by 40, a click at 150 is 150 + 40 - 100 = 90 on the page. The panel does not
    // scroll, so only its corner is subtracted.
    if (m_EmbeddedPage.IsShown() &&
        (m_EmbeddedPage.*click)(flags, x + m_ptScroll.x - m_rcVisible.left,
                                y + m_ptScroll.y - m_rcVisible.top, out) != 0)
        return true;
    return m_PanelPage.IsShown() &&
           (m_PanelPage.*click)(flags, x - m_rcPanel.left, y - m_rcPanel.top, out) != 0;
}

void TCConsole::OnLButtonDown(uint32_t flags, int32_t x, int32_t y)
{
    ConsoleActionRecord record;
    // The search over the pages is finished before the action runs, as the action may close the
    // console that owns them.
    if (FindClickAction(true, flags, x, y, &record)) RunAction(record);
}

void TCConsole::OnLButtonUp(uint32_t flags, int32_t x, int32_t y)
{
    ConsoleActionRecord record;
    if (FindClickAction(false, flags, x, y, &record)) RunAction(record);
}

void TCConsole::OnRButtonUp()
{
    CloseConsole(-1);
}

// The main page is asked first, then the embedded page, then the panel, and the highlights of the
// pages that do not have the pointer are cleared. Each path that leaves the console open ends with
// the cursor drawn and a frame presented, but an action can close or replace the console midway,
// hence the checks against g_pConsole.
void TCConsole::OnMouseMove(uint32_t flags, int32_t x, int32_t y)
{
    // 1.
    if (!m_MainPage.IsShown()) return;
    g_bForceMouseMove = 0;
    // 2.
    ConsoleActionRecord record;
    uint32_t overMain = 0;
    const bool action = m_MainPage.OnMouseMove(flags, x, y, &record, &overMain) != 0;
    // 3.
    if (overMain != 0) {
        // With the pointer on an item of the main page, nothing on the other two may stay lit.
        m_EmbeddedPage.ClearHighlight();
        m_PanelPage.ClearHighlight();
    }
    // 4. A scroll button held down: the animations and the tick keep going while it scrolls.
    if (action) {
        if (record.verb == 24) {
            CloseConsole(-1);
            return;
        }
        UpdateAllSpriteAnimations(plat::GetTickCount(), 1, 0);
        if (g_pMainWnd != nullptr) g_pMainWnd->OnTimer(kMainTimerId);
        // The timer call reaches beyond this object and may have replaced the console; so may the
        // action dispatched below.
        if (g_pConsole != this) return;
        DrawCursor(true, nullptr);
        // For other actions the cursor's new place is shown before the action starts. A scroll
        // changes the view straight away, so its frame is left until after the dispatch.
        if (record.verb != kConsoleScrollVerb) PresentFrame(true);
        // Cleared just before the dispatch and tested after it: the frame is presented here only
        // if the scroll has not already done so, which avoids presenting it twice.
        m_bScrollPresented = 0;
        DispatchAction(&record, true);
        if (g_pConsole != this) return;
        if (record.verb == kConsoleScrollVerb && m_bScrollPresented == 0) PresentFrame(true);
        UpdateLocationMarkers();
        return;
    }
    // 5.
    UpdateLocationMarkers();
    if (m_EmbeddedPage.IsShown()) {
        if (Inside(m_rcVisible, x, y)) {
            // Inside the visible area the embedded page gets the pointer only where the main page
            // neither has an item nor shows a painted pixel.
            if (overMain != 0 || IsOverMainImage(x, y)) {
                m_EmbeddedPage.ClearHighlight();
                m_PanelPage.ClearHighlight();
            } else {
                m_MainPage.ClearHighlight();
                m_PanelPage.ClearHighlight();
                ConsoleActionRecord embedded;
                const bool fired = m_EmbeddedPage.OnMouseMove(
                                       flags, x + m_ptScroll.x - m_rcVisible.left,
                                       y + m_ptScroll.y - m_rcVisible.top, &embedded, nullptr) != 0;
                // Drawn and presented before the action runs, since afterwards this console may be
                // closed. For the same reason the function returns right after it.
                DrawCursor(true, nullptr);
                PresentFrame(true);
                if (fired) RunAction(embedded);
                return;
            }
        } else {
            m_EmbeddedPage.ClearHighlight();
        }
    }
    if (m_PanelPage.IsShown()) {
        if (Inside(m_rcPanel, x, y)) {
            m_MainPage.ClearHighlight();
            m_EmbeddedPage.ClearHighlight();
            // Hovering over the panel can light its items, but an action it reports is dropped.
            ConsoleActionRecord unused;
            m_PanelPage.OnMouseMove(flags, x - m_rcPanel.left, y - m_rcPanel.top, &unused, nullptr);
        } else {
            m_PanelPage.ClearHighlight();
        }
    }
    // The cursor is drawn into the back buffer, so it has to come before the frame is presented.
    DrawCursor(true, nullptr);
    PresentFrame(true);
}

// --- Tick ------------------------------------------------------------------------------------

void TCConsole::OnTimer()
{
    // 1.
    DrawClock(false, true);
    // 2.
    if (m_MainPage.IsShown()) m_MainPage.OnTimer();
    // 3. A panel that asked to be built anew is displayed again for its unit.
    if (!m_PanelPage.IsShown()) return;
    // The panel's own tick comes first, as it may be what raises the wish to be rebuilt that is
    // asked for next.
    m_PanelPage.OnTimer();
    char unit[16] = {};
    uint32_t page = 0;
    // Without both a unit name and a page number the panel stays as it is.
    if (m_PanelPage.GetPanelUnitName(unit) != 1 || m_PanelPage.GetPageNumber(&page) == 0) return;
    ConsoleActionRecord record;
    record.verb = 26;  // Display Panel Page
    record.p[0] = page;
    // The panel's present corner is passed on, so the rebuilt panel appears in the same place. The
    // record holds copies of the page number, corner and unit, so it does not depend on the page
    // being replaced.
    record.p[1] = static_cast<uint32_t>(m_rcPanel.left);
    record.p[2] = static_cast<uint32_t>(m_rcPanel.top);
    std::memcpy(record.szName, unit, sizeof record.szName - 1);
    DispatchAction(&record, false);
}

// --- Location images -------------------------------------------------------------------------

void TCConsole::UpdateLocationMarkers()
{
    // 1.
    if (!m_MainPage.IsShown()) return;
    char hot[kPageNameSize] = {};
    m_MainPage.GetHotHotspotName(hot);
    // Pointer moves within one item end here; without this test each of them would compose a
    // frame.
    if (std::strcmp(hot, m_szLastHot) == 0) return;
    // Noted before the page is tested, so the last item is followed on pages without a map as
    // well.
    std::memcpy(m_szLastHot, hot, sizeof m_szLastHot);
    // 2.
    if (!IsMapPage(m_szPageName)) return;
    const char* image = FindLocationImage(m_szPageName, hot);
    // No image is wanted and none was showing, so nothing has to be redrawn.
    if (image == nullptr && m_szLastLocation[0] == '\0') return;
    // 3.
    if (image == nullptr) {
        // A left edge of -1 is the mark for no outline that ComposeArea tests.
        m_rcOutline = plat::Rect{-1, -1, -1, -1};
    } else {
        // The outline marks the hovered item itself.
        plat::Rect rect{-1, -1, -1, -1};
        uint32_t enabled = 0;
        // The rectangle starts as no outline, which is what remains if the call does not fill it
        // in. The enabled state is not used: a disabled item is outlined too.
        m_MainPage.GetHotspotRect(hot, &rect, &enabled);
        m_rcOutline = rect;
    }
    // 4.
    if (m_bLocationMapCovered == 0) {
        // The map is painted again first, which removes the previous location image; the new one
        // then goes on top. When the map is covered neither is painted, and only the outline
        // changes.
        m_MainPage.DisplayImage(kLocationMap, nullptr, m_pMainSurface.get(), kFullWidth);
        if (image != nullptr)
            m_MainPage.DisplayImage(image, nullptr, m_pMainSurface.get(), kFullWidth);
    }
    // 5.
    ComposeFrame();
    // Needed even when the image stays the same: from "0_air" to "7_air" on "atmZ" both show
    // "airloc", but the outline moves to the other item.
    PresentFrame(true);
    // Emptied first, then appended to: strncat adds the ending zero itself, even to a name that is
    // cut. It stays empty when no image is shown, which is what the early return above relies on.
    m_szLastLocation[0] = '\0';
    if (image != nullptr) std::strncat(m_szLastLocation, image, kPageNameSize - 1);
}
