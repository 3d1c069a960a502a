// TCConsolePage: the panels of one fixed unit each (the ocean's bubbler, oxygen store, algae
// scrubber, tide and wave machines, the pod, the solar generator, the windmill) and of the
// world's power reserve: their builders and callbacks.
#include <cstdint>

#include "engine/base/engine_log.h"
#include "engine/console/console_page.h"
#include "interface/feature_parameters.h"

namespace {

// Who a single panel shows: its feature, the main page's highlight (none: left cleared) and the
// loop sound that plays with it.
struct SinglePanel {
    const char* feature;
    const char* highlight;
    uint32_t highlightGroup;
    int32_t loop;
};

// Loop numbers are 1-based: StartConsoleLoop(n) plays entry n - 1 of kLoopNames, so 3 is "hum",
// the third name there. kNoLoop lies below 1 because RefreshActive touches a loop only when
// m_nLoopSound is above 0.
constexpr int32_t kLoopHum = 3, kLoopPower = 4, kLoopWater = 5, kNoLoop = -1;

constexpr SinglePanel kBubbler{"fw3bubl", "hibub", 6, kLoopWater};
constexpr SinglePanel kOxygenStore{"fbo4oxygen", "hioxy", 3, kLoopHum};
constexpr SinglePanel kAlgae{"fbo3algae", "hialg", 7, kLoopHum};
constexpr SinglePanel kTide{"fbo1tide", "hitide", 10, kLoopWater};
constexpr SinglePanel kWave{"fbo1wave", "hiwave", 11, kLoopWater};
constexpr SinglePanel kPod{"fPod", nullptr, 0, kNoLoop};
constexpr SinglePanel kSolar{"fsolargen", "hisol", 4, kLoopPower};
constexpr SinglePanel kWindmill{"fwindmill", "hiwind", 3, kLoopPower};
// There is no feature name because the two figures belong to the whole world; the builder reads
// them by parameter alone.
constexpr SinglePanel kReserve{nullptr, "hires", 1, kLoopPower};

// State groups a broken unit's panel takes away.
constexpr uint32_t kOnOffGroups[] = {1, 2, 15};
// The first three are those of kOnOffGroups; 17 and 18 are added because the bubbler's panel also
// shows a gas source, which a malfunction must take away too.
constexpr uint32_t kBubblerGroups[] = {1, 2, 15, 17, 18};
constexpr uint32_t kRunGroups[] = {1, 2};

constexpr plat::Rect kSecondGaugeText{35, 112, 65, 122};

}  // namespace

// --- Builders ----------------------------------------------------------------------------------

void TCConsolePage::BuildBubblerPanel()
{
    // Naming the panel comes first because the checks and reads below are given no feature name of
    // their own; RefreshActive, for one, takes it from m_szFeature.
    NamePanel(kBubbler.feature, kBubbler.highlight, kBubbler.highlightGroup);
    // A step that returns false ends the builder, so FinishPanel, which receives the loop and the
    // callback, is reached only when the whole panel could be read.
    if (!CheckMalfunction(kBubblerGroups, std::size(kBubblerGroups))) return;
    if (!ReadOnOffState() ||
        !ReadTimeWindow(209, plat::Rect{83, 239, 128, 249}, plat::Rect{83, 257, 128, 267}))
        return;
    // Group 17 is the stored oxygen, 18 the other gas.
    if (!ReadSource(FEATURE_GAS_SOURCE, kFeatureValueGasStoredOxygen, kFeatureValueGasOther,
                    &m_dwGasSource))
        return;
    // Phase 1 makes RefreshActive take the value without comparing or painting. It must run before
    // FinishPanel, whose play flag is computed from m_dwActive.
    if (!ReadWorkingGauge(FEATURE_AMOUNT_OXYGEN_STORED, "oxybar") || !RefreshActive(1)) return;
    FinishPanel(kBubbler.loop, m_dwActive == 1, &TCConsolePage::OnBubblerPanel);
}

