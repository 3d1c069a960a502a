// TCConsolePage: the status screens the engine fills from game values (the cels' health, the
// pod's place, the biome overview), the e-mail lamp and inbox, and the indicators panels share
// (a level's range image, the alarm lamp, the active group).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/base/engine_log.h"
#include "engine/base/input_helpers.h"
#include "engine/console/console_page.h"
#include "engine/console/console_parameters.h"
#include "engine/console/console_sounds.h"
#include "engine/link/control_program.h"
#include "engine/session/saved_game_header.h"
#include "interface/event_table.h"
#include "interface/feature_parameters.h"
#include "platform/base/ascii.h"

namespace {

// The cels of the health map; each has the images "<cel>d", "<cel>u" and "<cel>h".
constexpr const char* kCels[] = {
    "s1",  "s2",  "s3",  "s4",  "s5", "s6", "s7", "s8", "s9", "o1", "ocean", "db1", "db3", "db4",
    "db5", "db6", "db7", "db9", "ce", "r1", "r2", "r3", "r4", "r5", "r6",    "r7",  "r8",  "r9"};

// The pod's stops by their biome code, 21..25.
constexpr const char* kPodItems[] = {"podrf", "podsav", "podevo", "podoc", "podhouse"};

// The biome overview: per biome its health value and its dead, dying, recovering and healthy
// images, in the order they are read.
struct Biome {
    uint32_t id;
    const char* images[4];
};
// The row order ties the arrays together: row i belongs to health[i] and falling[i] in
// DrawBiomeHealthScreen, and the position of an image in its row is the state computed there.
constexpr Biome kBiomes[] = {
    {SIM_DEAD_BIOME_HEALTH, {"evoded", "evody", "evorej", "evohealth"}},
    {SIM_RAINFOREST_BIOME_HEALTH, {"rfded", "rfdy", "rfrej", "rfhealth"}},
    {SIM_SAVANNAH_BIOME_HEALTH, {"savded", "savdy", "savrej", "savhealth"}},
    {SIM_OCEAN_BIOME_HEALTH, {"ocded", "ocdy", "ocrej", "ochealth"}},
};
constexpr const char* kOverviewImages[] = {"biogood", "biobad", "okpower", "nopower"};
constexpr double kDeadHealth = 20.0, kGoodHealth = 50.0;

// A level's range images by the whole value below which each stands.
struct Range {
    double below;
    const char* name;
};
// The rows must rise, since the first limit above the level wins. Limits are one past the last
// whole number shown: 20 is below 21 and gives "10to20". The last row takes everything from 81 up.
constexpr Range kRanges[] = {{10, "0to9"},   {21, "10to20"}, {41, "21to40"},
                             {61, "41to60"}, {81, "61to80"}, {1e300, "81plus"}};
constexpr int32_t kRangeSize = 57;
constexpr uint32_t kActiveGroup = 25;
// This is the stored gauge slot, counted from 1, whose value chooses the range image.
constexpr uint32_t kLevelGauge = 2;

constexpr plat::Point kEmailDateAt{253, 116};
// The limit excludes the terminator, so the stored date takes up to 100 bytes.
constexpr uint32_t kEmailDateMax = 99;
constexpr uint32_t kFullWidth = 0xFFFFFFFF;

}  // namespace

// --- Status screens --------------------------------------------------------------------------

