/*
 * Runs a bubbler that blows either outside air or oxygen stored in a siphon. In air mode Start and
 * Stop switch an air-flow group; in oxygen mode Update draws on the siphon's store and adds the
 * resulting heat, moisture and oxygen to the pending fields of the ocean and one biome cel. The
 * gas in m_wGas decides which of these happens, and Stop reads it to know what to switch off. A
 * running machine is therefore stopped before a button or parameter changes the gas, and started
 * again afterwards.
 */
#include "game/features/bubble_machine.h"

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/features/siphon.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/world/play_state.h"
#include "game/world/world.h"
#include "interface/feature_parameters.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kBubbleFlags = 0x2;
constexpr uint32_t kBubbleFuse = 0x20000;
constexpr uint16_t kBubbleFx = 3102;
constexpr uint32_t kMsgNoOxygen = 196;
constexpr uint32_t kDayStart = 21600;
constexpr uint32_t kDayEnd = 64800;
// Game seconds for one unit of the reservoir through the bubbler.
constexpr double kSecondsPerUnit = 7200.0;
// Less than this in the reservoir is none.
constexpr double kLeastOxygen = 1.0 / 24.0;
// What one unit of oxygen brings: heat into the water, moisture and oxygen into the air.
constexpr double kWaterHeat = 20.0;
constexpr double kWaterHeatShare = 0.25;
constexpr double kMoisture = 100.0;
constexpr double kAirOxygen = 0.1;
// The water's oxygen rises toward this, one hour's difference per game hour.
constexpr double kWaterOxygenGoal = 5.0;

}  // namespace

CBubbleMachine::CBubbleMachine(const char* name, uint32_t flags, uint32_t powerMask,
                               CFeature* siphon)
    : CFeature(name, flags | kBubbleFlags, powerMask | kBubbleFuse),
      m_pSiphon(dynamic_cast<CSiphon*>(siphon))
{
    m_dPowerUsage = 1.0 / 7200.0;
    m_dwTimeActivate = kDayStart;
    m_dwTimeDeactivate = kDayEnd;
    // Update tests this pointer before each use, so a null cel only drops the effects on the air.
    m_pCel = g_World.FindBiomeCel("O1");
}

uint32_t CBubbleMachine::GetSize()
{
    return 104;
}

double CBubbleMachine::Reservoir() const
{
    return m_pSiphon ? m_pSiphon->m_dStored : 0.0;
}

// At 7200 seconds a unit, the threshold of 1/24 is 300 seconds of bubbling. Update does not use
// this test: a machine already running goes on below the threshold until the store cannot cover a
// whole step.
bool CBubbleMachine::ReservoirEmpty() const
{
    return Reservoir() < kLeastOxygen;
}

void CBubbleMachine::SwitchGas(uint16_t gas)
{
    const bool running = m_bActive != 0;
    // Stop has to see the old gas: were m_wGas changed first, going from air to oxygen would leave
    // the air flows switched on.
    if (running) Stop();
    m_wGas = gas;
    if (running) Start();
}

uint32_t CBubbleMachine::SetParameter(uint32_t id, uint32_t intValue, double doubleValue)
{
    if (id != FEATURE_GAS_SOURCE) return CFeature::SetParameter(id, intValue, doubleValue);
    SwitchGas(intValue == kFeatureValueGasStoredOxygen ? kBubbleOxygen : kBubbleAir);
    return 1;
}

uint32_t CBubbleMachine::GetParameter(uint32_t id, uint32_t* outInt, double* outDouble)
{
    switch (id) {
        case FEATURE_GAS_SOURCE:
            if (!outInt) return 0;
            *outInt =
                m_wGas == kBubbleOxygen ? kFeatureValueGasStoredOxygen : kFeatureValueGasOther;
            return 1;
        case FEATURE_AMOUNT_OXYGEN_STORED:
            if (!outDouble) return 0;
            *outDouble = Reservoir() * 10.0;
            return 1;
        default:
            return CFeature::GetParameter(id, outInt, outDouble);
    }
}

uint32_t CBubbleMachine::Save(plat::ByteWriter& out)
{
    CFeature::Save(out);
    out.WriteU16(m_wGas);
    return 1;
}

uint32_t CBubbleMachine::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    uint16_t gas = 0;
    // Everything is read and checked before the first assignment, so a refused record changes
    // neither the base fields nor the gas.
    if (!ReadBaseRecord(in, base) || !in.ReadU16(gas)) return 0;
    if (gas != kBubbleAir && gas != kBubbleOxygen) return 0;
    ApplyBaseRecord(base);
    m_wGas = gas;
    return 1;
}

