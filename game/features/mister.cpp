/*
 * Runs a spray by comparing a humidity reading with a start and a stop threshold, drawing on one
 * of two tanks. Update makes the automatic decision and OnButton the player's; both act through
 * Activate and Deactivate. Start and Stop keep m_bMisting in step with the water flows and effects
 * filed under m_wId, and Update reads that flag to choose which threshold to test. Save and Load
 * carry the chosen tank as a code, since the pointers belong to the running world.
 */
#include "game/features/mister.h"

#include <cmath>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/features/rain_machine.h"
#include "game/simulation/sensor.h"
#include "game/simulation/water_tank.h"
#include "game/world/play_state.h"
#include "game/world/world.h"
#include "interface/feature_parameters.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr uint32_t kDebugCategoryFeatures = 24;
constexpr uint32_t kMisterFlags = 0x200;
constexpr uint32_t kMisterFuse = 0x2;
constexpr uint32_t kMsgMistSprays = 123;
// Pressed by hand it sprays until the tank is dry or it is switched.
constexpr double kButtonDeactivateHumidity = 100.0;

}  // namespace

CMister::CMister(const char* name, uint32_t flags, uint32_t powerMask, const char* sensor,
                 const char* cleanTank, const char* condTank, uint16_t mistId)
    : CFeature(name, flags | kMisterFlags, powerMask | kMisterFuse)
{
    m_wId = mistId;
    m_dPowerUsage = 1.0 / 7200.0;
    m_bOn = 1;
    // Looked up once, here. When the name finds nothing the mister is still built: Update then has
    // no reading, so it neither starts it nor stops it for humidity.
    m_pSensor = g_World.FindFeature(sensor);
    if (!m_pSensor) {
        LogLine("VivaGame.dll: CMister::CMister m_pSensor = NULL, sensor name %s",
                sensor ? sensor : "");
        DebugTrace(g_szLogText, kDebugCategoryFeatures);
    }
    m_pCondTank = FindFeedTank("CRainMachine::CRainMachine m_pCondTank", condTank);
    m_pOsmTank = FindFeedTank("CRainMachine::CRainMachine m_pOsmTank", cleanTank);
    m_pSource = m_pOsmTank;
}

uint32_t CMister::GetSize()
{
    return 128;
}

uint32_t CMister::SetParameter(uint32_t id, uint32_t intValue, double doubleValue)
{
    switch (id) {
        case FEATURE_WATER_SOURCE:
            m_pSource = PickFeedTank(intValue, m_wId, m_pOsmTank, m_pCondTank);
            return 1;
        case FEATURE_ACTIVATE_HUMIDITY:
        case FEATURE_DEACTIVATE_HUMIDITY:
            // A NaN compares false with every reading, so as a threshold it would silently disable
            // its half of the switching in Update.
            if (std::isnan(doubleValue)) return 0;
            (id == FEATURE_ACTIVATE_HUMIDITY ? m_dActivateHumidity : m_dDeactivateHumidity) =
                doubleValue;
            return 1;
        default:
            return CFeature::SetParameter(id, intValue, doubleValue);
    }
}

uint32_t CMister::GetParameter(uint32_t id, uint32_t* outInt, double* outDouble)
{
    switch (id) {
        case FEATURE_WATER_SOURCE:
            if (!outInt) return 0;
            *outInt = FeedSourceCode(m_pSource, m_pOsmTank);
            return 1;
        case FEATURE_ACTIVATE_HUMIDITY:
        case FEATURE_DEACTIVATE_HUMIDITY:
            if (!outDouble) return 0;
            *outDouble =
                id == FEATURE_ACTIVATE_HUMIDITY ? m_dActivateHumidity : m_dDeactivateHumidity;
            return 1;
        default:
            return CFeature::GetParameter(id, outInt, outDouble);
    }
}

uint32_t CMister::Save(plat::ByteWriter& out)
{
    // Load reads the fields in this same order and widths; change both together.
    CFeature::Save(out);
    out.WriteU32(FeedSourceCode(m_pSource, m_pOsmTank));
    out.WriteF64(m_dActivateHumidity);
    out.WriteF64(m_dDeactivateHumidity);
    return 1;
}