void TCConsolePage::ShowHealthState(uint32_t phase)
{
    if (!NameIs("health")) return;
    for (const char* cel : kCels) {
        int32_t state = 0;
        // Phase 0 is the first filling and reports a failed read; later refreshes stay silent, so
        // that a lasting failure does not fill the log. The return leaves the remaining cels as
        // they were.
        if (!ReadConsoleParameter(cel, SIM_HEALTH_STATE, &state, nullptr)) {
            if (phase == 0) {
                ReportEngineFailure(7,
                                    "VN4: Failed to get the value of parameter SIM_HEALTH_STATE "
                                    "for SylvaNox feature '%s'.",
                                    cel);
            }
            return;
        }
        // A value outside the three states is reported in every phase, but costs only this cel its
        // update; the loop goes on with the next.
        if (state < static_cast<int32_t>(SIM_HEALTH_DEAD) ||
            state > static_cast<int32_t>(SIM_HEALTH_GOOD)) {
            ReportEngineFailure(7,
                                "VN4: Unknown value (%lu) returned for parameter SIM_HEALTH_STATE "
                                "for SylvaNox feature '%s'.",
                                static_cast<unsigned long>(static_cast<uint32_t>(state)), cel);
            continue;
        }
        const char suffixes[] = {'d', 'u', 'h'};
        for (int32_t i = 0; i < 3; ++i) {
            char image[16];
            std::snprintf(image, sizeof image, "%s%c", cel, suffixes[i]);
            // This relies on the three states being consecutive numbers in the order of the
            // suffixes. For "s1" in the state SIM_HEALTH_DEAD + 1, "s1u" is shown while "s1d" and
            // "s1h" are hidden.
            SetImageVisible(image, state == static_cast<int32_t>(SIM_HEALTH_DEAD) + i ? 1 : 0);
        }
    }
    if (phase == 1) {
        PaintOrnaments();
        RequestRecompose();
    }
}

void TCConsolePage::ShowPodPosition(uint32_t phase)
{
    if (!NameIs("pod")) return;
    int32_t position = 0;
    if (!ReadConsoleParameter("fPod", FEATURE_POD_POSITION, &position, nullptr)) {
        if (phase == 0)
            ReportEngineFailure(7,
                                "VN4: Failed to get the value of parameter FEATURE_POD_POSITION");
        return;
    }
    // A refresh with an unmoved pod ends here without painting. Phase 0 goes on regardless,
    // because the page's images and hotspots have yet to be set.
    if (phase == 1 && static_cast<uint32_t>(position) == m_dwPodPosition) return;
    // The position is kept before it is checked, so refreshes report an invalid value once and not
    // again until it changes.
    m_dwPodPosition = static_cast<uint32_t>(position);
    // Everything is switched off first, so that at most one stop is shown and can be clicked, and
    // none for an invalid position.
    for (const char* item : kPodItems) {
        SetImageVisible(item, 0);
        SetHotspotEnabled(item, 0);
    }
    if (position < static_cast<int32_t>(kBiomeRainforest) ||
        position > static_cast<int32_t>(kBiomeHouse)) {
        ReportEngineFailure(7, "VN4: Invalid pod position value %lu",
                            static_cast<unsigned long>(m_dwPodPosition));
        return;
    }
    // With the codes 21 to 25, position 23 gives index 2, "podevo".
    const char* item = kPodItems[position - static_cast<int32_t>(kBiomeRainforest)];
    SetImageVisible(item, 1);
    SetHotspotEnabled(item, 1);
    if (phase == 1) {
        PaintOrnaments();
        RequestRecompose();
        // The hotspots have changed, possibly under a pointer at rest, so a mouse move is posted
        // to have it looked at again.
        PostMouseMoveMessage(0);
    }
}

void TCConsolePage::DrawBiomeHealthScreen(uint32_t phase)
{
    if (!NameIs("menuscreen")) return;
    double health[4] = {};
    int32_t falling[4] = {};
    // All values are read before an image is touched, so a failed read leaves the screen as it
    // was. One read gives both the health, as the floating-point value, and the falling flag, as
    // the integer.
    for (size_t i = 0; i < 4; ++i) {
        if (ReadConsoleParameter(nullptr, kBiomes[i].id, &falling[i], &health[i])) continue;
        if (phase == 0) {
            ReportEngineFailure(7, "VN4: Failed to get the value of parameter %s",
                                FeatureParameterName(kBiomes[i].id));
        }
        return;
    }
    int32_t disconnected = 0;
    if (!ReadConsoleParameter(nullptr, WORLD_AEB_POWER_DISCONNECTED, &disconnected, nullptr)) {
        if (phase == 0) {
            ReportEngineFailure(
                7, "VN4: Failed to get the value of parameter WORLD_AEB_POWER_DISCONNECTED");
        }
        return;
    }
    // 1.
    for (const Biome& b : kBiomes)
        for (const char* image : b.images) SetImageVisible(image, 0);
    // With all images hidden, the steps below need only show theirs, and nothing remains from the
    // previous state.
    for (const char* image : kOverviewImages) SetImageVisible(image, 0);
    // 2.
    bool allGood = true;
    // One poor biome decides for all: three at 80 and one at 40 give "biobad".
    for (double h : health) allGood = allGood && h > kGoodHealth;
    SetImageVisible(allGood ? "biogood" : "biobad", 1);
    // 3.
    for (size_t i = 0; i < 4; ++i) {
        // The result indexes the biome's images. Health 15 gives 0; 35 gives 1 while falling and
        // otherwise 2; 70 gives 3. The falling flag counts only in the middle band.
        const size_t shown = health[i] < kDeadHealth   ? 0
                             : health[i] < kGoodHealth ? (falling[i] != 0 ? 1 : 2)
                                                       : 3;
        SetImageVisible(kBiomes[i].images[shown], 1);
    }
    // 4.
    SetImageVisible(disconnected != 0 ? "nopower" : "okpower", 1);
    // 5.
    if (phase == 1) {
        PaintOrnaments();
        RequestRecompose();
    }
}

