// TCConsolePage: the survey panels, which only show values: the terrain probes, the underwater
// probe, the weather and the biomes' health; their builders and callbacks.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/base/engine_log.h"
#include "engine/console/console_page.h"
#include "interface/feature_parameters.h"
#include "platform/base/ascii.h"

namespace {

using L = LampBackground;

// Gives a mask with bit n alone set, so Bit(13) is 0x2000. n must stay below 32, since a wider
// shift of a 32-bit value is undefined.
constexpr uint32_t Bit(uint32_t n)
{
    return 1u << n;
}

// A terrain probe's ten readings; light and windspeed have no lamp.
constexpr PanelReadout kTerrainReadouts[] = {
    {FEATURE_AIR_TEMPERATURE, "tempbar", L::kWhite, Bit(0), Bit(1)},
    {FEATURE_SOIL_TEMPERATURE, "stempbar", L::kLightGrey, Bit(2), Bit(3)},
    {FEATURE_CO2, "c02bar", L::kWhite, Bit(8), Bit(9)},
    {FEATURE_OXYGEN, "02bar", L::kLightGrey, Bit(10), Bit(11)},
    {FEATURE_HUMIDITY, "humidbar", L::kWhite, Bit(13), Bit(14)},
    {FEATURE_LIGHT, "lightbar"},
    {FEATURE_PH, "phbar", L::kWhite, Bit(4), Bit(5)},
    {FEATURE_SOIL_WATER, "soilwatbar", L::kLightGrey, Bit(6), Bit(7)},
    {FEATURE_WINDSPEED, "windbar"},
    {FEATURE_POLLUTION, "polbar", L::kLightGrey, Bit(12), 0},
};

// The builder and the callback both take this one table, so a row added or moved here changes the
// two alike. Rows that stop at the bar name leave the lamp fields at their defaults.
constexpr PanelReadout kUnderwaterReadouts[] = {
    {FEATURE_WATER_CLARITY, "claritybar", L::kWhite, 0, Bit(18)},
    {FEATURE_OXYGEN, "02bar"},
    {FEATURE_PH, "waterphbar"},
    {FEATURE_WATER_SALINITY, "salinbar", L::kLightGrey, Bit(19), Bit(20)},
    {FEATURE_WATER_TEMPERATURE, "tempbar", L::kWhite, Bit(16), Bit(17)},
    {FEATURE_WATER_LEVEL, "waterbar", L::kLightGrey, Bit(21), Bit(22)},
};

// The weather: world values, each with the lines its page logs.
struct WeatherReadout {
    // Goes to the read of the value and again to the placing of its gauge, so both must use the
    // same id.
    uint32_t id;
    const char* bar;
    const char* failed;
    // Holds a %f for the offending value, so it has to be handed on as a format and not as
    // finished text.
    const char* outside;
    // Finished text without a conversion, which is why it is logged through "%s".
    const char* missingBar;
};
constexpr WeatherReadout kWeatherReadouts[] = {
    {WORLD_WINDSPEED, "windbar", "VN4: Failed to get the value of parameter WORLD_WINDSPEED.",
     "VN4: Value of parameter WORLD_WINDSPEED is outside its valid range.  (Value = %f).",
     "VN4: Can't find image 'windbar' on weather sensor panel page ."},
    {WORLD_CLOUD_COVER, "cloudbar", "VN4: Failed to get the value of parameter WORLD_CLOUD_COVER.",
     "VN4: Value of parameter WORLD_CLOUD_COVER is outside its valid range.  (Value = %f).",
     "VN4: Can't find image 'cloudbar' on weather sensor panel page."},
    {WORLD_TEMPERATURE, "tempbar", "VN4: Failed to get the value of parameter WORLD_TEMPERATURE.",
     "VN4: Value of parameter WORLD_TEMPERATURE is outside its valid range.  (Value = %f).",
     "VN4: Can't find image 'tempbar' on weather sensor panel page."},
};

// The pages of one probe each.
struct SingleProbe {
    const char* page;
    // The whole feature name; unlike a ProbeSet's, it needs no number put into it.
    const char* feature;
};
constexpr SingleProbe kSingleProbes[] = {{"paneloc", "fo2probe"}, {"panelevo", "fdb3prob"}};

// The pages of nine probes: unit group g shows probe g - 2.
struct ProbeSet {
    const char* page;
    // Fills "f%c%luprobe": 's' and probe 1 give "fs1probe".
    char featureBiome;
    // Fills "sens%c%lu": 's' and probe 1 give "senss1".
    char unitBiome;
};
constexpr ProbeSet kProbeSets[] = {{"panelsav", 's', 's'}, {"panelrf", 'r', 'r'}};
// Nine groups, 3 to 11, for probes 1 to 9. Both ends are included in the check.
constexpr uint32_t kFirstProbeGroup = 3, kLastProbeGroup = 11;

struct HealthPage {
    const char* page;
    // Besides choosing the value, this number is printed in the two log lines of the health
    // builder.
    uint32_t id;
    const char* bar;
    const char* highlight;
};
constexpr HealthPage kHealthPages[] = {
    {"hsav", SIM_SAVANNAH_BIOME_HEALTH, "savbar", "healthsav"},
    {"hoc", SIM_OCEAN_BIOME_HEALTH, "ocbar", "healthoc"},
    {"hevo", SIM_DEAD_BIOME_HEALTH, "evobar", "healthevo"},
    {"hrf", SIM_RAINFOREST_BIOME_HEALTH, "rfbar", "healthrf"},
};

// Indexed together with kWeatherReadouts, so the order must match: wind, cloud, temperature. The
// boxes are 30 by 10 and lie 26 apart.
constexpr plat::Rect kWeatherText[] = {
    {143, 85, 173, 95}, {143, 111, 173, 121}, {143, 137, 173, 147}};
constexpr plat::Rect kHealthText{180, 74, 210, 84};

}  // namespace

