// TCConsolePage: the sensor pages of the main page. Which probes are in alarm for the page's
// quantity, and the reading of one probe (or one world value) as text, a bar growing upwards
// and range or weather icons.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/base/engine_log.h"
#include "engine/console/console.h"
#include "engine/console/console_page.h"
#include "engine/console/console_parameters.h"
#include "engine/display/display_manager.h"
#include "interface/feature_parameters.h"
#include "platform/base/ascii.h"
#include "platform/gfx/surface.h"

namespace {

// The probes whose alarms the sensor pages show; the state is shared by every load of a page.
struct SensorAlarm {
    const char* image;
    const char* probe;
};
// The order matters: `first` and `last` in kSensorAlarmPages are row numbers of this table, with
// rows 0 to 20 watched by one set of pages and row 21, fuwprobe, by the other. A row put in before
// the end shifts those ranges.
constexpr SensorAlarm kSensorAlarms[] = {
    {"alsav1", "fs1probe"}, {"alsav2", "fs2probe"}, {"alsav3", "fs3probe"}, {"alsav4", "fs4probe"},
    {"alsav5", "fs5probe"}, {"alsav6", "fs6probe"}, {"alsav7", "fs7probe"}, {"alsav8", "fs8probe"},
    {"alsav9", "fs9probe"}, {"aloc", "fo2probe"},   {"alevo1", "fdb3prob"}, {"alevo2", "fdb6prob"},
    {"alrf1", "fr1probe"},  {"alrf2", "fr2probe"},  {"alrf3", "fr3probe"},  {"alrf4", "fr4probe"},
    {"alrf5", "fr5probe"},  {"alrf6", "fr6probe"},  {"alrf7", "fr7probe"},  {"alrf8", "fr8probe"},
    {"alrf9", "fr9probe"},  {"aluw", "fuwprobe"},
};
constexpr size_t kSensorAlarmCount = std::size(kSensorAlarms);
// 1 for a probe in alarm, otherwise 0. A page writes only the rows of its own range, so the rows
// outside it still hold what an earlier page left there.
uint32_t g_aSensorAlarmStates[kSensorAlarmCount] = {};

// Per page: the quantity's too-high and too-low alarm bits and the probes it watches.
struct SensorAlarmPage {
    // Either bit puts a probe in alarm. A mask of 0 stands for a side that has no alarm: "pollut"
    // tests 0x1000 alone and "ocalg" 0x40000 alone.
    uint32_t maskA, maskB;
    const char* page;
    // Rows of kSensorAlarms with both ends included, so 21 to 21 is one probe and not an empty
    // range.
    uint32_t first, last;
};
// "oxyair" and "ocoxy" test the same two bits; what tells them apart is the range of probes, 0 to
// 20 against 21.
constexpr SensorAlarmPage kSensorAlarmPages[] = {
    {0x100, 0x200, "co2", 0, 20},
    {0x2000, 0x4000, "humid", 0, 20},
    {0x2000000, 0x4000000, "press", 0, 20},
    {0x1, 0x2, "airtmp", 0, 20},
    {0x1000, 0x0, "pollut", 0, 20},
    {0x400, 0x800, "oxyair", 0, 20},
    {0x40, 0x80, "swc", 0, 20},
    {0x4, 0x8, "soiltm", 0, 20},
    {0x200000, 0x400000, "level", 21, 21},
    {0x0, 0x40000, "ocalg", 21, 21},
    {0x80000, 0x100000, "ohealth", 21, 21},
    {0x10000, 0x20000, "octemp", 21, 21},
    {0x400, 0x800, "ocoxy", 21, 21},
    {0x10, 0x20, "ph", 21, 21},
};

// The probes a readout page can show: the item chosen on the page and its highlight image.
struct Probe {
    const char* probe;
    const char* item;
    const char* highlight;
};
// Row numbers of this table are used outside it: `fixedProbe` 21 means fuwprobe, and a saved game
// stores the chosen probe as its row. New probes in the middle would make an old save select
// another one. The "null" row is no probe: it stands for a world value and has no highlight.
constexpr Probe kProbes[] = {
    {"fs1probe", "16_senss1", "hiprobs1"},
    {"fs2probe", "16_senss2", "hiprobs2"},
    {"fs3probe", "16_senss3", "hiprobs3"},
    {"fs4probe", "16_senss4", "hiprobs4"},
    {"fs5probe", "16_senss5", "hiprobs5"},
    {"fs6probe", "16_senss6", "hiprobs6"},
    {"fs7probe", "16_senss7", "hiprobs7"},
    {"fs8probe", "16_senss8", "hiprobs8"},
    {"fs9probe", "16_senss9", "hiprobs9"},
    {"fo2probe", "16_senso1", "hiprobo1"},
    {"fdb3prob", "16_sense1", "hiprobe1"},
    {"fdb6prob", "16_sense2", "hiprobe2"},
    {"fr1probe", "16_sensr1", "hiprobr1"},
    {"fr2probe", "16_sensr2", "hiprobr2"},
    {"fr3probe", "16_sensr3", "hiprobr3"},
    {"fr4probe", "16_sensr4", "hiprobr4"},
    {"fr5probe", "16_sensr5", "hiprobr5"},
    {"fr6probe", "16_sensr6", "hiprobr6"},
    {"fr7probe", "16_sensr7", "hiprobr7"},
    {"fr8probe", "16_sensr8", "hiprobr8"},
    {"fr9probe", "16_sensr9", "hiprobr9"},
    {"fuwprobe", "16_sensor", "hiuw"},
    {"null", "null", "null"},
};
constexpr int32_t kProbeCount = static_cast<int32_t>(std::size(kProbes));

// The readout of each sensor page.
struct Readout {
    const char* page;
    const char* bar;  // null: no bar
    uint32_t barHeight;
    plat::Rect text;
    uint32_t id;
    // The readings at which the bar is empty and full. On the "co2" page the maximum gives way to
    // the limit of the scale in use.
    double minimum, maximum;
    int32_t fixedProbe;  // -1: the player picks one
};
constexpr Readout kReadouts[] = {
    {"ph", "phbar", 46, {394, 444, 427, 458}, FEATURE_PH, 6, 10, 21},
    {"co2", "co2bar", 46, {131, 374, 172, 388}, FEATURE_CO2, 0, 100, -1},
    {"humid", "humbar", 51, {203, 423, 244, 437}, FEATURE_HUMIDITY, 0, 100, -1},
    {"press", "presbar", 51, {244, 441, 284, 455}, FEATURE_PARAMETER_29_PRESSURE, 800, 1200, -1},
    {"airtmp", "airbar", 51, {275, 448, 316, 462}, FEATURE_AIR_TEMPERATURE, -10, 40, -1},
    {"pollut", "pollbar", 51, {395, 366, 426, 380}, FEATURE_POLLUTION, 0, 20, -1},
    {"oxyair", "oxybar", 46, {359, 448, 400, 462}, FEATURE_OXYGEN, 0, 25, -1},
    {"swc", "swcbar", 51, {230, 443, 271, 457}, FEATURE_SOIL_WATER, 0, 50, -1},
    {"soiltm", "soilbar", 51, {275, 448, 316, 462}, FEATURE_SOIL_TEMPERATURE, -10, 40, -1},
    {"level", "levbar", 46, {140, 374, 181, 388}, FEATURE_WATER_LEVEL, 0, 100, 21},
    {"ocalg", "clarbar", 51, {178, 442, 219, 456}, FEATURE_WATER_CLARITY, 0, 100, 21},
    {"ohealth", "salbar", 51, {244, 441, 285, 455}, FEATURE_WATER_SALINITY, 0, 10, 21},
    {"octemp", "octbar", 51, {267, 448, 308, 462}, FEATURE_WATER_TEMPERATURE, -10, 40, 21},
    {"ocoxy", "ocoxbar", 46, {346, 350, 381, 364}, FEATURE_OXYGEN, 0, 5, 21},
    {"xtemp", nullptr, 0, {108, 427, 139, 441}, WORLD_TEMPERATURE, -10, 40, -1},
    {"xwind", nullptr, 0, {243, 456, 274, 470}, WORLD_WINDSPEED, 0, 30, -1},
    {"xsun", nullptr, 0, {346, 427, 377, 441}, WORLD_CLOUD_COVER, 0, 100, -1},
    {"rain", nullptr, 0, {108, 427, 139, 441}, FEATURE_PARAMETER_46_TIME, 0, 250, -1},
    {"wind", nullptr, 0, {264, 404, 294, 418}, FEATURE_WINDSPEED, 0, 30, -1},
    {"light", nullptr, 0, {346, 427, 377, 441}, FEATURE_LIGHT, 0, 100, -1},
};

// The weather pages' icons: below the first limit the first, below the second the second.
struct WeatherIcons {
    const char* page;
    double first, second;
    const char* icons[3];
};
// Being listed here does more than choose icons: IsWeatherPage looks pages up in this table, so a
// page added to it reads a world value and no longer lets the player pick a probe.
constexpr WeatherIcons kWeatherIcons[] = {
    {"xwind", 7.0, 14.0, {"xwind1", "xwind2", "xwind3"}},
    {"xsun", 33.0, 66.0, {"xsun1", "xsun2", "xsun3"}},
    {"xtemp", 5.0, 18.0, {"xtemp1", "xtemp2", "xtemp3"}},
};

// The carbon-dioxide page shows its reading on one of three scales.
constexpr double kCo2Scales[] = {0.1, 5.0, 100.0};
constexpr const char* kCo2Ranges[] = {"rangea", "rangeb", "rangec"};

constexpr plat::ColorRef kReadingColour = plat::PaletteRgb(76, 74, 74);
constexpr uint32_t kBarWidth = 3;
constexpr uint32_t kWarningGroup = 16;

size_t Co2Scale(double reading)
{
    if (reading < kCo2Scales[0]) return 0;
    if (reading < kCo2Scales[1]) return 1;
    return 2;
}

bool IsWeatherPage(std::string_view page)
{
    for (const WeatherIcons& w : kWeatherIcons)
        if (plat::EqualsNoCase(page, w.page)) return true;
    return false;
}

// The format the tick compares a reading in: finer than the one shown where the page needs it.
const char* ComparisonFormat(uint32_t id)
{
    if (id == FEATURE_CO2) return "%.3f";
    // Oxygen is shown with one decimal, so 20.91 and 20.94 both read 20.9, but here they differ
    // and lead to a repaint.
    if (id == FEATURE_OXYGEN) return "%.2f";
    return "%.1f";
}

}  // namespace

