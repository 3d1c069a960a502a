// TCConsolePage: the utility panels of each biome, its water tank with the pump beside it and its
// lung: whether another biome's unit feeds them, their builders, switch handlers and callbacks.
#include "engine/console/console_utility_panels.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/base/engine_log.h"
#include "engine/console/console_page.h"
#include "engine/console/console_parameters.h"
#include "engine/link/control_program.h"
#include "interface/feature_parameters.h"
#include "platform/base/ascii.h"

namespace {

// A biome's utility: its page, its tank or lung, the pump that empties the tank (none for a
// lung), the main page's highlight and the biome's code.
struct Utility {
    // Matched without regard to case, and the key by which a builder finds its row.
    const char* page;
    // The key of the receiving checks, which are given a tank or lung and not a page.
    const char* unit;
    // For water, the feature that is switched and holds the destination. The air checks never read
    // it and ask the lung itself.
    const char* pump;
    const char* highlight;
    // Compared with the destinations of the running units to tell whether this utility is being
    // fed.
    uint32_t biome;
};
// In the order the receiving checks ask the units.
constexpr Utility kWaterUtilities[] = {
    {"panelwsav", "fbs3tank", "fbs3watpmp", "hiutils1", kBiomeSavannah},
    {"panelwoc", "fbo2tank", "fbo2watpmp", "hiutilo1", kBiomeOcean},
    {"panelwevo", "fbd3tank", "fbd3watpmp", "hiutile1", kBiomeDead},
    {"panelwrf", "fbr3tank", "fbr3watpmp", "hiutilr1", kBiomeRainforest},
};
// IsReceiving asks in this order too, and ends at the first lung that feeds the biome or cannot be
// read.
constexpr Utility kAirUtilities[] = {
    {"panelasav", "fbs2lung", nullptr, "hiairts1", kBiomeSavannah},
    {"panelaoc", "fbo1lung", nullptr, "hiairto1", kBiomeOcean},
    {"panelaevo", "fbd5lung", nullptr, "hiairte1", kBiomeDead},
    {"panelarf", "fbr2lung", nullptr, "hiairtr1", kBiomeRainforest},
};

// Each biome's destination group, the same on every utility page.
struct DestinationGroup {
    // Used as a bit number in the 32-bit group masks, so it must stay below 32.
    uint32_t group;
    uint32_t biome;
};
// The order decides when several groups appear at once: with 15 and 17 both new, the savannah is
// taken.
constexpr DestinationGroup kDestinationGroups[] = {
    {15, kBiomeSavannah}, {16, kBiomeOcean}, {17, kBiomeDead}, {18, kBiomeRainforest}};
// Shares the destination parameter with the biome codes. OnAirUtilitySwitch tests for a biome with
// "less than kRelease", so this value must stay above all four codes.
constexpr uint32_t kRelease = kFeatureValueKeepCel;

constexpr uint32_t kRunningGroup = 2, kDestinationChosenGroup = 1;
// Shown together when the page's own unit is stopped and nothing feeds the utility.
constexpr uint32_t kStoppedGroups[] = {19, 20, 21, 22};
// An air page's lung drawing from its own biome, releasing, and the controls a release shows.
constexpr uint32_t kDrawAirGroup = 27, kReleasingGroup = 29, kStopReleaseGroup = 28,
                   kReleaseChosenGroup = 23;
constexpr int32_t kLoopAirHiss = 1, kLoopWater = 5;

// Looks a name up in the page column or the unit column, ignoring case. The pointer is to a row of
// a constant table, so it stays valid; it is null when nothing matches.
template <size_t N>
const Utility* FindUtility(const Utility (&rows)[N], std::string_view name, bool byPage)
{
    for (const Utility& u : rows)
        if (plat::EqualsNoCase(name, byPage ? u.page : u.unit)) return &u;
    return nullptr;
}

// A plain range test, so the biome codes must stay consecutive, with the rainforest lowest and the
// ocean highest.
bool IsBiome(uint32_t code)
{
    return code >= kBiomeRainforest && code <= kBiomeOcean;
}

// The 0 for an unknown code is still a group number to ShowGroup. Callers therefore test a
// destination with IsBiome first, or pass the biome of a table row.
uint32_t GroupOfBiome(uint32_t biome)
{
    for (const DestinationGroup& d : kDestinationGroups)
        if (d.biome == biome) return d.group;
    return 0;
}

// The biome of the first destination group newly shown, 0 for none.
uint32_t ChosenBiome(uint32_t newMask, uint32_t oldMask)
{
    // Keeps the bits that went from 0 to 1. With old 0x8000 (group 15) and new 0x28000 (groups 15
    // and 17), 0x20000 is left, so group 17 is the one chosen.
    const uint32_t appeared = newMask & ~oldMask;
    for (const DestinationGroup& d : kDestinationGroups)
        if ((appeared >> d.group & 1) != 0) return d.biome;
    return 0;
}

// True if at least one of the groups went from hidden to shown. A group shown in both masks, or
// one that has just gone, does not count.
bool Appeared(uint32_t newMask, uint32_t oldMask, std::initializer_list<uint32_t> groups)
{
    for (const uint32_t g : groups)
        if (((newMask & ~oldMask) >> g & 1) != 0) return true;
    return false;
}

// The utility of a page, or null after reporting the page's name.
template <size_t N>
const Utility* PageUtility(const Utility (&rows)[N], const char* pageName, const char* kind)
{
    // The page name is a field of fixed size, so its length is bounded here before it is compared.
    const std::string_view page = plat::FieldText(pageName, kPageNameSize);
    const Utility* u = FindUtility(rows, page, true);
    if (u == nullptr) {
        // The kind only words the message; the lookup depends on the table passed in.
        ReportEngineFailure(7, "VN4: Unrecognised name of %s panel page: '%s'.", kind,
                            std::string(page).c_str());
    }
    return u;
}

// Phase 2's watch of a utility: a unit shown running that has stopped, or a tank or lung shown
// fed that no unit feeds any more.
bool UtilityChanged(uint32_t shownActive, const char* unit, uint32_t shownReceiving,
                    const char* fed, uint32_t (*isReceiving)(const char*, uint32_t*))
{
    // Only a stop is noticed, and only if the page shows the unit running. A failed read counts as
    // no change, so it does not cause a rebuild.
    int32_t active = 0;
    if (shownActive == 1 && ReadConsoleParameter(unit, FEATURE_ACTIVE, &active, nullptr) &&
        active == 0)
        return true;
    // The other units are asked only when the page shows the utility as fed. The check must also
    // have succeeded: its 0 means no answer, not that nothing feeds it.
    uint32_t receiving = 0;
    return shownReceiving == 1 && isReceiving(fed, &receiving) == 1 && receiving == 0;
}

void ReportUnknownDestination(uint32_t destination, const char* feature)
{
    ReportEngineFailure(
        7, "VN4: Unknown value (%lu) of parameter FEATURE_DESTINATION for SylvaNox feature '%s'.",
        static_cast<unsigned long>(destination), feature);
}

// A utility's write; false after reporting.
bool SendUtility(const char* feature, uint32_t id, int32_t value)
{
    // Zero from the control program means the write failed. The settings sent here are whole
    // numbers, so the floating-point argument stays 0.
    if (g_ControlProgram.SetFeatureParameter(feature, id, value, 0.0) != 0) return true;
    if (id == FEATURE_ACTIVE) {
        ReportEngineFailure(
            7, "VN4: Failed to set value of parameter FEATURE_ACTIVE for SylvaNox feature '%s'.",
            feature);
    } else {
        ReportEngineFailure(
            7, "VN4: Failed to set the value of parameter %s for SylvaNox feature '%s'.",
            FeatureParameterName(id), feature);
    }
    return false;
}

// Whether any unit of `rows` sends to `biome`: 1 with `receiving` set, 0 after reporting.
// `lungs`: a unit drawing air from its own biome is passed over and release is a destination.
template <size_t N>
uint32_t IsReceiving(const Utility (&rows)[N], uint32_t biome, bool lungs, uint32_t* receiving)
{
    // Goes through the rows until one feeds the biome; the row of the utility being asked about is
    // included.
    for (const Utility& u : rows) {
        const char* unit = lungs ? u.unit : u.pump;
        int32_t active = 0;
        if (!ReadReportedParameter(unit, FEATURE_ACTIVE, &active, nullptr)) return 0;
        // A stopped unit feeds nobody, so its destination is neither read nor checked and an odd
        // value there goes unreported.
        if (active == 0) continue;
        if (lungs) {
            int32_t drawAir = 0;
            if (!ReadReportedParameter(unit, FEATURE_DRAW_AIR_FROM_BIOME, &drawAir, nullptr))
                return 0;
            // Such a lung works on its own biome, so its destination does not count.
            if (drawAir != 0) continue;
        }
        int32_t read = 0;
        if (!ReadReportedParameter(unit, FEATURE_DESTINATION, &read, nullptr)) return 0;
        const uint32_t destination = static_cast<uint32_t>(read);
        // Release is let through for lungs only. It equals no biome code, so the comparison below
        // passes over it and the next lung is asked.
        if (!IsBiome(destination) && !(lungs && destination == kRelease)) {
            ReportUnknownDestination(destination, unit);
            return 0;
        }
        // The first feeder settles the answer; the units after it are not read, so a failure there
        // cannot spoil the result.
        if (destination == biome) {
            *receiving = 1;
            return 1;
        }
    }
    // No unit feeds the biome. The 1 says only that the check worked, and the 0 that IsFed stored
    // stays as the answer.
    return 1;
}

// The receiving check of the tank or lung `name` of `rows`, reported under `check`.
template <size_t N>
uint32_t IsFed(const Utility (&rows)[N], const char* name, bool lungs, const char* check,
               uint32_t* receiving)
{
    // A null name becomes an empty one, which matches no row and is reported like any unknown
    // name.
    const char* unit = name != nullptr ? name : "";
    const Utility* u = FindUtility(rows, unit, false);
    if (u == nullptr) {
        ReportEngineFailure(7, "VN4: '%s' : unrecognised feature name '%s'.", check, unit);
        // The output is left untouched on this path, so a caller must look at the return value
        // before using it.
        return 0;
    }
    *receiving = 0;
    return IsReceiving(rows, u->biome, lungs, receiving);
}

}  // namespace

