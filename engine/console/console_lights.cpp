// TCConsolePage: the lights of the main pages. While a machine kind's ornament group is shown,
// the lights of its machines are drawn over the page for the machines that work; a lung or a
// water pump lights only the light of its destination.
#include "engine/console/console_lights.h"

#include <cstring>
#include <string_view>

#include "engine/base/engine_log.h"
#include "engine/console/console_page.h"
#include "engine/console/console_parameters.h"
#include "interface/feature_parameters.h"
#include "platform/base/ascii.h"

namespace {

// Two tables drive the lights: kActiveLights pairs a machine's feature name with the image of its
// light, and kLightGroups says which rows of it belong to a page while a group is shown.
// OnGroupMaskChanged passes the group mask to SelectLightGroup, which picks one kLightGroups row
// and reads the state of its lights into g_aLightLit. UpdateLights reads them again on each
// refresh and repaints the page when one has changed, and DrawLitLights draws the images whose
// flag is set. Until a group has been selected, the update and the drawing do nothing.
struct ActiveLight {
    const char* feature;
    const char* image;
};
// The lit flags are shared by every load of a page.
constexpr ActiveLight kActiveLights[] = {
    {"fs6htch", "hiahs1on"},      {"fo1htch", "hiaho1on"},      {"fdb1htch", "hiahe1on"},
    {"fr10htch", "hiahr1on"},     {"fspseal", "hiseals1on"},    {"fsoseal", "hiseals2on"},
    {"fopseal", "hisealo1on"},    {"fdpseal", "hiseale1on"},    {"ft3seal", "hiseale2on"},
    {"frpseal", "hisealr1on"},    {"fs5vent", "hivents1on"},    {"fs8vent", "hivents2on"},
    {"fovent", "hivento1on"},     {"fdbvent1", "hivente1on"},   {"fdbvent2", "hivente2on"},
    {"fr7vent", "hiventr1on"},    {"fr6vent", "hiventr2on"},    {"fbo3algae", "hialgon"},
    {"fw3bubl", "hibubon"},       {"fs9mixer", "hicfans1on"},   {"fs3mixer", "hicfans2on"},
    {"fs7mixer", "hicfans3on"},   {"fomixer1", "hicfano1on"},   {"fomixer2", "hicfano2on"},
    {"fomixer3", "hicfano3on"},   {"fdbmixer1", "hicfane1on"},  {"fdbmixer2", "hicfane2on"},
    {"fdbmixer3", "hicfane3on"},  {"fr9mixer", "hicfanr1on"},   {"fr5mixer", "hicfanr2on"},
    {"fr2mixer", "hicfanr3on"},   {"fbs5scrub", "hifilts1on"},  {"fbs3scrub", "hifilts2on"},
    {"fbs2scrub", "hifilts3on"},  {"fbd1scrub", "hifilte1on"},  {"fbd4scrub", "hifilte2on"},
    {"fbd5scrub", "hifilte3on"},  {"fbr5scrub", "hifiltr1on"},  {"fbr2scrub", "hifiltr2on"},
    {"fbr1scrub", "hifiltr3on"},  {"fsheater", "hiheats1on"},   {"foheater", "hiheato1on"},
    {"fdbheater", "hiheate1on"},  {"frfheater", "hiheatr1on"},  {"fr9mist", "himistr1on"},
    {"fr5mist", "himistr2on"},    {"fr1mist", "himistr3on"},    {"fbo4oxygen", "hioxyon"},
    {"fs2rain", "hirains1on"},    {"fs5rain", "hirains2on"},    {"fs8rain", "hirains3on"},
    {"fo1rain", "hiraino1on"},    {"fdbrain1", "hiraine1on"},   {"fdbrain2", "hiraine2on"},
    {"fdbrain3", "hiraine3on"},   {"fr9rain", "hirainr1on"},    {"fr6rain", "hirainr2on"},
    {"fr1rain", "hirainr3on"},    {"fbs5sprink", "hisprs1on"},  {"fbo2sprink", "hispro1on"},
    {"fbd2sprink", "hispre1on"},  {"fbr3sprink", "hisprr1on"},  {"fbp1sprink", "hisprh1on"},
    {"fbo1tide", "hitideon"},     {"fbs4uv", "hiuvs1on"},       {"fbo3uv", "hiuvo1on"},
    {"fbd2uv", "hiuve1on"},       {"fbr3uv", "hiuvr1on"},       {"fbp1uv", "hiuvh1on"},
    {"fbo1wave", "hiwaveon"},     {"fs1fan", "hisoils1on"},     {"fs4fan", "hisoils2on"},
    {"fs7fan", "hisoils3on"},     {"fdb6fan", "hisoile1on"},    {"fdb3fan", "hisoile2on"},
    {"fdbfan3", "hisoile3on"},    {"fr8fan", "hisoilr1on"},     {"fr3fan", "hisoilr2on"},
    {"fr10fan", "hisoilr3on"},    {"fbs2lung", "hiairsoon"},    {"fbs2lung", "hiairseon"},
    {"fbs2lung", "hiairsron"},    {"fbo1lung", "hiairoson"},    {"fbo1lung", "hiairoeon"},
    {"fbo1lung", "hiairoron"},    {"fbd5lung", "hiaireson"},    {"fbd5lung", "hiaireoon"},
    {"fbd5lung", "hiaireron"},    {"fbr2lung", "hiairrson"},    {"fbr2lung", "hiairroon"},
    {"fbr2lung", "hiairreon"},    {"fbs3watpmp", "hiutilsoon"}, {"fbs3watpmp", "hiutilseon"},
    {"fbs3watpmp", "hiutilsron"}, {"fbo2watpmp", "hiutiloson"}, {"fbo2watpmp", "hiutiloeon"},
    {"fbo2watpmp", "hiutiloron"}, {"fbd3watpmp", "hiutileson"}, {"fbd3watpmp", "hiutileoon"},
    {"fbd3watpmp", "hiutileron"}, {"fbr3watpmp", "hiutilrson"}, {"fbr3watpmp", "hiutilroon"},
    {"fbr3watpmp", "hiutilreon"},
};
constexpr size_t kActiveLightCount = std::size(kActiveLights);
// Indexed by the row of kActiveLights. Only the rows of the selected group are written, so another
// row's flag says nothing about its machine now.
uint32_t g_aLightLit[kActiveLightCount] = {};

// Per main page and shown group, the lights it shows and the value that lights them.
struct LightGroup {
    const char* page;
    // Row numbers in kActiveLights, with `last` included: 10 to 16 covers "fs5vent" up to
    // "fr6vent". A light added in the middle of that table shifts the rows after it, and these
    // ranges must then be changed too.
    uint32_t first, last;
    // The bit of the group mask that must be set, not a mask: 5 tests the value 0x20.
    uint32_t group;
    uint32_t id;
};
// The order matters, since SelectLightGroup stops at the first row that fits. On page "air" with
// bits 5 and 18 both set, rows 0 to 3 are chosen and rows 4 to 9 are not shown.
constexpr LightGroup kLightGroups[] = {
    {"pollut", 0, 3, 5, FEATURE_OPEN},       {"air", 0, 3, 5, FEATURE_OPEN},
    {"pollut", 4, 9, 18, FEATURE_OPEN},      {"air", 4, 9, 18, FEATURE_OPEN},
    {"air", 10, 16, 1, FEATURE_AIR_FLOW},    {"watpur", 17, 17, 7, FEATURE_ACTIVE},
    {"ocalg", 17, 17, 7, FEATURE_ACTIVE},    {"ocoxy", 18, 18, 6, FEATURE_ACTIVE},
    {"air", 18, 18, 6, FEATURE_ACTIVE},      {"wind", 19, 30, 14, FEATURE_ACTIVE},
    {"air", 19, 30, 14, FEATURE_ACTIVE},     {"watpur", 31, 39, 9, FEATURE_ACTIVE},
    {"swc", 31, 39, 9, FEATURE_ACTIVE},      {"rain", 31, 39, 9, FEATURE_ACTIVE},
    {"airtmp", 40, 43, 4, FEATURE_ACTIVE},   {"soiltm", 40, 43, 4, FEATURE_ACTIVE},
    {"air", 40, 43, 4, FEATURE_ACTIVE},      {"octemp", 40, 43, 4, FEATURE_ACTIVE},
    {"watpur", 44, 46, 1, FEATURE_ACTIVE},   {"humid", 44, 46, 1, FEATURE_ACTIVE},
    {"oxyair", 47, 47, 3, FEATURE_ACTIVE},   {"air", 47, 47, 3, FEATURE_ACTIVE},
    {"watpur", 48, 57, 6, FEATURE_ACTIVE},   {"swc", 48, 57, 6, FEATURE_ACTIVE},
    {"humid", 48, 57, 6, FEATURE_ACTIVE},    {"airtmp", 48, 57, 6, FEATURE_ACTIVE},
    {"pollut", 48, 57, 6, FEATURE_ACTIVE},   {"rain", 48, 57, 6, FEATURE_ACTIVE},
    {"watpur", 58, 62, 8, FEATURE_ACTIVE},   {"watpur", 63, 63, 10, FEATURE_ACTIVE},
    {"ohealth", 63, 63, 10, FEATURE_ACTIVE}, {"watpur", 64, 68, 3, FEATURE_ACTIVE},
    {"watpur", 69, 69, 11, FEATURE_ACTIVE},  {"ohealth", 69, 69, 11, FEATURE_ACTIVE},
    {"ocoxy", 69, 69, 11, FEATURE_ACTIVE},   {"wind", 70, 78, 2, FEATURE_ACTIVE},
    {"airtmp", 70, 78, 2, FEATURE_ACTIVE},   {"pollut", 70, 78, 2, FEATURE_ACTIVE},
    {"soiltm", 70, 78, 2, FEATURE_ACTIVE},   {"air", 70, 78, 2, FEATURE_ACTIVE},
    {"pollut", 79, 90, 0, FEATURE_ACTIVE},   {"air", 79, 90, 0, FEATURE_ACTIVE},
    {"oxyair", 79, 90, 0, FEATURE_ACTIVE},   {"airtmp", 79, 90, 0, FEATURE_ACTIVE},
    {"watpur", 91, 102, 14, FEATURE_ACTIVE},
};
constexpr int32_t kLightGroupCount = static_cast<int32_t>(std::size(kLightGroups));

// A name in these two lists makes ReadLight test the destination as well. The spelling must match
// kActiveLights exactly, because IsOneOf compares case too; otherwise all three lights of the
// machine would come on together.
const char* const kLungs[] = {"fbs2lung", "fbo1lung", "fbd5lung", "fbr2lung"};
const char* const kPumps[] = {"fbs3watpmp", "fbo2watpmp", "fbd3watpmp", "fbr3watpmp"};

bool IsOneOf(const char* name, const char* const (&names)[4])
{
    for (const char* n : names)
        if (std::strcmp(name, n) == 0) return true;
    return false;
}

// The biome a light's destination letter stands for, from a name "<prefix><s><d>on"; 0 for a
// name of another form.
int32_t LightDestination(const char* image, std::string_view prefix)
{
    const std::string_view name(image);
    // The four extra characters are the two biome letters and "on". The length test comes first,
    // so the two letter reads below stay inside the name.
    if (name.size() != prefix.size() + 4 || !name.starts_with(prefix) || !name.ends_with("on"))
        return 0;
    // A letter's place here is the index of its biome in kCodes, so both must keep the same order.
    // For "hiairsoon" with the prefix "hiair", the source is 's' at 0 and the destination 'o' at
    // 3, which gives kBiomeOcean.
    constexpr std::string_view kLetters = "sero";
    constexpr int32_t kCodes[] = {kBiomeSavannah, kBiomeDead, kBiomeRainforest, kBiomeOcean};
    const size_t source = kLetters.find(name[prefix.size()]);
    const size_t destination = kLetters.find(name[prefix.size() + 1]);
    // No light leads from a biome to itself, so equal letters count as a malformed name, just like
    // an unknown letter.
    if (source == std::string_view::npos || destination == std::string_view::npos ||
        source == destination) {
        return 0;
    }
    return kCodes[destination];
}

// Compares the destination the machine is set to with the one in the light's name. It writes `lit`
// only when it returns 1, so the callers clear it beforehand.
uint32_t DestinationLit(const char* feature, const char* image, std::string_view prefix,
                        uint32_t* lit)
{
    int32_t destination = 0;
    if (!ReadConsoleParameter(feature, FEATURE_DESTINATION, &destination, nullptr)) return 0;
    // A value outside the four biomes means the state can't be told, which differs from a light
    // that is known to be off.
    if (destination < static_cast<int32_t>(kBiomeRainforest) ||
        destination > static_cast<int32_t>(kBiomeOcean))
        return 0;
    const int32_t wanted = LightDestination(image, prefix);
    if (wanted == 0) return 0;
    *lit = destination == wanted ? 1 : 0;
    return 1;
}

}  // namespace

