// CAirFlow: air moved between two biome cels. The world owns every flow and switches them by
// group id.
#pragma once

#include <cstdint>

class CBiomeCel;

class CAirFlow {
public:
    explicit CAirFlow(uint16_t id) : m_wId(id) {}
    virtual ~CAirFlow() = default;
    CAirFlow(const CAirFlow&) = delete;
    CAirFlow& operator=(const CAirFlow&) = delete;

    // A record of at most 32 bytes of the world section, through a cursor.
    virtual uint32_t Save(uint8_t*& cursor) = 0;
    virtual uint32_t Load(const uint8_t*& cursor) = 0;
    virtual void Dump() = 0;
    virtual void Update(uint32_t elapsed) = 0;
    virtual void SetOn(uint32_t on) = 0;
    virtual void SetReversed(uint32_t reversed) = 0;

    CBiomeCel* m_pTo = nullptr;  // destination cel
    uint16_t m_wId = 0;          // group id, 0 none
};