// Returns 1 when the check worked and 0 when it failed; the answer itself is in receiving.
// UtilityChanged takes this function by pointer, so its signature must match isAirTankReceiving.
uint32_t isWaterTankReceiving(const char* tank, uint32_t* receiving)
{
    return IsFed(kWaterUtilities, tank, false, "isWaterTankReceiving", receiving);
}

// As for the tanks, but the lungs themselves are asked, and those drawing from their own biome are
// passed over.
uint32_t isAirTankReceiving(const char* lung, uint32_t* receiving)
{
    return IsFed(kAirUtilities, lung, true, "isAirTankReceiving", receiving);
}

// --- Builders ----------------------------------------------------------------------------------

namespace {

// Three rows, followed by the pump's gauge in slot 4. Another row would need kPumpSlot to move up.
constexpr PanelReadout kTankReadouts[] = {
    {FEATURE_WATER_LEVEL, "levelbar", LampBackground::kWhite, 1u << 21, 1u << 22},
    {FEATURE_WATER_PURITY, "puritybar"},
    {FEATURE_WATER_TEMPERATURE, "tempbar", LampBackground::kWhite, 1u << 16, 1u << 17},
};
// Five rows, followed by the destination's gauge in slot 6, so kLungSlot depends on the length of
// this table.
constexpr PanelReadout kLungReadouts[] = {
    {FEATURE_AIR_TEMPERATURE, "tempbar", LampBackground::kWhite, 1u << 0, 1u << 1},
    {FEATURE_OXYGEN, "02bar", LampBackground::kLightGrey, 1u << 10, 1u << 11},
    {FEATURE_CO2, "c02bar", LampBackground::kWhite, 1u << 8, 1u << 9},
    {FEATURE_POLLUTION, "polbar", LampBackground::kLightGrey, 1u << 12, 0},
    {FEATURE_AIR_VOLUME, "airvolbar"},
};
// The readout of where the pump or lung sends: the tank's slot 4, the lung's slot 6.
constexpr uint32_t kPumpSlot = 4, kLungSlot = 6;
constexpr plat::Rect kPumpLevelText{143, 189, 173, 199};
constexpr plat::Rect kLungVolumeText{143, 283, 173, 293};

}  // namespace

