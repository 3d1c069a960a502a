// The body's page hooks: the engine's page changes keep the player's location, and the site,
// plant, feature and carried objects hear that the player arrives, looks, enters or leaves.
#include <cstdio>
#include <cstring>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/plant.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/page.h"
#include "game/world/path.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"

CGameObj* g_pAlarmClock = nullptr;
uint32_t g_bSiteFoundOnLoad = 0;

namespace {

// A drink's first game hour lets the view sway.
constexpr uint32_t kDrinkSwaySeconds = 3600;
// Site flags that choose the close view's image.
constexpr uint32_t kSiteLightsImage = 0x400;
constexpr uint32_t kSiteMilestoneImage = 0x800;
constexpr uint32_t kSitePlantHealthImage = 0x1000;
constexpr double kDeadPlantHealth = 0.2;
// The rain overlay's palette indices.
constexpr uint32_t kRainColour1 = 118;
constexpr uint32_t kRainColour3 = 86;
constexpr uint32_t kRainColour2 = 87;
constexpr uint16_t kSleepPaletteOwner = 7;
constexpr uint32_t kMsgSleeping = 338;
constexpr uint32_t kMsgUnconscious = 355;

bool IsSiteLetter(char c)
{
    return std::strchr("BCDEOPRSTW", c) != nullptr && c != '\0';
}

bool Flag(const uint32_t* flag)
{
    return flag && *flag;
}

void SetLocation(char (&location)[12], const char* page)
{
    size_t n = page ? strnlen(page, sizeof location - 1) : 0;
    for (size_t i = 0; i < n; ++i) location[i] = plat::AsciiToUpper(page[i]);
    location[n] = '\0';
}

// Pan reporting on while either drink's first hour runs.
void DrinkTest(const CSelf& self)
{
    bool champagne = self.m_dwChampagne != 0 && self.m_dwChampagne < kDrinkSwaySeconds;
    bool mescal = self.m_dwMescal != 0 && self.m_dwMescal < kDrinkSwaySeconds;
    if (champagne || mescal) SetPanReporting(1);
}

// The image of a close view inside the site, by the first of the site's flags that applies.
void ShowCloseViewImage(const CSite& site, const CBiomeCel* cel)
{
    const char* first = nullptr;
    const char* second = nullptr;
    if (!CloseViewImages(site, &first, &second)) return;
    bool firstShows = false;
    if (site.m_dwFlags & kSitePlantHealthImage) {
        firstShows = cel && cel->m_dPlantHealth <= kDeadPlantHealth;
    } else if (site.m_dwFlags & kSiteLightsImage) {
        firstShows = g_bLightsAlt != 0;
    } else {
        const uint32_t* milestones = g_ProgressLinks.pdwMilestones;
        firstShows = !(milestones && (*milestones & kMilestoneRegrowth));
    }
    g_EngineFX.ShowImage(firstShows ? first : second, 1, -1);
}

// A feature that owns its window draws the whole page itself: the text window is cleared and
// the carried objects hidden, and the load goes no further (false).
bool ShowFeaturePage(CSelf& self, CFeature& feature)
{
    feature.DisplayPage(self.m_szLocation);
    if (!feature.m_bOwnsWindow) return true;
    self.ClearTextWindow();
    ShowGameObjects(0, 0);
    return false;
}

}  // namespace

bool CloseViewImages(const CSite& site, const char** first, const char** second)
{
    if (site.m_dwFlags & kSitePlantHealthImage) {
        *first = "dead";
        *second = "healthy";
    } else if (site.m_dwFlags & kSiteLightsImage) {
        *first = "lightson";
        *second = "lightsoff";
    } else if (site.m_dwFlags & kSiteMilestoneImage) {
        *first = "dead";
        *second = "healthy";
    } else {
        return false;
    }
    return true;
}

