// FeatureParameterId: the numbers by which the engine's console reads and sets game values
// through the library's SetFeatureParameter and GetFeatureParameter event functions.
// Ids 1..150 are values of one named feature, 1000..1080 values of the world (asked with no
// name), 2000..2103 simulation summaries (asked with or without a name). Each value travels in
// a 32-bit integer or a double; FeatureParameterValueKind says which.
#pragma once

#include <cstdint>

enum FeatureParameterId : uint32_t {
    // Feature values.
    FEATURE_ON = 1,                       // the on flag
    FEATURE_ACTIVE = 2,                   // actually running
    FEATURE_TIME_ACTIVATE = 3,            // activation time of day, game seconds after midnight
    FEATURE_TIME_LIMIT = 5,               // running-time limit, game seconds
    FEATURE_DAILY_TIME_LIMIT = 6,         // daily running time, game seconds
    FEATURE_MALFUNCTION = 7,              // 1 when not working or not powered
    FEATURE_OPEN = 10,                    // hatch, box and seal: open state
    FEATURE_DRAW_AIR_FROM_BIOME = 17,     // lung control: destination is kFeatureValueDrawAir
    FEATURE_SOURCE = 19,                  // lung control, water pump: source as a BiomeCode
    FEATURE_DESTINATION = 20,             // pod stop, water pump, lung control: destination
    FEATURE_DESTINATION_AIR_VOLUME = 27,  // lung control: destination cel's air volume x 100
    FEATURE_AIR_VOLUME = 28,              // lung control: source cel's air volume x 100
    FEATURE_PARAMETER_29_PRESSURE = 29,   // sensor: pressure reading (no name of its own)
    FEATURE_AIR_TEMPERATURE = 30,
    FEATURE_SOIL_TEMPERATURE = 31,
    FEATURE_PH = 32,
    FEATURE_SOIL_WATER = 33,
    FEATURE_OXYGEN = 34,
    FEATURE_CO2 = 35,
    FEATURE_LIGHT = 36,
    FEATURE_WINDSPEED = 37,
    FEATURE_POLLUTION = 38,
    FEATURE_HUMIDITY = 39,
    FEATURE_WATER_TEMPERATURE = 40,
    FEATURE_WATER_CLARITY = 41,
    FEATURE_WATER_SALINITY = 42,
    FEATURE_WATER_LEVEL = 43,
    FEATURE_WATER_PURITY = 44,
    FEATURE_PARAMETER_45_CAPACITY = 45,  // tank sensor: its tank's capacity (no name of its own)
    FEATURE_PARAMETER_46_TIME = 46,      // sensor: a time-based reading (no name of its own)
    FEATURE_ALARMS = 50,                 // alarm bits
    FEATURE_AIR_FLOW = 80,
    FEATURE_WATER_FLOW = 81,
    FEATURE_SILT_LEVEL = 82,
    FEATURE_GAS_SOURCE = 90,    // bubble machine: kFeatureValueGasStoredOxygen or ...Other
    FEATURE_WATER_SOURCE = 95,  // rain machine, mister: kFeatureValueWaterFirstTank or ...Second
    FEATURE_DAY_ACTIVATE_TEMP = 100,
    FEATURE_DAY_DEACTIVATE_TEMP = 101,
    FEATURE_NIGHT_ACTIVATE_TEMP = 102,
    FEATURE_NIGHT_DEACTIVATE_TEMP = 103,
    FEATURE_ACTIVATE_HUMIDITY = 110,
    FEATURE_DEACTIVATE_HUMIDITY = 111,
    FEATURE_AMOUNT_OXYGEN_STORED = 120,
    FEATURE_POD_POSITION = 133,        // where the pod is, as a BiomeCode
    FEATURE_START_CHARGING_POD = 134,  // 1 while the pod charges
    FEATURE_POWER_GENERATION = 140,
    FEATURE_POWER_AVAILABLE = 141,
    FEATURE_POWER_USAGE = 142,
    FEATURE_CHARGE_POD_ON = 143,   // set only: start charging
    FEATURE_CHARGE_POD_OFF = 144,  // set only: stop charging
    FEATURE_TIDE_PHASE = 150,      // tide machine: 1 while the tide comes in, 0 going out