void TCConsolePage::BuildWaterUtilityPanel()
{
    // 1. and 2.
    const Utility* u = PageUtility(kWaterUtilities, Name(), "water-related");
    if (u == nullptr) return;
    NamePanel(u->unit, u->highlight, 14);
    // Kept for the switch handler and the callback, which use the pump without finding the row
    // again.
    std::snprintf(m_szFeature2, sizeof m_szFeature2, "%s", u->pump);
    // 3.
    static constexpr uint32_t kStateGroups[] = {1, 2, 15, 16, 17, 18, 19, 20, 21, 22};
    if (!CheckMalfunction(kStateGroups, std::size(kStateGroups))) return;
    // 4. and 5.
    m_dwActive = 0;
    m_dwWaterReceiving = 0;
    // Stands for no destination. Step 9 and the callback then leave the pump's level unread.
    m_nDestination = -1;
    uint32_t receiving = 0;
    // A return of 0 is a failed check, already reported. It must not be taken for a tank that
    // nothing feeds.
    if (isWaterTankReceiving(m_szFeature, &receiving) == 0) return;
    // The pump's own state matters only while nothing feeds the tank. Otherwise m_dwActive stays 0
    // and the pump's running state is not read.
    if (receiving == 0) {
        // 6.
        int32_t active = 0;
        if (!ReadReportedParameter(m_szFeature2, FEATURE_ACTIVE, &active, nullptr)) return;
        // Everything is hidden first so that groups from an earlier state cannot stay beside the
        // new ones.
        for (const uint32_t g : kStateGroups) ShowGroup(g, 0, nullptr);
        if (active != 0) {
            m_dwActive = 1;
            ShowGroup(kRunningGroup, 1, nullptr);
            int32_t read = 0;
            if (!ReadReportedParameter(m_szFeature2, FEATURE_DESTINATION, &read, nullptr)) return;
            const uint32_t destination = static_cast<uint32_t>(read);
            // Tested before the group lookup and before the member is set, so m_nDestination holds
            // only -1 or a biome code here.
            if (!IsBiome(destination)) {
                ReportUnknownDestination(destination, m_szFeature2);
                return;
            }
            // A pump sending to kBiomeDead, for example, shows group 17 beside the running group
            // 2.
            ShowGroup(GroupOfBiome(destination), 1, nullptr);
            m_nDestination = static_cast<int32_t>(destination);
        } else {
            for (const uint32_t g : kStoppedGroups) ShowGroup(g, 1, nullptr);
        }
    } else {
        // 7.
        m_dwWaterReceiving = 1;
        SetImageVisible("overlay", 1);
        for (const uint32_t g : kStateGroups) ShowGroup(g, 0, nullptr);
    }
    // 8.
    if (!ReadStoredGauges(kTankReadouts, std::size(kTankReadouts))) return;
    // 9.
    double level = 0.0;
    // Without a destination the level stays 0, but the gauge is still placed, so slot 4 is filled
    // for later updates.
    if (m_nDestination != -1 &&
        !ReadReportedParameter(m_szFeature2, FEATURE_WATER_LEVEL, nullptr, &level))
        return;
    if (!PlaceGauge(StoredGauge(kPumpSlot), level, kPumpLevelText, FEATURE_WATER_LEVEL,
                    "dlevelbar")) {
        ReportEngineFailure(7, "VN4: Can't find image 'dlevelbar' on water tank panel page.");
        return;
    }
    // 10. and 11.
    if (!ReadAlarmBits()) return;
    // The second argument tells whether the pump was found running, so a stopped pump or a fed
    // tank passes false.
    FinishPanel(kLoopWater, m_dwActive == 1, &TCConsolePage::OnWaterUtilityPanel);
}