uint32_t CMister::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    uint32_t source = 0;
    double activate = 0.0, deactivate = 0.0;
    // Everything is read into locals and checked before ApplyBaseRecord, so a short or refused
    // record leaves the mister as it was.
    if (!ReadBaseRecord(in, base) || !in.ReadU32(source) || !in.ReadF64(activate) ||
        !in.ReadF64(deactivate)) {
        return 0;
    }
    if (source == 0) {
        source = kFeatureValueWaterFirstTank;
        activate = kMisterActivateHumidity;
        deactivate = kMisterDeactivateHumidity;
    }
    if (source != kFeatureValueWaterFirstTank && source != kFeatureValueWaterSecondTank) return 0;
    if (!std::isfinite(activate) || !std::isfinite(deactivate)) return 0;
    ApplyBaseRecord(base);
    // Spraying is the running state the record brings: its flows and sounds the world's own
    // records restore.
    m_bMisting = m_bRunning ? 1 : 0;
    // Turns the saved code back into a tank pointer by the same path a parameter change takes.
    SetParameter(FEATURE_WATER_SOURCE, source, 0.0);
    m_dActivateHumidity = activate;
    m_dDeactivateHumidity = deactivate;
    return 1;
}

bool CMister::IsCurrent() const
{
    return Player().feature && *Player().feature == this;
}

void CMister::DeclareControls(PageControls& out) const
{
    out.push_back({m_szName, "bActive", ControlKind::kButton, "", "", "On / off"});
}

uint32_t CMister::OnButton(const char* hotspot)
{
    if (hotspot && FindDeclaredControl(*this, hotspot)) {
        if (m_bOn && m_bActive) {
            g_EngineFX.PlayWav("sounds\\features\\rainoff.wav", 0, 0);
            Deactivate();
        } else {
            g_EngineFX.PlayWav("sounds\\features\\rainon.wav", 0, 0);
            // Set before Activate, and it replaces the stored threshold: Save writes the 100, and
            // it holds until SetParameter or Load puts in another.
            m_dDeactivateHumidity = kButtonDeactivateHumidity;
            Activate();
        }
    }
    // Redrawn even when the hotspot is not one of its own.
    DisplayPanel(1);
    return 1;
}

void CMister::Update(uint32_t now)
{
    m_dwTimeLastUpdate = now;
    if (!m_bOn) return;
    // Null both for a missing sensor and for a feature that is not a CSensor; each use below tests
    // it.
    const auto* sensor = dynamic_cast<const CSensor*>(m_pSensor);
    // The gap between the thresholds prevents rapid switching. With 70 and 90, a reading of 69
    // starts the spray, 80 changes nothing either way, and only a reading above 90 stops it.
    if (m_bMisting) {
        const bool humid = sensor && sensor->m_dHumidityReading > m_dDeactivateHumidity;
        // A dry tank stops the spray even without a sensor.
        if (humid || FeedTankDry(m_pSource)) {
            Deactivate();
            if (IsCurrent()) DisplayPanel(1);
        }
    } else if (sensor && sensor->m_dHumidityReading < m_dActivateHumidity && m_pSource &&
               m_pSource->m_dWaterVol > kFeedTankDry) {
        Activate();
        if (IsCurrent()) DisplayPanel(1);
    }
}

void CMister::DisplayPanel(uint32_t redraw)
{
    if (m_dwFlags & kFeatureSiteHealthImages) ShowSiteHealth();
    ShowFeedMachineImages(m_dwFlags, m_bActive != 0, false, redraw);
}

void CMister::ShowMessage(uint32_t id)
{
    // A dry source overrides whatever message was asked for, including the one Start shows.
    CFeature::ShowMessage(FeedTankDry(m_pSource) ? kMsgNoWater : id);
}

void CMister::Start()
{
    CFeature::Start();
    m_bMisting = 1;
    g_World.SetWaterFlowsOn(m_wId, 1);
    g_World.StartLocalFX(m_wId);
    g_World.SwitchFX(m_wId, 1);
    // Told only to a player who is at this mister, as Update may start it while the player is
    // elsewhere.
    if (IsCurrent()) ShowMessage(kMsgMistSprays);
}

void CMister::Stop()
{
    // Undoes Start step by step; a flow or effect added to one needs its counterpart in the other.
    CFeature::Stop();
    m_bMisting = 0;
    g_World.SetWaterFlowsOn(m_wId, 0);
    g_World.StopLocalFX(m_wId);
    g_World.SwitchFX(m_wId, 0);
}
