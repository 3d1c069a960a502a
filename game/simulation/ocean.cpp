// The ocean's life: heat traded with its cel, pH, oxygen, algae, health and the tide.
#include "game/simulation/ocean.h"

#include <cmath>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/core/utilities.h"
#include "game/simulation/biome_cel.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

uint16_t g_wTideStateShown = 0;

namespace {

constexpr uint32_t kSiteTide = 0x2000000;

// The pH the ocean settles at under its cel's carbon dioxide.
double PHFromCO2(double co2)
{
    // Gives 8.6 at no carbon dioxide and 8.3 at 0.2, the two ends to which UpdateState clamps its
    // target.
    return co2 * -1.4999999999999947 + 8.6;
}

}  // namespace

COcean::COcean(const char* name, const char* celName, double capacity, double waterVol,
               double oxygen, double pH, double salinity, double temp)
    : CWaterTank(name, 0, capacity, 0.0, oxygen, pH, salinity, temp, 0.0)
{
    m_dWaterVol = waterVol;
    m_pBiomeCel = g_World.FindBiomeCel(celName);
    if (m_pBiomeCel) {
        m_dPH = PHFromCO2(m_pBiomeCel->m_dCO2);
    } else {
        LogLine("VivaGame.dll: COcean::COcean, m_pBiomeCel = NULL");
    }
    // Registers the newest ocean with the world even when its cel was not found; LookUpVal in the
    // plant code dumps it from there.
    g_World.m_pOcean = this;
}

void COcean::UpdateState(uint32_t now)
{
    // The subtraction is unsigned, so now must not lie before the last update: one second back
    // would count as about 4.29 billion seconds.
    const double dt = static_cast<double>(now - m_dwTimeLastUpdate);
    m_dwTimeLastUpdate = now;
    // Without its cel the ocean has nothing to trade with; only its clock moves.
    CBiomeCel* cel = m_pBiomeCel;
    if (!cel) return;

    // Heat flows by the current difference into pending values. With air at 30 and water at 24,
    // one hour gives 6: the ocean gains 1.5 degrees and the air loses 6. Colder air turns both
    // signs round.
    const double exchange = (cel->m_dAirTemp - m_dTemp) * dt / 3600.0;
    m_dPendingTemp += 0.25 * exchange;
    cel->m_dPendingAirTemp -= exchange;

    double target = PHFromCO2(cel->m_dCO2);
    Clamp(&target, 8.3, 8.6);
    // The factor is one part in 1,800,000 per second, so an hour closes 1/500 of the gap between
    // the pH and its target.
    m_dPendingPH += (target - m_dPH) * dt * 5.555555555555555e-7;

    // The wave machine closes the gap to 3.4 at the rate of the whole gap per hour; otherwise the
    // oxygen falls by 0.1 an hour.
    if (m_bWaveMachineOn && m_dOxygen < 3.4) {
        m_dPendingOxygen += (3.4 - m_dOxygen) * dt / 3600.0;
    } else {
        m_dPendingOxygen -= dt / 36000.0;
    }

    // Light 1 on water at 25 degrees adds 25 in a day, and the clamp keeps the result in 0 to 100.
    m_dAlgae += cel->m_dLight * m_dTemp * dt / 86400.0;
    Clamp(&m_dAlgae, 0.0, 100.0);

    // The elapsed time in days, so each loss below is health per day. Water at 28 loses 2 a day,
    // and thus all its health in half a day; algae at 100 lose 1 a day.
    const double k = dt / 86400.0;
    // The problem bits are built anew each time, so none outlasts its cause.
    m_wProblems = 0;
    if (m_dTemp < 23.0) {
        m_wProblems = kOceanTooCold;
        m_dHealth -= (23.0 - m_dTemp) * k;
    } else if (m_dTemp > 26.0) {
        m_wProblems = kOceanTooWarm;
        m_dHealth -= (m_dTemp - 26.0) * k;
    }
    if (m_dOxygen < 3.5) {
        m_wProblems |= kOceanLowOxygen;
        m_dHealth -= (3.5 - m_dOxygen) * k / 10.0;
    }
    if (m_dSalinity < 3.5) {
        m_wProblems |= kOceanLowSalinity;
        m_dHealth -= (3.5 - m_dSalinity) * k;
    } else if (m_dSalinity > 4.2) {
        m_wProblems |= kOceanHighSalinity;
        m_dHealth -= (m_dSalinity - 4.2) * k;
    }
    if (m_dAlgae > 70.0) {
        m_wProblems |= kOceanAlgae;
        m_dHealth -= (m_dAlgae - 70.0) * k / 30.0;
    }
    // Health returns only when no problem bit is set, and then takes three days from 0 to 1.
    if (m_wProblems == 0) m_dHealth += k / 3.0;
    Clamp(&m_dHealth, 0.0, 1.0);

    // Exactly 10.75 and 11.25 both count as the middle tide.
    if (m_dWaterVol > 11.25) {
        m_wTideState = kTideHigh;
    } else if (m_dWaterVol < 10.75) {
        m_wTideState = kTideLow;
    } else {
        m_wTideState = kTideMiddle;
    }

    CSite* site = g_Self.m_pSite;
    // The shown state changes only when a picture is drawn. A tide that turns while the player is
    // away therefore still differs, and is drawn at the first update on a tide site.
    if (m_wTideState != g_wTideStateShown && site && (site->m_dwFlags & kSiteTide)) {
        // The player's cel decides between the healthy and the dead pictures; without one the
        // healthy ones stay.
        const CBiomeCel* cel = g_Self.m_pCel;
        site->ShowTide(cel ? cel->m_dPlantHealth : 1.0);
        g_wTideStateShown = m_wTideState;
        // High, middle and low tide become site states 5, 6 and 7.
        site->m_wState = static_cast<uint16_t>(4 + m_wTideState);
        g_EngineFX.RedrawMainWindow();
    }

    // These reports leave the temperature as it is.
    if (m_dTemp < 0.0 || m_dTemp > 1000.0) {
        LogLine("Ocean m_dTemp %f", m_dTemp);
        Dump();
    }
    if (m_dTemp > 30.0) {
        LogLine("Ocean::UpdateState  m_dTemp > 30 ");
        LogLine("Ocean m_dTemp %f", m_dTemp);
        Dump();
    }
}