void TCConsolePage::BuildAirUtilityPanel()
{
    // 1. and 2.
    const Utility* u = PageUtility(kAirUtilities, Name(), "air-related");
    if (u == nullptr) return;
    NamePanel(u->unit, u->highlight, 0);
    // 3.
    m_dwActive = 0;
    // These resets come before the malfunction check, so a broken lung leaves the page marked as
    // neither running nor fed.
    m_dwAirReceiving = 0;
    m_dwDrawAir = 0;
    m_nDestination = -1;
    // Hidden before the malfunction check, so a build that stops early shows none of the state
    // groups.
    for (const uint32_t g : {1u, 2u, 28u, 29u, 19u, 20u, 21u, 22u, 15u, 16u, 17u, 18u, 23u, 27u})
        ShowGroup(g, 0, nullptr);
    // 4. and 5.
    if (!CheckMalfunction(nullptr, 0)) return;
    uint32_t receiving = 0;
    if (isAirTankReceiving(m_szFeature, &receiving) == 0) return;
    if (receiving == 0) {
        // 6.
        int32_t active = 0;
        if (!ReadPanelValue(FEATURE_ACTIVE, &active, nullptr)) return;
        if (active != 0) {
            m_dwActive = 1;
            int32_t drawAir = 0;
            if (!ReadPanelValue(FEATURE_DRAW_AIR_FROM_BIOME, &drawAir, nullptr)) return;
            // Drawing and releasing both concern the lung's own biome, so either state shows that
            // biome's group.
            const uint32_t ownGroup = GroupOfBiome(u->biome);
            // The destination is not read in this state. m_nDestination stays -1, which makes step
            // 9 show a volume of 0.
            if (drawAir == 1) {
                m_dwDrawAir = 1;
                ShowGroup(ownGroup, 1, nullptr);
                ShowGroup(kDrawAirGroup, 1, nullptr);
            } else {
                int32_t read = 0;
                if (!ReadPanelValue(FEATURE_DESTINATION, &read, nullptr)) return;
                const uint32_t destination = static_cast<uint32_t>(read);
                if (IsBiome(destination)) {
                    ShowGroup(GroupOfBiome(destination), 1, nullptr);
                    ShowGroup(kRunningGroup, 1, nullptr);
                } else if (destination == kRelease) {
                    // The page's own biome stands for release, matching OnAirUtilitySwitch, which
                    // turns a choice of that biome into kRelease.
                    ShowGroup(ownGroup, 1, nullptr);
                    ShowGroup(kReleasingGroup, 1, nullptr);
                } else {
                    ReportUnknownDestination(destination, m_szFeature);
                    return;
                }
                // Reached only with a biome or kRelease, since an unknown value has returned
                // above.
                m_nDestination = static_cast<int32_t>(destination);
            }
        } else {
            for (const uint32_t g : kStoppedGroups) ShowGroup(g, 1, nullptr);
        }
    } else {
        // 7.
        m_dwAirReceiving = 1;
        SetImageVisible("overlay", 1);
    }
    // 8.
    if (!ReadStoredGauges(kLungReadouts, std::size(kLungReadouts))) return;
    // 9. A released lung sends nowhere that has a volume.
    double volume = 0.0;
    // The volume is read for a real biome only; in the other cases the gauge is placed with 0.
    if (m_nDestination != -1 && m_nDestination != static_cast<int32_t>(kRelease) &&
        !ReadPanelValue(FEATURE_DESTINATION_AIR_VOLUME, nullptr, &volume))
        return;
    if (!PlaceGauge(StoredGauge(kLungSlot), volume, kLungVolumeText, FEATURE_DESTINATION_AIR_VOLUME,
                    "dlevelbar")) {
        ReportEngineFailure(7, "VN4: Can't find image 'dlevelbar' on air tank panel page.");
        return;
    }
    // 10. and 11.
    if (!ReadAlarmBits()) return;
    FinishPanel(kLoopAirHiss, m_dwActive == 1, &TCConsolePage::OnAirUtilityPanel);
}

