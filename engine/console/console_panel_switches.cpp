// TCConsolePage: what a group panel's controls send (its switch handlers) and how a built panel
// lives on (its callbacks: paint, refresh, mouse event).
#include <cstdio>
#include <utility>

#include "engine/base/engine_log.h"
#include "engine/console/console_page.h"
#include "engine/console/console_parameters.h"
#include "engine/console/console_sounds.h"
#include "engine/link/control_program.h"
#include "interface/feature_parameters.h"

namespace {

// True when the bit is set in newMask and was clear in oldMask; a bit that stays set or goes off
// causes nothing. With newMask 6 and oldMask 2, bit 2 is new and bit 1 is not. The bit number must
// be below 32.
bool NewlySet(uint32_t newMask, uint32_t oldMask, uint32_t bit)
{
    return ((newMask & ~oldMask) >> bit & 1) != 0;
}

constexpr uint32_t kGasOxygen = kFeatureValueGasStoredOxygen;
constexpr uint32_t kGasOther = kFeatureValueGasOther;
// The switches send these two values and CheckSource compares readings with them, so both sides
// have to use the same pair.
constexpr uint32_t kWaterClean = kFeatureValueWaterFirstTank;
constexpr uint32_t kWaterCondensate = kFeatureValueWaterSecondTank;

}  // namespace

// --- Switch handlers ---------------------------------------------------------------------------

bool TCConsolePage::SendSwitch(uint32_t id, int32_t value, const char* name)
{
    // The name serves only the failure message. On false the handlers return before they touch
    // their state, so the state takes only values that were sent successfully.
    if (g_ControlProgram.SetFeatureParameter(m_szFeature, id, value, 0.0) != 0) return true;
    ReportEngineFailure(7, "VN4: Failed to set value of parameter %s for SylvaNox feature '%s'.",
                        name, m_szFeature);
    return false;
}

// Bit 2 is acted on before bit 1, so that when both appear at once bit 1's value is left.
// Bit 2 sends `bit2Value` and bit 1 the other of 0 and 1; the state takes the value sent.
void TCConsolePage::SwitchStates(uint32_t newMask, uint32_t oldMask, uint32_t id, const char* name,
                                 int32_t bit2Value, uint32_t* state, bool loop)
{
    // With bit2Value 0, as for FEATURE_ON, bit 2 sends 0 and bit 1 sends 1. If both are new, 0
    // goes out first, then 1, and the state ends at 1.
    for (const uint32_t bit : {2u, 1u}) {
        if (!NewlySet(newMask, oldMask, bit)) continue;
        const int32_t value = bit == 2 ? bit2Value : 1 - bit2Value;
        // A failure on bit 2 drops bit 1 as well. After a success the state must follow at once,
        // because CheckFlag compares m_dwActive with the feature and a state left behind would ask
        // for a rebuild.
        if (!SendSwitch(id, value, name)) return;
        *state = static_cast<uint32_t>(value);
        if (loop) SetLoop(value != 0);
    }
}

void TCConsolePage::OnOnOffSwitch(uint32_t newMask, uint32_t oldMask)
{
    SwitchStates(newMask, oldMask, FEATURE_ON, "FEATURE_ON", 0, &m_dwOn, false);
}

void TCConsolePage::OnActiveSwitch(uint32_t newMask, uint32_t oldMask)
{
    // The reverse of OnOnOffSwitch: bit 2 sends 1 and bit 1 sends 0. The loop follows the value
    // sent.
    SwitchStates(newMask, oldMask, FEATURE_ACTIVE, "FEATURE_ACTIVE", 1, &m_dwActive, true);
}

// The pages whose group 1 is the running picture.
void TCConsolePage::OnActiveSwitchInverse(uint32_t newMask, uint32_t oldMask)
{
    // Only bit2Value differs from OnActiveSwitch, so here bit 1 sends 1 and bit 2 sends 0.
    SwitchStates(newMask, oldMask, FEATURE_ACTIVE, "FEATURE_ACTIVE", 0, &m_dwActive, true);
}

