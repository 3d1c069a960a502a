// The body's entries of the hook tables through which the world and the engine effects learn
// where the player is.
#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/world/feature.h"
#include "game/world/play_state.h"

namespace {

// Feature flag: the feature's page follows the day-and-night palettes without a blend.
constexpr uint32_t kFeatureDayNightPalette = 0x20;

}  // namespace

void FillPlayerHooks()
{
    g_PlayerLocationHooks.currentSite = [] { return g_Self.m_pSite; };
    g_PlayerLocationHooks.currentPage = [] { return g_Self.m_pPage; };
    g_EngineFXHooks.isAtPage = [](const char* page) { return g_Self.IsAtPage(page); };
    g_EngineFXHooks.featureKeepsPalette = [] {
        const CFeature* feature = g_Self.m_pFeature;
        return feature && (feature->m_dwFlags & kFeatureDayNightPalette) &&
               g_Self.m_szLocation[0] != 'B';
    };
    g_PlayerLocationHooks.awakeAndStill = []() -> uint32_t {
        return g_Self.m_bConscious && !g_Self.m_pJourneyPath;
    };
    g_PlayerLocationHooks.update = [](uint32_t interactive) { g_Self.Update(interactive); };
    g_PlayerLocationHooks.clearTextWindow = [] { g_Self.ClearTextWindow(); };
    g_PlayerLocationHooks.consume = [](uint32_t kind) {
        // A code past 16 bits is no kind at all: let the table refuse it rather than wrap.
        g_Self.Consume(kind > 0xFFFF ? 0 : static_cast<uint16_t>(kind));
    };
    g_PlayerLocationHooks.pickUp = [](double weight) { return g_Self.PickUp(weight); };
    g_PlayerLocationHooks.drop = [](double weight) { return g_Self.Drop(weight); };

    LendPlayerMembers();
}

void LendPlayerMembers()
{
    PlayerMembers& p = g_PlayerLocationHooks.player;
    p.journeyPath = &g_Self.m_pJourneyPath;
    p.feature = &g_Self.m_pFeature;
    p.plant = &g_Self.m_pPlant;
    p.lastSite = &g_Self.m_pLastSite;
    p.cel = &g_Self.m_pCel;
    p.holding = &g_Self.m_pObjHolding;
    p.goggles = &g_Self.m_pGoggles;
    p.location = g_Self.m_szLocation;
    p.hotspot = g_Self.m_szHotspot;
    p.energy = &g_Self.m_dEnergy;
    p.weightCarried = &g_Self.m_dWeightCarried;
    p.lastPath = g_Self.m_szLastPath;
    p.lastPathLength = &g_Self.m_dLastPathLength;
    p.lastWalkTime = &g_Self.m_dwLastWalkTime;
    p.lastWalkEnergy = &g_Self.m_dLastWalkEnergy;
    p.timeLastJourney = &g_Self.m_dwTimeLastJourney;
    p.nutrition = &g_Self.m_dNutrition;
    p.conscious = &g_Self.m_bConscious;
    p.whiteAngelTripOn = &g_Self.m_bWhiteAngelTripOn;
    p.endTripRequest = &g_Self.m_bEndTripRequest;
}
