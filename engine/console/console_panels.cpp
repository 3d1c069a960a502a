// TCConsolePage: building a panel page. The page name picks a family builder (or the page's
// switch handler when only its control groups changed); the builders of the group families read
// their unit's state from the game library and set the page's groups, gauges and editors.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/engine_log.h"
#include "engine/console/console_page.h"
#include "engine/console/console_parameters.h"
#include "engine/console/console_sounds.h"
#include "engine/media/sprite_animations.h"
#include "interface/feature_parameters.h"
#include "platform/base/ascii.h"

namespace {

// Groups 3..14 and 24 choose the unit; every other group is a control or state group.
constexpr uint32_t kControlMask = 0xFEFF8007u;
// Bit 24 is clear in kControlMask, like bits 3 to 14, so switching this group leads to a rebuild
// and not to a switch handler.
constexpr uint32_t kHouseGroup = 24;
// The number is shared with kLoopRain, but this one goes to PlayConsoleSound and that one to
// StartConsoleLoop.
constexpr uint32_t kBrokenSound = 7;

using GroupBuilder = void (TCConsolePage::*)(uint32_t group);
// Most single builders take nothing; a probe page of one probe is built as group 0.
using SingleBuilder = void (*)(TCConsolePage& page);
using SwitchHandler = void (TCConsolePage::*)(uint32_t newMask, uint32_t oldMask);

// Ties a page name to the handler for a change of its control groups. The handler takes the new
// mask first and the old one second.
struct NamedSwitch {
    const char* page;
    SwitchHandler handler;
};
// A page without a row here, such as panelvent or panelsump, just has its new mask recorded when a
// control group changes. The on/off, active and inverse handlers must agree with the groups the
// page's builder shows: the sprinkler shows group 1 when running, the osmosis and UV units group
// 2.
constexpr NamedSwitch kSwitchHandlers[] = {
    {"panelcfan", &TCConsolePage::OnOnOffSwitch},
    {"panelfilt", &TCConsolePage::OnOnOffSwitch},
    {"panelalgs", &TCConsolePage::OnOnOffSwitch},
    {"panelheat", &TCConsolePage::OnOnOffSwitch},
    {"panelsfan", &TCConsolePage::OnActiveSwitch},
    {"panelosm", &TCConsolePage::OnActiveSwitch},
    {"paneluv", &TCConsolePage::OnActiveSwitch},
    {"paneloxy", &TCConsolePage::OnActiveSwitch},
    {"panelsprk", &TCConsolePage::OnActiveSwitchInverse},
    {"panelwave", &TCConsolePage::OnActiveSwitchInverse},
    {"paneltide", &TCConsolePage::OnActiveSwitchInverse},
    {"panelbubl", &TCConsolePage::OnGasSourceSwitch},
    {"panelpod", &TCConsolePage::OnPodChargeSwitch},
    {"panelrain", &TCConsolePage::OnRainSourceSwitch},
    {"panelmist", &TCConsolePage::OnMistSourceSwitch},
    {"panellock", &TCConsolePage::OnOpenSwitch},
    {"panelwsav", &TCConsolePage::OnWaterUtilitySwitch},
    {"panelwoc", &TCConsolePage::OnWaterUtilitySwitch},
    {"panelwevo", &TCConsolePage::OnWaterUtilitySwitch},
    {"panelwrf", &TCConsolePage::OnWaterUtilitySwitch},
    {"panelasav", &TCConsolePage::OnAirUtilitySwitch},
    {"panelaoc", &TCConsolePage::OnAirUtilitySwitch},
    {"panelaevo", &TCConsolePage::OnAirUtilitySwitch},
    {"panelarf", &TCConsolePage::OnAirUtilitySwitch},
};

// Serves pages whose mask has a unit group on. The builder receives that group's number and uses
// it to find its unit.
struct NamedGroupBuilder {
    const char* page;
    GroupBuilder builder;
};
// The builders below pass their PanelFamily themselves, so a new family page needs a row both here
// and in kFamilyPages.
constexpr NamedGroupBuilder kGroupBuilders[] = {
    {"panelcfan", &TCConsolePage::BuildMixerPanel},
    {"panelsfan", &TCConsolePage::BuildSoilFanPanel},
    {"panelheat", &TCConsolePage::BuildHeaterPanel},
    {"panelmist", &TCConsolePage::BuildMisterPanel},
    {"panelrain", &TCConsolePage::BuildRainPanel},
    {"panelvent", &TCConsolePage::BuildVentPanel},
    {"panelah", &TCConsolePage::BuildAirHatchPanel},
    {"panelsump", &TCConsolePage::BuildSumpPanel},
    {"panelosm", &TCConsolePage::BuildOsmosisPanel},
    {"paneluv", &TCConsolePage::BuildUVPanel},
    {"panelsprk", &TCConsolePage::BuildSprinklerPanel},
    {"panelfilt", &TCConsolePage::BuildScrubberPanel},
    {"panelcond", &TCConsolePage::BuildCondenserPanel},
    {"panelsub", &TCConsolePage::BuildSubPanel},
    {"panellock", &TCConsolePage::BuildSealPanel},
    {"panelsav", &TCConsolePage::BuildProbePanel},
    {"panelrf", &TCConsolePage::BuildProbePanel},
};

// Serves pages where none of the groups 3 to 14 or 24 is on, so the builder has no unit number to
// receive.
struct NamedSingleBuilder {
    const char* page;
    SingleBuilder builder;
};
// The lambdas capture nothing and so convert to plain function pointers, which keeps the table
// constexpr. They also let member functions with different parameters share one type, as with
// BuildProbePanel and its fixed group 0.
constexpr NamedSingleBuilder kSingleBuilders[] = {
    {"panelbubl", [](TCConsolePage& p) { p.BuildBubblerPanel(); }},
    {"paneloxy", [](TCConsolePage& p) { p.BuildOxygenPanel(); }},
    {"panelalgs", [](TCConsolePage& p) { p.BuildAlgaePanel(); }},
    {"paneltide", [](TCConsolePage& p) { p.BuildTidePanel(); }},
    {"panelwave", [](TCConsolePage& p) { p.BuildWavePanel(); }},
    {"panelpod", [](TCConsolePage& p) { p.BuildPodPanel(); }},
    {"panelsol", [](TCConsolePage& p) { p.BuildSolarPanel(); }},
    {"panelwind", [](TCConsolePage& p) { p.BuildWindmillPanel(); }},
    {"panelres", [](TCConsolePage& p) { p.BuildReservePowerPanel(); }},
    {"paneloc", [](TCConsolePage& p) { p.BuildProbePanel(0); }},
    {"panelevo", [](TCConsolePage& p) { p.BuildProbePanel(0); }},
    {"paneluw", [](TCConsolePage& p) { p.BuildUnderwaterProbePanel(); }},
    {"panelweth", [](TCConsolePage& p) { p.BuildWeatherPanel(); }},
    {"panelwsav", [](TCConsolePage& p) { p.BuildWaterUtilityPanel(); }},
    {"panelwoc", [](TCConsolePage& p) { p.BuildWaterUtilityPanel(); }},
    {"panelwevo", [](TCConsolePage& p) { p.BuildWaterUtilityPanel(); }},
    {"panelwrf", [](TCConsolePage& p) { p.BuildWaterUtilityPanel(); }},
    {"panelasav", [](TCConsolePage& p) { p.BuildAirUtilityPanel(); }},
    {"panelaoc", [](TCConsolePage& p) { p.BuildAirUtilityPanel(); }},
    {"panelaevo", [](TCConsolePage& p) { p.BuildAirUtilityPanel(); }},
    {"panelarf", [](TCConsolePage& p) { p.BuildAirUtilityPanel(); }},
    {"hsav", [](TCConsolePage& p) { p.BuildHealthPanel(); }},
    {"hoc", [](TCConsolePage& p) { p.BuildHealthPanel(); }},
    {"hrf", [](TCConsolePage& p) { p.BuildHealthPanel(); }},
    {"hevo", [](TCConsolePage& p) { p.BuildHealthPanel(); }},
};

// Works for any row type with a page member. The result points into the caller's table, so it
// stays valid as long as that table does.
template <typename Row>
const Row* FindByPage(const Row* rows, size_t count, std::string_view page)
{
    for (size_t i = 0; i < count; ++i)
        if (plat::EqualsNoCase(page, rows[i].page)) return &rows[i];
    // Null means the page has no row. BuildPanel treats that differently for each table, so the
    // caller has to test for it.
    return nullptr;
}

// The size test comes first because substr would just return a shorter piece for a short text. An
// empty start matches any text.
bool StartsWithNoCase(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() && plat::EqualsNoCase(text.substr(0, start.size()), start);
}

}  // namespace

