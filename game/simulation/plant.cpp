// The plant in its cel: response tables, the update over game time, the record and the dump.
#include "game/simulation/plant.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/core/names.h"
#include "game/core/utilities.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/simulation/water_tank.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

// Set at the first stat beyond a table, so that the engine log, the sound and the dumps come once
// however many plants go on reporting.
uint32_t g_bLookUpReported = 0;

namespace {

// Each row holds an upper limit and the response up to it. LookUpVal scans from the top, so the
// limits must rise: light 0.52 falls in the 0.55 row and gives 0.22, and light up to 0.5 gives 0.
constexpr LookUpEntry kLightA[] = {
    {0.5, 0},      {0.55, 0.22},  {0.575, 0.32}, {0.6, 0.41},   {0.625, 0.49},
    {0.65, 0.55},  {0.675, 0.61}, {0.7, 0.65},   {0.725, 0.69}, {0.75, 0.73},
    {0.775, 0.76}, {0.8, 0.8},    {0.825, 0.83}, {0.85, 0.86},  {0.875, 0.89},
    {0.9, 0.91},   {0.925, 0.93}, {0.95, 0.95},  {0.975, 0.98}, {1, 1},
};
// Saturates sooner than the A table: light 0.825 gives 1 here and 0.83 there.
constexpr LookUpEntry kLightB[] = {
    {0.5, 0},      {0.55, 0.47},  {0.575, 0.65}, {0.6, 0.75},   {0.625, 0.82},
    {0.65, 0.87},  {0.675, 0.91}, {0.7, 0.93},   {0.725, 0.95}, {0.75, 0.97},
    {0.775, 0.98}, {0.8, 0.99},   {0.825, 1},    {0.85, 1},     {0.875, 1},
    {0.9, 1},      {0.925, 1},    {0.95, 1},     {0.975, 1},    {1, 1},
};
// The last limit, 100, equals the ceiling to which CPlant::Update clamps carbon dioxide.
constexpr LookUpEntry kCO2A[] = {
    {0.01, 0},      {0.015, 0.02}, {0.025, 0.1},  {0.03, 0.21}, {0.035, 0.35}, {0.04, 0.46},
    {0.045, 0.55},  {0.05, 0.63},  {0.055, 0.69}, {0.06, 0.74}, {0.065, 0.79}, {0.07, 0.84},
    {0.075, 0.88},  {0.08, 0.91},  {0.085, 0.94}, {0.09, 0.96}, {0.095, 0.98}, {0.1, 0.99},
    {0.105, 0.995}, {0.11, 1},     {0.115, 1},    {100, 1},
};
// Answers to far less carbon dioxide than the A table: 0.03 gives 0.97 here and 0.21 there.
constexpr LookUpEntry kCO2B[] = {
    {0.0025, 0},     {0.00375, 0.21}, {0.005, 0.35},   {0.00625, 0.44}, {0.0075, 0.51},
    {0.00875, 0.57}, {0.01, 0.62},    {0.01125, 0.67}, {0.0125, 0.71},  {0.01375, 0.75},
    {0.015, 0.78},   {0.01625, 0.81}, {0.0175, 0.84},  {0.01875, 0.86}, {0.02, 0.88},
    {0.02125, 0.89}, {0.0225, 0.91},  {0.025, 0.93},   {0.0275, 0.95},  {0.03, 0.97},
    {0.0325, 0.98},  {0.035, 0.99},   {0.0375, 0.995}, {100, 1},
};
// Looked up by the distance from the optimum in degrees, so cold and heat count alike. Up to 1
// degree off gives 1, 18.5 gives 0.14 and beyond 19 gives 0.
constexpr LookUpEntry kTemperature[] = {
    {1, 1},     {2, 0.995}, {3, 0.99},  {4, 0.98},  {5, 0.96},  {6, 0.95},  {7, 0.92},
    {8, 0.9},   {9, 0.86},  {10, 0.82}, {11, 0.78}, {12, 0.72}, {13, 0.66}, {14, 0.6},
    {15, 0.53}, {16, 0.45}, {17, 0.36}, {18, 0.26}, {19, 0.14}, {1000, 0},
};

// Takes the length from the array itself and stores the index of the last row, not the count: 20
// rows give 19. The table keeps only a pointer, so the entries must outlive it, as the constants
// above do.
template <size_t N>
constexpr ResponseTable Table(const LookUpEntry (&entries)[N])
{
    return {entries, static_cast<uint32_t>(N - 1)};
}

double Respond(const ResponseTable& table, double stat)
{
    return LookUpVal(table.entries, stat, table.lastEntry);
}

// Rates of the update, per game second.
constexpr double kStressRate = 4.050925925925926e-06;
// A full loss of long-term health in seven days; the stress rate above takes 0.35 of short-term
// health a day.
constexpr double kDamageRate = 1.6534391534391535e-06;
constexpr double kHumidityPerTranspiration = 2.3148148148148148e-09;
// Used for heat as well as cold. Per degree beyond the limit, a day costs 0.7 of short-term
// health, and the damage rate below 0.5 of long-term health.
constexpr double kColdStressRate = 8.101851851851852e-06;
constexpr double kColdDamageRate = 5.787037037037037e-06;
constexpr double kPollutionRate = 3.858024691358025e-06;
// Gives back 0.3 of long-term health a day.
constexpr double kLongTermRecovery = 3.472222222222222e-06;
// Short-term health cannot fall below this, so stress alone never kills; death is judged by
// long-term health.
constexpr double kShortTermFloor = 0.3;
// Soil water at or below which the roots take only a share.
constexpr double kFullUptakeSoilWater = 20.0;
// Regrowth of one helping: while it rains on a rain plant, else on an object-fed one.
constexpr uint32_t kRainRegrowth = 600;
// Four hours, against ten minutes in the rain.
constexpr uint32_t kPlainRegrowth = 14400;

// Passed as the day limit it means that the plant has no separate one, and the constructor takes
// the ordinary cold limit.
constexpr double kDefaultDayColdLimit = -999.0;

// The dry factor's share of the uptake; soil water at or below 1.0 (a saved cel may hold it)
// leaves the roots nothing.
double DryFactor(double soilWater, double dryLimit)
{
    // With a dry limit of 5, soil water 3 gives (3 - 1) / (5 - 1) = 0.5. A limit of 1 or less
    // would make the division meaningless, so it gives 0.
    const double span = dryLimit - 1.0;
    if (!(span > 0.0)) return 0.0;
    return std::max(0.0, (soilWater - 1.0) / span);
}

// A plant record's nine values in the order saved: the healths (1, 2, 3, 5) and the stomatal
// aperture (6) are fractions, the rest values a simulation record may hold. The cel averages
// the health into its own, which the site turns into tints and volumes.
bool SavedPlantValues(const double (&d)[9])
{
    // The indexes follow the order in which Save writes. The range test is negated so that a value
    // that is no number fails it too.
    for (size_t i = 0; i < 9; ++i) {
        const bool fraction = i == 1 || i == 2 || i == 3 || i == 5 || i == 6;
        if (fraction ? !(d[i] >= 0.0 && d[i] <= 1.0) : !IsSavedValue(d[i])) return false;
    }
    return true;
}

}  // namespace