// A number past the table is answered with 0, the same as a probe that is not in alarm.
uint32_t TCConsolePage::SensorAlarmState(uint32_t n)
{
    return n < kSensorAlarmCount ? g_aSensorAlarmStates[n] : 0;
}

// --- Alarms ------------------------------------------------------------------------------------

void TCConsolePage::ShowSensorAlarm()
{
    // Stays -1 on a page without an alarm row, and with that ShowWarning and UpdateSensorAlarms do
    // nothing.
    m_nSensorAlarmRow = -1;
    for (size_t row = 0; row < std::size(kSensorAlarmPages); ++row) {
        if (!NameIs(kSensorAlarmPages[row].page)) continue;
        m_nSensorAlarmRow = static_cast<int32_t>(row);
        break;
    }
    if (m_nSensorAlarmRow < 0) return;
    const SensorAlarmPage& page = kSensorAlarmPages[m_nSensorAlarmRow];
    for (uint32_t n = page.first; n <= page.last; ++n) {
        // Cleared before the read, so that a probe that cannot be read does not keep the alarm of
        // the page shown before.
        g_aSensorAlarmStates[n] = 0;
        int32_t alarms = 0;
        if (!ReadConsoleParameter(kSensorAlarms[n].probe, FEATURE_ALARMS, &alarms, nullptr)) {
            ReportEngineFailure(
                7,
                "VN4: Failed to get the value of parameter FEATURE_ALARMS for SylvaNox sensor "
                "'%s'.",
                kSensorAlarms[n].probe);
            return;
        }
        // On the "co2" page the masks join to 0x300: alarms of 0x200 give 1, while 0x400, an
        // oxygen alarm, gives 0.
        g_aSensorAlarmStates[n] =
            (static_cast<uint32_t>(alarms) & (page.maskA | page.maskB)) != 0 ? 1 : 0;
    }
}