// --- Dispatch ----------------------------------------------------------------------------------

void TCConsolePage::BuildPanel()
{
    // 1.
    if (!m_bLoaded || m_dwMode != kConsolePanelPage) return;
    const std::string_view page = plat::FieldText(m_Block.Header().szName, kPageNameSize);
    // These pages leave before any panel state is touched, so m_dwPanelBuilt and the stored mask
    // keep their values.
    if (StartsWithNoCase(page, "term") || StartsWithNoCase(page, kDataSheetPrefix) ||
        plat::EqualsNoCase(page, "alarmlev") || plat::EqualsNoCase(page, "alarmbrk"))
        return;
    // 2.
    uint32_t mask = 0;
    GetGroupMask(&mask);
    // 3.
    if (m_dwPanelBuilt != 0) {
        // The stored mask was taken after the last build or switch, so an equal mask means no
        // group has changed since and the panel still stands.
        if (mask == m_dwPanelMask) return;
        // The XOR keeps only the groups that changed. Going from groups 3 and 1 (0x0A) to 3 and 2
        // (0x0C) gives 0x06, which lies in kControlMask, so the handler runs. Going from group 3
        // (0x08) to group 4 (0x10) gives 0x18, which the mask clears, so the code goes on to a
        // rebuild.
        if (((mask ^ m_dwPanelMask) & kControlMask) != 0) {
            const NamedSwitch* s = FindByPage(kSwitchHandlers, std::size(kSwitchHandlers), page);
            if (s != nullptr) (this->*s->handler)(mask, m_dwPanelMask);
            // The mask is read afresh, not copied from the local one, so groups the handler
            // switched itself are counted as seen. Otherwise the next call would take them for a
            // new change.
            GetGroupMask(&m_dwPanelMask);
            return;
        }
    }
    // 4. A rebuild starts bare: a build that stops part-way must not leave the last unit's
    // callback driving the new unit's feature.
    if (m_pContext != nullptr) m_pContext->szHighlight[0] = '\0';
    // The old loop has to stop while its number is still known, since the next line drops it. Zero
    // and negative numbers mean that no loop is set.
    if (m_nLoopSound > 0) StopConsoleLoop(static_cast<uint32_t>(m_nLoopSound));
    m_nLoopSound = -1;
    m_PanelCallback = nullptr;
    // The lowest group that is on wins, and group 24 counts only when 3 to 14 are all off. With
    // groups 4 and 24 both on, the unit is group 4.
    uint32_t group = 0;
    for (uint32_t n = 3; n <= 14 && group == 0; ++n)
        if ((mask >> n) & 1) group = n;
    if (group == 0 && ((mask >> kHouseGroup) & 1) != 0) group = kHouseGroup;
    // 5.
    if (group != 0) {
        // Builders return nothing, so one that stops early still reaches the final steps, and the
        // page counts as built.
        const NamedGroupBuilder* b = FindByPage(kGroupBuilders, std::size(kGroupBuilders), page);
        if (b != nullptr) (this->*b->builder)(group);
    } else {
        const NamedSingleBuilder* b = FindByPage(kSingleBuilders, std::size(kSingleBuilders), page);
        if (b == nullptr) {
            // The page is a string_view, which need not end in a null, so it is copied into a
            // std::string for %s. The temporary lives until the call returns.
            ReportEngineFailure(18,
                                "VN4: Failed to find a group in the ranges 3 - 14, 24 that is "
                                "switched on, on panel page '%s'.",
                                std::string(page).c_str());
            // Marking the page as built, with this mask, keeps the failure from being reported
            // again on later calls until a group changes.
            m_dwPanelMask = mask;
            m_dwPanelBuilt = 1;
            return;
        }
        b->builder(*this);
    }
    // 6.
    GetGroupMask(&m_dwPanelMask);
    m_dwPanelBuilt = 1;
    if (m_pContext != nullptr && m_pContext->mainPage != nullptr)
        m_pContext->mainPage->PaintOrnaments();
    DrawSpriteAnimationsOfWindow(0);
    RequestRecompose();
}

