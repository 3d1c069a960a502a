// TCConsolePage: the gauges of a panel (a value as text plus a bar), the stored gauge slots, the
// main page's three power bars, and the reading conventions every readout of the console shares.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/base/engine_log.h"
#include "engine/console/console_page.h"
#include "engine/console/console_parameters.h"
#include "engine/display/display_manager.h"
#include "engine/link/control_program.h"
#include "interface/feature_parameters.h"
#include "platform/base/ascii.h"
#include "platform/gfx/surface.h"

namespace {

// Reads simulation values from the control program and turns them into the figures, bars and knob
// positions of the console's pages. A builder fetches a value through ReadPanelValue, which
// reports and corrects bad readings, and hands it to SetUpGauge, which finds the bar's image and
// works out its length. RefreshValue then works on m_Gauge alone: phase 1 paints it, phase 2 reads
// it anew and paints it if the printed figure has changed. Stored slots, the main page's power
// bars among them, go through the same path by being copied into m_Gauge and back. Painting goes
// to the page's surface; the screen follows once RequestRecompose has raised the flag that the
// console's idle step tests.
struct ParameterRange {
    // Both ends belong to the row. A row spans every id between them, so it relies on the order in
    // which the ids are declared.
    uint32_t first, last;
    double low, high;
};
// The ranges of the real values the console reads.
constexpr ParameterRange kRanges[] = {
    {FEATURE_DESTINATION_AIR_VOLUME, FEATURE_AIR_VOLUME, 0, 100},
    {FEATURE_AIR_TEMPERATURE, FEATURE_SOIL_TEMPERATURE, -10, 40},
    {FEATURE_PH, FEATURE_PH, 3, 13},
    {FEATURE_SOIL_WATER, FEATURE_CO2, 0, 100},
    {FEATURE_LIGHT, FEATURE_LIGHT, 0, 100},
    {FEATURE_WINDSPEED, FEATURE_WINDSPEED, 0, 10},
    {FEATURE_POLLUTION, FEATURE_HUMIDITY, 0, 100},
    {FEATURE_WATER_TEMPERATURE, FEATURE_WATER_TEMPERATURE, -10, 40},
    {FEATURE_WATER_CLARITY, FEATURE_WATER_PURITY, 0, 100},
    {FEATURE_AIR_FLOW, FEATURE_WATER_FLOW, 0, 10},
    {FEATURE_SILT_LEVEL, FEATURE_SILT_LEVEL, 0, 100},
    {FEATURE_DAY_ACTIVATE_TEMP, FEATURE_NIGHT_DEACTIVATE_TEMP, 0, 40},
    {FEATURE_ACTIVATE_HUMIDITY, FEATURE_DEACTIVATE_HUMIDITY, 0, 100},
    {FEATURE_AMOUNT_OXYGEN_STORED, FEATURE_AMOUNT_OXYGEN_STORED, 0, 100},
    {FEATURE_POWER_GENERATION, FEATURE_POWER_AVAILABLE, 0, 100},
    {WORLD_POWER_GENERATION, WORLD_POWER_GENERATION, 0, 200},
    {WORLD_POWER_USAGE, WORLD_POWER_USAGE, 0, 200},
    {WORLD_TEMPERATURE, WORLD_TEMPERATURE, -10, 40},
    {WORLD_WINDSPEED, WORLD_WINDSPEED, 0, 30},
    {WORLD_CLOUD_COVER, WORLD_CLOUD_COVER, 0, 100},
    {SIM_RAINFOREST_BIOME_HEALTH, SIM_DEAD_BIOME_HEALTH, 0, 100},
};

// The main page's power bars: stored slots 1..3.
struct PowerBar {
    const char* image;
    uint32_t id;
};
// Entry 0 is a filler, so that the index here is the slot number given to StoredGauge.
constexpr PowerBar kPowerBars[4] = {{nullptr, 0},
                                    {"reservebar", WORLD_POWER_AVAILABLE},
                                    {"powconbar", WORLD_POWER_USAGE},
                                    {"powgenbar", WORLD_POWER_GENERATION}};
constexpr double kPowerMaximum = 200.0;

constexpr plat::ColorRef kGaugeTextColour = plat::PaletteRgb(76, 74, 74);
constexpr uint32_t kCentredLine =
    plat::kDtCenter | plat::kDtVCenter | plat::kDtSingleLine | plat::kDtNoPrefix;
// Room each side of a value's rectangle for figures a little wider than it ("-10.0").
constexpr int32_t kValueMargin = 6;

bool HasArea(const plat::Rect& r)
{
    return r.right > r.left && r.bottom > r.top;
}

}  // namespace

