#include "game/body/self.h"

#include "game/world/play_state.h"

CSelf g_Self;

namespace {

// The world learns the player's place from the body.
[[maybe_unused]] const bool g_bLocationHooked = [] {
    g_PlayerLocationHooks.currentSite = [] { return g_Self.m_pSite; };
    g_PlayerLocationHooks.currentPage = [] { return g_Self.m_pPage; };
    g_PlayerLocationHooks.awakeAndStill = []() -> uint32_t {
        return g_Self.m_bConscious && !g_Self.m_pJourneyPath;
    };
    return true;
}();

}  // namespace