// Copies the unit image name only when m_dwRebuild is 1, and returns m_dwRebuild either way. The
// out buffer must hold at least sizeof m_szUnit bytes, since the whole array is copied. For any
// other return value out is left untouched, so check the result before reading it.
uint32_t TCConsolePage::GetPanelUnitName(char* out) const
{
    if (!m_bLoaded || m_dwMode != kConsolePanelPage) return 0;
    if (m_dwRebuild == 1 && out != nullptr) std::memcpy(out, m_szUnit, sizeof m_szUnit);
    return m_dwRebuild;
}

// --- The families ------------------------------------------------------------------------------

// One unit of a family; a null unit image follows the family's naming rule.
struct PanelFamilyRow {
    // The page group that selects this unit, from 3 to 14, or 24. StartFamily looks for an exact
    // match.
    uint32_t group;
    // The name by which the unit's parameters are read from the game library. It ends up in
    // m_szFeature.
    const char* feature;
    const char* unit = nullptr;
    // Null means the name is put together from the family's highlightStem, in the same way as the
    // unit image.
    const char* highlight = nullptr;
};

// Describes the units that one builder can serve. It owns nothing: rows points into one of the
// constexpr arrays below, which last for the whole run.
struct PanelFamily {
    // Handed to the page context as highlightGroup, next to the highlight image name.
    uint32_t mainGroup;
    // The biome letter and unit number are appended to this stem unless the row gives its own
    // image name.
    const char* unitStem;
    const char* highlightStem;
    const PanelFamilyRow* rows;
    size_t count;
};

namespace {

using R = PanelFamilyRow;

// A group left out of one of these tables has no unit in that family. StartFamily then returns
// false and the builder stops before it reads or shows anything.
constexpr R kMixers[] = {{3, "fs9mixer"},   {4, "fs3mixer"},  {5, "fs7mixer"},  {6, "fomixer1"},
                         {7, "fomixer2"},   {8, "fomixer3"},  {9, "fdbmixer1"}, {10, "fdbmixer2"},
                         {11, "fdbmixer3"}, {12, "fr9mixer"}, {13, "fr5mixer"}, {14, "fr2mixer"}};
// Groups 6 to 8 are left out, so this family has no unit under the letter o.
constexpr R kSoilFans[] = {{3, "fs1fan"},  {4, "fs4fan"},   {5, "fs7fan"},
                           {9, "fdb6fan"}, {10, "fdb3fan"}, {11, "fdbfan3"},
                           {12, "fr8fan"}, {13, "fr3fan"},  {14, "fr10fan"}};
constexpr R kHeaters[] = {{3, "fsheater"}, {6, "foheater"}, {9, "fdbheater"}, {12, "frfheater"}};
constexpr R kMisters[] = {{12, "fr9mist"}, {13, "fr5mist"}, {14, "fr1mist"}};
constexpr R kRains[] = {{3, "fs2rain"},  {4, "fs5rain"},   {5, "fs8rain"},   {6, "fo1rain"},
                        {9, "fdbrain1"}, {10, "fdbrain2"}, {11, "fdbrain3"}, {12, "fr9rain"},
                        {13, "fr6rain"}, {14, "fr1rain"}};
constexpr R kVents[] = {{3, "fs5vent"},   {4, "fs8vent"},  {6, "fovent"},  {9, "fdbvent1"},
                        {10, "fdbvent2"}, {12, "fr7vent"}, {13, "fr6vent"}};
// The hatches' main-page images do not follow the rule.
constexpr R kHatches[] = {{3, "fs6htch", "5_ahs2", "hiahs1"},
                          {6, "fo1htch", "5_aho1", "hiaho1"},
                          {9, "fdb1htch", "5_ahe2", "hiahe1"},
                          {12, "fr10htch", "5_ahr2", "hiahr1"}};
constexpr R kSumps[] = {{3, "fbsdrain1"},  {4, "fbsdrain2"},  {5, "fbsdrain3"},
                        {9, "fbddrain1"},  {10, "fbddrain2"}, {11, "fbddrain3"},
                        {12, "fbrdrain1"}, {13, "fbrdrain2"}, {14, "fbrdrain3"}};
constexpr R kOsmosis[] = {{3, "fbs4revos"}, {6, "fbo4revos"}, {9, "fbd3revos"}, {12, "fbr4revos"}};
// Group 24 needs its own names because the rule would give it letter r and number 1, which are
// those of group 12. Both would then be called 3_uvr1.
constexpr R kUVs[] = {{3, "fbs4UV"},
                      {6, "fbo3UV"},
                      {9, "fbd2UV"},
                      {12, "fbr3UV"},
                      {24, "fbp1UV", "3_uvho1", "hiuvh1"}};
// Group 24 carries explicit names for the same reason as in the UV table: the rule would make it a
// second 8_sprr1.
constexpr R kSprinklers[] = {{3, "fbs5sprink"},
                             {6, "fbo2sprink"},
                             {9, "fbd2sprink"},
                             {12, "fbr3sprink"},
                             {24, "fbp1sprink", "8_sprho1", "hisprh1"}};
constexpr R kScrubbers[] = {{3, "fbs5scrub"},  {4, "fbs3scrub"},  {5, "fbs2scrub"},
                            {9, "fbd1scrub"},  {10, "fbd4scrub"}, {11, "fbd5scrub"},
                            {12, "fbr5scrub"}, {13, "fbr2scrub"}, {14, "fbr1scrub"}};
constexpr R kCondensers[] = {{3, "fbs4cond"}, {6, "fbo3cond"}, {9, "fbd3cond"}, {12, "fbr3cond"}};
constexpr R kSubs[] = {{3, "fssub1"},   {4, "fssub2"},   {5, "fssub3"},
                       {9, "fdbsub1"},  {10, "fdbsub2"}, {11, "fdbsub3"},
                       {12, "frfsub1"}, {13, "frfsub2"}, {14, "frfsub3"}};
constexpr R kSeals[] = {{3, "fspseal"}, {4, "fsoseal"},  {6, "fopseal"},
                        {9, "fdpseal"}, {10, "ft3seal"}, {12, "frpseal"}};

// The row count is deduced from the array, so it cannot drift when rows are added. The array must
// have static storage, because only its address is kept.
template <size_t N>
constexpr PanelFamily MakeFamily(uint32_t mainGroup, const char* unitStem,
                                 const char* highlightStem, const R (&rows)[N])
{
    return PanelFamily{mainGroup, unitStem, highlightStem, rows, N};
}

// In these families the number that opens the unit stem equals the main group, here 14. Keep the
// two in step when adding or moving a family.
constexpr PanelFamily kMixerFamily = MakeFamily(14, "14_cfan", "hicfan", kMixers);
constexpr PanelFamily kSoilFanFamily = MakeFamily(2, "2_soil", "hisoil", kSoilFans);
constexpr PanelFamily kHeaterFamily = MakeFamily(4, "4_heat", "hiheat", kHeaters);
constexpr PanelFamily kMisterFamily = MakeFamily(1, "1_mist", "himist", kMisters);
constexpr PanelFamily kRainFamily = MakeFamily(6, "6_rain", "hirain", kRains);
constexpr PanelFamily kVentFamily = MakeFamily(1, "1_vent", "hivent", kVents);
// For group 3 the rule would give 5_ahs1, while the row names 5_ahs2. The highlight names in the
// rows do agree with the rule.
constexpr PanelFamily kHatchFamily = MakeFamily(5, "5_ah", "hiah", kHatches);
constexpr PanelFamily kSumpFamily = MakeFamily(0, "0_sump", "hisump", kSumps);
constexpr PanelFamily kOsmosisFamily = MakeFamily(2, "2_os", "hiosm", kOsmosis);
constexpr PanelFamily kUVFamily = MakeFamily(3, "3_uv", "hiuv", kUVs);
constexpr PanelFamily kSprinklerFamily = MakeFamily(8, "8_spr", "hispr", kSprinklers);
constexpr PanelFamily kScrubberFamily = MakeFamily(9, "9_fil", "hifilt", kScrubbers);
constexpr PanelFamily kCondenserFamily = MakeFamily(13, "13_cond", "hicond", kCondensers);
constexpr PanelFamily kSubFamily = MakeFamily(4, "4_sub", "hisub", kSubs);
constexpr PanelFamily kSealFamily = MakeFamily(18, "18_lock", "hiseal", kSeals);

struct NamedFamily {
    const char* page;
    const PanelFamily* family;
};
// Read only by PanelFamilyUnits. The builders do not go through it, so a family missing here would
// still build but would be absent from that list.
constexpr NamedFamily kFamilyPages[] = {
    {"panelcfan", &kMixerFamily},     {"panelsfan", &kSoilFanFamily},
    {"panelheat", &kHeaterFamily},    {"panelmist", &kMisterFamily},
    {"panelrain", &kRainFamily},      {"panelvent", &kVentFamily},
    {"panelah", &kHatchFamily},       {"panelsump", &kSumpFamily},
    {"panelosm", &kOsmosisFamily},    {"paneluv", &kUVFamily},
    {"panelsprk", &kSprinklerFamily}, {"panelfilt", &kScrubberFamily},
    {"panelcond", &kCondenserFamily}, {"panelsub", &kSubFamily},
    {"panellock", &kSealFamily}};

// State groups a broken unit's panel takes away.
constexpr uint32_t kOnOffGroups[] = {1, 2, 15};
// Adds the two water source groups, 17 and 18, for the rain and mist panels, so a broken unit
// shows no tank either.
constexpr uint32_t kSourceGroups[] = {1, 2, 15, 17, 18};
// The soil fan has no group 15. Its third state, stopped without a time limit, is group 31.
constexpr uint32_t kSoilFanGroups[] = {1, 2, 31};
constexpr uint32_t kActiveGroups[] = {1, 2};

// Loop sounds of the families.
constexpr int32_t kLoopAirHiss = 1, kLoopFan = 2, kLoopHum = 3, kLoopWater = 5, kLoopWind = 6,
                  kLoopRain = 7, kNoLoop = -1;

// Rectangles run left, top, right, bottom. The three gauge texts are 30 by 10 pixels and stand 40
// pixels apart.
constexpr plat::Rect kGaugeText1{35, 72, 65, 82};
constexpr plat::Rect kGaugeText2{35, 112, 65, 122};
constexpr plat::Rect kGaugeText3{35, 152, 65, 162};
// The decimal points matter: 40 / 144 in integers would be 0, while this gives about 0.278.
constexpr double kHeaterScale = 40.0 / 144.0;
constexpr double kMisterScale = 100.0 / 144.0;

}  // namespace