// --- Arithmetic ------------------------------------------------------------------------------

uint32_t ScaledBarLength(double value, double minimum, double maximum, uint32_t full)
{
    // Written as negated comparisons so that a limit that is no number also ends here. Equal
    // limits, as PlaceGauge leaves them for an id without a range, give an empty bar instead of a
    // division by zero.
    if (!(maximum > minimum) || !std::isfinite(value)) return 0;
    // On a scale of -10 to 40, a value of 15 is 25 of 50 steps: 50 percent, so half of `full`.
    const double length = (value - minimum) * 100.0 / (maximum - minimum) * full * 0.01;
    if (!(length > 0.0)) return 0;
    // Anything past either end is cut before the cast, which would be undefined for a negative or
    // too large double. The cast drops the fraction, so a bar is full only when the value reaches
    // the maximum.
    if (length >= full) return full;
    return static_cast<uint32_t>(length);
}

void FormatGaugeText(double value, char* out, size_t size)
{
    if (size == 0) return;
    std::snprintf(out, size, "%.1f", value);
    // The test is on the printed text, not the value: 99.96 rounds to "100.0" and so also shows as
    // "100".
    if (std::strcmp(out, "100.0") == 0) std::snprintf(out, size, "100");
}

// One pixel stands for ten minutes, six for an hour. For 10:25 the offset is 60 + (25 + 5) / 10 =
// 63 pixels from kKnobLeftMin. The result is not limited to the scale.
int32_t KnobLeftForTime(uint32_t hours, uint32_t minutes)
{
    // Minutes to the nearest ten; a remainder of five rounds up.
    return static_cast<int32_t>(kKnobLeftMin + 6 * int64_t{hours} + (int64_t{minutes} + 5) / 10);
}

uint32_t SecondsForKnobLeft(int32_t left)
{
    // A knob at or left of the start counts as zero; without this the difference would wrap to a
    // huge unsigned number. There is no upper limit here, so the caller has to keep the knob on
    // the scale.
    if (left <= kKnobLeftMin) return 0;
    return static_cast<uint32_t>(left - kKnobLeftMin) * kSecondsPerKnobPixel;
}

// `scale` is the value of one pixel, with zero at kKnobLeftMin. The fraction of a pixel is
// dropped: 7.9 at 0.5 per pixel is 15.8, so the knob stands 15 pixels in, and ValueForKnobLeft
// reads that back as 7.5.
int32_t KnobLeftForValue(double value, double scale)
{
    if (!(scale > 0.0) || !std::isfinite(value)) return kKnobLeftMin;
    // Kept on the scale so that the cast is always defined.
    const double pixels = std::trunc(value / scale);
    if (pixels <= 0.0) return kKnobLeftMin;
    // Compared while still a double, so an enormous quotient from a tiny scale stops here and does
    // not reach the cast.
    if (pixels >= kKnobLeftMax - kKnobLeftMin) return kKnobLeftMax;
    return kKnobLeftMin + static_cast<int32_t>(pixels);
}

double ValueForKnobLeft(int32_t left, double scale)
{
    // Nothing is clamped: a position left of kKnobLeftMin gives a negative value.
    return (left - kKnobLeftMin) * scale;
}