// --- Builders ----------------------------------------------------------------------------------

void TCConsolePage::BuildProbePanel(uint32_t group)
{
    // 1. and 2.
    const std::string_view page = plat::FieldText(Name(), kPageNameSize);
    // Sized like the members they are copied to, so what fits here fits there. Both start empty,
    // and a single-probe page leaves the unit name that way.
    char feature[sizeof m_szFeature] = {};
    char unit[sizeof m_szUnit] = {};
    bool known = false;
    for (const ProbeSet& set : kProbeSets) {
        if (!plat::EqualsNoCase(page, set.page)) continue;
        // A group outside the range ends the build silently before the panel is named, so the page
        // is left as it was.
        if (group < kFirstProbeGroup || group > kLastProbeGroup) return;
        // On "panelsav", group 5 gives n = 3, hence "fs3probe" and "senss3".
        const unsigned long n = group - kFirstProbeGroup + 1;
        std::snprintf(feature, sizeof feature, "f%c%luprobe", set.featureBiome, n);
        std::snprintf(unit, sizeof unit, "sens%c%lu", set.unitBiome, n);
        known = true;
    }
    // Also runs after a match above, which does no harm because no page name stands in both
    // tables. The group plays no part for these pages.
    for (const SingleProbe& probe : kSingleProbes) {
        if (!plat::EqualsNoCase(page, probe.page)) continue;
        std::snprintf(feature, sizeof feature, "%s", probe.feature);
        known = true;
    }
    // Reported before any member is touched. The name is a view of a bounded field, so it is
    // copied to a string to get a terminated text for %s.
    if (!known) {
        ReportEngineFailure(7, "VN4: Unrecognised name of terrain sensor panel page: '%s'.",
                            std::string(page).c_str());
        return;
    }
    // Must come before the malfunction check and the reads, as none of them is told the feature's
    // name.
    NamePanel(feature, nullptr, 0);
    std::snprintf(m_szUnit, sizeof m_szUnit, "%s", unit);
    // 3. A broken probe shows its sign and no readings.
    if (!CheckMalfunction(nullptr, 0)) return;
    // 4. to 6.
    if (!ReadStoredGauges(kTerrainReadouts, std::size(kTerrainReadouts)) || !ReadAlarmBits())
        return;
    // 7.
    FinishPanel(-1, false, &TCConsolePage::OnProbePanel);
}

void TCConsolePage::BuildUnderwaterProbePanel()
{
    NamePanel("fuwprobe", nullptr, 0);
    // If either read fails the build stops short of FinishPanel, so the callback is not handed
    // over for a half-built panel.
    if (!ReadStoredGauges(kUnderwaterReadouts, std::size(kUnderwaterReadouts)) || !ReadAlarmBits())
        return;
    FinishPanel(-1, false, &TCConsolePage::OnUnderwaterProbePanel);
}