// Flattens the family tables into one list of page, group and feature, in table order. The probe
// pages panelsav and panelrf have no family table here and so do not appear.
std::vector<PanelFamilyUnit> PanelFamilyUnits()
{
    std::vector<PanelFamilyUnit> units;
    for (const NamedFamily& f : kFamilyPages)
        for (size_t i = 0; i < f.family->count; ++i)
            units.push_back({f.page, f.family->rows[i].group, f.family->rows[i].feature});
    return units;
}

// Makes one unit current by filling m_szUnit, m_szFeature and the context's highlight. It has to
// be the first step of a builder, since later reads and failure messages use m_szFeature. A group
// without a row returns false before anything is written, so the earlier names stay.
bool TCConsolePage::StartFamily(const PanelFamily& family, uint32_t group)
{
    // 1.
    const PanelFamilyRow* row = nullptr;
    for (size_t i = 0; i < family.count && row == nullptr; ++i)
        if (family.rows[i].group == group) row = &family.rows[i];
    if (row == nullptr) return false;
    // 2. Unit n of biome b is group 3 + 3b + n - 1.
    static constexpr char kBiomeLetters[] = "soer";
    // Group 10 gives (10 - 3) / 3 = 2, letter e, and 7 % 3 + 1 = 2, so a mixer becomes 14_cfane2.
    // The % 4 keeps the index inside the four letters for group 24, where the division gives 7. A
    // group under 3 would wrap round as unsigned, but the tables contain none.
    const char biome = kBiomeLetters[(group - 3) / 3 % 4];
    const uint32_t unit = (group - 3) % 3 + 1;
    if (row->unit != nullptr) {
        std::snprintf(m_szUnit, sizeof m_szUnit, "%s", row->unit);
    } else {
        std::snprintf(m_szUnit, sizeof m_szUnit, "%s%c%lu", family.unitStem, biome,
                      static_cast<unsigned long>(unit));
    }
    // Without a context only the highlight is skipped. The unit and feature names are still set,
    // so the panel can be built.
    if (m_pContext != nullptr) {
        if (row->highlight != nullptr) {
            std::snprintf(m_pContext->szHighlight, sizeof m_pContext->szHighlight, "%s",
                          row->highlight);
        } else {
            std::snprintf(m_pContext->szHighlight, sizeof m_pContext->szHighlight, "%s%c%lu",
                          family.highlightStem, biome, static_cast<unsigned long>(unit));
        }
        m_pContext->highlightGroup = family.mainGroup;
    }
    std::snprintf(m_szFeature, sizeof m_szFeature, "%s", row->feature);
    return true;
}

