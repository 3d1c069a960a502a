// CWaterTank: a body of water with its properties. The world owns every tank, the ocean included.
#pragma once

#include <cstdint>

class CWaterTank {
public:
    // The name is cut to 11 characters.
    CWaterTank(const char* name, double volume, double waterVolume);
    virtual ~CWaterTank() = default;
    CWaterTank(const CWaterTank&) = delete;
    CWaterTank& operator=(const CWaterTank&) = delete;

    // A record of at most 128 bytes of the world section, through a cursor.
    virtual uint32_t Save(uint8_t*& cursor) = 0;
    virtual uint32_t Load(const uint8_t*& cursor) = 0;
    virtual void Dump() = 0;
    // Makes the values that the flows have accumulated current.
    virtual void ApplyPendingState() = 0;

    // Whole name, without regard to case.
    bool IsNamed(const char* name) const;

    char m_szName[12] = {};
    double m_dVolume = 0.0;    // capacity
    double m_dWaterVol = 0.0;  // water held
};