    // World values, asked with no feature name.
    WORLD_DATE_TIME = 1000,  // the game time, game seconds (see below)
    WORLD_POWER_GENERATION = 1010,
    WORLD_POWER_AVAILABLE = 1011,
    WORLD_POWER_USAGE = 1012,
    WORLD_SUNLIGHT = 1020,
    WORLD_TEMPERATURE = 1021,
    WORLD_WINDSPEED = 1022,
    WORLD_CLOUD_COVER = 1023,
    WORLD_ALARMS = 1050,  // kWorldAlarm* bits
    WORLD_AEB_POWER_DISCONNECTED = 1060,
    HASKOW_EMAIL_HAS_ARRIVED = 1080,

    // Simulation summaries.
    SIM_HEALTH_STATE = 2000,             // asked with a cel name or "ocean": SIM_HEALTH_* word
    SIM_RAINFOREST_BIOME_HEALTH = 2100,  // double: health x 100; integer: 1 when falling
    SIM_SAVANNAH_BIOME_HEALTH = 2101,
    SIM_OCEAN_BIOME_HEALTH = 2102,
    SIM_DEAD_BIOME_HEALTH = 2103,
};

inline constexpr uint32_t kFirstFeatureParameterId = 1;
inline constexpr uint32_t kLastFeatureParameterId = 150;
inline constexpr uint32_t kFirstWorldParameterId = 1000;
inline constexpr uint32_t kLastWorldParameterId = 1080;
inline constexpr uint32_t kFirstSimulationParameterId = 2000;
inline constexpr uint32_t kLastSimulationParameterId = 2103;

// Value words carried in the integer slot.
enum FeatureParameterValue : uint32_t {
    kFeatureValueDrawAir = 17,  // lung control draws air from the biome
    kBiomeRainforest = 21,      // BiomeCode values
    kBiomeSavannah = 22,
    kBiomeDead = 23,
    kBiomeOcean = 24,
    kBiomeHouse = 25,
    kFeatureValueKeepCel = 26,          // lung control keeps the present cel
    kFeatureValueGasStoredOxygen = 91,  // bubble machine: the stored-oxygen source
    kFeatureValueGasOther = 92,         // bubble machine: the other source
    kFeatureValueWaterFirstTank = 96,   // rain machine, mister: first tank of the pair
    kFeatureValueWaterSecondTank = 97,  // rain machine, mister: second tank of the pair
    SIM_HEALTH_DEAD = 2001,
    SIM_HEALTH_POOR = 2002,
    SIM_HEALTH_GOOD = 2003,
};

// WORLD_ALARMS bits.
inline constexpr uint32_t kWorldAlarmSensor = 1;       // some sensor's alarm word is nonzero
inline constexpr uint32_t kWorldAlarmFeature = 2;      // some feature is not working
inline constexpr uint32_t kWorldAlarmPowerSupply = 4;  // reserved for a power-supply alarm
inline constexpr uint32_t kWorldAlarmLowPower = 8;     // stored power below 200

// Which result slot an id fills. The console reads the integer for the integer ids and the
// double for the rest; the biome-health ids fill both (double: health, integer: trend).
// WORLD_DATE_TIME answers the game time in game seconds in its integer; its text (an address
// does not fit the 32-bit slot) is OnConsoleQuery's kConsoleQueryDate and kConsoleQueryClock
// answers joined by a space.
enum FeatureParameterKind : uint32_t {
    kFeatureParameterInteger = 1,
    kFeatureParameterDouble = 2,
    kFeatureParameterBoth = 3,
};

constexpr FeatureParameterKind FeatureParameterValueKind(uint32_t id)
{
    switch (id) {
        case FEATURE_ON:
        case FEATURE_ACTIVE:
        case FEATURE_TIME_ACTIVATE:
        case FEATURE_TIME_LIMIT:
        case FEATURE_DAILY_TIME_LIMIT:
        case FEATURE_MALFUNCTION:
        case FEATURE_OPEN:
        case FEATURE_DRAW_AIR_FROM_BIOME:
        case FEATURE_SOURCE:
        case FEATURE_DESTINATION:
        case FEATURE_ALARMS:
        case FEATURE_GAS_SOURCE:
        case FEATURE_WATER_SOURCE:
        case FEATURE_POD_POSITION:
        case FEATURE_START_CHARGING_POD:
        case FEATURE_CHARGE_POD_ON:
        case FEATURE_CHARGE_POD_OFF:
        case FEATURE_TIDE_PHASE:
        case WORLD_DATE_TIME:
        case WORLD_ALARMS:
        case WORLD_AEB_POWER_DISCONNECTED:
        case HASKOW_EMAIL_HAS_ARRIVED:
        case SIM_HEALTH_STATE:
            return kFeatureParameterInteger;
        case SIM_RAINFOREST_BIOME_HEALTH:
        case SIM_SAVANNAH_BIOME_HEALTH:
        case SIM_OCEAN_BIOME_HEALTH:
        case SIM_DEAD_BIOME_HEALTH:
            return kFeatureParameterBoth;
        default:
            return kFeatureParameterDouble;
    }
}