// --- E-mail ----------------------------------------------------------------------------------

void TCConsolePage::PaintEmailLamp()
{
    // The lamp needs both its lit and its unlit image on the page, and one of them chosen in
    // m_nLampImage; a page without them is simply left alone.
    if (m_Specials.ewait >= 0 && m_Specials.ewaitoff >= 0 && m_nLampImage >= 0) {
        PaintImage(static_cast<uint32_t>(m_nLampImage), m_Specials.ewaitAt.x, m_Specials.ewaitAt.y,
                   m_pTarget, 0, 0, nullptr, kFullWidth);
        RequestRecompose();
    }
    // This image does not depend on the lamp and is painted whenever the page has it.
    if (m_Specials.numail >= 0) {
        PaintImage(static_cast<uint32_t>(m_Specials.numail), m_Specials.numailAt.x,
                   m_Specials.numailAt.y, m_pTarget, 0, 0, nullptr, kFullWidth);
    }
}

void TCConsolePage::CheckHaskowEmail(uint32_t phase)
{
    if (m_dwMode != kConsoleMainPage || !m_bLoaded) return;
    const bool lamp = m_Specials.ewait >= 0 && m_Specials.ewaitoff >= 0;
    // emailState moves one way here: 0 before the mail arrives, 1 once it has, and 2 after
    // AfterAction sees it opened. It lives outside the page, so the arrival is handled only once
    // however often pages change.
    if (g_ConsoleAccess.emailState == 0) {
        int32_t arrived = 0;
        if (!ReadConsoleParameter(nullptr, HASKOW_EMAIL_HAS_ARRIVED, &arrived, nullptr)) {
            if (phase == 0)
                ReportEngineFailure(7, "VN4: Failed to get the value of HASKOW_EMAIL_HAS_ARRIVED.");
            return;
        }
        if (arrived == 0) return;
        // The image is chosen before PaintEmailLamp, which paints whatever m_nLampImage holds.
        if (lamp) m_nLampImage = m_Specials.ewait;
        PaintEmailLamp();
        g_ConsoleAccess.emailState = 1;
        // The date is read within the library's part of the buffer and kept short.
        char buffer[kConsoleQueryBufferSize] = {};
        // Any answer but 1 leaves the stored date untouched; the mail still counts as arrived.
        if (g_ControlProgram.OnConsoleQuery(kConsoleQueryDate, buffer) == 1) {
            // The bounded length guards against a text without a terminator. A text of 120
            // characters, if the buffer part allows it, is cut to 99, and the terminator goes to
            // index 99.
            const size_t length = strnlen(buffer, kConsoleQueryTextSize);
            const size_t kept = length < kEmailDateMax ? length : kEmailDateMax;
            std::memcpy(g_ConsoleAccess.emailDate, buffer, kept);
            g_ConsoleAccess.emailDate[kept] = '\0';
        }
        return;
    }
    if (g_ConsoleAccess.emailState != 1) return;
    // The lamp blinks once a second.
    if (lamp) {
        // In phase 1 odd ticks show the unlit image and even ticks the lit one; in other phases
        // the lamp is lit.
        m_nLampImage =
            phase == 1 && (m_dwTickCounter & 1) != 0 ? m_Specials.ewaitoff : m_Specials.ewait;
    }
    PaintEmailLamp();
}