// --- Switch handlers ---------------------------------------------------------------------------

void TCConsolePage::OnWaterUtilitySwitch(uint32_t newMask, uint32_t oldMask)
{
    // 1. and 2.
    for (const uint32_t bit : {1u, 2u}) {
        // Bit 1, the stop, is tested first and so wins if both groups appear in one change.
        if (!Appeared(newMask, oldMask, {bit})) continue;
        const int32_t run = bit == 2 ? 1 : 0;
        // The member and the sound follow only after the write succeeded, so a refused switch
        // leaves the page's record as it was.
        if (!SendUtility(m_szFeature2, FEATURE_ACTIVE, run)) return;
        m_dwActive = static_cast<uint32_t>(run);
        SetLoop(run != 0);
        // A change that starts or stops the pump ends here, even if a destination group appeared
        // with it.
        return;
    }
    // 3. and 4.
    const uint32_t destination = ChosenBiome(newMask, oldMask);
    if (destination == 0) return;
    if (!SendUtility(m_szFeature2, FEATURE_DESTINATION, static_cast<int32_t>(destination))) return;
    m_nDestination = static_cast<int32_t>(destination);
    // 5. The level where the pump now sends.
    double level = 0.0;
    // Read after the new destination was sent, because the pump's level belongs to the place it
    // sends to.
    if (!ReadReportedParameter(m_szFeature2, FEATURE_WATER_LEVEL, nullptr, &level)) return;
    PanelGauge& gauge = StoredGauge(kPumpSlot);
    gauge.value = level;
    // Uses the limits already stored in the gauge; only the value and the bar's length change.
    gauge.barLength = ScaledBarLength(level, gauge.minimum, gauge.maximum, kGaugeBarWidth);
    // The choice is now made, so the chosen group takes the place of the running one.
    ShowGroup(kDestinationChosenGroup, 1, nullptr);
    ShowGroup(kRunningGroup, 0, nullptr);
}