void CSelf::OnPageLoaded(const char* page)
{
    // The hotspot under the pointer was the page before's: the new page highlights its own.
    m_szHotspot[0] = '\0';
    m_dwCaptionDue = 0;
    m_nMessageID = 0;
    m_nSecondID = 0;
    m_nQueuedID = 0;
    SetLocation(m_szLocation, page);
    // The local sounds start again when the page is ready, each at the volume of where the
    // player now is: a sound left playing would keep the volume of the page it started on.
    g_World.SilenceLocalFX();
    if (g_ProgressLinks.OnPageEnteredByStalkers)
        g_ProgressLinks.OnPageEnteredByStalkers(m_szLocation);
    g_bSiteFoundOnLoad = 0;

    char kind = m_szLocation[0];
    if (kind == 'A') {
        if (m_pFeature) m_pFeature->OnLeave();
        m_pFeature = nullptr;
        m_pPlant = g_World.FindPlant(m_szLocation);
        if (m_pPlant)
            m_pPlant->Enter();
        else
            EngineLog(g_szLogText);
    } else if (IsSiteLetter(kind)) {
        m_pPlant = nullptr;
        CSite* site = g_World.FindSite(m_szLocation);
        if (m_pSite && site != m_pSite) m_pSite->OnLeave();
        if (site) {
            m_pSite = site;
            m_pCel = site->m_pCel;
            m_pBiome = site->m_pBiome;
            g_bSiteFoundOnLoad = 1;
            site->DisplayState(m_szLocation);
        } else {
            EngineLog(g_szLogText);
        }
        DrinkTest(*this);
        if (!g_pAlarmClock) g_pAlarmClock = g_World.FindGameObject("alarm");
        if (g_pAlarmClock) g_pAlarmClock->OnPageLoaded(m_szLocation);
    } else if (kind == 'F') {
        m_pPlant = nullptr;
        CFeature* feature = g_World.FindFeature(m_szLocation);
        if (m_pFeature && feature != m_pFeature) m_pFeature->OnLeave();
        m_pFeature = feature;
        if (!feature) EngineLog(g_szLogText);
        if (feature && !ShowFeaturePage(*this, *feature)) return;
    } else if (kind == 'L') {
        m_pPage = nullptr;
        if (m_pJourneyPath) m_pJourneyPath->BeginJourney();
        return;
    } else if (kind == 'N') {
        if (m_pSite) ShowCloseViewImage(*m_pSite, m_pCel);
    } else if (kind == 'U') {
        m_pPlant = nullptr;
        if (m_pFeature && !ShowFeaturePage(*this, *m_pFeature)) return;
    } else if (kind == 'X') {
        // An object's close-up: the object itself answers (below, as the held object).
    } else if (kind == 'Z') {
        m_pPage = nullptr;
        m_bConscious = 0;
        return;
    } else {
        std::snprintf(g_szLogText, sizeof g_szLogText,
                      "A site (%s) is FLOUTING the Naming Convention. This is really bad",
                      m_szLocation);
        EngineLog(g_szLogText);
    }

    m_pPage = g_World.FindPage(page);
    if (m_pPage) m_pPage->Display();
    for (CGameObj* object : {m_pObjHolding, m_pAirMask, m_pGoggles}) {
        if (object) object->OnPageLoaded(m_szLocation);
    }
}