// The pod has a parameter for each direction; both are sent as 1.
void TCConsolePage::OnPodChargeSwitch(uint32_t newMask, uint32_t oldMask)
{
    // Bit 2 goes first, as in SwitchStates, so with both bits new FEATURE_CHARGE_POD_OFF is sent
    // last and m_dwActive ends at 0. As the value sent is 1 either way, m_dwActive is what keeps
    // the direction.
    if (NewlySet(newMask, oldMask, 2)) {
        if (!SendSwitch(FEATURE_CHARGE_POD_ON, 1, "FEATURE_START_CHARGING_POD")) return;
        m_dwActive = 1;
    }
    if (NewlySet(newMask, oldMask, 1)) {
        if (!SendSwitch(FEATURE_CHARGE_POD_OFF, 1, "FEATURE_START_CHARGING_POD")) return;
        m_dwActive = 0;
    }
}

// The highlight is set on every call, whether or not a bit is new. Bits 1 and 2 then switch the
// feature and bits 17 and 18 its source; a failure in the first pair does not hold back the
// second.
void TCConsolePage::OnGasSourceSwitch(uint32_t newMask, uint32_t oldMask)
{
    if (m_pContext != nullptr) {
        std::snprintf(m_pContext->szHighlight, sizeof m_pContext->szHighlight, "hibub");
        m_pContext->highlightGroup = 6;
    }
    OnOnOffSwitch(newMask, oldMask);
    SwitchSource(newMask, oldMask, FEATURE_GAS_SOURCE, "FEATURE_GAS_SOURCE", kGasOxygen, kGasOther,
                 &m_dwGasSource);
}

// Bit 17 sends `value17`, then bit 18 `value18`; the source takes the value sent.
void TCConsolePage::SwitchSource(uint32_t newMask, uint32_t oldMask, uint32_t id, const char* name,
                                 uint32_t value17, uint32_t value18, uint32_t* source)
{
    // With both bits new, value18 is the one left in the source. A failed send ends the loop, so
    // the source keeps the last value that went through.
    for (const auto& [bit, value] : {std::pair{17u, value17}, std::pair{18u, value18}}) {
        if (!NewlySet(newMask, oldMask, bit)) continue;
        if (!SendSwitch(id, static_cast<int32_t>(value), name)) return;
        *source = value;
    }
}

// Bit 17 chooses kWaterCondensate and bit 18 kWaterClean. The source kept here is what CheckSource
// later holds against the feature's own.
void TCConsolePage::OnRainSourceSwitch(uint32_t newMask, uint32_t oldMask)
{
    OnOnOffSwitch(newMask, oldMask);
    SwitchSource(newMask, oldMask, FEATURE_WATER_SOURCE, "FEATURE_WATER_SOURCE", kWaterCondensate,
                 kWaterClean, &m_dwWaterSource);
}

void TCConsolePage::OnMistSourceSwitch(uint32_t newMask, uint32_t oldMask)
{
    OnRainSourceSwitch(newMask, oldMask);
}

void TCConsolePage::OnOpenSwitch(uint32_t newMask, uint32_t oldMask)
{
    SwitchStates(newMask, oldMask, FEATURE_OPEN, "FEATURE_OPEN", 0, &m_dwOpen, false);
}

// --- Callbacks ---------------------------------------------------------------------------------

void TCConsolePage::CheckActive()
{
    CheckFlag(FEATURE_ACTIVE);
}

// The flag (active, charging) against the active state shown.
void TCConsolePage::CheckFlag(uint32_t id)
{
    int32_t flag = 0;
    if (!ReadConsoleParameter(m_szFeature, id, &flag, nullptr)) return;
    // The reading is brought to 0 or 1 first, as the switch handlers store m_dwActive that way: a
    // flag of 5 matches a state of 1. A difference only marks the panel for rebuilding, and a
    // failed read changes nothing.
    if ((flag != 0 ? 1u : 0u) != m_dwActive) m_dwRebuild = 1;
}