// Returns the value of the first row whose limit is at or above the stat, without interpolating
// between rows. The last argument is an index, not a count.
double LookUpVal(const LookUpEntry* table, double stat, uint32_t lastEntry)
{
    const double top = table[lastEntry].dTopLimit;
    if (stat > top) {
        ComposeLog("VivaGame.dll: dStat(%f) > lookUp[ulLastEntry].dTopLimit(%f) in LookUpVal", stat,
                   top);
        // The text is composed on every overshoot, but only the first one goes further.
        if (!g_bLookUpReported) {
            g_bLookUpReported = 1;
            EngineLog(g_szLogText);
            g_EngineFX.PlayWav("sounds\\silly\\doh.wav", 0, 0);
            if (g_World.m_pOcean) g_World.m_pOcean->Dump();
            if (CWaterTank* tide = g_World.FindWaterTank("TIDE")) tide->Dump();
        }
        return table[lastEntry].dValue;
    }
    // A stat that is no number matches no limit: the last value stands for it.
    for (uint32_t i = 0; i < lastEntry; ++i) {
        if (table[i].dTopLimit >= stat) return table[i].dValue;
    }
    return table[lastEntry].dValue;
}

// The cel comes from the site, so a plant without a site has none and is never simulated.
// Respiration is a quarter of the capacity: the plant gives off oxygen only while it
// photosynthesises above that share.
CPlant::CPlant(const char* name, const char* species, uint32_t nameStringId, uint32_t flags,
               CSite* site, double psCapacity, double optimumTemp, double coldLimit,
               double hotLimit, double dryLimit, double wetLimit, double hardiness,
               double dayColdLimit)
    : m_nNameStringID(nameStringId),
      m_dwFlags(flags),
      m_pSite(site),
      m_pCel(site ? site->m_pCel : nullptr),
      m_dDryLimit(dryLimit),
      m_dWetLimit(wetLimit),
      m_dPSCapacity(psCapacity),
      m_dRespiration(psCapacity * 0.25),
      m_TempResponse(Table(kTemperature)),
      m_dOptimumTemp(optimumTemp),
      m_dColdLimit(coldLimit),
      m_dDayColdLimit(dayColdLimit == kDefaultDayColdLimit ? coldLimit : dayColdLimit),
      m_dHotLimit(hotLimit),
      m_dHardiness(hardiness)
{
    CopyName(name, m_szName);
    if (species) std::strncpy(m_szSpecies, species, sizeof m_szSpecies - 1);
    if (!TakeResponseTables()) LogLine("plant %s is an invalid type of plant, dig?", m_szName);
    // Comes last, so the cel is handed a plant that already has its name and tables.
    if (m_pCel) m_pCel->AddPlant(this);
}