bool FindParameterRange(uint32_t id, double* low, double* high)
{
    // The first row that holds the id decides. Without one, `low` and `high` are left as they
    // were, so callers set them beforehand.
    for (const ParameterRange& r : kRanges) {
        if (id < r.first || id > r.last) continue;
        *low = r.low;
        *high = r.high;
        return true;
    }
    return false;
}

// For these ids RefreshValue asks the library without a feature name, since they do not belong to
// the panel's feature.
bool IsUnnamedParameter(uint32_t id)
{
    return (id >= kFirstWorldParameterId && id <= kLastWorldParameterId) ||
           (id >= SIM_RAINFOREST_BIOME_HEALTH && id <= SIM_DEAD_BIOME_HEALTH);
}

bool ReadConsoleParameter(const char* feature, uint32_t id, int32_t* intValue, double* realValue)
{
    int32_t i = 0;
    double d = 0.0;
    if (g_ControlProgram.GetFeatureParameter(feature, id, &i, &d) == 0) return false;
    // A value that is no number would pass every range test: it counts as no answer.
    if (FeatureParameterValueKind(id) != kFeatureParameterInteger && !std::isfinite(d))
        return false;
    // The outputs are written only after both tests have passed, so on failure the caller's
    // variables keep what they held. Either pointer may be null when that form of the value is not
    // wanted.
    if (intValue != nullptr) *intValue = i;
    if (realValue != nullptr) *realValue = d;
    return true;
}

// --- Page helpers ----------------------------------------------------------------------------

bool TCConsolePage::NameIs(const char* name) const
{
    // The loaded flag is tested first, so the header of a page that is not loaded is not looked
    // at.
    return m_bLoaded && plat::EqualsNoCase(plat::FieldText(m_Block.Header().szName, kPageNameSize),
                                           std::string_view(name));
}

bool TCConsolePage::DrawPageText(const char* text, const plat::Rect& rect, plat::ColorRef colour,
                                 uint32_t format)
{
    if (m_pTarget == nullptr) return false;
    plat::DcHandle dc = plat::CreateSurfaceDC(m_pTarget);
    if (dc == 0) return false;
    plat::GdiObject old = 0;
    if (m_pContext != nullptr && m_pContext->font != 0)
        old = plat::SelectObject(dc, m_pContext->font);
    plat::SetBkMode(dc, plat::kTransparent);
    plat::SetTextColor(dc, colour);
    // DrawText takes a rectangle it may change; the copy keeps the caller's intact.
    plat::Rect area = rect;
    plat::DrawText(dc, text, &area, format);
    if (old != 0) plat::SelectObject(dc, old);
    plat::DeleteDC(dc);
    return true;
}

bool TCConsolePage::WriteValue(const char* text, const plat::Rect& rect, plat::ColorRef colour,
                               uint8_t background)
{
    // The field is widened first and then, if the font is taller than it, heightened. The whole
    // enlarged area is filled, so whatever lies within six pixels left or right of `rect` is
    // painted over.
    plat::Rect area{rect.left - kValueMargin, rect.top, rect.right + kValueMargin, rect.bottom};
    plat::TextMetrics metrics;
    const plat::DcHandle dc = plat::CreateMemoryDC();
    if (dc != 0) {
        if (m_pContext != nullptr && m_pContext->font != 0)
            plat::SelectObject(dc, m_pContext->font);
        const int32_t grow =
            plat::GetTextMetrics(dc, &metrics) ? metrics.height - (rect.bottom - rect.top) : 0;
        if (grow > 0) {
            // An odd surplus puts the extra pixel below: a 17-pixel font in a 14-pixel field moves
            // the top up by 1 and the bottom down by 2.
            area.top -= grow / 2;
            area.bottom += grow - grow / 2;
        }
        plat::DeleteDC(dc);
    }
    // The text is drawn with a transparent background, so without this fill the new figure would
    // lie on top of the old one.
    FillRect(area, background);
    return DrawPageText(text, area, colour, kCentredLine);
}

