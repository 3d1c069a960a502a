#include "game/body/self.h"

#include "game/core/engine_fx.h"
#include "game/core/names.h"
#include "game/world/feature.h"
#include "game/world/play_state.h"

CSelf g_Self;

namespace {

// Feature flag: the feature's page follows the day-and-night palettes without a blend.
constexpr uint32_t kFeatureDayNightPalette = 0x20;

// The world and the engine effects learn the player's place from the body.
[[maybe_unused]] const bool g_bLocationHooked = [] {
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
    return true;
}();

}  // namespace

uint32_t CSelf::IsAtPage(const char* page) const
{
    return NameEquals(m_szLocation, page) ? 1 : 0;
}