// A return of 1 with `lit` at 0 is a definite "off", while a return of 0 means undecided.
// ReadLight shows both as unlit, but another caller can tell them apart.
uint32_t IsAirDestinationLit(const char* lung, const char* image, uint32_t* lit)
{
    *lit = 0;
    int32_t ownBiome = 0;
    if (!ReadConsoleParameter(lung, FEATURE_DRAW_AIR_FROM_BIOME, &ownBiome, nullptr)) return 0;
    // With a nonzero value here no destination light applies, so the answer is "off" without
    // reading the destination.
    if (ownBiome != 0) return 1;
    int32_t destination = 0;
    if (!ReadConsoleParameter(lung, FEATURE_DESTINATION, &destination, nullptr)) return 0;
    // This value is no biome. It is caught here so that it counts as "off" rather than failing the
    // range check in DestinationLit.
    if (destination == static_cast<int32_t>(kFeatureValueKeepCel)) return 1;
    return DestinationLit(lung, image, "hiair", lit);
}

// Unlike the lung, a pump has no settings to check first; its destination alone decides.
uint32_t IsWaterDestinationLit(const char* pump, const char* image, uint32_t* lit)
{
    *lit = 0;
    return DestinationLit(pump, image, "hiutil", lit);
}

// Returns false only when the parameter `id` itself can't be read. A lung or pump whose
// destination can't be told still returns true, with its light off.
bool TCConsolePage::ReadLight(uint32_t row, uint32_t id, uint32_t* lit) const
{
    const ActiveLight& light = kActiveLights[row];
    int32_t integer = 0;
    double real = 0.0;
    if (!ReadConsoleParameter(light.feature, id, &integer, &real)) return false;
    // The air flow is judged by the real value and lights for anything above zero; the other
    // parameters are judged by the integer.
    if (id == FEATURE_AIR_FLOW) {
        *lit = real > 0.0 ? 1 : 0;
    } else if (integer == 0) {
        *lit = 0;
    } else if (IsOneOf(light.feature, kLungs)) {
        // The machine works, but it has three rows in the table, one per destination.
        // `light.image` tells which of them is asked about, so at most one of the three lights up.
        uint32_t on = 0;
        *lit = IsAirDestinationLit(light.feature, light.image, &on) == 1 && on == 1 ? 1 : 0;
    } else if (IsOneOf(light.feature, kPumps)) {
        uint32_t on = 0;
        *lit = IsWaterDestinationLit(light.feature, light.image, &on) == 1 && on == 1 ? 1 : 0;
    } else {
        *lit = 1;
    }
    return true;
}