CPlant::CPlant(const char* name, uint32_t flags)
    : m_dwFlags(flags),
      m_dDryLimit(2.0),
      m_dWetLimit(47.5),
      m_TempResponse(Table(kTemperature)),
      m_dColdLimit(15.0),
      m_dDayColdLimit(15.0),
      m_dHotLimit(35.0)
{
    CopyName(name, m_szName);
    TakeResponseTables();
}

bool CPlant::TakeResponseTables()
{
    // A plant that is not simulated needs no tables and counts as valid without them.
    if (m_dwFlags & kPlantNotSimulated) return true;
    // Tested before type B, so a plant with both bits takes the A tables.
    if (m_dwFlags & (kPlantTypeA | kPlantIgnoresAperture)) {
        m_LightResponse = Table(kLightA);
        m_CO2Response = Table(kCO2A);
    } else if (m_dwFlags & kPlantTypeB) {
        m_LightResponse = Table(kLightB);
        m_CO2Response = Table(kCO2B);
    } else {
        return false;
    }
    return true;
}

bool CPlant::IsNamed(const char* name) const
{
    return NameEquals(m_szName, name);
}

char CPlant::HealthLetter() const
{
    // The worst state wins. Causes such as dryness or cold do not count here, only the health bits
    // that Update derives from them.
    if (m_dwHealthState & kPlantDead) return 'D';
    if (m_dwHealthState & (kPlantUnhealthy | kPlantStressed)) return 'U';
    return 'H';
}

void CPlant::DestroyFruit()
{
    if (HasFruit()) g_World.DestroyFruitOfPlant(this);
}

