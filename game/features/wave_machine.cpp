/*
 * Ties the button on the machine's page to the wave effect in the world and to the ocean's flag.
 * OnButton only activates or deactivates the feature; Start and Stop carry the change outward,
 * both through SwitchWaves, so the effect and the flag move together. The two drawing methods read
 * m_bActive and change no state.
 */
#include "game/features/wave_machine.h"

#include "game/core/engine_fx.h"
#include "game/simulation/ocean.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kWaveFlags = 0x600;
constexpr uint32_t kWaveFuse = 0x200;
constexpr uint16_t kWaveFx = 3100;

}  // namespace

CWaveMachine::CWaveMachine(const char* name, uint32_t flags, uint32_t powerMask)
    : CFeature(name, flags | kWaveFlags, powerMask | kWaveFuse)
{
    m_dPowerUsage = 1.0 / 1200.0;
    m_bOn = 1;
    m_wId = kWaveFx;
}

uint32_t CWaveMachine::GetSize()
{
    return 88;
}

void CWaveMachine::DeclareControls(PageControls& out) const
{
    out.push_back({m_szName, "bActive", ControlKind::kButton, "", "", "On / off"});
}

uint32_t CWaveMachine::OnButton(const char* hotspot)
{
    g_EngineFX.PlayWav("sounds\\features\\clikon5.wav", 0, 0);
    // The name itself is not compared: whatever DeclareControls lists toggles the machine, so a
    // second control there would need its own branch here.
    if (hotspot && FindDeclaredControl(*this, hotspot)) {
        if (m_bActive) {
            Deactivate();
        } else {
            Activate();
        }
    }
    DisplayPanel(1);
    return 1;
}

void CWaveMachine::DisplayPanel(uint32_t redraw)
{
    // Reduced to exactly 0 or 1, because 1 - active is unsigned and would wrap for a larger value.
    const uint32_t active = m_bActive ? 1 : 0;
    g_EngineFX.ShowImage("on", active, kMainWindow);
    g_EngineFX.ShowImage("off", 1 - active, kMainWindow);
    if (redraw) g_EngineFX.RedrawMainWindow();
}

void CWaveMachine::DisplayInDistance(const char*, uint32_t)
{
    const char* shown = m_bActive ? "waveon" : "waveoff";
    const char* hidden = m_bActive ? "waveoff" : "waveon";
    g_EngineFX.DisplayImage(shown, kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);
    g_EngineFX.ShowImage(shown, 1, kMainWindow);
    g_EngineFX.ShowImage(hidden, 0, kMainWindow);
}

void CWaveMachine::SwitchWaves(uint32_t on)
{
    g_World.SwitchFX(kWaveFx, on);
    // Without an ocean only the flag is skipped; the effect has been switched already.
    if (g_World.m_pOcean) g_World.m_pOcean->m_bWaveMachineOn = on ? 1 : 0;
}

void CWaveMachine::Start()
{
    CFeature::Start();
    SwitchWaves(1);
}

void CWaveMachine::Stop()
{
    CFeature::Stop();
    SwitchWaves(0);
}
