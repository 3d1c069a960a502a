/*
 * Runs a tide with two phases that end in different ways: going out is timed, while coming in
 * lasts until the TIDE tank is nearly empty. Update drives the phases and reverses the flows
 * marked kTideFlows at each turn, so m_bTideIn and the direction of those flows have to change
 * together. Start and Stop go through Switch, which turns flows and effects on or off but leaves
 * phase and count alone, so a machine switched on again goes on where it stopped. DisplayPanel
 * reads the same state and draws both fills and the phase.
 */
#include "game/features/tide_machine.h"

#include <algorithm>
#include <cstdio>

#include "game/core/engine_fx.h"
#include "game/core/string_table.h"
#include "game/simulation/ocean.h"
#include "game/simulation/water_tank.h"
#include "game/world/panel_readout.h"
#include "game/world/play_state.h"
#include "game/world/world.h"
#include "interface/feature_parameters.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr int32_t kMainWindow = -1;
// The going-out phase lasts until more than this is counted (5 h 45 min).
constexpr uint32_t kGoingOutTime = 20700;
// Coming in ends when the TIDE tank holds less than this.
constexpr double kEmpty = 0.01;
constexpr plat::ColorRef kPanelText = plat::PaletteRgb(49, 73, 124);
constexpr plat::ColorRef kPanelWater = plat::PaletteRgb(15, 30, 95);
constexpr uint32_t kTextComingIn = 321;
constexpr uint32_t kTextGoingOut = 322;
constexpr uint32_t kTextOff = 323;

double Fill(const CWaterTank* tank)
{
    // Written as a negated test so that a volume of zero, below zero or NaN never reaches the
    // division.
    if (!tank || !(tank->m_dVolume > 0.0)) return 0.0;
    return std::clamp(tank->m_dWaterVol / tank->m_dVolume, 0.0, 1.0);
}

// A tank's column: water from the top it reaches down to 162, its percentage beside it.
void DrawColumn(CPanelReadout& panel, const CWaterTank* tank, int32_t left, int32_t right,
                int32_t numberX)
{
    const double f = Fill(tank);
    // The top edge sinks as the fill drops: a full tank gives 115, a quarter full one passes 0.75
    // * 48 = 36 to Pixels. The percentage is cut, not rounded, so 0.999 reads 99 and 100 appears
    // only for a full tank.
    panel.Fill(left, 115 + CPanelReadout::Pixels((1.0 - f) * 48.0), right, 162, kPanelWater);
    char number[16];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(f * 100.0));
    panel.TextEndingAt(numberX, 162, number);
}

}  // namespace

CTideMachine::CTideMachine(const char* name, uint32_t flags, uint32_t powerMask)
    : CFeature(name, flags | 0x602, powerMask | 0x100)
{
    // Looked up just once, so the tank has to be in the world before the machine is built. The
    // methods here check for a null tank and then read its fill as 0.
    m_pTank = g_World.FindWaterTank("TIDE");
    m_dPowerUsage = 1.0 / 900.0;
    m_bOn = 1;
    m_wId = kTideFlows;
}

uint32_t CTideMachine::GetSize()
{
    return sizeof *this;
}

uint32_t CTideMachine::GetParameter(uint32_t id, uint32_t* outInt, double* outDouble)
{
    switch (id) {
        case FEATURE_WATER_LEVEL:
            // A known id asked for without its output pointer fails here and is not passed on to
            // the base.
            if (!outDouble) return 0;
            *outDouble = m_pTank ? m_pTank->FillPercent() : 0.0;
            return 1;
        case FEATURE_TIDE_PHASE:
            if (!outInt) return 0;
            *outInt = static_cast<uint32_t>(m_bTideIn);
            return 1;
        default:
            return CFeature::GetParameter(id, outInt, outDouble);
    }
}

uint32_t CTideMachine::Save(plat::ByteWriter& out)
{
    CFeature::Save(out);
    out.WriteU32(m_dwTideTime);
    out.WriteI32(m_bTideIn);
    return 1;
}

uint32_t CTideMachine::Load(plat::ByteReader& in)
{
    // Everything is read before anything is stored: a refused record changes nothing.
    BaseRecord base{};
    uint32_t tideTime = 0, tideIn = 0;
    if (!ReadBaseRecord(in, base) || !in.ReadU32(tideTime) || !in.ReadU32(tideIn)) return 0;
    ApplyBaseRecord(base);
    m_dwTideTime = tideTime;
    // Any nonzero value counts as coming in, which keeps the flag at 0 or 1 for GetParameter.
    m_bTideIn = tideIn ? 1 : 0;
    return 1;
}