uint32_t CBubbleMachine::OnButton(const char* hotspot)
{
    const char* name = hotspot ? hotspot : "";
    if (plat::EqualsNoCase(name, "bStart") && !m_bActive) {
        g_EngineFX.PlayWav("sounds\\features\\click.wav", 0, 0);
        // Starting by hand replaces the 06:00 to 18:00 times with the whole day, 0 to 86400.
        // Stopping by hand leaves them that way.
        m_dwTimeActivate = 0;
        m_dwTimeDeactivate = 86400;
        TurnOn();
    } else if (plat::EqualsNoCase(name, "bStop") && m_bActive) {
        g_EngineFX.PlayWav("sounds\\features\\click.wav", 0, 0);
        TurnOff();
    } else if (plat::EqualsNoCase(name, "bOxygen") || plat::EqualsNoCase(name, "bAir")) {
        // Both names do the same thing, which is to flip the gas; DisplayPanel enables just the
        // one that leads to the other gas.
        g_EngineFX.PlayWav("sounds\\features\\powlever.wav", 0, 0);
        const bool running = m_bActive != 0;
        if (running) Stop();
        if (m_wGas == kBubbleOxygen) {
            m_wGas = kBubbleAir;
        } else {
            m_wGas = kBubbleOxygen;
            // Tested on the way to oxygen only. A running machine has already been stopped here,
            // and the early return skips its restart; the gas stays on oxygen, and the panel shows
            // it.
            if (ReservoirEmpty()) {
                ShowMessage(kMsgNoOxygen);
                TurnOff();
                DisplayPanel(1);
                return 1;
            }
        }
        if (running) Start();
    }
    DisplayPanel(1);
    return 1;
}

void CBubbleMachine::ShowMessage(uint32_t id)
{
    if (m_wGas == kBubbleOxygen && ReservoirEmpty()) id = kMsgNoOxygen;
    CFeature::ShowMessage(id);
}

void CBubbleMachine::Update(uint32_t now)
{
    // Taken before the base's Update, so that the step is measured from the time stamp as it stood
    // on entry.
    const double elapsed = static_cast<uint32_t>(now - m_dwTimeLastUpdate);
    CFeature::Update(now);
    if (!m_bActive || m_wGas != kBubbleOxygen || !g_World.IsPowered(m_dwPowerMask)) return;
    const double d = elapsed / kSecondsPerUnit;
    // A step is paid for in full or not at all: 600 seconds need 600 / 7200 = 0.083 units, and
    // with 0.05 left the machine turns off and draws nothing. A step of zero seconds passes even
    // without a siphon, hence the null test further down.
    if (d > Reservoir()) {
        TurnOff();
        return;
    }
    COcean* ocean = g_World.m_pOcean;
    // Changes go into pending fields, and the volume divides them: 0.5 units in a water volume of
    // 10 add 0.5 * 20 / 10 * 0.25 = 0.25.
    if (ocean && ocean->m_dWaterVol > 0.0)
        ocean->m_dPendingTemp += d * kWaterHeat / ocean->m_dWaterVol * kWaterHeatShare;
    if (m_pCel && m_pCel->m_dAirVolume > 0.0) {
        if (ocean) m_pCel->m_dPendingAirTemp += ocean->m_dTemp * d / m_pCel->m_dAirVolume;
        m_pCel->m_dPendingHumidity += d * kMoisture / m_pCel->m_dAirVolume;
    }
    if (m_pCel) m_pCel->m_dPendingOxygen += d * kAirOxygen;
    if (m_pSiphon) m_pSiphon->m_dStored -= d;
    // This depends on elapsed time, not on the oxygen drawn: at 3.0, half an hour adds (5 - 3) *
    // 1800 / 3600 = 1.0. Above 5 the term turns negative.
    if (ocean) ocean->m_dPendingOxygen += (kWaterOxygenGoal - ocean->m_dOxygen) * elapsed / 3600.0;
}

void CBubbleMachine::DisplayPanel(uint32_t redraw)
{
    auto display = [](const char* image) {
        g_EngineFX.DisplayImage(image, kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);
    };
    auto button = [](const char* hotspot, uint32_t enabled) {
        g_EngineFX.SetButtonState(hotspot, enabled, kMainWindow);
    };
    const uint32_t active = m_bActive ? 1 : 0;
    display(active ? "startin" : "stopin");
    button("bStart", 1 - active);
    button("bStop", active);
    const uint32_t oxygen = m_wGas == kBubbleOxygen ? 1 : 0;
    display(oxygen ? "oxygen" : "air");
    button("bOxygen", 1 - oxygen);
    button("bAir", oxygen);
    if (redraw) RepaintMainPage();
}

void CBubbleMachine::Start()
{
    CFeature::Start();
    // The sound plays only if this is the feature the player is at; the effect and the air flows
    // start regardless.
    if (Player().feature && *Player().feature == this)
        g_EngineFX.PlayWav("sounds\\features\\oxybubb1.wav", 0, 0);
    g_World.SwitchFX(kBubbleFx, 1);
    if (m_wGas == kBubbleAir) g_World.SetAirFlowsOn(kBubbleAir, 1);
}

void CBubbleMachine::Stop()
{
    CFeature::Stop();
    g_World.SwitchFX(kBubbleFx, 0);
    if (m_wGas == kBubbleAir) g_World.SetAirFlowsOn(kBubbleAir, 0);
}