void TCConsolePage::ShowWarning()
{
    if (m_nSensorAlarmRow < 0) return;
    const SensorAlarmPage& page = kSensorAlarmPages[m_nSensorAlarmRow];
    bool any = false;
    for (uint32_t n = page.first; n <= page.last; ++n) any = any || g_aSensorAlarmStates[n] != 0;
    // The general warning does not depend on any group; one probe in alarm is enough for it.
    if (any) DisplayImage("warn", nullptr, m_pTarget, 0xFFFFFFFF);
    uint32_t mask = 0;
    GetGroupMask(&mask);
    // Group 16 is bit 16 of the mask, 0x10000. While it is off, the images of the single probes
    // are left out.
    if (((mask >> kWarningGroup) & 1) == 0) return;
    for (uint32_t n = page.first; n <= page.last; ++n)
        if (g_aSensorAlarmStates[n] != 0)
            DisplayImage(kSensorAlarms[n].image, nullptr, m_pTarget, 0xFFFFFFFF);
}

// The later counterpart of ShowSensorAlarm. It reads the same probes but reports nothing: a failed
// read keeps the probe's last state. All probes are read before the page is painted, so several
// changes at once cost one repaint, and no change costs none.
void TCConsolePage::UpdateSensorAlarms()
{
    if (m_nSensorAlarmRow < 0) return;
    const SensorAlarmPage& page = kSensorAlarmPages[m_nSensorAlarmRow];
    bool changed = false;
    for (uint32_t n = page.first; n <= page.last; ++n) {
        int32_t alarms = 0;
        if (!ReadConsoleParameter(kSensorAlarms[n].probe, FEATURE_ALARMS, &alarms, nullptr))
            continue;
        const uint32_t state =
            (static_cast<uint32_t>(alarms) & (page.maskA | page.maskB)) != 0 ? 1 : 0;
        if (state == g_aSensorAlarmStates[n]) continue;
        g_aSensorAlarmStates[n] = state;
        changed = true;
    }
    if (!changed) return;
    PaintOrnaments();
    RequestRecompose();
}