// Reads the cel's current values, works through water, leaf temperature and photosynthesis, turns
// the strains into health, and then gives the gas exchange back to the cel. The order matters: the
// aperture and leaf temperature feed the photosynthesis rate, and health scales it before any gas
// moves.
void CPlant::Update(uint32_t now)
{
    const uint32_t dt = now - m_dwTimeLastUpdate;
    // The clock moves even when the update is skipped, so no backlog of time builds up.
    m_dwTimeLastUpdate = now;
    // A plant of no type has no response tables and, like one not simulated, stays as built.
    if (dt == 0 || (m_dwFlags & kPlantNotSimulated) || !m_LightResponse.entries || !m_pCel) {
        return;
    }
    CBiomeCel& c = *m_pCel;
    const double t = dt;
    double stress = 0.0;
    double damage = 0.0;

    m_dPreviousHealth = m_dHealth;
    if (m_dwHealthState & kPlantDead) DestroyFruit();
    // The state bits are collected afresh, and the aperture starts fully open and closes only for
    // lack of water.
    uint32_t state = 0;
    m_dStomatalAperture = 1.0;

    // Water.
    m_dWaterUptake = c.m_dSoilWater <= kFullUptakeSoilWater ? c.m_dSoilWater * 0.05 : 1.0;
    // Uptake grows by 0.05 per unit of soil water and reaches 1 at 20. With water 10 and a dry
    // limit of 19, the uptake of 0.5 is halved again by the factor 9 / 18.
    if (c.m_dSoilWater < m_dDryLimit) {
        state = kPlantTooDry;
        m_dWaterUptake *= DryFactor(c.m_dSoilWater, m_dDryLimit);
    } else if (c.m_dSoilWater > m_dWetLimit) {
        state = kPlantTooWet;
        // Bounded for every limit of the content: the dry limits lie far below 47.5.
        m_dWaterUptake *= 1.0 - (c.m_dSoilWater - 47.5) / (m_dDryLimit - 47.5);
    }
    // Only the two water bits can be set at this point, so this charges time spent too dry or too
    // wet.
    if (state) {
        stress = t * kStressRate;
        damage = t * kDamageRate;
    }

    // Transpiration; the aperture stays in 0..1 whatever the wind (a reversed fan makes it
    // negative).
    const double potential =
        (c.m_dLight + 1.0) * (1.0 - c.m_dHumidity * 0.01) * c.m_dAirTemp / 30.0;
    // In still air with light 0.5, humidity 50 and 20 degrees, the potential is 1.5 * 0.5 * 20 /
    // 30 = 0.5, which is also the rate.
    m_dTranspirationRate = (c.m_dWindSpeed * 0.3 + 1.0) * potential;
    // A leaf cannot give off more water than the roots take up. An uptake of 0.25 against that
    // potential of 0.5 closes the aperture to 0.5; a divisor of zero or less closes it fully.
    if (m_dWaterUptake < m_dTranspirationRate) {
        m_dTranspirationRate = m_dWaterUptake;
        const double divisor = (c.m_dWindSpeed + 1.0) * potential;
        m_dStomatalAperture =
            divisor > 0.0 ? std::clamp(m_dTranspirationRate / divisor, 0.0, 1.0) : 0.0;
    }
    c.m_dPendingHumidity += t * m_dTranspirationRate * kHumidityPerTranspiration;
    // Transpiration cools the leaf and light warms it, so the limits below judge the leaf and not
    // the air.
    m_dLeafTemp = c.m_dAirTemp - m_dTranspirationRate + c.m_dLight;

    // Temperature.
    const double cold = g_Timeline.m_wDiurnalState == kDiurnalDay ? m_dDayColdLimit : m_dColdLimit;
    double excess = 0.0;
    if (m_dLeafTemp < cold) {
        state |= kPlantTooCold;
        excess = cold - m_dLeafTemp;
    } else if (m_dLeafTemp > m_dHotLimit) {
        state |= kPlantTooHot;
        excess = m_dLeafTemp - m_dHotLimit;
    }
    // A leaf 2 degrees beyond its limit for a day adds 1.4 stress and 1.0 damage, before
    // hardiness.
    stress += excess * t * kColdStressRate;
    damage += excess * t * kColdDamageRate;

    // Photosynthesis, limited by the scarcest of light, carbon dioxide and warmth.
    m_dPSRate = Respond(m_LightResponse, c.m_dLight);
    // Exactly one limit bit is set. The comparisons are strict, so on a tie the earlier factor
    // keeps the blame: light, then carbon dioxide, then temperature.
    uint32_t limit = kPlantLightLimited;
    const double co2 = Respond(m_CO2Response, c.m_dCO2);
    if (co2 < m_dPSRate) {
        m_dPSRate = co2;
        limit = kPlantCO2Limited;
    }
    const double warmth = Respond(m_TempResponse, std::fabs(m_dLeafTemp - m_dOptimumTemp));
    if (warmth < m_dPSRate) {
        m_dPSRate = warmth;
        limit = kPlantTempLimited;
    }
    state |= limit;
    // Applied after the comparisons, which only work on plain response fractions.
    m_dPSRate *= (c.m_dWindSpeed * 0.3 + 1.0) * m_dPSCapacity;
    if (!(m_dwFlags & kPlantIgnoresAperture)) m_dPSRate *= m_dStomatalAperture;

    if (c.m_dPollution > 10.0) {
        state |= kPlantPolluted;
        // Pollution of 50 for a day adds 0.5 / 3, about 0.17, to both sums.
        const double harm = c.m_dPollution * 0.01 * t * kPollutionRate;
        stress += harm;
        damage += harm;
    }

    // Health.
    stress /= m_dHardiness;
    // A hardiness of 2 halves both losses; it must not be zero.
    damage /= m_dHardiness;
    // The plant recovers only with no stress at all: short-term health refills within an hour,
    // long-term health takes days.
    if (stress <= 0.0) {
        m_dShortTermHealth += t / 3600.0;
        m_dLongTermHealth += t * kLongTermRecovery;
    } else {
        m_dShortTermHealth -= stress;
        m_dLongTermHealth -= damage;
    }
    m_dShortTermHealth = std::clamp(m_dShortTermHealth, kShortTermFloor, 1.0);
    m_dLongTermHealth = std::clamp(m_dLongTermHealth, 0.0, 1.0);
    // The weaker of the two healths counts, and it also scales the photosynthesis.
    m_dHealth = std::min(m_dShortTermHealth, m_dLongTermHealth);
    m_dPSRate *= m_dHealth;

    // Long-term health decides first: up to 0.2 is dead and below 0.5 unhealthy, and both lose the
    // fruit. Above that short-term health separates healthy from stressed, and a stressed plant
    // keeps its fruit.
    if (m_dLongTermHealth <= 0.2) {
        state |= kPlantDead;
        DestroyFruit();
    } else if (m_dLongTermHealth < 0.5) {
        state |= kPlantUnhealthy;
        DestroyFruit();
    } else {
        state |= m_dShortTermHealth >= 0.5 ? kPlantHealthy : kPlantStressed;
    }
    m_dwHealthState = state;

    // Gas exchange with the cel; respiration beyond photosynthesis slows as carbon dioxide
    // builds up and stops at 20 percent.
    double exchange = (m_dPSRate - m_dRespiration) * t;
    // At 15 percent the respiration runs at (20 - 15) * 0.1 = half speed. The factor is 1 at 10
    // and 0 at 20, so there is no jump at either end.
    if (exchange < 0.0) {
        if (c.m_dCO2 >= 20.0) {
            exchange = 0.0;
        } else if (c.m_dCO2 > 10.0) {
            exchange = (20.0 - c.m_dCO2) * exchange * 0.1;
        }
    }
    // What the oxygen gains the carbon dioxide loses, each clamped on its own.
    c.m_dPendingOxygen = std::clamp(c.m_dPendingOxygen + exchange, 0.0, 100.0);
    c.m_dPendingCO2 = std::clamp(c.m_dPendingCO2 - exchange, 0.0, 100.0);
    // Unlike humidity, the gases become current at once, so a plant updated later in the same cel
    // already sees this exchange.
    c.m_dOxygen = c.m_dPendingOxygen;
    c.m_dCO2 = c.m_dPendingCO2;

    // Regrowth of one helping.
    if (m_dwHelpingsTaken == 0) return;
    const uint32_t sinceHelping = now - m_dwTimeLastHelping;
    const bool rain = (m_dwFlags & kPlantRegrowsInRain) && (c.m_dwFlags & kCelRaining) &&
                      sinceHelping > kRainRegrowth;
    const bool plain = (m_dwFlags & kPlantFedByObject) && sinceHelping > kPlainRegrowth;
    if (rain || plain) {
        // One update gives back one helping at most, and the wait starts anew from now: three
        // hours of rain in a single step still regrow one.
        --m_dwHelpingsTaken;
        m_dwTimeLastHelping = now;
    }
}