void CSelf::OnPageReady(const char* page)
{
    g_dwCaptionHold = 0;
    if (m_bTopBarShown)
        ClearTopBar();
    else
        m_bTopBarShown = 1;

    char kind = m_szLocation[0];
    if (kind == 'A') {
        if (m_pPlant) m_pPlant->ShowInDistance(0);
    } else if (IsSiteLetter(kind)) {
        if (m_pSite && g_bSiteFoundOnLoad) m_pSite->OnEnter(m_szLocation);
    } else if (kind == 'F') {
        if (m_pFeature) m_pFeature->OnPageReady(m_szLocation);
    } else if (kind == 'L') {
        if (m_pJourneyPath) m_pJourneyPath->Walk(page);
        return;
    } else if (kind == 'Z') {
        if (m_pSite) {
            m_pSite->StopAmbientSounds();
            m_pSite->CloseFX();
        }
        g_World.SilenceLocalFX();
        g_EngineFX.ClearWindow();
        g_EngineFX.LoadPalette("palettes\\misc\\sleep.pal", nullptr, 0, 1, kSleepPaletteOwner, 0);
        DisplayMessageLine(m_dwSynthAttack == 1 ? kMsgUnconscious : kMsgSleeping, kTopBarBlank,
                           true);
        ShowGameObjects(0, 0);
        g_EngineFX.HidePageCursor();
        m_bSleepNow = 1;
        return;
    }

    for (CGameObj* object : {m_pObjHolding, m_pAirMask, m_pGoggles}) {
        if (object) object->OnPageReady(m_szLocation);
    }
    if (m_pPage) m_pPage->StartAllFX();
    // The site's rain effect sets the flag again while it rains here.
    g_bRainingHere = 0;
    g_World.PlayLocalFX();
}

void CSelf::OnEnterPage(const char* page)
{
    if (!m_bConscious) return;
    if (Flag(g_ProgressLinks.pbGameEnd)) {
        if (m_pPage) m_pPage->OnEnterPage();
        return;
    }
    if (Flag(g_ProgressLinks.pbDeath) || (page && plat::AsciiToUpper(page[0]) == 'L')) return;

    m_wBreathing &= static_cast<uint16_t>(~kBreathingPanting);
    if (m_pPage) m_pPage->OnEnterPage();
    if (m_pFeature) m_pFeature->OnEnterPage(page);
    if (m_pObjHolding) m_pObjHolding->OnEnterPage(page);
    // Jumps into and out of a hallucination keep the text window as it is.
    if (g_EngineFX.m_bApplyPalette) {
        ClearTextWindow();
        DisplayTopBar(1, 0, 0, 0);
    }
    if (std::strchr("ACDFORS", m_szLocation[0]) && m_szLocation[0] != '\0' && g_bRainingHere &&
        !(m_pFeature && m_pFeature->m_bOwnsWindow)) {
        StartParticleOverlay(kRainColour1, kRainColour3, kRainColour2);
    }
}

void CSelf::OnLeavePage()
{
    if (m_pJourneyPath && m_szLocation[0] == 'L') {
        m_pJourneyPath->EndJourney();
    } else if (m_pPage) {
        m_pPage->OnLeavePage();
        m_pPage = nullptr;
    }
    if (!m_bConscious) return;
    if (m_bPanelShown) CloseStatusPanel();
    if (m_pFeature) m_pFeature->ClosePage();
    m_nMessageID = 0;
    m_nSecondID = 0;
    m_nQueuedID = 0;
}

void CSelf::OnPageJump(const char* page)
{
    SetLocation(m_szLocation, page);
    // The return to the held page has no load and no ready: the local sounds start again here,
    // at the volume of the page the player is back on.
    g_World.SilenceLocalFX();
    if (m_pPlant) {
        m_pPlant->HideDistantFruit();
        m_pPlant = nullptr;
    }
    if (m_pFeature) m_pFeature->OnPageJump();
    CFeature* siteFeature = m_pSite ? m_pSite->m_pFeature : nullptr;
    if (m_pFeature && m_pFeature != siteFeature) m_pFeature->OnLeave();
    if (siteFeature && siteFeature != m_pFeature) siteFeature->OnPageJump();
    m_pFeature = siteFeature;
    m_pPage = g_World.FindPage(page);
    if (m_pSite) m_pSite->RefreshEffects(m_szLocation);
    if (m_pPage) m_pPage->Refresh();
    g_bRainingHere = 0;
    g_World.PlayLocalFX();
    DrinkTest(*this);
}