// Chooses the light group for the groups now shown and takes a first reading of its lights. It
// doesn't paint; the flags take effect when PaintOrnaments next runs.
void TCConsolePage::SelectLightGroup(uint32_t mask)
{
    // Cleared first, so that a mask without a matching group leaves the page with no lights, and
    // UpdateLights and DrawLitLights return at once.
    m_nLightGroupRow = -1;
    for (int32_t row = 0; row < kLightGroupCount; ++row) {
        const LightGroup& g = kLightGroups[row];
        if (!NameIs(g.page) || ((mask >> g.group) & 1) == 0) continue;
        m_nLightGroupRow = row;
        break;
    }
    if (m_nLightGroupRow < 0) return;
    const LightGroup& group = kLightGroups[m_nLightGroupRow];
    for (uint32_t row = group.first; row <= group.last; ++row) {
        // The flags outlive the page, so the old value is cleared before the read; a light whose
        // read fails then stays dark.
        g_aLightLit[row] = 0;
        uint32_t lit = 0;
        if (!ReadLight(row, group.id, &lit)) {
            ReportEngineFailure(7,
                                "VN4: Failed to get the value of parameter %lu for SylvaNox "
                                "feature '%s'.",
                                static_cast<unsigned long>(group.id), kActiveLights[row].feature);
            return;
        }
        g_aLightLit[row] = lit;
    }
}

