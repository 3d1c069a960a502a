/*
 * Feeds wind speed into the generator's output and switches the spot effect on and off with the
 * windmill.
 */
#include "game/features/windmill.h"

#include <algorithm>

#include "game/world/world.h"

namespace {

constexpr uint16_t kWindmillFx = 3500;
constexpr double kWindPerUnit = 720.0;
constexpr double kMostSupply = 100.0;

}  // namespace

CWindmill::CWindmill(const char* name, uint32_t flags) : CGenerator(name, flags)
{
    m_wId = kWindmillFx;
}

uint32_t CWindmill::GetSize()
{
    return 88;
}

double CWindmill::Generation() const
{
    // The cap is reached at a wind of 72000: 36000 gives 50.0, 90000 gives 100.0 and not 125.0.
    return std::min(g_World.m_dWindSpeed / kWindPerUnit, kMostSupply);
}

void CWindmill::Start()
{
    g_World.SwitchFX(m_wId, 1);
}

void CWindmill::Stop()
{
    g_World.SwitchFX(m_wId, 0);
}
