/*
 * Switches the kiosk between its own page and its info pages. DisplayPage picks the branch:
 * ShowInfoPage takes the palette lock and remembers the page's name, and ShowOwnPage uses that
 * remembered name to tell a return from the info pages from a plain redraw. m_bOwnsWindow tells
 * ClosePage whether there is a lock to give back. A power change only leads to showing the current
 * page again.
 */
#include "game/features/poi_lights.h"

#include <cstdio>
#include <cstring>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/features/rock_lights.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "platform/base/ascii.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint16_t kPoiPaletteLock = 3;
// The kiosk's way into its info pages, and the title page it leads to.
constexpr const char kTitleLink[] = "uPOITitle";
constexpr const char kTitlePage[] = "upoititle";
// The character of an info page's name that tells its section.
constexpr size_t kSectionChar = 4;

struct SectionPalette {
    const char* page;
    const char* palette;
};
// Only these page names load a palette. On "upoihist2", for example, the palette stays as it was.
constexpr SectionPalette kSectionPalettes[] = {
    {"upoiintro1", "palettes\\poi\\poiintro.pal"},
    {"upoiprof1", "palettes\\poi\\poiprof.pal"},
    {"upoihist1", "palettes\\poi\\poihist.pal"},
};

void LoadPoiPalette(const char* file)
{
    g_EngineFX.LoadPalette(file, nullptr, 0, 1, kPoiPaletteLock, 0);
}

// A name too short to have a section character is in a section of its own.
bool SameSection(const char* a, const char* b)
{
    // The length checks keep the index inside both strings. "upoihist1" and "upoihist2" share the
    // 'h' at index 4, while an empty last page matches nothing, so the first info page clears the
    // window.
    return std::strlen(a) > kSectionChar && std::strlen(b) > kSectionChar &&
           plat::AsciiToUpper(a[kSectionChar]) == plat::AsciiToUpper(b[kSectionChar]);
}

}  // namespace

CPoiLights::CPoiLights(const char* name, uint32_t flags, uint32_t powerMask)
    : CFeature(name, flags, powerMask)
{
    m_bOn = 1;
}

uint32_t CPoiLights::GetSize()
{
    return sizeof *this;
}

void CPoiLights::DeclareControls(PageControls& out) const
{
    out.push_back(
        {m_szName, kTitleLink, ControlKind::kPageLink, "", kTitlePage, "Points of interest"});
}

void CPoiLights::DisplayPage(const char* page)
{
    ShowGameObjects(0, 0);
    if (!page || IsNamed(page)) {
        ShowOwnPage();
    } else {
        ShowInfoPage(page);
    }
}

void CPoiLights::ShowOwnPage()
{
    m_bOwnsWindow = 0;
    const uint32_t lit = CurrentSiteLightsLit() ? 1 : 0;
    g_EngineFX.ShowImage("lightson", lit, kMainWindow);
    g_EngineFX.ShowImage("lightsoff", 1 - lit, kMainWindow);
    // Without light the link to the title page is dead.
    if (!lit) g_EngineFX.SetButtonState(kTitleLink, 0, kMainWindow);
    // An empty or other last name means no info page came before, so the lock and the daylight are
    // left alone.
    if (m_szLastPage[0] != 'U' && m_szLastPage[0] != 'u') return;
    // Back from the info pages: the site's own daylight again.
    g_EngineFX.UnlockPalette(kPoiPaletteLock);
    g_Timeline.m_wDiurnalState = 0;
    g_EngineFX.ClearWindow();
    g_Timeline.UpdateDaylight(1, 1, 0, 1, 0);
    DisplayPanel(0);
    // Forgotten here, so that drawing this page again does not repeat the daylight reset.
    m_szLastPage[0] = '\0';
}

void CPoiLights::ShowInfoPage(const char* page)
{
    m_bOwnsWindow = 1;
    g_EngineFX.LockPalette(kPoiPaletteLock);
    if (plat::EqualsNoCase(page, kTitlePage)) {
        g_EngineFX.ClearWindow();
        LoadPoiPalette("palettes\\poi\\poititle.pal");
    } else {
        g_EngineFX.PlayWav("sounds\\features\\poipage.wav", 0, 0);
        // Compared before the name is overwritten below; within one section the window and palette
        // stay.
        if (!SameSection(page, m_szLastPage)) {
            g_EngineFX.ClearWindow();
            for (const SectionPalette& section : kSectionPalettes) {
                if (plat::EqualsNoCase(page, section.page)) LoadPoiPalette(section.palette);
            }
        }
    }
    // Cut to 11 characters if longer, which still keeps the first letter and the section character
    // that later checks read.
    std::snprintf(m_szLastPage, sizeof m_szLastPage, "%s", page);
}

// Only an info page holds the lock. The last page's name is kept, so the kiosk's own page still
// restores the daylight when it is next shown.
void CPoiLights::ClosePage()
{
    if (!m_bOwnsWindow) return;
    g_EngineFX.UnlockPalette(kPoiPaletteLock);
    g_bDaylightRefreshPending = 1;
}

void CPoiLights::DisplayPanel(uint32_t refresh)
{
    if (refresh) g_EngineFX.RedrawMainWindow();
}

// On the kiosk's own page a redraw is enough; elsewhere within this feature the player is sent to
// its page, and for a player at another feature nothing happens.
void CPoiLights::ShowAfresh()
{
    const char* location = Player().location;
    if (location && IsNamed(location)) {
        DisplayPanel(1);
    } else if (Player().feature && *Player().feature == this) {
        GoToPage();
    }
}

void CPoiLights::OnPowerOn()
{
    ShowAfresh();
}

void CPoiLights::OnPowerOff()
{
    ShowAfresh();
}