// Returns true when the builder may go on, including after a failed read. Families without state
// groups pass a null pointer and a count of 0, in which case the pointer is not touched.
bool TCConsolePage::CheckMalfunction(const uint32_t* stateGroups, size_t count)
{
    int32_t broken = 0;
    // A failed read leaves the sign as it is and builds the unit as working.
    if (!ReadPanelValue(FEATURE_MALFUNCTION, &broken, nullptr)) return true;
    if (broken == 0) {
        // The sign may still be showing from a broken unit built earlier on the same page, so a
        // working one has to hide it.
        SetImageVisible("broken", 0);
        return true;
    }
    // A broken unit shows no values and takes no edits.
    SetImageVisible("broken", 1);
    m_PanelCallback = nullptr;
    PlayConsoleSound(kBrokenSound);
    for (size_t i = 0; i < count; ++i) ShowGroup(stateGroups[i], 0, nullptr);
    // The builder returns on false and does not reach FinishPanel. During a build m_nLoopSound
    // therefore stays at the -1 set by BuildPanel, and no loop starts for a broken unit.
    return false;
}

// Shows group 1 for a unit that is on, or groups 2 and 15 for one that is off. The value is read
// before any group is hidden, so a failed read leaves the page as it was.
bool TCConsolePage::ReadOnOffState()
{
    int32_t on = 0;
    if (!ReadPanelValue(FEATURE_ON, &on, nullptr)) return false;
    for (const uint32_t g : kOnOffGroups) ShowGroup(g, 0, nullptr);
    // Any nonzero value is stored as 1, so later code can compare m_dwOn with 1.
    m_dwOn = on != 0 ? 1 : 0;
    ShowGroup(m_dwOn != 0 ? 1 : 2, 1, nullptr);
    if (m_dwOn == 0) ShowGroup(15, 1, nullptr);
    return true;
}

bool TCConsolePage::ReadTimeWindow()
{
    return ReadTimeWindow(81, plat::Rect{77, 115, 122, 125}, plat::Rect{77, 133, 122, 143});
}

// Loads the start time and daily limit, then places the knob row and the two time texts. The
// layout is set only once both reads have succeeded.
bool TCConsolePage::ReadTimeWindow(int32_t rowY, const plat::Rect& startText,
                                   const plat::Rect& endText)
{
    int32_t start = 0, limit = 0;
    if (!ReadPanelValue(FEATURE_TIME_ACTIVATE, &start, nullptr)) return false;
    // The limit is set to 0 for now, so if the second read fails the window does not pair this
    // unit's start with the limit of the unit before.
    SetTimeWindowTimes(static_cast<uint32_t>(start), 0);
    if (!ReadPanelValue(FEATURE_DAILY_TIME_LIMIT, &limit, nullptr)) return false;
    SetTimeWindowTimes(static_cast<uint32_t>(start), static_cast<uint32_t>(limit));
    m_nKnobRowY = rowY;
    m_TimeWindow.startText = startText;
    m_TimeWindow.endText = endText;
    return true;
}

bool TCConsolePage::ReadWaterSource()
{
    // Group 17 is the condensate tank, 18 the clean one.
    return ReadSource(FEATURE_WATER_SOURCE, kFeatureValueWaterSecondTank,
                      kFeatureValueWaterFirstTank, &m_dwWaterSource);
}

// Accepts just the two given values and shows group 17 for the first or group 18 for the second.
// On a failed read or an unknown value it returns false with the groups and *source unchanged.
bool TCConsolePage::ReadSource(uint32_t id, uint32_t value17, uint32_t value18, uint32_t* source)
{
    int32_t read = 0;
    if (!ReadPanelValue(id, &read, nullptr)) return false;
    // The cast turns a negative reading into a very large number, so it takes the same path as any
    // other unknown value.
    const uint32_t value = static_cast<uint32_t>(read);
    if (value != value17 && value != value18) {
        ReportEngineFailure(
            7, "VN4: Invalid value (%lu) of parameter %s for SylvaNox feature '%s'.",
            static_cast<unsigned long>(value), FeatureParameterName(id), m_szFeature);
        return false;
    }
    ShowGroup(17, value == value17 ? 1 : 0, nullptr);
    ShowGroup(18, value == value17 ? 0 : 1, nullptr);
    *source = value;
    return true;
}

bool TCConsolePage::ReadActiveState(uint32_t runningGroup, uint32_t stoppedGroup)
{
    return ReadTwoState(FEATURE_ACTIVE, runningGroup, stoppedGroup);
}

// Takes the groups as arguments because families disagree on their meaning: water units pass 2 for
// running and 1 for stopped, the sprinkler the reverse. Only groups 1 and 2 are hidden first, so a
// caller using other groups has to hide those itself.
bool TCConsolePage::ReadTwoState(uint32_t id, uint32_t runningGroup, uint32_t stoppedGroup)
{
    int32_t active = 0;
    if (!ReadPanelValue(id, &active, nullptr)) return false;
    ShowGroup(1, 0, nullptr);
    ShowGroup(2, 0, nullptr);
    m_dwActive = active != 0 ? 1 : 0;
    ShowGroup(m_dwActive != 0 ? runningGroup : stoppedGroup, 1, nullptr);
    return true;
}

// Shows one of the two groups and hides the other. With keep false, as for the air hatch, m_dwOpen
// is left alone; the seal panel passes true to have it updated.
bool TCConsolePage::ReadOpenState(uint32_t openGroup, uint32_t closedGroup, bool keep)
{
    int32_t open = 0;
    if (!ReadPanelValue(FEATURE_OPEN, &open, nullptr)) return false;
    ShowGroup(openGroup, open != 0 ? 1 : 0, nullptr);
    ShowGroup(closedGroup, open != 0 ? 0 : 1, nullptr);
    if (keep) m_dwOpen = open != 0 ? 1 : 0;
    return true;
}

