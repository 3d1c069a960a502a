/*
 * Samples a water tank or the ocean into noisy readings and turns those readings into alarm bits.
 * Update does both and passes the bits to SetAlarms, which switches one local effect as the set
 * becomes non-empty or empty. Queries, saves and the ocean's panel then use the stored readings
 * and bits, so they agree with each other until the next Update. The ocean panel also starts and
 * stops one looped animation per alarm bit, through a handle array shared by the whole program and
 * reset when the engine releases an animation or a loaded game starts.
 */
#include "game/features/water_sensors.h"

#include <cmath>
#include <cstdio>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/core/utilities.h"
#include "game/simulation/ocean.h"
#include "game/simulation/water_tank.h"
#include "game/world/panel_readout.h"
#include "game/world/world.h"
#include "interface/feature_parameters.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

// One handle per row of kAlarmAnims, matched by index, with all ones meaning that no animation is
// held. The array is global, not a sensor's member, so every ocean sensor would share it.
uint32_t g_ahOceanAlarmAnim[kOceanAlarmAnimCount] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                                     0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                                     0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kNoHandle = 0xFFFFFFFF;
constexpr uint32_t kMediaAnimation = 2;
constexpr uint16_t kOceanSensorId = 2046;
constexpr uint32_t kTankSensorFlags = 0x1;
constexpr uint32_t kOceanSensorFlags = 0x3;
// The panel's ink: palette-relative (165, 132, 41).
constexpr plat::ColorRef kPanelInk = plat::PaletteRgb(165, 132, 41);
// The animations' frame delay in milliseconds.
constexpr uint32_t kAlarmAnimDelay = 100;

// The watched value with its noise, one draw of the generator each.
double Noisy(double value, double error)
{
    return value + RandomPlusMinus(error);
}

// The clamp comes after the noise: a true 99.5 with a draw of +2 reads 100, not 101.5.
double NoisyPercent(double value, double error)
{
    double reading = Noisy(value, error);
    Clamp(&reading, 0.0, 100.0);
    return reading;
}

// Water over capacity in percent; an empty-capacity tank reads 0.
double LevelPercent(const CWaterTank& tank)
{
    // For example, 750 in a volume of 1000 gives 75. The test on the volume prevents a division by
    // zero.
    return tank.m_dVolume > 0.0 ? tank.m_dWaterVol / tank.m_dVolume * 100.0 : 0.0;
}

// A pixel length from a gauge product, truncated toward zero; far values are held to the
// screen's order of size.
int32_t Pixels(double value)
{
    // Written as a negated comparison so that a NaN, which fails every comparison, lands here as
    // well. Converting a NaN or a value beyond int32_t's range would be undefined behaviour.
    if (!(value > -10000.0)) return -10000;
    if (value > 10000.0) return 10000;
    return static_cast<int32_t>(value);
}

// Ties one alarm bit to the animation file that shows it and its place on the panel. Two rows may
// share a file, as the high and low ones do, because each has its own handle.
struct AlarmAnim {
    uint32_t bit;
    const char* path;
    int32_t x, y;
};
constexpr AlarmAnim kAlarmAnims[kOceanAlarmAnimCount] = {
    {kOceanAlarmHot, "anims\\osensor\\hot.tan", 229, 143},
    {kOceanAlarmCold, "anims\\osensor\\cold.tan", 229, 169},
    {kOceanAlarmMurky, "anims\\osensor\\murky.tan", 325, 184},
    {kOceanAlarmSalty, "anims\\osensor\\salty.tan", 410, 158},
    {kOceanAlarmFresh, "anims\\osensor\\fresh.tan", 410, 184},
    {kOceanAlarmHigh, "anims\\osensor\\high.tan", 236, 237},
    {kOceanAlarmLow, "anims\\osensor\\low.tan", 236, 277},
    {kOceanAlarmOxygenHigh, "anims\\osensor\\high.tan", 333, 239},
    {kOceanAlarmOxygenLow, "anims\\osensor\\low.tan", 333, 248},
    {kOceanAlarmAlkali, "anims\\osensor\\alkali.tan", 410, 242},
    {kOceanAlarmAcid, "anims\\osensor\\acid.tan", 410, 277},
};

}  // namespace

// --- Both sensors -----------------------------------------------------------------------------

