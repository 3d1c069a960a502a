/*
 * Turns mode codes into the start, stop and direction of a lung's air flows, and lets the lung's
 * size follow with game time. A mode set by parameter passes through SetMode, which stops a
 * running control under its old mode before it stores the new one. Start and Stop pick the flows
 * by mode: m_wId toward another lung, m_wFlowId2 between the lung and its own biome. Update then
 * changes the source cel's size and turns the control off at a limit. The panel prints the
 * sensor's readings, except the air volume, which comes straight from the cel.
 */
#include "game/features/lung_control.h"

#include <algorithm>
#include <cstdio>

#include "game/core/engine_fx.h"
#include "game/features/seals.h"
#include "game/simulation/biome_cel.h"
#include "game/world/panel_readout.h"
#include "game/world/world.h"
#include "interface/feature_parameters.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kFirstLung = 21;
constexpr uint32_t kLastLung = 24;
// Game seconds to fill or empty a lung.
constexpr double kFullLungTime = 10800.0;
constexpr plat::ColorRef kPanelInk = plat::PaletteRgb(165, 132, 41);
constexpr plat::ColorRef kReadoutGround = plat::PaletteRgb(0, 0, 0);

// Both ends count. LungCel relies on this test to keep its table index within 0..3.
bool IsLungCode(uint32_t code)
{
    return code >= kFirstLung && code <= kLastLung;
}

// The lung cel of a biome code, none for another code.
CBiomeCel* LungCel(uint32_t code)
{
    // The order follows the codes: 23 gives index 2, "TDB".
    static const char* const kLungCels[] = {"TRF", "TS", "TDB", "TO"};
    if (!IsLungCode(code)) return nullptr;
    return g_World.FindBiomeCel(kLungCels[code - kFirstLung]);
}

// The modes the destination id accepts; drawing from the biome has an id of its own.
bool IsDestination(uint32_t mode)
{
    return mode == kLungRelease || IsLungCode(mode);
}

// The modes in which the lung changes its size.
bool MovesAir(uint32_t mode)
{
    return mode == kLungDrawFromBiome || mode == kLungRelease || IsLungCode(mode);
}

}  // namespace

CLungControl::CLungControl(const char* name, uint32_t flags, uint32_t powerMask, uint16_t flowId,
                           uint16_t flowId2, uint32_t sourceCode, uint32_t destinationCode,
                           const SensorLimitTable* limits)
{
    Init(name, flags | 0x3, powerMask | 0x400);
    m_wId = flowId;
    m_wFlowId2 = flowId2;
    m_pLimits = limits;
    m_dAirTempError = 0.05;
    m_dCO2Error = 0.0001;
    m_dHumidityError = 0.05;
    m_dLightError = 0.001;
    m_dOxygenError = 0.001;
    m_dPollutionError = 0.01;
    m_dSoilTempError = 0.05;
    m_dSoilpHError = 0.01;
    m_dSoilWaterError = 0.01;
    m_dWindSpeedError = 0.01;
    // A source of 21..24 sets only the cel. Another code would set the mode, which the destination
    // below then replaces.
    SetParameter(FEATURE_SOURCE, sourceCode, 0.0);
    SetParameter(FEATURE_DESTINATION, destinationCode, 0.0);
}

uint32_t CLungControl::GetSize()
{
    return sizeof *this;
}

uint32_t CLungControl::SetMode(uint32_t mode, bool accepted)
{
    // A control that wants to run but has no power or is broken books nothing: only a running
    // one is stopped, and only one that could run is started.
    if (m_bRunning) Stop();
    // Stored only after Stop, which picks the flows to shut by the old mode: going from 17 to 22
    // must shut m_wFlowId2, not m_wId.
    m_dwMode = mode;
    // Other modes leave the last destination cel in place, so its air volume can still be asked
    // for; Update looks at it only in modes 21..24.
    if (IsLungCode(mode)) m_pDestCel = LungCel(mode);
    if (!accepted) return 0;
    if (m_bActive && m_bWorking && g_World.IsPowered(m_dwPowerMask)) Start();
    return 1;
}