// Calls ReadConsoleParameter directly and so writes its own failure report. On failure
// m_dwAlarmBits keeps its former value, and the builder stops.
bool TCConsolePage::ReadAlarmBits()
{
    int32_t bits = 0;
    if (!ReadConsoleParameter(m_szFeature, FEATURE_ALARMS, &bits, nullptr)) {
        ReportEngineFailure(
            7, "VN4: Failed to get the value of parameter FEATURE_ALARMS for feature '%s'.",
            m_szFeature);
        return false;
    }
    m_dwAlarmBits = static_cast<uint32_t>(bits);
    return true;
}

bool TCConsolePage::ReadOrder(const ThresholdPair& pair, const char* message)
{
    if (pair.first <= pair.second) return true;
    ReportEngineFailure(7, message, pair.first, pair.second, m_szFeature);
    return false;
}

// The last step of a builder that succeeds. Until it runs the panel has no callback, so any
// earlier return leaves a page that does not drive the feature.
void TCConsolePage::FinishPanel(int32_t loopSound, bool running,
                                void (TCConsolePage::*callback)(uint32_t))
{
    // Has to be set before SetLoop, which takes the sound number from this field.
    m_nLoopSound = loopSound;
    if (loopSound > 0) SetLoop(running);
    // The lambda holds the raw this pointer, so the callback must not be kept beyond the life of
    // the page.
    m_PanelCallback = [this, callback](uint32_t phase) { (this->*callback)(phase); };
}

// Starts or stops the current panel's loop. With no loop set it does nothing, so callers need not
// check for kNoLoop.
void TCConsolePage::SetLoop(bool running)
{
    if (m_nLoopSound <= 0) return;
    if (running) {
        StartConsoleLoop(static_cast<uint32_t>(m_nLoopSound));
    } else {
        StopConsoleLoop(static_cast<uint32_t>(m_nLoopSound));
    }
}

// Names a panel that has no family row: the unit image is blank and a null feature becomes an
// empty name. With a null highlight or no context, the highlight fields are not touched.
void TCConsolePage::NamePanel(const char* feature, const char* highlight, uint32_t highlightGroup)
{
    m_szUnit[0] = '\0';
    std::snprintf(m_szFeature, sizeof m_szFeature, "%s", feature != nullptr ? feature : "");
    if (highlight == nullptr || m_pContext == nullptr) return;
    std::snprintf(m_pContext->szHighlight, sizeof m_pContext->szHighlight, "%s", highlight);
    m_pContext->highlightGroup = highlightGroup;
}

// Reads one value and sets it on the single gauge at the first text position. If the read fails
// the gauge is not touched.
bool TCConsolePage::ReadWorkingGauge(uint32_t id, const char* barImage)
{
    double value = 0.0;
    return ReadPanelValue(id, nullptr, &value) &&
           SetUpGauge(m_Gauge, value, kGaugeText1, id, barImage);
}

namespace {

// The readouts of survey and utility panels stand in one column, 26 pixels apart.
plat::Rect ReadoutText(uint32_t slot)
{
    // Slots count from 1, so slot 1 starts at 85 and slot 3 at 85 + 52 = 137.
    const int32_t top = 85 + 26 * static_cast<int32_t>(slot - 1);
    return plat::Rect{143, top, 173, top + 10};
}

}  // namespace

// Works in two passes, so a failed read leaves every stored gauge as it was instead of mixing new
// values with old ones. Readouts beyond kStoredGaugeCount are ignored without a report.
bool TCConsolePage::ReadStoredGauges(const PanelReadout* readouts, size_t count)
{
    double values[kStoredGaugeCount] = {};
    for (size_t i = 0; i < count && i < kStoredGaugeCount; ++i)
        if (!ReadPanelValue(readouts[i].id, nullptr, &values[i])) return false;
    for (size_t i = 0; i < count && i < kStoredGaugeCount; ++i) {
        // Array index 0 belongs to slot 1, because StoredGauge and ReadoutText are given one-based
        // numbers.
        const uint32_t slot = static_cast<uint32_t>(i + 1);
        if (!SetUpGauge(StoredGauge(slot), values[i], ReadoutText(slot), readouts[i].id,
                        readouts[i].bar))
            return false;
    }
    return true;
}

// Reads a parameter that belongs to no feature. An out-of-range value is reported and pulled to
// the nearer limit, and the call still succeeds: with a range of 0 to 100, a reading of 130 is
// returned as 100. A parameter with no known range is accepted as read.
bool TCConsolePage::ReadUnnamedValue(uint32_t id, const char* failed, const char* outside,
                                     double* value)
{
    if (!ReadConsoleParameter(nullptr, id, nullptr, value)) {
        ReportEngineFailure(7, "%s", failed);
        return false;
    }
    double low = 0.0, high = 0.0;
    if (!FindParameterRange(id, &low, &high) || (*value >= low && *value <= high)) return true;
    char line[160];
    // Unlike failed, outside is used as a format, so it must hold exactly one floating-point
    // conversion. The finished line is then passed through %s, so a percent sign in it is not read
    // as a format again. Longer text is cut to fit the 160 bytes.
    std::snprintf(line, sizeof line, outside, *value);
    ReportEngineFailure(7, "%s", line);
    *value = *value < low ? low : high;
    return true;
}

// --- Builders ----------------------------------------------------------------------------------

void TCConsolePage::BuildMixerPanel(uint32_t group)
{
    if (!StartFamily(kMixerFamily, group)) return;
    if (!CheckMalfunction(kOnOffGroups, std::size(kOnOffGroups))) return;
    // The steps stop at the first failure. FinishPanel below reads m_dwActive, which the first two
    // steps do not set, so RefreshActive has to come before it.
    if (!ReadOnOffState() || !ReadTimeWindow() || !RefreshActive(1)) return;
    FinishPanel(kLoopFan, m_dwActive == 1, &TCConsolePage::OnMixerPanel);
}

void TCConsolePage::BuildScrubberPanel(uint32_t group)
{
    if (!StartFamily(kScrubberFamily, group)) return;
    if (!CheckMalfunction(kOnOffGroups, std::size(kOnOffGroups))) return;
    // Same steps as the mixer; only the family, the loop sound and the callback differ.
    if (!ReadOnOffState() || !ReadTimeWindow() || !RefreshActive(1)) return;
    FinishPanel(kLoopHum, m_dwActive == 1, &TCConsolePage::OnScrubberPanel);
}