CWaterSensor::CWaterSensor(const char* name, uint32_t flags, uint32_t powerMask, uint16_t alarmId)
    : CFeature(name, flags, powerMask)
{
    // SetAlarms starts and stops the world's local effect under this id.
    m_wId = alarmId;
}

uint32_t CWaterSensor::GetParameter(uint32_t id, uint32_t* outInt, double* outDouble)
{
    if (id != FEATURE_ALARMS) return CFeature::GetParameter(id, outInt, outDouble);
    if (!outInt) return 0;
    *outInt = m_dwAlarms;
    return 1;
}

// Shared ending of the sensors' GetParameter: 0 refuses a caller that gave no place for a double,
// 1 means the value was written.
uint32_t CWaterSensor::AnswerReading(double value, double* outDouble)
{
    if (!outDouble) return 0;
    *outDouble = value;
    return 1;
}

// Only the change between no alarm and some alarm touches the effect. Going from 0 to cold starts
// it, cold to hot leaves it running, and hot to 0 stops it, so repeated updates with an alarm
// standing do not restart it.
void CWaterSensor::SetAlarms(uint32_t alarms)
{
    const uint32_t before = m_dwAlarms;
    m_dwAlarms = alarms;
    if (!before && alarms) g_World.StartLocalFX(m_wId);
    if (before && !alarms) g_World.StopLocalFX(m_wId);
}

uint32_t CWaterSensor::Save(plat::ByteWriter& out)
{
    CFeature::Save(out);
    out.WriteU32(m_dwAlarms);
    // RecordFields fixes both the number and the order of the doubles, and Load walks the same
    // list. Reordering or extending it changes the layout of the saved record.
    for (const double* value : RecordFields()) out.WriteF64(*value);
    return 1;
}

uint32_t CWaterSensor::Load(plat::ByteReader& in)
{
    // Everything is read before anything is stored: a refused record changes nothing.
    const std::vector<double*> fields = RecordFields();
    // The values wait here, one for each field, until the whole record has been accepted.
    std::vector<double> values(fields.size());
    BaseRecord base{};
    uint32_t alarms = 0;
    if (!ReadBaseRecord(in, base) || !in.ReadU32(alarms)) return 0;
    for (double& value : values) {
        // An infinity or NaN refuses the record. A stored NaN would fail every alarm threshold,
        // and a NaN error would spoil later readings.
        if (!in.ReadF64(value) || !std::isfinite(value)) return 0;
    }
    ApplyBaseRecord(base);
    // Set directly, not through SetAlarms, so that loading itself neither starts nor stops the
    // effect.
    m_dwAlarms = alarms;
    for (size_t i = 0; i < fields.size(); ++i) *fields[i] = values[i];
    return 1;
}

// --- Tank sensor ------------------------------------------------------------------------------

CTankSensor::CTankSensor(const char* name, uint32_t flags, uint32_t powerMask, CWaterTank* tank,
                         uint16_t alarmId)
    : CWaterSensor(name, flags | kTankSensorFlags, powerMask, alarmId), m_pTank(tank)
{
}

// Pointers into this very sensor, so they are good only while it lives. The readings come first,
// then the error widths that Update feeds to the noise.
std::vector<double*> CTankSensor::RecordFields()
{
    return {&m_dTempReading, &m_dPurityReading, &m_dWaterLevelReading,
            &m_dTempError,   &m_dPurityError,   &m_dWaterLevelError};
}

uint32_t CTankSensor::GetSize()
{
    // A fixed figure, not sizeof: it does not follow when members are added or removed.
    return 152;
}

// Readings are those of the last Update, with no new noise drawn, so asking twice between updates
// gives the same answer. Capacity is the exception: it comes straight from the tank, without
// noise, and is refused when there is none.
uint32_t CTankSensor::GetParameter(uint32_t id, uint32_t* outInt, double* outDouble)
{
    double value = 0.0;
    switch (id) {
        case FEATURE_WATER_TEMPERATURE:
            value = m_dTempReading;
            break;
        case FEATURE_WATER_LEVEL:
            value = m_dWaterLevelReading;
            break;
        case FEATURE_WATER_PURITY:
            value = m_dPurityReading;
            break;
        case FEATURE_PARAMETER_45_CAPACITY:
            if (!m_pTank) return 0;
            value = m_pTank->m_dVolume;
            break;
        default:
            return CWaterSensor::GetParameter(id, outInt, outDouble);
    }
    return AnswerReading(value, outDouble);
}