void TCConsolePage::FillRect(const plat::Rect& rect, uint8_t index)
{
    if (m_pTarget == nullptr || !HasArea(rect)) return;
    ColourFillSurface(m_pTarget, &rect, index);
}

void TCConsolePage::RequestRecompose()
{
    // Only a flag is set. Several gauges that change before the next idle step thus cost one
    // ComposeFrame, which sets it back to 0.
    if (m_pContext != nullptr) m_pContext->recompose = 1;
}

void TCConsolePage::ResetPanelState()
{
    m_PanelCallback = nullptr;
    m_MouseEvent = PanelMouseEvent{};
    m_szFeature[0] = '\0';
    m_szUnit[0] = '\0';
    m_dwPanelBuilt = 0;
    m_dwPanelMask = 0;
    m_dwOn = 0;
    m_dwActive = 0;
    m_dwOpen = 0;
    m_dwRebuild = 0;
    m_TimeLimit = TimeLimitEditor{};
    m_TimeWindow = TimeWindowEditor{};
    // The value editor and the three pairs lose only their drags and knob rectangles; their other
    // fields keep their contents, unlike the two time editors, which start afresh.
    m_ValueEditor.draggingFirst = 0;
    m_ValueEditor.draggingSecond = 0;
    m_ValueEditor.firstKnob = kNoRect;
    m_ValueEditor.secondKnob = kNoRect;
    for (ThresholdPair* pair : {&m_DayPair, &m_NightPair, &m_MistPair}) {
        pair->draggingFirst = 0;
        pair->draggingSecond = 0;
        pair->firstKnob = kNoRect;
        pair->secondKnob = kNoRect;
    }
}

// --- Gauges ----------------------------------------------------------------------------------

uint32_t TCConsolePage::RefreshValue(uint32_t phase)
{
    const uint8_t grey = m_pContext != nullptr ? m_pContext->greyIndex : 0;
    if (phase == 1) {
        // 1. The reserve bar has no figure of its own.
        if (m_Gauge.id != WORLD_POWER_AVAILABLE && HasArea(m_Gauge.text)) {
            char text[64];
            FormatGaugeText(m_Gauge.value, text, sizeof text);
            if (!WriteValue(text, m_Gauge.text, kGaugeTextColour, grey)) return 0;
        }
        // 2.
        if (m_Gauge.barImage == -1) return 1;
        const uint8_t back = m_Gauge.id == WORLD_POWER_AVAILABLE && m_pContext != nullptr
                                 ? m_pContext->whiteIndex
                                 : grey;
        // The whole bar area is cleared before painting, since a bar that has become shorter would
        // otherwise leave its old end standing.
        FillRect(m_Gauge.bar, back);
        // At length zero the cleared area is already the right picture.
        if (m_Gauge.barLength == 0) return 1;
        return PaintImage(static_cast<uint32_t>(m_Gauge.barImage), m_Gauge.bar.left,
                          m_Gauge.bar.top, m_pTarget, 0, 0, nullptr, m_Gauge.barLength);
    }
    // Any phase other than 1 and 2 does nothing and comes back as the result.
    if (phase != 2) return phase;
    // 1. and 2. A failed read waits for the next refresh.
    const char* feature = IsUnnamedParameter(m_Gauge.id) ? nullptr : m_szFeature;
    int32_t integer = 0;
    double value = 0.0;
    if (!ReadConsoleParameter(feature, m_Gauge.id, &integer, &value)) return 0;
    // Integer parameters answer in the other output; from here on both kinds are handled as a
    // double.
    if (FeatureParameterValueKind(m_Gauge.id) == kFeatureParameterInteger) value = integer;
    // 3.
    if (value < m_Gauge.minimum) value = m_Gauge.minimum;
    if (value > m_Gauge.maximum) value = m_Gauge.maximum;
    // 4. Only a change that shows is painted.
    char shown[64], fresh[64];
    // Compared as printed: from 20.01 to 20.04 both read "20.0" and nothing is painted. The stored
    // value then stays at 20.01, so slow drift is measured against what is on the screen and shows
    // as soon as the rounded figure changes.
    std::snprintf(shown, sizeof shown, "%.1f", m_Gauge.value);
    std::snprintf(fresh, sizeof fresh, "%.1f", value);
    if (std::strcmp(shown, fresh) == 0) return 0;
    // 5.
    m_Gauge.value = value;
    m_Gauge.barLength = ScaledBarLength(value, m_Gauge.minimum, m_Gauge.maximum, kGaugeBarWidth);
    // Phase 1 paints from m_Gauge, so the value and the length have to be stored before this call.
    RefreshValue(1);
    RequestRecompose();
    return 1;
}