void TCConsolePage::BuildRainPanel(uint32_t group)
{
    if (!StartFamily(kRainFamily, group)) return;
    if (!CheckMalfunction(kSourceGroups, std::size(kSourceGroups))) return;
    // The water source has to be read too, because this page shows groups 17 and 18. An unknown
    // source ends the build before any rain loop starts.
    if (!ReadOnOffState() || !ReadTimeWindow() || !ReadWaterSource() || !RefreshActive(1)) return;
    FinishPanel(kLoopRain, m_dwActive == 1, &TCConsolePage::OnRainPanel);
}

void TCConsolePage::BuildSoilFanPanel(uint32_t group)
{
    if (!StartFamily(kSoilFanFamily, group)) return;
    if (!CheckMalfunction(kSoilFanGroups, std::size(kSoilFanGroups))) return;
    int32_t limit = 0, active = 0;
    double flow = 0.0;
    if (!ReadPanelValue(FEATURE_TIME_LIMIT, &limit, nullptr)) return;
    // The limit comes in seconds, and whole hours and minutes are kept: 5430 gives 1 hour and 30
    // minutes, and the last 30 seconds are dropped.
    m_TimeLimit.hours = static_cast<uint32_t>(limit) / 3600;
    m_TimeLimit.minutes = static_cast<uint32_t>(limit) % 3600 / 60;
    if (!ReadPanelValue(FEATURE_ACTIVE, &active, nullptr)) return;
    // Hidden only after both the limit and the active state have been read, so a failure up to
    // here leaves the groups as they were.
    for (const uint32_t g : kSoilFanGroups) ShowGroup(g, 0, nullptr);
    m_dwActive = active != 0 ? 1 : 0;
    // A stopped fan without a limit it would show (under a minute counts as none) shows 31.
    const bool hasLimit = m_TimeLimit.hours != 0 || m_TimeLimit.minutes != 0;
    // A running fan shows group 2 whatever its limit. When stopped, a limit of 5430 seconds gives
    // group 1 and one of 45 seconds gives group 31.
    ShowGroup(m_dwActive != 0 ? 2 : hasLimit ? 1 : 31, 1, nullptr);
    if (!ReadPanelValue(FEATURE_AIR_FLOW, nullptr, &flow)) return;
    m_nKnobRowY = 126;
    m_TimeLimit.hoursText = plat::Rect{81, 156, 102, 166};
    m_TimeLimit.minutesText = plat::Rect{120, 156, 141, 166};
    if (!SetUpGauge(m_Gauge, flow, kGaugeText1, FEATURE_AIR_FLOW, "airbar")) return;
    FinishPanel(kLoopFan, m_dwActive == 1, &TCConsolePage::OnSoilFanPanel);
}

void TCConsolePage::BuildHeaterPanel(uint32_t group)
{
    if (!StartFamily(kHeaterFamily, group)) return;
    if (!CheckMalfunction(kOnOffGroups, std::size(kOnOffGroups))) return;
    if (!ReadOnOffState()) return;
    // In both pairs first is the temperature that turns the heater on and second the one that
    // turns it off. The values go straight into the members, so a failed read can leave the pairs
    // partly updated, but the panel then has no callback.
    if (!ReadPanelValue(FEATURE_DAY_ACTIVATE_TEMP, nullptr, &m_DayPair.first) ||
        !ReadPanelValue(FEATURE_DAY_DEACTIVATE_TEMP, nullptr, &m_DayPair.second) ||
        !ReadPanelValue(FEATURE_NIGHT_ACTIVATE_TEMP, nullptr, &m_NightPair.first) ||
        !ReadPanelValue(FEATURE_NIGHT_DEACTIVATE_TEMP, nullptr, &m_NightPair.second))
        return;
    // A heater starts at the lower temperature and stops at the higher one, so a reversed pair
    // ends the build before the editor scale is set.
    if (!ReadOrder(m_DayPair,
                   "VN4: The day-time activate temperature (%.1f) is higher than the deactivate "
                   "temperature (%.1f) for SylvaNox feature '%s'.") ||
        !ReadOrder(m_NightPair,
                   "VN4: The night-time activate temperature (%.1f) is higher than the "
                   "deactivate temperature (%.1f) for SylvaNox feature '%s'."))
        return;
    m_ValueEditor.scale = kHeaterScale;
    if (!RefreshActive(1)) return;
    FinishPanel(kLoopHum, m_dwActive == 1, &TCConsolePage::OnHeaterPanel);
}

void TCConsolePage::BuildMisterPanel(uint32_t group)
{
    if (!StartFamily(kMisterFamily, group)) return;
    if (!CheckMalfunction(kSourceGroups, std::size(kSourceGroups))) return;
    if (!ReadOnOffState()) return;
    if (!ReadPanelValue(FEATURE_ACTIVATE_HUMIDITY, nullptr, &m_MistPair.first) ||
        !ReadPanelValue(FEATURE_DEACTIVATE_HUMIDITY, nullptr, &m_MistPair.second))
        return;
    // Misting raises the humidity, so the activate value must not lie above the deactivate value,
    // as with the heater's temperatures.
    if (!ReadOrder(m_MistPair,
                   "VN4: The activate humidity (%.1f) is higher than the deactivate humidity "
                   "(%.1f) for SylvaNox feature '%s'."))
        return;
    m_dMistScale = kMisterScale;
    if (!ReadWaterSource() || !RefreshActive(1)) return;
    FinishPanel(kLoopAirHiss, m_dwActive == 1, &TCConsolePage::OnMisterPanel);
}

void TCConsolePage::BuildVentPanel(uint32_t group)
{
    if (!StartFamily(kVentFamily, group)) return;
    // This page has no state groups to hide, so a broken vent only gets the sign and the sound.
    if (!CheckMalfunction(nullptr, 0)) return;
    double flow = 0.0;
    if (!ReadPanelValue(FEATURE_AIR_FLOW, nullptr, &flow)) return;
    if (!SetUpGauge(m_Gauge, flow, kGaugeText1, FEATURE_AIR_FLOW, "airbar")) return;
    // Whether the wind is heard depends on the value held by the gauge, not on the raw reading, so
    // SetUpGauge must have run first. A vent has no active state of its own here.
    FinishPanel(kLoopWind, m_Gauge.value > 0.0, &TCConsolePage::OnVentPanel);
}