void TCConsolePage::UpdateLights()
{
    if (m_nLightGroupRow < 0 || m_nLightGroupRow >= kLightGroupCount) return;
    const LightGroup& group = kLightGroups[m_nLightGroupRow];
    bool changed = false;
    for (uint32_t row = group.first; row <= group.last; ++row) {
        uint32_t lit = 0;
        // A failed read keeps the light as it was last seen, so a brief failure doesn't make it
        // flicker.
        if (!ReadLight(row, group.id, &lit) || lit == g_aLightLit[row]) continue;
        g_aLightLit[row] = lit;
        changed = true;
    }
    if (!changed) return;
    // The whole page is painted again, because a light that went out can only be removed by
    // painting what lies under it. PaintOrnaments then draws the lights still lit.
    PaintOrnaments();
    RequestRecompose();
}

// Called by PaintOrnaments after the page's images, so that the lights lie on top of them.
void TCConsolePage::DrawLitLights()
{
    if (m_nLightGroupRow < 0 || m_nLightGroupRow >= kLightGroupCount) return;
    const LightGroup& group = kLightGroups[m_nLightGroupRow];
    for (uint32_t row = group.first; row <= group.last; ++row)
        if (g_aLightLit[row] != 0)
            DisplayImage(kActiveLights[row].image, nullptr, m_pTarget, 0xFFFFFFFF);
}

// A row past the end of the table counts as unlit instead of reading outside the flags.
uint32_t TCConsolePage::LightLit(uint32_t row)
{
    return row < kActiveLightCount ? g_aLightLit[row] : 0;
}

void TCConsolePage::OnGroupMaskChanged()
{
    // Only a loaded main page has lights. Load sets m_bLoaded before it calls selectGroups, so a
    // mask change made from there gets through.
    if (!m_bLoaded || m_dwMode != kConsoleMainPage) return;
    uint32_t mask = 0;
    GetGroupMask(&mask);
    SelectLightGroup(mask);
    // Hiding the readout's group gives up the probe chosen on it.
    if (m_nProbeRow >= 0 && m_nReadoutRow >= 0 && !NameIs("xtemp") && !NameIs("xwind") &&
        !NameIs("xsun") && ((mask >> kReadoutGroup) & 1) == 0) {
        // Reached only when a probe is chosen, the readout exists and its group's bit is clear;
        // the three pages named above keep their probe whatever the mask says.
        DropSensorSelection();
    }
}