void TCConsolePage::BuildOxygenPanel()
{
    NamePanel(kOxygenStore.feature, kOxygenStore.highlight, kOxygenStore.highlightGroup);
    // The pair is 2, 1 here but 1, 2 in the tide and wave panels, so these calls cannot be merged
    // without carrying the order along.
    if (!ReadActiveState(2, 1)) return;
    double ocean = 0.0, stored = 0.0;
    // Both values are read before either gauge is set up, so a failed read does not leave the
    // panel with only one of them.
    if (!ReadPanelValue(FEATURE_OXYGEN, nullptr, &ocean) ||
        !ReadPanelValue(FEATURE_AMOUNT_OXYGEN_STORED, nullptr, &stored))
        return;
    // Slots 1 and 2 are the ones OnOxygenPanel refreshes later, so the numbers here and there must
    // agree.
    if (!SetUpGauge(StoredGauge(1), ocean, plat::Rect{35, 72, 65, 82}, FEATURE_OXYGEN,
                    "oceanbar") ||
        !SetUpGauge(StoredGauge(2), stored, kSecondGaugeText, FEATURE_AMOUNT_OXYGEN_STORED,
                    "oxybar"))
        return;
    FinishPanel(kOxygenStore.loop, m_dwActive == 1, &TCConsolePage::OnOxygenPanel);
}

void TCConsolePage::BuildAlgaePanel()
{
    NamePanel(kAlgae.feature, kAlgae.highlight, kAlgae.highlightGroup);
    if (!CheckMalfunction(kOnOffGroups, std::size(kOnOffGroups))) return;
    if (!ReadOnOffState() || !ReadTimeWindow() || !RefreshActive(1)) return;
    FinishPanel(kAlgae.loop, m_dwActive == 1, &TCConsolePage::OnAlgaePanel);
}

void TCConsolePage::BuildTidePanel()
{
    NamePanel(kTide.feature, kTide.highlight, kTide.highlightGroup);
    if (!CheckMalfunction(kRunGroups, std::size(kRunGroups))) return;
    if (!ReadActiveState(1, 2) || !ReadWorkingGauge(FEATURE_WATER_LEVEL, "waterbar")) return;
    FinishPanel(kTide.loop, m_dwActive == 1, &TCConsolePage::OnTidePanel);
}

void TCConsolePage::BuildWavePanel()
{
    NamePanel(kWave.feature, kWave.highlight, kWave.highlightGroup);
    if (!CheckMalfunction(kRunGroups, std::size(kRunGroups))) return;
    // The wave machine shows no value, only its running state, which is why its callback has no
    // gauge to refresh.
    if (!ReadActiveState(1, 2)) return;
    FinishPanel(kWave.loop, m_dwActive == 1, &TCConsolePage::OnWavePanel);
}

void TCConsolePage::BuildPodPanel()
{
    NamePanel(kPod.feature, kPod.highlight, kPod.highlightGroup);
    // Group 2 while the pod charges.
    if (!ReadTwoState(FEATURE_START_CHARGING_POD, 2, 1)) return;
    if (!ReadWorkingGauge(FEATURE_POWER_AVAILABLE, "powerbar")) return;
    // The play flag is false because the pod has no loop; its charging state changes only the
    // picture.
    FinishPanel(kPod.loop, false, &TCConsolePage::OnPodPanel);
}

// The generators hum for as long as their panel is shown, whatever they give.
void TCConsolePage::BuildSolarPanel()
{
    NamePanel(kSolar.feature, kSolar.highlight, kSolar.highlightGroup);
    if (!ReadWorkingGauge(FEATURE_POWER_GENERATION, "solbar")) return;
    FinishPanel(kSolar.loop, true, &TCConsolePage::OnSolarPanel);
}

void TCConsolePage::BuildWindmillPanel()
{
    NamePanel(kWindmill.feature, kWindmill.highlight, kWindmill.highlightGroup);
    if (!ReadWorkingGauge(FEATURE_POWER_GENERATION, "windbar")) return;
    FinishPanel(kWindmill.loop, true, &TCConsolePage::OnWindmillPanel);
}