// A value the panel cannot show (neither of the two) waits rather than rebuilding.
void TCConsolePage::CheckSource(uint32_t id, uint32_t shown, uint32_t first, uint32_t second)
{
    int32_t value = 0;
    if (!ReadConsoleParameter(m_szFeature, id, &value, nullptr)) return;
    const uint32_t source = static_cast<uint32_t>(value);
    // Both values are treated alike, so callers may name them in either order.
    if ((source == first || source == second) && source != shown) m_dwRebuild = 1;
}

void TCConsolePage::OnMixerPanel(uint32_t phase)
{
    EditTimeWindow(phase);
    if (phase == 2) RefreshActive(0);
}

void TCConsolePage::OnScrubberPanel(uint32_t phase)
{
    OnMixerPanel(phase);
}

void TCConsolePage::OnRainPanel(uint32_t phase)
{
    EditTimeWindow(phase);
    if (phase != 2) return;
    CheckSource(FEATURE_WATER_SOURCE, m_dwWaterSource, kWaterClean, kWaterCondensate);
    RefreshActive(0);
}

void TCConsolePage::OnSoilFanPanel(uint32_t phase)
{
    RefreshValue(phase);
    EditTimeLimit(phase);
}

// The loop follows the gauge and not FEATURE_ACTIVE: a value above 0 keeps it on. The gauge is
// looked at after RefreshValue has had the same phase.
void TCConsolePage::OnVentPanel(uint32_t phase)
{
    if (phase == 3) return;
    RefreshValue(phase);
    if (phase == 2) SetLoop(m_Gauge.value > 0.0);
}

// Lends the one m_ValueEditor to a pair: its values, knobs and drag flags go in, EditValue runs
// the phase, and they are copied back. The scale is not part of the pair, so the caller must see
// that it is set.
void TCConsolePage::RunThresholds(ThresholdPair& pair, const plat::Rect& first,
                                  const plat::Rect& second, int32_t rowY, uint32_t firstId,
                                  uint32_t secondId, uint32_t phase)
{
    ValueEditor& e = m_ValueEditor;
    e.first = pair.first;
    e.second = pair.second;
    e.draggingFirst = pair.draggingFirst;
    e.draggingSecond = pair.draggingSecond;
    e.firstKnob = pair.firstKnob;
    e.secondKnob = pair.secondKnob;
    e.firstText = first;
    e.secondText = second;
    e.rowY = rowY;
    e.firstId = firstId;
    e.secondId = secondId;
    EditValue(phase);
    // Without this copy a drag begun in one mouse event would be lost, because the next run fills
    // the editor from its own pair.
    pair.first = e.first;
    pair.second = e.second;
    pair.draggingFirst = e.draggingFirst;
    pair.draggingSecond = e.draggingSecond;
    pair.firstKnob = e.firstKnob;
    pair.secondKnob = e.secondKnob;
}

// Day and night take turns in the same editor. The night rows are the day rows moved down by 87,
// so 81 becomes 168 and 115 becomes 202.
void TCConsolePage::OnHeaterPanel(uint32_t phase)
{
    // The heater's scale stays in the editor as the builder set it.
    RunThresholds(m_DayPair, plat::Rect{71, 115, 101, 125}, plat::Rect{71, 133, 101, 143}, 81,
                  FEATURE_DAY_ACTIVATE_TEMP, FEATURE_DAY_DEACTIVATE_TEMP, phase);
    // With a rebuild pending, the night pair is not run on a panel that is about to be replaced.
    if (m_dwRebuild != 0) return;
    RunThresholds(m_NightPair, plat::Rect{71, 202, 101, 212}, plat::Rect{71, 220, 101, 230}, 168,
                  FEATURE_NIGHT_ACTIVATE_TEMP, FEATURE_NIGHT_DEACTIVATE_TEMP, phase);
    if (phase == 2 && m_dwRebuild == 0) RefreshActive(0);
}