// --- Readouts ----------------------------------------------------------------------------------

void TCConsolePage::ShowWeatherSensor()
{
    // 1.
    m_nProbeRow = -1;
    // With the probe row at -1 as well, ReadSensorValue and DrawSensorValue do nothing, whichever
    // return is taken below.
    m_nReadoutRow = -1;
    // 2.
    for (size_t row = 0; row < std::size(kReadouts); ++row) {
        if (!NameIs(kReadouts[row].page)) continue;
        m_nReadoutRow = static_cast<int32_t>(row);
        break;
    }
    if (m_nReadoutRow < 0) return;
    // Needs the readout row found above. It is done before a probe is known, because SelectProbe
    // may choose one later and does not prepare the bar itself.
    PrepareSensorBar();
    // 3. A weather page reads a world value.
    if (IsWeatherPage(plat::FieldText(m_Block.Header().szName, kPageNameSize))) {
        for (int32_t row = 0; row < kProbeCount; ++row) {
            if (std::strcmp(kProbes[row].probe, "null") != 0) continue;
            m_nProbeRow = row;
            break;
        }
        ReadSensorValue(0);
        return;
    }
    // 4. A console rebuilt from a saved game takes the probe chosen when it was saved; a row
    // past the table selects none.
    uint32_t saved = 0;
    // The saved selection is given out only while the console is being rebuilt, so a page opened
    // in normal play takes the other branch.
    if (m_dwMode == kConsoleMainPage && g_pConsole != nullptr &&
        g_pConsole->GetSavedSensorSelection(&saved, nullptr)) {
        // A page saved with no probe chosen stored -1 as 0xFFFFFFFF, which this test also turns
        // away, leaving the row at -1.
        if (saved >= static_cast<uint32_t>(kProbeCount)) return;
        m_nProbeRow = static_cast<int32_t>(saved);
    } else {
        m_nProbeRow = kReadouts[m_nReadoutRow].fixedProbe;
    }
    // A page on which the player picks the probe starts without a reading; the first one comes
    // from SelectProbe.
    if (m_nProbeRow < 0) return;
    ReadSensorValue(0);
}

