// CLocalFX: a local sound of a place, started and stopped by trigger id. The world owns them.
#pragma once

#include <cstdint>

namespace plat {
class ByteReader;
class ByteWriter;
}  // namespace plat

class CLocalFX {
public:
    explicit CLocalFX(uint16_t id) : m_wId(id) {}
    virtual ~CLocalFX() = default;
    CLocalFX(const CLocalFX&) = delete;
    CLocalFX& operator=(const CLocalFX&) = delete;

    virtual uint32_t GetSize() = 0;
    // A record of at most 16 bytes of the world section; Load reads from the slot.
    virtual uint32_t Save(plat::ByteWriter& out) = 0;
    virtual uint32_t Load(plat::ByteReader& slot) = 0;
    virtual void Dump() = 0;
    // Starts when the id is its own.
    virtual void StartById(uint16_t id) = 0;
    virtual void Stop() = 0;
    virtual void StopById(uint16_t id) = 0;
    virtual void Play() = 0;
    virtual void Silence() = 0;

    uint16_t m_wId = 0;  // trigger id
};
