// CWaterTank: a body of water with its properties. The world owns every tank, the ocean
// included; the behaviour lives with the simulation.
#pragma once

#include <cstdint>

namespace plat {
class ByteReader;
class ByteWriter;
}  // namespace plat

// The size of a tank's record in the world section of a saved game.
inline constexpr uint64_t kWaterTankRecordSize = 48;

class CWaterTank {
public:
    // The name is cut to 11 characters; the water held is fill percent of the capacity.
    CWaterTank(const char* name, uint32_t bounded, double capacity, double fillPercent,
               double oxygen, double pH, double salinity, double temp, double purity);
    virtual ~CWaterTank() = default;
    CWaterTank(const CWaterTank&) = delete;
    CWaterTank& operator=(const CWaterTank&) = delete;

    // The record; Load refuses a short slot, a value that is no saved value (see IsSavedValue)
    // or less water than none, and then changes nothing.
    virtual uint32_t Save(plat::ByteWriter& out);
    virtual uint32_t Load(plat::ByteReader& slot);
    virtual void Dump();
    // Bounds the values the flows have accumulated and makes them current.
    virtual void ApplyPendingState();

    // Whole name, without regard to case.
    bool IsNamed(const char* name) const;
    // Water held as a percentage of the capacity; 0 for a tank of no capacity.
    double FillPercent() const { return m_dVolume > 0.0 ? m_dWaterVol / m_dVolume * 100.0 : 0.0; }

    char m_szName[12] = {};
    double m_dVolume = 0.0;    // capacity
    double m_dWaterVol = 0.0;  // water held, changed at once
    int32_t m_bBounded = 0;
    double m_dTemp = 0.0;
    double m_dSalinity = 0.0;
    double m_dOxygen = 0.0;
    double m_dPH = 0.0;
    double m_dPurity = 0.0;
    double m_dPendingTemp = 0.0;
    double m_dPendingSalinity = 0.0;
    double m_dPendingOxygen = 0.0;
    double m_dPendingPH = 0.0;
    double m_dPendingPurity = 0.0;

protected:
    // The six doubles of the record, read whole before any is stored.
    struct TankValues {
        double oxygen, pH, salinity, temp, purity, waterVol;
    };
    // The six values; water from none up to a million times the tank's capacity (the cels
    // read their soil water as water over capacity).
    bool ReadTankValues(plat::ByteReader& slot, TankValues& out) const;
    void WriteTankValues(plat::ByteWriter& out) const;
    void StoreTankValues(const TankValues& values);
};