void CTankSensor::Dump()
{
    CFeature::Dump();
    LogLine("m_dwAlarms \t\t%d", static_cast<int>(m_dwAlarms));
    LogLine("m_dTempReading \t\t%f", m_dTempReading);
    LogLine("m_dPurityReading \t\t%f", m_dPurityReading);
    LogLine("m_dWaterLevelReading \t\t%f", m_dWaterLevelReading);
    LogLine("m_dTempError \t\t%f", m_dTempError);
    LogLine("m_dPurityError \t\t%f", m_dPurityError);
    LogLine("m_dWaterLevelError \t\t%f", m_dWaterLevelError);
}

void CTankSensor::DisplayPage(const char*) {}

void CTankSensor::OnPageReady(const char*)
{
    // This class's DisplayPanel draws nothing, and the base's OnPageReady is not called.
    DisplayPanel(0);
}

void CTankSensor::Update(uint32_t now)
{
    m_dwTimeLastUpdate = now;
    // Without a tank the last readings and alarms stand, though the update time has already moved
    // on.
    if (!m_pTank) return;
    m_dTempReading = Noisy(m_pTank->m_dTemp, m_dTempError);
    // The tank keeps purity as a fraction, so 0.95 becomes 95 before the noise, whose error is in
    // percentage points.
    m_dPurityReading = NoisyPercent(m_pTank->m_dPurity * 100.0, m_dPurityError);
    m_dWaterLevelReading = NoisyPercent(LevelPercent(*m_pTank), m_dWaterLevelError);
    uint32_t alarms = 0;
    // The noisy reading is judged, not the true temperature: water at 10.2 with a draw of -0.5
    // reads 9.7 and raises cold. Exactly 10 or 30 raises nothing.
    if (m_dTempReading < 10.0) alarms |= kTankAlarmCold;
    if (m_dTempReading > 30.0) alarms |= kTankAlarmHot;
    SetAlarms(alarms);
}

void CTankSensor::DisplayPanel(uint32_t) {}

// --- Ocean sensor -----------------------------------------------------------------------------

COceanSensor::COceanSensor(const char* name, uint32_t flags, uint32_t powerMask,
                           const char* panelFile)
    : CWaterSensor(name, flags | kOceanSensorFlags, powerMask, kOceanSensorId)
{
    // A null name becomes an empty string, and one too long for the array is cut but still
    // terminated.
    std::snprintf(m_szPanelFile, sizeof m_szPanelFile, "%s", panelFile ? panelFile : "");
}

// Six readings, then their six errors in the same order. The list is the layout of the saved
// record.
std::vector<double*> COceanSensor::RecordFields()
{
    return {&m_dTempReading,   &m_dPHReading,         &m_dSalinityReading, &m_dClarityReading,
            &m_dOxygenReading, &m_dWaterLevelReading, &m_dTempError,       &m_dPHError,
            &m_dSalinityError, &m_dClarityError,      &m_dOxygenError,     &m_dWaterLevelError};
}

uint32_t COceanSensor::GetSize()
{
    return 208;
}

// The switch only picks the reading; AnswerReading does the null check. Ids not listed go on to
// the shared sensor code, which answers the alarms.
uint32_t COceanSensor::GetParameter(uint32_t id, uint32_t* outInt, double* outDouble)
{
    const double* reading = nullptr;
    switch (id) {
        case FEATURE_PH:
            reading = &m_dPHReading;
            break;
        case FEATURE_OXYGEN:
            reading = &m_dOxygenReading;
            break;
        case FEATURE_WATER_TEMPERATURE:
            reading = &m_dTempReading;
            break;
        case FEATURE_WATER_CLARITY:
            reading = &m_dClarityReading;
            break;
        case FEATURE_WATER_SALINITY:
            reading = &m_dSalinityReading;
            break;
        case FEATURE_WATER_LEVEL:
            reading = &m_dWaterLevelReading;
            break;
        default:
            return CWaterSensor::GetParameter(id, outInt, outDouble);
    }
    return AnswerReading(*reading, outDouble);
}