void TCConsolePage::OnAirUtilitySwitch(uint32_t newMask, uint32_t oldMask)
{
    // 1. A stop, or a stop that releases the lung's air.
    if (Appeared(newMask, oldMask, {1, kStopReleaseGroup, kReleaseChosenGroup})) {
        // The lung is stopped before a release is sent, and a failed stop ends the handler with
        // nothing changed.
        if (!SendUtility(m_szFeature, FEATURE_ACTIVE, 0)) return;
        m_dwActive = 0;
        SetLoop(false);
        // Groups 1 and 28 only stop the lung; group 23 also turns its destination to release.
        if (Appeared(newMask, oldMask, {kReleaseChosenGroup})) {
            m_dwDrawAir = 0;
            m_nDestination = static_cast<int32_t>(kRelease);
            SendUtility(m_szFeature, FEATURE_DESTINATION, static_cast<int32_t>(kRelease));
        }
        return;
    }
    // 2. A start, drawing from the biome first when that was chosen.
    if (Appeared(newMask, oldMask, {kRunningGroup, kReleasingGroup, kDrawAirGroup})) {
        // Sent before the start, so that the lung is already set to its own biome when it begins
        // to run. If this write fails the lung is not started.
        if (Appeared(newMask, oldMask, {kDrawAirGroup})) {
            if (!SendUtility(m_szFeature, FEATURE_DRAW_AIR_FROM_BIOME, 1)) return;
            m_dwDrawAir = 1;
        }
        if (!SendUtility(m_szFeature, FEATURE_ACTIVE, 1)) return;
        m_dwActive = 1;
        SetLoop(true);
        return;
    }
    // 3. and 4. The page's own biome means release.
    uint32_t destination = ChosenBiome(newMask, oldMask);
    if (destination == 0) return;
    // The handler keeps no row, so the page's own biome is found again from the page name.
    const Utility* u = FindUtility(kAirUtilities, plat::FieldText(Name(), kPageNameSize), true);
    const uint32_t own = u != nullptr ? u->biome : static_cast<uint32_t>(kBiomeRainforest);
    // On "panelaoc" a new group 16 means kBiomeOcean, the page's own biome, and so becomes
    // kRelease; group 15 there stays the savannah.
    if (destination == own) destination = kRelease;
    // 5.
    if (!SendUtility(m_szFeature, FEATURE_DESTINATION, static_cast<int32_t>(destination))) return;
    m_nDestination = static_cast<int32_t>(destination);
    // 6.
    if (destination < kRelease) {
        double volume = 0.0;
        if (!ReadPanelValue(FEATURE_DESTINATION_AIR_VOLUME, nullptr, &volume)) return;
        PanelGauge& gauge = StoredGauge(kLungSlot);
        gauge.value = volume;
        gauge.barLength = ScaledBarLength(volume, gauge.minimum, gauge.maximum, kGaugeBarWidth);
    }
    // 7.
    const bool release = destination == kRelease;
    // Groups 1 and 28 take turns: a biome shows 1 and hides 28 and 23, a release does the reverse.
    // The running, releasing and drawing groups are hidden either way.
    ShowGroup(1, release ? 0 : 1, nullptr);
    ShowGroup(kRunningGroup, 0, nullptr);
    ShowGroup(kStopReleaseGroup, release ? 1 : 0, nullptr);
    ShowGroup(kReleasingGroup, 0, nullptr);
    ShowGroup(kReleaseChosenGroup, release ? 1 : 0, nullptr);
    ShowGroup(kDrawAirGroup, 0, nullptr);
}