uint32_t CLungControl::SetParameter(uint32_t id, uint32_t intValue, double doubleValue)
{
    switch (id) {
        case FEATURE_DRAW_AIR_FROM_BIOME:
            return SetMode(kLungDrawFromBiome, true);
        case FEATURE_SOURCE:
            if (IsLungCode(intValue)) {
                m_pCel = LungCel(intValue);
                return 1;
            }
            return SetMode(intValue, IsDestination(intValue));
        case FEATURE_DESTINATION:
            return SetMode(intValue, IsDestination(intValue));
        default:
            return CFeature::SetParameter(id, intValue, doubleValue);
    }
}

uint32_t CLungControl::GetParameter(uint32_t id, uint32_t* outInt, double* outDouble)
{
    switch (id) {
        // Id 17 answers yes or no, the destination id the mode itself: in mode 22 they give 0 and
        // 22.
        case FEATURE_DRAW_AIR_FROM_BIOME:
        case FEATURE_DESTINATION:
            if (!outInt) return 0;
            *outInt = id == FEATURE_DESTINATION ? m_dwMode : (m_dwMode == kLungDrawFromBiome);
            return 1;
        case FEATURE_DESTINATION_AIR_VOLUME:
        case FEATURE_AIR_VOLUME: {
            const CBiomeCel* cel = id == FEATURE_AIR_VOLUME ? m_pCel : m_pDestCel;
            // The cel holds a fraction and the answer is in percent, so 0.45 gives 45. Without a
            // cel or a place to write, nothing is stored and 0 is returned.
            if (!cel || !outDouble) return 0;
            *outDouble = cel->m_dAirVolume * 100.0;
            return 1;
        }
        default:
            return CSensor::GetParameter(id, outInt, outDouble);
    }
}

uint32_t CLungControl::Save(plat::ByteWriter& out)
{
    CFeature::Save(out);
    // Zeros stand where a sensor's record has its readings, so the mode lands at the fixed offset
    // to which Load skips.
    out.WriteZeros(kLungModeOffset - kFeatureBaseRecordSize);
    out.WriteU32(m_dwMode);
    return 1;
}

uint32_t CLungControl::Load(plat::ByteReader& in)
{
    // Everything is read before anything is stored: a refused record changes nothing.
    BaseRecord base{};
    uint32_t mode = 0;
    if (!ReadBaseRecord(in, base) || !in.Skip(kLungModeOffset - kFeatureBaseRecordSize) ||
        !in.ReadU32(mode)) {
        return 0;
    }
    ApplyBaseRecord(base);
    if (mode == 0) return 1;
    // Written directly, because SetMode could stop and start the control, and a stop in mode 17 or
    // 26 also resets the lung's size.
    m_dwMode = mode;
    if (IsLungCode(mode)) {
        m_pDestCel = LungCel(mode);
        g_World.SetAirFlowsDestination(m_wId, m_pDestCel);
    }
    return 1;
}

void CLungControl::Update(uint32_t now)
{
    // A control left stopped by a refused mode moves no air, so its lung keeps its size.
    if (m_bActive && m_bRunning && g_World.IsPowered(m_dwPowerMask) && m_bAirMoving && m_pCel &&
        MovesAir(m_dwMode)) {
        // The share of a full lung moved since the last update: 540 game seconds give 0.05.
        const double change = (now - m_dwTimeLastUpdate) / kFullLungTime;
        double& volume = m_pCel->m_dCelVolume;
        if (m_dwMode == kLungDrawFromBiome) {
            volume += change;
            if (volume > 1.0) {
                volume = 1.0;
                TurnOff();
            }
        } else {
            volume -= change;
            if (volume < 0.0) {
                volume = 0.0;
                TurnOff();
            } else if (m_dwMode != kLungRelease) {
                // Pushing has two more ends than release: a destination lung above full size, and
                // closed seals.
                if (m_pDestCel && m_pDestCel->m_dCelVolume > 1.0) {
                    // The full lung is the destination's; the emptying one keeps what it has.
                    m_pDestCel->m_dCelVolume = 1.0;
                    TurnOff();
                } else if (!g_bSealsOpen) {
                    TurnOff();
                }
            }
        }
    }
    // Runs on every path, so the readings go on when no air moves.
    CSensor::Update(now);
}

