// The console's values by number: a named feature's, the world's and the simulation's
// summaries.
#include <algorithm>
#include <cstring>

#include "game/core/names.h"
#include "game/events/event_handlers.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/story/game_progress.h"
#include "game/world/feature.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/feature_parameters.h"
#include "platform/base/ascii.h"

namespace {

// A cel's plant health at or below this is dead, at or above the next good.
constexpr double kCelDeadAtMost = 0.2;
constexpr double kCelGoodFrom = 0.5;
constexpr double kOceanGoodFrom = 0.5;
constexpr double kStoredPowerLow = 200.0;
constexpr uint32_t kMilestoneHelicopter = 0x20000000;
constexpr uint32_t kPowerFlagAebBit = 29;

struct Answer {
    uint32_t integer = 0;
    double real = 0.0;
};

bool WantsInteger(uint32_t id)
{
    const FeatureParameterKind kind = FeatureParameterValueKind(id);
    return kind == kFeatureParameterInteger || kind == kFeatureParameterBoth;
}

bool WantsDouble(uint32_t id)
{
    const FeatureParameterKind kind = FeatureParameterValueKind(id);
    return kind == kFeatureParameterDouble || kind == kFeatureParameterBoth;
}

uint32_t WorldAlarms()
{
    uint32_t alarms = 0;
    for (CFeature* sensor : g_World.m_sensors) {
        uint32_t word = 0;
        double unused = 0.0;
        if (sensor->GetParameter(FEATURE_ALARMS, &word, &unused) && word != 0) {
            alarms |= kWorldAlarmSensor;
        }
    }
    for (const CFeature* feature : g_World.m_features) {
        if (!feature->m_bWorking) alarms |= kWorldAlarmFeature;
    }
    // No power-supply alarm: supply and demand are shown as values of their own.
    if (g_World.m_dPower < kStoredPowerLow) alarms |= kWorldAlarmLowPower;
    return alarms;
}

// The values of the world as a whole.
bool WorldValue(uint32_t id, Answer& out)
{
    const CWorld& w = g_World;
    switch (id) {
        case WORLD_DATE_TIME:
            out.integer = g_Timeline.m_dwTime;
            return true;
        case WORLD_POWER_GENERATION:
            out.real = w.m_dPowerSupply * 3600.0;
            return true;
        case WORLD_POWER_AVAILABLE:
            out.real = w.m_dPower;
            return true;
        case WORLD_POWER_USAGE:
            out.real = std::clamp(w.m_dPowerDemand * 3600.0, 0.0001, 100.0);
            return true;
        case WORLD_SUNLIGHT:
            out.real = w.m_dSunlight * 100.0;
            return true;
        case WORLD_TEMPERATURE:
            out.real = w.m_dExtTemp;
            return true;
        case WORLD_WINDSPEED:
            out.real = w.m_dWindSpeed;
            return true;
        case WORLD_CLOUD_COVER:
            out.real = (1.0 - w.m_dBlueSky) * 100.0;
            return true;
        case WORLD_ALARMS:
            out.integer = WorldAlarms();
            return true;
        case WORLD_AEB_POWER_DISCONNECTED:
            out.integer = (w.m_dwPowerFlags >> kPowerFlagAebBit) & 1;
            return true;
        case HASKOW_EMAIL_HAS_ARRIVED:
            out.integer = (g_GameProgress.m_dwMilestones & kMilestoneHelicopter) ? 1 : 0;
            return true;
        default:
            return false;
    }
}

// A biome's plant health in percent and whether more of its cels fall than rise.
bool BiomeHealth(uint32_t id, Answer& out)
{
    const CBiome* biome = nullptr;
    switch (id) {
        case SIM_RAINFOREST_BIOME_HEALTH:
            biome = &g_RainforestBiome;
            break;
        case SIM_SAVANNAH_BIOME_HEALTH:
            biome = &g_SavannahBiome;
            break;
        case SIM_OCEAN_BIOME_HEALTH:
            biome = &g_OceanBiome;
            break;
        case SIM_DEAD_BIOME_HEALTH:
            biome = &g_DeadBiome;
            break;
        default:
            return false;
    }
    out.integer = biome->GetPlantHealthTrend() < 0 ? 1 : 0;
    out.real = biome->GetAveragePlantHealth() * 100.0;
    if (id == SIM_OCEAN_BIOME_HEALTH) {
        // The ocean's own health weighs nine times its plants'; without an ocean there is
        // nothing to tell.
        if (!g_World.m_pOcean) return false;
        out.real = std::clamp((out.real + g_World.m_pOcean->m_dHealth * 900.0) * 0.1, 0.0, 100.0);
    }
    return true;
}

// The health word of the ocean or of a cel by name.
bool HealthState(const char* name, Answer& out)
{
    if (!name) return false;
    if (plat::EqualsNoCase(name, "ocean")) {
        if (!g_World.m_pOcean) return false;
        const double health = g_World.m_pOcean->m_dHealth;
        out.integer = health == 0.0              ? SIM_HEALTH_DEAD
                      : health >= kOceanGoodFrom ? SIM_HEALTH_GOOD
                                                 : SIM_HEALTH_POOR;
        return true;
    }
    // A name longer than a cel's field names no cel.
    char upper[kNameFieldSize] = {};
    const size_t n = strnlen(name, sizeof upper);
    if (n == sizeof upper) return false;
    for (size_t i = 0; i < n; ++i) upper[i] = plat::AsciiToUpper(name[i]);
    CBiomeCel* cel = g_World.FindBiomeCel(upper);
    if (!cel) return false;
    cel->UpdatePlantHealth();
    const double health = cel->m_dPlantHealth;
    out.integer = health <= kCelDeadAtMost ? SIM_HEALTH_DEAD
                  : health >= kCelGoodFrom ? SIM_HEALTH_GOOD
                                           : SIM_HEALTH_POOR;
    return true;
}

bool FeatureValue(const char* name, uint32_t id, Answer& out)
{
    CFeature* found = g_World.FindFeature(name);
    return found && found->GetParameter(id, &out.integer, &out.real);
}

}  // namespace

uint32_t SetFeatureParameter(const char* feature, uint32_t id, int32_t intValue, double doubleValue)
{
    if (!feature) return 0;
    CFeature* found = g_World.FindFeature(feature);
    if (!found) return 0;
    return found->SetParameter(id, static_cast<uint32_t>(intValue), doubleValue);
}

uint32_t GetFeatureParameter(const char* feature, uint32_t id, int32_t* outInt, double* outDouble)
{
    const bool wantsInt = WantsInteger(id);
    const bool wantsDouble = WantsDouble(id);
    // The value is worked out into locals and only the slots the id uses are written back,
    // so an answer without its slot is no answer.
    if ((wantsInt && !outInt) || (wantsDouble && !outDouble)) return 0;
    Answer answer;
    bool answered = false;
    if (id >= SIM_RAINFOREST_BIOME_HEALTH && id <= SIM_DEAD_BIOME_HEALTH) {
        answered = BiomeHealth(id, answer);
    } else if (id == SIM_HEALTH_STATE) {
        answered = HealthState(feature, answer);
    } else if (!feature) {
        answered = WorldValue(id, answer);
    } else {
        answered = FeatureValue(feature, id, answer);
    }
    if (!answered) return 0;
    if (wantsInt) *outInt = static_cast<int32_t>(answer.integer);
    if (wantsDouble) *outDouble = answer.real;
    return 1;
}