// Slots count from 1; any other number is ignored. RefreshValue knows only m_Gauge, so the slot is
// copied in, and m_Gauge holds that copy afterwards in place of its earlier contents.
void TCConsolePage::RefreshStoredGauge(uint32_t slot, uint32_t phase)
{
    if (slot < 1 || slot > kStoredGaugeCount) return;
    PanelGauge& stored = StoredGauge(slot);
    m_Gauge = stored;
    RefreshValue(phase);
    // These two are the only gauge fields RefreshValue assigns; the rest of the slot needs no
    // copying back.
    stored.value = m_Gauge.value;
    stored.barLength = m_Gauge.barLength;
}

void TCConsolePage::LoadPowerBars()
{
    for (uint32_t n = 1; n <= 3; ++n) {
        // The mark is cleared first and set again only at the end, so a bar without an image or a
        // reading is left out by RefreshPowerBars.
        m_bPowerBar[n] = 0;
        const int32_t i = FindImageOrnament(kPowerBars[n].image);
        if (i < 0) continue;
        const uint32_t id = kPowerBars[n].id;
        const char* name = FeatureParameterName(id);
        double value = 0.0;
        if (!ReadConsoleParameter(nullptr, id, nullptr, &value)) {
            ReportEngineFailure(7, "VN4: Failed to get the value of %s.", name);
            continue;
        }
        if (value < 0.0 || value > kPowerMaximum) {
            ReportEngineFailure(
                7, "VN4: Value of parameter %s is outside its valid range.  (Value = %f).", name,
                value);
            // An out-of-range value is reported but still shown, at the nearer limit: 230 becomes
            // 200 and fills the bar.
            value = value < 0.0 ? 0.0 : kPowerMaximum;
        }
        const OrnamentRecord& o = m_Ornaments[static_cast<size_t>(i)];
        PanelGauge& gauge = StoredGauge(n);
        gauge = PanelGauge{};
        gauge.value = value;
        // The limits are set directly, as kRanges has no row of its own for WORLD_POWER_AVAILABLE.
        gauge.minimum = 0.0;
        gauge.maximum = kPowerMaximum;
        gauge.barImage = static_cast<int32_t>(o.imageNumber);
        gauge.bar = plat::Rect{o.x, o.y, o.x + kGaugeBarWidth, o.y + kGaugeBarHeight};
        gauge.barLength = ScaledBarLength(value, 0.0, kPowerMaximum, kGaugeBarWidth);
        gauge.id = id;
        m_bPowerBar[n] = 1;
    }
}

void TCConsolePage::RefreshPowerBars(uint32_t phase)
{
    if (m_dwMode != kConsoleMainPage) return;
    for (uint32_t n = 1; n <= 3; ++n)
        if (m_bPowerBar[n] != 0) RefreshStoredGauge(n, phase);
}

// --- A builder's reads -----------------------------------------------------------------------

bool TCConsolePage::ReadPanelValue(uint32_t id, int32_t* intValue, double* realValue)
{
    return ReadReportedParameter(m_szFeature, id, intValue, realValue);
}