void CTideMachine::DeclareControls(PageControls& out) const
{
    out.push_back({m_szName, "bActive", ControlKind::kButton, "", "", "On / off"});
}

uint32_t CTideMachine::OnButton(const char*)
{
    if (m_bActive) {
        Deactivate();
    } else {
        Activate();
    }
    // Drawn after the switch, since the panel picks its words and the "on" picture from m_bActive.
    DisplayPanel(1);
    return 1;
}

void CTideMachine::Update(uint32_t now)
{
    // The clock is stamped before the early return, so time spent switched off or without power is
    // not counted later. The unsigned difference stays right when the clock wraps.
    const uint32_t elapsed = now - m_dwTimeLastUpdate;
    m_dwTimeLastUpdate = now;
    if (!m_bActive || !g_World.IsPowered(m_dwPowerMask)) return;
    if (m_bTideIn) {
        if (m_pTank && m_pTank->m_dWaterVol < kEmpty) {
            m_bTideIn = 0;
            m_dwTideTime = 0;
            // This toggles rather than sets a direction, so it must run exactly once for each
            // change of m_bTideIn.
            g_World.ToggleWaterFlowsReversed(kTideFlows);
        }
        return;
    }
    m_dwTideTime += elapsed;
    // At exactly 20700 the tide still goes out. A count of 20690 plus a tick of 20 gives 20710 and
    // turns it; the extra 10 seconds are dropped.
    if (m_dwTideTime > kGoingOutTime) {
        m_bTideIn = 1;
        m_dwTideTime = 0;
        g_World.ToggleWaterFlowsReversed(kTideFlows);
    }
}

void CTideMachine::Switch(uint32_t on)
{
    // The sound is heard only while the player is at this machine, but flows and effects switch
    // wherever the player is.
    if (Player().feature && *Player().feature == this) {
        g_EngineFX.PlayWav("sounds\\features\\tidemch1.wav", 0, 0);
    }
    g_World.SwitchFX(kTideFlows, on);
    g_World.SetWaterFlowsOn(kTideFlows, on);
}

void CTideMachine::Start()
{
    CFeature::Start();
    Switch(1);
}

void CTideMachine::Stop()
{
    CFeature::Stop();
    Switch(0);
}

void CTideMachine::DisplayInDistance(const char*, uint32_t)
{
    const char* shown = m_bActive ? "tideon" : "tideoff";
    g_EngineFX.DisplayImage(shown, kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);
    g_EngineFX.ShowImage("tideon", m_bActive ? 1 : 0, kMainWindow);
    g_EngineFX.ShowImage("tideoff", m_bActive ? 0 : 1, kMainWindow);
}

void CTideMachine::DeclareReadouts(PageReadouts& out) const
{
    // The tank's column, then the ocean's. These bounds must match the numbers DisplayPanel hands
    // to DrawColumn, or old readings stay outside the cleared places.
    out.push_back(ReadingPlace(m_szName, 296, 115, 343, 162, 330, 162));
    out.push_back(ReadingPlace(m_szName, 366, 115, 458, 162, 462, 162));
    // The tide's state in words, the longest "going out".
    out.push_back({m_szName, 281, 216, 445, 242});
}

void CTideMachine::DisplayPanel(uint32_t refresh)
{
    if (!g_World.IsPowered(m_dwPowerMask)) return;
    if (refresh) g_EngineFX.RedrawMainWindow();
    if (m_bActive) g_EngineFX.ShowImage("on", 1, kMainWindow);
    CPanelReadout panel(kMainWindow, kPanelText, refresh);
    // The tick draws the panel again without its background: the columns and words alone.
    PageReadouts places;
    // Clearing first matters when a level falls: the new column is shorter and would leave the old
    // water standing above it.
    DeclareReadouts(places);
    panel.Clear(places, plat::PaletteRgb(0, 0, 0));
    DrawColumn(panel, m_pTank, 296, 343, 330);
    DrawColumn(panel, g_World.m_pOcean, 366, 458, 462);
    // Off is tested first because m_bTideIn keeps its phase while the machine is stopped.
    const uint32_t status = !m_bActive ? kTextOff : (m_bTideIn ? kTextComingIn : kTextGoingOut);
    panel.Text(283, 218, FindGameString(status));
}