void TCConsolePage::BuildAirHatchPanel(uint32_t group)
{
    if (!StartFamily(kHatchFamily, group)) return;
    // On this page groups 17 and 18 mean open and closed, not the water tanks they stand for on
    // the rain and mist pages.
    if (!ReadOpenState(17, 18, false)) return;
    FinishPanel(kNoLoop, false, &TCConsolePage::OnAirHatchPanel);
}

void TCConsolePage::BuildSealPanel(uint32_t group)
{
    if (!StartFamily(kSealFamily, group)) return;
    // Passes true for keep, so m_dwOpen matches the groups shown once the panel is up. The page
    // has its own switch handler, unlike the hatch.
    if (!ReadOpenState(1, 2, true)) return;
    FinishPanel(kNoLoop, false, &TCConsolePage::OnSealPanel);
}

void TCConsolePage::BuildSumpPanel(uint32_t group)
{
    if (!StartFamily(kSumpFamily, group)) return;
    if (!CheckMalfunction(nullptr, 0)) return;
    double flow = 0.0, silt = 0.0;
    // Both values are read before either gauge is set, so a failed read does not leave one gauge
    // new and the other old.
    if (!ReadPanelValue(FEATURE_WATER_FLOW, nullptr, &flow) ||
        !ReadPanelValue(FEATURE_SILT_LEVEL, nullptr, &silt))
        return;
    if (!SetUpGauge(StoredGauge(1), flow, kGaugeText1, FEATURE_WATER_FLOW, "waterbar") ||
        !SetUpGauge(StoredGauge(2), silt, kGaugeText2, FEATURE_SILT_LEVEL, "siltbar"))
        return;
    const char* range = RangeImageName();
    // The panel needs its range image: without it the build ends here, with the gauges already set
    // but no callback.
    if (!TakeRangeImage(range)) {
        ReportEngineFailure(
            7, "VN4: Can't find image '%s' on panel page that represents SylvaNox feature '%s'.",
            range, m_szFeature);
        return;
    }
    if (!ReadAlarmBits()) return;
    FinishPanel(kNoLoop, false, &TCConsolePage::OnSumpPanel);
}

void TCConsolePage::BuildOsmosisPanel(uint32_t group)
{
    BuildWaterUnit(kOsmosisFamily, group, "osmbar", kLoopWater, &TCConsolePage::OnOsmosisPanel);
}

void TCConsolePage::BuildUVPanel(uint32_t group)
{
    BuildWaterUnit(kUVFamily, group, "uvpbar", kLoopHum, &TCConsolePage::OnUVPanel);
}

// Shared by the osmosis and UV panels, which differ in family, level bar image, loop sound and
// callback.
void TCConsolePage::BuildWaterUnit(const PanelFamily& family, uint32_t group, const char* levelBar,
                                   int32_t loop, void (TCConsolePage::*callback)(uint32_t))
{
    if (!StartFamily(family, group)) return;
    if (!CheckMalfunction(kActiveGroups, std::size(kActiveGroups))) return;
    // Group 2 means running here and group 1 stopped, the reverse of the sprinkler panel. The
    // switch handlers of these pages follow the same split.
    if (!ReadActiveState(2, 1)) return;
    double level = 0.0, purity = 0.0;
    if (!ReadPanelValue(FEATURE_WATER_LEVEL, nullptr, &level) ||
        !ReadPanelValue(FEATURE_WATER_PURITY, nullptr, &purity))
        return;
    if (!SetUpGauge(StoredGauge(1), level, kGaugeText1, FEATURE_WATER_LEVEL, levelBar) ||
        !SetUpGauge(StoredGauge(2), purity, kGaugeText2, FEATURE_WATER_PURITY, "waterbar"))
        return;
    if (!ReadAlarmBits()) return;
    FinishPanel(loop, m_dwActive == 1, callback);
}

void TCConsolePage::BuildSprinklerPanel(uint32_t group)
{
    if (!StartFamily(kSprinklerFamily, group)) return;
    if (!CheckMalfunction(kActiveGroups, std::size(kActiveGroups))) return;
    // Group 1 is the running state on this page, which is why it is listed with
    // OnActiveSwitchInverse.
    if (!ReadActiveState(1, 2)) return;
    FinishPanel(kNoLoop, false, &TCConsolePage::OnSprinklerPanel);
}

void TCConsolePage::BuildCondenserPanel(uint32_t group)
{
    BuildTankPanel(kCondenserFamily, group, true, &TCConsolePage::OnCondenserPanel);
}

void TCConsolePage::BuildSubPanel(uint32_t group)
{
    BuildTankPanel(kSubFamily, group, false, &TCConsolePage::OnSubPanel);
}

// Shared by the condenser and sub panels: reads level, temperature and purity, then fills stored
// gauges 1 to 3 from top to bottom. There is no on/off state and no loop sound.
void TCConsolePage::BuildTankPanel(const PanelFamily& family, uint32_t group, bool alarms,
                                   void (TCConsolePage::*callback)(uint32_t))
{
    if (!StartFamily(family, group)) return;
    if (!CheckMalfunction(nullptr, 0)) return;
    double level = 0.0, temperature = 0.0, purity = 0.0;
    if (!ReadPanelValue(FEATURE_WATER_LEVEL, nullptr, &level) ||
        !ReadPanelValue(FEATURE_WATER_TEMPERATURE, nullptr, &temperature) ||
        !ReadPanelValue(FEATURE_WATER_PURITY, nullptr, &purity))
        return;
    if (!SetUpGauge(StoredGauge(1), level, kGaugeText1, FEATURE_WATER_LEVEL, "waterbar") ||
        !SetUpGauge(StoredGauge(2), temperature, kGaugeText2, FEATURE_WATER_TEMPERATURE,
                    "tempbar") ||
        !SetUpGauge(StoredGauge(3), purity, kGaugeText3, FEATURE_WATER_PURITY, "puritybar"))
        return;
    // With alarms false the read is skipped and the build goes on, so m_dwAlarmBits keeps whatever
    // an earlier panel left there.
    if (alarms && !ReadAlarmBits()) return;
    FinishPanel(kNoLoop, false, callback);
}