void TCConsolePage::BuildReservePowerPanel()
{
    NamePanel(kReserve.feature, kReserve.highlight, kReserve.highlightGroup);
    double generation = 0.0, usage = 0.0;
    // Both world values are read before a gauge is placed. Each call brings its own complete
    // messages, since there is no feature to name in them.
    if (!ReadUnnamedValue(WORLD_POWER_GENERATION,
                          "VN4: Failed to get the value of parameter WORLD_POWER_GENERATION",
                          "VN4: Value of parameter WORLD_POWER_GENERATION is outside its valid "
                          "range.  (Value = %f).",
                          &generation) ||
        !ReadUnnamedValue(WORLD_POWER_USAGE,
                          "VN4: Failed to get the value of parameter WORLD_POWER_USAGE",
                          "VN4: Value of parameter WORLD_POWER_USAGE is outside its valid range.  "
                          "(Value = %f).",
                          &usage))
        return;
    // The generation's figure may reach 200.0, so its rectangle is wider.
    const struct {
        double value;
        plat::Rect text;
        uint32_t id;
        const char* bar;
    } gauges[] = {{generation, plat::Rect{28, 72, 67, 82}, WORLD_POWER_GENERATION, "genbar"},
                  {usage, plat::Rect{35, 122, 65, 132}, WORLD_POWER_USAGE, "usedbar"}};
    // Slots count from 1 and the array from 0: slot 1 takes gauges[0], the generation, and slot 2
    // takes gauges[1], the usage.
    for (uint32_t slot = 1; slot <= 2; ++slot) {
        const auto& g = gauges[slot - 1];
        // A missing bar image is reported here by its name. The return skips FinishPanel, even
        // when slot 1 has already been placed.
        if (!PlaceGauge(StoredGauge(slot), g.value, g.text, g.id, g.bar)) {
            ReportEngineFailure(7, "VN4: Can't find image '%s' on panel page 'panelres'.", g.bar);
            return;
        }
    }
    FinishPanel(kReserve.loop, true, &TCConsolePage::OnReservePowerPanel);
}

// --- Callbacks ---------------------------------------------------------------------------------

void TCConsolePage::OnBubblerPanel(uint32_t phase)
{
    // The gauge and the time window are handed every phase and decide themselves what to do with
    // it; the polling below belongs to phase 2 alone.
    RefreshValue(phase);
    EditTimeWindow(phase);
    if (phase != 2) return;
    CheckSource(FEATURE_GAS_SOURCE, m_dwGasSource, kFeatureValueGasStoredOxygen,
                kFeatureValueGasOther);
    // The argument is 0, not the phase: any value but 1 makes RefreshActive compare with
    // m_dwActive, and repaint and switch the loop only on a change.
    RefreshActive(0);
}

void TCConsolePage::OnOxygenPanel(uint32_t phase)
{
    // The stored gauges are meant for phases 1 and 2 only; another phase must not reach them.
    if (phase != 1 && phase != 2) return;
    RefreshStoredGauge(1, phase);
    RefreshStoredGauge(2, phase);
    if (phase == 2) CheckActive();
}

void TCConsolePage::OnAlgaePanel(uint32_t phase)
{
    OnMixerPanel(phase);
}

void TCConsolePage::OnTidePanel(uint32_t phase)
{
    RefreshValue(phase);
    if (phase == 2) CheckActive();
}

void TCConsolePage::OnWavePanel(uint32_t phase)
{
    if (phase == 2) CheckActive();
}

void TCConsolePage::OnPodPanel(uint32_t phase)
{
    RefreshValue(phase);
    // This follows the same parameter from which the builder chose the panel's first state.
    if (phase == 2) CheckFlag(FEATURE_START_CHARGING_POD);
}

void TCConsolePage::OnSolarPanel(uint32_t phase)
{
    RefreshValue(phase);
}

void TCConsolePage::OnWindmillPanel(uint32_t phase)
{
    RefreshValue(phase);
}

void TCConsolePage::OnReservePowerPanel(uint32_t phase)
{
    // Unlike the oxygen store, the reserve has no active state to poll, so its two gauges are all
    // that changes.
    if (phase != 1 && phase != 2) return;
    RefreshStoredGauge(1, phase);
    RefreshStoredGauge(2, phase);
}
