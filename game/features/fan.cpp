/*
 * Turns button presses into a timed run. A start press sets the countdown and activates the fan, a
 * stop press deactivates it, and Start and Stop carry the change to the group's sounds, effects
 * and air flows through SwitchGroup. GetParameter works the air flow out afresh from the fan's
 * state and the power at each query.
 */
#include "game/features/fan.h"

#include "game/core/engine_fx.h"
#include "game/world/play_state.h"
#include "game/world/world.h"
#include "interface/feature_parameters.h"
#include "platform/base/ascii.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kFirstRun = 43200;  // 12 game hours
constexpr uint32_t kPressRun = 86400;  // 24 game hours
constexpr double kFanAirFlow = 2.0;
constexpr uint32_t kMsgCoolAir = 2;

}  // namespace

CFan::CFan(const char* name, uint32_t flags, uint32_t powerMask, uint16_t groupId)
    : CFeature(name, flags | 0x200, powerMask | 0x800), m_wGroupId(groupId)
{
    // Drawn per game second: 3600 / 720 makes 5 units an hour.
    m_dPowerUsage = 1.0 / 720.0;
    m_dwTimeLimit = kFirstRun;
    m_bOn = 1;
}

uint32_t CFan::GetSize()
{
    return sizeof *this;
}

uint32_t CFan::GetParameter(uint32_t id, uint32_t* outInt, double* outDouble)
{
    if (id != FEATURE_AIR_FLOW) return CFeature::GetParameter(id, outInt, outDouble);
    if (!outDouble) return 0;
    const bool blowing = m_bActive && m_bWorking && g_World.IsPowered(m_dwPowerMask);
    *outDouble = blowing ? kFanAirFlow : 0.0;
    return 1;
}

uint32_t CFan::OnButton(const char* hotspot)
{
    // Without power a stop press is refused too, and the panel is left as it was.
    if (!g_World.IsPowered(m_dwPowerMask)) {
        g_EngineFX.PlayWav("sounds\\features\\click.wav", 0, 0);
        ShowMessage(kMsgNoPower);
        return 1;
    }
    const char* name = hotspot ? hotspot : "";
    if (plat::EqualsNoCase(name, "bStart") && !m_bActive) {
        // Set before Activate, so a pressed run has 24 hours and not the 12 set by the
        // constructor.
        m_dwTimeLimit = kPressRun;
        g_EngineFX.PlayWav("sounds\\features\\fanon.wav", 0, 0);
        Activate();
    } else if (plat::EqualsNoCase(name, "bStop") && m_bActive) {
        g_EngineFX.PlayWav("sounds\\features\\fanoff.wav", 0, 0);
        Deactivate();
    }
    DisplayPanel(1);
    return 1;
}

void CFan::SwitchGroup(uint32_t on)
{
    if (on) {
        g_World.StartLocalFX(m_wGroupId);
    } else {
        g_World.StopLocalFX(m_wGroupId);
    }
    g_World.SwitchFX(m_wGroupId, on);
    g_World.SetAirFlowsOn(m_wGroupId, on);
}

void CFan::Start()
{
    CFeature::Start();
    SwitchGroup(1);
    // Only the fan the player is at gives the message; one that starts elsewhere shows none.
    if (Player().feature && *Player().feature == this) ShowMessage(kMsgCoolAir);
}

void CFan::Stop()
{
    CFeature::Stop();
    SwitchGroup(0);
}

void CFan::DisplayPanel(uint32_t refresh)
{
    const uint32_t active = m_bActive ? 1 : 0;
    g_EngineFX.ShowImage("startin", active, kMainWindow);
    g_EngineFX.ShowImage("stopin", 1 - active, kMainWindow);
    g_EngineFX.SetButtonState("bStart", 1 - active, kMainWindow);
    g_EngineFX.SetButtonState("bStop", active, kMainWindow);
    if (refresh) g_EngineFX.RedrawMainWindow();
}
