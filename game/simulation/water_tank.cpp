// The tank's behaviour: bounding its pending values, its record and dump.
#include <cmath>

#include "game/core/log_text.h"
#include "game/core/utilities.h"
#include "game/simulation/water_tank.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

// An unbounded tank may hold more than its capacity, though never by this much.
constexpr double kMostTimesCapacity = 1e6;

}  // namespace

// Keeps a tank's current and pending properties in step. Flows write the pending fields during a
// pass, and ApplyPendingState then bounds them and copies them over the current ones; the water
// volume has no pending twin and is outside that step. Load reads and checks a whole record before
// StoreTankValues touches the tank.
bool CWaterTank::ReadTankValues(plat::ByteReader& slot, TankValues& out) const
{
    // This order must match WriteTankValues, or saved values land in the wrong fields.
    double* const fields[] = {&out.oxygen, &out.pH,     &out.salinity,
                              &out.temp,   &out.purity, &out.waterVol};
    for (double* field : fields) {
        if (!ReadSavedValue(slot, *field)) return false;
    }
    // A tank of capacity 50 accepts up to 50,000,000 units; one of capacity 0 accepts only 0.
    return out.waterVol >= 0.0 && out.waterVol <= m_dVolume * kMostTimesCapacity;
}

void CWaterTank::WriteTankValues(plat::ByteWriter& out) const
{
    for (double value : {m_dOxygen, m_dPH, m_dSalinity, m_dTemp, m_dPurity, m_dWaterVol}) {
        out.WriteF64(value);
    }
}

void CWaterTank::StoreTankValues(const TankValues& values)
{
    // Pending is set as well, or the next ApplyPendingState would put back the values from before
    // the load.
    m_dOxygen = m_dPendingOxygen = values.oxygen;
    m_dPH = m_dPendingPH = values.pH;
    m_dSalinity = m_dPendingSalinity = values.salinity;
    m_dTemp = m_dPendingTemp = values.temp;
    m_dPurity = m_dPendingPurity = values.purity;
    m_dWaterVol = values.waterVol;
}

uint32_t CWaterTank::Save(plat::ByteWriter& out)
{
    WriteTankValues(out);
    return 1;
}

uint32_t CWaterTank::Load(plat::ByteReader& slot)
{
    TankValues values;
    if (!ReadTankValues(slot, values)) return 0;
    StoreTankValues(values);
    return 1;
}

void CWaterTank::Dump()
{
    LogLine("\n\n %s", m_szName);
    LogLine("m_dOxygen \t\t%f", m_dOxygen);
    LogLine("m_dPH \t\t%f", m_dPH);
    LogLine("m_dSalinity \t\t%f", m_dSalinity);
    LogLine("m_dTemp \t\t%f", m_dTemp);
    LogLine("m_dVolume \t\t%f", m_dVolume);
    LogLine("m_dWaterVol \t\t%f", m_dWaterVol);
}

void CWaterTank::ApplyPendingState()
{
    // Bounding comes before the copy, so a pending pH of 14 becomes current as 13. Pending values
    // are kept afterwards, so a tank that no flow touched gets the same values again.
    Clamp(&m_dPendingOxygen, 0.0, 100.0);
    Clamp(&m_dPendingPH, 3.0, 13.0);
    Clamp(&m_dPendingSalinity, 0.0, 100.0);
    Clamp(&m_dPendingTemp, -20.0, 50.0);
    Clamp(&m_dPendingPurity, 0.0, 100.0);
    m_dOxygen = m_dPendingOxygen;
    m_dPH = m_dPendingPH;
    m_dSalinity = m_dPendingSalinity;
    m_dTemp = m_dPendingTemp;
    m_dPurity = m_dPendingPurity;
}