uint32_t COcean::Save(plat::ByteWriter& out)
{
    // The tank's values come first, then 28 bytes of the ocean's own; Load must read them in this
    // same order.
    WriteTankValues(out);
    out.WriteU32(static_cast<uint32_t>(m_bWaveMachineOn));
    out.WriteF64(m_dAlgae);
    out.WriteF64(m_dHealth);
    out.WriteU16(m_wProblems);
    out.WriteU16(m_wTideState);
    out.WriteU32(m_dwTimeLastUpdate);
    return 1;
}

uint32_t COcean::Load(plat::ByteReader& slot)
{
    // All values are read into locals and stored only once the whole record has passed, so a
    // refused slot leaves the ocean unchanged. The negated water test also refuses a value that is
    // no number.
    TankValues values;
    uint32_t waveMachine = 0;
    double algae = 0.0;
    double health = 0.0;
    uint16_t problems = 0;
    uint16_t tide = 0;
    uint32_t timeLastUpdate = 0;
    // The bubbles through the ocean warm it by its air divided by its water.
    if (!ReadTankValues(slot, values) || !(values.waterVol > 0.0) || !slot.ReadU32(waveMachine) ||
        !ReadSavedValue(slot, algae) || !ReadSavedValue(slot, health) || !slot.ReadU16(problems) ||
        !slot.ReadU16(tide) || !slot.ReadU32(timeLastUpdate)) {
        return 0;
    }
    StoreTankValues(values);
    m_bWaveMachineOn = waveMachine ? 1 : 0;
    m_dAlgae = algae;
    m_dHealth = health;
    m_wProblems = problems;
    m_wTideState = tide;
    m_dwTimeLastUpdate = timeLastUpdate;
    return 1;
}

void COcean::Dump()
{
    CWaterTank::Dump();
    LogLine("%s", "");
    LogLine("m_dHealth \t\t%f", m_dHealth);
    LogLine("m_dAlgae \t\t%f", m_dAlgae);
    LogLine("m_bWaveMachineOn \t\t%s", m_bWaveMachineOn ? "TRUE" : "FALSE");
}