// Finds the probe by the name of the chosen item, then reads before it paints, so that the new
// probe's highlight appears with its own reading. An item that names no probe changes nothing.
// Weather pages are left out because their row must stay on the world value.
void TCConsolePage::SelectProbe(const ConsoleActionRecord* record)
{
    if (m_nReadoutRow < 0 || record == nullptr ||
        IsWeatherPage(plat::FieldText(m_Block.Header().szName, kPageNameSize))) {
        return;
    }
    const std::string_view item = plat::FieldText(record->szName, kPageNameSize);
    for (int32_t row = 0; row < kProbeCount; ++row) {
        if (!plat::EqualsNoCase(item, kProbes[row].item)) continue;
        m_nProbeRow = row;
        ReadSensorValue(0);
        PaintOrnaments();
        RequestRecompose();
        return;
    }
}

// Phase 0 is the first read after a selection: a failure is reported and the value is stored
// without painting, which is left to the caller. Any other phase is a refresh: a failure is not
// reported and counts as 0.0, and the page is painted only when the reading has changed as text.
void TCConsolePage::ReadSensorValue(uint32_t phase)
{
    if (m_nProbeRow < 0 || m_nReadoutRow < 0) return;
    const char* probe = kProbes[m_nProbeRow].probe;
    const bool world = std::strcmp(probe, "null") == 0;
    const uint32_t id = kReadouts[m_nReadoutRow].id;
    double value = 0.0;
    if (!ReadConsoleParameter(world ? nullptr : probe, id, nullptr, &value)) {
        if (phase == 0) {
            if (world) {
                ReportEngineFailure(7, "VN4: Failed to get the value of world parameter %lu.",
                                    static_cast<unsigned long>(id));
            } else {
                ReportEngineFailure(
                    7, "VN4: Failed to get the value of parameter %lu for SylvaNox sensor '%s'.",
                    static_cast<unsigned long>(id), probe);
            }
            return;
        }
        value = 0.0;
    }
    if (phase == 0) {
        m_dReading = value;
        return;
    }
    // Bounded: a far reading is cut short, never written past the buffer.
    char shown[64], fresh[64];
    // Texts are compared, not numbers, so tiny changes cause no repaint: for carbon dioxide 0.0501
    // and 0.0504 are both 0.050. The stored reading is then left alone, so a slow drift is
    // measured from the last value taken and shows once it adds up to a new text.
    std::snprintf(shown, sizeof shown, ComparisonFormat(id), m_dReading);
    std::snprintf(fresh, sizeof fresh, ComparisonFormat(id), value);
    if (std::strcmp(shown, fresh) == 0) return;
    m_dReading = value;
    PaintOrnaments();
    RequestRecompose();
}

void TCConsolePage::FormatSensorReading(char* out, size_t size) const
{
    const uint32_t id = m_nReadoutRow >= 0 ? kReadouts[m_nReadoutRow].id : 0;
    // Carbon dioxide gets three decimals below 10 and two from there on, 9.500 but 12.50; other
    // quantities get one.
    const char* format = id == FEATURE_CO2 ? (m_dReading < 10.0 ? "%.3f" : "%.2f") : "%.1f";
    std::snprintf(out, size, format, m_dReading);
}

void TCConsolePage::DrawSensorValue()
{
    if (m_nProbeRow < 0 || m_nReadoutRow < 0 || m_pTarget == nullptr) return;
    const Readout& readout = kReadouts[m_nReadoutRow];
    // 1.
    char text[64];
    FormatSensorReading(text, sizeof text);
    // The text comes first, and when it cannot be drawn the range, bar, highlight and icon are
    // left out too.
    if (!DrawPageText(
            text, readout.text, kReadingColour,
            plat::kDtCenter | plat::kDtVCenter | plat::kDtSingleLine | plat::kDtNoPrefix)) {
        return;
    }
    // 2.
    if (NameIs("co2"))
        DisplayImage(kCo2Ranges[Co2Scale(m_dReading)], nullptr, m_pTarget, 0xFFFFFFFF);
    // 3. The bar grows upwards from the bottom of its image.
    uint32_t length = 0;
    if (m_pSensorBar && GetSensorBarLength(&length) != 0 && length > 0) {
        const int32_t height = m_pSensorBar->Height();
        // Takes the lowest `length` rows of the bar. With a height of 51 and a length of 20 these
        // are rows 31 to 51, and the target is the same rectangle moved to the ornament's place,
        // so the foot stays put and the top rises.
        const plat::Rect source{0, height - static_cast<int32_t>(length),
                                static_cast<int32_t>(kBarWidth), height};
        const plat::Rect target{source.left + m_ptSensorBar.x, source.top + m_ptSensorBar.y,
                                source.right + m_ptSensorBar.x, source.bottom + m_ptSensorBar.y};
        m_pTarget->Blt(&target, *m_pSensorBar, &source);
    }
    // 4.
    if (std::strcmp(kProbes[m_nProbeRow].highlight, "null") != 0)
        DisplayImage(kProbes[m_nProbeRow].highlight, nullptr, m_pTarget, 0xFFFFFFFF);
    // 5.
    for (const WeatherIcons& w : kWeatherIcons) {
        if (!NameIs(w.page)) continue;
        // A reading on a limit takes the next icon: on "xwind" 6.9 gives the first, 7.0 the second
        // and 14.0 the third.
        const size_t icon = m_dReading < w.first ? 0 : m_dReading < w.second ? 1 : 2;
        DisplayImage(w.icons[icon], nullptr, m_pTarget, 0xFFFFFFFF);
    }
}