void TCConsolePage::OnMisterPanel(uint32_t phase)
{
    // Set on each call, since RunThresholds does not carry the scale with the pair.
    m_ValueEditor.scale = m_dMistScale;
    RunThresholds(m_MistPair, plat::Rect{71, 115, 101, 125}, plat::Rect{71, 133, 101, 143}, 81,
                  FEATURE_ACTIVATE_HUMIDITY, FEATURE_DEACTIVATE_HUMIDITY, phase);
    if (phase != 2) return;
    CheckSource(FEATURE_WATER_SOURCE, m_dwWaterSource, kWaterClean, kWaterCondensate);
    RefreshActive(0);
}

// Stored gauges 1..`gauges` refreshed, then the alarm lamp beside gauge `alarmGauge` (0: none).
void TCConsolePage::OnWaterPanel(uint32_t phase, uint32_t gauges, uint32_t alarmGauge,
                                 uint32_t maskA, uint32_t maskB)
{
    if (phase != 1 && phase != 2) return;
    for (uint32_t slot = 1; slot <= gauges; ++slot) RefreshStoredGauge(slot, phase);
    if (alarmGauge == 0) return;
    // The lamp sits at the top left corner of the gauge's bar and is handled after the gauges have
    // been refreshed.
    const plat::Rect& bar = StoredGauge(alarmGauge).bar;
    ShowAlarms(phase, plat::Point{bar.left, bar.top},
               m_pContext != nullptr ? m_pContext->whiteIndex : 0, maskA, maskB);
}

void TCConsolePage::RefreshReadouts(const PanelReadout* readouts, size_t count, uint32_t phase)
{
    if (phase != 1 && phase != 2) return;
    // Readout i belongs to stored gauge i + 1, so the array must be in gauge order. A readout
    // without a lamp still has its gauge refreshed; only the second loop passes it over.
    for (size_t i = 0; i < count; ++i) RefreshStoredGauge(static_cast<uint32_t>(i + 1), phase);
    for (size_t i = 0; i < count; ++i) {
        const PanelReadout& r = readouts[i];
        if (r.lamp == LampBackground::kNone) continue;
        uint32_t fill = 0;
        if (m_pContext != nullptr)
            fill = r.lamp == LampBackground::kWhite ? m_pContext->whiteIndex
                                                    : m_pContext->lightGreyIndex;
        const plat::Rect& bar = StoredGauge(static_cast<uint32_t>(i + 1)).bar;
        ShowAlarms(phase, plat::Point{bar.left, bar.top}, fill, r.maskA, r.maskB);
    }
}

void TCConsolePage::OnOsmosisPanel(uint32_t phase)
{
    // Two gauges, with the lamp beside the second; bit 15 is passed as the second mask.
    OnWaterPanel(phase, 2, 2, 0, 1u << 15);
    if (phase == 2) CheckActive();
}

void TCConsolePage::OnUVPanel(uint32_t phase)
{
    OnOsmosisPanel(phase);
}

void TCConsolePage::OnSumpPanel(uint32_t phase)
{
    if (phase != 1 && phase != 2) return;
    RefreshStoredGauge(1, phase);
    RefreshStoredGauge(2, phase);
    ShowRangeImage(phase);
    // The gauge count is 0 because both were refreshed above; this call adds only the lamp, after
    // the range image.
    OnWaterPanel(phase, 0, 2, 1u << 24, 0);
}

void TCConsolePage::OnCondenserPanel(uint32_t phase)
{
    OnWaterPanel(phase, 3, 3, 0, 1u << 15);
}

void TCConsolePage::OnSubPanel(uint32_t phase)
{
    // An alarm gauge of 0 returns before the lamp, so the two masks are not used.
    OnWaterPanel(phase, 3, 0, 0, 0);
}

void TCConsolePage::OnSprinklerPanel(uint32_t phase)
{
    // There is no gauge to paint, so phase 1 does nothing; phase 2 only looks whether the active
    // state has changed.
    if (phase == 2) CheckActive();
}

void TCConsolePage::OnAirHatchPanel(uint32_t) {}

void TCConsolePage::OnSealPanel(uint32_t) {}
