#include "game/story/creatures.h"

#include "game/world/spot_fx.h"

CSynth g_Synth;
CSubTechHandler g_SubTechHandler;

namespace {

// The creature's page animations show where it stands while they play.
constexpr uint16_t kSynthSeen = 2;
constexpr uint16_t kSynthIdle = 1;

[[maybe_unused]] const bool g_bCreatureHooked = [] {
    g_SpotFXHooks.creatureShown = [](int32_t bearing, double distance) {
        g_Synth.m_wState = kSynthSeen;
        g_Synth.m_nBearing = bearing;
        g_Synth.m_dDistance = distance;
    };
    g_SpotFXHooks.creatureGone = [] { g_Synth.m_wState = kSynthIdle; };
    return true;
}();

}  // namespace