void TCConsolePage::BuildWeatherPanel()
{
    // World values belong to no feature, hence no name and no highlight.
    NamePanel(nullptr, nullptr, 0);
    double values[std::size(kWeatherReadouts)] = {};
    // All three values are read before a gauge is placed, so a failed read leaves no gauge of this
    // build behind.
    for (size_t i = 0; i < std::size(kWeatherReadouts); ++i) {
        const WeatherReadout& r = kWeatherReadouts[i];
        if (!ReadUnnamedValue(r.id, r.failed, r.outside, &values[i])) return;
    }
    for (size_t i = 0; i < std::size(kWeatherReadouts); ++i) {
        const WeatherReadout& r = kWeatherReadouts[i];
        // Stored gauges are numbered from 1 while the tables count from 0: cloud cover, index 1,
        // goes to slot 2. OnWeatherPanel counts the same way.
        if (!PlaceGauge(StoredGauge(static_cast<uint32_t>(i + 1)), values[i], kWeatherText[i], r.id,
                        r.bar)) {
            ReportEngineFailure(7, "%s", r.missingBar);
            return;
        }
    }
    FinishPanel(-1, false, &TCConsolePage::OnWeatherPanel);
}

void TCConsolePage::BuildHealthPanel()
{
    // 1.
    const std::string_view page = plat::FieldText(Name(), kPageNameSize);
    const HealthPage* health = nullptr;
    for (const HealthPage& h : kHealthPages)
        if (plat::EqualsNoCase(page, h.page)) health = &h;
    // No row matched the page name; the page's gauge and highlight have not been touched yet.
    if (health == nullptr) {
        ReportEngineFailure(7, "VN4: Unrecognised name of biome-score panel page: '%s'.",
                            std::string(page).c_str());
        return;
    }
    // Kept in the page's gauge because the callback gets only a phase and looks up no row.
    m_Gauge.id = health->id;
    // 2.
    NamePanel(nullptr, health->highlight, 0);
    // 3.
    const unsigned long id = health->id;
    // Both buffers hold their text with the longest 32-bit id, ten digits: 61 and 86 bytes with
    // the terminator. Longer wording needs larger buffers.
    char failed[64], outside[96];
    std::snprintf(failed, sizeof failed, "VN4: Failed to get the value of feature parameter %lu",
                  id);
    // The doubled percent sign leaves a %f in the result, to be filled later with the value, while
    // %lu is filled here.
    std::snprintf(outside, sizeof outside,
                  "VN4: Value of feature parameter %lu is outside its valid range.  "
                  "(Value = %%f).",
                  id);
    double value = 0.0;
    if (!ReadUnnamedValue(health->id, failed, outside, &value)) return;
    // 4.
    if (!PlaceGauge(m_Gauge, value, kHealthText, health->id, health->bar)) {
        ReportEngineFailure(7, "VN4: Can't find image '%s' on panel page '%s'", health->bar,
                            std::string(page).c_str());
        return;
    }
    // 5.
    FinishPanel(-1, false, &TCConsolePage::OnHealthPanel);
}

// --- Callbacks ---------------------------------------------------------------------------------

void TCConsolePage::OnProbePanel(uint32_t phase)
{
    RefreshReadouts(kTerrainReadouts, std::size(kTerrainReadouts), phase);
}

void TCConsolePage::OnUnderwaterProbePanel(uint32_t phase)
{
    RefreshReadouts(kUnderwaterReadouts, std::size(kUnderwaterReadouts), phase);
}

void TCConsolePage::OnWeatherPanel(uint32_t phase)
{
    // Phases other than 1 and 2 leave the weather gauges alone.
    if (phase != 1 && phase != 2) return;
    // Runs over slots 1 to 3, the ones BuildWeatherPanel filled, so the end is included.
    for (uint32_t slot = 1; slot <= std::size(kWeatherReadouts); ++slot)
        RefreshStoredGauge(slot, phase);
}

void TCConsolePage::OnHealthPanel(uint32_t phase)
{
    RefreshValue(phase);
}