void TCConsolePage::UpdateEmailPage(uint32_t phase)
{
    if (!NameIs("emailin")) return;
    // Both items are cleared first, so that before any mail has arrived neither is shown or can be
    // clicked.
    for (const char* item : {"bolder", "extra"}) {
        SetImageVisible(item, 0);
        SetHotspotEnabled(item, 0);
    }
    const char* shown = g_ConsoleAccess.emailState == 1   ? "bolder"
                        : g_ConsoleAccess.emailState == 2 ? "extra"
                                                          : nullptr;
    if (shown != nullptr) {
        SetImageVisible(shown, 1);
        SetHotspotEnabled(shown, 1);
    }
    if (phase == 1) {
        PaintOrnaments();
        RequestRecompose();
        PostMouseMoveMessage(0);
    }
}

void TCConsolePage::DrawEmailDate()
{
    if (m_pTarget == nullptr) return;
    // The area runs from the date's corner to the page's right and bottom edges, so the text is
    // bounded by the page and not by a field of its own.
    const plat::Rect area{kEmailDateAt.x, kEmailDateAt.y, static_cast<int32_t>(m_dwWidth),
                          static_cast<int32_t>(m_dwHeight)};
    DrawPageText(g_ConsoleAccess.emailDate, area, plat::PaletteRgb(255, 255, 255),
                 plat::kDtLeft | plat::kDtTop | plat::kDtSingleLine | plat::kDtNoPrefix);
    RequestRecompose();
}

void TCConsolePage::PaintEmail()
{
    if (g_ConsoleAccess.emailState == 1) PaintEmailLamp();
    // The mask starts at 0, so the date stays undrawn unless GetGroupMask reports the readout
    // group as shown.
    uint32_t mask = 0;
    GetGroupMask(&mask);
    if (NameIs("emailin") && ((mask >> kReadoutGroup) & 1) != 0) DrawEmailDate();
}

void TCConsolePage::AfterAction(const ConsoleActionRecord* record)
{
    if (!m_bLoaded || m_dwMode != kConsoleMainPage || record == nullptr) return;
    // On the other main pages an action may concern a probe; only the inbox handles its items
    // here.
    if (!NameIs("emailin")) {
        SelectProbe(record);
        return;
    }
    // The name is taken as a field of fixed size, with kPageNameSize as the bound.
    const std::string_view item = plat::FieldText(record->szName, kPageNameSize);
    if (plat::EqualsNoCase(item, "bolder")) {
        // The state must change before the update, which picks the item by it: "bolder" gives way
        // to "extra". From then on CheckHaskowEmail also stops blinking the lamp.
        g_ConsoleAccess.emailState = 2;
        UpdateEmailPage(1);
    } else if (plat::EqualsNoCase(item, "extra")) {
        DrawEmailDate();
    }
}

// --- Panel indicators ------------------------------------------------------------------------

void TCConsolePage::ShowRangeImage(uint32_t phase)
{
    // Phase 1 only repaints the image already chosen; phase 2 reads the level again and changes
    // the image when the level has moved into another range.
    if (phase == 1) {
        if (m_nRangeImage >= 0) {
            PaintImage(static_cast<uint32_t>(m_nRangeImage), m_rcRange.left, m_rcRange.top,
                       m_pTarget, 0, 0, nullptr, kFullWidth);
        }
        return;
    }
    if (phase != 2) return;
    const char* name = RangeImageName();
    if (std::strcmp(name, m_szRange) == 0) return;
    // The new name is stored even when its image is missing, so the search and this return happen
    // once per change and not on every poll.
    if (!TakeRangeImage(name)) return;
    ShowRangeImage(1);
    RequestRecompose();
}

const char* TCConsolePage::RangeImageName() const
{
    // The fraction is cut before comparing: 20.9 becomes 20 and stays in "10to20", where the bare
    // value would also be below 21, and -0.5 counts as 0.
    const double level = std::trunc(m_aStoredGauges[kLevelGauge - 1].value);
    for (const Range& r : kRanges)
        if (level < r.below) return r.name;
    // Reached when no comparison holds, as with a value that is not a number; the function
    // therefore never returns null.
    return kRanges[std::size(kRanges) - 1].name;
}

