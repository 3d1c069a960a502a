// A site shown to the player: its display when a page of it loads, its entry when the page is
// shown, leaving it, the refresh on page events and the return after a new game or a load.
#include <cstdio>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/plant.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/goggles.h"
#include "game/world/path.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/tick.h"

uint32_t g_bRainingHere = 0;
GogglesHooks g_GogglesHooks = {};

namespace {

constexpr uint32_t kSiteDyingAmbience = 0x100;
constexpr uint32_t kSiteNightImages = 0x10000;
constexpr uint32_t kSiteCeLights = 0x4000;
constexpr uint32_t kSiteScrollLimit = 0x40000000;
// How long a fade from black holds the hotspot captions back.
constexpr uint32_t kFadeInHoldMs = 6000;
// The rain overlay's palette indices.
constexpr uint32_t kRainColour1 = 118;
constexpr uint32_t kRainColour3 = 86;
constexpr uint32_t kRainColour2 = 87;

constexpr int32_t kMainWindow = -1;

bool IsNight(uint16_t diurnalState)
{
    return diurnalState == kDiurnalNight || diurnalState == kDiurnalBeforeDawn ||
           diurnalState == kDiurnalEvening;
}

// The first entry after a game starts or the player wakes: black at once, then the daylight
// fades in over the fade-in value's seconds.
void FadeInFromBlack()
{
    // Set at once (timed, no steps): an untimed load would fade instead of cutting to black.
    g_EngineFX.LoadPalette("palettes\\misc\\black.pal", nullptr, 0, 1, 0, 0);
    RepaintMainPage();
    g_EngineFX.SetTextStyle(0, 0, 0);
    g_EngineFX.DrawText("", 0, 0, 0);
    g_bFadingIn = 1;
    g_dwCaptionHold = plat::GetTickCount() + kFadeInHoldMs;
    g_Timeline.UpdateDaylight(1, 1, g_dwFadeInPending, 1, 0);
    g_dwFadeInPending = 0;
}

}  // namespace

bool CSite::TakeAmbientSlot(AmbientSound*& current, AmbientSound* own, bool play)
{
    if (current == own) return false;
    if (play) PlayAmbientSound(own);
    // Stopped after the new one started: a record both share keeps playing.
    StopAmbientSound(current);
    current = own;
    return true;
}

void CSite::DisplayState(const char* location)
{
    m_dwFlags |= kSiteVisited;
    g_bSiteRedraw = 0;
    g_bPageChanged = 0;
    if (TakeAmbientSlot(g_pCurAmbient1, m_pAmbient1, true)) g_bSiteRedraw = 1;
    if (TakeAmbientSlot(g_pCurAmbient2, m_pAmbient2, true)) g_bSiteRedraw = 1;
    if (TakeAmbientSlot(g_pCurAmbient3, m_pAmbient3, (m_dwFlags & kSiteDyingAmbience) != 0))
        g_bSiteRedraw = 1;

    if (m_pCel) m_pCel->UpdatePlantHealth();
    ShowStateImages(PlantHealth());
    if ((m_dwFlags & kSiteCeLights) && (g_World.m_dwPowerFlags & kPowerAeb) && m_wState == 1)
        g_EngineFX.ShowImage("celights", 1, kMainWindow);
    if (m_dwFlags & kSiteNightImages) {
        const uint32_t night = IsNight(g_Timeline.m_wDiurnalState) ? 1 : 0;
        g_EngineFX.ShowImage("night", night, kMainWindow);
        if (IsNamed("PH1")) g_EngineFX.ShowImage("night_2", night, kMainWindow);
    }
    StartFX();

    CFeature*& current = *Player().feature;
    if (current && current != m_pFeature) current->OnLeave();
    current = m_pFeature;
    if (current) current->DisplayPage(location);
    ShowObjectImages();
}

void CSite::OnEnter(const char* location)
{
    if (CPath* journey = *Player().journeyPath) journey->FinishJourney();
    if (m_pFeature) {
        if (CFeature* current = *Player().feature) current->OnPageReady(location);
    }
    for (CFeature* feature : m_features) feature->DisplayInDistance(location, 0);
    if (m_dwFlags & kSiteScrollLimit) LimitPageScroll(469, 959, 0);
    for (CPath* path : m_paths) path->Display();
    for (CPlantPair* pair : m_plantPairs) pair->Display();
    for (CPlant* plant : m_plants) plant->ShowInDistance(0);

    SelectPaletteMode();
    if (m_pPalettes != g_pLastPaletteSet || g_bAltPalettes != g_bPrevAltPalettes) {
        g_bDaylightRefreshPending = 0;
        LoadPalettes();
        BlendPalette();
        g_pLastPaletteSet = m_pPalettes;
        g_bSiteRedraw = 1;
        g_EngineFX.ClearWindow();
    }
    if (g_bDaylightRefreshPending) {
        g_bDaylightRefreshPending = 0;
        g_bSiteRedraw = 1;
        g_EngineFX.ClearWindow();
    }
    if (CGameObj* worn = *Player().goggles; worn && g_GogglesHooks.applySitePalette)
        g_GogglesHooks.applySitePalette(worn);
    if (g_bSiteRedraw) {
        if (g_dwFadeInPending)
            FadeInFromBlack();
        else
            g_Timeline.UpdateDaylight(1, 1, 0, 1, 0);
    }

    CGameObj* held = *Player().holding;
    if (held && (held->m_dwFlags & kObjDropsIntoZone) && !IsNamed(kObjStandSite)) {
        RemoveGameObject(held->m_szName);
        ReturnGameObjectHome(held->m_szName);
        held->Deselect();
    }
    if (g_bMainPageRepaintPending) {
        RepaintMainPage();
        g_bMainPageRepaintPending = 0;
    }
}

void CSite::OnLeave()
{
    for (CSpotFX* fx : m_FX) fx->Stop();
    *Player().lastSite = this;
}

void CSite::RefreshEffects(const char*)
{
    if (g_bDaylightRefreshPending) {
        g_bDaylightRefreshPending = 0;
        g_Timeline.UpdateDaylight(0, 1, 0, 1, 0);
    }
    if (g_bRainingHere) StartParticleOverlay(kRainColour1, kRainColour3, kRainColour2);
}

void CSite::Reenter()
{
    g_wPrevDiurnalState = 0;
    // The engine dropped every sound with the old game: the records start again.
    ForgetEngineMedia();
    StartAmbientSounds();
    // The site's own effects that were on when it was saved (a fire's crackle) play again, as
    // they do when the player comes to the site.
    StartFX();
    if (m_pCel) m_pCel->UpdatePlantHealth();
    SelectPaletteMode();
    LoadPalettes();
    BlendPalette();
}

void CSite::FollowVines(const char* location)
{
    if (!location || !IsNamed(location)) return;
    for (CPath* path : m_paths) path->FollowVines();
}

uint32_t CSite::AddFeature(CFeature* feature)
{
    if (!feature) {
        LogLine("VivaGame.dll: new feature pointer = NULL");
        return 0;
    }
    m_features.push_back(feature);
    return g_World.AddFeature(feature);
}

uint32_t CSite::AddPlant(CPlant* plant)
{
    if (!plant) {
        LogLine("VivaGame.dll: new Plant pointer = NULL");
        return 0;
    }
    m_plants.push_back(plant);
    return g_World.AddPlant(plant);
}

uint32_t CSite::AddFX(CSpotFX* fx)
{
    if (!fx) {
        LogLine("CSite::AddFX: FX pointer = NULL for Site %s", m_szName);
        return 0;
    }
    m_FX.push_back(fx);
    return g_World.AddFX(fx);
}