// False means that no value came back. A value that is out of range is reported, corrected and
// still returned as a success, so a builder can use what it gets without checking it again.
bool ReadReportedParameter(const char* feature, uint32_t id, int32_t* intValue, double* realValue)
{
    const char* name = FeatureParameterName(id);
    char number[16];
    // An id without a name is reported by its number.
    if (name == nullptr) {
        std::snprintf(number, sizeof number, "%lu", static_cast<unsigned long>(id));
        name = number;
    }
    int32_t integer = 0;
    double value = 0.0;
    if (!ReadConsoleParameter(feature, id, &integer, &value)) {
        ReportEngineFailure(
            7, "VN4: Failed to get the value of parameter %s for SylvaNox feature '%s'.", name,
            feature);
        return false;
    }
    double low = 0.0, high = 0.0;
    // Integer kinds and ids without a range skip this test. A pH of 14 is reported and goes on as
    // 13.
    if (FeatureParameterValueKind(id) != kFeatureParameterInteger &&
        FindParameterRange(id, &low, &high) && (value < low || value > high)) {
        ReportEngineFailure(7,
                            "VN4: Value of parameter %s for SylvaNox feature '%s' is outside its "
                            "valid range.  (Value = %f).",
                            name, feature, value);
        value = value < low ? low : high;
    }
    // The unsigned comparison also catches negative numbers: -1 becomes 4294967295, is over the
    // limit and is returned as a full day.
    if ((id == FEATURE_TIME_ACTIVATE || id == FEATURE_TIME_LIMIT ||
         id == FEATURE_DAILY_TIME_LIMIT) &&
        static_cast<uint32_t>(integer) > kSecondsPerDay) {
        ReportEngineFailure(7,
                            "VN4: Value of parameter %s for SylvaNox feature '%s' is greater than "
                            "the maximum.  (Value = %lu, Maximum = 86400 (= 24hours)).",
                            name, feature,
                            static_cast<unsigned long>(static_cast<uint32_t>(integer)));
        integer = static_cast<int32_t>(kSecondsPerDay);
    }
    if (intValue != nullptr) *intValue = integer;
    if (realValue != nullptr) *realValue = value;
    return true;
}

// A false result concerns the bar alone. The value, text field, limits and id are filled in
// already, so the figure can still be painted.
bool TCConsolePage::SetUpGauge(PanelGauge& gauge, double value, const plat::Rect& text, uint32_t id,
                               const char* barImage)
{
    if (PlaceGauge(gauge, value, text, id, barImage)) return true;
    ReportEngineFailure(
        7, "VN4: Can't find image '%s' on panel page that represents SylvaNox feature '%s'.",
        barImage, m_szFeature);
    return false;
}

bool TCConsolePage::PlaceGauge(PanelGauge& gauge, double value, const plat::Rect& text, uint32_t id,
                               const char* barImage)
{
    // 1.
    gauge.value = value;
    gauge.text = text;
    // Both limits start at zero because FindParameterRange leaves them alone for an unknown id;
    // equal limits then make ScaledBarLength return 0.
    gauge.minimum = 0.0;
    gauge.maximum = 0.0;
    FindParameterRange(id, &gauge.minimum, &gauge.maximum);
    gauge.id = id;
    // 2. and 3.
    const int32_t i = FindImageOrnament(barImage);
    if (i < 0) {
        // The mark -1 makes phase 1 of RefreshValue stop after the figure.
        gauge.barImage = -1;
        gauge.barLength = 0;
        return false;
    }
    const OrnamentRecord& o = m_Ornaments[static_cast<size_t>(i)];
    gauge.barImage = static_cast<int32_t>(o.imageNumber);
    // The ornament gives only the position; the size is the fixed one of every gauge bar.
    gauge.bar = plat::Rect{o.x, o.y, o.x + kGaugeBarWidth, o.y + kGaugeBarHeight};
    // 4.
    gauge.barLength = ScaledBarLength(value, gauge.minimum, gauge.maximum, kGaugeBarWidth);
    return true;
}