bool TCConsolePage::TakeRangeImage(const char* name)
{
    std::snprintf(m_szRange, sizeof m_szRange, "%s", name);
    const int32_t i = FindImageOrnament(name);
    if (i < 0) {
        // With -1 the repaint in phase 1 draws nothing, instead of the image of the previous
        // range.
        m_nRangeImage = -1;
        return false;
    }
    const OrnamentRecord& o = m_Ornaments[static_cast<size_t>(i)];
    m_nRangeImage = static_cast<int32_t>(o.imageNumber);
    m_rcRange = plat::Rect{o.x, o.y, o.x + kRangeSize, o.y + kRangeSize};
    return true;
}

void TCConsolePage::ShowAlarms(uint32_t phase, const plat::Point& at, uint32_t fill, uint32_t maskA,
                               uint32_t maskB)
{
    if (phase == 1) {
        if (m_Specials.dangerlev < 0) return;
        // The box is 15 by 13, placed 19 to the left of the given point and 3 above it: for (100,
        // 50) it spans 81 to 96 across and 47 to 60 down.
        const plat::Rect box{at.x - 19, at.y - 3, at.x - 19 + 15, at.y - 3 + 13};
        // The background is filled first, so a lamp whose alarms have ended disappears by this
        // step alone.
        FillRect(box, static_cast<uint8_t>(fill));
        if ((m_dwAlarmBits & (maskA | maskB)) != 0) {
            PaintImage(static_cast<uint32_t>(m_Specials.dangerlev), box.left, box.top, m_pTarget, 1,
                       0x0000FFFF, nullptr, kFullWidth);
        }
        return;
    }
    if (phase != 2) return;
    int32_t value = 0;
    if (!ReadConsoleParameter(m_szFeature, FEATURE_ALARMS, &value, nullptr)) {
        ReportEngineFailure(7,
                            "VN4: Failed to get the value of parameter FEATURE_ALARMS for "
                            "feature '%s'.",
                            m_szFeature);
        return;
    }
    const uint32_t bits = static_cast<uint32_t>(value);
    bool changed = false;
    for (const uint32_t mask : {maskA, maskB}) {
        // Only the bits of the two masks are compared, so a change in other alarms causes no
        // repaint.
        if ((m_dwAlarmBits & mask) == (bits & mask)) continue;
        if ((bits & mask) != 0) {
            m_dwAlarmBits |= mask;
        } else {
            m_dwAlarmBits &= ~mask;
        }
        changed = true;
    }
    if (!changed) return;
    // The call with phase 1 paints from m_dwAlarmBits, so the bits had to be updated first.
    ShowAlarms(1, at, fill, maskA, maskB);
    RequestRecompose();
}

bool TCConsolePage::RefreshActive(uint32_t phase)
{
    int32_t value = 0;
    if (!ReadConsoleParameter(m_szFeature, FEATURE_ACTIVE, &value, nullptr)) {
        ReportEngineFailure(7,
                            "VN4: Failed to get the value of parameter FEATURE_ACTIVE for "
                            "SylvaNox feature '%s'.",
                            m_szFeature);
        return false;
    }
    // Any nonzero value becomes 1, because the panel builders test m_dwActive == 1.
    const uint32_t active = value != 0 ? 1 : 0;
    // In phase 1 the comparison is skipped: m_dwActive may still hold the value of an earlier
    // panel, and the group must be set in any case.
    if (phase != 1 && active == m_dwActive) return true;
    m_dwActive = active;
    ShowGroup(kActiveGroup, active, nullptr);
    // While a panel is being built, painting and sound are left to the builder's later steps; what
    // follows is for a panel already on show.
    if (phase == 1) return true;
    KeepPanelMask();
    PaintOrnaments();
    RequestRecompose();
    // The sound follows the state only when the panel has a loop; without one the number is not
    // above 0.
    if (m_nLoopSound > 0) {
        if (active != 0) {
            StartConsoleLoop(static_cast<uint32_t>(m_nLoopSound));
        } else {
            StopConsoleLoop(static_cast<uint32_t>(m_nLoopSound));
        }
    }
    return true;
}