// --- Callbacks ---------------------------------------------------------------------------------

void TCConsolePage::OnWaterUtilityPanel(uint32_t phase)
{
    // Other phases must not reach the name exchange below.
    if (phase != 1 && phase != 2) return;
    // 1.
    RefreshReadouts(kTankReadouts, std::size(kTankReadouts), phase);
    // 2. The pump's level is the pump's to answer.
    if (m_nDestination != -1) {
        // RefreshStoredGauge takes no feature name, so the pump's name is put into m_szFeature for
        // that one call. The copy has the member's size and keeps the tank's name whole.
        char tank[sizeof m_szFeature];
        std::snprintf(tank, sizeof tank, "%s", m_szFeature);
        // At most 20 characters of the pump's name are taken; the names in the table are shorter
        // than that.
        std::snprintf(m_szFeature, sizeof m_szFeature, "%.20s", m_szFeature2);
        RefreshStoredGauge(kPumpSlot, phase);
        // Must be put back before the watch below, which looks m_szFeature up among the tanks; a
        // pump's name would match no row and be reported.
        std::snprintf(m_szFeature, sizeof m_szFeature, "%s", tank);
    }
    // 3. and 4.
    if (phase == 2 && UtilityChanged(m_dwActive, m_szFeature2, m_dwWaterReceiving, m_szFeature,
                                     isWaterTankReceiving))
        m_dwRebuild = 1;
}

void TCConsolePage::OnAirUtilityPanel(uint32_t phase)
{
    // Refreshing takes place in phases 1 and 2; the watch for a changed state runs in phase 2
    // alone.
    if (phase != 1 && phase != 2) return;
    // 1. and 2.
    RefreshReadouts(kLungReadouts, std::size(kLungReadouts), phase);
    // The same condition as in the builder: without a biome to send to, the volume keeps the 0 it
    // was placed with.
    if (m_nDestination != -1 && m_nDestination != static_cast<int32_t>(kRelease))
        RefreshStoredGauge(kLungSlot, phase);
    // 3. and 4.
    if (phase == 2 &&
        UtilityChanged(m_dwActive, m_szFeature, m_dwAirReceiving, m_szFeature, isAirTankReceiving))
        m_dwRebuild = 1;
}
