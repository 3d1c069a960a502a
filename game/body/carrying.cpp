// The weight the player carries, whether one more object may be taken, and what a move from
// page to page costs in energy, food and game time.
#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/world/timeline.h"
#include "game/world/world.h"

namespace {

constexpr uint32_t kMsgTooWeak = 51;
constexpr uint32_t kMsgCantCarryMore = 53;
// Anything this light may always be taken.
constexpr double kFeatherWeight = 3;
// Only a heavy object strains as it is taken.
constexpr double kHeavyWeight = 10;
// A short step costs this part of a long walk or a climb.
constexpr double kStepFactor = 0.05;
constexpr double kWalkFactor = 1.0;
// A long walk's game seconds.
constexpr double kWalkSeconds = 1080;

void PlayStrain()
{
    g_EngineFX.PlayRandomWav("sounds\\corvath\\strains\\strain", 3);
}

}  // namespace

uint32_t CSelf::PickUp(double weight)
{
    m_dWeightCarried += weight;
    if (weight > kHeavyWeight && m_dWeightCarried > m_dEnergy) PlayStrain();
    return 1;
}

uint32_t CSelf::Drop(double weight)
{
    m_dWeightCarried -= weight;
    if (m_dWeightCarried < 0) {
        LogLine("CSelf::Drop - m_dWeightCarried < 0");
        m_dWeightCarried = 0;
    }
    return 1;
}

uint32_t CSelf::CanCarry(double weight)
{
    if (weight <= kFeatherWeight) return 1;
    uint32_t refusal = 0;
    if (m_dEnergy < weight)
        refusal = kMsgTooWeak;
    else if (m_dEnergy - m_dWeightCarried < weight)
        refusal = kMsgCantCarryMore;
    if (!refusal) return 1;
    PlayStrain();
    DisplayTopBar(1, refusal, kTopBarBlank, 0);
    return 0;
}

void CSelf::Journey(char type)
{
    double factor = kStepFactor;
    switch (type) {
        case 'L':
            factor = kWalkFactor;
            break;
        case 'U':
            // A climb leaves the player panting until the next page is entered.
            m_wBreathing |= kBreathingPanting;
            factor = kWalkFactor;
            break;
        case 'S':
            break;
        default:
            LogLine("Unknown journey type letter - %c", type);
            break;
    }
    g_EngineFX.StopWav(m_hJourneySound);
    m_hJourneySound = kSelfNoHandle;
    ReduceEnergy((m_dWeightCarried * 0.05 + 3) * factor);
    ReduceNutrition(factor * 2);
    g_Timeline.SkipTime(static_cast<uint32_t>(factor * kWalkSeconds), 1);
    g_Timeline.UpdateDaylight(0, 0, 0, 1, 0);
    g_World.OnJourney();
    m_dwTimeLastJourney = g_Timeline.m_dwTime;
}