// The name an id goes by in messages ("FEATURE_ON"), or nullptr for an id without one.
constexpr const char* FeatureParameterName(uint32_t id)
{
    switch (id) {
#define VIV_FEATURE_PARAMETER_NAME(n) \
    case n:                           \
        return #n;
        VIV_FEATURE_PARAMETER_NAME(FEATURE_ON)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_ACTIVE)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_TIME_ACTIVATE)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_TIME_LIMIT)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_DAILY_TIME_LIMIT)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_MALFUNCTION)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_OPEN)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_DRAW_AIR_FROM_BIOME)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_SOURCE)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_DESTINATION)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_DESTINATION_AIR_VOLUME)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_AIR_VOLUME)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_AIR_TEMPERATURE)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_SOIL_TEMPERATURE)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_PH)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_SOIL_WATER)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_OXYGEN)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_CO2)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_LIGHT)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_WINDSPEED)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_POLLUTION)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_HUMIDITY)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_WATER_TEMPERATURE)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_WATER_CLARITY)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_WATER_SALINITY)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_WATER_LEVEL)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_WATER_PURITY)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_ALARMS)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_AIR_FLOW)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_WATER_FLOW)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_SILT_LEVEL)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_GAS_SOURCE)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_WATER_SOURCE)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_DAY_ACTIVATE_TEMP)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_DAY_DEACTIVATE_TEMP)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_NIGHT_ACTIVATE_TEMP)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_NIGHT_DEACTIVATE_TEMP)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_ACTIVATE_HUMIDITY)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_DEACTIVATE_HUMIDITY)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_AMOUNT_OXYGEN_STORED)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_POD_POSITION)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_START_CHARGING_POD)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_POWER_GENERATION)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_POWER_AVAILABLE)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_POWER_USAGE)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_CHARGE_POD_ON)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_CHARGE_POD_OFF)
        VIV_FEATURE_PARAMETER_NAME(FEATURE_TIDE_PHASE)
        VIV_FEATURE_PARAMETER_NAME(WORLD_DATE_TIME)
        VIV_FEATURE_PARAMETER_NAME(WORLD_POWER_GENERATION)
        VIV_FEATURE_PARAMETER_NAME(WORLD_POWER_AVAILABLE)
        VIV_FEATURE_PARAMETER_NAME(WORLD_POWER_USAGE)
        VIV_FEATURE_PARAMETER_NAME(WORLD_SUNLIGHT)
        VIV_FEATURE_PARAMETER_NAME(WORLD_TEMPERATURE)
        VIV_FEATURE_PARAMETER_NAME(WORLD_WINDSPEED)
        VIV_FEATURE_PARAMETER_NAME(WORLD_CLOUD_COVER)
        VIV_FEATURE_PARAMETER_NAME(WORLD_ALARMS)
        VIV_FEATURE_PARAMETER_NAME(WORLD_AEB_POWER_DISCONNECTED)
        VIV_FEATURE_PARAMETER_NAME(HASKOW_EMAIL_HAS_ARRIVED)
        VIV_FEATURE_PARAMETER_NAME(SIM_HEALTH_STATE)
        VIV_FEATURE_PARAMETER_NAME(SIM_RAINFOREST_BIOME_HEALTH)
        VIV_FEATURE_PARAMETER_NAME(SIM_SAVANNAH_BIOME_HEALTH)
        VIV_FEATURE_PARAMETER_NAME(SIM_OCEAN_BIOME_HEALTH)
        VIV_FEATURE_PARAMETER_NAME(SIM_DEAD_BIOME_HEALTH)
#undef VIV_FEATURE_PARAMETER_NAME
        default:
            return nullptr;
    }
}