// Writes 98 bytes: nine doubles, five 32-bit values, the fruit bits and one more 32-bit value.
// Load depends on this order.
uint32_t CPlant::Save(plat::ByteWriter& out) const
{
    for (double value :
         {m_dLeafTemp, m_dHealth, m_dPreviousHealth, m_dLongTermHealth, m_dPSRate,
          m_dShortTermHealth, m_dStomatalAperture, m_dTranspirationRate, m_dWaterUptake}) {
        out.WriteF64(value);
    }
    for (uint32_t value : {m_dwTimeLastUpdate, m_dwTimeLastHelping, m_dwHelpingsTaken,
                           m_dwHealthState, m_dwFruitCount}) {
        out.WriteU32(value);
    }
    out.WriteU16(m_wFruitBits);
    out.WriteU32(m_dwWaterOpenUntil);
    return 1;
}

uint32_t CPlant::Load(plat::ByteReader& slot)
{
    double d[9] = {};
    uint32_t w[5] = {};
    uint16_t fruitBits = 0;
    uint32_t waterOpenUntil = 0;
    // The reads go unchecked one by one; Ok is asked once after them, and nothing reaches the
    // members before both tests pass.
    for (double& value : d) slot.ReadF64(value);
    for (uint32_t& value : w) slot.ReadU32(value);
    slot.ReadU16(fruitBits);
    slot.ReadU32(waterOpenUntil);
    if (!slot.Ok() || !SavedPlantValues(d)) return 0;
    m_dLeafTemp = d[0];
    m_dHealth = d[1];
    m_dPreviousHealth = d[2];
    m_dLongTermHealth = d[3];
    m_dPSRate = d[4];
    m_dShortTermHealth = d[5];
    m_dStomatalAperture = d[6];
    m_dTranspirationRate = d[7];
    m_dWaterUptake = d[8];
    m_dwTimeLastUpdate = w[0];
    m_dwTimeLastHelping = w[1];
    m_dwHelpingsTaken = w[2];
    m_dwHealthState = w[3];
    m_dwFruitCount = w[4];
    m_wFruitBits = fruitBits;
    m_dwWaterOpenUntil = waterOpenUntil;
    return 1;
}

void CPlant::Dump()
{
    LogLine("%s", "");
    LogLine("%s", m_szName);
    LogLine("m_dLeafTemp \t\t%f", m_dLeafTemp);
    LogLine("m_dTranspirationRate \t\t%f", m_dTranspirationRate);
    LogLine("m_dStomatalAperture \t\t%f", m_dStomatalAperture);
    // The bracket shows the rate as a percentage of the capacity, or 0 for a plant without any.
    LogLine("m_dPSRate \t\t%0.10f (%f)", m_dPSRate,
            m_dPSCapacity != 0.0 ? m_dPSRate / m_dPSCapacity * 100.0 : 0.0);
    LogLine("m_dShortTermHealth \t\t%f", m_dShortTermHealth);
    LogLine("m_dLongTermHealth \t\t%f", m_dLongTermHealth);
    LogLine("m_dwHealthState \t\t%x", m_dwHealthState);
    LogLine("%lu", static_cast<unsigned long>(m_dwTimeLastUpdate));
}