void CLungControl::Start()
{
    CFeature::Start();
    m_bAirMoving = 1;
    if (IsLungCode(m_dwMode)) {
        // The destination is set before the flows go on, so no air leaves for an earlier one.
        g_World.SetAirFlowsDestination(m_wId, m_pDestCel);
        g_World.SetAirFlowsOn(m_wId, 1);
    } else if (m_dwMode == kLungDrawFromBiome || m_dwMode == kLungRelease) {
        // The direction is written for both modes, since an earlier draw may have left these flows
        // reversed.
        g_World.SetAirFlowsReversed(m_wFlowId2, m_dwMode == kLungDrawFromBiome ? 1 : 0);
        g_World.SetAirFlowsOn(m_wFlowId2, 1);
    }
}

// Goes by m_dwMode, so it must run while the mode that started the flows is still set. A push to
// another lung leaves the size as it stands.
void CLungControl::Stop()
{
    CFeature::Stop();
    if (IsLungCode(m_dwMode)) {
        g_World.SetAirFlowsOn(m_wId, 0);
    } else if (m_dwMode == kLungDrawFromBiome || m_dwMode == kLungRelease) {
        g_World.SetAirFlowsOn(m_wFlowId2, 0);
        // The lung settles at the air it holds.
        if (m_pCel) m_pCel->m_dCelVolume = m_pCel->m_dAirVolume;
    }
}

// DisplayPanel clears just these places, so each must hold its longest bar: pollution, capped at
// 20 and drawn at 2.5 pixels a unit, needs the 50 pixels from 179 up to 129.
void CLungControl::DeclareReadouts(PageReadouts& out) const
{
    const auto place = [&](const char* label, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                           int32_t numberX, int32_t numberY) {
        out.push_back(ReadingPlace(m_szName, x0, y0, x1, y1, numberX, numberY));
        out.back().label = label;
    };
    place("Air temperature", 420, 179, 420, 110, 450, 177);
    place("Lung air volume", 298, 179, 298, 129, 336, 177);
    place("Pollution", 177, 179, 177, 129, 216, 177);
    place("Carbon dioxide", 176, 263, 226, 263, 248, 245);
    place("Oxygen", 350, 263, 400, 263, 432, 245);
}

void CLungControl::DisplayPanel(uint32_t refresh)
{
    if (refresh) g_EngineFX.RedrawMainWindow();
    // Without power the readings stay off, and a refresh shows the bare background.
    if (!g_World.IsPowered(m_dwPowerMask)) return;
    CPanelReadout panel(kMainWindow, kPanelInk, refresh);
    // The tick draws the panel again without its background: each reading on a clean ground.
    PageReadouts places;
    DeclareReadouts(places);
    panel.Clear(places, kReadoutGround);
    const double airTemp = m_dAirTempReading;
    // The bar is 10 pixels high at 0 degrees; at 20 it ends at y 149.
    panel.Line(420, 179, 420, 169 - CPanelReadout::Pixels(airTemp), 1);
    panel.NumberEndingAt(450, 177, "%0.2f", airTemp);

    const double volume = m_pCel ? m_pCel->m_dAirVolume * 100.0 : 0.0;
    panel.Rise(298, 179, CPanelReadout::Pixels(volume) / 2, 3);
    panel.NumberEndingAt(336, 177, "%0.1f", volume);

    const double pollution = m_dPollutionReading;
    // Only the bar is capped; the number below shows the full reading.
    panel.Rise(177, 179, std::min(pollution, 20.0) * 2.5, 3);
    panel.NumberEndingAt(216, 177, "%0.1f", pollution);

    // Carbon dioxide spans three orders of size; its scale coarsens as it grows.
    const double co2 = m_dCO2Reading;
    // Each step fits the 50 pixel bar up to its own limit: 0.05, 0.5 and 50 all draw 25 pixels, so
    // only the number tells them apart.
    const double scale = co2 < 0.1 ? 500.0 : (co2 < 1.0 ? 50.0 : 0.5);
    panel.Line(176, 263, 176 + CPanelReadout::Pixels(co2 * scale), 263, 1);
    panel.NumberEndingAt(248, 245, "%0.3f", co2);

    const double oxygen = m_dOxygenReading;
    // Two pixels a percent: 21 draws 42, and from 25 on the bar stays at 50.
    panel.Line(350, 263, 350 + CPanelReadout::Pixels(std::min(oxygen, 25.0) * 2.0), 263, 1);
    panel.NumberEndingAt(432, 245, "%0.2f", oxygen);
}