void COceanSensor::Dump()
{
    CFeature::Dump();
    LogLine("m_dwAlarms \t\t%d", static_cast<int>(m_dwAlarms));
    LogLine("m_dTempReading \t\t%f", m_dTempReading);
    LogLine("m_dPHReading \t\t%f", m_dPHReading);
    LogLine("m_dSalinityReading \t\t%f", m_dSalinityReading);
    LogLine("m_dClarityReading \t\t%f", m_dClarityReading);
    LogLine("m_dOxygenReading \t\t%f", m_dOxygenReading);
    LogLine("m_dWaterLevelReading \t\t%f", m_dWaterLevelReading);
    LogLine("m_dTempError \t\t%f", m_dTempError);
    LogLine("m_dPHError \t\t%f", m_dPHError);
    LogLine("m_dSalinityError \t\t%f", m_dSalinityError);
    LogLine("m_dClarityError \t\t%f", m_dClarityError);
    LogLine("m_dOxygenError \t\t%f", m_dOxygenError);
    LogLine("m_dWaterLevelError \t\t%f", m_dWaterLevelError);
}

void COceanSensor::DisplayPage(const char* page)
{
    ShowGameObjects(0, 0);
    // Without power the page opens with its background left unshown, matching DisplayPanel, which
    // then draws nothing.
    if (g_World.IsPowered(m_dwPowerMask)) g_EngineFX.ShowImage("background", 1, kMainWindow);
    CFeature::DisplayPage(page);
}

void COceanSensor::OnPageReady(const char* page)
{
    CFeature::OnPageReady(page);
}

void COceanSensor::Update(uint32_t now)
{
    m_dwTimeLastUpdate = now;
    const COcean* ocean = g_World.m_pOcean;
    if (!ocean) return;
    // Each call takes its own draw from the generator, so changing the order of these lines
    // changes which reading gets which noise.
    m_dTempReading = Noisy(ocean->m_dTemp, m_dTempError);
    m_dPHReading = Noisy(ocean->m_dPH, m_dPHError);
    m_dSalinityReading = NoisyPercent(ocean->m_dSalinity, m_dSalinityError);
    // Clarity is what algae leaves of 100: algae at 30 gives 70 before the noise.
    m_dClarityReading = NoisyPercent(100.0 - ocean->m_dAlgae, m_dClarityError);
    m_dOxygenReading = NoisyPercent(ocean->m_dOxygen, m_dOxygenError);
    m_dWaterLevelReading = NoisyPercent(LevelPercent(*ocean), m_dWaterLevelError);

    uint32_t alarms = 0;
    // Each quantity is tested on its own, so several bits can be set together. The limits
    // themselves are quiet: a temperature from 23 to 26 or a pH from 8.3 to 8.6 raises nothing.
    if (m_dTempReading > 26.0) alarms |= kOceanAlarmHot;
    if (m_dTempReading < 23.0) alarms |= kOceanAlarmCold;
    if (m_dPHReading > 8.6) alarms |= kOceanAlarmAlkali;
    if (m_dPHReading < 8.3) alarms |= kOceanAlarmAcid;
    if (m_dSalinityReading > 4.2) alarms |= kOceanAlarmSalty;
    if (m_dSalinityReading < 3.5) alarms |= kOceanAlarmFresh;
    if (m_dOxygenReading < 3.5) alarms |= kOceanAlarmOxygenLow;
    if (m_dClarityReading < 30.0) alarms |= kOceanAlarmMurky;
    if (m_dWaterLevelReading > 99.0) alarms |= kOceanAlarmHigh;
    if (m_dWaterLevelReading < 80.0) alarms |= kOceanAlarmLow;
    SetAlarms(alarms);
}

// Each place gives a gauge's base, a point 50 or 60 pixels above it, and where its number ends.
// The bases and text ends repeat those in DisplayPanel, which clears these places before drawing,
// so a gauge moved in one must be moved in the other.
void COceanSensor::DeclareReadouts(PageReadouts& out) const
{
    out.push_back(ReadingPlace(m_szName, 208, 191, 208, 131, 250, 190));
    out.push_back(ReadingPlace(m_szName, 297, 191, 297, 141, 337, 190));
    out.push_back(ReadingPlace(m_szName, 382, 191, 382, 131, 421, 190));
    out.push_back(ReadingPlace(m_szName, 211, 284, 211, 234, 250, 283));
    out.push_back(ReadingPlace(m_szName, 297, 284, 297, 224, 336, 283));
    out.push_back(ReadingPlace(m_szName, 382, 284, 382, 234, 420, 283));
}