// Returns 0 when no probe or readout is selected, otherwise 1, with the length in pixels. A null
// `length` only asks whether there is a selection.
uint32_t TCConsolePage::GetSensorBarLength(uint32_t* length) const
{
    if (m_nProbeRow < 0 || m_nReadoutRow < 0) return 0;
    const Readout& readout = kReadouts[m_nReadoutRow];
    double maximum = readout.maximum;
    // A reading of 2.5 is measured against 5 and fills about half the bar; against the table's 100
    // it would hardly show.
    if (NameIs("co2")) maximum = kCo2Scales[Co2Scale(m_dReading)];
    if (length == nullptr) return 1;
    // Both ends are settled here, so ScaledBarLength is given only readings strictly between them.
    // On "airtmp" -10 and below give 0, and 40 and above give the full 51.
    if (m_dReading <= readout.minimum) {
        *length = 0;
    } else if (m_dReading >= maximum) {
        *length = readout.barHeight;
    } else {
        *length = ScaledBarLength(m_dReading, readout.minimum, maximum, readout.barHeight);
    }
    return 1;
}

void TCConsolePage::PrepareSensorBar()
{
    // Dropped first, so that a page without a bar does not go on drawing the last page's.
    m_pSensorBar.reset();
    if (m_nReadoutRow < 0) return;
    const Readout& readout = kReadouts[m_nReadoutRow];
    if (readout.bar == nullptr) return;
    const int32_t i = FindImageOrnament(readout.bar);
    if (i < 0) return;
    // The ornament gives both the picture and the place: its position is kept for drawing, while
    // the picture is painted at (0, 0) of a surface of its own, from which DrawSensorValue copies
    // as much as the reading needs.
    const OrnamentRecord& o = m_Ornaments[static_cast<size_t>(i)];
    m_ptSensorBar = plat::Point{o.x, o.y};
    m_pSensorBar = CreateConsoleSurface(
        kBarWidth, readout.barHeight,
        "VN4: Failed to allocate DirectDraw surface of size %lu x %lu in system memory.  DD "
        "error = %s");
    // Without the surface the page still shows its reading; DrawSensorValue just passes over the
    // bar.
    if (!m_pSensorBar) return;
    // A wider or taller image is cut to the bar's surface.
    PaintImage(o.imageNumber, 0, 0, m_pSensorBar.get(), 0, 0, nullptr, kBarWidth);
}

// A row of -1 goes out as 0xFFFFFFFF, which is how a saved game records that nothing was selected.
uint32_t TCConsolePage::GetSensorSelection(uint32_t* probe, uint32_t* readout) const
{
    if (probe != nullptr) *probe = static_cast<uint32_t>(m_nProbeRow);
    if (readout != nullptr) *readout = static_cast<uint32_t>(m_nReadoutRow);
    return 1;
}

// Until ShowWeatherSensor runs again, reading, drawing and choosing a probe do nothing. The alarm
// row is not touched, so the page's alarms go on.
void TCConsolePage::DropSensorSelection()
{
    m_nProbeRow = -1;
    m_nReadoutRow = -1;
    m_pSensorBar.reset();
}
