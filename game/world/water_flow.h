// CWaterFlow: water moved between two tanks. The world owns every flow and switches them by
// group id.
#pragma once

#include <cstdint>

class CWaterTank;

class CWaterFlow {
public:
    explicit CWaterFlow(uint16_t id) : m_wId(id) {}
    virtual ~CWaterFlow() = default;
    CWaterFlow(const CWaterFlow&) = delete;
    CWaterFlow& operator=(const CWaterFlow&) = delete;

    // A record of at most 32 bytes of the world section, through a cursor.
    virtual uint32_t Save(uint8_t*& cursor) = 0;
    virtual uint32_t Load(const uint8_t*& cursor) = 0;
    virtual void Dump() = 0;
    virtual void SetOn(uint32_t on) = 0;
    virtual void Update(uint32_t elapsed) = 0;

    CWaterTank* m_pFrom = nullptr;  // source tank
    uint16_t m_wId = 0;             // group id, 0 none
    int32_t m_bReversed = 0;
    // Purity of the delivered water; negative delivers the source's own.
    double m_dPurity = 0.0;
};