void COceanSensor::DisplayPanel(uint32_t refreshOnly)
{
    // Leaving here skips the animations as well as the gauges: none is started or stopped while
    // the power is off.
    if (!g_World.IsPowered(m_dwPowerMask)) return;
    g_EngineFX.DisplayImage("background", kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);
    {
        // The inner block ends the readout's life before the animations below are handled.
        CPanelReadout panel(kMainWindow, kPanelInk, refreshOnly);
        if (!panel.Lent()) return;
        PageReadouts places;
        DeclareReadouts(places);
        panel.Clear(places, plat::PaletteRgb(0, 0, 0));
        char text[64];
        // Draws a vertical line upward from the base, since y grows downward, and prints the
        // reading so that it ends at the text point. A negative length would draw below the base.
        const auto gauge = [&](int32_t x, int32_t base, int32_t length, int32_t pen,
                               const char* format, double value, int32_t textX, int32_t textY) {
            panel.Line(x, base, x, base - length, pen);
            std::snprintf(text, sizeof text, format, value);
            panel.TextEndingAt(textX, textY, text);
        };
        // The temperature's scale starts 10 pixels above its base.
        gauge(208, 191, 10 + Pixels(m_dTempReading), 1, "%0.1f", m_dTempReading, 250, 190);
        // Half a pixel per percent: a clarity of 45 gives 22.5, drawn as 22 pixels, and 100 gives
        // 50.
        gauge(297, 191, Pixels(m_dClarityReading * 0.5), 3, "%0.1f", m_dClarityReading, 337, 190);
        // Five pixels per unit, so a salinity of 4 stands 20 pixels high.
        gauge(382, 191, Pixels(m_dSalinityReading * 5.0), 3, "%0.2f", m_dSalinityReading, 421, 190);
        gauge(211, 284, Pixels(m_dWaterLevelReading * 0.5), 3, "%0.1f", m_dWaterLevelReading, 250,
              283);
        gauge(297, 284, Pixels(m_dOxygenReading * 10.0), 3, "%0.2f", m_dOxygenReading, 336, 283);
        // The scale starts at pH 3, with five pixels per unit: 8.5 gives 27.5, drawn as 27.
        gauge(382, 284, Pixels((m_dPHReading - 3.0) * 5.0), 3, "%0.2f", m_dPHReading, 420, 283);
    }
    for (size_t i = 0; i < kOceanAlarmAnimCount; ++i) {
        const AlarmAnim& anim = kAlarmAnims[i];
        uint32_t& handle = g_ahOceanAlarmAnim[i];
        // The handle test keeps a repeated panel refresh from starting a second copy of an
        // animation that is already held.
        if ((m_dwAlarms & anim.bit) && handle == kNoHandle) {
            // Tied to the panel's page: leaving it releases the animation.
            g_EngineFX.PlayLoopedAnim(anim.path, &handle, kMainWindow, kAlarmAnimDelay, anim.x,
                                      anim.y, 0, 1, 0, nullptr, 0, 1, kNoHandle);
        } else if (!(m_dwAlarms & anim.bit) && handle != kNoHandle) {
            // The handle is not reset in this branch; OnMediaReleased clears it when told of the
            // release.
            g_EngineFX.StopAnim(handle);
        }
    }
}

// Handles from the game before mean nothing now. Left in place, they would make DisplayPanel take
// those animations for running and never start them.
void COceanSensor::StartLoadedGame()
{
    for (uint32_t& held : g_ahOceanAlarmAnim) held = kNoHandle;
}

uint32_t COceanSensor::OnMediaReleased(uint32_t handle, uint32_t mediaType)
{
    // All ones must be turned away first, because it would match the first idle slot and be
    // claimed as an animation of this panel.
    if (mediaType != kMediaAnimation || handle == kNoHandle) return 0;
    for (uint32_t& held : g_ahOceanAlarmAnim) {
        if (held != handle) continue;
        // Marks the slot idle, so the next DisplayPanel can start the animation again if its alarm
        // still stands. The 1 returned tells the caller that the handle was found here.
        held = kNoHandle;
        return 1;
    }
    return 0;
}
